#include "program_on_desktop.h"
#include "waiting.h"

#include <fstream>
#include <sstream>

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

class PlacedFromSettings : public ProgramOnDesktop
{
protected:
    // The window with the window manager's frame lies wholly on the screen.
    bool WhollyOnTheScreen() const
    {
        const auto frame = Display->FrameOf(MainWindow);
        if (!frame)
            return false;
        const WindowPlace place = Display->PlaceOf(MainWindow);
        const WindowSize size = Display->SizeOf(MainWindow);
        const WindowSize screen = Display->ScreenSize();
        return place.Left - frame->Left >= 0 && place.Top - frame->Top >= 0 &&
               place.Left + size.Width + frame->Right <= screen.Width &&
               place.Top + size.Height + frame->Bottom <= screen.Height;
    }
    std::string Describe() const
    {
        const WindowPlace place = Display->PlaceOf(MainWindow);
        const FrameExtents frame = Display->FrameOf(MainWindow).value_or(FrameExtents{});
        std::ostringstream text;
        text << "client at " << place << " size " << Display->SizeOf(MainWindow) << ", frame " << frame.Left
             << "/" << frame.Top << "/" << frame.Right << "/" << frame.Bottom << ", screen "
             << Display->ScreenSize();
        return text.str();
    }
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
        EXPECT_TRUE(WaitUntil([this] { return WhollyOnTheScreen(); })) << Describe();
        PressInMainWindow({"alt+F4"});
        ASSERT_TRUE(WaitForProgramEnd());
    }
}
