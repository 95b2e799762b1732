#include "engine/test_media.h"
#include "ini_contents.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <filesystem>

// The program used from the keyboard alone: Tab reaches the settings, their keys change them, and the run
// that follows has their effect. The program starts with the focus in the file list; from there Tab goes
// through the output options, the bar of the conversion settings, the video panel's "..." button and its
// format pages, whose first page shows the codec, then the bitrate.

namespace fs = std::filesystem;

namespace {

using KeyboardOnly = ProgramOnDesktop;

// "Tab" count times.
std::vector<std::string> Tabs(int count)
{
    return std::vector<std::string>(count, "Tab");
}

// What ffprobe says of a media file: its container and its streams' codecs, "mpeg: mpeg1video mp2".
std::string Probe(const std::string& file)
{
    const std::string format = RunCommand({"ffprobe", "-v", "error", "-show_entries", "format=format_name",
                                           "-of", "default=nw=1:nk=1", file})
                                   .Output;
    const std::string streams = RunCommand({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name",
                                            "-of", "default=nw=1:nk=1", file})
                                    .Output;
    std::string text = format.substr(0, format.find('\n')) + ":";
    for (size_t at = 0; at < streams.size();) {
        const size_t end = streams.find('\n', at);
        text += " " + streams.substr(at, end - at);
        at = end == std::string::npos ? streams.size() : end + 1;
    }
    return text;
}

// From the file list.
constexpr int TabsToTheFormatPages = 7;
constexpr int TabsToTheBitrate = 9;

} // namespace

// Right on the format pages shows the MPG page; Ctrl+E then converts the file to an MPEG file.
TEST_F(KeyboardOnly, MpgIsChosenAndConvertedByKeysAlone)
{
    const std::string input = PlaceMedia(test_media::TwoSecondClip(), "clip.mp4");
    ASSERT_NO_FATAL_FAILURE(StartProgram({input}));

    std::vector<std::string> keys = Tabs(TabsToTheFormatPages);
    keys.push_back("Right");
    PressInMainWindow(keys);
    Display->Screenshot("keyboard_only_mpg_page_chosen");
    PressInMainWindow({"ctrl+e"});

    const std::string output = Copy.MediaFolder() + "/clip.mpg";
    ASSERT_TRUE(WaitUntil([&] { return Idle() && Probe(output).starts_with("mpeg: mpeg1video"); }))
        << "No MPEG file came of the run: \"" << Probe(output) << "\"; windows:\n"
        << DescribeWindows();
    EXPECT_FALSE(fs::exists(Copy.MediaFolder() + "/clip.avi"));
}

// Ctrl+A in the bitrate box selects its text, so that what is typed replaces it, and leaves the file list's
// check marks alone: the file unchecked before is not converted, and the bitrate typed is the one kept.
TEST_F(KeyboardOnly, CtrlAInATextFieldSelectsItsTextAndLeavesTheCheckMarks)
{
    const std::string unchecked = PlaceMedia(test_media::TwoSecondClip(), "unchecked.mp4");
    const std::string checked = PlaceMedia(test_media::TwoSecondClip(), "checked.mp4");
    ASSERT_NO_FATAL_FAILURE(StartProgram({unchecked}));
    // Ctrl+I in the file list inverts the check marks: the file listed at the start is unchecked. The file
    // added then comes checked.
    PressInMainWindow({"ctrl+i", "ctrl+o"});
    const WindowId dialog = WaitForWindow("^Open");
    ASSERT_NE(dialog, "") << "No file dialog; windows:\n" << DescribeWindows();
    ASSERT_TRUE(Display->Activate(dialog));
    ASSERT_TRUE(Display->Type(checked));
    Press({"Return"});
    ASSERT_TRUE(WaitForNoWindow("^Open")) << "The dialog stayed open";

    std::vector<std::string> keys = Tabs(TabsToTheBitrate); // the file list has the focus again
    keys.insert(keys.end(), {"ctrl+a", "1", "5", "0", "0"});
    PressInMainWindow(keys);
    Display->Screenshot("keyboard_only_bitrate_typed");
    PressInMainWindow({"ctrl+e"});

    // An output may exist before the encoder has written it: done is an idle program with a whole output.
    const std::string output = Copy.MediaFolder() + "/checked.avi";
    ASSERT_TRUE(WaitUntil([&] { return Idle() && Probe(output) == "avi: mpeg4 mp3"; }))
        << "The checked file was not converted: \"" << Probe(output) << "\"; windows:\n"
        << DescribeWindows();
    EXPECT_FALSE(fs::exists(Copy.MediaFolder() + "/unchecked.avi")) << "Ctrl+A checked every file";
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd()) << "The program did not end; windows:\n" << DescribeWindows();
    const IniContents lastSession = ReadIniContents(Copy.LastSessionFile());
    ASSERT_TRUE(lastSession.contains("AVI")) << Copy.LastSessionFile();
    EXPECT_EQ(lastSession.at("AVI").at("VideoBitrate"), "1500");
}
