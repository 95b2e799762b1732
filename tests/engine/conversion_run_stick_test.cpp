#include "conversion_run_fixture.h"
#include "engine/run/output_claim.h"
#include "engine/run/run_folder.h"
#include "killed_run.h"
#include "support/scratch_folder.h"
#include "system_call_refusal.h"
#include "usb_stick.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

// Runs whose outputs go to a USB stick's file system: names without case, no nameless files, inode numbers
// made anew at each mount. The run's own outputs, and the saved script's, are known there too, and so is what
// a killed run left.

namespace conversion_run_test {

namespace {

class ConversionRunOnAStick : public ConversionRun
{
protected:
    // The driver the stick is mounted with.
    virtual TStickDriver Driver() const { return TStickDriver::FuseExFat; }
    void SetUp() override
    {
        ConversionRun::SetUp();
        Stick = std::make_unique<TUsbStick>(Dir, Driver());
        if (Stick->Path().empty())
            GTEST_SKIP() << "this machine cannot mount a stick with the driver " << DriverName(Driver())
                         << ": " << Stick->Failure();
        Options.OutDirIsInDir = false;
        Options.OutDir = Stick->Path();
    }
    void TearDown() override
    {
        Stick.reset();
        ConversionRun::TearDown();
    }

    // A clip on the stick, in its folder "in", named by that many Cyrillic letters (two bytes each) and
    // added to the list: the name without its extension.
    std::string CyrillicInput(int letters)
    {
        std::string name;
        for (int letter = 0; letter < letters; ++letter)
            name += "я";
        fs::create_directories(Stick->Path() + "/in");
        fs::copy_file(test_media::TwoSecondClip(), Stick->Path() + "/in/" + name + ".mp4");
        Files.Add(Stick->Path() + "/in/" + name + ".mp4");
        return name;
    }

    std::unique_ptr<TUsbStick> Stick;
};

// The same on a stick mounted with each driver a desktop may choose, where the machine has it: the kernel's
// make inode numbers anew at each mount as the FUSE ones do, but give each file one number whatever the
// spelling of its name.
class ConversionRunOnEveryStick : public ConversionRunOnAStick,
                                  public ::testing::WithParamInterface<TStickDriver>
{
protected:
    TStickDriver Driver() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Drivers, ConversionRunOnEveryStick,
                         ::testing::Values(TStickDriver::FuseExFat, TStickDriver::KernelExFat,
                                           TStickDriver::KernelFat),
                         [](const ::testing::TestParamInfo<TStickDriver>& info) {
                             return DriverName(info.param);
                         });

} // namespace

// The first row's output goes to the stick (through a link beside its input), the second's to the local
// disk. Once the first row is Done, the stick is free and clean while the second converts: it unmounts, and
// holds the output alone, without its claim, which another computer would show.
TEST_F(ConversionRunOnAStick, AStickWhoseRowsAreOverCanBeTakenOutClean)
{
    Input("a/clip.mkv", FourSecondClip());
    Input("b/clip.mkv", FourSecondClip());
    fs::create_directory_symlink(Stick->Path(), Dir + "/a/out");
    fs::create_directories(Dir + "/b/out");
    Options.OutDir = "out";
    TConversionRun run(Host, Files, Settings, Options, Environment());
    std::optional<std::string> onTheStick;
    bool pulledOut = false;
    Host.OnMessages = [&] {
        for (const std::string& line : run.EncoderOutput())
            if (!onTheStick && CurrentFileNo == 2 && line.find("frame=") != std::string::npos) {
                onTheStick = Listing(Stick->Path());
                pulledOut = Stick->PullOut();
            }
    };
    Run(run);
    ASSERT_TRUE(onTheStick) << "the second row's encoder was never seen";
    EXPECT_EQ(*onTheStick, "clip.avi");
    EXPECT_TRUE(pulledOut) << "the stick was held after its row";
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Done", "Done"}));
    ASSERT_TRUE(Stick->PlugInAgain()) << Stick->Failure();
    EXPECT_EQ(Listing(Stick->Path()), "clip.avi");
    EXPECT_EQ(Streams(Stick->Path() + "/clip.avi"), "mpeg4,video,320,240\nmp3,audio\n");
}

// "Overwrite it" with inputs whose outputs differ only in case: the second one's output takes the next
// counter rather than replacing the first one's, which the file system finds under its spelling, while a
// file of before the run under another spelling is overwritten. A file that fails before its encoder starts
// (a name the file system refuses) gets a record with no encoder's lines of the file before it. A name the
// stick takes but the temporary folder does not (130 Cyrillic letters: 260 bytes) converts as well.
TEST_F(ConversionRunOnAStick, OutputsOfTheRunAreKnownWhateverTheCaseOfTheirNames)
{
    Input("Clip.mp4", test_media::TwoSecondClip());
    Input("clip.mkv", FourSecondClip());
    Input("old.mp4", test_media::TwoSecondClip());
    Input("a:b?c.mp4", test_media::TwoSecondClip());
    const std::string longName = CyrillicInput(130);
    std::ofstream(Stick->Path() + "/OLD.avi") << "an output of an earlier run";
    Options.OutputExists = oeOverwrite;
    Run();
    EXPECT_EQ(Files.Statuses,
              (std::vector<std::string>{"Done", "OK - Renamed", "OK - Overwritten",
                                        "Error - name not allowed on the disk", "Done"}));
    EXPECT_EQ(Listing(Stick->Path()),
              Sorted({"Clip.avi", "clip_001.avi", "in/", longName + ".avi", "old.avi"}));
    EXPECT_NEAR(Duration(Stick->Path() + "/Clip.avi"), 2.0, 0.1);
    EXPECT_NEAR(Duration(Stick->Path() + "/clip_001.avi"), 4.0, 0.1);
    EXPECT_NEAR(Duration(Stick->Path() + "/old.avi"), 2.0, 0.1);
    EXPECT_NEAR(Duration(Stick->Path() + "/" + longName + ".avi"), 2.0, 0.1);
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_TRUE(LogHolds(Host, "a:b?c")) << ::testing::PrintToString(Host.LogLines);
    EXPECT_FALSE(LogHolds(Host, "Input #0")) << ::testing::PrintToString(Host.LogLines);
}

// The saved script, with the same inputs: it writes the first one's output and refuses the second, which the
// stick finds under the first one's name, and says so in its exit status; the file of before is overwritten.
TEST_F(ConversionRunOnAStick, ASavedScriptNeverReplacesAnOutputItWroteUnderAnotherSpelling)
{
    Input("Clip.mp4", test_media::TwoSecondClip());
    Input("clip.mkv", FourSecondClip());
    Input("old.mp4", test_media::TwoSecondClip());
    std::ofstream(Stick->Path() + "/OLD.avi") << "an output of an earlier run";
    Options.OutputExists = oeOverwrite;
    SaveScript();

    EXPECT_EQ(RunScript(Stick->Path()), 1);
    EXPECT_EQ(Listing(Stick->Path()), Sorted({"Clip.avi", "old.avi"}));
    EXPECT_NEAR(Duration(Stick->Path() + "/Clip.avi"), 2.0, 0.1);
    EXPECT_NEAR(Duration(Stick->Path() + "/old.avi"), 2.0, 0.1);
    EXPECT_NE(ReadAll(Printed()).find(Stick->Path() + "/clip.avi: not converted"), std::string::npos)
        << ReadAll(Printed());
}

// A name the stick takes but the script's private folder does not (150 Cyrillic letters: 300 bytes), as
// the run takes it: the saved script converts it under that name too and ends with 0.
TEST_F(ConversionRunOnAStick, TheSavedScriptTakesTheLongNamesTheRunTakes)
{
    const std::string longName = CyrillicInput(150);
    SaveScript();

    EXPECT_EQ(RunScript(Dir), 0) << ReadAll(Printed());
    EXPECT_EQ(Listing(Stick->Path()), Sorted({"in/", longName + ".avi"}));
    EXPECT_NEAR(Duration(Stick->Path() + "/" + longName + ".avi"), 2.0, 0.1);
}

// A run killed in the middle of its file, on a stick pulled out and put back in before the program starts
// again, at another folder (its first mount point an empty folder of the local disk now) or where it was:
// the start removes what the run left (the claim and the partial output), known by what the stick keeps of
// them, and a later output of that name takes it. A claim that holds nothing since (as a failing device
// leaves it) cannot be told from another program's claim just made: it stays, the start says so once, and
// its note goes only once the file has gone.
TEST_P(ConversionRunOnEveryStick, WhatAKilledRunLeftIsFoundAgainAfterTheStickWasPluggedInAgain)
{
    Input("film.mkv", FourSecondClip()); // made before the temporary folder is the test's
    const std::string temp = Dir + "/tmp";
    fs::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "the claim emptied" : "as left, plugged in at another folder");
        Options.OutDir = Stick->Path();
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            TConversionRun run(Host, Files, Settings, Options, Environment());
            Host.OnMessages = [&] {
                for (const std::string& line : run.EncoderOutput())
                    if (line.find("frame=") != std::string::npos)
                        ::kill(::getpid(), SIGKILL);
            };
            run.Execute();
            ::_exit(3); // the encoder was never seen
        }
        ASSERT_EQ(WaitForEnd(program), SIGKILL) << "the run was not killed";
        EXPECT_TRUE(WaitUntilNoProcessNames(Dir + "/film.mkv")); // the encoder goes with the program
        const std::string left = Listing(Stick->Path()); // the claim, and the partial output of a random name
        ASSERT_EQ(std::count(left.begin(), left.end(), ' '), 1) << left;
        ASSERT_NE(left.find(".film.avi.unfinished"), std::string::npos) << left;
        ASSERT_TRUE(Stick->PlugInAgain(emptied ? "" : Dir + "/stick again")) << Stick->Failure();
        const std::string claim = Stick->Path() + "/.film.avi.unfinished";
        if (emptied)
            std::ofstream(claim, std::ios::trunc).close();

        const std::vector<std::string> told = RemoveAbandonedRunFolders();
        if (!emptied) {
            EXPECT_EQ(told, std::vector<std::string>{});
            EXPECT_EQ(Listing(Stick->Path()), "");
            EXPECT_EQ(Listing(temp), "");
            continue;
        }
        EXPECT_EQ(told, std::vector<std::string>{claim});
        EXPECT_EQ(Listing(Stick->Path()), ".film.avi.unfinished");
        EXPECT_EQ(RemoveAbandonedRunFolders(), std::vector<std::string>{}) << "told twice";
        EXPECT_NE(Listing(temp), "") << "the note went while its file stays";
        fs::remove(claim);
        EXPECT_EQ(RemoveAbandonedRunFolders(), std::vector<std::string>{});
        EXPECT_EQ(Listing(temp), "");
    }
    Options.OutDir = Stick->Path();
    Run();
    EXPECT_EQ(Files.Statuses[0], "Done");
    EXPECT_EQ(Listing(Stick->Path()), "film.avi");
}

// A run killed as it began its output on a stick, which is pulled out; another stick of the same kind, which
// holds an output and a claim of that name of its own, is plugged in at another folder, then at the first
// one's: nothing on it is taken for what the run left, and the run's notes stay. Once the first stick is
// back, the next start removes what the run left there.
TEST_P(ConversionRunOnEveryStick, AnotherStickIsNotTakenForTheOneARunWasKilledOn)
{
    const std::string temp = Dir + "/tmp";
    fs::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    const std::string mountPoint = Stick->Path();
    ASSERT_TRUE(LeaveWhatAKilledRunLeaves({mountPoint + "/clip.avi"}));
    const std::string left = Listing(mountPoint); // the claim, and the partial output of a random name
    ASSERT_EQ(std::count(left.begin(), left.end(), ' '), 1) << left;
    Stick->PullOut();

    TUsbStick other(Dir + "/other", Driver());
    ASSERT_FALSE(other.Path().empty()) << other.Failure();
    const std::string theirClaim = ClaimText("fedcba9876543210");
    std::ofstream(other.Path() + "/clip.avi") << "another stick's output";
    std::ofstream(other.Path() + "/.clip.avi.unfinished") << theirClaim;
    for (const bool atTheFirstOnesFolder : {false, true}) {
        SCOPED_TRACE(atTheFirstOnesFolder ? "at the first one's folder" : "at another folder");
        if (atTheFirstOnesFolder) {
            ASSERT_TRUE(other.PlugInAgain(mountPoint)) << other.Failure();
        }
        EXPECT_EQ(RemoveAbandonedRunFolders(), std::vector<std::string>{});
        EXPECT_EQ(Listing(other.Path()), ".clip.avi.unfinished clip.avi");
        EXPECT_EQ(ReadAll(other.Path() + "/.clip.avi.unfinished"), theirClaim);
        EXPECT_NE(Listing(temp), "") << "the notes went";
    }
    other.PullOut();
    ASSERT_TRUE(Stick->PlugInAgain()) << Stick->Failure();
    EXPECT_EQ(RemoveAbandonedRunFolders(), std::vector<std::string>{});
    EXPECT_EQ(Listing(Stick->Path()), "");
    EXPECT_EQ(Listing(temp), "");
}

// Two copies of the program convert into one folder of the stick with "Overwrite it": this one "Clip.mp4" and
// then a longer file; the other, started once this one has made Clip.avi, "clip.mkv", whose output the stick
// finds under that name. An output another copy has made in a run that goes on is no file of before: the
// other copy takes the next counter, and this one's output stays.
TEST_P(ConversionRunOnEveryStick, AnotherCopyNeverReplacesAnOutputThisOneHasJustMade)
{
    Input("Clip.mp4", test_media::TwoSecondClip());
    Input("later.mkv", FourSecondClip());
    fs::copy_file(FourSecondClip(), Dir + "/clip.mkv");
    Options.OutputExists = oeOverwrite;
    // The other copy, a process started now, converts once it is told to.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const std::string othersStatus = Dir + "/the other's status";
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::close(go[1]);
        char told = 0;
        if (::read(go[0], &told, 1) != 1)
            ::_exit(3);
        FakeFileList files;
        files.Add(Dir + "/clip.mkv");
        FakeRunHost host;
        TConversionRun run(host, files, Settings, Options, Environment());
        run.Execute();
        std::ofstream(othersStatus) << files.Statuses[0];
        ::_exit(0);
    }
    ::close(go[0]);
    int othersEnd = -1;
    Host.OnMessages = [&] {
        if (othersEnd < 0 && CurrentFileNo == 2 && fs::exists(Stick->Path() + "/Clip.avi")) {
            [[maybe_unused]] const ssize_t written = ::write(go[1], "!", 1);
            othersEnd = WaitForEnd(other);
        }
    };
    Run();
    ::close(go[1]);
    if (othersEnd < 0)
        WaitForEnd(other);
    ASSERT_EQ(othersEnd, 0) << "the other copy was not started while this one ran";
    EXPECT_EQ(ReadAll(othersStatus), "OK - Renamed");
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Done", "Done"}));
    EXPECT_EQ(Listing(Stick->Path()), "Clip.avi clip_001.avi later.avi");
    EXPECT_NEAR(Duration(Stick->Path() + "/Clip.avi"), 2.0, 0.1);
    EXPECT_NEAR(Duration(Stick->Path() + "/clip_001.avi"), 4.0, 0.1);
}

// The stick's driver cannot rename a file without replacing what stands under the new name, nor make hard
// links. As the run gives its output its name, another program makes a file of that name for itself,
// exclusively, as a program does that must not write over anything: either it gets the name and its file
// stays, the output taking the next counter, or the name is the run's already and that program is refused.
// A file made is never replaced.
TEST_F(ConversionRunOnAStick, AFileMadeAsTheOutputIsNamedIsNeverReplaced)
{
    Input("clip.mp4", test_media::TwoSecondClip());
    const std::string output = Stick->Path() + "/clip.avi";
    bool tried = false;
    bool made = false;
    const auto otherProgram = [&](const THeldCall& call) {
        // The run names in the folder it holds: the new name is the output's own, whether the run renames
        // the file to it or makes a file under it.
        const bool naming =
            call.Number == SYS_openat
                ? (call.Arguments[2] & O_CREAT) != 0 && call.TextAt(1) == "clip.avi"
                : (call.Number == SYS_renameat || call.Arguments[4] == 0) && call.TextAt(3) == "clip.avi";
        if (tried || !naming)
            return;
        tried = true;
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        made = fd >= 0 && ::write(fd, "another program's", 17) == 17;
        if (fd >= 0)
            ::close(fd);
    };
    ASSERT_TRUE(RunHoldingCalls({SYS_renameat, SYS_renameat2, SYS_openat}, otherProgram, [&] { Run(); }))
        << "the system holds no calls for a test";
    ASSERT_TRUE(tried) << "the output was never given its name";
    if (made) {
        EXPECT_TRUE(ReadAll(output) == "another program's") << "the other program's file was replaced";
        EXPECT_EQ(Files.Statuses[0], "OK - Renamed");
        EXPECT_NEAR(Duration(Stick->Path() + "/clip_001.avi"), 2.0, 0.1);
    } else {
        EXPECT_EQ(Files.Statuses[0], "Done");
        EXPECT_NEAR(Duration(output), 2.0, 0.1);
        EXPECT_EQ(Listing(Stick->Path()), "clip.avi");
    }
}

} // namespace conversion_run_test
