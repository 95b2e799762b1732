#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <algorithm>

namespace {

class WindowFocus : public ProgramOnDesktop
{
protected:
    // Whether the first window is stacked above the second by the window manager.
    bool Above(const WindowId& upper, const WindowId& lower) const
    {
        const std::vector<WindowId> stacking = Display->Stacking();
        const auto at = [&](const WindowId& window) {
            return std::find(stacking.begin(), stacking.end(), window);
        };
        return at(upper) != stacking.end() && at(lower) != stacking.end() && at(upper) > at(lower);
    }
};

} // namespace

// Esc hides a secondary window, and the main window has the focus again, not some other window.
TEST_F(WindowFocus, EscHidesASecondaryWindowAndTheMainWindowKeepsTheFocus)
{
    // A file in the list, which the media information window shows.
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}));
    const struct
    {
        const char* Keys;
        const char* Title;
    } windows[] = {
        {"F12", "^Options"},
        {"F11", "^Errors"},
        {"F10", "^Video file properties"},
        {"shift+ctrl+i", "^Tools info"},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.Keys);
        PressInMainWindow({window.Keys});
        const WindowId secondary = WaitForWindow(window.Title);
        ASSERT_NE(secondary, "") << DescribeWindows();
        ASSERT_TRUE(Display->Activate(secondary));
        Press({"Escape"});
        EXPECT_TRUE(WaitForNoWindow(window.Title));
        EXPECT_TRUE(HasKeyboard(MainWindow)) << "Active: \"" << ActiveTitle() << "\"";
        EXPECT_EQ(Display->FocusedWindow(), MainWindow) << Display->Title(Display->FocusedWindow());
    }
}

// With "Stay on top" the main window stays above another program's window that is activated; without it,
// that window comes above.
TEST_F(WindowFocus, StayOnTopKeepsTheMainWindowAboveAnotherProgram)
{
    // A file in the list, so that the File menu's first entry (Convert) is enabled.
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}));
    StartedProcess other(
        {"xmessage", "-title", "Another program", "-geometry", "400x200+100+100", "Another program's window"},
        {{"DISPLAY", Display->Name()}}, Copy.Folder() + "/xmessage.log");
    const WindowId otherWindow = WaitForWindow("^Another program$");
    ASSERT_NE(otherWindow, "") << DescribeWindows();
    ASSERT_TRUE(Display->Activate(otherWindow));
    EXPECT_TRUE(WaitUntil([&] { return Above(otherWindow, MainWindow); })) << "The other window stayed below";

    // File menu; up from its first entry: Exit, Minimize to tray, Stay on top.
    PressInMainWindow({"alt", "Return", "Up", "Up", "Up", "Return"});
    ASSERT_TRUE(WaitUntil([this] {
        return Display->Property(MainWindow, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
    })) << "The main window was not kept above";
    ASSERT_TRUE(Display->Activate(otherWindow));
    EXPECT_TRUE(HasKeyboard(otherWindow));
    EXPECT_TRUE(Above(MainWindow, otherWindow)) << "The active other window came above the main window";
}

// The toolkit takes its own request to activate a window for the window's having the keyboard. When the
// window manager is late with that request and the window hides before it has caught up, the keyboard never
// left the main window: the keys typed there go on reaching it, and F8 shows the progress window again.
TEST_F(WindowFocus, KeysStayWithTheMainWindowWhenAWindowActivatedLateHides)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    PressInMainWindow({"F8"});
    const WindowId progress = WaitForWindow("^Conversion progress");
    ASSERT_NE(progress, "") << DescribeWindows();
    ASSERT_TRUE(Display->Activate(MainWindow));
    {
        WindowManagerPause pause(*Display);
        ASSERT_TRUE(pause.Paused());
        // F8 in the main window asks the held manager to activate the shown progress window (its user time
        // is set as the request goes); Esc then closes that window.
        const std::string userTime = Display->Property(progress, "_NET_WM_USER_TIME");
        Press({"F8"});
        ASSERT_TRUE(WaitUntil([&] { return Display->Property(progress, "_NET_WM_USER_TIME") != userTime; }))
            << "F8 did not reach the program";
        Press({"Escape"});
        ASSERT_TRUE(WaitForNoWindow("^Conversion progress")) << "Esc did not close the progress window";
    }
    ASSERT_TRUE(WaitForWindowGone(progress));
    ASSERT_TRUE(HasKeyboard(MainWindow)) << "Active: \"" << ActiveTitle() << "\"";

    Press({"F8"});
    EXPECT_NE(WaitForWindow("^Conversion progress"), "") << "F8 in the main window showed nothing";
}
