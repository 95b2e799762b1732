#include "conversion_run_fixture.h"
#include "platform/system/process.h"
#include "ssh_share.h"

#include <memory>

// Runs whose outputs go to a folder of another computer mounted with sshfs, where each name of a file has
// an inode number of its own: an output named by a hard link is not the same number under its new name as
// the file written, and is known by what the file system shows of it.

namespace conversion_run_test {

namespace {

class ConversionRunOnSshfs : public ConversionRun
{
protected:
    void SetUp() override
    {
        ConversionRun::SetUp();
        Share = std::make_unique<TSshShare>(Dir);
        if (Share->Path().empty())
            GTEST_SKIP() << "this machine cannot serve and mount an sshfs share: " << Share->Failure();
    }
    void TearDown() override
    {
        Share.reset();
        ConversionRun::TearDown();
    }

    // The rows say the status and each output holds the clip's streams under its name.
    void ExpectWholeOutputs(const std::string& folder, const std::vector<std::string>& names,
                            const std::string& status = "Done")
    {
        for (size_t row = 0; row < names.size(); ++row) {
            EXPECT_EQ(Files.Statuses[row], status) << names[row];
            EXPECT_EQ(Streams(folder + "/" + names[row]), "mpeg4,video,160,120\nmp3,audio\n") << names[row];
        }
        EXPECT_EQ(ErrorCount, 0) << ::testing::PrintToString(Host.LogLines);
    }

    std::unique_ptr<TSshShare> Share;
};

const std::vector<std::string> Names = {"a_good.mkv", "it's \"q\" $(x) ü\tß.mkv"};

std::vector<std::string> Outputs()
{
    std::vector<std::string> outputs;
    for (const std::string& name : Names)
        outputs.push_back(fs::path(name).stem().string() + ".avi");
    return outputs;
}

} // namespace

// Plain and odd names converted into a folder of the share, then over those outputs, and beside inputs on
// the share: every row is Done (or Overwritten), and only the outputs stand beside them, no claim nor file
// of the program's.
TEST_F(ConversionRunOnSshfs, OutputsOnTheShareAreDone)
{
    for (const std::string& name : Names)
        Input(name, test_media::TwoSecondClip());
    Options.OutDirIsInDir = false;
    Options.OutDir = Share->Path() + "/out";
    Run();
    ExpectWholeOutputs(Options.OutDir, Outputs());
    EXPECT_EQ(Listing(Share->Served() + "/out"), Sorted(Outputs()));

    Host = {};
    Options.OutputExists = oeOverwrite;
    Run();
    ExpectWholeOutputs(Options.OutDir, Outputs(), "OK - Overwritten");
    EXPECT_EQ(Listing(Share->Served() + "/out"), Sorted(Outputs()));

    Files = {};
    Host = {};
    std::vector<std::string> beside;
    for (const std::string& name : Names) {
        fs::copy_file(test_media::TwoSecondClip(), Share->Path() + "/" + name);
        Files.Add(Share->Path() + "/" + name);
        beside.push_back(name);
    }
    Options.OutDirIsInDir = true;
    Run();
    ExpectWholeOutputs(Share->Path(), Outputs());
    for (const std::string& output : Outputs())
        beside.push_back(output);
    beside.push_back("out/");
    EXPECT_EQ(Listing(Share->Served()), Sorted(beside));
}

// The saved script converts the same names onto the share, and then over its outputs, and ends with 0.
TEST_F(ConversionRunOnSshfs, TheSavedScriptConvertsOntoTheShare)
{
    for (const std::string& name : Names)
        Input(name, test_media::TwoSecondClip());
    Options.OutDirIsInDir = false;
    Options.OutDir = Share->Path() + "/by-script";
    for (const int32_t exists : {oeRename, oeOverwrite}) {
        SCOPED_TRACE(exists);
        Options.OutputExists = exists;
        SaveScript();
        EXPECT_EQ(RunScript(Dir), 0) << ReadAll(Printed());
        for (const std::string& output : Outputs())
            EXPECT_EQ(Streams(Options.OutDir + "/" + output), "mpeg4,video,160,120\nmp3,audio\n") << output;
        EXPECT_EQ(Listing(Share->Served() + "/by-script"), Sorted(Outputs()));
    }
}

// A file of the folder that shows what an output the run made shows (the same clip's output, given the same
// second of the share's whole-second times) is another file: Overwrite replaces it, by the run and by the
// saved script alike, where it took the next counter or was refused as an output of the script's own.
TEST_F(ConversionRunOnSshfs, AFileThatShowsLikeAnOutputMadeIsNotTakenForIt)
{
    Input("a.mkv", test_media::TwoSecondClip());
    Input("b.mkv", test_media::TwoSecondClip());
    Options.OutDirIsInDir = false;
    Options.OutDir = Share->Path() + "/out";
    const std::string made = Options.OutDir + "/a.avi";
    const std::string other = Options.OutDir + "/b.avi";
    Run();
    ExpectWholeOutputs(Options.OutDir, {"a.avi", "b.avi"});

    // Once the first row is over, b.avi is given a.avi's time.
    Host = {};
    Options.OutputExists = oeOverwrite;
    bool given = false;
    Host.OnMessages = [&] {
        if (!given && Files.Statuses[0].rfind("OK", 0) == 0) {
            fs::last_write_time(other, fs::last_write_time(made));
            given = true;
        }
    };
    Run();
    ASSERT_TRUE(given) << Files.Statuses[0];
    ExpectWholeOutputs(Options.OutDir, {"a.avi", "b.avi"}, "OK - Overwritten");
    EXPECT_EQ(Listing(Share->Served() + "/out"), Sorted({"a.avi", "b.avi"}));

    // The script's mv, once it has given a.avi its name, gives b.avi its time.
    const std::string commands = Dir + "/commands";
    fs::create_directory(commands);
    std::ofstream(commands + "/mv") << "#!/bin/sh\n"
                                    << Quote(ResolveProgram("mv")) << " \"$@\" || exit\n"
                                    << "for last; do :; done\n"
                                    << "[ \"$last\" != " << Quote(made) << " ] || touch -r " << Quote(made)
                                    << " " << Quote(other) << "\n";
    fs::permissions(commands + "/mv", fs::perms::owner_all);
    SaveScript();
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (commands + ":" + path).c_str(), 1);
    const int status = RunScript(Dir);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(status, 0) << ReadAll(Printed());
    EXPECT_EQ(Listing(Share->Served() + "/out"), Sorted({"a.avi", "b.avi"}));
}

} // namespace conversion_run_test
