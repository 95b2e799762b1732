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
        EXPECT_TRUE(WaitUntil([this] { return WhollyOnTheScreen(*Display, MainWindow); }))
            << DescribePlace(*Display, MainWindow);
        PressInMainWindow({"alt+F4"});
        ASSERT_TRUE(WaitForProgramEnd());
    }
}
