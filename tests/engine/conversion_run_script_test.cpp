#include "conversion_run_fixture.h"
#include "real_media_clips.h"

// The shell script a run saves, run with sh as a user runs it, beside the run of the same batch: it says what
// the run says of a damaged input.

namespace conversion_run_test {

// Inputs cut in the middle, and with a picture's data lost, beside a healthy one: the run says that each of
// the two was damaged or cut short, and so does the saved script, of those two alone; it keeps their outputs,
// as the run does, ends with 0 and counts them.
TEST_F(ConversionRun, TheSavedScriptSaysWhichInputsWereDamagedAsTheRunDoes)
{
    const std::string whole = ReadAll(FourSecondClip());
    const std::string cut = Dir + "/in/cut.mkv";
    fs::create_directories(Dir + "/in");
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    Files.Add(cut);
    Input("in/healthy.mp4", test_media::TwoSecondClip());
    const std::string concealed = Input("in/concealed.mpg", real_media_clips::Mpeg2WithAZeroedIFrame());
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/by run";
    Run();
    const std::string damaged = "Done - input damaged or cut short";
    ASSERT_EQ(Files.Statuses, (std::vector<std::string>{damaged, "Done", damaged}))
        << ::testing::PrintToString(Host.LogLines);

    const std::string outputs = Dir + "/by script/";
    Options.OutDir = outputs;
    SaveScript();
    EXPECT_EQ(RunScript(Dir), 0) << ReadAll(Printed());
    const std::string said = ReadAll(Printed());
    for (const std::string& name : {"cut", "concealed"}) {
        const std::string input = name == std::string("cut") ? cut : concealed;
        EXPECT_NE(said.find(outputs + name + ".avi: " + damaged + ": the encoder reported damage in " +
                            input + "\n"),
                  std::string::npos)
            << said;
    }
    EXPECT_EQ(said.find(outputs + "healthy.avi:"), std::string::npos) << said;
    EXPECT_TRUE(said.ends_with("\n3 converted (2 from an input damaged or cut short), 0 skipped, 0 failed\n"))
        << said;
    EXPECT_LT(Duration(outputs + "cut.avi"), 3);
    EXPECT_NEAR(Duration(outputs + "concealed.avi"), Duration(Dir + "/by run/concealed.avi"), 0.1);
}

} // namespace conversion_run_test
