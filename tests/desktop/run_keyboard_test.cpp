#include "engine/run/unfinished_output.h"
#include "engine/test_media.h"
#include "ini_contents.h"
#include "long_media.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <filesystem>
#include <fstream>

// Where the keyboard is during and after a conversion run: on Abort when a run starts, in the progress window
// after a question of the run, and back on the main window's control that had it once the run is over.

namespace {

class RunKeyboard : public ProgramOnDesktop
{
protected:
    // Ctrl+E in the main window: the encoder runs and the progress window has the keyboard.
    void StartRun()
    {
        ASSERT_NO_FATAL_FAILURE(StartConversion());
        ProgressWindow = WaitForWindow("^Progress");
        ASSERT_NE(ProgressWindow, "") << "No progress window; windows:\n" << DescribeWindows();
        ASSERT_TRUE(HasKeyboard(ProgressWindow)) << "Active: \"" << ActiveTitle() << "\"";
    }
    // The encoder has written some of the output.
    bool EncoderHasWritten() const
    {
        return UnfinishedOutputWritten(std::filesystem::path(Output).parent_path().string()) > 0;
    }
    // Once the encoder has written some of the (unfinished) output, Space where the keyboard is stops it;
    // Enter answers the question about the unfinished output (Yes: it goes).
    void AbortWithSpace()
    {
        ASSERT_TRUE(WaitUntil([this] { return EncoderHasWritten(); })) << "The encoder wrote nothing";
        Press({"space"});
        // The question about the unfinished output that follows shows that the run was stopped.
        EXPECT_TRUE(WaitUntil([this] { return EncoderProcesses().empty(); }))
            << "Space did not stop the encoder";
        const WindowId question = WaitForWindow("^Quillmark$");
        ASSERT_NE(question, "") << "No question about the unfinished file; windows:\n" << DescribeWindows();
        ASSERT_TRUE(HasKeyboard(question)) << "Active: \"" << ActiveTitle() << "\"";
        Press({"Return"});
        ASSERT_TRUE(WaitForWindowGone(question));
        EXPECT_TRUE(WaitUntil([this] {
            return Idle() && !std::filesystem::exists(Output) && !std::filesystem::exists(ClaimName(Output));
        })) << "The run did not end with the unfinished output deleted";
    }
    // A click into the main window's video bitrate box (an edit the user types in), and a value typed there.
    void TypeVideoBitrate(const std::string& value)
    {
        // The box stands at the left of the video settings, at a fixed height above the window's bottom.
        const WindowSize size = Display->SizeOf(MainWindow);
        // The click's move waits until the pointer has moved: it must not stand there from an earlier click.
        ASSERT_TRUE(Display->Tool({"xdotool", "mousemove", "0", "0"}));
        ASSERT_NO_FATAL_FAILURE(ClickInto(MainWindow, 120, size.Height - 188));
        Press({"ctrl+a"});
        ASSERT_TRUE(Display->Type(value));
    }
    // The keyboard is still in the bitrate box where "1234" was typed: a "5" typed now ends up in the value
    // the program keeps of this session once it has ended.
    void ExpectTypingGoesOnInTheBitrateBox()
    {
        ASSERT_TRUE(Display->Type("5"));
        PressInMainWindow({"alt+F4"});
        ASSERT_TRUE(WaitForProgramEnd()) << DescribeWindows();
        EXPECT_EQ(ReadIniContents(Copy.LastSessionFile())["AVI"]["VideoBitrate"], "12345");
    }

    WindowId ProgressWindow;
    std::string Output;
};

} // namespace

// Each run starts with the keyboard on Abort, wherever it was left in the progress window: Space stops it,
// in the first run and in the next.
TEST_F(RunKeyboard, SpaceAbortsEveryRun)
{
    const std::string input = PlaceMedia(LongConversionInput(), "long.mp4");
    Output = Copy.MediaFolder() + "/long.avi";
    ASSERT_NO_FATAL_FAILURE(StartProgram({input}));
    for (const char* run : {"first run", "second run"}) {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(StartRun());
        Display->Screenshot("run_keyboard_progress_window");
        ASSERT_NO_FATAL_FAILURE(AbortWithSpace());
        // The window closes by itself after the run (its check box is on), the window manager lets it go
        // and the keyboard is back in the main window: only then does F8 reach the main window and find a
        // window the manager will show again.
        ASSERT_TRUE(WaitForWindowGone(ProgressWindow)) << "The progress window stayed after the run";
        ASSERT_TRUE(HasKeyboard(MainWindow)) << "Active: \"" << ActiveTitle() << "\"";

        // Between the runs the user shows the progress window, leaves its keyboard on another control and
        // closes it.
        PressInMainWindow({"F8"});
        ProgressWindow = WaitForWindow("^Conversion progress");
        ASSERT_NE(ProgressWindow, "") << DescribeWindows();
        ASSERT_TRUE(HasKeyboard(ProgressWindow)) << "Active: \"" << ActiveTitle() << "\"";
        Press({"Tab", "Tab"});
        Press({"Escape"});
        ASSERT_TRUE(WaitForWindowGone(ProgressWindow));
    }
}

// The control the user typed in before Ctrl+E has the keyboard again once the run is over: at once when the
// progress window closes after the run, else once the user closes it (Esc), which has the keyboard till then.
TEST_F(RunKeyboard, TheKeyboardReturnsAfterARun)
{
    const std::string input = PlaceMedia(test_media::TwoSecondClip(), "clip.mp4");
    Output = Copy.MediaFolder() + "/clip.avi";
    for (const bool closeAfterRun : {true, false}) {
        SCOPED_TRACE(closeAfterRun ? "closed after the run" : "kept open after the run");
        std::filesystem::remove(Output);
        std::ofstream(Copy.SettingsFile()) << "[PROGRESS]\nCloseAfterConversion=" << closeAfterRun << "\n";
        ASSERT_NO_FATAL_FAILURE(StartProgram({input}));
        ASSERT_NO_FATAL_FAILURE(TypeVideoBitrate("1234"));
        Press({"ctrl+e"});
        ASSERT_TRUE(WaitUntil([this] {
            std::error_code error;
            return std::filesystem::file_size(Output, error) > 0 && !error && Idle();
        })) << "The clip was not converted; windows:\n"
            << DescribeWindows();
        if (!closeAfterRun) {
            ProgressWindow = WaitForWindow("^Conversion progress");
            ASSERT_NE(ProgressWindow, "") << DescribeWindows();
            ASSERT_TRUE(HasKeyboard(ProgressWindow)) << "Active: \"" << ActiveTitle() << "\"";
            Press({"Escape"});
        }
        ASSERT_TRUE(WaitForNoWindow("[Pp]rogress")) << DescribeWindows();
        ASSERT_TRUE(HasKeyboard(MainWindow)) << "Active: \"" << ActiveTitle() << "\"";

        ASSERT_NO_FATAL_FAILURE(ExpectTypingGoesOnInTheBitrateBox());
    }
}

// With the progress window kept open after a run, the answer to the run's question leaves the keyboard in
// it: Esc closes it, and the keyboard is back in the control the user typed in before the run.
TEST_F(RunKeyboard, TheQuestionGivesTheKeyboardBackToTheProgressWindow)
{
    std::ofstream(Copy.SettingsFile()) << "[PROGRESS]\nCloseAfterConversion=0\n";
    const std::string input = PlaceMedia(LongConversionInput(), "long.mp4");
    Output = Copy.MediaFolder() + "/long.avi";
    ASSERT_NO_FATAL_FAILURE(StartProgram({input}));
    ASSERT_NO_FATAL_FAILURE(TypeVideoBitrate("1234"));
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(AbortWithSpace());

    ASSERT_TRUE(HasKeyboard(ProgressWindow)) << "Active: \"" << ActiveTitle() << "\"";
    Press({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(ProgressWindow)) << "Esc did not close the progress window";
    ASSERT_TRUE(HasKeyboard(MainWindow)) << "Active: \"" << ActiveTitle() << "\"";
    ASSERT_NO_FATAL_FAILURE(ExpectTypingGoesOnInTheBitrateBox());
}

// A file the encoder cannot read: the error log shows itself above the progress window at the run's end.
// Esc closes the log, and the progress window, which had the keyboard before, has it again with its Close
// button: Enter closes it, and the keyboard is back in the main window.
TEST_F(RunKeyboard, TheErrorLogGivesTheKeyboardBackToTheProgressWindow)
{
    std::ofstream(Copy.SettingsFile()) << "[PROGRESS]\nCloseAfterConversion=0\n";
    const std::string input = Copy.MediaFolder() + "/x.mp4";
    std::ofstream(input) << "Not a video, only text.\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram({input}));
    PressInMainWindow({"ctrl+e"});
    const WindowId errors = WaitForWindow("^Errors \\(1\\)");
    ASSERT_NE(errors, "") << "No error log; windows:\n" << DescribeWindows();
    ASSERT_TRUE(HasKeyboard(errors)) << "Active: \"" << ActiveTitle() << "\"";
    ASSERT_TRUE(WaitUntil([this] { return Idle(); })) << "The run did not end";
    ProgressWindow = WaitForWindow("^Conversion progress");
    ASSERT_NE(ProgressWindow, "") << DescribeWindows();

    Press({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(errors)) << "Esc did not close the error log";
    ASSERT_TRUE(HasKeyboard(ProgressWindow)) << "Active: \"" << ActiveTitle() << "\"";
    Display->Screenshot("run_keyboard_after_the_error_log");
    Press({"Return"});
    ASSERT_TRUE(WaitForWindowGone(ProgressWindow)) << "Enter did not close the progress window";
    EXPECT_TRUE(HasKeyboard(MainWindow)) << "Active: \"" << ActiveTitle() << "\"";
}
