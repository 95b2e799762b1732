#include "conversion_run_fixture.h"
#include "real_media_clips.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

// The shell script a run saves, run with sh as a user runs it, beside the run of the same batch: it skips
// what the run skips, and says what the run says of a damaged input.

namespace conversion_run_test {

// Saved to skip a file whose output exists, the script skips it as it runs: run a second time, it skips each
// file whose output it wrote the first time, saying so, leaves that output as it is and ends with 0, as the
// run over the same files skips them without an error; a file whose output went meanwhile it converts.
TEST_F(ConversionRun, ASavedScriptThatSkipsExistingOutputsSkipsThemWhenRunAgain)
{
    Input("a.mkv", test_media::TwoSecondClip());
    Input("b.mkv", test_media::TwoSecondClip());
    Options.OutputExists = oeSkip;
    SaveScript();
    ASSERT_EQ(RunScript(Dir), 0) << ReadAll(Printed());
    EXPECT_TRUE(ReadAll(Printed()).ends_with("\n2 converted, 0 skipped, 0 failed\n")) << ReadAll(Printed());
    Run();
    ASSERT_EQ(Files.Statuses, (std::vector<std::string>{"Skipped", "Skipped"}));
    ASSERT_EQ(ErrorCount, 0);

    const std::string kept = Dir + "/a.avi";
    struct stat before
    {
    };
    ASSERT_EQ(::stat(kept.c_str(), &before), 0);
    const std::string bytes = ReadAll(kept);
    fs::remove(Dir + "/b.avi");
    EXPECT_EQ(RunScript(Dir), 0) << ReadAll(Printed());
    const std::string said = ReadAll(Printed());
    EXPECT_NE(said.find(kept + ": skipped: a file of that name exists\n"), std::string::npos) << said;
    EXPECT_TRUE(said.ends_with("\n1 converted, 1 skipped, 0 failed\n")) << said;
    struct stat after
    {
    };
    ASSERT_EQ(::stat(kept.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadAll(kept), bytes);
    EXPECT_NEAR(Duration(Dir + "/b.avi"), 2, 0.1);
}

// The encoder's errors decoding the file on that many threads, without the numbers that differ between two
// decodings (the addresses of its parts).
std::string DecodingErrors(const std::string& file, int threads)
{
    return Capture(Quote(test_media::FFmpegPath()) + " -v error -threads " + std::to_string(threads) +
                   " -i " + Quote(file) + " -f null - 2>&1 | sed 's/ @ 0x[0-9a-f]*\\]/]/'");
}

// Whether every line of the text begins with one of the beginnings.
bool EachLineBeginsWith(const std::string& text, const std::vector<std::string>& beginnings)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (std::none_of(beginnings.begin(), beginnings.end(),
                         [&](const std::string& beginning) { return line.starts_with(beginning); }))
            return false;
    return true;
}

// Inputs cut in the middle, with a picture's data lost, and a transport stream with AAC frames damaged,
// beside a healthy one: the run says that each of the three was damaged or cut short, and so does the saved
// script, of those three alone; it keeps their outputs, as the run does, ends with 0 and counts them. Of the
// transport stream the encoder says only that its sound's decoder failed, on one thread or on four alike.
TEST_F(ConversionRun, TheSavedScriptSaysWhichInputsWereDamagedAsTheRunDoes)
{
    const std::string soundDamaged = real_media_clips::TransportStreamWithSoundFramesDamaged();
    // Its streams, listed under its program too.
    const std::string streams = "mpeg2video,video,320,240\naac,audio\n";
    ASSERT_EQ(Streams(soundDamaged), streams + streams);
    const std::string decoding = DecodingErrors(soundDamaged, 1);
    ASSERT_NE(decoding.find("Error while decoding stream #0:1: "), std::string::npos) << decoding;
    ASSERT_TRUE(EachLineBeginsWith(
        decoding, {"[aac] ", "Error while decoding stream #0:1: ", "    Last message repeated"}))
        << decoding;
    ASSERT_EQ(DecodingErrors(soundDamaged, 4), decoding);

    const std::string whole = ReadAll(FourSecondClip());
    const std::string cut = Dir + "/in/cut.mkv";
    fs::create_directories(Dir + "/in");
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    Files.Add(cut);
    Input("in/healthy.mp4", test_media::TwoSecondClip());
    const std::string concealed = Input("in/concealed.mpg", real_media_clips::Mpeg2WithAZeroedIFrame());
    const std::string broadcast = Input("in/broadcast.ts", soundDamaged);
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/by run";
    Run();
    const std::string damaged = "Done - input damaged or cut short";
    ASSERT_EQ(Files.Statuses, (std::vector<std::string>{damaged, "Done", damaged, damaged}))
        << ::testing::PrintToString(Host.LogLines);

    const std::string outputs = Dir + "/by script/";
    Options.OutDir = outputs;
    SaveScript();
    EXPECT_EQ(RunScript(Dir), 0) << ReadAll(Printed());
    const std::string said = ReadAll(Printed());
    for (const std::string& input : {cut, concealed, broadcast})
        EXPECT_NE(said.find(outputs + fs::path(input).stem().string() + ".avi: " + damaged +
                            ": the encoder reported damage in " + input + "\n"),
                  std::string::npos)
            << said;
    EXPECT_EQ(said.find(outputs + "healthy.avi:"), std::string::npos) << said;
    EXPECT_TRUE(said.ends_with("\n4 converted (3 from an input damaged or cut short), 0 skipped, 0 failed\n"))
        << said;
    EXPECT_LT(Duration(outputs + "cut.avi"), 3);
    EXPECT_NEAR(Duration(outputs + "concealed.avi"), Duration(Dir + "/by run/concealed.avi"), 0.1);
    EXPECT_NEAR(Duration(outputs + "broadcast.avi"), 4, 0.1);
}

} // namespace conversion_run_test
