#include "conversion_run_fixture.h"
#include "engine/run/run_folder.h"
#include "gvfs_share.h"
#include "killed_run.h"
#include "support/scratch_folder.h"

#include <algorithm>
#include <memory>
#include <sys/stat.h>

// Runs whose outputs go to an SMB share opened through gvfs, as a desktop opens one: a file there that exists
// cannot be opened for writing, and what a run leaves on the share goes all the same.

namespace conversion_run_test {

namespace {

class ConversionRunOnGvfs : public ConversionRun
{
protected:
    void SetUp() override
    {
        ConversionRun::SetUp();
        Share = std::make_unique<TGvfsShare>(Dir);
        if (Share->Path().empty())
            GTEST_SKIP() << "this machine cannot serve and open an SMB share through gvfs: "
                         << Share->Failure();
        Options.OutDirIsInDir = false;
        Options.OutDir = Share->Path();
    }
    void TearDown() override
    {
        Share.reset();
        ConversionRun::TearDown();
    }

    std::unique_ptr<TGvfsShare> Share;
};

} // namespace

// A run killed as it began its output on the share leaves there the claim of the output's name and the file
// it wrote into. The next start of the program removes both; and where a run of that name comes first, it
// removes the claim, takes the name, and is Done, with Rename as with Overwrite.
TEST_F(ConversionRunOnGvfs, WhatAKilledRunLeftOnTheShareGoes)
{
    Input("clip.mkv", test_media::TwoSecondClip()); // made before the temporary folder is the test's
    const std::string temp = Dir + "/tmp";
    fs::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    const std::string output = Share->Path() + "/clip.avi";
    ASSERT_TRUE(LeaveWhatAKilledRunLeaves({output}));
    std::string left = Listing(Share->Path()); // the claim, and the partial output of a random name
    ASSERT_EQ(std::count(left.begin(), left.end(), ' '), 1) << left;
    EXPECT_EQ(RemoveAbandonedRunFolders(), std::vector<std::string>{});
    EXPECT_EQ(Listing(Share->Path()), "");
    EXPECT_EQ(Listing(temp), "");

    for (const int32_t rule : {oeRename, oeOverwrite}) {
        SCOPED_TRACE(rule == oeRename ? "Rename" : "Overwrite");
        fs::remove(output);
        ASSERT_TRUE(LeaveWhatAKilledRunLeaves({output}));
        Options.OutputExists = rule;
        Host = {};
        Run();
        EXPECT_EQ(Files.Statuses[0], "Done") << ::testing::PrintToString(Host.LogLines);
        EXPECT_EQ(Streams(output), "mpeg4,video,160,120\nmp3,audio\n");
        EXPECT_EQ(RemoveAbandonedRunFolders(), std::vector<std::string>{});
        EXPECT_EQ(Listing(Share->Path()), "clip.avi");
    }
}

// The share's server goes away while the encoder writes the output into it, right after its folder was
// looked at: the record begins with the reason in the program's own words, naming the output and its share.
TEST_F(ConversionRunOnGvfs, AShareWhoseServerWentAwayIsNamedAsGone)
{
    Input("clip.mkv", FourSecondClip());
    TConversionRun run(Host, Files, Settings, Options, Environment());
    bool stopped = false;
    Host.OnMessages = [&] {
        for (const std::string& line : run.EncoderOutput())
            if (!stopped && line.find("frame=") != std::string::npos) {
                // Looked at just before: the kernel answers for the folder from what it kept a while.
                struct stat folder
                {
                };
                ASSERT_EQ(::stat(Share->Path().c_str(), &folder), 0);
                Share->StopServer();
                stopped = true;
            }
    };
    Run(run);
    ASSERT_TRUE(stopped) << "the encoder was never seen";
    ExpectDiskGone(Share->Path(), "clip.avi");
}

} // namespace conversion_run_test
