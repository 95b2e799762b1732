#include "platform/gui/windows/modal_loops.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct TModalLoops
{
    std::vector<TModalLoop*> Open;           // the open loops, the innermost last
    std::vector<std::function<void()>> Then; // to call once the loops ended have returned
    bool ThenCalledSoon = false;             // the call of Then is on its way
    bool Refused = false;                    // no loop is to start any more (RefuseModalLoops)
};

TModalLoops& Loops()
{
    static TModalLoops loops;
    return loops;
}

// From the loop below, which the last loop returns to: its caller has taken its answer by then. Until
// then no loop starts, so that none runs the call.
void CallThenSoon()
{
    TModalLoops& loops = Loops();
    if (loops.ThenCalledSoon)
        return;
    loops.ThenCalledSoon = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        TModalLoops& loops = Loops();
        loops.ThenCalledSoon = false;
        for (const std::function<void()>& work : std::exchange(loops.Then, {}))
            work();
    });
}

} // namespace

TModalLoop::TModalLoop(std::function<void()> end) : FEnd(std::move(end))
{
    Loops().Open.push_back(this);
}

TModalLoop::~TModalLoop()
{
    TModalLoops& loops = Loops();
    std::erase(loops.Open, this);
    if (loops.Open.empty() && !loops.Then.empty())
        CallThenSoon();
}

bool TModalLoop::MayRun() const
{
    return !ModalLoopsEnding();
}

bool ModalLoopsOpen()
{
    return !Loops().Open.empty();
}

bool ModalLoopsEnding()
{
    return !Loops().Then.empty() || Loops().Refused;
}

void RefuseModalLoops()
{
    Loops().Refused = true;
}

void EndModalLoops(std::function<void()> then)
{
    TModalLoops& loops = Loops();
    if (loops.Open.empty() && loops.Then.empty()) {
        then();
        return;
    }
    loops.Then.push_back(std::move(then));
    // The innermost first: an outer dialog's loop returns only after the inner ones. An end that let a loop
    // go at once takes it off the list.
    const std::vector<TModalLoop*> open = loops.Open;
    for (auto loop = open.rbegin(); loop != open.rend(); ++loop)
        if (std::ranges::find(loops.Open, *loop) != loops.Open.end() && !(*loop)->FEnded) {
            (*loop)->FEnded = true;
            (*loop)->FEnd();
        }
    if (loops.Open.empty())
        CallThenSoon();
}
