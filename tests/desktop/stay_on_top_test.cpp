#include "engine/test_media.h"
#include "ini_contents.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_on_screen.h"

#include <algorithm>

// Stay on top under the window managers the program meets: a switch changes only whether the manager keeps
// the main window above the others. The window stays the one the manager knows, where it was, and goes on
// answering clicks.

namespace {

class StayOnTop : public ProgramOnDesktop, public ::testing::WithParamInterface<WindowManager>
{
protected:
    // Places in the main window's client area at its first size: the tool bar's pin button after Options,
    // in the tool bar under the 25 pixels of the menu bar, and the "Keep file dates" check box under the
    // output options.
    static constexpr int PinButtonX = 463;
    static constexpr int PinButtonY = 25 + 12;
    static constexpr int KeepDatesX = 14;
    static constexpr int KeepDatesY = 396;

    WindowManager Manager() const override { return GetParam(); }
    std::string State() const { return Display->Property(MainWindow, "_NET_WM_STATE"); }
    bool KeptAbove() const { return State().find("_NET_WM_STATE_ABOVE") != std::string::npos; }
    bool Shown(const WindowId& window) const
    {
        const auto windows = Display->VisibleWindows(MainTitlePattern);
        return std::any_of(windows.begin(), windows.end(), [&](const auto& w) { return w.first == window; });
    }
};

} // namespace

// Four switches, by the pin button and by File > Stay on top in turn: the main window stays the same X
// window in the same place to the pixel, kept above after the first and the third only; a click on a check
// box then changes it.
TEST_P(StayOnTop, ASwitchKeepsTheWindowInPlaceAndAnsweringClicks)
{
    // A file in the list, so that the File menu's first entry (Convert) is enabled.
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}));
    const WindowId window = MainWindow;
    // The place the window settles at once the window manager has framed it and the program has fitted
    // it on the screen, frame and all.
    ASSERT_TRUE(WaitUntil([&] { return WhollyInTheWorkArea(*Display, window); }))
        << DescribePlace(*Display, window);
    const WindowPlace place = Display->PlaceOf(window);
    ASSERT_FALSE(KeptAbove()) << State();
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE("switch " + std::to_string(count));
        const bool above = count % 2 == 1;
        if (above)
            ASSERT_TRUE(Display->Click(MainWindow, PinButtonX, PinButtonY));
        else // the File menu; up from its first entry: Exit, Minimize to tray, Stay on top
            PressInMainWindow({"alt", "Return", "Up", "Up", "Up", "Return"});
        WaitUntil([&] { return KeptAbove() == above || !Shown(window); });
        ASSERT_TRUE(Shown(window)) << "The main window was made anew; windows:\n" << DescribeWindows();
        ASSERT_EQ(KeptAbove(), above) << State();
        EXPECT_EQ(Display->PlaceOf(window), place);
    }
    Display->Screenshot("StayOnTop_after_four_switches_" + NameOf(GetParam()));

    ASSERT_TRUE(Display->Click(MainWindow, KeepDatesX, KeepDatesY));
    EXPECT_EQ(Display->PlaceOf(window), place);
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd()) << "The program did not end; windows:\n" << DescribeWindows();
    const IniContents settings = ReadIniContents(Copy.SettingsFile());
    ASSERT_TRUE(settings.contains("MAIN")) << Copy.SettingsFile();
    EXPECT_EQ(settings.at("MAIN").at("KeepFileDates"), "1") << "The click did not reach the check box";
}

INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, StayOnTop,
                         ::testing::Values(WindowManager::Openbox, WindowManager::IceWM),
                         [](const auto& info) { return NameOf(info.param); });
