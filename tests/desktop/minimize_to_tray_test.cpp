#include "compositor.h"
#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "x_state_requests.h"

#include <csignal>
#include <filesystem>
#include <unistd.h>

// Minimize to tray on a desktop that shows no tray (metacity's): the main window is minimized, and the user
// brings it back the only way there is, through the window manager. Back on the screen it is a shown window:
// nothing the program does later puts it away again, even when the program was too busy to hear of the
// minimizing before the window was back.

namespace {

class WithoutATray : public ProgramOnDesktop
{
protected:
    WindowManager Manager() const override { return WindowManager::Metacity; }

    bool Minimized() const
    {
        return Display->Property(MainWindow, "WM_STATE").find("window state: Iconic") != std::string::npos;
    }

    // Alt+Tab brings the minimized main window back.
    void RestoreWithAltTab()
    {
        ASSERT_TRUE(
            Display->ManagerKeys({"alt+Tab"}, [this] { return Display->Property(MainWindow, "WM_STATE"); }));
        ASSERT_TRUE(WaitUntil([this] { return !Minimized(); })) << "Alt+Tab did not bring the window back";
    }

    // A conversion whose end closes the progress window, as the progress window is set to: the main window
    // stays on the screen.
    void ExpectShownAfterARun()
    {
        ASSERT_TRUE(HasKeyboard(MainWindow)) << "Active: \"" << ActiveTitle() << "\"";
        PressInMainWindow({"ctrl+e"});
        const std::string output = Copy.MediaFolder() + "/clip.avi";
        ASSERT_TRUE(WaitUntil([&] { return Idle() && std::filesystem::exists(output); }, StartTime))
            << "the conversion did not end; windows:\n"
            << DescribeWindows();
        ASSERT_TRUE(WaitForNoWindow("^(Progress|Conversion progress)")) << "the progress window stayed";
        WaitForTheWindowManager();
        EXPECT_FALSE(Minimized()) << "the main window was put away again";
    }

    // Waits until the window manager has dealt with every request made before: it has mapped a window of
    // another program shown after them.
    void WaitForTheWindowManager()
    {
        StartedProcess marker({"xmessage", "-title", "Marker", "-geometry", "200x50+0+0", "marker"},
                              {{"DISPLAY", Display->Name()}}, Copy.Folder() + "/xmessage.log");
        EXPECT_NE(WaitForWindow("^Marker$"), "") << "the window manager mapped no new window";
    }
};

} // namespace

TEST_F(WithoutATray, AWindowTheWindowManagerRestoredStaysShown)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}));
    PressInMainWindow({"shift+ctrl+m"});
    ASSERT_TRUE(WaitUntil([this] { return Minimized(); })) << "Minimize to tray did not minimize the window";
    ASSERT_NO_FATAL_FAILURE(RestoreWithAltTab());
    ASSERT_NO_FATAL_FAILURE(ExpectShownAfterARun());
    Display->Screenshot("restored_by_the_window_manager_after_a_conversion");
}

// The program asks to be minimized and is held still (as a loaded machine may hold it) until the window
// manager has minimized the window and the user has brought it back: it then hears both changes of the
// window's state only after both, when the state it reads is the shown one each time.
TEST_F(WithoutATray, AWindowRestoredBeforeTheProgramHeardOfItsMinimizingStaysShown)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}));
    ASSERT_TRUE(HasKeyboard(MainWindow)) << "Active: \"" << ActiveTitle() << "\"";
    StateRequests requests(Display->Name());
    ASSERT_EQ(requests.Error(), "");
    {
        WindowManagerPause pause(*Display);
        ASSERT_TRUE(pause.Paused());
        Press({"shift+ctrl+m"});
        ASSERT_TRUE(WaitUntil([&] { return requests.MinimizeAsked(MainWindow); }))
            << "Minimize to tray asked for no minimizing";
        ASSERT_EQ(kill(Program->Pid(), SIGSTOP), 0);
    }
    const bool minimized = WaitUntil([this] { return Minimized(); });
    if (minimized)
        RestoreWithAltTab();
    ASSERT_EQ(kill(Program->Pid(), SIGCONT), 0);
    ASSERT_TRUE(minimized) << "the window manager did not minimize the window";
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(ExpectShownAfterARun());
}

namespace {

// A session whose bus offers a tray that another desktop keeps (a tray that no screen of this display
// shows), under metacity, which shows none: the toolkit takes the session's tray for one, and a window put
// away into it would be on no screen the user has.
class WithATrayOfAnotherDesktop : public WithoutATray
{
protected:
    // Starts a session bus of the test's own with the tray on it; its address, or empty.
    std::string StartSessionTray()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return "";
        FBus = std::make_unique<StartedProcess>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork",
                                     "--print-address=" + std::to_string(fds[1])},
            EnvironmentChanges{}, Copy.Folder() + "/bus.log");
        ::close(fds[1]);
        const std::optional<std::string> address = ReadFirstLine(fds[0], StartTime);
        ::close(fds[0]);
        if (!address || address->empty())
            return "";
        const std::string log = Copy.Folder() + "/tray.log";
        FTray =
            std::make_unique<StartedProcess>(std::vector<std::string>{QM_SESSION_TRAY_PATH},
                                             EnvironmentChanges{{"DBUS_SESSION_BUS_ADDRESS", *address}}, log);
        if (!WaitUntil([&] { return test_media::ReadAll(log).find("ready") != std::string::npos; }))
            return "";
        return *address;
    }

private:
    std::unique_ptr<StartedProcess> FBus;
    std::unique_ptr<StartedProcess> FTray;
};

} // namespace

TEST_F(WithATrayOfAnotherDesktop, MinimizeToTrayMinimizesTheWindow)
{
    const std::string bus = StartSessionTray();
    ASSERT_NE(bus, "") << "no session bus with a tray";
    ASSERT_NO_FATAL_FAILURE(StartProgram({}, {{"DBUS_SESSION_BUS_ADDRESS", bus}}));
    PressInMainWindow({"shift+ctrl+m"});
    ASSERT_TRUE(WaitUntil([this] { return Minimized(); }))
        << "not minimized; the main window's state: " << Display->Property(MainWindow, "WM_STATE");
    ASSERT_NO_FATAL_FAILURE(RestoreWithAltTab());
}

namespace {

// fluxbox, whose tool bar holds a tray.
class WithATray : public ProgramOnDesktop
{
protected:
    WindowManager Manager() const override { return WindowManager::Fluxbox; }

    // The program's icon in the tray: a small window of its own that, held in the tray, holds no title the
    // search reads; it is found by the program's name in its class.
    WindowId TrayIcon() const
    {
        for (const WindowId& window : Display->Search({"--onlyvisible", "--classname", "^quillmark$"}))
            if (window != MainWindow)
                return window;
        return "";
    }
};

} // namespace

// Where a tray shows, Minimize to tray puts the main window away into it: the window leaves the screen, the
// program's icon shows in the tray, and a click on the icon brings the window back and takes the icon away.
TEST_F(WithATray, MinimizeToTrayHidesTheWindowAndItsIconBringsItBack)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    PressInMainWindow({"shift+ctrl+m"});
    ASSERT_TRUE(WaitForWindowGone(MainWindow)) << "the main window stayed; windows:\n" << DescribeWindows();
    WindowId icon;
    ASSERT_TRUE(WaitUntil([&] { return !(icon = TrayIcon()).empty(); })) << "no icon in the tray";
    Display->Screenshot("minimized_into_the_tray");

    const WindowSize size = Display->SizeOf(icon);
    ASSERT_TRUE(Display->Click(icon, size.Width / 2, size.Height / 2));
    EXPECT_TRUE(WaitUntil([&] {
        const auto windows = Display->VisibleWindows(MainTitlePattern);
        return windows.size() == 1 && windows.front().first == MainWindow;
    })) << "the icon did not bring the window back, or stayed in the tray; windows:\n"
        << DescribeWindows();
}

namespace {

// The program as a Wayland client of a compositor of its own (weston, nested in the test's X display),
// whose desktop shows no tray.
class OnAWaylandCompositor : public ProgramOnDesktop
{
protected:
    void StartOnTheCompositor()
    {
        Compositor = std::make_unique<NestedCompositor>(*Display, WindowSize{1024, 768});
        ASSERT_EQ(Compositor->Error(), "");
        ASSERT_NO_FATAL_FAILURE(LaunchProgram({}, Compositor->ClientEnvironment()));
        ASSERT_TRUE(WaitUntil([this] { return MainWindowShown() || !Program->Running(); }, StartTime))
            << "the main window did not show on the compositor";
        ASSERT_TRUE(MainWindowShown()) << "the program ended with " << Program->HowItEnded();
        ASSERT_TRUE(Compositor->Activate());
    }

    bool MainWindowShown() const
    {
        for (const std::string& title : Compositor->ShownWindows())
            if (title.starts_with("Quillmark "))
                return true;
        return false;
    }

    std::unique_ptr<NestedCompositor> Compositor;
};

} // namespace

// Minimize to tray there minimizes the main window as the compositor minimizes any window: its window
// switcher (Super+Tab) brings it back, and the program then answers its keys. No tray icon is asked for
// where none shows (the toolkit would say that it found no tray).
TEST_F(OnAWaylandCompositor, MinimizeToTrayMinimizesTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheCompositor());
    Press({"shift+ctrl+m"});
    ASSERT_TRUE(WaitUntil([this] { return !MainWindowShown(); })) << "the main window stayed on the screen";
    Compositor->Screenshot("minimized_on_a_wayland_compositor");

    Press({"super+Tab"});
    ASSERT_TRUE(WaitUntil([this] { return MainWindowShown(); }))
        << "the window switcher did not bring the main window back";
    Press({"F12"});
    EXPECT_TRUE(WaitUntil([this] { return Compositor->Shows("Options"); }))
        << "the main window did not answer F12; shown: "
        << ::testing::PrintToString(Compositor->ShownWindows());
    EXPECT_EQ(test_media::ReadAll(LogFile()).find("systemTray"), std::string::npos)
        << "a tray icon was asked for:\n"
        << test_media::ReadAll(LogFile());
}
