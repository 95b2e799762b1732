#include "app/main/links/secondary_windows.h"
#include "controls_in_view.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/forms/screen.h"

// Every window of the program on a screen of 1024 x 600 (CTest runs the suite so, as test_app/small_screen;
// on a larger screen it has nothing to show): each window lies on the work area, and everything it shows can
// be brought into view there.

namespace {

std::string Describe(const TRect& r)
{
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
}

class SmallScreen : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        if (Screen->MonitorCount() != 1 || Screen->WorkAreaHeight() > 600)
            GTEST_SKIP() << "for a screen 600 pixels high";
    }
};

TEST_F(SmallScreen, EveryWindowLiesOnTheWorkAreaWithEverythingInReach)
{
    Start();
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    const TRect area = Screen->WorkAreaRect();
    for (const auto& [name, window] : EveryWindow(windows)) {
        SCOPED_TRACE(name);
        window->Show();
        Pump();
        const TRect bounds = window->BoundsRect();
        EXPECT_TRUE(bounds.Left >= area.Left && bounds.Top >= area.Top && bounds.Right <= area.Right &&
                    bounds.Bottom <= area.Bottom)
            << Describe(bounds) << " on " << Describe(area);
        for (TControl* control : ShowingLeafControls(*window))
            EXPECT_EQ(WhatHidesControl(*control, *window), "")
                << control->ClassName() << " " << control->Name() << " \"" << control->Text() << "\"";
        const std::unique_ptr<TBitmap> picture = Render(window);
        SaveScreenshot(*picture, "small_screen_" + name);
        if (window != Form)
            window->Hide();
    }
}

} // namespace
