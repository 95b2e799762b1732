#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_on_screen.h"

#include <fstream>
#include <optional>
#include <sstream>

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
                                           NarrowedDesktop{"xfwm4", WindowManager::Xfwm4, 30},
                                           NarrowedDesktop{"mutter", WindowManager::Mutter, 30},
                                           NarrowedDesktop{"kwin", WindowManager::KWin, 30},
                                           NarrowedDesktop{"marco", WindowManager::Marco, 30},
                                           NarrowedDesktop{"muffin", WindowManager::Muffin, 30}),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

// xfwm4 maximizes a window that with its frame is as large as the work area or larger as it maps it, before
// the program has heard of the frame: a window fitted without its frame, as large as the screen, then keeps
// its size with the title bar above it, and reaches past the screen's bottom.
class UnderXfwm4OnAnEightHundredBySixHundredScreen : public ProgramOnDesktop
{
protected:
    WindowSize Screen() const override { return {800, 600}; }
    XDisplay& Desktop() const override
    {
        return TestDisplay(Screen(), WindowManager::Xfwm4, {{PanelEdge::Bottom, 30}});
    }
};

} // namespace

// Sizes of a larger screen: the main window and the progress window each show whole in the work area, frame
// included (maximized, as xfwm4 does with a window as large as the work area). The main window, maximized so,
// has lost its border: it is no guide to the frame the progress window gets. The progress window is shown as
// the manager answers at once, and as a loaded machine holds the manager still, so that the program shows
// the window before the manager has said what frame it will put around it.
TEST_F(UnderXfwm4OnAnEightHundredBySixHundredScreen, AWindowLargerThanTheWorkAreaIsFittedBeforeItShows)
{
    for (const bool heldStill : {false, true}) {
        SCOPED_TRACE(heldStill ? "the manager held still" : "the manager answering at once");
        std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=50\nTop=20\nWidth=998\nHeight=712\n"
                                              "[PROGRESS]\nWidth=1200\nHeight=900\n";
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        if (heldStill) {
            ASSERT_TRUE(Display->Activate(MainWindow));
            const WindowManagerPause pause(*Display);
            ASSERT_TRUE(pause.Paused());
            // The keys reach the main window, which keeps the keyboard while the manager is held: once the
            // program has made the window F12 shows, it has shown the one of F8 before it.
            Press({"F8", "F12"});
            ASSERT_TRUE(WaitUntil([&] { return !Display->Windows("^Options$").empty(); }))
                << "F12 showed no window";
        } else {
            PressInMainWindow({"F8"});
        }
        const WindowId progress = WaitForWindow("^Conversion progress$");
        ASSERT_NE(progress, "") << DescribeWindows();
        ExpectWhollyInTheWorkArea(*Display, {MainWindow, progress});
        Display->Screenshot(heldStill ? "larger_than_the_work_area_under_xfwm4_held_still"
                                      : "larger_than_the_work_area_under_xfwm4");
        PressInMainWindow({"alt+F4"});
        ASSERT_TRUE(WaitForProgramEnd());
    }
}

namespace {

// weston's X server for X programs: its window manager tells neither the frame it puts around a window nor
// the panel the compositor keeps along the top, nor does it keep a window where the program places it.
class OnWestonsXServer : public ProgramOnDesktop
{
protected:
    WindowSize Screen() const override { return {1366, 768}; }
    WindowManager Manager() const override { return WindowManager::Weston; }

    // The compositor's view whose description starts so; nothing when it shows none.
    std::optional<CompositorView> View(const std::string& described) const
    {
        for (const CompositorView& view : Display->CompositorViews())
            if (view.Description.starts_with(described))
                return view;
        return std::nullopt;
    }
};

std::string Describe(const std::optional<CompositorView>& view)
{
    if (!view)
        return "no view";
    std::ostringstream text;
    text << view->Description << " at " << view->Place << ", opaque " << view->Opaque;
    return text.str();
}

} // namespace

// The size of a session on a larger screen: the main window, frame border included, shows wholly on the
// screen below the panel.
TEST_F(OnWestonsXServer, TheMainWindowLiesOnTheScreenBelowThePanel)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=100\nTop=100\nWidth=998\nHeight=712\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const std::optional<CompositorView> panel = View("panel for output");
    ASSERT_TRUE(panel.has_value()) << "weston shows no panel";
    const MonitorPlace belowThePanel{0, panel->Place.Top + panel->Place.Height, Screen().Width,
                                     Screen().Height - panel->Place.Top - panel->Place.Height};
    std::optional<CompositorView> main;
    EXPECT_TRUE(WaitUntil([&] {
        main = View("top-level window 'Quillmark");
        const MonitorPlace& shown = main ? main->Opaque : MonitorPlace{};
        return main && shown.Left >= belowThePanel.Left && shown.Top >= belowThePanel.Top &&
               shown.Left + shown.Width <= belowThePanel.Left + belowThePanel.Width &&
               shown.Top + shown.Height <= belowThePanel.Top + belowThePanel.Height;
    })) << Describe(main)
        << "; below the panel: " << belowThePanel;
    Display->Screenshot("main_window_on_westons_x_server");
}
