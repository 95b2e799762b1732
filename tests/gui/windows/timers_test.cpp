/*
 * Runs the tick count, TTimer and window timers on a clock that the tests move by hand. While a
 * TManualClock lives, GetTickCount reads it and timers fall due as Advance passes their times, so
 * the expected counts are exact and no test sleeps. The last part of the first test runs after
 * both manual clocks have gone.
 */
#include "manual_clock.h"
#include "platform/gui/windows/timers.h"
#include "platform/gui/windows/window_functions.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(TickCount, FollowsTheTimerSourceAndWrapsAfterThirtyTwoBits)
{
    {
        TManualClock clock(1000);
        EXPECT_EQ(GetTickCount(), 1000u);
        clock.Advance(750);
        EXPECT_EQ(GetTickCount(), 1750u);
    }
    {
        // 2^32 - 10 cut to 32 bits is 0xFFFFFFF6; 25 ms later the source stands at 2^32 + 15,
        // which gives 15. Unsigned subtraction works modulo 2^32, so 15 - 0xFFFFFFF6 is still 25.
        TManualClock clock((int64_t(1) << 32) - 10);
        const uint32_t before = GetTickCount();
        EXPECT_EQ(before, 0xFFFFFFF6u);
        clock.Advance(25);
        EXPECT_EQ(GetTickCount(), 15u);
        EXPECT_EQ(GetTickCount() - before, 25u) << "the time between two counts survives the wrap";
    }
    // Without a manual clock the count is the system's monotonic clock in milliseconds: it lies between two
    // readings of that clock taken around it.
    const auto monotonicMs = [] {
        const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
    };
    const uint32_t before = monotonicMs();
    const uint32_t count = GetTickCount();
    const uint32_t after = monotonicMs();
    // Both sides are distances from before, so the check also holds when the 32-bit count wraps
    // between the readings.
    EXPECT_LE(count - before, after - before) << before << " <= " << count << " <= " << after;
}

TEST(Timers, TTimerTicksOnTheTimerSource)
{
    TManualClock clock;
    TTimer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(100);
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.UpdateTimer();
    clock.Advance(99);
    EXPECT_EQ(ticks, 0);
    clock.Advance(1);
    EXPECT_EQ(ticks, 1);
    // From 100 to 350 ms the ticks fall at 200 and 300; the new interval below drops the 50 ms
    // left over.
    clock.Advance(250);
    EXPECT_EQ(ticks, 3);

    timer.SetInterval(40); // starts the interval anew
    clock.Advance(39);
    EXPECT_EQ(ticks, 3);
    clock.Advance(1);
    EXPECT_EQ(ticks, 4);

    timer.SetEnabled(false);
    clock.Advance(1000);
    EXPECT_EQ(ticks, 4);

    // A handler may stop its own timer.
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        timer.SetEnabled(false);
    };
    timer.SetEnabled(true);
    clock.Advance(1000);
    EXPECT_EQ(ticks, 5);
}

TEST(Timers, WindowTimersDeliverWMTimerOnTheTimerSourceUntilKilled)
{
    TForm* form = ShowTestForm();
    std::vector<std::string> log;
    auto* control = new TRecorder(form, &log, "w");
    control->SetParent(form);
    TManualClock clock;
    std::vector<WPARAM> ids;
    // old is copied before the assignment, so the lambda hands messages on to the former procedure
    // and does not call itself.
    control->WindowProc = [&, old = control->WindowProc](TMessage& m) {
        if (m.Msg == WM_TIMER) {
            ids.push_back(m.WParam);
            if (m.WParam == 9 && std::count(ids.begin(), ids.end(), 9) == 2)
                KillTimer(control->Handle(), 9); // from inside its own tick
        }
        old(m);
    };
    EXPECT_EQ(SetTimer(control->Handle(), 9, 30), 9u);
    EXPECT_EQ(SetTimer(control->Handle(), 4, 50), 4u);
    // Timer 9 falls due at 30 and 60 and then kills itself, timer 4 at 50 and 100, hence 9, 4, 9,
    // 4.
    clock.Advance(100);
    EXPECT_EQ(ids, (std::vector<WPARAM>{9, 4, 9, 4}));
    EXPECT_TRUE(KillTimer(control->Handle(), 4));
    EXPECT_FALSE(KillTimer(control->Handle(), 9)) << "already killed";
    clock.Advance(500);
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(SetTimer(nullptr, 1, 10), 0u);
    form->Free();
}

} // namespace
