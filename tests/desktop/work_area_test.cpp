#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_on_screen.h"

#include <fstream>

// A desktop of 1024 x 600 whose work area a panel narrows, with the settings a session on a larger screen
// left: every window of the program, its frame included, lies in the work area, under window managers that
// place windows each in their own way.

namespace {

struct NarrowedDesktop
{
    const char* Name;
    WindowManager Manager;
    int PanelHeight; // a panel of the suite's own; 0 where the window manager has one
    friend std::ostream& operator<<(std::ostream& out, const NarrowedDesktop& desktop)
    {
        return out << desktop.Name;
    }
};

class WindowsInTheWorkArea : public ProgramOnDesktop, public ::testing::WithParamInterface<NarrowedDesktop>
{
protected:
    WindowSize Screen() const override { return {1024, 600}; }
    XDisplay& Desktop() const override
    {
        if (GetParam().PanelHeight == 0)
            return TestDisplay(Screen(), GetParam().Manager);
        return TestDisplay(Screen(), GetParam().Manager, {{PanelEdge::Bottom, GetParam().PanelHeight}});
    }

    // Presses the keys in the main window and waits for the window they show; its id, or empty.
    WindowId ShowWindow(const std::string& keys, const std::string& titlePattern)
    {
        PressInMainWindow({keys});
        const WindowId window = WaitForWindow(titlePattern);
        EXPECT_NE(window, "") << keys << " showed no window; windows:\n" << DescribeWindows();
        return window;
    }

    void ExpectInTheWorkArea(const WindowId& window) const
    {
        EXPECT_TRUE(WaitUntil([&] { return WhollyInTheWorkArea(*Display, window); }))
            << Display->Title(window) << ": " << DescribePlace(*Display, window);
    }
};

} // namespace

// The main window and the progress window come with sizes from 1366 x 768 (998 x 712 and 774 x 550); the
// progress window is shown twice, the second time after it closed; then every secondary window is opened.
TEST_P(WindowsInTheWorkArea, EveryWindowLiesInIt)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=184\nTop=28\nWidth=998\nHeight=712\n"
                                          "[PROGRESS]\nLeft=296\nTop=109\nWidth=774\nHeight=550\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}));
    ASSERT_LT(Display->WorkArea().Height, Screen().Height) << "no panel narrows the work area";
    ExpectInTheWorkArea(MainWindow);

    const WindowId progress = ShowWindow("F8", "^Conversion progress$");
    ASSERT_NE(progress, "");
    ExpectInTheWorkArea(progress);
    ASSERT_TRUE(Display->Activate(progress));
    Press({"F8"});
    ASSERT_TRUE(WaitForWindowGone(progress)) << "F8 did not close the progress window";
    ExpectInTheWorkArea(ShowWindow("F8", "^Conversion progress$"));

    const struct
    {
        const char* Keys;
        const char* Title;
    } secondaryWindows[] = {
        {"shift+ctrl+F1", "^About$"},
        {"F11", "^Errors"},
        {"F12", "^Options$"},
        {"F10", "^Video file properties"},
        {"F2", "^FFmpeg command-line parameters$"},
        {"shift+ctrl+i", "^Tools info$"},
        {"shift+ctrl+u", "^Check for updates$"},
    };
    for (const auto& secondary : secondaryWindows) {
        SCOPED_TRACE(secondary.Keys);
        const WindowId window = ShowWindow(secondary.Keys, secondary.Title);
        if (!window.empty())
            ExpectInTheWorkArea(window);
    }
    Display->Screenshot(std::string("every_window_in_the_work_area_") + GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(NarrowedByAPanel, WindowsInTheWorkArea,
                         ::testing::Values(NarrowedDesktop{"fluxbox", WindowManager::Fluxbox, 0},
                                           NarrowedDesktop{"xfwm4", WindowManager::Xfwm4, 30}),
                         [](const auto& info) { return std::string(info.param.Name); });
