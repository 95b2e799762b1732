#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_image.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class FileListKeyboard : public ProgramOnDesktop
{
protected:
    WindowImage Picture() const { return Camera->Capture(MainWindow).value_or(WindowImage{}); }
    // Whether the picture shows a dotted focus rectangle as wide as the file list's rows: a line along which
    // every other pixel is inverted for more than 300 pixels, which no smaller control draws, among the
    // list's rows (the bar of the conversion settings below is as wide). At the window's first size the
    // rows lie under the menu bar, the tool bar and the list's header, above its footer at line 315.
    static bool ShowsTheListsFocus(const WindowImage& picture)
    {
        constexpr int firstRowTop = 25 + 25 + 22;
        constexpr int footerTop = 315;
        for (int y = firstRowTop; y < std::min(picture.Height, footerTop); ++y) {
            int run = 0;
            for (int x = 0; x + 1 < picture.Width; ++x) {
                run = std::abs(picture.Brightness(x, y) - picture.Brightness(x + 1, y)) > 300 ? run + 1 : 0;
                if (run > 300)
                    return true;
            }
        }
        return false;
    }
    // Presses Tab until the file list shows the focus; false when it never does. After each press the
    // window is given the time to move the focus and show it, so that no press goes past the list.
    bool TabToTheList()
    {
        for (int presses = 0; presses < 80; ++presses) {
            const WindowImage before = Picture();
            if (ShowsTheListsFocus(before))
                return true;
            Press({"Tab"});
            WaitUntil([&] { return Picture() != before; }, Seconds(2));
        }
        return false;
    }
    // Converts with Ctrl+E and waits until the run has ended with the output of the row still checked whole;
    // the unchecked row has none.
    void ConvertAndExpect(const std::string& converted, const std::string& notConverted)
    {
        Press({"ctrl+e"});
        // An output exists from the moment its file starts: done is an idle program with a whole output.
        const std::string folder = Copy.MediaFolder();
        const auto whole = [&](const std::string& name) {
            return RunCommand({"ffprobe", "-v", "error", "-show_entries", "stream=codec_type", "-of",
                               "csv=p=0", folder + "/" + name})
                       .Output == "video\naudio\n";
        };
        ASSERT_TRUE(WaitUntil([&] { return Idle() && whole(converted); }))
            << "The checked row was not converted; windows:\n"
            << DescribeWindows();
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + notConverted)) << "the row unchecked with Space";
    }
    std::unique_ptr<WindowCamera> Camera;
};

} // namespace

// Started with files, the program has the keyboard in the file list: Down moves to its first row and Space
// unchecks it at once, without a Tab first, and Ctrl+E converts exactly the rows still checked.
TEST_F(FileListKeyboard, StartsWithTheKeyboardInTheList)
{
    const std::vector<std::string> inputs = {PlaceMedia(test_media::VideoWithThreeAudio(), "first.mkv"),
                                             PlaceMedia(test_media::VideoWithThreeAudio(), "second.mkv")};
    ASSERT_NO_FATAL_FAILURE(StartProgram(inputs));
    Camera = std::make_unique<WindowCamera>(Display->Name());
    EXPECT_TRUE(WaitUntil([&] { return ShowsTheListsFocus(Picture()); }))
        << "the list shows no focus at the start";
    Display->Screenshot("file_list_has_the_keyboard_at_the_start");

    Press({"Down", "space"});
    ConvertAndExpect("second.avi", "first.avi");
}

// The user goes on with Tab from the list and round to it again, moves to its first row with Down, unchecks
// it with Space and converts with Ctrl+E: exactly the rows still checked are converted.
TEST_F(FileListKeyboard, TabDownSpaceAndConvertConvertsTheCheckedRows)
{
    const std::vector<std::string> inputs = {PlaceMedia(test_media::VideoWithThreeAudio(), "first.mkv"),
                                             PlaceMedia(test_media::VideoWithThreeAudio(), "second.mkv")};
    ASSERT_NO_FATAL_FAILURE(StartProgram(inputs));
    ASSERT_TRUE(Display->Activate(MainWindow));
    Camera = std::make_unique<WindowCamera>(Display->Name());
    ASSERT_TRUE(WaitUntil([&] { return ShowsTheListsFocus(Picture()); }));
    const WindowImage inTheList = Picture();
    Press({"Tab"});
    ASSERT_TRUE(WaitUntil([&] { return Picture() != inTheList; }));
    ASSERT_FALSE(ShowsTheListsFocus(Picture())) << "no focus mark once the list has lost the focus";
    ASSERT_TRUE(TabToTheList()) << "Tab never reached the file list";
    Display->Screenshot("file_list_reached_with_tab");

    Press({"Down", "space"});
    ConvertAndExpect("second.avi", "first.avi");
}

// A key acts in the window where it is pressed: with the first row unchecked, Ctrl+A and Ctrl+I in the
// progress window's encoder output (the keys of the main window's Check all and Invert selection) leave the
// rows as they are, and Ctrl+E in the main window converts the second file only.
TEST_F(FileListKeyboard, CtrlAInTheProgressWindowLeavesTheChecks)
{
    const std::vector<std::string> inputs = {PlaceMedia(test_media::VideoWithThreeAudio(), "first.mkv"),
                                             PlaceMedia(test_media::VideoWithThreeAudio(), "second.mkv")};
    ASSERT_NO_FATAL_FAILURE(StartProgram(inputs));
    Camera = std::make_unique<WindowCamera>(Display->Name());
    ASSERT_TRUE(WaitUntil([&] { return ShowsTheListsFocus(Picture()); }));
    Press({"Down", "space"});

    PressInMainWindow({"F8"});
    const WindowId progress = WaitForWindow("^Conversion progress");
    ASSERT_NE(progress, "") << DescribeWindows();
    // The encoder's output fills the middle of the window.
    const WindowSize size = Display->SizeOf(progress);
    ASSERT_NO_FATAL_FAILURE(ClickInto(progress, size.Width / 2, size.Height / 2));
    ASSERT_TRUE(HasKeyboard(progress)) << "Active: \"" << ActiveTitle() << "\"";
    Press({"ctrl+a", "ctrl+i"});
    Display->Screenshot("progress_window_output_selected");
    Press({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(progress)) << "Esc did not close the progress window";
    ASSERT_TRUE(HasKeyboard(MainWindow)) << "Active: \"" << ActiveTitle() << "\"";

    ConvertAndExpect("second.avi", "first.avi");
}
