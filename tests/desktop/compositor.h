#pragma once

#include "child_processes.h"
#include "x_display.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// weston, the Wayland compositor the desktop tests run the program under: asked through its own tools on
// its socket (the socket's file, an absolute path, is what a client takes for WAYLAND_DISPLAY).

// Runs a tool of the compositor's against its socket; its standard output, or nullopt when it failed or did
// not end.
std::optional<std::string> RunCompositorTool(const std::string& socket, const std::vector<std::string>& argv);

// The surfaces the compositor shows on its output, as its debugging tool tells them (it must have started
// with --debug). A window the compositor keeps minimized shows in none of them.
std::vector<CompositorView> ReadCompositorViews(const std::string& socket);

// Saves the compositor's picture of its output as <screenshots>/<name>.png; one that cannot be made is
// reported (screen_pictures.h).
void SaveCompositorScreenshot(const std::string& socket, const std::string& name);

// weston with its desktop shell (its panel along the top, no tray) in a window of the test's X display, as a
// user runs a Wayland desktop nested in another: its keyboard and mouse are the X display's, so that keys
// pressed while its window is active reach the window it has given the keyboard. A program runs on it
// natively, as a Wayland client. Stopped with the object.
class NestedCompositor
{
public:
    // Starts it on the display with an output of the size, and waits until its shell shows.
    NestedCompositor(XDisplay& display, WindowSize size);
    ~NestedCompositor();
    NestedCompositor(const NestedCompositor&) = delete;
    NestedCompositor& operator=(const NestedCompositor&) = delete;

    // Why it did not start; empty once it has.
    const std::string& Error() const { return FError; }
    // What a program's environment needs to run on it as a Wayland client.
    EnvironmentChanges ClientEnvironment() const;
    // The titles of the top-level windows it shows now.
    std::vector<std::string> ShownWindows() const;
    // Whether it shows a top-level window of that title now.
    bool Shows(const std::string& title) const;
    // Gives its window the X display's keyboard.
    bool Activate() const;
    void Screenshot(const std::string& name) const;

private:
    XDisplay& FDisplay;
    std::string FFolder; // its runtime folder, which holds its socket, and its log
    std::string FError;
    WindowId FWindow; // its window on the X display
    std::unique_ptr<StartedProcess> FWeston;
};
