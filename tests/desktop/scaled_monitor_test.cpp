#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_on_screen.h"

#include <fstream>

// Two monitors of different sizes, the second scaled by 1.75 with a panel along its top: the program's
// windows on it lie within its work area in the device's pixels, frame and title bar included. The toolkit
// knows no work area on a desktop of several monitors, and rounds the frame to its own pixels. The panel is
// 49 pixels high, 28 of the monitor's scaled pixels exactly: a frame a rounding short puts the title bar a
// device pixel under it.

namespace {

constexpr MonitorPlace ScaledMonitor{1920, 0, 1280, 1024};

class OnAScaledMonitor : public ProgramOnDesktop
{
protected:
    XDisplay& Desktop() const override
    {
        return TestDisplay({{0, 0, 1920, 1080}, ScaledMonitor}, {{PanelEdge::Top, 49, 1}});
    }

    void ExpectInTheWorkArea(const WindowId& window) const
    {
        const MonitorPlace area = Display->WorkAreaOf(1);
        EXPECT_TRUE(WaitUntil([&] { return WhollyWithin(*Display, window, area); }))
            << Display->Title(window) << ": " << DescribePlace(*Display, window)
            << "; the monitor's work area " << area;
    }
};

} // namespace

// The main window comes from a session that left it on the second monitor at a size of the first; then
// the secondary windows are shown.
TEST_F(OnAScaledMonitor, EveryWindowLiesInItsWorkArea)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=2100\nTop=150\nWidth=1000\nHeight=700\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")},
                                         {{"QT_SCREEN_SCALE_FACTORS", "DUMMY0=1;DUMMY1=1.75"}}));
    ExpectInTheWorkArea(MainWindow);
    const struct
    {
        const char* Keys;
        const char* Title;
    } secondaryWindows[] = {
        {"F10", "^Video file properties"},
        {"shift+ctrl+F1", "^About$"},
        {"F8", "^Conversion progress$"},
        {"F11", "^Errors"},
        {"F12", "^Options$"},
    };
    for (const auto& secondary : secondaryWindows) {
        SCOPED_TRACE(secondary.Keys);
        PressInMainWindow({secondary.Keys});
        const WindowId window = WaitForWindow(secondary.Title);
        ASSERT_NE(window, "") << secondary.Keys << " showed no window; windows:\n" << DescribeWindows();
        ExpectInTheWorkArea(window);
        EXPECT_GE(Display->PlaceOf(window).Left, ScaledMonitor.Left) << "shown on the other monitor";
    }
    Display->Screenshot("every_window_on_a_scaled_monitor_with_a_panel");
}
