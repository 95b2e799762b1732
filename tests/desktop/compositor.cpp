/*
 * Asks weston about itself by running its command-line tools against its socket and parsing the
 * text they print. The nested compositor is a weston process with a temporary folder of its own
 * for socket, settings and log; its constructor waits first for the shell, then for the X window,
 * and leaves an error text if a stage fails. Later queries rebuild the socket's path from that
 * folder and run a tool anew, so nothing about the shown windows is cached.
 */
#include "compositor.h"

#include "engine/test_media.h"
#include "screen_pictures.h"
#include "waiting.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The name of a nested compositor's socket in its folder.
constexpr const char* NestedSocket = "qm-nested";

// A top-level window's title in a view's description ("top-level window 'Options' of quillmark"); empty
// for other surfaces.
std::string TopLevelTitle(const std::string& description)
{
    const std::string marker = "top-level window '";
    const size_t start = description.find(marker);
    if (start == std::string::npos)
        return "";
    const size_t titleStart = start + marker.size();
    // The last quote ends the title, so one with an apostrophe stays whole. When the marker's own
    // quote is the last, end is titleStart - 1 and the result is empty.
    const size_t end = description.rfind('\'');
    return end > titleStart ? description.substr(titleStart, end - titleStart) : "";
}

} // namespace

std::optional<std::string> RunCompositorTool(const std::string& socket, const std::vector<std::string>& argv)
{
    const CommandResult result = RunCommand(argv, {{"WAYLAND_DISPLAY", socket}}, ReactionTime);
    if (!result.Finished || result.ExitStatus != 0)
        return std::nullopt;
    return result.Output;
}

std::vector<CompositorView> ReadCompositorViews(const std::string& socket)
{
    // "\tView 0 (role (null), PID 16554, surface ID 56, top-level window 'Quillmark 1.10', 0x55dd52b1a8a0):"
    // "\t\tposition: (68, 24) -> (1142, 833)"
    // "\t\t[opaque: (105, 82) -> (1105, 796)]"
    std::vector<CompositorView> views;
    // The leading space in a format matches the line's tabs. Position (68, 24) -> (1142, 833)
    // becomes left 68, top 24, width 1074, height 809.
    const auto corners = [](const std::string& line, const char* format, MonitorPlace& place) {
        int right = 0, bottom = 0;
        if (std::sscanf(line.c_str(), format, &place.Left, &place.Top, &right, &bottom) != 4)
            return;
        place.Width = right - place.Left;
        place.Height = bottom - place.Top;
    };
    const std::optional<std::string> graph = RunCompositorTool(socket, {"weston-debug", "scene-graph"});
    // A failed tool reads as no views, so callers that poll simply ask again.
    for (const std::string& line : OutputLines(graph.value_or(""))) {
        const size_t view = line.find("View ");
        if (view != std::string::npos && line.find("surface ID") != std::string::npos) {
            // Keeps what stands between the surface ID and the final address: "top-level window
            // 'Quillmark 1.10'" in the sample. Searching backwards for the end keeps commas within
            // a title.
            const size_t start = line.find(", ", line.find("surface ID")) + 2;
            views.push_back({line.substr(start, line.rfind(", ") - start), {}, {}});
        } else if (!views.empty()) {
            // Corner lines belong to the latest view header. Both formats are tried on each line,
            // and the one that does not match changes nothing.
            corners(line, " position: (%d, %d) -> (%d, %d)", views.back().Place);
            corners(line, " [opaque: (%d, %d) -> (%d, %d)]", views.back().Opaque);
        }
    }
    return views;
}

void SaveCompositorScreenshot(const std::string& socket, const std::string& name)
{
    // The tool writes "wayland-screenshot-<time>.png" into the folder it runs in.
    const std::string picture = PicturePath(name);
    std::error_code ignored;
    const std::string taken = test_media::MakeTempFolder("qm_compositor_picture");
    // env -C sets the tool's working folder, which RunCommand cannot. In a fresh folder the
    // picture is found without knowing the time in its name.
    if (!taken.empty() && RunCompositorTool(socket, {"env", "-C", taken, "weston-screenshooter"}))
        for (const auto& file : std::filesystem::directory_iterator(taken, ignored))
            std::filesystem::rename(file.path(), picture, ignored);
    if (!taken.empty())
        std::filesystem::remove_all(taken, ignored);
    if (!std::filesystem::exists(picture))
        ReportPictureNotSaved(name, "the compositor's tool wrote none");
}

NestedCompositor::NestedCompositor(XDisplay& display, WindowSize size) : FDisplay(display)
{
    FFolder = test_media::MakeTempFolder("qm_nested_compositor");
    if (FFolder.empty()) {
        FError = "no temporary folder for the compositor";
        return;
    }
    // Its X back end draws into a window of the display with the processor, and takes the display's
    // keyboard and mouse; the compositor never locks its screen while the test waits, and tells where it
    // shows each surface.
    const std::string log = FFolder + "/weston.log";
    // The private runtime folder lets several compositors use the same socket name, and the
    // changed home and configuration folders keep the user's own weston settings out.
    FWeston = std::make_unique<StartedProcess>(
        std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman", "--debug",
                                 "--idle-time=0", "--socket=" + std::string(NestedSocket),
                                 "--width=" + std::to_string(size.Width),
                                 "--height=" + std::to_string(size.Height)},
        EnvironmentChanges{{"DISPLAY", display.Name()},
                           {"XDG_RUNTIME_DIR", FFolder},
                           {"HOME", FFolder},
                           {"XDG_CONFIG_HOME", FFolder}},
        log);
    const auto shellShown = [this] {
        for (const CompositorView& view : ReadCompositorViews(FFolder + "/" + NestedSocket))
            if (view.Description.starts_with("panel"))
                return true;
        return false;
    };
    // The wait also ends early when weston exits, so Running() is asked again to tell that from a
    // shell that showed.
    if (!WaitUntil([&] { return !FWeston->Running() || shellShown(); }, StartTime) || !FWeston->Running()) {
        FError = "weston's desktop did not show in a window of the X display; its output:\n" +
                 test_media::ReadAll(log);
        return;
    }
    // Its window names itself only in the toolkits' way (_NET_WM_NAME), which the search does not read: it
    // is found by its class.
    const auto window = [&] {
        const std::vector<WindowId> found =
            display.Search({"--onlyvisible", "--class", "^Weston Compositor$"});
        return found.empty() ? WindowId() : found.front();
    };
    if (!WaitUntil([&] { return !window().empty(); })) {
        FError = "weston's window did not show on the X display";
        return;
    }
    FWindow = window();
}

NestedCompositor::~NestedCompositor()
{
    // Weston must end before its folder goes: left to member destruction, it would still be
    // running while its socket and log are deleted.
    FWeston.reset();
    std::error_code ignored;
    if (!FFolder.empty())
        std::filesystem::remove_all(FFolder, ignored);
}

EnvironmentChanges NestedCompositor::ClientEnvironment() const
{
    // A Wayland client takes an absolute socket path as it is, so the program can keep its own
    // XDG_RUNTIME_DIR.
    return {{"WAYLAND_DISPLAY", FFolder + "/" + NestedSocket}, {"QT_QPA_PLATFORM", "wayland"}};
}

std::vector<std::string> NestedCompositor::ShownWindows() const
{
    std::vector<std::string> titles;
    for (const CompositorView& view : ReadCompositorViews(FFolder + "/" + NestedSocket))
        if (std::string title = TopLevelTitle(view.Description); !title.empty())
            titles.push_back(std::move(title));
    return titles;
}

bool NestedCompositor::Shows(const std::string& title) const
{
    // Titles must match in full: "Options" does not find "Options 2".
    for (const std::string& shown : ShownWindows())
        if (shown == title)
            return true;
    return false;
}

bool NestedCompositor::Activate() const
{
    return FDisplay.Activate(FWindow);
}

void NestedCompositor::Screenshot(const std::string& name) const
{
    SaveCompositorScreenshot(FFolder + "/" + NestedSocket, name);
}
