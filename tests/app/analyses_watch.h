#pragma once

#include "app/main/file_list/file_adding.h"
#include "platform/gui/windows/timers.h"

#include <atomic>
#include <functional>
#include <vector>

// The analyses of the files added to a list, each made beside the window on a thread of its own (the
// program's analysis, counted), and what the test does on the window's thread once so many have begun: a
// timer of that thread looks at the count at each turn of its loop.
class TAnalysesWatch
{
public:
    explicit TAnalysesWatch(TFileAdding& adding);
    TAnalysesWatch(const TAnalysesWatch&) = delete;
    TAnalysesWatch& operator=(const TAnalysesWatch&) = delete;

    // How many analyses have begun.
    int Begun() const { return FBegun; }
    // Does act once, at the first turn of the loop after the count reached begun.
    void When(int begun, std::function<void()> act);
    // Called at every turn of the loop with the count.
    std::function<void(int begun)> OnTurn;

private:
    void Tick();

    struct TAct
    {
        int Begun = 0;
        std::function<void()> Act;
    };
    std::atomic<int> FBegun = 0; // counted on the analyses' threads
    std::vector<TAct> FActs;     // those still to do
    TTimer FTimer{nullptr};
};
