/*
 * Runs a copy of the program on a test display, drives it with keys and clicks, and reads what it
 * did from window titles, window lists and /proc. SetUp picks the display, LaunchProgram starts
 * the process, and StartProgram also fills MainWindow, which the helpers for the main window's
 * keys and title need. The program and the window manager act in their own time, so the waits poll
 * a condition through WaitUntil. TearDown takes the picture and reports on the process before
 * letting it go.
 */
#include "program_on_desktop.h"

#include "engine/test_media.h"
#include "waiting.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>

void ProgramOnDesktop::SetUp()
{
    Display = &Desktop();
    // This comes before the check of Error() below: a manager that cannot start here skips the
    // test, while another display error fails it.
    if (Display->ManagerUnavailable())
        GTEST_SKIP() << "The window manager cannot start on this machine: " << Display->Error();
    ASSERT_EQ(Display->Error(), "");
    ASSERT_NE(Copy.Folder(), "") << "The program could not be copied from " << QM_PROGRAM_PATH;
}

void ProgramOnDesktop::TearDown()
{
    // GoogleTest calls TearDown even after SetUp has skipped or failed, so a display in error, a
    // missing copy and a program never started are each checked for.
    if (Display && Display->Error().empty()) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's names hold slashes: "UnderEachManager/Suite", "Test/openbox".
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        Display->Screenshot(name);
    }
    if (HasFailure() && Program && !Program->Running())
        std::cerr << "The program ended with " << Program->HowItEnded() << "\n";
    if (HasFailure() && !Copy.Folder().empty())
        std::cerr << "The program's output:\n" << test_media::ReadAll(LogFile()) << "\n";
    // Let go here, while the copy's folder still exists: Copy removes it only when the fixture is
    // destroyed.
    Program.reset();
}

std::string ProgramOnDesktop::LogFile() const
{
    return Copy.Folder() + "/program.log";
}

void ProgramOnDesktop::StartProgram(const std::vector<std::string>& arguments,
                                    const EnvironmentChanges& changes)
{
    ASSERT_NO_FATAL_FAILURE(LaunchProgram(arguments, changes));
    // A test may start the program more than once. An id left from the start before would end the
    // wait below at its first poll.
    MainWindow.clear();
    ASSERT_TRUE(WaitUntil(
        [this] {
            const auto windows = Display->VisibleWindows(MainTitlePattern);
            if (!windows.empty())
                MainWindow = windows.front().first;
            // A program that ends at its start also ends the wait, and the check of MainWindow
            // then fails at once instead of after the whole StartTime.
            return !MainWindow.empty() || !Program->Running();
        },
        StartTime));
    ASSERT_NE(MainWindow, "") << "The main window did not show; windows:\n" << DescribeWindows();
    ASSERT_TRUE(Display->Activate(MainWindow));
}

void ProgramOnDesktop::LaunchProgram(const std::vector<std::string>& arguments,
                                     const EnvironmentChanges& changes)
{
    std::vector<std::string> argv{Copy.Executable()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // In the sanitizer build the leak check at the program's end would report, and end the program with a
    // status of its own for, what the desktop's libraries keep until the process ends: the session bus
    // library's read buffer and the font configuration's cache. Ours are still reported.
    const std::string leakSuppressions = Copy.Folder() + "/library_leaks.supp";
    std::ofstream(leakSuppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\n";
    EnvironmentChanges environment{{"DISPLAY", Display->Name()},
                                   {"QT_QPA_PLATFORM", "xcb"},
                                   {"HOME", Copy.Home()},
                                   {"XDG_CONFIG_HOME", Copy.Home() + "/.config"},
                                   {"XDG_DATA_HOME", Copy.Home() + "/.local/share"},
                                   {"XDG_RUNTIME_DIR", Copy.Folder() + "/runtime"},
                                   {"LSAN_OPTIONS", "suppressions=" + leakSuppressions}};
    // The caller's changes go in last and so replace the values above: a test that passes DISPLAY
    // with a relay's name puts the program on the relay.
    for (const auto& [name, value] : changes)
        environment[name] = value;
    Program = std::make_unique<StartedProcess>(argv, environment, LogFile());
    ASSERT_GT(Program->Pid(), 0) << "The program could not be started";
}

void ProgramOnDesktop::StartConversion()
{
    // Read before the key press, since afterwards a window shown by the run could not be told from
    // one already open, which need not take the focus again.
    const bool progressShown = !Display->VisibleWindows(ProgressWindowPattern).empty();
    PressInMainWindow({"ctrl+e"});
    const std::regex progress(ProgressTitlePattern);
    ASSERT_TRUE(WaitUntil([&] {
        return std::regex_search(MainTitle(), progress) && !EncoderProcesses().empty();
    })) << "No conversion started; windows:\n"
        << DescribeWindows();
    if (progressShown)
        return;
    // The progress window the run shows asks for the focus once the program hears that the window manager
    // has mapped it; on a busy machine that comes after the conversion has started, so a key pressed in the
    // main window before then may reach the progress window instead (Alt+F4 would abort the run).
    ASSERT_TRUE(WaitUntil([&] {
        const auto windows = Display->VisibleWindows(ProgressWindowPattern);
        return !windows.empty() && Display->ActiveWindow() == windows.front().first;
    })) << "The progress window did not take the focus; windows:\n"
        << DescribeWindows();
}

bool ProgramOnDesktop::WaitForProgramEnd()
{
    return WaitUntil([this] { return !Program->Running(); });
}

std::vector<pid_t> ProgramOnDesktop::EncoderProcesses() const
{
    std::vector<pid_t> encoders = ChildProcesses(Program->Pid());
    std::erase_if(encoders, [](pid_t pid) { return ProcessName(pid) != "ffmpeg"; });
    return encoders;
}

bool ProgramOnDesktop::Idle() const
{
    // The pattern is anchored at the title's start, so "(1/2) 40% - Quillmark" does not match it
    // and counts as busy.
    return std::regex_search(MainTitle(), std::regex(MainTitlePattern)) && EncoderProcesses().empty();
}

uintmax_t ProgramOnDesktop::UnfinishedOutputWritten(const std::string& folder) const
{
    // The slash keeps a folder whose name merely begins the same from matching: "/a/media/" does
    // not begin "/a/media2/x".
    const std::string inFolder = folder + "/";
    uintmax_t written = 0;
    for (const pid_t encoder : EncoderProcesses()) {
        std::error_code error;
        // An encoder may end between being listed and being read. With the error code, a folder
        // that cannot be opened gives an empty loop instead of an exception.
        for (const auto& fd :
             std::filesystem::directory_iterator("/proc/" + std::to_string(encoder) + "/fd", error)) {
            const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
            // Linux ends the link's text with " (deleted)" for an open file that has no name,
            // which leaves out the inputs and outputs that have one.
            if (error || !target.starts_with(inFolder) || !target.ends_with(" (deleted)"))
                continue;
            // The size is asked through the descriptor's entry in /proc, which leads to the open
            // file itself; the path in target names nothing that could be opened.
            const uintmax_t size = std::filesystem::file_size(fd.path(), error);
            // The largest file counts, not the sum: 4096 and 1024 bytes give 4096.
            if (!error)
                written = std::max(written, size);
        }
    }
    return written;
}

void ProgramOnDesktop::PressInMainWindow(const std::vector<std::string>& keys)
{
    // A failure here returns before the keys go to some other window, but only from this helper: a
    // caller that must stop too wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(Display->Activate(MainWindow)) << "The main window could not be activated";
    Press(keys);
}

void ProgramOnDesktop::ClickInto(const WindowId& window, int x, int y)
{
    // The toolkit stamps the window with the time of each click it takes.
    const std::string clickTime = Display->Property(window, "_NET_WM_USER_TIME");
    // The old stamp has to be read before the click. Read afterwards, it could already be the new
    // one, and the wait would see no change.
    ASSERT_TRUE(Display->Click(window, x, y));
    ASSERT_TRUE(WaitUntil([&] { return Display->Property(window, "_NET_WM_USER_TIME") != clickTime; }))
        << "The click did not reach the program";
}

void ProgramOnDesktop::Press(const std::vector<std::string>& keys)
{
    ASSERT_TRUE(Display->Keys(keys));
}

long ProgramOnDesktop::ProgramWindowsShown() const
{
    return static_cast<long>(Display->Search({"--onlyvisible", "--class", "quillmark"}).size());
}

std::string ProgramOnDesktop::MainTitle() const
{
    return Display->Title(MainWindow);
}

WindowId ProgramOnDesktop::WaitForWindow(const std::string& titlePattern) const
{
    WindowId found;
    // The wait's own result is not needed: when the time runs out, found is still empty, which is
    // the answer for no window. Of several matches the first listed is taken.
    WaitUntil([&] {
        const auto windows = Display->VisibleWindows(titlePattern);
        if (!windows.empty())
            found = windows.front().first;
        return !found.empty();
    });
    return found;
}

bool ProgramOnDesktop::WaitForNoWindow(const std::string& titlePattern) const
{
    return WaitUntil([&] { return Display->VisibleWindows(titlePattern).empty(); });
}

bool ProgramOnDesktop::WaitForWindowGone(const WindowId& window) const
{
    // The id is compared, not the title, so a new window with the same title does not prolong the
    // wait. Both conditions must hold in the same poll.
    return WaitUntil([&] {
        const auto windows = Display->VisibleWindows();
        return std::none_of(windows.begin(), windows.end(),
                            [&](const auto& w) { return w.first == window; }) &&
               Display->Withdrawn(window);
    });
}

bool ProgramOnDesktop::HasKeyboard(const WindowId& window) const
{
    // False comes only once the time allowed has run out, so expecting a window not to have the
    // keyboard costs the whole wait.
    return WaitUntil([&] { return Display->ActiveWindow() == window; });
}

std::string ProgramOnDesktop::ActiveTitle() const
{
    return Display->Title(Display->ActiveWindow());
}

std::string ProgramOnDesktop::DescribeWindows() const
{
    std::string text;
    for (const std::string& title : Display->VisibleTitles())
        text += "  \"" + title + "\"\n";
    return text;
}

std::string ProgramOnDesktop::PlaceMedia(const std::string& source, const std::string& name) const
{
    const std::string target = Copy.MediaFolder() + "/" + name;
    std::error_code error;
    // Without an overwrite option an existing target is an error, so each name can be placed once
    // per test. The failure is not fatal, and the path is returned all the same.
    std::filesystem::copy_file(source, target, error);
    EXPECT_FALSE(error) << "The media file " << source << " could not be copied";
    return target;
}
