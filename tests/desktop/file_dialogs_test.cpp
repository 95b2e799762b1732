#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <filesystem>
#include <fstream>
#include <functional>

// The program's file dialogs on a desktop of the size the user had, answered with keys and clicks.

namespace {

namespace fs = std::filesystem;

class FileDialogs : public ProgramOnDesktop
{
protected:
    WindowSize Screen() const override { return {1366, 768}; }

    // Waits for the window and for it to have the keyboard; its id, or empty.
    WindowId WaitForActiveWindow(const std::string& titlePattern) const
    {
        const WindowId window = WaitForWindow(titlePattern);
        if (window.empty() || !HasKeyboard(window))
            return {};
        return window;
    }
};

} // namespace

// The error log saved as HTML and the media report saved under the name it proposes, a name with double
// quotes in it: each file is written under the name the dialog showed, and the window that opened the
// dialog has the keyboard again, so that Esc closes it.
TEST_F(FileDialogs, SavesWriteTheChosenTypeUnderTheNameShown)
{
    const std::string clip = PlaceMedia(test_media::TwoSecondClip(), "my clip \"dq\" & it's ü.mp4");
    ASSERT_NO_FATAL_FAILURE(StartProgram({clip}));
    // Typed: the X tools type letters outside ASCII unreliably, so the typed name keeps to ASCII.
    const std::string page = Copy.MediaFolder() + "/errs \"log\" & it's.html";
    const struct
    {
        const char* Window;
        const char* OpenKey;
        const char* TitlePattern;
        int SaveFromRight, SaveFromBottom; // where the window's Save button is
        std::function<void()> Answer;      // in the save dialog
        std::string Written, Holds;
    } saves[] = {
        {"error log", "F11", "^Errors", 194, 20,
         [&] {
             // The file type box follows the name box.
             Press({"Tab", "Down", "shift+Tab", "ctrl+a"});
             ASSERT_TRUE(Display->Type(page));
             Display->Screenshot("error_log_saved_as_html");
             Press({"Return"});
         },
         page, "\xEF\xBB\xBF<HTML>"},
        {"media report", "F10", "^Video file properties", 138, 18, [&] { Press({"Return"}); },
         clip + "_info.txt", "my clip \"dq\" & it's ü.mp4"},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.Window);
        PressInMainWindow({save.OpenKey});
        const WindowId window = WaitForActiveWindow(save.TitlePattern);
        ASSERT_NE(window, "") << DescribeWindows();
        const WindowSize size = Display->SizeOf(window);
        ASSERT_TRUE(
            Display->Click(window, size.Width - save.SaveFromRight, size.Height - save.SaveFromBottom));
        const WindowId dialog = WaitForActiveWindow("^Save As$");
        ASSERT_NE(dialog, "") << DescribeWindows();
        save.Answer();
        ASSERT_TRUE(WaitForWindowGone(dialog)) << DescribeWindows();
        EXPECT_TRUE(WaitUntil([&] { return fs::exists(save.Written); })) << save.Written;
        EXPECT_NE(test_media::ReadAll(save.Written).find(save.Holds), std::string::npos);
        EXPECT_TRUE(HasKeyboard(window)) << "Active: \"" << ActiveTitle() << "\"";
        Press({"Escape"});
        EXPECT_TRUE(WaitForWindowGone(window)) << "Esc did not close the window";
    }
    EXPECT_FALSE(fs::exists(Copy.MediaFolder() + "/dq.txt"));
    EXPECT_FALSE(fs::exists(Copy.MediaFolder() + "/errs \"log\" & it's.log"));
}

// Add folder with a folder typed that does not exist: a message says so, and the dialog stays for another.
TEST_F(FileDialogs, AddFolderSaysThatATypedFolderDoesNotExist)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    PressInMainWindow({"ctrl+f"});
    const WindowId dialog = WaitForActiveWindow("^Browse for Folder$");
    ASSERT_NE(dialog, "") << DescribeWindows();
    Press({"ctrl+a"});
    ASSERT_TRUE(Display->Type(Copy.MediaFolder() + "/no such folder"));
    Press({"Return"});
    const WindowId message = WaitForActiveWindow("^Quillmark$");
    ASSERT_NE(message, "") << DescribeWindows();
    Display->Screenshot("add_folder_with_a_missing_folder");
    Press({"Return"});
    ASSERT_TRUE(WaitForWindowGone(message));
    EXPECT_TRUE(HasKeyboard(dialog)) << "the dialog stays";
    Press({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(dialog));
}

// Files named and not taken are said once the adding is done: started with a text file beside a clip, and
// with a raw MPEG stream typed in Add files. The clip alone is listed each time.
TEST_F(FileDialogs, FilesNotTakenAreSaidAfterTheAdding)
{
    const std::string clip = PlaceMedia(test_media::TwoSecondClip(), "clip.mp4");
    const std::string notes = Copy.MediaFolder() + "/notes.txt";
    std::ofstream(notes) << "not a video\n";
    const std::string stream = PlaceMedia(test_media::TwoSecondClip(), "clip.m2v");
    ASSERT_NO_FATAL_FAILURE(StartProgram({clip, notes}));
    const WindowId started = WaitForWindow("^Quillmark$");
    ASSERT_NE(started, "") << "Nothing said of the text file; windows:\n" << DescribeWindows();
    ASSERT_TRUE(Display->Activate(started));
    Display->Screenshot("started_with_a_file_not_taken");
    Press({"Return"});
    ASSERT_TRUE(WaitForWindowGone(started));

    PressInMainWindow({"ctrl+o"});
    const WindowId dialog = WaitForActiveWindow("^Open");
    ASSERT_NE(dialog, "") << DescribeWindows();
    ASSERT_TRUE(Display->Type(stream));
    Press({"Return"});
    ASSERT_TRUE(WaitForWindowGone(dialog)) << DescribeWindows();
    const WindowId typed = WaitForActiveWindow("^Quillmark$");
    ASSERT_NE(typed, "") << "Nothing said of the stream; windows:\n" << DescribeWindows();
    Display->Screenshot("a_stream_typed_in_add_files");
    Press({"Return"});
    ASSERT_TRUE(WaitForWindowGone(typed));
    EXPECT_TRUE(HasKeyboard(MainWindow));
}
