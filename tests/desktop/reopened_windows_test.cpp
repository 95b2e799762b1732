#include "ini_contents.h"
#include "other_client.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_on_screen.h"
#include "x_relay.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <sys/types.h>
#include <thread>

// Each window the main window owns opens where it opened before (centred over the main window, or where the
// user left it), in the work area, however often it opens and across starts, under every window manager the
// suite knows that places windows as they ask: each tells the frame it puts around a window, and reparents a
// window it lets go each in its own way. Under a tiling window manager the main window is tiled below the
// manager's bar and the windows it owns float: i3 puts a floating window's frame where the program asks for
// the window itself, and tells neither the frame, nor a work area, nor of its bar in its list of windows.

namespace {

// Options, the progress window and the error log: the keys that show each, and its title.
struct OwnedWindow
{
    const char* Keys;
    const char* Title;
};
constexpr OwnedWindow OwnedWindows[] = {
    {"F12", "^Options$"}, {"F8", "^Conversion progress$"}, {"F11", "^Errors"}};

class ReopenedWindows : public ProgramOnDesktop, public ::testing::WithParamInterface<WindowManager>
{
protected:
    WindowSize Screen() const override { return {1366, 768}; }
    WindowManager Manager() const override { return GetParam(); }

    // Presses the keys in the main window and waits for the window they show, framed; its id, or empty.
    WindowId Open(const std::string& keys, const std::string& titlePattern)
    {
        PressInMainWindow({keys});
        const WindowId window = WaitForWindow(titlePattern);
        EXPECT_NE(window, "") << keys << " showed no window; windows:\n" << DescribeWindows();
        if (!window.empty()) {
            EXPECT_TRUE(WaitUntil([&] { return Display->FrameOf(window).has_value(); })) << "not framed";
        }
        return window;
    }

    void Close(const WindowId& window)
    {
        ASSERT_TRUE(Display->Activate(window));
        Press({"Escape"});
        ASSERT_TRUE(WaitForWindowGone(window)) << "Escape left the window; windows:\n" << DescribeWindows();
    }

    // Whether the window's middle is the main window's, to a pixel.
    bool CentredOverTheMainWindow(const WindowId& window) const
    {
        const auto middle = [this](const WindowId& w) {
            const WindowPlace place = Display->PlaceOf(w);
            const WindowSize size = Display->SizeOf(w);
            return WindowPlace{place.Left + size.Width / 2, place.Top + size.Height / 2};
        };
        const WindowPlace a = middle(window);
        const WindowPlace b = middle(MainWindow);
        return std::abs(a.Left - b.Left) <= 1 && std::abs(a.Top - b.Top) <= 1;
    }

    // Waits until the window lies centred over the main window, wholly in the work area; a failure where it
    // does not in time.
    void ExpectCentredInTheWorkArea(const WindowId& window) const
    {
        EXPECT_TRUE(WaitUntil([&] {
            return CentredOverTheMainWindow(window) && WhollyInTheWorkArea(*Display, window);
        })) << DescribePlace(*Display, window)
            << "; the main window's " << DescribePlace(*Display, MainWindow);
    }

    // Alt+F4 in the main window, as a user closes the program. On a loaded machine the window manager may
    // give the keyboard to a window the program has just shown after the main window was activated, and
    // Alt+F4 then closes that window: it is given again while the main window still shows.
    void CloseProgram()
    {
        for (int press = 0; press < 3; ++press) {
            if (!Display->Activate(MainWindow))
                break; // gone meanwhile
            Press({"alt+F4"});
            if (WaitUntil([&] { return !Program->Running() || !Display->Viewable(MainWindow); }, Seconds{10}))
                break;
        }
        ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end; windows:\n" << DescribeWindows();
    }

    // Opens and closes the owned windows in the order given (of OwnedWindows), each right after the one
    // before: each opens centred over the main window, in the work area.
    void OpenCentredInTurn(std::span<const int> order)
    {
        for (size_t opening = 0; opening < order.size(); ++opening) {
            const OwnedWindow& shown = OwnedWindows[order[opening]];
            SCOPED_TRACE(::testing::Message() << shown.Keys << ", opening " << opening + 1);
            const WindowId window = Open(shown.Keys, shown.Title);
            ASSERT_NE(window, "");
            ExpectCentredInTheWorkArea(window);
            ASSERT_NO_FATAL_FAILURE(Close(window));
        }
    }
};

} // namespace

// Options, the progress window and the error log, each opened right after itself and right after each of
// the others: a manager may still be letting the window closed before go as the next one shows (i3).
TEST_P(ReopenedWindows, OpenCentredOverTheMainWindowEachTime)
{
    constexpr int openingOrder[] = {0, 0, 1, 1, 2, 2, 0, 2, 1, 0};
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(OpenCentredInTurn(openingOrder));
    Display->Screenshot("reopened_windows_" + NameOf(GetParam()));
}

// Options, the progress window and the error log, each dragged by its title bar and closed: each comes back
// where the user left it at each of its next two openings.
TEST_P(ReopenedWindows, OpenWhereTheUserLeftThemEachTime)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    for (const OwnedWindow& shown : OwnedWindows) {
        SCOPED_TRACE(shown.Keys);
        WindowId window = Open(shown.Keys, shown.Title);
        ASSERT_NE(window, "");
        ASSERT_TRUE(WaitUntil([&] { return CentredOverTheMainWindow(window); }))
            << DescribePlace(*Display, window);
        const WindowPlace centred = Display->PlaceOf(window);
        ASSERT_TRUE(Display->DragTitleBar(window, -90, 70));
        const WindowPlace left = Display->PlaceOf(window);
        ASSERT_NE(left, centred) << "not moved";
        ASSERT_NO_FATAL_FAILURE(Close(window));
        for (int opening = 2; opening <= 3; ++opening) {
            SCOPED_TRACE(::testing::Message() << "opening " << opening);
            window = Open(shown.Keys, shown.Title);
            ASSERT_NE(window, "");
            EXPECT_TRUE(WaitUntil([&] { return Display->PlaceOf(window) == left; }))
                << "left at " << left << "; " << DescribePlace(*Display, window);
            ASSERT_NO_FATAL_FAILURE(Close(window));
        }
    }
}

// The progress window kept at a place under the bar (by a session on a desktop without one) opens below it;
// moved by the user, it comes back where the user left it at each of the next two starts, and that place is
// the one saved.
TEST_P(ReopenedWindows, TheProgressWindowComesBackWhereTheUserLeftItAtEachStart)
{
    std::ofstream(Copy.SettingsFile()) << "[PROGRESS]\nLeft=10\nTop=5\nWidth=774\nHeight=550\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    WindowId progress = Open("F8", "^Conversion progress$");
    ASSERT_NE(progress, "");
    ASSERT_TRUE(WaitUntil([&] { return WhollyInTheWorkArea(*Display, progress); }))
        << DescribePlace(*Display, progress);
    const WindowPlace shown = Display->PlaceOf(progress);
    ASSERT_TRUE(Display->Move(progress, 150, 60));
    const WindowPlace left = Display->PlaceOf(progress);
    ASSERT_NE(left, shown) << "not moved";
    ASSERT_NO_FATAL_FAILURE(CloseProgram());

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(::testing::Message() << "start " << start);
        std::map<std::string, std::string> saved = ReadIniContents(Copy.SettingsFile())["PROGRESS"];
        EXPECT_EQ(saved["Left"] + "," + saved["Top"],
                  std::to_string(left.Left) + "," + std::to_string(left.Top));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        progress = Open("F8", "^Conversion progress$");
        ASSERT_NE(progress, "");
        EXPECT_TRUE(WaitUntil([&] { return Display->PlaceOf(progress) == left; }))
            << "left at " << left << "; " << DescribePlace(*Display, progress);
        ASSERT_NO_FATAL_FAILURE(CloseProgram());
    }
}

namespace {

// The window manager and the program held still in turn, again and again, for a while each time, as a loaded
// machine holds them: each is let go on for a moment between, and so stopped at any step of letting a window
// go, framing one or hearing of it. Both let go on for good at the end.
class HeldUpInTurn
{
public:
    HeldUpInTurn(const XDisplay& display, pid_t program)
        : FDisplay(display), FProgram(program), FPulses([this] {
              for (bool manager = true; !FStop; manager = !manager) {
                  Hold(manager, true);
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  Hold(manager, false);
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {}
    ~HeldUpInTurn()
    {
        FStop = true;
        FPulses.join();
        Hold(true, false);
        Hold(false, false);
    }
    HeldUpInTurn(const HeldUpInTurn&) = delete;
    HeldUpInTurn& operator=(const HeldUpInTurn&) = delete;

private:
    void Hold(bool manager, bool held) const
    {
        if (manager)
            FDisplay.PauseWindowManager(held);
        else
            ::kill(FProgram, held ? SIGSTOP : SIGCONT);
    }

    const XDisplay& FDisplay;
    const pid_t FProgram;
    std::atomic<bool> FStop = false;
    std::thread FPulses;
};

// The program held still until it is let go on or the hold ends, whatever the test's outcome.
class ProgramHeld
{
public:
    explicit ProgramHeld(pid_t program) : FProgram(program) { ::kill(FProgram, SIGSTOP); }
    ~ProgramHeld() { LetGo(); }
    ProgramHeld(const ProgramHeld&) = delete;
    ProgramHeld& operator=(const ProgramHeld&) = delete;
    // Waits until the program has stopped; false when it did not in time.
    bool Held() const
    {
        return WaitUntil([this] { return Stopped(FProgram); });
    }
    void LetGo() const { ::kill(FProgram, SIGCONT); }

private:
    const pid_t FProgram;
};

class HeldUpWhileFraming : public ReopenedWindows
{
protected:
    // Opens the error log, centred over the main window, and closes it; another client connects to the
    // display.
    void OpenAndCloseTheLog(WindowId& log)
    {
        log = Open("F11", "^Errors");
        ASSERT_NE(log, "");
        ASSERT_TRUE(WaitUntil([&] { return CentredOverTheMainWindow(log); })) << DescribePlace(*Display, log);
        ASSERT_NO_FATAL_FAILURE(Close(log));
        Other = std::make_unique<OtherClient>(Display->Name());
        ASSERT_EQ(Other->Error(), "");
    }

    // Opens the error log, closes it, and opens it again while i3 frames it in steps, each held up in turn:
    // the program shows the log, raising it (another program lowered it while hidden, so the raise changes
    // how the windows are stacked), and is held up; i3 passes the raise on, puts the log into a frame of its
    // own off the screen and is held up there, the log not shown yet; the program goes on (once what is to be
    // done before it does is done), and what follows runs, ending once the program has handled what came.
    // Then, the program held up again, i3 places and shows the log and does what the program asked
    // meanwhile; the program hears of it all at once, and the log opens centred over the main window.
    void OpenTheLogFramedInSteps(const std::function<void(const WindowId& log)>& followingOn,
                                 const std::function<void(const WindowId& log)>& beforeTheProgramGoesOn = {})
    {
        XRelay* managersRelay = Display->ManagersRelay();
        ASSERT_NE(managersRelay, nullptr);
        WindowId log;
        ASSERT_NO_FATAL_FAILURE(OpenAndCloseTheLog(log));
        ASSERT_TRUE(Other->Lower(log)) << "the hidden log was not lowered";
        ASSERT_TRUE(Other->WaitUntilHandled(log)) << "the program did not answer";
        ASSERT_TRUE(Display->Activate(MainWindow));
        {
            const ReleasedAtEnd released(*managersRelay);
            {
                const WindowManagerPause managerHeld(*Display);
                ASSERT_TRUE(managerHeld.Held());
                Press({"F11"});
                ASSERT_TRUE(Other->WaitUntilHandled(log)) << "the program did not answer";
                const ProgramHeld programHeld(Program->Pid());
                ASSERT_TRUE(programHeld.Held());
                managersRelay->HoldAfter(XRequest::ReparentWindow, log);
                managerHeld.LetGo();
                ASSERT_TRUE(WaitUntil([&] { return managersRelay->Holding(); }))
                    << "i3 did not frame the log";
                const WindowPlace framed = Display->PlaceOf(log);
                ASSERT_TRUE(framed.Left < 0 && framed.Top < 0 && !Display->Viewable(log))
                    << "i3 framed the log at " << framed << ", not off the screen and unshown";
                if (beforeTheProgramGoesOn)
                    beforeTheProgramGoesOn(log);
                programHeld.LetGo();
                ASSERT_NO_FATAL_FAILURE(followingOn(log));
            }
            const ProgramHeld programHeld(Program->Pid());
            ASSERT_TRUE(programHeld.Held());
            managersRelay->Release();
            ASSERT_TRUE(WaitUntil([&] { return Display->Viewable(log); })) << "i3 did not show the log";
            ASSERT_TRUE(Display->ManagerCaughtUp());
        }
        ExpectCentredInTheWorkArea(log);
    }

    std::unique_ptr<OtherClient> Other;
    std::unique_ptr<XRelay> ProgramsRelay; // the program's connection, where a test starts it behind one
};

} // namespace

// Options, the progress window and the error log, each opened right after itself and right after each of
// the others, twice over, while the window manager and the program are held up in turn, as on a loaded
// machine: a place told at a step of letting the window before go or of framing this one is not taken for
// where the window went, and each opens centred over the main window, in the work area.
TEST_P(HeldUpWhileFraming, OwnedWindowsOpenCentredOverTheMainWindow)
{
    constexpr int openingOrder[] = {0, 0, 1, 1, 2, 2, 0, 2, 1, 0, 0, 0, 1, 1, 2, 2, 0, 2, 1, 0};
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const HeldUpInTurn heldUp(*Display, Program->Pid());
    ASSERT_NO_FATAL_FAILURE(OpenCentredInTurn(openingOrder));
}

// The error log, shown again, is framed by i3 in steps while the program is held up: i3 passes on the
// program's request to raise the window it has let go, then puts the window into a frame of its own off the
// screen, not shown yet, and the program hears where the raised window is only then, i3 being held up in
// turn before it places the frame. That place is a step of framing the window, not where it went, and the
// log opens centred over the main window.
TEST_P(HeldUpWhileFraming, APlaceHeardBeforeTheWindowIsShownIsNoPlacement)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(OpenTheLogFramedInSteps([&](const WindowId& log) {
        ASSERT_TRUE(Other->WaitUntilHandled(log)) << "the program did not answer";
    }));
}

// As above, but the program reads where the raised window is while i3 still holds it in its frame off the
// screen, and looks whether the server shows the window only once i3 has placed and shown it: the place read
// is not where the server has the window, and the log opens centred over the main window.
TEST_P(HeldUpWhileFraming, APlaceReadBeforeTheWindowIsPlacedIsNoPlacement)
{
    ProgramsRelay = std::make_unique<XRelay>(Display->Name());
    ASSERT_EQ(ProgramsRelay->Error(), "");
    // The relay passes no descriptors on: the toolkit's shared memory images go through the connection.
    ASSERT_NO_FATAL_FAILURE(
        StartProgram({}, {{"DISPLAY", ProgramsRelay->Name()}, {"QT_XCB_NO_MITSHM", "1"}}));
    const ReleasedAtEnd released(*ProgramsRelay);
    ASSERT_NO_FATAL_FAILURE(OpenTheLogFramedInSteps(
        [&](const WindowId& log) {
            ASSERT_TRUE(WaitUntil([&] { return ProgramsRelay->Holding(); }))
                << "the program did not ask whether the log is shown";
            Display->ManagersRelay()->Release();
            ASSERT_TRUE(WaitUntil([&] { return Display->Viewable(log); })) << "i3 did not show the log";
            ProgramsRelay->Release();
            ASSERT_TRUE(Other->WaitUntilHandled(log)) << "the program did not answer";
        },
        [&](const WindowId& log) { ProgramsRelay->HoldAt(XRequest::GetWindowAttributes, log); }));
}

// The error log, shown again, is mapped by i3 before i3 shows the frame it moved: the program hears of the
// map, and of the frame's place (a step of framing while the server does not show the log yet), before the
// log shows, i3 being held up in between. Where i3 put the log is known only as it shows, and the log opens
// centred over the main window.
TEST_P(HeldUpWhileFraming, AMapHeardBeforeTheWindowIsShownIsNoPlacement)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    XRelay* managersRelay = Display->ManagersRelay();
    ASSERT_NE(managersRelay, nullptr);
    WindowId log;
    ASSERT_NO_FATAL_FAILURE(OpenAndCloseTheLog(log));
    {
        const ReleasedAtEnd released(*managersRelay);
        managersRelay->HoldAfter(XRequest::MapWindow, log);
        PressInMainWindow({"F11"});
        ASSERT_TRUE(WaitUntil([&] { return managersRelay->Holding(); })) << "i3 did not map the log";
        ASSERT_FALSE(Display->Viewable(log)) << "i3 showed the log as it mapped it";
        ASSERT_TRUE(Other->WaitUntilHandled(log)) << "the program did not answer";
    }
    ASSERT_TRUE(WaitUntil([&] { return Display->Viewable(log); })) << "i3 did not show the log";
    ASSERT_TRUE(Display->ManagerCaughtUp());
    ExpectCentredInTheWorkArea(log);
}

INSTANTIATE_TEST_SUITE_P(UnderATilingManager, HeldUpWhileFraming, ::testing::Values(WindowManager::I3),
                         [](const auto& info) { return NameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(UnderATilingManager, ReopenedWindows, ::testing::Values(WindowManager::I3),
                         [](const auto& info) { return NameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, ReopenedWindows, ::testing::ValuesIn(PlacingManagers),
                         [](const auto& info) { return NameOf(info.param); });

namespace {

// The hints are the toolkit's, the same under every window manager: they are read under the suite's default
// one.
using OwnedWindowHints = ProgramOnDesktop;

} // namespace

// A window the main window owns is placed by its client area: its size hints ask for static gravity and give
// the client area's place as one the window manager is to keep (ICCCM; the toolkit gives it as the user's,
// which a manager keeps, where it may place anew a window that gives its place as the program's).
TEST_F(OwnedWindowHints, AskForStaticGravityAtTheClientAreasPlace)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    PressInMainWindow({"F12"});
    const WindowId options = WaitForWindow("^Options$");
    ASSERT_NE(options, "") << DescribeWindows();
    std::string hints;
    WindowPlace place;
    EXPECT_TRUE(WaitUntil([&] {
        hints = Display->Property(options, "WM_NORMAL_HINTS");
        place = Display->PlaceOf(options);
        const std::string location = "user specified location: " + std::to_string(place.Left) + ", " +
                                     std::to_string(place.Top) + "\n";
        return hints.find("window gravity: Static") != std::string::npos &&
               hints.find(location) != std::string::npos;
    })) << hints
        << "the client area at " << place;
}
