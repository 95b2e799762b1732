#include "gnome_shell.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <algorithm>
#include <sstream>

// The program as a native Wayland client of GNOME Shell, the desktop of a Wayland session most users
// have: its secondary windows are the main window's.

namespace {

// The main window on a monitor of 1366 x 768, under the shell's bar of 32 pixels.
constexpr WindowSize Monitor{1366, 768};
// The toolkit draws the window's frame itself where the shell draws none: a title bar of 30 pixels above
// the client area and a border of 3 around it.
constexpr int FrameLeft = 3;
constexpr int FrameTop = 30;

class OnGnomeShell : public ProgramOnDesktop
{
protected:
    void SetUp() override
    {
        ProgramOnDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Shell = &TestGnomeShell(Monitor);
        if (Shell->Unavailable())
            GTEST_SKIP() << "GNOME Shell cannot start on this machine: " << Shell->Error();
        ASSERT_EQ(Shell->Error(), "");
    }

    void TearDown() override
    {
        if (Shell)
            Shell->LetGoOfTheButton();
        if (Shell && Shell->Error().empty() && Program) {
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            Shell->Screenshot(std::string("gnome_") + test->name());
        }
        ProgramOnDesktop::TearDown();
    }

    // Starts the program on the shell and waits until its main window has the keyboard.
    void StartOnTheShell()
    {
        ASSERT_NO_FATAL_FAILURE(LaunchProgram({}, Shell->ClientEnvironment()));
        ASSERT_TRUE(WaitUntil([this] { return Main().Focused || !Program->Running(); }, StartTime))
            << "the main window did not show with the keyboard on the shell; windows:\n"
            << Describe();
        ASSERT_TRUE(Program->Running()) << "the program ended with " << Program->HowItEnded();
    }

    std::vector<ShellWindow> Windows() const { return Shell->WindowsOf(Program->Pid()); }
    // The program's window of the title; an empty one when it shows none.
    ShellWindow Window(const std::string& title) const
    {
        for (const ShellWindow& window : Windows())
            if (window.Title == title)
                return window;
        return {};
    }
    ShellWindow Main() const
    {
        for (const ShellWindow& window : Windows())
            if (window.Title.starts_with("Quillmark "))
                return window;
        return {};
    }
    std::vector<ShellWindow> PopUps() const
    {
        std::vector<ShellWindow> popUps = Windows();
        std::erase_if(popUps, [](const ShellWindow& window) { return !window.PopUp; });
        return popUps;
    }
    // A point of the main window's client area on the screen.
    std::pair<int, int> OnScreen(int x, int y) const
    {
        const MonitorPlace frame = Main().Frame;
        return {frame.Left + FrameLeft + x, frame.Top + FrameTop + y};
    }
    bool MoveTo(std::pair<int, int> point) const { return Shell->MovePointer(point.first, point.second); }
    // Clicks the point as a hand does, the pointer coming to it from beside it.
    bool ClickAt(std::pair<int, int> point)
    {
        return MoveTo({point.first - 3, point.second}) && MoveTo(point) && Shell->PressButton() &&
               Shell->ReleaseButton();
    }
    std::string Describe() const
    {
        std::ostringstream text;
        for (const ShellWindow& w : Program ? Windows() : std::vector<ShellWindow>{})
            text << "  \"" << w.Title << "\" " << w.Frame << (w.PopUp ? " pop-up" : "")
                 << (w.Focused ? " focused" : "") << (w.Above ? " above" : "") << " of \"" << w.Owner
                 << "\"\n";
        return text.str();
    }

    GnomeShell* Shell = nullptr;
};

} // namespace

// Options, the error log and the progress window each open as the main window's own, over it, with the
// keyboard.
TEST_F(OnGnomeShell, SecondaryWindowsBelongToTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheShell());
    const std::string mainTitle = Main().Title;
    for (const auto& [key, opened] :
         {std::pair{"F12", "Options"}, {"F11", "Errors"}, {"F8", "Conversion progress"}}) {
        const std::string title = opened;
        SCOPED_TRACE(title);
        ASSERT_TRUE(Shell->Keys({key}));
        ASSERT_TRUE(WaitUntil([&] { return Window(title).Focused; }))
            << "it did not open with the keyboard; windows:\n"
            << Describe();
        const ShellWindow window = Window(title);
        EXPECT_EQ(window.Owner, mainTitle);
        const MonitorPlace main = Main().Frame;
        EXPECT_TRUE(window.Frame.Left < main.Left + main.Width &&
                    main.Left < window.Frame.Left + window.Frame.Width &&
                    window.Frame.Top < main.Top + main.Height &&
                    main.Top < window.Frame.Top + window.Frame.Height)
            << "it opened beside the main window, at " << window.Frame << "; the main window at " << main;
        ASSERT_TRUE(Shell->Keys({"Escape"}));
        ASSERT_TRUE(WaitUntil([&] { return Main().Focused; })) << Describe();
    }
}
