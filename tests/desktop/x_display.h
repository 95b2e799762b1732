#pragma once

#include "child_processes.h"
#include "x_panel.h"
#include "x_relay.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The X server the desktop tests run on: Xvfb on a free display with a window manager (openbox unless a test
// asks for another) and, where a test asks for them, panels along the edges of its monitors, started once per
// test program and stopped at its end. The X tools (xdotool, xprop, xwininfo, import) are run against it.

using WindowId = std::string; // as xdotool prints and takes it

// The window managers the program is tried under: openbox; IceWM with its task bar; fluxbox with its tool bar
// along the bottom, which reserves its strip and holds a tray; xfwm4; metacity, which shows no tray; weston,
// a Wayland compositor with its panel along the top, whose X server (XWayland) the program runs on, and
// whose window manager of that server tells no frame and no work area; i3, a tiling manager with its bar
// along the top, which tiles the main window, floats the windows it owns and tells neither their frames nor
// a work area; and the managers of the desktops most users have, each without the rest of its desktop (the
// suite's own panel gives the strip a desktop's panel reserves): GNOME's mutter, KDE's kwin, MATE's marco
// and Cinnamon's muffin.
enum class WindowManager
{
    Openbox,
    IceWM,
    Fluxbox,
    Xfwm4,
    Metacity,
    Weston,
    I3,
    Mutter,
    KWin,
    Marco,
    Muffin,
};

// The window managers that place each window as the window asks and tell its frame, as the desktops most
// users have do: the suite tries every rule of where a window opens, reopens, is restored and is saved
// under each.
inline constexpr WindowManager PlacingManagers[] = {
    WindowManager::Openbox, WindowManager::Xfwm4, WindowManager::Mutter,
    WindowManager::KWin,    WindowManager::Marco, WindowManager::Muffin,
};

std::string NameOf(WindowManager manager);
inline std::ostream& operator<<(std::ostream& out, WindowManager manager)
{
    return out << NameOf(manager);
}

struct WindowSize
{
    int Width = 0;
    int Height = 0;
    bool operator==(const WindowSize&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const WindowSize& size)
    {
        return out << size.Width << "x" << size.Height;
    }
};

// Where a window's client area is on the screen.
struct WindowPlace
{
    int Left = 0;
    int Top = 0;
    bool operator==(const WindowPlace&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const WindowPlace& place)
    {
        return out << place.Left << "," << place.Top;
    }
};

// A monitor of a display with several: where it lies on the desktop, and its size; also a work area.
struct MonitorPlace
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const MonitorPlace&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const MonitorPlace& place)
    {
        return out << place.Width << "x" << place.Height << "+" << place.Left << "+" << place.Top;
    }
};

// A panel of the suite's own along an edge of a monitor (the screen, where there is one), as thick as given.
struct PanelPlace
{
    PanelEdge Edge = PanelEdge::Bottom;
    int Thickness = 0;
    size_t Monitor = 0;
};

// A surface as a Wayland compositor shows it on its output: where it is, its shadow included, and its part
// that hides what lies below it (the window with its frame's border, without the shadow or the title bar's
// rounded corners).
struct CompositorView
{
    std::string Description; // "top-level window 'Quillmark 1.10'", "panel for output headless"
    MonitorPlace Place;
    MonitorPlace Opaque;
};

// The room the window manager's frame takes on each side of a window.
struct FrameExtents
{
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

class XDisplay
{
public:
    // Starts the server with a screen of the given size, the window manager and the panels; Error() says why
    // when they did not start.
    XDisplay(WindowSize screen, WindowManager manager, const std::vector<PanelPlace>& panels = {});
    // Starts a server with one output per monitor, the first the primary one, the window manager and the
    // panels. Xorg with its dummy driver gives the toolkit a screen per output through RandR; Xvfb gives it
    // one screen however its outputs or Xinerama are set.
    XDisplay(const std::vector<MonitorPlace>& monitors, const std::vector<PanelPlace>& panels,
             WindowManager manager);
    ~XDisplay();

    const std::string& Error() const { return FError; }
    // Whether the error is that the window manager could not start on this machine (not installed, or
    // ended at once): a test under it is skipped, its reason said.
    bool ManagerUnavailable() const { return FManagerUnavailable; }
    // ":<number>"
    const std::string& Name() const { return FName; }

    // Runs an X tool on this display; its standard output, or nullopt when it failed or did not end.
    std::optional<std::string> Tool(const std::vector<std::string>& argv) const;

    // The windows xdotool's search finds by the terms given ("--onlyvisible", "--class", "quillmark").
    std::vector<WindowId> Search(const std::vector<std::string>& terms) const;
    // The visible windows whose title matches the regular expression (xdotool's), each with its title.
    std::vector<std::pair<WindowId, std::string>> VisibleWindows(const std::string& titlePattern = ".") const;
    // The windows, shown or not, whose title matches the regular expression (xdotool's).
    std::vector<WindowId> Windows(const std::string& titlePattern) const;
    // The window's title; empty when it has gone.
    std::string Title(const WindowId& window) const;
    // The titles of every visible window.
    std::vector<std::string> VisibleTitles() const;
    WindowId ActiveWindow() const;
    WindowId FocusedWindow() const;
    // The client windows from bottom to top, as the window manager stacks them.
    std::vector<WindowId> Stacking() const;
    // The size of a window's client area as the X server has it; zero when the window has gone.
    WindowSize SizeOf(const WindowId& window) const;
    // Where the window's client area is, as the X server has it.
    WindowPlace PlaceOf(const WindowId& window) const;
    // The window manager's frame around the window, as it tells it (or, where it tells none, as its frame
    // window holds the window); nothing before it has framed it.
    std::optional<FrameExtents> FrameOf(const WindowId& window) const;
    // A property of the window as xprop prints it ("_NET_WM_USER_TIME(CARDINAL) = 3241"); empty when the
    // window has gone.
    std::string Property(const WindowId& window, const std::string& name) const;
    // Whether the window manager has let the window go (or it has gone): a window its client unmapped is
    // withdrawn only once the manager has taken away its WM_STATE, and until then the manager may ignore
    // the client's request to map it again.
    bool Withdrawn(const WindowId& window) const;
    // Whether the server shows the window: it and every window holding it are mapped.
    bool Viewable(const WindowId& window) const;
    // Holds the window manager still (true) or lets it go on (false), as a loaded machine may hold it: the
    // X server goes on, what the manager should do waits.
    bool PauseWindowManager(bool paused) const;
    // Whether the window manager is held still: every thread of it has stopped.
    bool WindowManagerStopped() const;
    // Waits until i3 has handled every event the server sent it before: it answers two requests on its own
    // socket, the second only after a turn of its loop that handled those events. False under another
    // manager, or when i3 did not answer.
    bool ManagerCaughtUp() const;
    // The relay i3 runs behind, through which a test holds i3 between two of its requests; nullptr under
    // the other managers.
    XRelay* ManagersRelay() const { return FManagerRelay.get(); }
    // The size of the screen.
    WindowSize ScreenSize() const;
    // The desktop's work area as the window manager tells it: the screen less its panels and docks; where it
    // tells none (i3; kwin on a desktop without panels), the screen less the manager's bar, if it has one.
    MonitorPlace WorkArea() const;
    // Tells the desktop's work area on the root window in the window manager's stead, as a manager does
    // that tells it anew while the program runs, for each of its virtual desktops.
    bool TellWorkArea(const MonitorPlace& area) const;
    // A monitor (the screen, where there is one) less the suite's panels along its edges.
    MonitorPlace WorkAreaOf(size_t monitor) const;
    // Activates the window and waits until the window manager has done it.
    bool Activate(const WindowId& window) const;
    // Presses keys as xdotool names them ("ctrl+e", "alt", "Down").
    bool Keys(const std::vector<std::string>& keys) const;
    bool Type(const std::string& text) const;
    // Presses keys the window manager takes (Alt+F10, Alt+Tab) as a gesture whose effect is the state given
    // (see Gesture).
    ::testing::AssertionResult ManagerKeys(const std::vector<std::string>& keys,
                                           const std::function<std::string()>& state) const;
    // The maximized states the window manager has given the window, as _NET_WM_STATE names them, or "not
    // maximized".
    std::string MaximizedStates(const WindowId& window) const;
    // Makes the window smaller by the given amounts as a user does with this window manager: the right
    // mouse button dragged with Alt held (kwin: with the Super key; metacity and mutter: the middle one with
    // the Super key), from near the window's bottom right corner. A gesture whose effect is the window's
    // size.
    ::testing::AssertionResult Shrink(const WindowId& window, int byWidth, int byHeight) const;
    // Moves the window by the given amounts as a user does with this window manager: the left mouse button
    // dragged with Alt held (metacity, mutter and kwin: the Super key), from the middle of the window. A
    // gesture whose effect is the window's place.
    ::testing::AssertionResult Move(const WindowId& window, int byX, int byY) const;
    // Moves the window by the given amounts as a user drags it by the middle of its title bar; a gesture
    // whose effect is the window's place.
    ::testing::AssertionResult DragTitleBar(const WindowId& window, int byX, int byY) const;
    // Asks the window manager to move the window's client area to the place, as another program does.
    bool MoveByRequest(const WindowId& window, WindowPlace place) const;
    // Clicks the left mouse button at a point of the window's client area.
    bool Click(const WindowId& window, int x, int y) const;
    // Double-clicks the middle of the window's title bar, as a user maximizes or restores a window; a gesture
    // whose effect is the window's maximized states.
    ::testing::AssertionResult DoubleClickTitleBar(const WindowId& window) const;
    // Switches a monitor of a display with several off, or on again where it was, as xrandr does when the
    // user unplugs or plugs it.
    bool SwitchMonitor(size_t index, bool on) const;
    // Ends the X server as the end of a session or its crash does: every client loses the display. False when
    // it did not end.
    bool EndServer();
    // Saves a picture of the whole screen under the tree's screenshot folder; one that cannot be made is
    // reported (screen_pictures.h).
    void Screenshot(const std::string& name) const;
    // The surfaces the compositor shows, on a display of weston.
    std::vector<CompositorView> CompositorViews() const;

private:
    // Reads the state a gesture changes while the gesture is on its way; whether it has changed yet.
    using Look = std::function<bool()>;
    // Makes a gesture, looking at its effect on the way where it can; whether it was made to its end.
    using GestureMaker = std::function<bool(const Look& look)>;
    // Whether the window has followed the pointer's travel so far, by the amounts given.
    using TravelFollowed = std::function<bool(int byX, int byY)>;

    // A gesture to the window manager (a double click, a drag, keys it takes), made and then checked for its
    // effect, the state it changes as read back from the server: the manager took it once the state has
    // differed from before, and did not where the state is as before once the manager has handled every
    // event that came after the gesture. A gesture not taken is made again, a few times at most, as a user
    // makes it again; the failure names the gesture and the state, so that it is never taken for the
    // program's.
    ::testing::AssertionResult Gesture(const std::string& name, const GestureMaker& make,
                                       const std::function<std::string()>& state) const;
    // Drags with the window manager's modifier key held from a point of the window's client area, in two
    // steps, and answers once the window manager has ended the drag and the key is up again.
    bool ModifierDrag(const WindowId& window, int x, int y, const std::string& button, int byX, int byY,
                      const Look& look, const TravelFollowed& followed = {}) const;
    // Drags with the button from a point relative to the window's client area, the modifier key (if any)
    // held, in two steps, each taken once the window has followed the last (as far as the condition given
    // tells), looking at the window after each; answers once the window manager has ended the drag, false
    // where the window did not follow.
    bool Drag(const WindowId& window, int x, int y, const std::string& modifier, const std::string& button,
              int byX, int byY, const Look& look, const TravelFollowed& followed = {}) const;
    // The drag as a gesture whose effect is the window's place, or its size when it sizes the window.
    ::testing::AssertionResult DragGesture(const std::string& name, const WindowId& window, bool sizes,
                                           const GestureMaker& drag) const;
    // The window's title in quotes and its id, for the name of a gesture made to it.
    std::string Described(const WindowId& window) const;
    // The values of xwininfo's lines that start with the labels, in their order; 0 for a missing one.
    std::vector<int> WindowInfo(const WindowId& window, const std::vector<std::string>& labels) const;
    bool StartServer(const std::string& folder, WindowSize screen);
    bool StartServerOnMonitors(const std::string& folder, const std::vector<MonitorPlace>& monitors);
    // Reads the display number the server writes to the pipe once it listens.
    bool ReadDisplayNumber(int fd, const std::string& log);
    // Sets each output's mode and place with xrandr once the server answers.
    bool PlaceOutputs(const std::vector<MonitorPlace>& monitors);
    bool StartWindowManager(const std::string& folder, WindowManager manager);
    // Starts weston without a screen of its own, with its X server, and waits until its window manager
    // has taken that server over.
    bool StartCompositor(const std::string& folder, WindowSize screen);
    // Whether a window manager has taken the server over: it names its check window on the root window.
    bool Managed() const;
    // The compositor's socket, on a display of weston.
    std::string CompositorSocket() const;
    // Starts each panel and waits until the window manager has left its strip out of the work area.
    bool StartPanels(const std::vector<PanelPlace>& panels);
    // The monitors, or the screen where there is one.
    std::vector<MonitorPlace> Monitors() const;
    // Writes i3's configuration (its bar along the top, windows moved with Alt held) into the folder; the
    // command that starts i3 with it.
    std::vector<std::string> I3Command(const std::string& folder) const;
    // Waits for the window manager's own bar (i3's) and notes the strip it takes.
    bool WaitForManagersBar();
    // The frame the window's frame window puts around it: where the window lies in the window holding it,
    // and how much larger that one is.
    std::optional<FrameExtents> FrameByItsWindow(const WindowId& window) const;

    std::string FError;
    bool FManagerUnavailable = false;
    std::string FName;
    std::string FFolder;                     // the temporary folder of the servers' logs
    std::string FRuntimeFolder;              // weston's: where its socket is
    std::vector<MonitorPlace> FMonitors;     // a display of several monitors: each, placed
    std::unique_ptr<StartedProcess> FServer; // Xvfb, or Xorg for several monitors
    std::unique_ptr<XRelay> FManagerRelay;   // i3's
    std::unique_ptr<StartedProcess> FWindowManager;
    WindowManager FManager = WindowManager::Openbox;
    std::vector<PanelPlace> FPanelPlaces;
    std::vector<std::unique_ptr<DesktopPanel>> FPanels;
    std::optional<MonitorPlace> FManagersBar; // i3's bar: the manager tells no work area without it
};

// The window manager held still for as long as it lives, and let go on at its end whatever the test's
// outcome. Nothing that waits for the manager (Activate) can be done meanwhile.
class WindowManagerPause
{
public:
    explicit WindowManagerPause(const XDisplay& display) : FDisplay(display)
    {
        FPaused = FDisplay.PauseWindowManager(true);
    }
    ~WindowManagerPause() { LetGo(); }
    // Waits until the manager has stopped; false when it did not in time.
    bool Held() const;
    // Lets the manager go on before the pause's end.
    void LetGo() const { FDisplay.PauseWindowManager(false); }
    WindowManagerPause(const WindowManagerPause&) = delete;
    WindowManagerPause& operator=(const WindowManagerPause&) = delete;
    bool Paused() const { return FPaused; }

private:
    const XDisplay& FDisplay;
    bool FPaused = false;
};

// The screen of the suite's display unless a test asks for another.
inline constexpr WindowSize DefaultScreen{1280, 1024};

// The display of this test program with a screen of the given size, the window manager and the panels,
// started at the first call for the three and kept until the program ends.
XDisplay& TestDisplay(WindowSize screen = DefaultScreen, WindowManager manager = WindowManager::Openbox,
                      const std::vector<PanelPlace>& panels = {});
// The same with several monitors.
XDisplay& TestDisplay(const std::vector<MonitorPlace>& monitors, const std::vector<PanelPlace>& panels = {},
                      WindowManager manager = WindowManager::Openbox);
