#include "gui_driver.h"
#include "leftovers_check.h"
#include "manual_clock.h"
#include "platform/gui/windows/timers.h"
#include "platform/gui/windows/window_functions.h"

#include <gtest/gtest.h>

#include <optional>

// What the test driver promises the suites: a window may stop its timers after the manual clock they run on
// has gone, and what a test leaves behind is named and put away after it.

// As a fixture frees its windows in TearDown after the test's own clock has gone (also when an assertion
// ended the test early), the timers they stop have a source to stop on; they never fall due on a later clock.
TEST(ManualClock, ATimerMayBeStoppedAfterItsClockHasGone)
{
    TForm* form = ShowTestForm();
    int ticks = 0;
    {
        TManualClock clock;
        auto* timer = new TTimer(form);
        timer->OnTimer = [&](TObject*) { ++ticks; };
        timer->SetInterval(100);
        clock.Advance(100);
        EXPECT_EQ(ticks, 1);
    }
    {
        TManualClock later;
        later.Advance(1000);
    }
    EXPECT_EQ(ticks, 1) << "no tick on a later clock";
    form->Free();
}

TEST(LeftoversCheck, NamesAndPutsAwayWhatATestLeft)
{
    TForm* form = ShowTestForm();
    form->SetName("Forgotten");
    form->SetCaption("Left open");
    SetCapture(form->Handle());
    std::optional<TManualClock> clock(std::in_place, 500);
    auto* timer = new TTimer(form);
    timer->OnTimer = [](TObject*) {};
    timer->SetInterval(100);
    clock.reset();

    const std::string left = TakeLeftovers();
    EXPECT_NE(left.find("a shown window: TForm Forgotten \"Left open\""), std::string::npos) << left;
    EXPECT_NE(left.find("the mouse capture, held by TForm Forgotten"), std::string::npos) << left;
    EXPECT_NE(left.find("1 timer(s) still pending on a manual clock, due at 600 ms"), std::string::npos) << left;
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(TakeLeftovers(), "") << "all was put away";
    form->Free();
}
