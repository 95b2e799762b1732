#include "engine/test_media.h"
#include "ini_contents.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_on_screen.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

// Two monitors of different sizes, the second scaled by 1.75 with a panel along its top: the program's
// windows on it lie within its work area in the device's pixels, frame and title bar included. The toolkit
// knows no work area on a desktop of several monitors, and rounds the frame to its own pixels. The panel is
// 49 pixels high, 28 of the monitor's scaled pixels exactly: a frame a rounding short puts the title bar a
// device pixel under it.

namespace {

constexpr MonitorPlace FirstMonitor{0, 0, 1920, 1080};
constexpr MonitorPlace ScaledMonitor{1920, 0, 1280, 1024};
const EnvironmentChanges SecondMonitorScaled = {{"QT_SCREEN_SCALE_FACTORS", "DUMMY0=1;DUMMY1=1.75"}};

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
    ASSERT_NO_FATAL_FAILURE(
        StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}, SecondMonitorScaled));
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

namespace {

// The same two monitors without panels of the suite's own, under a window manager whose bar along the bottom
// of the first sets no strut: fluxbox's tool bar, IceWM's task bar. Only the work area the manager tells, one
// rectangle around both monitors, leaves it out.
struct ManagerWithABar
{
    const char* Name;
    WindowManager Manager;
    friend std::ostream& operator<<(std::ostream& out, const ManagerWithABar& manager)
    {
        return out << manager.Name;
    }
};

class BesideAWindowManagersBar : public ProgramOnDesktop,
                                 public ::testing::WithParamInterface<ManagerWithABar>
{
protected:
    XDisplay& Desktop() const override
    {
        return TestDisplay({FirstMonitor, ScaledMonitor}, {}, GetParam().Manager);
    }

    // The first monitor less the bar.
    MonitorPlace FirstWorkArea() const
    {
        const MonitorPlace told = Display->WorkArea();
        MonitorPlace area = FirstMonitor;
        area.Height = std::min(FirstMonitor.Height, told.Top + told.Height);
        return area;
    }
};

} // namespace

// A window saved on the first monitor reaching under the bar comes onto the work area at the width it was
// saved with; sized by the user, it takes the size given, and that size is saved.
TEST_P(BesideAWindowManagersBar, TheMainWindowLeavesTheBarFreeAndTakesTheSizeGiven)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=100\nTop=300\nWidth=1000\nHeight=760\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram({}, SecondMonitorScaled));
    const MonitorPlace area = FirstWorkArea();
    ASSERT_LT(area.Height, FirstMonitor.Height) << "no bar along the bottom: " << Display->WorkArea();
    EXPECT_TRUE(WaitUntil([&] { return WhollyWithin(*Display, MainWindow, area); }))
        << DescribePlace(*Display, MainWindow) << "; the first monitor's work area " << area;
    EXPECT_EQ(Display->SizeOf(MainWindow).Width, 1000) << DescribePlace(*Display, MainWindow);

    const WindowSize before = Display->SizeOf(MainWindow);
    ASSERT_TRUE(Display->Shrink(MainWindow, 100, 50));
    const WindowSize given = Display->SizeOf(MainWindow);
    EXPECT_TRUE(given.Width < before.Width && given.Height < before.Height)
        << "from " << before << " to " << given;
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());
    std::map<std::string, std::string> main = ReadIniContents(Copy.SettingsFile())["MAIN"];
    EXPECT_EQ(main["Width"] + "x" + main["Height"],
              std::to_string(given.Width) + "x" + std::to_string(given.Height));
}

INSTANTIATE_TEST_SUITE_P(OnTwoMonitors, BesideAWindowManagersBar,
                         ::testing::Values(ManagerWithABar{"fluxbox", WindowManager::Fluxbox},
                                           ManagerWithABar{"icewm", WindowManager::IceWM}),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

// fluxbox moves a window where another program asks, also past a monitor's edge.
class MovedOntoTheScaledMonitor : public ProgramOnDesktop
{
protected:
    XDisplay& Desktop() const override
    {
        return TestDisplay({FirstMonitor, ScaledMonitor}, {}, WindowManager::Fluxbox);
    }
};

} // namespace

// Moved by another program from the first monitor onto the scaled one, and then back across both, past the
// bottom of the first: the main window stays where it was moved, to a device pixel (the toolkit's pixels are
// 1.75 of them there), and grows no larger than its least size on the scaled monitor (650 x 400 of its
// pixels), which the toolkit tells the window manager in the device's.
TEST_F(MovedOntoTheScaledMonitor, StaysWhereItWasMoved)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=100\nTop=150\nWidth=800\nHeight=500\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram({}, SecondMonitorScaled));
    const WindowSize leastThere{1138, 700};
    for (const WindowPlace moved : {WindowPlace{2000, 700}, WindowPlace{1500, 900}}) {
        SCOPED_TRACE(::testing::Message() << "moved to " << moved);
        ASSERT_TRUE(Display->MoveByRequest(MainWindow, moved));
        // The program has heard of the move, and the window manager has done what the program asked after
        // it, once a window shows for a key pressed after the move.
        PressInMainWindow({"F11"});
        const WindowId errors = WaitForWindow("^Errors");
        ASSERT_NE(errors, "") << DescribeWindows();
        const WindowPlace place = Display->PlaceOf(MainWindow);
        const WindowSize size = Display->SizeOf(MainWindow);
        EXPECT_TRUE(std::abs(place.Left - moved.Left) <= 1 && std::abs(place.Top - moved.Top) <= 1)
            << DescribePlace(*Display, MainWindow);
        EXPECT_TRUE(size.Width <= leastThere.Width && size.Height <= leastThere.Height) << size;
        ASSERT_TRUE(Display->Activate(errors));
        Press({"Escape"});
        ASSERT_TRUE(WaitForWindowGone(errors));
    }
    Display->Screenshot("moved_across_a_scaled_monitor");
}

namespace {

// A single screen of 2560 x 1440 scaled by two, under fluxbox.
class ScaledByTwo : public ProgramOnDesktop
{
protected:
    WindowSize Screen() const override { return {2560, 1440}; }
    WindowManager Manager() const override { return WindowManager::Fluxbox; }
};

} // namespace

// The saved size comes back, twice as many of the device's pixels, and is saved again as it was.
TEST_F(ScaledByTwo, TheSavedSizeComesBack)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=100\nTop=100\nWidth=700\nHeight=450\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram({}, {{"QT_SCALE_FACTOR", "2"}}));
    EXPECT_TRUE(WaitUntil([this] {
        return Display->SizeOf(MainWindow) == WindowSize{1400, 900};
    })) << DescribePlace(*Display, MainWindow);
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());
    std::map<std::string, std::string> main = ReadIniContents(Copy.SettingsFile())["MAIN"];
    EXPECT_EQ(main["Width"] + "x" + main["Height"], "700x450");
}

namespace {

// 1366 x 768 scaled so that the toolkit's pixels do not fill the screen exactly: 910.7 of them at 1.5,
// 1092.8 at 1.25; the toolkit counts 911 and 1093.
class ScaledByAFraction : public ProgramOnDesktop, public ::testing::WithParamInterface<const char*>
{
protected:
    WindowSize Screen() const override { return {1366, 768}; }
};

} // namespace

// The first start, at the main window's size of a larger screen, and the progress window shown: each lies
// on the screen to its last device pixel, frame included.
TEST_P(ScaledByAFraction, EveryWindowLiesOnTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram({}, {{"QT_SCALE_FACTOR", GetParam()}}));
    PressInMainWindow({"F8"});
    const WindowId progress = WaitForWindow("^Conversion progress$");
    ASSERT_NE(progress, "") << DescribeWindows();
    ExpectWhollyInTheWorkArea(*Display, {MainWindow, progress});
}

INSTANTIATE_TEST_SUITE_P(AtOneAndAQuarterAndAHalf, ScaledByAFraction, ::testing::Values("1.25", "1.5"),
                         [](const auto& info) {
                             return std::string(info.param) == "1.5" ? "OneAndAHalf" : "OneAndAQuarter";
                         });
