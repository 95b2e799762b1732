#include "program_on_desktop.h"
#include "waiting.h"
#include "window_on_screen.h"

#include <fstream>

// A place in the settings file off the screen, beyond it or with the title bar above it (a hand-edited file,
// another screen's place): the window comes wholly onto the screen, its frame and title bar included.

namespace {

struct StoredPlace
{
    const char* Name;
    int Left;
    int Top;
    int Width;
    int Height;
};

using PlacedFromSettings = ProgramOnDesktop;

// Two monitors side by side: 1366 x 768, and 1920 x 1080 to its right.
class PlacedOnTwoMonitors : public ProgramOnDesktop
{
protected:
    XDisplay& Desktop() const override { return TestDisplay({{0, 0, 1366, 768}, {1366, 0, 1920, 1080}}); }
};

} // namespace

TEST_F(PlacedFromSettings, APlaceOffTheScreenComesWhollyOntoIt)
{
    const StoredPlace places[] = {
        {"the title bar above the screen", 100, 0, 700, 500},
        {"a corner left on the screen", -1250, 1010, 998, 712},
        {"a hundred thousand pixels square", 0, 0, 100000, 100000},
    };
    for (const StoredPlace& stored : places) {
        SCOPED_TRACE(stored.Name);
        std::ofstream(Copy.SettingsFile())
            << "[MAIN]\nLeft=" << stored.Left << "\nTop=" << stored.Top << "\nWidth=" << stored.Width
            << "\nHeight=" << stored.Height << "\n";
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        EXPECT_TRUE(WaitUntil([this] { return WhollyInTheWorkArea(*Display, MainWindow); }))
            << DescribePlace(*Display, MainWindow);
        PressInMainWindow({"alt+F4"});
        ASSERT_TRUE(WaitForProgramEnd());
    }
}

// The main window moved wholly onto the second monitor and closed there comes back there, and the progress
// window shows on that monitor too.
TEST_F(PlacedOnTwoMonitors, AWindowClosedOnTheSecondMonitorComesBackThere)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=100\nTop=100\nWidth=998\nHeight=600\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(Display->Move(MainWindow, 1700, 100));
    const WindowPlace closedAt = Display->PlaceOf(MainWindow);
    ASSERT_GT(closedAt.Left, 1366) << "not moved onto the second monitor";
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_TRUE(WaitUntil([this, closedAt] { return Display->PlaceOf(MainWindow) == closedAt; }))
        << "closed at " << closedAt << "; " << DescribePlace(*Display, MainWindow);
    PressInMainWindow({"F8"});
    const WindowId progress = WaitForWindow("^Conversion progress$");
    ASSERT_NE(progress, "") << DescribeWindows();
    EXPECT_GT(Display->PlaceOf(progress).Left, 1366) << "the progress window is not on the second monitor";
    Display->Screenshot("closed_on_the_second_monitor_started_again");
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());
}
