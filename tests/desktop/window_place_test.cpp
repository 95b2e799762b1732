#include "ini_contents.h"
#include "other_client.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_on_screen.h"
#include "x_relay.h"

#include <fstream>

// Where the main window goes: a place in the settings file off the screen, beyond it or with the title bar
// above it (a hand-edited file, another screen's place), comes wholly onto the screen, its frame and title
// bar included; the place and state the user leaves the window in are the ones saved; a monitor that goes
// away takes no window with it.

namespace {

struct StoredPlace
{
    const char* Name;
    int Left;
    int Top;
    int Width;
    int Height;
};

// The suite's default screen under the window manager given.
class UnderTheManager : public ProgramOnDesktop, public ::testing::WithParamInterface<WindowManager>
{
protected:
    WindowManager Manager() const override { return GetParam(); }
};

using PlacedFromSettings = UnderTheManager;
// Under the managers that move a window where another program asks, also past the screen's edge: fluxbox,
// openbox and xfwm4. mutter, kwin, marco and muffin keep a window that lay wholly on the screen there
// themselves when another program moves it past the edge.
using MovedByARequest = UnderTheManager;

bool Maximized(const XDisplay& display, const WindowId& window)
{
    return display.Property(window, "_NET_WM_STATE").find("_NET_WM_STATE_MAXIMIZED") != std::string::npos;
}

// Maximized both ways, as a double click on the title bar maximizes a window: a window as high as its work
// area may be marked maximized up and down only.
bool MaximizedBothWays(const XDisplay& display, const WindowId& window)
{
    const std::string state = display.Property(window, "_NET_WM_STATE");
    return state.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos &&
           state.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
}

constexpr MonitorPlace FirstMonitor{0, 0, 1366, 768};

// Maximizes or restores the window as the user does under the window manager: the keys pressed in it, or
// without any a double click on its title bar; a gesture checked for its effect on the window's states.
::testing::AssertionResult ToggleMaximizedState(const XDisplay& display, const WindowId& window,
                                                const char* keys)
{
    if (!keys)
        return display.DoubleClickTitleBar(window);
    if (!display.Activate(window))
        return ::testing::AssertionFailure() << "the window could not be activated for " << keys;
    return display.ManagerKeys({keys}, [&] { return display.MaximizedStates(window); });
}

// A window manager, and the keys that maximize a window and that restore a maximized one under it; none: a
// double click on the title bar.
struct RestoringManager
{
    const char* Name;
    WindowManager Manager;
    const char* MaximizeKeys;
    const char* RestoreKeys;
    friend std::ostream& operator<<(std::ostream& out, const RestoringManager& manager)
    {
        return out << manager.Name;
    }
};

class RestoredByTheWindowManager : public ProgramOnDesktop,
                                   public ::testing::WithParamInterface<RestoringManager>
{
protected:
    WindowSize Screen() const override { return {1024, 600}; }
    WindowManager Manager() const override { return GetParam().Manager; }

    // Presses the keys in the main window, or double clicks its title bar without any.
    void PressOrDoubleClick(const char* keys)
    {
        ASSERT_TRUE(ToggleMaximizedState(*Display, MainWindow, keys));
    }

    // Moves and sizes the restored main window as the user does and closes the program: the settings file
    // keeps the normal state and that place.
    void ExpectTheUsersPlaceSaved()
    {
        ASSERT_TRUE(Display->Move(MainWindow, 100, 20));
        ASSERT_TRUE(Display->Shrink(MainWindow, 100, 50));
        const WindowPlace place = Display->PlaceOf(MainWindow);
        const WindowSize size = Display->SizeOf(MainWindow);
        ASSERT_NE(size, (WindowSize{800, 450})) << "not sized";
        PressInMainWindow({"alt+F4"});
        ASSERT_TRUE(WaitForProgramEnd());

        const IniContents settings = ReadIniContents(Copy.SettingsFile());
        ASSERT_TRUE(settings.contains("MAIN")) << Copy.SettingsFile();
        const std::map<std::string, std::string>& main = settings.at("MAIN");
        const auto saved = [&main](const char* key) { return main.contains(key) ? main.at(key) : "missing"; };
        EXPECT_EQ(saved("Maximized"), "0");
        EXPECT_EQ(saved("Left") + "," + saved("Top"),
                  std::to_string(place.Left) + "," + std::to_string(place.Top));
        EXPECT_EQ(saved("Width") + "x" + saved("Height"),
                  std::to_string(size.Width) + "x" + std::to_string(size.Height));
    }
};

// A window manager, and whether a double click on the title bar maximizes and restores a window under it;
// else Alt+F10 does.
struct MaximizingManager
{
    const char* Name;
    WindowManager Manager;
    bool TitleBarDoubleClick;
    friend std::ostream& operator<<(std::ostream& out, const MaximizingManager& manager)
    {
        return out << manager.Name;
    }
};

// A desktop of 1366 x 768 with panels along its top and its left edge.
class MaximizedByTheUser : public ProgramOnDesktop, public ::testing::WithParamInterface<MaximizingManager>
{
protected:
    WindowManager Manager() const override { return GetParam().Manager; }
    XDisplay& Desktop() const override
    {
        return TestDisplay({1366, 768}, Manager(), {{PanelEdge::Top, 40}, {PanelEdge::Left, 150}});
    }

    // Maximizes or restores the main window as the user does under the window manager, and waits for it.
    void ToggleMaximized(bool maximized)
    {
        ASSERT_TRUE(
            ToggleMaximizedState(*Display, MainWindow, GetParam().TitleBarDoubleClick ? nullptr : "alt+F10"));
        ASSERT_TRUE(WaitUntil([&] { return Maximized(*Display, MainWindow) == maximized; }))
            << (maximized ? "not maximized" : "not restored");
    }
};

// A desktop of 1366 x 768 with a panel along its bottom, under each window manager that places windows as
// they ask.
class MaximizedAfterTheFirstStart : public ProgramOnDesktop,
                                    public ::testing::WithParamInterface<WindowManager>
{
protected:
    WindowManager Manager() const override { return GetParam(); }
    XDisplay& Desktop() const override
    {
        return TestDisplay({1366, 768}, Manager(), {{PanelEdge::Bottom, 44}});
    }
};

std::string SavedBounds(const std::string& settingsFile)
{
    std::map<std::string, std::string> main = ReadIniContents(settingsFile)["MAIN"];
    return main["Left"] + "," + main["Top"] + " " + main["Width"] + "x" + main["Height"];
}

std::string BoundsText(WindowPlace place, WindowSize size)
{
    return std::to_string(place.Left) + "," + std::to_string(place.Top) + " " + std::to_string(size.Width) +
           "x" + std::to_string(size.Height);
}

// Two monitors side by side: 1366 x 768, and 1920 x 1080 to its right.
class PlacedOnTwoMonitors : public ProgramOnDesktop
{
protected:
    XDisplay& Desktop() const override { return TestDisplay({FirstMonitor, {1366, 0, 1920, 1080}}); }
};

// The second monitor switched off for as long as it lives, and on again at its end whatever the test's
// outcome, so that the display is whole for the next test.
class SecondMonitorOff
{
public:
    explicit SecondMonitorOff(const XDisplay& display) : FDisplay(display)
    {
        FOff = FDisplay.SwitchMonitor(1, false);
    }
    ~SecondMonitorOff() { FDisplay.SwitchMonitor(1, true); }
    SecondMonitorOff(const SecondMonitorOff&) = delete;
    SecondMonitorOff& operator=(const SecondMonitorOff&) = delete;
    bool Off() const { return FOff; }

private:
    const XDisplay& FDisplay;
    bool FOff = false;
};

} // namespace

TEST_P(PlacedFromSettings, APlaceOffTheScreenComesWhollyOntoIt)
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

// Started maximized (closed so), or maximized by the user, then restored through the window manager by its
// own means (openbox and kwin: a double click on the title bar; fluxbox, which takes the state away by
// deleting it: Alt+F10; mutter: Super+Down; marco and muffin: Alt+F5), moved and sized by the user: the
// settings file keeps the normal state and the place the user gave.
TEST_P(RestoredByTheWindowManager, KeepsTheUsersPlace)
{
    const struct
    {
        const char* Name;
        bool StartedMaximized;
    } cases[] = {{"started maximized", true}, {"maximized by the user", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::ofstream(Copy.SettingsFile())
            << "[MAIN]\nLeft=100\nTop=50\nWidth=800\nHeight=450\nMaximized=" << (c.StartedMaximized ? 1 : 0)
            << "\n";
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        if (!c.StartedMaximized) {
            ASSERT_TRUE(WaitUntil([this] { return WhollyInTheWorkArea(*Display, MainWindow); }))
                << DescribePlace(*Display, MainWindow);
            ASSERT_NO_FATAL_FAILURE(PressOrDoubleClick(GetParam().MaximizeKeys));
        }
        ASSERT_TRUE(WaitUntil([this] { return Maximized(*Display, MainWindow); })) << "not maximized";
        ASSERT_NO_FATAL_FAILURE(PressOrDoubleClick(GetParam().RestoreKeys));
        ASSERT_TRUE(WaitUntil([this] { return !Maximized(*Display, MainWindow); })) << "not restored";
        ExpectTheUsersPlaceSaved();
    }
}

// Started maximized on a busy machine: the program is held up from the moment it asks for the maximized
// state until the user has restored the window through the window manager, and reads the window's states
// only as the manager has left them, never having seen it maximized. The settings file keeps the normal
// state and the place the user gave.
TEST_P(RestoredByTheWindowManager, KeepsTheUsersPlaceRestoredBeforeTheProgramHeardOfTheMaximize)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=100\nTop=50\nWidth=800\nHeight=450\nMaximized=1\n";
    XRelay relay(Display->Name());
    ASSERT_EQ(relay.Error(), "");
    const ReleasedAtEnd released(relay);
    relay.HoldAtReadAfterStateAdded("_NET_WM_STATE_MAXIMIZED_VERT");
    // The relay passes no descriptors on: the toolkit's shared memory images go through the connection.
    ASSERT_NO_FATAL_FAILURE(StartProgram({}, {{"DISPLAY", relay.Name()}, {"QT_XCB_NO_MITSHM", "1"}}));
    ASSERT_TRUE(WaitUntil([&] { return relay.Holding(); })) << "the program asked for no maximized state";
    ASSERT_TRUE(WaitUntil([this] { return Maximized(*Display, MainWindow); })) << "not maximized";
    ASSERT_NO_FATAL_FAILURE(PressOrDoubleClick(GetParam().RestoreKeys));
    ASSERT_TRUE(WaitUntil([this] { return !Maximized(*Display, MainWindow); })) << "not restored";
    relay.Release();
    OtherClient other(Display->Name());
    ASSERT_EQ(other.Error(), "");
    ASSERT_TRUE(other.WaitUntilHandled(MainWindow)) << "the program did not answer";
    ExpectTheUsersPlaceSaved();
}

INSTANTIATE_TEST_SUITE_P(
    UnderEachWindowManager, RestoredByTheWindowManager,
    ::testing::Values(RestoringManager{"openbox", WindowManager::Openbox, nullptr, nullptr},
                      RestoringManager{"fluxbox", WindowManager::Fluxbox, "alt+F10", "alt+F10"},
                      RestoringManager{"mutter", WindowManager::Mutter, "super+Up", "super+Down"},
                      RestoringManager{"kwin", WindowManager::KWin, nullptr, nullptr},
                      RestoringManager{"marco", WindowManager::Marco, "alt+F10", "alt+F5"},
                      RestoringManager{"muffin", WindowManager::Muffin, "alt+F10", "alt+F5"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Moved by another program so that its frame reaches past the bottom of the screen, the main window stays
// where it was moved, as it does where the user drags it: it is fitted onto the work area as it shows and
// as the monitors change, not where the user or the user's tools move it afterwards.
TEST_P(MovedByARequest, StaysWhereItWasMoved)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=200\nTop=100\nWidth=800\nHeight=500\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(WaitUntil([this] { return WhollyInTheWorkArea(*Display, MainWindow); }))
        << DescribePlace(*Display, MainWindow);
    const WindowPlace moved{300, Screen().Height - 300};
    ASSERT_TRUE(Display->MoveByRequest(MainWindow, moved));
    // The program has heard of the move, and the window manager has done what the program asked after it,
    // once a window shows for a key pressed after the move.
    PressInMainWindow({"F11"});
    ASSERT_NE(WaitForWindow("^Errors"), "") << DescribeWindows();
    EXPECT_EQ(Display->PlaceOf(MainWindow), moved) << DescribePlace(*Display, MainWindow);
}

INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, MovedByARequest,
                         ::testing::Values(WindowManager::Fluxbox, WindowManager::Openbox,
                                           WindowManager::Xfwm4),
                         [](const auto& info) { return NameOf(info.param); });

// The window sized and moved by the user, then maximized and closed: the settings file keeps the place the
// user gave, not the one the session started with; the next session starts maximized, and restored the window
// comes back to that place at that size, its normal bounds having reached the window manager. The window
// starts with less than four fifths of the work area, which mutter would maximize as it first maps it.
TEST_P(MaximizedByTheUser, ComesBackWhereTheUserLeftIt)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=1\nTop=60\nWidth=900\nHeight=703\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(Display->Shrink(MainWindow, 197, 142));
    ASSERT_TRUE(Display->Move(MainWindow, 199, 81));
    const std::string given = BoundsText(Display->PlaceOf(MainWindow), Display->SizeOf(MainWindow));
    ASSERT_NE(given, SavedBounds(Copy.SettingsFile())) << "not moved and sized";
    ASSERT_NO_FATAL_FAILURE(ToggleMaximized(true));
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());
    EXPECT_EQ(ReadIniContents(Copy.SettingsFile())["MAIN"]["Maximized"], "1");
    EXPECT_EQ(SavedBounds(Copy.SettingsFile()), given) << "the place the user gave before maximizing";

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(WaitUntil([this] { return Maximized(*Display, MainWindow); })) << "not started maximized";
    ASSERT_NO_FATAL_FAILURE(ToggleMaximized(false));
    EXPECT_TRUE(WaitUntil([&] {
        return BoundsText(Display->PlaceOf(MainWindow), Display->SizeOf(MainWindow)) == given;
    })) << "restored to "
        << DescribePlace(*Display, MainWindow) << ", not to " << given;
}

INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, MaximizedByTheUser,
                         ::testing::Values(MaximizingManager{"openbox", WindowManager::Openbox, true},
                                           MaximizingManager{"fluxbox", WindowManager::Fluxbox, false},
                                           MaximizingManager{"xfwm4", WindowManager::Xfwm4, true},
                                           MaximizingManager{"metacity", WindowManager::Metacity, true},
                                           MaximizingManager{"icewm", WindowManager::IceWM, true},
                                           MaximizingManager{"mutter", WindowManager::Mutter, true},
                                           MaximizingManager{"kwin", WindowManager::KWin, true},
                                           MaximizingManager{"marco", WindowManager::Marco, true},
                                           MaximizingManager{"muffin", WindowManager::Muffin, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The first start fits the main window to the work area's height (a manager may take it for maximized up and
// down then); maximized and restored by the user with double clicks on its title bar, the window comes back
// at the size it had.
TEST_P(MaximizedAfterTheFirstStart, IsRestoredAtItsSize)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(WaitUntil([this] { return WhollyInTheWorkArea(*Display, MainWindow); }))
        << DescribePlace(*Display, MainWindow);
    const WindowSize first = Display->SizeOf(MainWindow);
    ASSERT_TRUE(Display->DoubleClickTitleBar(MainWindow));
    ASSERT_TRUE(WaitUntil([this] { return MaximizedBothWays(*Display, MainWindow); })) << "not maximized";
    ASSERT_TRUE(Display->DoubleClickTitleBar(MainWindow));
    ASSERT_TRUE(WaitUntil([this] { return !MaximizedBothWays(*Display, MainWindow); })) << "not restored";
    EXPECT_TRUE(WaitUntil([&] { return Display->SizeOf(MainWindow) == first; }))
        << "restored to " << Display->SizeOf(MainWindow) << ", not to " << first;
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());
}

INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, MaximizedAfterTheFirstStart,
                         ::testing::ValuesIn(PlacingManagers),
                         [](const auto& info) { return NameOf(info.param); });

// The progress window, centred on the main window when it first shows, moved by the user: the next session
// shows it where the user left it.
TEST_P(PlacedFromSettings, TheProgressWindowComesBackWhereTheUserLeftIt)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=100\nTop=100\nWidth=900\nHeight=700\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    PressInMainWindow({"F8"});
    WindowId progress = WaitForWindow("^Conversion progress$");
    ASSERT_NE(progress, "") << DescribeWindows();
    const WindowPlace centred = Display->PlaceOf(progress);
    ASSERT_TRUE(Display->Move(progress, 150, 120));
    const WindowPlace left = Display->PlaceOf(progress);
    ASSERT_NE(left, centred) << "not moved";
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    PressInMainWindow({"F8"});
    progress = WaitForWindow("^Conversion progress$");
    ASSERT_NE(progress, "") << DescribeWindows();
    EXPECT_TRUE(WaitUntil([&] { return Display->PlaceOf(progress) == left; }))
        << "left at " << left << "; " << DescribePlace(*Display, progress);
}

INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, PlacedFromSettings, ::testing::ValuesIn(PlacingManagers),
                         [](const auto& info) { return NameOf(info.param); });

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

// The second monitor switched off while the program runs: the main window and the progress window on it come
// wholly onto the first, at their size.
TEST_F(PlacedOnTwoMonitors, WindowsOfAMonitorSwitchedOffComeOntoTheOther)
{
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=1600\nTop=100\nWidth=998\nHeight=600\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    PressInMainWindow({"F8"});
    const WindowId progress = WaitForWindow("^Conversion progress$");
    ASSERT_NE(progress, "") << DescribeWindows();
    for (const WindowId& window : {MainWindow, progress})
        ASSERT_GT(Display->PlaceOf(window).Left, FirstMonitor.Width) << Display->Title(window);
    const WindowSize mainSize = Display->SizeOf(MainWindow);

    const SecondMonitorOff off(*Display);
    ASSERT_TRUE(off.Off()) << "xrandr could not switch the second monitor off";
    for (const WindowId& window : {MainWindow, progress})
        EXPECT_TRUE(WaitUntil([&] { return WhollyWithin(*Display, window, FirstMonitor); }))
            << Display->Title(window) << ": " << DescribePlace(*Display, window);
    EXPECT_EQ(Display->SizeOf(MainWindow), mainSize);
    Display->Screenshot("second_monitor_switched_off");
}

// A dialog of the toolkit's (the Open dialog) over the main window on the second monitor as that monitor is
// switched off: it comes wholly onto the first, at its size, as the main window does; one the user moved onto
// the first monitor stays where it was put.
TEST_F(PlacedOnTwoMonitors, AToolkitDialogOfAMonitorSwitchedOffComesOntoTheOther)
{
    const struct
    {
        const char* Name;
        int MovedBy; // by the user, before the monitor goes
    } cases[] = {{"over the main window", 0}, {"moved onto the first monitor", -1200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=1700\nTop=100\nWidth=998\nHeight=600\n";
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        PressInMainWindow({"ctrl+o"});
        const WindowId open = WaitForWindow("^Open$");
        ASSERT_NE(open, "") << DescribeWindows();
        ASSERT_TRUE(WaitUntil([&] { return Display->FrameOf(open).has_value(); }))
            << "the dialog is not framed";
        if (c.MovedBy != 0) {
            ASSERT_TRUE(Display->Move(open, c.MovedBy, 0));
        }
        const WindowPlace place = Display->PlaceOf(open);
        const WindowSize size = Display->SizeOf(open);
        ASSERT_EQ(place.Left < FirstMonitor.Width, c.MovedBy != 0) << DescribePlace(*Display, open);
        {
            const SecondMonitorOff off(*Display);
            ASSERT_TRUE(off.Off()) << "xrandr could not switch the second monitor off";
            // The program fits the dialog before the main window, which is seen once it has moved.
            EXPECT_TRUE(WaitUntil([&] { return WhollyWithin(*Display, MainWindow, FirstMonitor); }))
                << DescribePlace(*Display, MainWindow);
            EXPECT_TRUE(WaitUntil([&] { return WhollyWithin(*Display, open, FirstMonitor); }))
                << DescribePlace(*Display, open);
            EXPECT_EQ(Display->SizeOf(open), size);
            if (c.MovedBy != 0) {
                EXPECT_EQ(Display->PlaceOf(open), place);
            }
            Display->Screenshot("toolkit_dialog_of_a_monitor_switched_off");
        }
        ASSERT_TRUE(Display->Activate(open));
        Press({"Escape"});
        ASSERT_TRUE(WaitForWindowGone(open));
        PressInMainWindow({"alt+F4"});
        ASSERT_TRUE(WaitForProgramEnd());
    }
}
