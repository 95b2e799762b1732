#include "engine/run/unfinished_output.h"
#include "engine/test_media.h"
#include "long_media.h"
#include "other_client.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

class Conversion : public ProgramOnDesktop
{
protected:
    // Starts converting and waits until the encoder runs and the progress window shows.
    void StartLongConversion()
    {
        ASSERT_NO_FATAL_FAILURE(StartConversion());
        ProgressWindow = WaitForWindow(ProgressWindowPattern);
        ASSERT_NE(ProgressWindow, "") << "No progress window; windows:\n" << DescribeWindows();
    }

    WindowId ProgressWindow;
};

// The streams of a media file as ffprobe lists them: "codec_type,codec_name" per line.
std::string Streams(const std::string& file)
{
    return RunCommand({"ffprobe", "-v", "error", "-show_entries", "stream=codec_type,codec_name", "-of",
                       "csv=p=0", file})
        .Output;
}

// The names in a folder.
std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST_F(Conversion, CtrlEConvertsTheFilesGivenAsArguments)
{
    const std::vector<std::string> inputs = {PlaceMedia(test_media::TwoSecondClip(), "first clip.mp4"),
                                             PlaceMedia(test_media::VideoWithThreeAudio(), "second.mkv")};
    ASSERT_NO_FATAL_FAILURE(StartProgram(inputs));

    PressInMainWindow({"ctrl+e"});

    // An output may exist before the encoder has written it: done is an idle program with whole outputs.
    const std::vector<std::string> outputs = {Copy.MediaFolder() + "/first clip.avi",
                                              Copy.MediaFolder() + "/second.avi"};
    const auto whole = [](const std::string& output) {
        return Streams(output) == "mpeg4,video\nmp3,audio\n";
    };
    ASSERT_TRUE(WaitUntil([&] { return Idle() && std::all_of(outputs.begin(), outputs.end(), whole); }))
        << "The conversion did not end with outputs of video and audio: \"" << Streams(outputs[0]) << "\", \""
        << Streams(outputs[1]) << "\"; windows:\n"
        << DescribeWindows();
    // A failed file would have shown the error log.
    EXPECT_TRUE(Display->VisibleWindows("^Errors").empty()) << DescribeWindows();
}

// The progress window's Abort, and closing the progress window, stop the encoder within the abort time;
// the program then offers to delete the unfinished output, and Enter (Yes) deletes it.
TEST_F(Conversion, AbortStopsTheEncoderInTime)
{
    const std::string input = PlaceMedia(LongConversionInput(), "long.mp4");
    const std::string output = Copy.MediaFolder() + "/long.avi";
    ASSERT_NO_FATAL_FAILURE(StartProgram({input}));

    const struct
    {
        const char* Way;
        std::function<void()> Act; // in the active progress window
    } ways[] = {
        {"the Abort button",
         [this] {
             // The button stands at the bottom right of the window.
             const WindowSize size = Display->SizeOf(ProgressWindow);
             EXPECT_TRUE(Display->Click(ProgressWindow, size.Width - 68, size.Height - 22));
         }},
        {"closing the progress window", [this] { Press({"alt+F4"}); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        ASSERT_NO_FATAL_FAILURE(StartLongConversion());
        ASSERT_TRUE(Display->Activate(ProgressWindow));
        Display->Screenshot("progress_window_during_a_run");
        way.Act();

        // The question about the unfinished output that follows shows that the run was stopped.
        EXPECT_TRUE(WaitUntil([this] { return EncoderProcesses().empty(); })) << "The encoder still runs";
        const WindowId question = WaitForWindow("^Quillmark$");
        ASSERT_NE(question, "") << "No question about the unfinished file; windows:\n" << DescribeWindows();
        ASSERT_TRUE(Display->Activate(question));
        Press({"Return"});
        EXPECT_TRUE(WaitUntil([&] {
            return Idle() && !fs::exists(output) && !fs::exists(ClaimName(output));
        })) << "The unfinished output was not deleted";
        EXPECT_TRUE(fs::exists(input));
    }
}

// Ctrl+E held down on a busy machine: the X server repeats the held E as a release and a press of one moment,
// and these reach the program apart, the release first. The key's first press converts the two clips, and
// its repeats, during the run and once it has ended, start no other.
TEST_F(Conversion, CtrlEHeldOnABusyMachineConvertsOnce)
{
    const std::vector<std::string> inputs = {PlaceMedia(test_media::TwoSecondClip(), "a.mp4"),
                                             PlaceMedia(test_media::TwoSecondClip(), "b.mp4")};
    ASSERT_NO_FATAL_FAILURE(StartProgram(inputs));
    ASSERT_TRUE(Display->Activate(MainWindow));
    OtherClient keyboard(Display->Name());
    ASSERT_EQ(keyboard.Error(), "");
    const std::optional<unsigned long> started = keyboard.ServerTime();
    ASSERT_TRUE(started) << "The X server told no time";
    const auto since = std::chrono::steady_clock::now();
    const auto now = [&] {
        const auto elapsed = std::chrono::steady_clock::now() - since;
        return *started + static_cast<unsigned long>(
                              std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    };
    const auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };

    ASSERT_TRUE(keyboard.SendKey(MainWindow, "e", true, true, now()));
    // Held through the run and for twenty repeats after it, the run over once both outputs have their names
    // and the program is idle.
    const std::string last = Copy.MediaFolder() + "/b.avi";
    int repeatsAfterTheRun = 0;
    const auto deadline = DeadlineAfter(StartTime);
    while (repeatsAfterTheRun < 20 && std::chrono::steady_clock::now() < deadline) {
        const unsigned long moment = now();
        ASSERT_TRUE(keyboard.SendKey(MainWindow, "e", true, false, moment));
        pause(60);
        ASSERT_TRUE(keyboard.SendKey(MainWindow, "e", true, true, moment));
        pause(30);
        if (repeatsAfterTheRun > 0 || (fs::exists(last) && Idle()))
            ++repeatsAfterTheRun;
    }
    ASSERT_TRUE(keyboard.SendKey(MainWindow, "e", true, false, now()));
    ASSERT_EQ(repeatsAfterTheRun, 20) << "The run did not end; windows:\n" << DescribeWindows();

    // Every key sent handled, and any run it started over.
    ASSERT_TRUE(keyboard.WaitUntilHandled(MainWindow));
    ASSERT_TRUE(WaitUntil([this] { return Idle(); })) << DescribeWindows();
    EXPECT_EQ(NamesIn(Copy.MediaFolder()), (std::set<std::string>{"a.mp4", "a.avi", "b.mp4", "b.avi"}));
}
