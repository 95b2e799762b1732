/*
 * Runs message loops written out in the tests, as a program would write them, and checks what they
 * take, what they leave and what reaches the windows. Input is started from zero-length timers, so
 * it arrives while a loop waits; the loop reads it from the queue, and whatever it dispatches
 * shows up in the recorders' log. The later tests do the same for windows that exist just to
 * receive messages, and for their timers.
 */
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/message_window.h"
#include "platform/gui/windows/timers.h"
#include "platform/gui/windows/window_functions.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

using Log = std::vector<std::string>;

class MessageLoop : public TwoRecordersTest
{
protected:
    void SetUp() override
    {
        TwoRecordersTest::SetUp();
        first->SetFocus();
        Pump();
        // Taking the focus logs messages of its own, which would otherwise stand before the typed
        // input.
        log.clear();
    }
    void TearDown() override
    {
        // Some tests end with messages still queued. The queue outlives the fixture, so they are
        // taken out here, while the windows they are meant for still exist.
        TMsg left;
        while (PeekMessage(left, nullptr, 0, 0, PM_REMOVE))
            ;
        TwoRecordersTest::TearDown();
    }

    // The user types "a" and clicks the first control while a loop waits.
    void TypeAndClickLater()
    {
        QTimer::singleShot(0, [this] {
            SendKey(first, Qt::Key_A, Qt::NoModifier, "a");
            SendMouse(first, QEvent::MouseButtonPress, {5, 5});
            SendMouse(first, QEvent::MouseButtonRelease, {5, 5});
        });
    }

    Log Input() const
    {
        // Keeps key, character and mouse button entries by a part of their name, so "a:CN_KEYDOWN"
        // counts as well as "a:KEYDOWN".
        Log result;
        for (const std::string& entry : log)
            if (entry.find("KEY") != std::string::npos || entry.find("CHAR") != std::string::npos ||
                entry.find("BUTTON") != std::string::npos)
                result.push_back(entry);
        return result;
    }
};

constexpr uint32_t EndLoop = WM_USER + 1;

TEST_F(MessageLoop, OwnLoopTakesTheInputAndDecidesWhatReachesTheWindows)
{
    std::u32string typed;
    first->OnKeyPress = [&](TObject*, char32_t& ch) { typed += ch; };
    TypeAndClickLater();
    // Started after the typing and clicking, so the end mark is queued behind all of the input.
    QTimer::singleShot(0, [this] { PostMessage(first->Handle(), EndLoop, 0, 0); });

    Log taken;
    size_t delivered = 0;
    TMsg msg;
    // GetMessage gives 0 for quit and -1 for an error; "> 0" ends the loop on both.
    while (GetMessage(msg, nullptr, 0, 0) > 0 && msg.message != EndLoop) {
        taken.push_back(MessageName(msg.message));
        // Nothing reaches the window but what the loop hands on.
        EXPECT_EQ(Input().size(), delivered) << taken.back();
        if (msg.message != WM_LBUTTONUP) // this loop keeps releases to itself
        {
            // Translating the key-down queues its character ahead of the key-up, which is why CHAR
            // is taken second although nobody sent it.
            TranslateMessage(msg);
            DispatchMessage(msg);
        }
        // The count goes 2 after the key-down (CN_KEYDOWN and KEYDOWN), 4 after the character, 5
        // after the key-up, 6 after the press, and stays 6 for the release held back.
        delivered = Input().size();
    }
    EXPECT_EQ(msg.message, EndLoop);
    EXPECT_EQ(taken, (Log{"KEYDOWN", "CHAR", "KEYUP", "LBUTTONDOWN", "LBUTTONUP"}));
    EXPECT_EQ(Input(), (Log{"a:CN_KEYDOWN", "a:KEYDOWN", "a:CN_CHAR", "a:CHAR", "a:KEYUP", "a:LBUTTONDOWN"}));
    EXPECT_EQ(typed, U"a");
    const uint32_t pos = GetMessagePos();
    const TPoint origin = first->ClientOrigin();
    // The position packs screen x into the low and y into the high 16 bits. The signed casts keep
    // coordinates left of or above the origin negative: 0xFFFF reads as -1.
    EXPECT_EQ((TPoint{static_cast<int16_t>(pos & 0xFFFF), static_cast<int16_t>(pos >> 16)}),
              (TPoint{origin.X + 5, origin.Y + 5}));
}

TEST_F(MessageLoop, InputLeftInTheQueueReachesItsWindowAfterTheLoopInOrder)
{
    std::u32string typed;
    first->OnKeyPress = [&](TObject*, char32_t& ch) { typed += ch; };
    TypeAndClickLater();
    TMsg msg;
    // A loop that ends on the first input without taking it.
    while (!PeekMessage(msg, nullptr, 0, 0, PM_NOREMOVE))
        WaitMessage();
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    // Peeking with PM_NOREMOVE has delivered nothing yet; Pump does that.
    EXPECT_TRUE(Input().empty());
    Pump();
    EXPECT_EQ(Input(), (Log{"a:CN_KEYDOWN", "a:KEYDOWN", "a:CN_CHAR", "a:CHAR", "a:KEYUP", "a:LBUTTONDOWN",
                            "a:LBUTTONUP"}));
    EXPECT_EQ(typed, U"a");
}

TEST_F(MessageLoop, PressLeftQueuedForTheCaptorReachesTheWindowUnderItOnceTheCaptureIsGone)
{
    SetCapture(second->Handle());
    QTimer::singleShot(0, [this] { SendMouse(first, QEvent::MouseButtonPress, {5, 5}); });
    TMsg msg;
    // A loop that holds the capture and ends on a press without taking it.
    while (!PeekMessage(msg, nullptr, 0, 0, PM_NOREMOVE))
        WaitMessage();
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    // The press is aimed at the first control but queued for the captor. Once the capture is
    // released, delivery goes to the first control after all.
    EXPECT_EQ(msg.hwnd, second->Handle());
    ReleaseCapture();
    Pump();
    EXPECT_EQ(Input(), (Log{"a:LBUTTONDOWN"}));
}

TEST_F(MessageLoop, PeekSelectsByWindowAndRangeAndQuitAlwaysMatches)
{
    PostMessage(first->Handle(), WM_USER + 1, 0, 0);
    PostMessage(second->Handle(), WM_USER + 5, 0, 0);
    PostMessage(first->Handle(), WM_USER + 2, 0, 0);
    TMsg msg;
    // Both ends of the range count. WM_USER + 5 was posted before WM_USER + 2, so it is the one
    // taken, and WM_USER + 1 is passed over.
    ASSERT_TRUE(PeekMessage(msg, nullptr, WM_USER + 2, WM_USER + 5, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5u);
    EXPECT_FALSE(PeekMessage(msg, second->Handle(), 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(msg, first->Handle(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    // Takes the later message out from behind WM_USER + 1, which remains for the next call.
    ASSERT_TRUE(PeekMessage(msg, first->Handle(), WM_USER + 2, WM_USER + 2, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1u);

    // A key-down the program posted types the character of its key.
    PostMessage(first->Handle(), WM_KEYDOWN, 'B', 0);
    ASSERT_EQ(GetMessage(msg, nullptr, 0, 0), 1);
    EXPECT_TRUE(TranslateMessage(msg));
    ASSERT_EQ(GetMessage(msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_CHAR);
    EXPECT_EQ(msg.wParam, WPARAM('b'));

    PostMessage(first->Handle(), WM_USER + 3, 0, 0);
    PostQuitMessage(7);
    // Neither the window nor the range fits anything queued, yet quit comes through, with its exit
    // code in wParam.
    EXPECT_EQ(GetMessage(msg, second->Handle(), WM_USER, WM_USER), 0);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(GetMessage(msg, reinterpret_cast<HWND>(1), 0, 0), -1);
}

TEST_F(MessageLoop, WaitingWithATimeLimit)
{
    int dummy = 0;
    // Waiting for handles is refused: a count other than 0 fails at once.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &dummy, false, 1, QS_ALLINPUT), WAIT_FAILED);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, false, 1, QS_ALLINPUT), WAIT_TIMEOUT);
    QTimer::singleShot(0, [this] { PostMessage(first->Handle(), EndLoop, 0, 0); });
    // The wait has no limit, so it can end just because the timer runs during it and posts a
    // message.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, false, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
}

TEST(MessageWindow, HandsPostedMessagesAndTimersToItsMethodUntilDeallocated)
{
    std::vector<uint32_t> heard;
    HWND window = AllocateHWnd([&](TMessage& message) {
        if (message.Msg >= WM_USER || message.Msg == WM_TIMER)
            heard.push_back(message.Msg);
        message.Result = 5;
    });
    ASSERT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(SendMessage(window, WM_USER + 1, 0, 0), 5);
    PostMessage(window, WM_USER + 2, 0, 0);
    SetTimer(window, 1, 1);
    TMsg msg;
    // The filter lets the tick overtake WM_USER + 2, which was posted earlier; hence the order in
    // heard.
    while (GetMessage(msg, window, WM_TIMER, WM_TIMER) > 0 && msg.message != WM_TIMER)
        ;
    KillTimer(window, 1);
    DispatchMessage(msg);
    Pump();
    EXPECT_EQ(heard, (std::vector<uint32_t>{WM_USER + 1, WM_TIMER, WM_USER + 2}));

    // A message still queued when its window goes is dropped: heard stays at three entries.
    PostMessage(window, WM_USER + 3, 0, 0);
    DeallocateHWnd(window);
    Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(PostMessage(window, WM_USER + 4, 0, 0));
    EXPECT_EQ(heard.size(), 3u);
}

TEST(MessageWindow, ATimersTickWaitsInTheQueueOnceAndGoesWithItsTimer)
{
    HWND window = AllocateHWnd([](TMessage&) {});
    // A loop of ours that waits for something else lets the 1 ms timer tick many times over.
    const auto waitAWhile = [] {
        for (int wait = 0; wait < 10; ++wait)
            MsgWaitForMultipleObjects(0, nullptr, false, 5, QS_ALLINPUT);
    };
    SetTimer(window, 1, 1);
    waitAWhile();
    // What the queue holds, read up to a mark posted behind it: a tick that comes while it is read (the
    // timer is due again after a millisecond) is queued behind the mark.
    constexpr uint32_t Mark = WM_USER + 1;
    PostMessage(window, Mark, 0, 0);
    std::vector<uint32_t> queued;
    TMsg msg;
    // The limit of 100 ends the loop even if ticks kept coming ahead of the mark.
    while (PeekMessage(msg, window, 0, 0, PM_REMOVE) && msg.message != Mark && queued.size() < 100)
        queued.push_back(msg.message);
    EXPECT_EQ(queued, std::vector<uint32_t>{WM_TIMER});

    waitAWhile();
    KillTimer(window, 1);
    // The second wait has queued a tick again; killing the timer must take it out of the queue
    // too.
    EXPECT_FALSE(PeekMessage(msg, window, WM_TIMER, WM_TIMER, PM_REMOVE));
    DeallocateHWnd(window);
}

} // namespace
