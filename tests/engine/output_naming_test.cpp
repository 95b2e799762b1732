#include "engine/kept/run_options.h"
#include "engine/run/output_naming.h"
#include "engine/run/unfinished_output.h"
#include "system_call_refusal.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class OutputNaming : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "qm_naming_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Make(const std::string& name)
    {
        std::ofstream(Dir + "/" + name) << "data";
        return Dir + "/" + name;
    }

    std::string Dir;
};

} // namespace

TEST_F(OutputNaming, NameAndExtension)
{
    EXPECT_EQ(GetExt(ofAvi, true), ".avi");
    EXPECT_EQ(GetExt(ofMpg, false), "mpg");
    EXPECT_EQ(OutputNameFor("/in/film.part.mkv", "", ofAvi), "/in/film.part.avi");
    EXPECT_EQ(OutputNameFor("/in/film", "/out", ofMpg), "/out/film.mpg");
    EXPECT_EQ(OutputNameFor("/in/.hidden", "/out.", ofAvi), "/out./.hidden.avi");
    EXPECT_EQ(OutputNameFor("/film.mkv", "", ofAvi), "/film.avi");
    EXPECT_EQ(OutputNameFor("/in/film.mkv", "/", ofAvi), "/film.avi");
}

// The output folder gets one spelling, which the run creates and names the output in.
TEST_F(OutputNaming, OutputFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"out", "/opt/qm/out"}, // a relative folder counts from the input's folder
        {"/out/.", "/out"},        {"/out/", "/out"}, {"/out.", "/out."},
        {"out./", "/opt/qm/out."}, {"/", "/"},        {"", ""},
    };
    for (const auto& [typed, folder] : cases)
        EXPECT_EQ(OutputFolderFor(typed, "/opt/qm"), folder) << typed;
}

TEST_F(OutputNaming, ExistingOutputRules)
{
    const std::string input = Make("film.avi");
    const std::string other = Make("other.avi");
    ASSERT_EQ(::symlink(input.c_str(), (Dir + "/link.avi").c_str()), 0);
    ASSERT_EQ(::link(input.c_str(), (Dir + "/hard.avi").c_str()), 0);
    TRunFiles run;
    run.AddInput(input);
    run.AddOutput(Dir + "/chosen.avi"); // chosen for an earlier input, not made yet (a script's)
    run.AddOutput(other);               // chosen for an earlier input and made

    struct Case
    {
        std::string output;
        int32_t rule;
        std::string expectedName;
        TOutputDecision expected;
    };
    const Case cases[] = {
        {Dir + "/new.avi", oeOverwrite, Dir + "/new.avi", odNew},
        {Make("old.avi"), oeRename, Dir + "/old_001.avi", odRenamed},
        {Dir + "/old.avi", oeOverwrite, Dir + "/old.avi", odOverwritten},
        {Dir + "/old.avi", oeSkip, Dir + "/old.avi", odSkipped},
        // A rule the list does not have renames: an existing file is only replaced when asked for.
        {Dir + "/old.avi", oeSkip + 1, Dir + "/old_001.avi", odRenamed},
        {Dir + "/old.avi", -1, Dir + "/old_001.avi", odRenamed},
        // An output the run chose before takes the next free counter whatever the rule, made or not.
        {other, oeOverwrite, Dir + "/other_001.avi", odRenamed},
        {other, oeSkip, Dir + "/other_001.avi", odRenamed},
        {Dir + "/chosen.avi", oeSkip, Dir + "/chosen_001.avi", odRenamed},
        {Dir + "/./chosen.avi", oeOverwrite, Dir + "/./chosen_001.avi", odRenamed},
        // The input itself under any spelling: never written over.
        {input, oeOverwrite, Dir + "/film_001.avi", odRenamed},
        {Dir + "/./film.avi", oeOverwrite, Dir + "/./film_001.avi", odRenamed},
        {Dir + "//film.avi", oeOverwrite, Dir + "//film_001.avi", odRenamed},
        {Dir + "/link.avi", oeOverwrite, Dir + "/link_001.avi", odRenamed},
        {Dir + "/hard.avi", oeOverwrite, Dir + "/hard_001.avi", odRenamed},
        {input, oeSkip, Dir + "/film_001.avi", odSkipped},
    };
    for (const Case& c : cases) {
        const TOutputChoice choice = ChooseOutput(c.output, c.rule, run, false);
        EXPECT_EQ(choice.FileName, c.expectedName) << c.output << " rule " << c.rule;
        EXPECT_EQ(choice.Decision, c.expected) << c.output << " rule " << c.rule;
    }
}

// An output to be written is claimed as it is chosen: a hidden file of its own stands under its claim name,
// so that the next choice of the same name, in this program or another, takes the next counter; nothing
// stands under the output's name until the file written is given it, and the claim stays until it is let go,
// so that a choice to overwrite the output made takes the next counter meanwhile. A file of the user's under
// a claim name is never taken over: the output takes the next counter.
TEST_F(OutputNaming, ChosenNamesAreClaimed)
{
    const std::string output = Dir + "/film.avi";
    TOutputChoice first = ChooseOutput(output, oeRename, {}, true);
    const TOutputChoice second = ChooseOutput(output, oeSkip, {}, true);
    EXPECT_EQ(first.FileName, output);
    EXPECT_EQ(second.FileName, Dir + "/film_001.avi");
    ASSERT_TRUE(first.Unfinished.Claimed() && second.Unfinished.Claimed());
    EXPECT_EQ(ClaimName(output), Dir + "/.film.avi.unfinished");
    EXPECT_TRUE(fs::exists(ClaimName(output)));
    EXPECT_FALSE(fs::exists(output));

    ASSERT_EQ(::write(first.Unfinished.Descriptor(), "whole", 5), 5);
    ASSERT_EQ(first.Unfinished.GiveName(output, false), TUnfinishedOutput::nrNamed)
        << first.Unfinished.ErrorText();
    EXPECT_EQ(test_media::ReadAll(output), "whole");
    EXPECT_EQ(ChooseOutput(output, oeOverwrite, {}, false).Decision, odRenamed);
    first.Unfinished.Discard();
    EXPECT_EQ(test_media::ReadAll(output), "whole");
    EXPECT_FALSE(fs::exists(ClaimName(output)));
    EXPECT_EQ(ChooseOutput(output, oeSkip, {}, true).Decision, odSkipped);

    std::ofstream(ClaimName(Dir + "/old.avi")) << "a file of the user's";
    const TOutputChoice taken = ChooseOutput(Dir + "/old.avi", oeSkip, {}, true);
    EXPECT_EQ(taken.FileName, Dir + "/old_001.avi");
    EXPECT_TRUE(taken.Unfinished.Claimed());
    EXPECT_EQ(test_media::ReadAll(ClaimName(Dir + "/old.avi")), "a file of the user's");
}

// Another copy of the program claims the name between this one's look at it and its claim: the claim is not
// made over the other's, and the output takes the next counter.
TEST_F(OutputNaming, ANameClaimedByAnotherCopyMeanwhileTakesTheNextCounter)
{
    const std::string output = Dir + "/film.avi";
    TUnfinishedOutput other;
    const auto claimFirst = [&](const THeldCall& call) {
        if (!other.Claimed() && call.TextAt(1) == ".film.avi.unfinished") {
            ASSERT_EQ(other.Claim(output), TUnfinishedOutput::crClaimed);
        }
    };
    TOutputChoice choice;
    const auto choose = [&] { choice = ChooseOutput(output, oeRename, {}, true); };
    ASSERT_TRUE(RunHoldingCalls({SYS_openat}, claimFirst, choose)) << "the system holds no calls for a test";
    ASSERT_TRUE(other.Claimed()) << "the claim was never made";
    EXPECT_EQ(choice.Decision, odRenamed) << choice.Unfinished.ErrorText();
    EXPECT_EQ(choice.FileName, Dir + "/film_001.avi");
    EXPECT_TRUE(choice.Unfinished.Claimed());
}

// What stands under a claim name keeps the name from being claimed, unless it is a claim no running program
// holds: one of a program that has ended, on this machine since its start or before it, or of a run of this
// program that could not remove it (its device failing). Such a claim is taken over; another machine's claim,
// a claim a program holds, and a file of the user's keep the name: the output takes the next counter.
TEST_F(OutputNaming, OnlyAClaimNoRunningProgramHoldsIsTakenOver)
{
    const auto firstWord = [](const std::string& command) {
        const std::string text = test_media::Capture(command + " 2>/dev/null");
        return text.substr(0, text.find('\n'));
    };
    const std::string machine = firstWord("cat /etc/machine-id || cat /var/lib/dbus/machine-id");
    const std::string boot = firstWord("cat /proc/sys/kernel/random/boot_id");
    ASSERT_FALSE(boot.empty());
    const std::string here = (machine.empty() ? "-" : machine) + " " + boot;
    struct Case
    {
        const char* Name;
        std::string Text;
        bool TakenOver;
    };
    std::vector<Case> cases = {
        {"ended", "0123456789abcdef\n" + here + " p999999-1\n", true},
        {"another machine's", "0123456789abcdef\nffffffffffffffffffffffffffffffff 1-2-3 p1-1\n", false},
        {"of an older program", "0123456789abcdef", false},
        {"the user's", "my notes\n", false},
    };
    // Where the machine has an id, its claims of before its start are known as such.
    if (!machine.empty())
        cases.push_back({"before the start", "0123456789abcdef\n" + machine + " 1-2-3 p1-1\n", true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string output = Dir + "/" + c.Name + ".avi";
        std::ofstream(ClaimName(output)) << c.Text;
        const TOutputChoice choice = ChooseOutput(output, oeRename, {}, true);
        EXPECT_EQ(choice.FileName, c.TakenOver ? output : Dir + "/" + c.Name + "_001.avi");
        EXPECT_EQ(test_media::ReadAll(ClaimName(output)) == c.Text, !c.TakenOver);
    }

    // A claim another process holds while it runs, and leaves when it ends without removing it (killed, say).
    int claimed[2];
    int end[2];
    ASSERT_EQ(::pipe(claimed), 0);
    ASSERT_EQ(::pipe(end), 0);
    const std::string held = Dir + "/held.avi";
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::close(end[1]);
        const TOutputChoice choice = ChooseOutput(held, oeRename, {}, true);
        char said = choice.FileName == held ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = ::write(claimed[1], &said, 1);
        [[maybe_unused]] const ssize_t read = ::read(end[0], &said, 1);
        ::_exit(0);
    }
    ::close(claimed[1]);
    ::close(end[0]);
    char said = 0;
    EXPECT_EQ(::read(claimed[0], &said, 1), 1);
    EXPECT_EQ(said, 'y');
    EXPECT_EQ(ChooseOutput(held, oeRename, {}, false).FileName, Dir + "/held_001.avi");
    ::close(end[1]);
    ::close(claimed[0]);
    ASSERT_EQ(::waitpid(other, nullptr, 0), other);
    ASSERT_TRUE(fs::exists(ClaimName(held)));
    EXPECT_EQ(ChooseOutput(held, oeRename, {}, true).FileName, held);

    // A claim of this program that a run of it could not remove.
    const std::string left = Dir + "/left.avi";
    RunOnAThreadOfItsOwn([&] {
        TOutputChoice choice = ChooseOutput(left, oeRename, {}, true);
        ASSERT_TRUE(RefuseOnThisThread({{SYS_unlinkat, -1, 0, 0, EIO}}));
        EXPECT_FALSE(choice.Unfinished.Discard());
    });
    ASSERT_TRUE(fs::exists(ClaimName(left)));
    EXPECT_EQ(ChooseOutput(left, oeRename, {}, true).FileName, left);
}
