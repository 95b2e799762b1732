#include "x_display.h"

#include "compositor.h"
#include "engine/test_media.h"
#include "screen_pictures.h"
#include "waiting.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace {

// How long a panel waits for the manager to take its strut before it is shown again.
constexpr Seconds PanelRetryTime{10};

// The name of weston's socket in its runtime folder.
constexpr const char* WestonSocket = "qm-weston";

// Stops the display when the test program ends, after its last test.
class DisplayEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        Displays.clear();
        MonitorDisplays.clear();
    }
    // By screen width and height, window manager and panels.
    std::map<std::tuple<int, int, WindowManager, std::string>, std::unique_ptr<XDisplay>> Displays;
    std::map<std::string, std::unique_ptr<XDisplay>> MonitorDisplays; // by their monitors and panels
};

// The panels, as a key among the displays.
std::string PanelsKey(const std::vector<PanelPlace>& panels)
{
    std::string key;
    for (const PanelPlace& panel : panels)
        key += std::to_string(static_cast<int>(panel.Edge)) + ":" + std::to_string(panel.Thickness) + "@" +
               std::to_string(panel.Monitor) + " ";
    return key;
}

DisplayEnvironment* const TheEnvironment = [] {
    auto* environment = new DisplayEnvironment;
    ::testing::AddGlobalTestEnvironment(environment);
    return environment;
}();

} // namespace

std::string NameOf(WindowManager manager)
{
    switch (manager) {
    case WindowManager::IceWM:
        return "icewm";
    case WindowManager::Fluxbox:
        return "fluxbox";
    case WindowManager::Xfwm4:
        return "xfwm4";
    case WindowManager::Metacity:
        return "metacity";
    case WindowManager::Weston:
        return "weston";
    case WindowManager::I3:
        return "i3";
    case WindowManager::Mutter:
        return "mutter";
    case WindowManager::KWin:
        return "kwin";
    case WindowManager::Marco:
        return "marco";
    case WindowManager::Muffin:
        return "muffin";
    default:
        return "openbox";
    }
}

XDisplay& TestDisplay(WindowSize screen, WindowManager manager, const std::vector<PanelPlace>& panels)
{
    std::unique_ptr<XDisplay>& display =
        TheEnvironment->Displays[{screen.Width, screen.Height, manager, PanelsKey(panels)}];
    if (!display)
        display = std::make_unique<XDisplay>(screen, manager, panels);
    return *display;
}

XDisplay& TestDisplay(const std::vector<MonitorPlace>& monitors, const std::vector<PanelPlace>& panels,
                      WindowManager manager)
{
    std::string key = NameOf(manager) + " ";
    for (const MonitorPlace& m : monitors)
        key += std::to_string(m.Width) + "x" + std::to_string(m.Height) + "+" + std::to_string(m.Left) + "+" +
               std::to_string(m.Top) + " ";
    std::unique_ptr<XDisplay>& display = TheEnvironment->MonitorDisplays[key + PanelsKey(panels)];
    if (!display)
        display = std::make_unique<XDisplay>(monitors, panels, manager);
    return *display;
}

XDisplay::XDisplay(const std::vector<MonitorPlace>& monitors, const std::vector<PanelPlace>& panels,
                   WindowManager manager)
{
    FFolder = test_media::MakeTempFolder("qm_xdisplay");
    if (FFolder.empty())
        FError = "no temporary folder for the X server";
    else if (StartServerOnMonitors(FFolder, monitors) && StartWindowManager(FFolder, manager))
        StartPanels(panels);
}

XDisplay::XDisplay(WindowSize screen, WindowManager manager, const std::vector<PanelPlace>& panels)
{
    FFolder = test_media::MakeTempFolder("qm_xdisplay");
    if (FFolder.empty())
        FError = "no temporary folder for the X server";
    else if (manager == WindowManager::Weston
                 ? StartCompositor(FFolder, screen)
                 : StartServer(FFolder, screen) && StartWindowManager(FFolder, manager))
        StartPanels(panels);
}

XDisplay::~XDisplay()
{
    FPanels.clear();
    FWindowManager.reset();
    FManagerRelay.reset();
    FServer.reset();
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
}

bool XDisplay::StartServer(const std::string& folder, WindowSize screen)
{
    // The server writes the number of the display it found free to this pipe once it listens. It must not
    // reset when its last client leaves (as the probes before the window manager do): a client that connects
    // during a reset is refused.
    int fds[2];
    if (::pipe(fds) != 0) {
        FError = "no pipe for the X server's display number";
        return false;
    }
    FServer = std::make_unique<StartedProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 std::to_string(screen.Width) + "x" + std::to_string(screen.Height) + "x24",
                                 "-nolisten", "tcp", "-noreset"},
        EnvironmentChanges{}, folder + "/xvfb.log");
    ::close(fds[1]);
    return ReadDisplayNumber(fds[0], folder + "/xvfb.log");
}

bool XDisplay::ReadDisplayNumber(int fd, const std::string& log)
{
    const std::optional<std::string> number = ReadFirstLine(fd, StartTime);
    ::close(fd);
    if (FServer->Pid() < 0 || !number || number->empty()) {
        FError = "the X server gave no display number (is it installed?); its output:\n" +
                 test_media::ReadAll(log);
        return false;
    }
    FName = ":" + *number;
    return true;
}

namespace {

// The dummy driver's screen as large as the desktop of the monitors, its monitor taking any mode.
std::string DummyServerConfig(const std::vector<MonitorPlace>& monitors)
{
    int right = 0, bottom = 0;
    for (const MonitorPlace& m : monitors) {
        right = std::max(right, m.Left + m.Width);
        bottom = std::max(bottom, m.Top + m.Height);
    }
    return "Section \"ServerFlags\"\n"
           "    Option \"AutoAddDevices\" \"false\"\n"
           "    Option \"DontVTSwitch\" \"true\"\n"
           "EndSection\n"
           "Section \"Device\"\n    Identifier \"dummy\"\n    Driver \"dummy\"\n    VideoRam 256000\n"
           "EndSection\n"
           "Section \"Monitor\"\n    Identifier \"monitor\"\n    HorizSync 5.0-1000.0\n"
           "    VertRefresh 5.0-200.0\nEndSection\n"
           "Section \"Screen\"\n    Identifier \"screen\"\n    Device \"dummy\"\n    Monitor \"monitor\"\n"
           "    DefaultDepth 24\n    SubSection \"Display\"\n        Depth 24\n        Virtual " +
           std::to_string(right) + " " + std::to_string(bottom) + "\n    EndSubSection\nEndSection\n";
}

// A mode of the size at 60 frames a second, in the words of xrandr's --newmode.
std::vector<std::string> ModeLine(const std::string& name, int width, int height)
{
    const int totalWidth = width + 160;
    const int totalHeight = height + 30;
    const double clockMHz = totalWidth * totalHeight * 60 / 1e6;
    return {name,
            std::to_string(clockMHz),
            std::to_string(width),
            std::to_string(width + 48),
            std::to_string(width + 80),
            std::to_string(totalWidth),
            std::to_string(height),
            std::to_string(height + 3),
            std::to_string(height + 8),
            std::to_string(totalHeight)};
}

} // namespace

bool XDisplay::StartServerOnMonitors(const std::string& folder, const std::vector<MonitorPlace>& monitors)
{
    // Monitors left of or above the first are placed from the desktop's top left corner.
    int left = 0, top = 0;
    for (const MonitorPlace& m : monitors) {
        left = std::min(left, m.Left);
        top = std::min(top, m.Top);
    }
    std::vector<MonitorPlace> placed = monitors;
    for (MonitorPlace& m : placed) {
        m.Left -= left;
        m.Top -= top;
    }
    const std::string config = folder + "/xorg.conf";
    std::ofstream(config) << DummyServerConfig(placed);
    std::filesystem::create_directories(folder + "/xorg.conf.d");
    int fds[2];
    if (::pipe(fds) != 0) {
        FError = "no pipe for the X server's display number";
        return false;
    }
    // The server needs no virtual terminal of its own (the dummy driver draws into memory); the
    // configuration is taken from the given file only.
    FServer = std::make_unique<StartedProcess>(
        std::vector<std::string>{"Xorg", "-displayfd", std::to_string(fds[1]), "-config", config,
                                 "-configdir", folder + "/xorg.conf.d", "-logfile", folder + "/xorg.log",
                                 "-nolisten", "tcp", "-noreset", "-novtswitch", "-sharevts"},
        EnvironmentChanges{}, folder + "/xorg.out");
    ::close(fds[1]);
    if (!ReadDisplayNumber(fds[0], folder + "/xorg.out"))
        return false;
    return PlaceOutputs(placed);
}

namespace {

std::string OutputName(size_t index)
{
    return "DUMMY" + std::to_string(index);
}

std::string ModeName(const MonitorPlace& monitor)
{
    return "qm" + std::to_string(monitor.Width) + "x" + std::to_string(monitor.Height);
}

std::vector<std::string> OutputPlace(size_t index, const MonitorPlace& monitor)
{
    return {"--output", OutputName(index),
            "--mode",   ModeName(monitor),
            "--pos",    std::to_string(monitor.Left) + "x" + std::to_string(monitor.Top)};
}

} // namespace

bool XDisplay::PlaceOutputs(const std::vector<MonitorPlace>& monitors)
{
    FMonitors = monitors;
    std::vector<std::string> place = {"xrandr"};
    for (size_t i = 0; i < monitors.size(); ++i) {
        const MonitorPlace& m = monitors[i];
        const std::string output = OutputName(i);
        const std::string mode = ModeName(m);
        std::vector<std::string> newMode = {"xrandr", "--newmode"};
        const std::vector<std::string> line = ModeLine(mode, m.Width, m.Height);
        newMode.insert(newMode.end(), line.begin(), line.end());
        Tool(newMode); // fails harmlessly for a size made for an earlier monitor
        if (!Tool({"xrandr", "--addmode", output, mode})) {
            FError = "xrandr could not give the output " + output + " the mode " + mode;
            return false;
        }
        const std::vector<std::string> outputPlace = OutputPlace(i, m);
        place.insert(place.end(), outputPlace.begin(), outputPlace.end());
        if (i == 0)
            place.push_back("--primary");
    }
    if (!Tool(place)) {
        FError = "xrandr could not place the outputs";
        return false;
    }
    // The dummy driver's server gives the outputs' new places to a client that asks without a probe (as
    // xfwm4 asks) only once a client has asked with one: an xfwm4 started before then takes the first output
    // for the whole screen, tells its area as the work area and pulls every window of every program into it.
    if (!Tool({"xrandr", "--query"})) {
        FError = "xrandr could not probe the outputs";
        return false;
    }
    return true;
}

namespace {

// The command that starts the window manager on the display.
std::vector<std::string> ManagerCommand(WindowManager manager)
{
    switch (manager) {
    // These read their settings through the desktop's settings service and end without it, and kwin
    // speaks to its desktop through the session bus: each gets a session bus of its own, which starts the
    // service.
    case WindowManager::Xfwm4:
    case WindowManager::Marco:
    case WindowManager::Muffin:
        return {"dbus-run-session", "--", NameOf(manager)};
    case WindowManager::Mutter:
        return {"dbus-run-session", "--", "mutter", "--x11"};
    case WindowManager::KWin:
        return {"dbus-run-session", "--", "kwin_x11"};
    default:
        return {NameOf(manager)};
    }
}

} // namespace

bool XDisplay::StartWindowManager(const std::string& folder, WindowManager manager)
{
    // A window manager started before the server answers ends at once, unable to open the display.
    const auto answers = [this] { return Tool({"xprop", "-root", "-len", "0", "WM_NAME"}).has_value(); };
    if (!WaitUntil(answers, StartTime)) {
        FError = "the X server on " + FName + " does not answer; its output:\n" +
                 test_media::ReadAll(folder + "/xvfb.log");
        return false;
    }
    // On a loaded machine the window manager's first start has been seen to stall or to end: it gets a second
    // one before the suite gives up.
    const auto managed = [this] { return Managed(); };
    FManager = manager;
    const std::string name = NameOf(manager);
    std::vector<std::string> command = ManagerCommand(manager);
    EnvironmentChanges environment{{"DISPLAY", FName}, {"HOME", folder}, {"XDG_CONFIG_HOME", folder}};
    // kwin is a program of the toolkit the tests run offscreen, and would draw its effects with a software
    // renderer, taking a processor of the loaded machine for itself.
    if (manager == WindowManager::KWin) {
        environment["QT_QPA_PLATFORM"] = "xcb";
        environment["KWIN_COMPOSE"] = "N";
    }
    // fluxbox's style would set a wallpaper, and a helper it cannot run would say so in a window of its own.
    if (manager == WindowManager::Fluxbox) {
        std::filesystem::create_directories(folder + "/.fluxbox");
        std::ofstream(folder + "/.fluxbox/overlay") << "background: none\n";
    }
    if (manager == WindowManager::I3) {
        command = I3Command(folder);
        // i3 runs behind a relay, through which a test holds it between two of its requests.
        FManagerRelay = std::make_unique<XRelay>(FName);
        if (!FManagerRelay->Error().empty()) {
            FError = FManagerRelay->Error();
            return false;
        }
        environment["DISPLAY"] = FManagerRelay->Name();
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string log = folder + "/" + name + std::to_string(attempt) + ".log";
        FWindowManager = std::make_unique<StartedProcess>(command, environment, log);
        WaitUntil([&] { return managed() || !FWindowManager->Running(); });
        if (managed()) {
            FError.clear();
            return manager != WindowManager::I3 || WaitForManagersBar();
        }
        const bool ended = !FWindowManager->Running();
        FManagerUnavailable = ended;
        FError = name + " did not take over the display (is it installed?); it " +
                 (ended ? "ended: " + FWindowManager->HowItEnded() : std::string("was still running")) +
                 "; its output:\n" + test_media::ReadAll(log);
        FWindowManager->Kill();
    }
    return false;
}

bool XDisplay::Managed() const
{
    // "_NET_SUPPORTING_WM_CHECK(WINDOW): window id # 0x400001": the manager's own window, which names itself
    // too. A manager that ended (a first start given up) leaves the root's name behind, of a window gone.
    const auto supportingWindow = [this](const std::vector<std::string>& xprop) {
        const std::string text = Tool(xprop).value_or("");
        const std::string marker = "window id # ";
        const size_t at = text.find(marker);
        if (at == std::string::npos)
            return std::string();
        const size_t start = at + marker.size();
        return text.substr(start, text.find_first_of(" \n", start) - start);
    };
    const std::string window = supportingWindow({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
    return !window.empty() &&
           supportingWindow({"xprop", "-id", window, "_NET_SUPPORTING_WM_CHECK"}) == window;
}

std::vector<std::string> XDisplay::I3Command(const std::string& folder) const
{
    // Without a configuration i3 would ask for one in a window of its own.
    const std::string config = folder + "/i3.conf";
    std::ofstream(config) << "# i3 config file (v4)\n"
                             "font pango:DejaVu Sans 8\n"
                             "floating_modifier Mod1\n"
                             "bar {\n    position top\n}\n";
    return {"i3", "-c", config};
}

bool XDisplay::WaitForManagersBar()
{
    // "i3bar for output screen": a dock window along the top of the screen.
    const auto bar = [this] {
        const std::vector<WindowId> ids = Search({"--onlyvisible", "--name", "^i3bar for output"});
        if (ids.empty())
            return false;
        const WindowPlace place = PlaceOf(ids.front());
        const WindowSize size = SizeOf(ids.front());
        if (size.Height <= 0)
            return false;
        FManagersBar = MonitorPlace{place.Left, place.Top, size.Width, size.Height};
        return true;
    };
    if (WaitUntil(bar, StartTime))
        return true;
    FError = "i3 showed no bar";
    return false;
}

bool XDisplay::StartCompositor(const std::string& folder, WindowSize screen)
{
    FManager = WindowManager::Weston;
    FRuntimeFolder = folder + "/runtime";
    std::error_code error;
    std::filesystem::create_directories(FRuntimeFolder, error);
    std::filesystem::permissions(FRuntimeFolder, std::filesystem::perms::owner_all, error);
    // Without a screen of its own (its headless back end), drawing with the processor so that a picture can
    // be taken, never locking the screen while the test waits, and telling where it shows each surface.
    const std::string log = folder + "/weston.log";
    FServer = std::make_unique<StartedProcess>(
        std::vector<std::string>{"weston", "--backend=headless-backend.so", "--use-pixman", "--xwayland",
                                 "--debug", "--idle-time=0", "--socket=" + std::string(WestonSocket),
                                 "--width=" + std::to_string(screen.Width),
                                 "--height=" + std::to_string(screen.Height)},
        EnvironmentChanges{
            {"XDG_RUNTIME_DIR", FRuntimeFolder}, {"HOME", folder}, {"XDG_CONFIG_HOME", folder}},
        log);
    // "xserver listening on display :1": the X server starts when its first program connects.
    const std::string listening = "listening on display :";
    const auto named = [&] {
        const std::string text = test_media::ReadAll(log);
        const size_t at = text.find(listening);
        if (at == std::string::npos || !FServer->Running())
            return false;
        FName = ":" + std::to_string(std::stoi(text.substr(at + listening.size())));
        return true;
    };
    if (!WaitUntil([&] { return named() || !FServer->Running(); }, StartTime) || FName.empty()) {
        FError = "weston started no X server (are weston and xwayland installed?); its output:\n" +
                 test_media::ReadAll(log);
        return false;
    }
    if (!WaitUntil([this] { return Managed(); }, StartTime)) {
        FError = "weston's window manager did not take over its X server; its output:\n" +
                 test_media::ReadAll(log);
        return false;
    }
    return true;
}

std::string XDisplay::CompositorSocket() const
{
    return FRuntimeFolder + "/" + WestonSocket;
}

std::vector<CompositorView> XDisplay::CompositorViews() const
{
    return ReadCompositorViews(CompositorSocket());
}

std::vector<MonitorPlace> XDisplay::Monitors() const
{
    if (!FMonitors.empty())
        return FMonitors;
    const WindowSize screen = ScreenSize();
    return {{0, 0, screen.Width, screen.Height}};
}

namespace {

PanelStrip StripOf(const PanelPlace& panel, const MonitorPlace& m)
{
    switch (panel.Edge) {
    case PanelEdge::Left:
        return {panel.Edge, m.Left, m.Top, panel.Thickness, m.Height};
    case PanelEdge::Top:
        return {panel.Edge, m.Left, m.Top, m.Width, panel.Thickness};
    case PanelEdge::Bottom:
        break;
    }
    return {panel.Edge, m.Left, m.Top + m.Height - panel.Thickness, m.Width, panel.Thickness};
}

} // namespace

bool XDisplay::StartPanels(const std::vector<PanelPlace>& panels)
{
    const std::vector<MonitorPlace> monitors = Monitors();
    for (const PanelPlace& panel : panels) {
        if (panel.Monitor >= monitors.size()) {
            FError = "a panel on a monitor the display does not have";
            return false;
        }
        const PanelStrip strip = StripOf(panel, monitors[panel.Monitor]);
        FPanels.push_back(std::make_unique<DesktopPanel>(FName, strip));
        if (!FPanels.back()->Error().empty()) {
            FError = FPanels.back()->Error();
            return false;
        }
        FPanelPlaces.push_back(panel);
        // The work area the manager tells is one rectangle around every monitor's: the strip lies outside it.
        const auto leftOut = [&] {
            const MonitorPlace area = WorkArea();
            return area.Width > 0 &&
                   (strip.Left + strip.Width <= area.Left || area.Left + area.Width <= strip.Left ||
                    strip.Top + strip.Height <= area.Top || area.Top + area.Height <= strip.Top);
        };
        // A manager just started, on a loaded machine, takes its time over its first docks as over its start,
        // and one busy with its own start can miss a dock mapped meanwhile: the panel is shown again while the
        // strip is still in the work area.
        const auto deadline = DeadlineAfter(StartTime);
        while (!WaitUntil(leftOut, PanelRetryTime) && std::chrono::steady_clock::now() < deadline)
            FPanels.back()->ShowAgain();
        if (!leftOut()) {
            std::ostringstream told;
            told << "the window manager did not leave the panel's strip " << strip.Width << "x"
                 << strip.Height << "+" << strip.Left << "+" << strip.Top << " out of the work area in "
                 << StartTime.count() << " s; the work area it told: " << WorkArea();
            FError = told.str();
            return false;
        }
    }
    return true;
}

MonitorPlace XDisplay::WorkAreaOf(size_t monitor) const
{
    const std::vector<MonitorPlace> monitors = Monitors();
    if (monitor >= monitors.size())
        return {};
    MonitorPlace area = monitors[monitor];
    for (const PanelPlace& panel : FPanelPlaces) {
        if (panel.Monitor != monitor)
            continue;
        switch (panel.Edge) {
        case PanelEdge::Left:
            area.Left += panel.Thickness;
            area.Width -= panel.Thickness;
            break;
        case PanelEdge::Top:
            area.Top += panel.Thickness;
            area.Height -= panel.Thickness;
            break;
        case PanelEdge::Bottom:
            area.Height -= panel.Thickness;
            break;
        }
    }
    return area;
}

std::optional<std::string> XDisplay::Tool(const std::vector<std::string>& argv) const
{
    const CommandResult result = RunCommand(argv, {{"DISPLAY", FName}}, ReactionTime);
    if (!result.Finished || result.ExitStatus != 0)
        return std::nullopt;
    return result.Output;
}

std::vector<WindowId> XDisplay::Search(const std::vector<std::string>& terms) const
{
    std::vector<std::string> argv{"xdotool", "search"};
    argv.insert(argv.end(), terms.begin(), terms.end());
    // A window that goes while the search looks at it ends the search on an X error, with the status of a
    // search that found nothing; the error's report, written among the ids found, tells it apart, and the
    // search is made again. Windows come and go often enough (a menu, a popup of a name box) that a search
    // seeing no window where one stood was not rare on a loaded machine.
    constexpr int tries = 20;
    for (int tried = 1;; ++tried) {
        const CommandResult result = RunCommand(argv, {{"DISPLAY", FName}}, ReactionTime, true);
        // One that did not end within its time is not made again: the display no longer answers.
        if (!result.Finished)
            return {};
        if (result.Output.find("X Error") == std::string::npos) {
            std::vector<WindowId> ids = OutputLines(result.Output);
            std::erase_if(ids, [](const WindowId& id) {
                return id.find_first_not_of("0123456789") != std::string::npos;
            });
            return ids;
        }
        if (tried == tries) {
            ADD_FAILURE() << "xdotool search " << testing::PrintToString(terms) << " failed " << tries
                          << " times:\n"
                          << result.Output;
            return {};
        }
    }
}

std::vector<std::pair<WindowId, std::string>> XDisplay::VisibleWindows(const std::string& titlePattern) const
{
    std::vector<std::pair<WindowId, std::string>> windows;
    for (const WindowId& id : Search({"--onlyvisible", "--name", titlePattern}))
        windows.emplace_back(id, Title(id));
    return windows;
}

std::vector<WindowId> XDisplay::Windows(const std::string& titlePattern) const
{
    return Search({"--name", titlePattern});
}

std::string XDisplay::Title(const WindowId& window) const
{
    const std::vector<std::string> lines =
        OutputLines(Tool({"xdotool", "getwindowname", window}).value_or(""));
    return lines.empty() ? "" : lines.front();
}

std::vector<std::string> XDisplay::VisibleTitles() const
{
    std::vector<std::string> titles;
    for (const auto& [id, title] : VisibleWindows())
        titles.push_back(title);
    return titles;
}

WindowId XDisplay::ActiveWindow() const
{
    const std::vector<std::string> lines = OutputLines(Tool({"xdotool", "getactivewindow"}).value_or(""));
    return lines.empty() ? "" : lines.front();
}

WindowId XDisplay::FocusedWindow() const
{
    const std::vector<std::string> lines = OutputLines(Tool({"xdotool", "getwindowfocus"}).value_or(""));
    return lines.empty() ? "" : lines.front();
}

std::vector<WindowId> XDisplay::Stacking() const
{
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400006, 0xa00003"
    const std::string text = Tool({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).value_or("");
    std::vector<WindowId> windows;
    for (size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2))
        windows.push_back(std::to_string(std::stoul(text.substr(at), nullptr, 16)));
    return windows;
}

std::vector<int> XDisplay::WindowInfo(const WindowId& window, const std::vector<std::string>& labels) const
{
    std::vector<int> values(labels.size(), 0);
    for (const std::string& line : OutputLines(Tool({"xwininfo", "-id", window}).value_or("")))
        for (size_t i = 0; i < labels.size(); ++i)
            if (line.starts_with(labels[i]))
                values[i] = std::stoi(line.substr(line.find(':') + 1));
    return values;
}

WindowSize XDisplay::SizeOf(const WindowId& window) const
{
    const std::vector<int> values = WindowInfo(window, {"  Width:", "  Height:"});
    return {values[0], values[1]};
}

WindowPlace XDisplay::PlaceOf(const WindowId& window) const
{
    const std::vector<int> values =
        WindowInfo(window, {"  Absolute upper-left X:", "  Absolute upper-left Y:"});
    return {values[0], values[1]};
}

std::optional<FrameExtents> XDisplay::FrameOf(const WindowId& window) const
{
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 1": left, right, top, bottom
    const std::string text = Tool({"xprop", "-id", window, "_NET_FRAME_EXTENTS"}).value_or("");
    FrameExtents frame;
    if (std::sscanf(text.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &frame.Left, &frame.Right,
                    &frame.Top, &frame.Bottom) != 4)
        return FManager == WindowManager::I3 ? FrameByItsWindow(window) : std::nullopt;
    return frame;
}

std::optional<FrameExtents> XDisplay::FrameByItsWindow(const WindowId& window) const
{
    // "  Parent window id: 0x20007e \"[i3 con] container around 0x5619\"": the root window until the manager
    // has framed the window.
    WindowId parent;
    for (const std::string& line : OutputLines(Tool({"xwininfo", "-children", "-id", window}).value_or("")))
        if (line.starts_with("  Parent window id: ") && line.find("(the root window)") == std::string::npos)
            parent = std::to_string(std::stoul(line.substr(line.find("0x")), nullptr, 16));
    if (parent.empty())
        return std::nullopt;
    const std::vector<int> inner =
        WindowInfo(window, {"  Relative upper-left X:", "  Relative upper-left Y:", "  Width:", "  Height:"});
    const WindowSize outer = SizeOf(parent);
    return FrameExtents{inner[0], outer.Width - inner[2] - inner[0], inner[1],
                        outer.Height - inner[3] - inner[1]};
}

WindowSize XDisplay::ScreenSize() const
{
    WindowSize size;
    const std::string text = Tool({"xdotool", "getdisplaygeometry"}).value_or("");
    if (std::sscanf(text.c_str(), "%d %d", &size.Width, &size.Height) != 2)
        return {};
    return size;
}

MonitorPlace XDisplay::WorkArea() const
{
    // "_NET_WORKAREA(CARDINAL) = 0, 0, 1024, 580, 0, 0, 1024, 580": one area per virtual desktop, the same
    // on each.
    const std::string text = Tool({"xprop", "-root", "_NET_WORKAREA"}).value_or("");
    MonitorPlace area;
    if (std::sscanf(text.c_str(), "_NET_WORKAREA(CARDINAL) = %d, %d, %d, %d", &area.Left, &area.Top,
                    &area.Width, &area.Height) == 4)
        return area;
    // A manager that tells none leaves a window the whole screen, as the program takes it then, less the
    // manager's own bar (i3's). kwin tells one only once a panel's strut has narrowed it: on a desktop
    // without panels it tells none at all.
    const WindowSize screen = ScreenSize();
    const int belowTheBar = FManagersBar ? FManagersBar->Top + FManagersBar->Height : 0;
    return {0, belowTheBar, screen.Width, screen.Height - belowTheBar};
}

bool XDisplay::TellWorkArea(const MonitorPlace& area) const
{
    // As many areas as the manager tells now, one per virtual desktop: "= 0, 0, 1920, 1080, 0, 0, ...".
    const std::string told = Tool({"xprop", "-root", "_NET_WORKAREA"}).value_or("");
    const auto values = static_cast<size_t>(std::count(told.begin(), told.end(), ',')) + 1;
    const size_t desktops = std::max<size_t>(1, values / 4);
    std::string areas;
    for (size_t i = 0; i < desktops; ++i)
        areas += (i > 0 ? ", " : "") + std::to_string(area.Left) + ", " + std::to_string(area.Top) + ", " +
                 std::to_string(area.Width) + ", " + std::to_string(area.Height);
    return Tool({"xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", areas}).has_value();
}

std::string XDisplay::Property(const WindowId& window, const std::string& name) const
{
    return Tool({"xprop", "-id", window, name}).value_or("");
}

bool XDisplay::Withdrawn(const WindowId& window) const
{
    // "WM_STATE:  not found." once the manager has let it go; nothing for a window that has gone.
    const std::string state = Property(window, "WM_STATE");
    return state.empty() || state.find("not found") != std::string::npos ||
           state.find("window state: Withdrawn") != std::string::npos;
}

bool XDisplay::Viewable(const WindowId& window) const
{
    return Tool({"xwininfo", "-id", window}).value_or("").find("Map State: IsViewable") != std::string::npos;
}

bool XDisplay::PauseWindowManager(bool paused) const
{
    // Its whole process group: xfwm4 runs under the session bus started for it.
    return FWindowManager && FWindowManager->Pid() > 0 &&
           ::kill(-FWindowManager->Pid(), paused ? SIGSTOP : SIGCONT) == 0;
}

bool WindowManagerPause::Held() const
{
    return FPaused && WaitUntil([this] { return FDisplay.WindowManagerStopped(); });
}

bool XDisplay::ManagerCaughtUp() const
{
    const auto answers = [this] { return Tool({"i3-msg", "-t", "get_version"}).has_value(); };
    return FManager == WindowManager::I3 && answers() && answers();
}

bool XDisplay::WindowManagerStopped() const
{
    return FWindowManager && FWindowManager->Pid() > 0 && Stopped(FWindowManager->Pid());
}

bool XDisplay::Activate(const WindowId& window) const
{
    return Tool({"xdotool", "windowactivate", "--sync", window}).has_value();
}

bool XDisplay::Keys(const std::vector<std::string>& keys) const
{
    std::vector<std::string> argv{"xdotool", "key"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    return Tool(argv).has_value();
}

bool XDisplay::Type(const std::string& text) const
{
    return Tool({"xdotool", "type", "--delay", "10", text}).has_value();
}

bool XDisplay::Click(const WindowId& window, int x, int y) const
{
    return Tool({"xdotool", "mousemove", "--sync", "--window", window, std::to_string(x), std::to_string(y),
                 "click", "1"})
        .has_value();
}

bool XDisplay::MoveByRequest(const WindowId& window, WindowPlace place) const
{
    return Tool({"xdotool", "windowmove", window, std::to_string(place.Left), std::to_string(place.Top)})
        .has_value();
}

bool XDisplay::SwitchMonitor(size_t index, bool on) const
{
    if (index >= FMonitors.size())
        return false;
    std::vector<std::string> command = {"xrandr"};
    const std::vector<std::string> place = OutputPlace(index, FMonitors[index]);
    if (on)
        command.insert(command.end(), place.begin(), place.end());
    else
        command.insert(command.end(), {"--output", OutputName(index), "--off"});
    // Probed after, as a monitor plugged or unplugged is: see PlaceOutputs.
    return Tool(command).has_value() && Tool({"xrandr", "--query"}).has_value();
}

bool XDisplay::EndServer()
{
    // Asked to end, the server closes every client's connection and takes its socket and lock away.
    if (!FServer || FServer->Pid() < 0 || ::kill(FServer->Pid(), SIGTERM) != 0)
        return false;
    return WaitUntil([this] { return !FServer->Running(); });
}

void XDisplay::Screenshot(const std::string& name) const
{
    // The compositor's picture of its output: it writes "wayland-screenshot-<time>.png" where it runs.
    if (FManager == WindowManager::Weston) {
        SaveCompositorScreenshot(CompositorSocket(), name);
        return;
    }
    if (!Tool({"import", "-window", "root", PicturePath(name)}))
        ReportPictureNotSaved(name, "import failed or did not end in " +
                                        std::to_string(ReactionTime.count()) + " s");
}
