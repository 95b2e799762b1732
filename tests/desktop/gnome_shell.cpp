/*
 * Starts a headless GNOME Shell in a temporary home on a private session bus, and lets tests drive
 * it and ask about its windows. Nearly everything passes through Evaluate, which sends JavaScript
 * to the shell's Eval method and returns the value as text; the pictures use the shell's
 * screenshot service. PrepareHome must write the extension and settings before Start launches the
 * shell, or Eval refuses to answer. Start also leaves a virtual pointer and keyboard in the
 * shell's global object, which the pointer, button and key methods need. One shell per monitor
 * size is shared by the tests until the program ends.
 */
#include "gnome_shell.h"

#include "engine/test_media.h"
#include "screen_pictures.h"
#include "waiting.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

// The name of the shell's socket in its runtime folder.
constexpr const char* ShellSocket = "qm-gnome";
// The suite's extension, which puts the shell into its unsafe mode: its script evaluation then answers
// any caller, as it does for the shell's own tests. The desktop also shows no notification banners over
// the windows (it tells the user of its unsafe mode and of a session of the administrator in them),
// draws no animations, and neither blanks nor locks the screen while a test waits.
constexpr const char* ExtensionId = "quillmark-suite@tests";
constexpr const char* ExtensionScript = "function init() {}\n"
                                        "function enable() { global.context.unsafe_mode = true; }\n"
                                        "function disable() {}\n";
// The keyfile form of GSettings: each group is a schema's path, each value is GVariant text, so
// idle-delay carries its type. The extension's name here repeats ExtensionId by hand; if the two
// differ, the shell does not enable the extension.
constexpr const char* ShellSettings = "[org/gnome/shell]\n"
                                      "enabled-extensions=['quillmark-suite@tests']\n"
                                      "[org/gnome/desktop/notifications]\n"
                                      "show-banners=false\n"
                                      "[org/gnome/desktop/interface]\n"
                                      "enable-animations=false\n"
                                      "[org/gnome/desktop/session]\n"
                                      "idle-delay=uint32 0\n"
                                      "[org/gnome/desktop/screensaver]\n"
                                      "lock-enabled=false\n";

// Stops the shells when the test program ends, after its last test.
class ShellEnvironment : public ::testing::Environment
{
public:
    // Runs while the test framework is still up, so the shells end here and not in the destruction
    // of static objects after main.
    void TearDown() override { Shells.clear(); }
    std::map<std::pair<int, int>, std::unique_ptr<GnomeShell>> Shells; // by the monitor's width and height
};

// Registered during static initialisation, so before main runs the tests. The framework takes
// ownership of the environment and deletes it; this pointer must not.
ShellEnvironment* const TheShells = [] {
    auto* environment = new ShellEnvironment;
    ::testing::AddGlobalTestEnvironment(environment);
    return environment;
}();

// The text a JSON string stands for (the shell answers each script's value as JSON).
std::string JsonString(const std::string& json)
{
    // A value that is no JSON string passes through as it stands: a script yielding a boolean
    // comes back as the text false, which Start compares with.
    if (json.size() < 2 || json.front() != '"' || json.back() != '"')
        return json;
    std::string text;
    for (size_t i = 1; i + 1 < json.size(); ++i) {
        // A backslash counts as an escape only with a character between it and the closing quote;
        // otherwise it is copied like any other.
        if (json[i] != '\\' || i + 2 >= json.size()) {
            text += json[i];
            continue;
        }
        const char escaped = json[++i];
        switch (escaped) {
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case 'u': { // a character of the Basic Multilingual Plane, as UTF-8
            // Here i stands on the u, with four hexadecimal digits after it. Adding 4 puts i on
            // the last digit, and the loop's own step goes past it.
            const unsigned code = std::stoul(json.substr(i + 1, 4), nullptr, 16);
            i += 4;
            if (code < 0x80) {
                text += static_cast<char>(code);
            } else if (code < 0x800) {
                text += static_cast<char>(0xC0 | (code >> 6));
                text += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                text += static_cast<char>(0xE0 | (code >> 12));
                text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (code & 0x3F));
            }
            break;
        }
        default: // \" \\ \/
            text += escaped;
        }
    }
    return text;
}

// Splits at tabs. An empty field between two tabs is kept, but one after the last tab is not:
// "a\t\tb" gives three fields, "a\t" only one. WindowsOf has to allow for this.
std::vector<std::string> TabFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// The shell's name of a key as xdotool names it: the modifiers by their left keys.
std::string KeyName(const std::string& key)
{
    static const std::map<std::string, std::string> modifiers = {
        {"alt", "Alt_L"}, {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"super", "Super_L"}};
    // Only the four modifiers are renamed; any other key keeps the name it was given.
    const auto found = modifiers.find(key);
    return found != modifiers.end() ? found->second : key;
}

} // namespace

// Makes the shell on the first request for a monitor size and returns the same one afterwards. One
// that failed to start is kept as well, so its failure costs the waiting time once and each later
// caller finds the same error. The reference holds until the environment's TearDown.
GnomeShell& TestGnomeShell(WindowSize monitor)
{
    std::unique_ptr<GnomeShell>& shell = TheShells->Shells[{monitor.Width, monitor.Height}];
    if (!shell)
        shell = std::make_unique<GnomeShell>(monitor);
    return *shell;
}

// Failure is not thrown but left as text in FError. Start's result can be ignored here because it
// sets FError itself on each path that returns false.
GnomeShell::GnomeShell(WindowSize monitor)
{
    FFolder = test_media::MakeTempFolder("qm_gnome_shell");
    if (FFolder.empty())
        FError = "no temporary folder for the shell";
    else if (!PrepareHome())
        FError = "the shell's home could not be written";
    else
        Start(monitor);
}

GnomeShell::~GnomeShell()
{
    // The shell goes before the bus it is connected to, and the folder last, since it holds the
    // bus's socket, the shell's home and the logs of both.
    FShell.reset();
    FBus.reset();
    std::error_code ignored;
    if (!FFolder.empty())
        std::filesystem::remove_all(FFolder, ignored);
}

bool GnomeShell::PrepareHome() const
{
    namespace fs = std::filesystem;
    std::error_code error;
    // These paths must agree with the XDG variables Start sets: the shell looks for extensions
    // under its data folder, and the keyfile backend reads glib-2.0/settings/keyfile under its
    // configuration folder.
    const fs::path extension = fs::path(FFolder) / "data/gnome-shell/extensions" / ExtensionId;
    for (const fs::path& folder : {extension, fs::path(FFolder) / "config/glib-2.0/settings",
                                   fs::path(FFolder) / "runtime", fs::path(FFolder) / "cache"})
        fs::create_directories(folder, error);
    // The shell's clients want their runtime folder private.
    fs::permissions(fs::path(FFolder) / "runtime", fs::perms::owner_all, error);
    // The uuid must equal the name of the extension's folder, hence ExtensionId in both places.
    // The shell compares the versions listed here with its own.
    std::ofstream(extension / "metadata.json") << "{\"uuid\": \"" << ExtensionId
                                               << "\", \"name\": \"Quillmark's desktop suite\", "
                                                  "\"description\": \"Lets the tests drive the shell\", "
                                                  "\"shell-version\": [\"43\"]}\n";
    std::ofstream(extension / "extension.js") << ExtensionScript;
    std::ofstream(fs::path(FFolder) / "config/glib-2.0/settings/keyfile") << ShellSettings;
    // The script can exist only if its folder could be made, so this covers the folder too.
    return !error && fs::exists(extension / "extension.js");
}

bool GnomeShell::Start(WindowSize monitor)
{
    const std::string bus = "unix:path=" + FFolder + "/bus";
    FBus = std::make_unique<StartedProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--address=" + bus},
        EnvironmentChanges{}, FFolder + "/bus.log");
    // The wait also ends when the daemon does, so that a failed start is reported at once and not
    // after the full time. The second test then tells a daemon that ended from one whose socket
    // appeared.
    if (!WaitUntil([&] { return std::filesystem::exists(FFolder + "/bus") || !FBus->Running(); }) ||
        !FBus->Running()) {
        FError = "no session bus for the shell; its output:\n" + test_media::ReadAll(FFolder + "/bus.log");
        return false;
    }
    // The settings are read from the home's file, not a service of the session. The shell asks the
    // system's login manager about the session, which the machine need not run: the session bus stands in
    // for the system's, where it finds none.
    const std::string log = FFolder + "/gnome-shell.log";
    // No graphics hardware or X server is needed: the only monitor is a virtual one, its size
    // given as for example 1366x768. The Wayland socket is made in XDG_RUNTIME_DIR, where
    // ClientEnvironment points the programs under test.
    FShell = std::make_unique<StartedProcess>(
        std::vector<std::string>{"gnome-shell", "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                                 std::to_string(monitor.Width) + "x" + std::to_string(monitor.Height),
                                 std::string("--wayland-display=") + ShellSocket},
        EnvironmentChanges{{"HOME", FFolder},
                           {"XDG_RUNTIME_DIR", FFolder + "/runtime"},
                           {"XDG_CONFIG_HOME", FFolder + "/config"},
                           {"XDG_DATA_HOME", FFolder + "/data"},
                           {"XDG_CACHE_HOME", FFolder + "/cache"},
                           {"GSETTINGS_BACKEND", "keyfile"},
                           {"DBUS_SESSION_BUS_ADDRESS", bus},
                           {"DBUS_SYSTEM_BUS_ADDRESS", bus}},
        log);
    // Until the shell is on the bus, Evaluate has no value, which does not equal "false", so the
    // wait simply goes on.
    const auto started = [this] { return Evaluate("Main.layoutManager._startingUp") == "false"; };
    if (!WaitUntil([&] { return !FShell->Running() || started(); }, StartTime) || !FShell->Running()) {
        // Unavailable means that the shell's process ended by itself. One that still runs but was
        // not ready within StartTime is an error only.
        FUnavailable = !FShell->Running();
        FError = "GNOME Shell did not start (is it installed?); its output:\n" + test_media::ReadAll(log);
        return false;
    }
    // The desktop opens on its overview; the virtual pointer and keyboard take a moment to be added, which
    // the pointer's first move waits for.
    if (!Evaluate("Main.overview.hide(); const C = imports.gi.Clutter;"
                  "const seat = C.get_default_backend().get_default_seat();"
                  "globalThis.qmPointer = seat.create_virtual_device(C.InputDeviceType.POINTER_DEVICE);"
                  "globalThis.qmKeyboard = seat.create_virtual_device(C.InputDeviceType.KEYBOARD_DEVICE);"
                  "'ready'") ||
        !WaitUntil([this] { return Evaluate("Main.overview.visible") == "false"; }) || !MovePointer(1, 1)) {
        FError = "GNOME Shell's overview or its virtual pointer did not answer; its output:\n" +
                 test_media::ReadAll(log);
        return false;
    }
    return true;
}

// The socket is named by its path, so a client finds it without taking over the shell's
// XDG_RUNTIME_DIR.
EnvironmentChanges GnomeShell::ClientEnvironment() const
{
    return {{"WAYLAND_DISPLAY", FFolder + "/runtime/" + ShellSocket}, {"QT_QPA_PLATFORM", "wayland"}};
}

// Returns the value of the script's last expression, or nothing when the call fails, the script
// throws or the answer is empty. Scripts run for their effect therefore end in a word such as
// 'ready', which shows that they ran to the end. A const lasts for one script only; what later
// scripts need is put into globalThis.
std::optional<std::string> GnomeShell::Evaluate(const std::string& script) const
{
    // "method return ...\n   boolean true\n   string ""answer""\n": the value as JSON, its quotes as sent.
    const CommandResult result =
        RunCommand({"dbus-send", "--session", "--print-reply", "--dest=org.gnome.Shell", "/org/gnome/Shell",
                    "org.gnome.Shell.Eval", "string:" + script},
                   {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + FFolder + "/bus"}}, ReactionTime);
    // The value has quotes of its own, so it is taken from the first marker to the last quote of
    // the output: string ""ready"" yields "ready" with its quotes, which JsonString then removes.
    const std::string marker = "string \"";
    const size_t start = result.Output.find(marker);
    const size_t end = result.Output.rfind('"');
    // The boolean is Eval's own report of success; it is false when the script threw.
    if (!result.Finished || result.ExitStatus != 0 ||
        result.Output.find("boolean true") == std::string::npos || start == std::string::npos ||
        end <= start + marker.size())
        return std::nullopt;
    return JsonString(result.Output.substr(start + marker.size(), end - start - marker.size()));
}

MonitorPlace GnomeShell::WorkArea() const
{
    const std::vector<std::string> f = TabFields(
        Evaluate("const r = global.workspace_manager.get_active_workspace().get_work_area_for_monitor(0);"
                 "[r.x, r.y, r.width, r.height].join('\\t')")
            .value_or(""));
    // No answer from the shell ends here as well, as an empty line has no four fields.
    if (f.size() != 4)
        return {};
    return {std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3])};
}

// The script writes one line per window of the process, its fields separated by tabs, in the order
// in which they are read below. The numbers and indices there must change together with the
// script.
std::vector<ShellWindow> GnomeShell::WindowsOf(pid_t pid) const
{
    const std::optional<std::string> listed = Evaluate(
        "const M = imports.gi.Meta; const T = M.WindowType;"
        "const popUps = [T.DROPDOWN_MENU, T.POPUP_MENU, T.TOOLTIP, T.COMBO];"
        "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_pid() === " +
        std::to_string(pid) +
        ").map(w => { const r = w.get_frame_rect(); const o = w.get_transient_for();"
        "return [w.get_title() || '', r.x, r.y, r.width, r.height, popUps.includes(w.get_window_type()),"
        "w.has_focus(), w.is_above(), o ? o.get_title() : ''].join('\\t'); }).join('\\n')");
    std::vector<ShellWindow> windows;
    for (const std::string& line : OutputLines(listed.value_or(""))) {
        const std::vector<std::string> f = TabFields(line);
        // A window without an owner has an empty ninth field, which TabFields drops, so eight
        // fields are a whole line and the owner is then left empty.
        if (f.size() < 8)
            continue;
        windows.push_back({f[0],
                           {std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])},
                           f[5] == "true",
                           f[6] == "true",
                           f[7] == "true",
                           f.size() > 8 ? f[8] : ""});
    }
    return windows;
}

// Starts the list afresh on each call but connects the handler only once: the connection's id is
// kept in qmFocusNoted, and a second handler would note each change twice. The handler looks the
// list up by name at each change, so it fills the new one.
bool GnomeShell::NoteFocusChanges() const
{
    return Evaluate("globalThis.qmFocusChanges = [];"
                    "if (!globalThis.qmFocusNoted) globalThis.qmFocusNoted = global.display.connect("
                    "'notify::focus-window', () => { const w = global.display.focus_window;"
                    "qmFocusChanges.push(w ? w.get_title() || '(untitled)' : '(none)'); });"
                    "'noting'") == "noting";
}

// The titles in the order in which the windows got the focus since the last NoteFocusChanges,
// which has to come first: without it the script throws and counts as an empty answer.
std::vector<std::string> GnomeShell::FocusChanges() const
{
    return OutputLines(Evaluate("qmFocusChanges.join('\\n')").value_or(""));
}

bool GnomeShell::MovePointer(int x, int y) const
{
    // A virtual pointer just added takes no move until the shell has added it: the move is made again.
    const std::string point = std::to_string(x) + "," + std::to_string(y);
    // The shell's pointer is asked for x, y and the modifiers; the first two joined are compared
    // as text, "1,1" for the move in Start.
    const auto there = [&] { return Evaluate("global.get_pointer().slice(0, 2).join(',')") == point; };
    const auto deadline = DeadlineAfter(ReactionTime);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Evaluate("qmPointer.notify_absolute_motion(imports.gi.GLib.get_monotonic_time(), " + point +
                     "); 'moved'") != "moved")
            return false;
        // Each move has a second to show before it is sent again, until ReactionTime is over.
        if (WaitUntil(there, Seconds{1}))
            return true;
    }
    return false;
}

bool GnomeShell::PressButton()
{
    // Set before the script is sent, so that a press whose answer is lost is still released by
    // LetGoOfTheButton.
    FButtonHeld = true;
    return Evaluate(
               "const C = imports.gi.Clutter; qmPointer.notify_button(imports.gi.GLib.get_monotonic_time(),"
               "C.BUTTON_PRIMARY, C.ButtonState.PRESSED); 'pressed'") == "pressed";
}

bool GnomeShell::ReleaseButton()
{
    FButtonHeld = false;
    return Evaluate(
               "const C = imports.gi.Clutter; qmPointer.notify_button(imports.gi.GLib.get_monotonic_time(),"
               "C.BUTTON_PRIMARY, C.ButtonState.RELEASED); 'released'") == "released";
}

// For clean-up after a test: the shell is shared, and a button left down would reach into the next
// test. Does nothing when no press is outstanding.
void GnomeShell::LetGoOfTheButton()
{
    if (FButtonHeld)
        ReleaseButton();
}

// Sends all combinations in one script. "ctrl+a" becomes: Control_L down, a down, a up, Control_L
// up. As + separates the keys, the plus key itself has to be given by its name, plus.
bool GnomeShell::Keys(const std::vector<std::string>& keys) const
{
    // Clutter's constant for an unknown name is undefined; throwing makes Evaluate return nothing
    // and Keys false, so a misspelt key does not pass unnoticed.
    std::string script = "const C = imports.gi.Clutter; const now = imports.gi.GLib.get_monotonic_time;"
                         "const key = (name, state) => { if (C['KEY_' + name] === undefined) throw name;"
                         "qmKeyboard.notify_keyval(now(), C['KEY_' + name], state); };";
    for (const std::string& combination : keys) {
        std::vector<std::string> held;
        std::istringstream in(combination);
        for (std::string key; std::getline(in, key, '+');)
            held.push_back(KeyName(key));
        for (const std::string& key : held)
            script += "key('" + key + "', C.KeyState.PRESSED);";
        // Released in reverse order, so that the modifiers are still down when the last key goes
        // up.
        for (auto key = held.rbegin(); key != held.rend(); ++key)
            script += "key('" + *key + "', C.KeyState.RELEASED);";
    }
    return Evaluate(script + "'pressed'") == "pressed";
}

void GnomeShell::Screenshot(const std::string& name) const
{
    const std::string picture = PicturePath(name);
    // The screenshot service also limits its callers unless the shell is in unsafe mode. The two
    // booleans leave out the pointer and the flash.
    RunCommand({"dbus-send", "--session", "--print-reply", "--dest=org.gnome.Shell.Screenshot",
                "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot.Screenshot", "boolean:false",
                "boolean:false", "string:" + picture},
               {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + FFolder + "/bus"}}, ReactionTime);
    // Success is judged by the file alone; a missing picture is reported and does not fail the
    // test here.
    if (!std::filesystem::exists(picture))
        ReportPictureNotSaved(name, "the shell wrote none");
}

std::optional<WindowImage> GnomeShell::Picture(const MonitorPlace& area) const
{
    const std::string picture = FFolder + "/area.png";
    std::error_code ignored;
    // Without this, a screenshot that failed would leave the previous area's picture to be read as
    // the new one.
    std::filesystem::remove(picture, ignored);
    RunCommand({"dbus-send", "--session", "--print-reply", "--dest=org.gnome.Shell.Screenshot",
                "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot.ScreenshotArea",
                "int32:" + std::to_string(area.Left), "int32:" + std::to_string(area.Top),
                "int32:" + std::to_string(area.Width), "int32:" + std::to_string(area.Height),
                "boolean:false", "string:" + picture},
               {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + FFolder + "/bus"}}, ReactionTime);
    // ffmpeg reads the picture back as its bytes of red, green and blue, row by row.
    const CommandResult pixels =
        RunCommand({"ffmpeg", "-v", "error", "-i", picture, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    // The size must match exactly: an area of 100 by 50 has 5000 pixels and needs 15000 bytes. A
    // picture of another size would shift the rows.
    const size_t count = static_cast<size_t>(area.Width) * area.Height;
    if (!pixels.Finished || pixels.ExitStatus != 0 || pixels.Output.size() != count * 3)
        return std::nullopt;
    WindowImage image{area.Width, area.Height, {}};
    for (size_t i = 0; i < count; ++i) {
        const auto byte = [&](size_t k) {
            // By way of uint8_t, because a char may be signed and 0xFF would otherwise widen to
            // 0xFFFFFFFF and spill into the other colours.
            return static_cast<uint32_t>(static_cast<uint8_t>(pixels.Output[i * 3 + k]));
        };
        // Packed as 0xRRGGBB: the bytes 255, 128, 0 become 0xFF8000.
        image.Pixels.push_back(byte(0) << 16 | byte(1) << 8 | byte(2));
    }
    return image;
}
