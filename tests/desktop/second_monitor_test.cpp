#include "ini_contents.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_on_screen.h"

#include <fstream>

// Two monitors, 1920 x 1080 and 1280 x 1024 to its right, under window managers that tell the desktop's work
// area each in their own way: the windows of a session on the second monitor stay on it. A manager that tells
// the first monitor's area as the whole desktop's, and tells it again while the program runs (xfwm4 4.16
// does), leaves the toolkit giving the second monitor no work area at all; the test tells that area in the
// manager's stead once the program runs, under the suite's xfwm4, which tells one around both monitors.

namespace {

constexpr MonitorPlace FirstOfTwo{0, 0, 1920, 1080};
constexpr MonitorPlace SecondOfTwo{1920, 0, 1280, 1024};

struct ManagerOfTwoMonitors
{
    const char* Name;
    WindowManager Manager;
    bool TellsTheFirstMonitorsArea;
    friend std::ostream& operator<<(std::ostream& out, const ManagerOfTwoMonitors& manager)
    {
        return out << manager.Name;
    }
};

class OnTheSecondMonitor : public ProgramOnDesktop, public ::testing::WithParamInterface<ManagerOfTwoMonitors>
{
protected:
    XDisplay& Desktop() const override
    {
        return TestDisplay({FirstOfTwo, SecondOfTwo}, {}, GetParam().Manager);
    }
};

} // namespace

// The main window saved on the second monitor comes back there; Options and the progress window open over it
// there; closed, it keeps its place.
TEST_P(OnTheSecondMonitor, TheWindowsStayOnIt)
{
    const WindowPlace saved{2000, 100};
    std::ofstream(Copy.SettingsFile())
        << "[MAIN]\nLeft=" << saved.Left << "\nTop=" << saved.Top << "\nWidth=800\nHeight=600\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // Told after the program has started, the area reaches the program before any key pressed after it.
    if (GetParam().TellsTheFirstMonitorsArea) {
        ASSERT_TRUE(Display->TellWorkArea(FirstOfTwo));
    }
    EXPECT_TRUE(WaitUntil([&] { return Display->PlaceOf(MainWindow) == saved; }))
        << DescribePlace(*Display, MainWindow);

    const struct
    {
        const char* Keys;
        const char* Title;
    } secondaryWindows[] = {{"F12", "^Options$"}, {"F8", "^Conversion progress$"}};
    for (const auto& secondary : secondaryWindows) {
        SCOPED_TRACE(secondary.Keys);
        PressInMainWindow({secondary.Keys});
        const WindowId window = WaitForWindow(secondary.Title);
        ASSERT_NE(window, "") << DescribeWindows();
        EXPECT_TRUE(WaitUntil([&] { return WhollyWithin(*Display, window, SecondOfTwo); }))
            << DescribePlace(*Display, window);
    }
    Display->Screenshot(std::string("windows_on_the_second_monitor_") + GetParam().Name);
    EXPECT_EQ(Display->PlaceOf(MainWindow), saved) << DescribePlace(*Display, MainWindow);
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());
    std::map<std::string, std::string> main = ReadIniContents(Copy.SettingsFile())["MAIN"];
    EXPECT_EQ(main["Left"] + "," + main["Top"], std::to_string(saved.Left) + "," + std::to_string(saved.Top));
}

INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, OnTheSecondMonitor,
                         ::testing::Values(ManagerOfTwoMonitors{"xfwm4", WindowManager::Xfwm4, true},
                                           ManagerOfTwoMonitors{"openbox", WindowManager::Openbox, false},
                                           ManagerOfTwoMonitors{"fluxbox", WindowManager::Fluxbox, false},
                                           ManagerOfTwoMonitors{"mutter", WindowManager::Mutter, false},
                                           ManagerOfTwoMonitors{"kwin", WindowManager::KWin, false},
                                           ManagerOfTwoMonitors{"marco", WindowManager::Marco, false},
                                           ManagerOfTwoMonitors{"muffin", WindowManager::Muffin, false}),
                         [](const auto& info) { return std::string(info.param.Name); });
