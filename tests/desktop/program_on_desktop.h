#pragma once

#include "child_processes.h"
#include "program_copy.h"
#include "x_display.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The built program run as a user runs it, on the test display, driven only with real key presses through
// the X server. Each test has its own copy of the program (so its own settings) and ends whatever it
// started; a picture of the screen at the end of each test goes to the screenshot folder.
class ProgramOnDesktop : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The size of the screen the test runs on; a fixture overrides it for a smaller or larger desktop.
    virtual WindowSize Screen() const { return DefaultScreen; }
    // The window manager of the test's desktop; a fixture overrides it to try the program under another.
    virtual WindowManager Manager() const { return WindowManager::Openbox; }
    // The display the test runs on: one screen of that size under that window manager unless a fixture asks
    // for several monitors.
    virtual XDisplay& Desktop() const { return TestDisplay(Screen(), Manager()); }

    // Starts the program with the arguments (and the environment's variables changed as given) and waits for
    // its main window, which it activates; a fatal failure when the window does not show.
    void StartProgram(const std::vector<std::string>& arguments = {}, const EnvironmentChanges& changes = {});
    // Only starts it so, on the X server of the test's display unless the changes say otherwise; a fatal
    // failure when it could not be started.
    void LaunchProgram(const std::vector<std::string>& arguments, const EnvironmentChanges& changes);
    // Presses Ctrl+E and waits until the file converts: the encoder runs and the title shows the progress.
    // When the run shows the progress window, it also waits until that window has taken the focus.
    void StartConversion();
    // Waits for the program to end by itself.
    bool WaitForProgramEnd();
    // The encoders the program is running now.
    std::vector<pid_t> EncoderProcesses() const;
    // Whether the program is idle: its title is its own (no run shows its progress there) and no encoder
    // runs.
    bool Idle() const;
    // How much an encoder has written of the output it writes into the folder: the file the program hands
    // it, one in the folder that it holds open and that has no name there yet. 0 before it has written any.
    uintmax_t UnfinishedOutputWritten(const std::string& folder) const;

    // Activates the main window and presses the keys there.
    void PressInMainWindow(const std::vector<std::string>& keys);
    // Clicks a point of the window's client area and waits until the program has the click. The window
    // manager may hold a click for as long as it takes to let it through to the window (it grabs the button
    // to raise and focus the window it lands on), while the keys pressed after it go on at once: a key meant
    // for the control clicked waits for this.
    void ClickInto(const WindowId& window, int x, int y);
    // Presses the keys in whatever window is active.
    void Press(const std::vector<std::string>& keys);
    std::string MainTitle() const;
    // How many of the program's windows show, a menu's among them (a menu's window has no title: they are
    // counted by their class).
    long ProgramWindowsShown() const;
    // Waits for a visible window whose title matches the pattern; its id, or empty.
    WindowId WaitForWindow(const std::string& titlePattern) const;
    // Waits until no visible window's title matches the pattern.
    bool WaitForNoWindow(const std::string& titlePattern) const;
    // Waits until the window is hidden or gone (when another of the same title may show right after it),
    // and the window manager has let it go: a key that shows it again is then answered.
    bool WaitForWindowGone(const WindowId& window) const;
    // The visible titles, one per line, for failure messages.
    std::string DescribeWindows() const;
    // Whether the window manager has given the window the keyboard (at once or a little later).
    bool HasKeyboard(const WindowId& window) const;
    // The title of the window that has the keyboard, for failure messages.
    std::string ActiveTitle() const;

    // What the program has written on its standard output and error.
    std::string LogFile() const;
    // A copy of a media file in the copy's media folder, under the given name.
    std::string PlaceMedia(const std::string& source, const std::string& name) const;

    XDisplay* Display = nullptr;
    ProgramCopy Copy;
    std::unique_ptr<StartedProcess> Program;
    WindowId MainWindow;
};

// The main window's title outside a conversion: the program's name and version.
inline constexpr const char* MainTitlePattern = "^Quillmark [0-9]";
// The main window's title once the encoder has got on with a file: "(1/2) 40% - Quillmark" (each file
// starts at 0 %).
inline constexpr const char* ProgressTitlePattern = "^\\([0-9]+/[0-9]+\\) [1-9][0-9]*% - ";
// The progress window's title.
inline constexpr const char* ProgressWindowPattern = "^Progress";
