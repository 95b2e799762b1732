#include "gnome_shell.h"
#include "ini_contents.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <algorithm>
#include <sstream>

// The program as a native Wayland client of GNOME Shell, the desktop of a Wayland session most users
// have: the windows it makes of its own are the shell's pop-ups of the window they belong to, where that one
// puts them, its secondary windows are the main window's, and Stay on top shows only what the shell took.

namespace {

// The main window on a monitor of 1366 x 768, under the shell's bar of 32 pixels.
constexpr WindowSize Monitor{1366, 768};
// The toolkit draws the window's frame itself where the shell draws none: a title bar of 30 pixels above
// the client area and a border of 3 around it.
constexpr int FrameLeft = 3;
constexpr int FrameTop = 30;
// Places in the main window's client area: the file list's header row, 22 pixels high under the menu bar
// and the tool bar of 25 each, where "File" starts at 110 (after No, the check boxes and the icons) and
// "Size" (70 wide) follows "Directory" (180) after it (220).
constexpr int HeaderTop = 50;
constexpr int HeaderHeight = 22;
constexpr int FileLeft = 110;
constexpr int SizeLeft = FileLeft + 220 + 180;
constexpr int SizeWidth = 70;
// The tool bar's pin button after Options.
constexpr int PinButtonX = 463;
constexpr int PinButtonY = 25 + 12;

// Whether a pixel (0xRRGGBB) is the red of the drop arrows.
bool IsRed(uint32_t pixel)
{
    return (pixel >> 16 & 0xFF) > 200 && (pixel >> 8 & 0xFF) < 60 && (pixel & 0xFF) < 60;
}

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

    // Starts the program on the shell and waits until its main window has the keyboard and lies where the
    // shell placed it: a window taller than the space under the top bar shows at the monitor's top first,
    // and is moved under the bar a moment later.
    void StartOnTheShell()
    {
        ASSERT_NO_FATAL_FAILURE(LaunchProgram({}, Shell->ClientEnvironment()));
        const MonitorPlace workArea = Shell->WorkArea();
        ASSERT_GT(workArea.Height, 0) << "the shell told no work area";
        const auto placed = [&] {
            const ShellWindow main = Main();
            return main.Focused && main.Frame.Top >= workArea.Top &&
                   main.Frame.Top + main.Frame.Height <= workArea.Top + workArea.Height;
        };
        ASSERT_TRUE(WaitUntil([&] { return placed() || !Program->Running(); }, StartTime))
            << "the main window did not show with the keyboard in the shell's work area " << workArea
            << "; windows:\n"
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

// "Size" dragged by its header onto the left half of "File": the column's picture hangs over the pointer
// all the way, and the red arrows point at the gap before "File", above and below the header; no window
// takes the keyboard from the main window. The column lands there.
TEST_F(OnGnomeShell, TheColumnsPictureFollowsThePointerAndNothingTakesTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheShell());
    ASSERT_TRUE(Shell->NoteFocusChanges());
    const int headerMiddle = HeaderTop + HeaderHeight / 2;
    ASSERT_TRUE(MoveTo(OnScreen(SizeLeft + SizeWidth / 2, headerMiddle)));
    ASSERT_TRUE(Shell->PressButton());
    // The picture is the column's header, centred over the pointer, its lower edge 4 pixels under it.
    const auto pictureAtThePointer = [&](std::pair<int, int> pointer) {
        const std::vector<ShellWindow> popUps = PopUps();
        return std::any_of(popUps.begin(), popUps.end(), [&](const ShellWindow& w) {
            return w.Frame == MonitorPlace{pointer.first - SizeWidth / 2, pointer.second - HeaderHeight + 4,
                                           SizeWidth, HeaderHeight};
        });
    };
    // A few pixels start the drag: the picture shows over the header, and hangs at the pointer from the
    // next move on.
    ASSERT_TRUE(MoveTo(OnScreen(SizeLeft + SizeWidth / 2 - 5, headerMiddle)));
    ASSERT_TRUE(WaitUntil([&] { return !PopUps().empty(); }))
        << "no pop-up of the main window showed; windows:\n"
        << Describe();
    for (const int x : {SizeLeft + 20, 420, 320, 220, FileLeft + 40}) {
        SCOPED_TRACE("pointer over the header at " + std::to_string(x));
        const auto pointer = OnScreen(x, headerMiddle);
        ASSERT_TRUE(MoveTo(pointer));
        ASSERT_TRUE(WaitUntil([&] { return pictureAtThePointer(pointer); }))
            << "the column's picture is not at the pointer " << pointer.first << "," << pointer.second
            << "; windows:\n"
            << Describe();
    }
    const auto [gapX, gapY] = OnScreen(FileLeft, HeaderTop);
    const MonitorPlace downArrow{gapX - 4, gapY - 12, 9, 9};
    const MonitorPlace upArrow{gapX - 4, gapY + HeaderHeight - 1, 9, 9};
    const auto arrowsAtTheGap = [&] {
        std::vector<MonitorPlace> places;
        for (const ShellWindow& w : PopUps())
            places.push_back(w.Frame);
        return std::count(places.begin(), places.end(), downArrow) == 1 &&
               std::count(places.begin(), places.end(), upArrow) == 1;
    };
    EXPECT_TRUE(WaitUntil(arrowsAtTheGap)) << "the arrows do not mark the gap before \"File\"; windows:\n"
                                           << Describe();
    // Each arrow shows as an arrow, not as its box: the box's corners show what lies under it, the shaft
    // (3 pixels wide in its middle) shows red, the down arrow's at its top and the up arrow's at its bottom.
    const auto showsAnArrow = [&](const MonitorPlace& box, int shaftY) {
        const std::optional<WindowImage> picture = Shell->Picture(box);
        const auto red = [&](int x, int y) { return picture && IsRed(picture->Pixels[y * box.Width + x]); };
        return picture && red(4, shaftY) && !red(0, 0) && !red(8, 0) && !red(0, 8) && !red(8, 8);
    };
    EXPECT_TRUE(WaitUntil([&] { return showsAnArrow(downArrow, 1) && showsAnArrow(upArrow, 7); }))
        << "the arrows do not show their shape (see the picture gnome_column_dragged_onto_file)";
    for (const ShellWindow& popUp : PopUps())
        EXPECT_EQ(popUp.Owner, Main().Title) << "a pop-up of another window: " << popUp.Title;
    Shell->Screenshot("gnome_column_dragged_onto_file");
    ASSERT_TRUE(Shell->ReleaseButton());
    EXPECT_TRUE(WaitUntil([&] { return PopUps().empty(); })) << "pop-ups left after the drop:\n"
                                                             << Describe();

    EXPECT_TRUE(Main().Focused) << Describe();
    EXPECT_EQ(Shell->FocusChanges(), std::vector<std::string>{})
        << "windows took the keyboard during the drag";
    ASSERT_TRUE(Shell->Keys({"alt+F4"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end; windows:\n" << Describe();
    const IniContents settings = ReadIniContents(Copy.SettingsFile());
    ASSERT_TRUE(settings.contains("MAIN")) << Copy.SettingsFile();
    EXPECT_EQ(settings.at("MAIN").at("colSize_Position"), "3");
    EXPECT_EQ(settings.at("MAIN").at("colFileName_Position"), "4");
}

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

// Stay on top, by the pin and by the File menu, where the shell keeps no window above the others: the
// program says so each time and the main window stays as it was, since the command shows no state the
// shell did not take.
TEST_F(OnGnomeShell, StayOnTopSaysThatTheDesktopKeepsNoWindowAbove)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheShell());
    for (int count = 1; count <= 2; ++count) {
        SCOPED_TRACE("command " + std::to_string(count));
        if (count == 1)
            ASSERT_TRUE(ClickAt(OnScreen(PinButtonX, PinButtonY)));
        else // the File menu; up from its first entry: Exit, Minimize to tray, Stay on top
            ASSERT_TRUE(Shell->Keys({"alt", "Return", "Up", "Up", "Up", "Return"}));
        ASSERT_TRUE(WaitUntil([&] { return Window("Quillmark").Focused || Main().Above; }))
            << "the program said nothing; windows:\n"
            << Describe();
        EXPECT_FALSE(Main().Above) << "the shell keeps the window above after all";
        EXPECT_EQ(Window("Quillmark").Owner, Main().Title);
        ASSERT_TRUE(Shell->Keys({"Return"}));
        ASSERT_TRUE(WaitUntil([&] { return Main().Focused; })) << Describe();
    }
}
