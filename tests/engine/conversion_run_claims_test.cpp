#include "conversion_run_fixture.h"
#include "engine/run/output_claim.h"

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

} // namespace conversion_run_test
