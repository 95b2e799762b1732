/*
 * Checks how an FFmpeg executable is asked what it can do: which encoders it lists, which AAC
 * encoder is picked from them, and which command-line options it takes. The parsers are fed lines
 * directly, while the functions that take a path run real executables, mostly small shell scripts
 * written into the test media folder. Those scripts log each run to a ".calls" file, so a test can
 * tell a remembered answer from a new question. Answers are kept per path, so each script needs a
 * file name that no other test has asked about.
 */
#include "engine/encoder/encoder_capabilities.h"

#include "other_encoders.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A stand-in encoder that lists the given encoders and counts how often it was asked.
class FakeEncoder
{
public:
    // The script appends one line to CallsFile per run and then prints the legend followed by
    // encoderLines. These must end with a newline, or the closing END would not stand on a line of
    // its own and the shell would not see the end of the listing.
    FakeEncoder(const std::string& name, const std::string& encoderLines)
        : Path(test_media::Folder() + "/" + name), CallsFile(Path + ".calls")
    {
        std::ofstream script(Path);
        script << "#!/bin/sh\necho . >> '" << CallsFile << "'\n"
               << "cat <<'END'\nEncoders:\n V..... = Video\n A..... = Audio\n ------\n"
               << encoderLines << "END\n";
        // Closed before it is made executable and run: the text must be flushed, and Linux refuses
        // to execute a file that is still open for writing.
        script.close();
        fs::permissions(Path, fs::perms::owner_all);
    }

    int Calls() const
    {
        // A script that has never run has no calls file; the stream then fails to open and the
        // count stays 0.
        std::ifstream calls(CallsFile);
        std::string line;
        int count = 0;
        while (std::getline(calls, line))
            ++count;
        return count;
    }

    std::string Path;
    std::string CallsFile;
};

TEST(EncoderCapabilities, ParsesTheListingAfterTheLegend)
{
    // Legend lines have the same shape as entries, flags and then a word, so only what follows the
    // dashes may count. Otherwise "=" would turn up as an encoder name.
    const std::vector<std::string> lines = {"Encoders:",
                                            " V..... = Video",
                                            " A..... = Audio",
                                            " ------",
                                            " V....D libx264              libx264 H.264 / AVC",
                                            " A..... aac                  AAC (Advanced Audio Coding)",
                                            ""};
    EXPECT_EQ(ParseEncoderList(lines), (std::set<std::string>{"libx264", "aac"}));
}

TEST(EncoderCapabilities, AacEncoderFollowsTheBuildAndIsAskedOnce)
{
    const FakeEncoder withExternal("ffmpeg-external-aac",
                                   " A..... aac  AAC\n A..... libfdk_aac  external AAC\n");
    const FakeEncoder nativeOnly("ffmpeg-native-aac", " A..... aac  AAC\n A....D libmp3lame  MP3\n");

    EXPECT_EQ(GetAacEncoderName(withExternal.Path), "libfdk_aac");
    EXPECT_EQ(GetAacEncoderName(nativeOnly.Path), "aac");
    EXPECT_TRUE(HasEncoder(nativeOnly.Path, "libmp3lame"));
    EXPECT_FALSE(HasEncoder(nativeOnly.Path, "libfdk_aac"));
    // One run must serve every question about a path: nativeOnly was asked for its AAC encoder and
    // twice for a named encoder, yet its script ran once.
    EXPECT_EQ(withExternal.Calls(), 1);
    EXPECT_EQ(nativeOnly.Calls(), 1);
}

TEST(EncoderCapabilities, AnEncoderThatCannotBeAskedIsAskedAgainLater)
{
    // Nothing exists at this path yet, so the list is empty and the name falls back to "aac".
    const std::string path = test_media::Folder() + "/ffmpeg-installed-later";
    EXPECT_EQ(GetAacEncoderName(path), "aac");
    EXPECT_TRUE(GetEncoderNames(path).empty());

    // The same path now answers. Had the earlier failure been remembered as an empty list, the
    // name would still be "aac".
    const FakeEncoder later("ffmpeg-installed-later", " A..... libfdk_aac  external AAC\n");
    EXPECT_EQ(GetAacEncoderName(path), "libfdk_aac");
}

// The options of the long help: "-fps_mode" where the version has it; a listing without options is the
// refusal of the arguments before it.
TEST(EncoderCapabilities, ParsesTheOptionsOfTheLongHelp)
{
    const std::vector<std::string> modern = {
        "Video options:", "-vframes number     set the number of video frames to output",
        "-fps_mode[:<stream_spec>]  set framerate mode for matching video "
        "streams; overrides vsync",
        ""};
    const std::vector<std::string> older = {"-vsync              video sync method",
                                            "-async              audio sync method"};
    EXPECT_TRUE(ParseOptionList(modern).value().FpsMode);
    EXPECT_FALSE(ParseOptionList(older).value().FpsMode);
    // No value differs from a value with FpsMode false: the first means the arguments were
    // refused, the second that the help was read and lacks the option.
    EXPECT_EQ(ParseOptionList({"Invalid loglevel \"+level\". Possible levels are numbers or:", "\"quiet\""}),
              std::nullopt);
}

// A version before 4.1 refuses the level tags: it is asked again without them, and its lines then have none;
// each executable is asked once.
TEST(EncoderCapabilities, AnEncoderThatRefusesTheLevelTagsIsAskedWithoutThem)
{
    const std::string path = test_media::Folder() + "/ffmpeg-4.0";
    const std::string calls = path + ".calls";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is run. "$*" logs all arguments of a run as one line.
    std::ofstream(path) << "#!/bin/sh\necho \"$*\" >> '" << calls << "'\n"
                        << "case \"$*\" in *+level*) echo 'Invalid loglevel \"+level\".'; exit 1 ;; esac\n"
                        << "echo '-vsync              video sync method'\n";
    fs::permissions(path, fs::perms::owner_all);
    for (int asked = 0; asked < 2; ++asked) {
        const TEncoderOptions options = GetEncoderOptions(path);
        EXPECT_FALSE(options.FpsMode);
        EXPECT_FALSE(options.LevelTags);
    }
    std::ifstream lines(calls);
    std::vector<std::string> asked;
    for (std::string line; std::getline(lines, line);)
        asked.push_back(line);
    // Two lines for two rounds of the loop: both runs belong to the first round, and the second is
    // answered from memory.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"-loglevel +level -hide_banner -h long", "-hide_banner -h long"}));
}

// What each version users have takes, as it lists it: 4.3 the rate mode only as "-vsync"; all of them the
// level tags.
class EncoderOptionsOfVersions : public ::testing::TestWithParam<std::string>
{
};

// The names serve as test name suffixes unchanged, and GoogleTest takes only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Versions, EncoderOptionsOfVersions,
                         ::testing::ValuesIn(other_encoders::VersionNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_P(EncoderOptionsOfVersions, AreAsked)
{
    const other_encoders::TestEncoder encoder = other_encoders::Encoder(GetParam());
    // A version that is not available skips its test with the reason instead of failing it.
    if (encoder.Path.empty())
        GTEST_SKIP() << encoder.Missing;
    const TEncoderOptions options = GetEncoderOptions(encoder.Path);
    EXPECT_EQ(options.FpsMode, encoder.Version != "4.3");
    EXPECT_TRUE(options.LevelTags);
    EXPECT_TRUE(GetEncoderNames(encoder.Path).contains("libxvid"));
}

TEST(EncoderCapabilities, TheSystemEncoderListsWhatTheBuildersUse)
{
    const std::set<std::string> names = GetEncoderNames(test_media::FFmpegPath());
    for (const char* encoder :
         {"libx264", "mpeg4", "mpeg1video", "mpeg2video", "libmp3lame", "mp2", "ac3", "aac"})
        EXPECT_TRUE(names.contains(encoder)) << encoder;
}

} // namespace
