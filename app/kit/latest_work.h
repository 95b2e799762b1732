#pragma once

#include "engine/tools/work_beside_windows.h"
#include "platform/gui/windows/timers.h"

#include <functional>
#include <memory>
#include <vector>

// The latest of a window's works beside the windows' thread (the encoder's read of the file the window
// shows): the window paints and answers while it runs, and what it gave is shown on the windows' thread once
// it has ended, a timer asking after it. A work started while another runs supersedes that one, which is
// ended at once (the children of its console runs, see work_beside_windows.h) and whose end is never
// shown; so is a work dropped. Going, the object ends its works and waits for them.
//
// The work and its showing share what the work gives through what they hold (a shared result).
class TLatestWork
{
public:
    TLatestWork();
    ~TLatestWork();
    TLatestWork(const TLatestWork&) = delete;
    TLatestWork& operator=(const TLatestWork&) = delete;

    // Starts work; show is called on the windows' thread once it has ended unstopped. What the work threw is
    // thrown there instead, to the timer's handling of exceptions.
    void Start(std::function<void()> work, std::function<void()> show);
    void Drop();
    // A work is under way whose end is to be shown.
    bool Running() const { return FLatest != nullptr; }

private:
    // At each tick: shows the latest work once it has ended, and lets go of the dropped ones that have.
    void Watch();

    std::unique_ptr<TWorkAside> FLatest;               // the work whose end is to be shown
    std::function<void()> FShow;                       // shows it
    std::vector<std::unique_ptr<TWorkAside>> FDropped; // ended at once, still finishing
    TTimer FWatch{nullptr};                            // ticks while works are under way
};
