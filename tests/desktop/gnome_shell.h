#pragma once

#include "child_processes.h"
#include "window_image.h"
#include "x_display.h"

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// GNOME Shell as the Wayland compositor of a user's session, without a screen of its own (one virtual
// monitor), in a session bus and a runtime folder of its own: a program runs on it natively, as a Wayland
// client. The suite's own shell extension opens the shell's script evaluation to the test (the shell's
// unsafe mode), through which the test moves the pointer and presses keys as the shell's own virtual
// devices do, and reads what the shell knows of each window. Started once per test program, at the first
// call of TestGnomeShell; stopped at its end.

// A window of a program as the shell holds it.
struct ShellWindow
{
    std::string Title;
    MonitorPlace Frame;   // where it lies, its frame included
    bool PopUp = false;   // a pop-up of another window of its program, placed where that one asks
    bool Focused = false; // it has the keyboard
    bool Above = false;   // the shell keeps it above the other windows
    std::string Owner;    // the title of the window it belongs to; empty for none
};

class GnomeShell
{
public:
    explicit GnomeShell(WindowSize monitor);
    ~GnomeShell();
    GnomeShell(const GnomeShell&) = delete;
    GnomeShell& operator=(const GnomeShell&) = delete;

    // Why it did not start; empty once it has.
    const std::string& Error() const { return FError; }
    // Whether the shell cannot run on this machine (not installed, or ended at once): a test on it is
    // skipped, its reason said.
    bool Unavailable() const { return FUnavailable; }
    // What a program's environment needs to run on it as a Wayland client.
    EnvironmentChanges ClientEnvironment() const;

    // The part of the monitor the shell leaves to windows: all but its top bar.
    MonitorPlace WorkArea() const;
    // The windows of the process, from bottom to top as the shell stacks them.
    std::vector<ShellWindow> WindowsOf(pid_t pid) const;
    // Starts noting each window that takes the keyboard from now on.
    bool NoteFocusChanges() const;
    // The titles of the windows that took the keyboard since the noting began, in turn.
    std::vector<std::string> FocusChanges() const;

    // The pointer to a point of the screen, and its left button pressed or let go there.
    bool MovePointer(int x, int y) const;
    bool PressButton();
    bool ReleaseButton();
    // Lets the button go if a test left it held, so that the next test's press is one.
    void LetGoOfTheButton();
    // Presses keys, named as xdotool names them ("F12", "alt+F4", "Return"), in the window that has the
    // keyboard.
    bool Keys(const std::vector<std::string>& keys) const;

    // Saves the shell's picture of its monitor as <screenshots>/<name>.png; one that cannot be made is
    // reported (screen_pictures.h).
    void Screenshot(const std::string& name) const;
    // The pixels the shell shows in an area of its monitor; nullopt when it gave no picture.
    std::optional<WindowImage> Picture(const MonitorPlace& area) const;

private:
    // Runs the script in the shell; the text it answers (a script's string as it is), or nullopt when the
    // shell refused it or did not answer.
    std::optional<std::string> Evaluate(const std::string& script) const;
    bool Start(WindowSize monitor);
    // Writes the suite's extension and the settings that enable it and keep the desktop still.
    bool PrepareHome() const;

    std::string FFolder; // its home, runtime folder, settings and logs
    std::string FError;
    bool FUnavailable = false;
    bool FButtonHeld = false;
    std::unique_ptr<StartedProcess> FBus;
    std::unique_ptr<StartedProcess> FShell;
};

// The shell of this test program with a monitor of that size, started at the first call and kept until
// the program ends.
GnomeShell& TestGnomeShell(WindowSize monitor);
