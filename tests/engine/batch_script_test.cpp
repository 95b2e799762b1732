#include "engine/encoder/batch_script.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "support/scratch_folder.h"

#include "test_media.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

using test_media::Quote;

// The script of the conversions of the inputs into the folder, saved there as its name.
std::string SavedScript(const std::string& folder, const std::string& name,
                        const std::vector<std::string>& inputs)
{
    TBatchScript script(test_media::FFmpegPath(), false);
    int32_t fileNo = 0;
    for (const std::string& input : inputs) {
        const std::string output = folder + "/" + fs::path(input).stem().string() + ".avi";
        const TVideoFileInfo media = GetFFmpegFileInfo(input, test_media::FFmpegPath(), "");
        script.AddFile(++fileNo, BuildEncoderCommand(test_media::FFmpegPath(), DefaultEncoderSettings(0),
                                                     media, input, output, DefaultBuilderEnvironment()));
    }
    script.Finish();
    std::string error;
    EXPECT_TRUE(script.SaveToFile(folder + "/" + name, error)) << error;
    return folder + "/" + name;
}

// The exit status of the shell command, stopped after two minutes, which writes what it prints to the file.
int ExitStatus(const std::string& command, const std::string& printed)
{
    const int status =
        std::system(("timeout 120 sh -c " + Quote(command) + " >" + Quote(printed) + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Run without a terminal (from another program, a scheduler) the script ends with the status of its
// conversions and waits for no one; in a terminal it waits for Enter before it ends, but not where its input
// or its output goes elsewhere.
TEST(BatchScript, EndsWithItsConversionsStatusAndWaitsOnlyInATerminal)
{
    const ScratchFolder scratch;
    const std::string& folder = scratch.Path();
    const std::string clip = test_media::TwoSecondClip();
    const std::string converting = SavedScript(folder, "converting.sh", {clip});
    const std::string failing = SavedScript(folder, "failing.sh", {clip, folder + "/missing.mkv"});
    const std::string printed = folder + "/printed.txt";

    EXPECT_EQ(ExitStatus("sh " + Quote(converting) + " </dev/null", printed), 0);
    EXPECT_EQ(test_media::ReadAll(printed).find("Press Enter"), std::string::npos);
    EXPECT_GT(fs::file_size(folder + "/" + fs::path(clip).stem().string() + ".avi"), 1000u);

    EXPECT_NE(ExitStatus("sh " + Quote(failing) + " </dev/null", printed), 0);

    // In a terminal the encoder would read the keys too: the script there converts nothing. It asks for
    // Enter only where both its input and its output are the terminal.
    const std::string empty = SavedScript(folder, "empty.sh", {});
    const std::string redirected = folder + "/redirected.txt";
    struct Case
    {
        const char* Where;
        std::string Redirection;
        bool Asks;
    };
    const Case cases[] = {
        {"input and output in the terminal", "", true},
        {"output in the terminal, input not", " </dev/null", false},
        {"input in the terminal, output not", " >" + Quote(redirected), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Where);
        fs::remove(redirected);
        EXPECT_EQ(
            ExitStatus("echo | script -qec " + Quote("sh " + Quote(empty) + c.Redirection) + " /dev/null",
                       printed),
            0);
        const std::string shown =
            test_media::ReadAll(printed) + (fs::exists(redirected) ? test_media::ReadAll(redirected) : "");
        EXPECT_EQ(shown.find("Press Enter to continue") != std::string::npos, c.Asks) << shown;
    }
}
