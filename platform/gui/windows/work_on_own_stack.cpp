#include "platform/gui/windows/work_on_own_stack.h"

#include "platform/system/own_stack.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

// The work under way on its own stack; one at a time.
struct TWorkUnderWay
{
    TOwnStack* Stack = nullptr;
    // Resumes the work's latest hand-back. A timer of the toolkit's, not a posted call: the windows' own
    // timers and input come first, and a work handing back often does not keep them waiting.
    QTimer* Resume = nullptr;
    int LoopLevel = 0;   // the toolkit's loops running when the work was last resumed
    int OwnMessages = 0; // loops handling messages on the work's stack itself
};

TWorkUnderWay underWay;
// The number of the work's latest hand-back: a resume meant for an earlier one is late, and does nothing.
unsigned lastTurn = 0;
// The hand-back that WakeOwnStack ends; 0 when none waits for it.
std::atomic<unsigned> wakeableTurn = 0;

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

void ResumeTurn(unsigned turn)
{
    TOwnStack* stack = underWay.Stack;
    if (!stack || stack->Running() || stack->Ended() || turn != lastTurn)
        return;
    underWay.LoopLevel = LoopLevel();
    stack->Resume();
}

bool OnTheWindowsThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

void DoOnOwnStack(const std::function<void()>& work)
{
    if (underWay.Stack || !OnTheWindowsThread()) {
        work();
        return;
    }
    TOwnStack stack(work);
    if (!stack.Ready()) {
        work();
        return;
    }
    QTimer resume;
    resume.setSingleShot(true);
    QObject::connect(&resume, &QTimer::timeout, [] { ResumeTurn(lastTurn); });
    underWay = {&stack, &resume, LoopLevel(), 0};
    stack.Resume();
    // Its turns end in this loop or in one opened meanwhile above it; this one sees its end.
    while (!stack.Ended())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    underWay = {};
    if (stack.Failure())
        std::rethrow_exception(stack.Failure());
}

bool HandsBackItsTurns()
{
    return underWay.Stack && underWay.Stack->Running() && underWay.OwnMessages == 0 &&
           LoopLevel() == underWay.LoopLevel;
}

bool HandBackTurn()
{
    if (!HandsBackItsTurns())
        return false;
    ++lastTurn;
    underWay.Resume->start(0);
    underWay.Stack->Suspend();
    return true;
}

bool HandBackUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    if (!HandsBackItsTurns())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (HandsBackItsTurns()) {
        // Open to a wake before done() is looked at: one that comes in between resumes this turn.
        const unsigned turn = ++lastTurn;
        wakeableTurn = turn;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (done() || left.count() <= 0) {
            wakeableTurn = 0;
            return true;
        }
        underWay.Resume->start(left);
        underWay.Stack->Suspend();
        wakeableTurn = 0;
    }
    return true;
}

void WakeOwnStack()
{
    const unsigned turn = wakeableTurn;
    if (turn == 0)
        return;
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [turn] { ResumeTurn(turn); }, Qt::QueuedConnection);
}

TMessagesOnOwnStack::TMessagesOnOwnStack()
{
    if (underWay.Stack && underWay.Stack->Running()) {
        ++underWay.OwnMessages;
        FCounted = true;
    }
}

TMessagesOnOwnStack::~TMessagesOnOwnStack()
{
    if (FCounted)
        --underWay.OwnMessages;
}
