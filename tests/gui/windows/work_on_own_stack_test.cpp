#include "platform/gui/forms/application.h"
#include "platform/gui/windows/work_on_own_stack.h"
#include "platform/system/windows_wait.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A loop opened from the windows' loop while a work goes on, as a dialog the user opens: it stays open until
// the work has ended, or 30 s.
class TLoopOpenedMeanwhile
{
public:
    explicit TLoopOpenedMeanwhile(const std::atomic<bool>& workEnded) : FWorkEnded(workEnded)
    {
        QTimer::singleShot(0, [this] { Run(); });
    }
    bool Open() const { return FOpen; }
    bool Opened() const { return FOpened; }

private:
    void Run()
    {
        QEventLoop loop;
        QTimer watch;
        watch.callOnTimeout([&] {
            if (FWorkEnded || std::chrono::steady_clock::now() > FDeadline)
                loop.quit();
        });
        watch.start(10);
        FOpen = FOpened = true;
        loop.exec();
        FOpen = false;
    }

    const std::atomic<bool>& FWorkEnded;
    const std::chrono::steady_clock::time_point FDeadline = std::chrono::steady_clock::now() + 30s;
    bool FOpen = false;
    bool FOpened = false;
};

// A work that turns the message loop, and waits for a thread of its own as the windows wait, goes on while a
// loop opened meanwhile is open above its caller's, and ends before that loop closes.
TEST(WorkOnOwnStack, GoesOnBesideALoopOpenedDuringIt)
{
    std::atomic<bool> ended = false;
    const TLoopOpenedMeanwhile dialog(ended);
    int turns = 0;
    bool threadSeen = false;
    bool endedWithTheLoopOpen = false;

    DoOnOwnStack([&] {
        for (; turns < 20; ++turns)
            Application->ProcessMessages();
        std::atomic<bool> done = false;
        std::thread helper([&] {
            std::this_thread::sleep_for(50ms);
            done = true;
            WindowsWait()->Wake();
        });
        threadSeen = WindowsWait()->HandleEventsUntil([&] { return done.load(); }, 20s) && done;
        helper.join();
        endedWithTheLoopOpen = dialog.Open();
        ended = true;
    });

    EXPECT_TRUE(dialog.Opened());
    EXPECT_EQ(turns, 20);
    EXPECT_TRUE(threadSeen);
    EXPECT_TRUE(endedWithTheLoopOpen) << "the work waited below the loop opened during it";
}

// A loop the work opens itself (a message box of its own) holds the work until it closes, its messages
// handled there; what the work throws reaches its caller, and the next work has a stack of its own again.
TEST(WorkOnOwnStack, ItsOwnLoopsHoldItAndWhatItThrowsReachesTheCaller)
{
    std::vector<std::string> steps;
    EXPECT_THROW(DoOnOwnStack([&] {
                     QEventLoop own;
                     QTimer::singleShot(0, [&] {
                         steps.push_back("tick in its own loop");
                         EXPECT_FALSE(HandsBackItsTurns());
                         Application->ProcessMessages();
                         own.quit();
                     });
                     own.exec();
                     steps.push_back("after its own loop");
                     EXPECT_TRUE(HandsBackItsTurns());
                     throw std::runtime_error("failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(steps, (std::vector<std::string>{"tick in its own loop", "after its own loop"}));

    bool ownStack = false;
    DoOnOwnStack([&] { ownStack = HandsBackItsTurns(); });
    EXPECT_TRUE(ownStack);
    EXPECT_FALSE(HandsBackItsTurns());
}

} // namespace
