#include "conversion_run_fixture.h"
#include "engine/run/output_claim.h"
#include "killed_run.h"
#include "support/scratch_folder.h"

// The claims of a run's outputs, which hold their names while the run goes on: what the run removes of them.

namespace conversion_run_test {

// While a run goes on, another program takes an output's name when the run's claim of it is gone: it removes
// the claim and makes its own there, holding a mark of its own. The run's end leaves that claim alone.
TEST_F(ConversionRun, AClaimHoldingAnotherProgramsMarkIsNeverRemoved)
{
    Input("a.mkv", FourSecondClip());
    Input("b.mkv", FourSecondClip());
    const std::string claim = Dir + "/.a.avi.unfinished";
    const std::string theirs = ClaimText("0123456789abcdef");
    TConversionRun run(Host, Files, Settings, Options, Environment());
    bool taken = false;
    Host.OnMessages = [&] {
        if (taken || CurrentFileNo != 2 || !fs::exists(claim))
            return;
        fs::remove(claim);
        std::ofstream(claim) << theirs;
        taken = true;
    };
    Run(run);
    ASSERT_TRUE(taken) << "the first output's claim was never seen";
    EXPECT_EQ(Files.Statuses, std::vector<std::string>({"Done", "Done"}));
    EXPECT_EQ(ReadAll(claim), theirs);
}

// A folder shared with the sticky bit, where a run of root's was killed as it began its output: its claim
// stays there, and another user's copy of the program may not remove it. That user's run converting a file
// of that name passes the name over and takes the next counter, rather than finding every counter taken.
TEST_F(ConversionRun, AClaimLeftThatCannotBeRemovedPassesItsNameOver)
{
    const std::string clip = test_media::TwoSecondClip(); // made before the temporary folder is the test's
    ScratchFolder scratch;
    const std::string shared = scratch.MakeDir("shared");
    const std::string temp = scratch.MakeDir("tmp");
    fs::permissions(scratch.Path(), fs::perms::all);
    for (const std::string& folder : {shared, temp})
        fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    ASSERT_TRUE(LeaveWhatAKilledRunLeaves({shared + "/clip.avi"}));
    fs::copy_file(clip, shared + "/clip.mp4");
    const std::string status = ConvertAsNobody(shared + "/clip.mp4", shared + "/status");
    EXPECT_EQ(status.substr(0, status.find('\n')), "OK - Renamed") << status;
    EXPECT_EQ(Streams(shared + "/clip_001.avi"), "mpeg4,video,160,120\nmp3,audio\n");
    EXPECT_TRUE(fs::exists(shared + "/.clip.avi.unfinished"));
}

} // namespace conversion_run_test
