#include "engine/test_media.h"
#include "ini_contents.h"
#include "long_media.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The system asks the program to end (a logout, a shutdown, kill): it closes as Alt+F4 closes it, without a
// question, keeps what closing keeps and ends with status 0.

namespace {

// Where the video settings' header button is in the main window's first layout.
constexpr int VideoSettingsButtonX = 312;
constexpr int VideoSettingsButtonY = 439;

class ClosingForASignal : public ProgramOnDesktop
{
protected:
    void Signal(int signal) { ASSERT_EQ(::kill(Program->Pid(), signal), 0); }
    // The search path with a stand-in encoder first that, asked about a file of that name, notes it in the
    // file asked and takes minutes; asked anything else, it hands over to the real encoder. Empty when there
    // is no real one.
    std::string SlowEncoderPath(const std::string& slowName, const std::string& asked) const
    {
        const std::string real = RunCommand({"sh", "-c", "command -v ffmpeg"}).Output;
        if (real.empty())
            return {};
        const std::string folder = Copy.Folder() + "/bin";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/ffmpeg") << "#!/bin/sh\ncase \"$*\" in *'" << slowName << "'*) touch '"
                                          << asked << "'; exec sleep 120;; esac\n"
                                          << "exec '" << real.substr(0, real.find('\n')) << "' \"$@\"\n";
        std::filesystem::permissions(folder + "/ffmpeg", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        return folder + ":" + (path ? path : "/usr/bin:/bin");
    }
    // Whether the program ends; the wait's limit only keeps one that does not from holding the suite up.
    bool Ends()
    {
        return WaitUntil([this] { return !Program->Running(); });
    }
    // The program, signalled during the run of long.mp4, has ended with status 0: the run's encoders are
    // gone, neither its output nor its unfinished output is left, and the settings are written whole.
    void ExpectClosedWithTheRunStopped(const std::vector<pid_t>& encoders)
    {
        ASSERT_TRUE(Ends()) << "Still running; windows:\n" << DescribeWindows();
        EXPECT_EQ(Program->HowItEnded(), "exit status 0");
        for (const pid_t encoder : encoders)
            EXPECT_EQ(ProcessName(encoder), "") << "the encoder " << encoder << " is still running";
        EXPECT_FALSE(std::filesystem::exists(Copy.MediaFolder() + "/long.avi"));
        EXPECT_FALSE(std::filesystem::exists(Copy.MediaFolder() + "/.long.avi.unfinished"));
        ExpectSettingsWhole();
    }
    // The names in the program's media folder.
    std::set<std::string> MediaNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Copy.MediaFolder()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // A temporary folder of the program's own (TMPDIR), empty, where a run makes its folder.
    EnvironmentChanges OwnTemporaryFolder()
    {
        std::filesystem::remove_all(TemporaryFolder());
        std::filesystem::create_directories(TemporaryFolder());
        return {{"TMPDIR", TemporaryFolder()}};
    }
    std::string TemporaryFolder() const { return Copy.Folder() + "/tmp"; }
    bool TemporaryFolderEmpty() const { return std::filesystem::is_empty(TemporaryFolder()); }
    // Every section of both settings files there, and none torn.
    void ExpectSettingsWhole()
    {
        const IniContents settings = ReadIniContents(Copy.SettingsFile());
        const IniContents lastSession = ReadIniContents(Copy.LastSessionFile());
        EXPECT_TRUE(settings.contains("MAIN")) << Copy.SettingsFile();
        for (const char* section : {"MAIN", "AVI", "MPG", "AUDIO", "ADVANCED"})
            EXPECT_TRUE(lastSession.contains(section))
                << section << " is missing in " << Copy.LastSessionFile();
        for (const IniContents* contents : {&settings, &lastSession})
            for (const auto& [section, values] : *contents)
                EXPECT_FALSE(values.contains("!malformed")) << section << ": " << values.at("!malformed");
    }
};

// The program on an X server of its own, which the test ends.
class LosingTheDisplay : public ClosingForASignal
{
protected:
    XDisplay& Desktop() const override
    {
        if (!FOwnDisplay)
            FOwnDisplay = std::make_unique<XDisplay>(Screen(), Manager());
        return *FOwnDisplay;
    }
    // A new X server, for the next program.
    void StartAnotherDisplay()
    {
        Program.reset();
        FOwnDisplay.reset();
        FDisplayEnded = false;
        Display = &Desktop();
        ASSERT_EQ(Display->Error(), "");
    }
    // Ends the X server under the program.
    bool EndDisplay()
    {
        FDisplayEnded = true;
        return Display->EndServer();
    }
    // No picture of an ended display.
    void TearDown() override
    {
        if (FDisplayEnded)
            Display = nullptr;
        ClosingForASignal::TearDown();
    }

private:
    mutable std::unique_ptr<XDisplay> FOwnDisplay;
    bool FDisplayEnded = false;
};

// What ffprobe says of a file's streams, one line each: codec, type, picture size, sampling rate, channels
// and frame rate, as far as the stream has them.
std::string StreamFacts(const std::string& file)
{
    return RunCommand({"ffprobe", "-v", "error", "-show_entries",
                       "stream=codec_type,codec_name,width,height,r_frame_rate,sample_rate,channels", "-of",
                       "csv=p=0", file})
        .Output;
}

// The file's length in seconds, as ffprobe reads it; 0 where it reads none.
double LengthInSeconds(const std::string& file)
{
    const std::string length =
        RunCommand({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file})
            .Output;
    return std::atof(length.c_str());
}

} // namespace

// Moved by the user, then ended by SIGTERM: the window's new place is in the settings file.
TEST_F(ClosingForASignal, SigtermWhileIdleKeepsTheWindowsNewPlace)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const WindowPlace started = Display->PlaceOf(MainWindow);
    ASSERT_TRUE(Display->Move(MainWindow, -40, 30));
    ASSERT_TRUE(WaitUntil([&] { return Display->PlaceOf(MainWindow) != started; }));
    const WindowPlace moved = Display->PlaceOf(MainWindow);

    Signal(SIGTERM);
    ASSERT_TRUE(Ends()) << "Still running; windows:\n" << DescribeWindows();
    EXPECT_EQ(Program->HowItEnded(), "exit status 0");
    ExpectSettingsWhole();
    const IniContents settings = ReadIniContents(Copy.SettingsFile());
    ASSERT_TRUE(settings.contains("MAIN"));
    EXPECT_EQ(settings.at("MAIN").at("Left"), std::to_string(moved.Left));
    EXPECT_EQ(settings.at("MAIN").at("Top"), std::to_string(moved.Top));
}

// SIGTERM while a file converts: the encoder is stopped, its unfinished output is removed, the settings are
// written whole, and no question holds the program up.
TEST_F(ClosingForASignal, SigtermDuringARunStopsTheEncoderAndLeavesNoOutput)
{
    const std::string input = PlaceMedia(LongConversionInput(), "long.mp4");
    ASSERT_NO_FATAL_FAILURE(StartProgram({input}));
    ASSERT_NO_FATAL_FAILURE(StartConversion());
    const std::vector<pid_t> encoders = EncoderProcesses();
    ASSERT_FALSE(encoders.empty());

    Signal(SIGTERM);
    ExpectClosedWithTheRunStopped(encoders);
}

// SIGTERM while the error log's Save log dialog, opened during a run, waits for the user: the dialog is ended
// as if cancelled, the encoder under it is stopped and its unfinished output removed, and the program closes
// with its settings written whole and status 0.
TEST_F(ClosingForASignal, SigtermWithADialogOpenDuringARunStopsTheRunAndCloses)
{
    const std::string input = PlaceMedia(LongConversionInput(), "long.mp4");
    ASSERT_NO_FATAL_FAILURE(StartProgram({input}));
    // The error log, shown before the run, stays open beside it.
    PressInMainWindow({"F11"});
    const WindowId log = WaitForWindow("^Errors");
    ASSERT_NE(log, "") << DescribeWindows();
    // The log takes the keyboard once the window manager has shown it; on a busy machine that may come after
    // the main window was activated for Ctrl+E, which then lands in the log and starts nothing there.
    ASSERT_TRUE(HasKeyboard(log)) << DescribeWindows();
    ASSERT_NO_FATAL_FAILURE(StartConversion());
    const std::vector<pid_t> encoders = EncoderProcesses();
    ASSERT_FALSE(encoders.empty());
    ASSERT_TRUE(Display->Activate(log));
    const WindowSize size = Display->SizeOf(log);
    ASSERT_TRUE(Display->Click(log, size.Width - 194, size.Height - 20));
    const WindowId dialog = WaitForWindow("^Save As$");
    ASSERT_NE(dialog, "") << DescribeWindows();
    ASSERT_FALSE(EncoderProcesses().empty()) << "the run ended before the dialog showed";

    Signal(SIGTERM);
    ExpectClosedWithTheRunStopped(encoders);
}

// A second signal while the program closes for the first ends it at once, by that signal.
TEST_F(ClosingForASignal, ASecondSignalEndsTheProgramAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // Two different signals, so that the second is not merged into the first while both are pending.
    Signal(SIGTERM);
    Signal(SIGINT);
    ASSERT_TRUE(Ends()) << "Still running; windows:\n" << DescribeWindows();
    EXPECT_TRUE(Program->HowItEnded().starts_with("signal ")) << Program->HowItEnded();
}

// SIGTERM while a file dialog, a message box or a menu waits for the user, a dialog of each kind the program
// shows (the six the user opens, a message over a dialog, and the menus opened while a file comes in, under
// which the adding waits): it is ended as if cancelled, and the program closes as with nothing open, its
// settings written whole, with status 0.
TEST_F(ClosingForASignal, SigtermWithADialogOpenClosesAsWithNothingOpen)
{
    const std::string clip = PlaceMedia(test_media::TwoSecondClip(), "clip.mp4");
    const std::string notes = Copy.MediaFolder() + "/notes.txt";
    std::ofstream(notes) << "not a video\n";
    // A file the library finds nothing in, so that the encoder is asked about it as it comes in; the
    // stand-in encoder first on the search path takes its time over it, and leaves the rest to the real one.
    const std::string slow = Copy.MediaFolder() + "/slow.avi";
    std::ofstream(slow) << "no pictures here\n";
    const std::string asked = Copy.Folder() + "/slow_file_asked";
    const std::string path = SlowEncoderPath("slow.avi", asked);
    ASSERT_NE(path, "");
    // The adding of the slow file is under way.
    const auto whileSlowFileComesIn = [&] {
        ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(asked); })) << DescribeWindows();
    };
    // Presses the keys and waits for a window of the title to show with the keyboard; its id, or empty.
    const auto openWith = [&](const std::vector<std::string>& keys, const char* titlePattern) {
        Press(keys);
        const WindowId window = WaitForWindow(titlePattern);
        return !window.empty() && HasKeyboard(window) ? window : WindowId();
    };
    const struct
    {
        const char* Dialog;
        std::vector<std::string> Arguments;
        std::function<void()> Open; // in the main window, which has the keyboard
        const char* TitlePattern;   // of the window the signal comes to; none for a menu
    } cases[] = {
        {"Save file list", {clip}, [&] { Press({"shift+ctrl+s"}); }, "^Save As$"},
        {"Add files", {}, [&] { Press({"ctrl+o"}); }, "^Open"},
        {"Add folder", {}, [&] { Press({"ctrl+f"}); }, "^Browse for Folder$"},
        {"Load encoder settings", {}, [&] { Press({"ctrl+p"}); }, "^Open"},
        {"the error log's Save log",
         {},
         [&] {
             const WindowId log = openWith({"F11"}, "^Errors");
             ASSERT_NE(log, "") << DescribeWindows();
             const WindowSize size = Display->SizeOf(log);
             ASSERT_TRUE(Display->Click(log, size.Width - 194, size.Height - 20));
         },
         "^Save As$"},
        {"the message of a file not taken",
         {clip, notes},
         [&] {
             const WindowId message = WaitForWindow("^Quillmark$");
             ASSERT_NE(message, "") << DescribeWindows();
             ASSERT_TRUE(Display->Activate(message));
         },
         "^Quillmark$"},
        {"a warning over Add folder",
         {},
         [&] {
             ASSERT_NE(openWith({"ctrl+f"}, "^Browse for Folder$"), "") << DescribeWindows();
             Press({"ctrl+a"});
             ASSERT_TRUE(Display->Type(Copy.MediaFolder() + "/no such folder"));
             Press({"Return"});
         },
         "^Quillmark$"},
        // Opened as the file named comes in, each menu runs its loop over the adding's.
        {"the menu bar's File list menu",
         {slow},
         [&] {
             ASSERT_NO_FATAL_FAILURE(whileSlowFileComesIn());
             const auto shown = ProgramWindowsShown();
             Press({"alt", "Right", "Right", "Return"});
             ASSERT_TRUE(WaitUntil([&] { return ProgramWindowsShown() > shown; })) << DescribeWindows();
         },
         nullptr},
        // The video settings' header button drops its menu down below itself.
        {"the drop-down menu of the video settings' button",
         {slow},
         [&] {
             ASSERT_NO_FATAL_FAILURE(whileSlowFileComesIn());
             const auto shown = ProgramWindowsShown();
             ASSERT_TRUE(Display->Click(MainWindow, VideoSettingsButtonX, VideoSettingsButtonY));
             ASSERT_TRUE(WaitUntil([&] { return ProgramWindowsShown() > shown; })) << DescribeWindows();
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dialog);
        std::filesystem::remove(asked);
        ASSERT_NO_FATAL_FAILURE(StartProgram(c.Arguments, {{"PATH", path}}));
        // What the close writes is written anew.
        std::filesystem::remove(Copy.SettingsFile());
        std::filesystem::remove(Copy.LastSessionFile());
        ASSERT_NO_FATAL_FAILURE(c.Open());
        if (c.TitlePattern) {
            const WindowId dialog = WaitForWindow(c.TitlePattern);
            ASSERT_NE(dialog, "") << DescribeWindows();
            ASSERT_TRUE(HasKeyboard(dialog)) << "Active: \"" << ActiveTitle() << "\"";
        }

        Signal(SIGTERM);
        ASSERT_TRUE(Ends()) << "Still running; windows:\n" << DescribeWindows();
        EXPECT_EQ(Program->HowItEnded(), "exit status 0");
        ExpectSettingsWhole();
    }
}

// Abort a few seconds into a clip of a minute, and while the run asks whether to delete the cut output,
// SIGTERM (a logout, a shutdown), SIGHUP (the terminal closed) or SIGINT: the program ends as when the signal
// comes during the encode, with status 0, and neither the cut output (under the name a whole one would have)
// nor its claim is left beside the input, nor the run's folder; the input is as it was. A signal is no answer
// of the user's: the question closed with Alt+F4 is, and leaves what its No leaves, the cut file under the
// output's name and nothing else.
TEST_F(ClosingForASignal, AnEndAtTheCutOutputsQuestionLeavesNothingHalfMade)
{
    const std::string clip = MinuteLongAviClip();
    ASSERT_EQ(StreamFacts(clip), "mpeg4,video,1280,720,25/1\nmp3,audio,44100,2,0/0\n");
    ASSERT_NEAR(LengthInSeconds(clip), 60, 0.1);
    const std::string input = PlaceMedia(clip, "long60.avi");
    const std::string inputBytes = test_media::ReadAll(input);
    const struct
    {
        const char* End;
        std::function<void()> Make;
        bool Kept; // the cut output, named
    } ends[] = {
        {"SIGTERM", [&] { Signal(SIGTERM); }, false},
        {"SIGHUP", [&] { Signal(SIGHUP); }, false},
        {"SIGINT", [&] { Signal(SIGINT); }, false},
        {"Alt+F4 on the question", [&] { Press({"alt+F4"}); }, true},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.End);
        std::filesystem::remove(Copy.MediaFolder() + "/long60_001.avi");
        ASSERT_NO_FATAL_FAILURE(StartProgram({input}, OwnTemporaryFolder()));
        ASSERT_NO_FATAL_FAILURE(StartConversion());
        // A few seconds of the clip written; Abort has the keyboard.
        ASSERT_TRUE(WaitUntil([&] { return UnfinishedOutputWritten(Copy.MediaFolder()) > 200'000; }))
            << "The encoder wrote too little";
        Press({"space"});
        ASSERT_TRUE(WaitUntil([&] { return EncoderProcesses().empty(); }))
            << "Abort did not stop the encoder";
        const WindowId question = WaitForWindow("^Quillmark$");
        ASSERT_NE(question, "") << "No question about the cut output; windows:\n" << DescribeWindows();
        ASSERT_TRUE(HasKeyboard(question)) << "Active: \"" << ActiveTitle() << "\"";

        e.Make();
        if (e.Kept) {
            ASSERT_TRUE(WaitForWindowGone(question)) << "The question stayed";
            ASSERT_TRUE(WaitUntil([this] { return Idle(); })) << DescribeWindows();
            PressInMainWindow({"alt+F4"});
        }
        ASSERT_TRUE(Ends()) << "Still running; windows:\n" << DescribeWindows();
        EXPECT_EQ(Program->HowItEnded(), "exit status 0");
        std::set<std::string> left = {"long60.avi"};
        if (e.Kept)
            left.insert("long60_001.avi");
        EXPECT_EQ(MediaNames(), left);
        EXPECT_TRUE(TemporaryFolderEmpty()) << "The run's folder was left in " << TemporaryFolder();
        EXPECT_TRUE(test_media::ReadAll(input) == inputBytes) << "The input changed";
        ExpectSettingsWhole();
    }
}

// The X server lost (it crashed, or the session ended with it) during a run, and at idle: the program ends as
// as on SIGTERM, with status 0. The encoder is ended, neither its output nor the output's claim is left, nor
// the run's folder, and the settings, which are files, are written whole.
TEST_F(LosingTheDisplay, TheProgramEndsAsOnSigterm)
{
    const std::string input = PlaceMedia(LongConversionInput(), "long.mp4");
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "during a run" : "at idle");
        ASSERT_NO_FATAL_FAILURE(StartAnotherDisplay());
        ASSERT_NO_FATAL_FAILURE(StartProgram(
            running ? std::vector<std::string>{input} : std::vector<std::string>{}, OwnTemporaryFolder()));
        // What the close writes is written anew.
        std::filesystem::remove(Copy.SettingsFile());
        std::filesystem::remove(Copy.LastSessionFile());
        std::vector<pid_t> encoders;
        if (running) {
            ASSERT_NO_FATAL_FAILURE(StartConversion());
            ASSERT_TRUE(WaitUntil([&] { return UnfinishedOutputWritten(Copy.MediaFolder()) > 0; }));
            encoders = EncoderProcesses();
        }

        ASSERT_TRUE(EndDisplay()) << "The X server did not end";
        ASSERT_TRUE(Ends()) << "The program went on without its display";
        EXPECT_EQ(Program->HowItEnded(), "exit status 0");
        for (const pid_t encoder : encoders)
            EXPECT_TRUE(WaitUntil([&] { return ProcessName(encoder).empty(); }))
                << "the encoder " << encoder << " outlived the program";
        EXPECT_EQ(MediaNames(), std::set<std::string>{"long.mp4"});
        EXPECT_TRUE(TemporaryFolderEmpty()) << "The run's folder was left in " << TemporaryFolder();
        ExpectSettingsWhole();
    }
}
