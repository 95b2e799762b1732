#include "conversion_run_fixture.h"
#include "engine/run/run_folder.h"
#include "failing_share.h"
#include "open_file_limit.h"
#include "support/scratch_folder.h"
#include "system_call_refusal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>

// Runs whose inputs or outputs are on a network share that drops or fails in the middle: a read that failed
// is no verdict on the input, and nothing is written where the share was.

namespace conversion_run_test {

namespace {

// Has the kernel drop what it caches of names and files, as it does when memory runs short; false where the
// machine does not let this process.
bool DropKernelCaches()
{
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    const bool dropped = fd >= 0 && ::write(fd, "2", 1) == 1;
    if (fd >= 0)
        ::close(fd);
    return dropped;
}

// The kernel gives each mount a number no later mount is given again.
bool TellsMountsApart()
{
    constexpr unsigned UniqueMountId = 0x00004000U; // STATX_MNT_ID_UNIQUE, which older headers do not name
    struct statx status
    {
    };
    return ::statx(AT_FDCWD, "/", 0, UniqueMountId, &status) == 0 && (status.stx_mask & UniqueMountId);
}

class ConversionRunOnAShare : public ConversionRun
{
protected:
    void SetUp() override
    {
        ConversionRun::SetUp();
        Served = Dir + "/server";
        fs::create_directories(Served);
    }
    void TearDown() override
    {
        Share.reset();
        ConversionRun::TearDown();
    }

    // Mounts the served folder at Dir/share; false, with Share->Failure() saying why, where the machine
    // cannot.
    bool Mount(std::optional<TFailingShare::TReadFailure> readFailure = std::nullopt)
    {
        Share.reset();
        Share = std::make_unique<TFailingShare>(Served, Dir + "/share", std::move(readFailure));
        return !Share->Path().empty();
    }

    // The share drops, and its mount goes with unmount, as the encoder of the run's row fileNo shows its
    // first progress; dropped tells when it has.
    void DropDuring(const TConversionRun& run, int32_t fileNo, bool unmount, bool& dropped)
    {
        Host.OnMessages = [this, &run, fileNo, unmount, &dropped] {
            for (const std::string& line : run.EncoderOutput())
                if (!dropped && CurrentFileNo == fileNo && line.find("frame=") != std::string::npos) {
                    Share->Drop();
                    if (unmount)
                        Share->Unmount();
                    dropped = true;
                }
        };
    }

    std::string Served; // the server's folder
    std::unique_ptr<TFailingShare> Share;
};

} // namespace

// An input on a share that fails as the encoder reads it, a third of the way in: the share drops, or the
// server's disk fails, or the share's driver shows the encoder the file's end there and goes, its mount with
// it, without the encoder ever seeing a failed read. The encoder ends as at the input's end, with 0 and a
// third of the pictures; the row fails saying that the input could not be read, rather than judging the file
// damaged, and leaves no output.
TEST_F(ConversionRunOnAShare, AnInputThatCannotBeReadToItsEndFailsItsRow)
{
    fs::copy_file(FourSecondClip(), Served + "/clip.mkv");
    const off_t third = static_cast<off_t>(fs::file_size(Served + "/clip.mkv") / 3);
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    for (const int error : {ENOTCONN, EIO, 0}) {
        SCOPED_TRACE(std::strerror(error));
        if (!Mount(TFailingShare::TReadFailure{"/clip.mkv", third, error}))
            GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << Share->Failure();
        fs::remove_all(Options.OutDir);
        Files = {};
        Host = {};
        Files.Add(Share->Path() + "/clip.mkv");
        Run();
        EXPECT_EQ(Files.Statuses[0], "Error - the input could not be read");
        EXPECT_TRUE(LogHolds(Host, std::string("the input could not be read: ") +
                                       std::strerror(error == 0 ? ENOTCONN : error)))
            << ::testing::PrintToString(Host.LogLines);
        EXPECT_EQ(Listing(Dir + "/out"), "");
    }
}

// A batch whose outputs go to a share that drops during the first row, whose mount then goes: its mount
// point is an empty folder of the local disk again. Whether the output folder is a folder in the share, made
// by the run, the share itself, or a folder beside inputs on the share, the later rows fail saying that the
// output folder is gone, and nothing is made where the share was, where it would lie hidden under the share
// once it is mounted again.
TEST_F(ConversionRunOnAShare, LaterRowsOfAShareThatDroppedFailAndMakeNothingWhereItWas)
{
    struct Case
    {
        const char* What;
        std::string OutDir; // typed; relative to the input's folder
        bool InputsOnTheShare;
    };
    const std::string mountPoint = Dir + "/share";
    const Case cases[] = {
        {"a folder in the share", mountPoint + "/videos/converted", false},
        {"the share itself", mountPoint, false},
        {"beside inputs on the share", "converted", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(Served);
        fs::create_directories(Served + "/videos");
        if (!Mount())
            GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << Share->Failure();
        Files = {};
        Host = {};
        for (const char* name : {"a.mkv", "b.mkv", "c.mkv"}) {
            if (c.InputsOnTheShare) {
                fs::copy_file(FourSecondClip(), Served + "/videos/" + name);
                Files.Add(mountPoint + "/videos/" + name);
            } else {
                Input(std::string("in/") + name, FourSecondClip());
            }
        }
        Options.OutDirIsInDir = false;
        Options.OutDir = c.OutDir;
        TConversionRun run(Host, Files, Settings, Options, Environment());
        bool dropped = false;
        DropDuring(run, 1, true, dropped);
        Run(run);
        ASSERT_TRUE(dropped) << "the first row's encoder was never seen";
        ASSERT_EQ(Files.Statuses.size(), 3u);
        for (const std::string& status : Files.Statuses)
            EXPECT_EQ(status.rfind("Error", 0), 0u) << status;
        EXPECT_EQ(
            std::count_if(Host.LogLines.begin(), Host.LogLines.end(),
                          [](const std::string& line) { return line.starts_with("The output folder"); }),
            2)
            << ::testing::PrintToString(Host.LogLines);
        EXPECT_EQ(Listing(mountPoint), "");
    }
}

// A share that renames only by replacing: the whole output gets its name without ever replacing a file.
// Another program acts on the output's name at the worst moments: as the program would make the name the
// output's (its rename, or the flush of what it wrote under the name), it removes whatever of the program's
// stands there and writes its own file in its place; or it writes its bytes into the file the program has
// just made under the name, before the program writes any, or after the program's copy of the whole output
// into it, as it is flushed. Its bytes stay, and the output takes the next free name.
TEST_F(ConversionRunOnAShare, AFileAnotherProgramPutsUnderTheNameAsTheOutputIsNamedIsKept)
{
    enum TMoment
    {
        AtTheNaming,
        IntoTheFileJustMade,
        AfterTheCopyIntoIt
    };
    if (!Mount())
        GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << Share->Failure();
    Input("in/clip.mkv", FourSecondClip());
    Options.OutDirIsInDir = false;
    Options.OutDir = Share->Path();
    const std::string output = Share->Path() + "/clip.avi";
    const std::string theirs = "another program's file";
    // The file open as the call's first argument.
    const auto openFile = [](const THeldCall& call) {
        std::error_code error;
        return fs::read_symlink("/proc/" + std::to_string(call.Thread) + "/fd/" +
                                    std::to_string(static_cast<int>(call.Arguments[0])),
                                error)
            .string();
    };
    struct Case
    {
        const char* What;
        TMoment Moment;
        std::vector<long> Calls; // held while the other program acts
    };
    const Case cases[] = {
        {"at the naming", AtTheNaming, {SYS_renameat, SYS_renameat2, SYS_fsync}},
        {"into the file just made", IntoTheFileJustMade, {SYS_fstat, SYS_newfstatat}},
        {"after the copy into it", AfterTheCopyIntoIt, {SYS_fsync}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const TMoment moment = c.Moment;
        for (const auto& entry : fs::directory_iterator(Served))
            fs::remove(entry.path());
        Host = {};
        bool put = false;
        const auto otherProgram = [&](const THeldCall& call) {
            if (put || !fs::exists(fs::symlink_status(output)))
                return;
            if (moment == AtTheNaming) {
                const bool naming = call.Number == SYS_fsync
                                        ? openFile(call) == output
                                        : call.TextAt(3) == "clip.avi" &&
                                              (call.Number == SYS_renameat || call.Arguments[4] == 0);
                if (naming) {
                    fs::remove(output);
                    std::ofstream(output) << theirs;
                    put = true;
                }
            } else if (openFile(call) == output &&
                       (moment == IntoTheFileJustMade ? fs::file_size(output) == 0
                                                      : fs::file_size(output) > 0)) {
                std::ofstream(output, std::ios::app) << theirs;
                put = true;
            }
        };
        ASSERT_TRUE(RunHoldingCalls(c.Calls, otherProgram, [&] { Run(); }))
            << "the system holds no calls for a test";
        ASSERT_TRUE(put) << "the output was never seen being named";
        const std::string kept = ReadAll(output);
        if (moment == AfterTheCopyIntoIt) {
            EXPECT_TRUE(kept.size() > theirs.size() && kept.ends_with(theirs)) << kept.size();
        } else {
            EXPECT_EQ(kept, theirs);
        }
        EXPECT_EQ(Files.Statuses[0], "OK - Renamed");
        EXPECT_EQ(Listing(Share->Path()), "clip.avi clip_001.avi");
        EXPECT_EQ(Streams(Share->Path() + "/clip_001.avi"), "mpeg4,video,320,240\nmp3,audio\n");
    }
}

// A share that drops while the encoder writes the output into it: the record begins with the reason in the
// program's own words, naming the output and its share, not the run's temporary folder the encoder's own
// words name.
TEST_F(ConversionRunOnAShare, AnOutputShareThatDropsWhileItIsWrittenIsNamedAsGone)
{
    if (!Mount())
        GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << Share->Failure();
    Input("in/clip.mkv", FourSecondClip());
    Options.OutDirIsInDir = false;
    Options.OutDir = Share->Path();
    TConversionRun run(Host, Files, Settings, Options, Environment());
    bool dropped = false;
    DropDuring(run, 1, false, dropped);
    Run(run);
    ASSERT_TRUE(dropped) << "the encoder was never seen";
    ExpectDiskGone(Share->Path(), "clip.avi");
}

// The output folders are known from the start of the run: where a later row's folder is on a share (through
// a link beside its input) that drops during an earlier row whose output is local, the later row fails, and
// nothing is made at the mount point the share leaves, where it would lie hidden once the share is back.
TEST_F(ConversionRunOnAShare, AShareThatDropsDuringAnEarlierLocalRowIsKnownToBeGone)
{
    if (!Mount())
        GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << Share->Failure();
    Input("a/clip.mkv", FourSecondClip());
    Input("b/clip.mkv", FourSecondClip());
    fs::create_directories(Dir + "/a/out");
    fs::create_directory_symlink(Share->Path(), Dir + "/b/out");
    Options.OutDirIsInDir = false;
    Options.OutDir = "out";
    TConversionRun run(Host, Files, Settings, Options, Environment());
    bool dropped = false;
    DropDuring(run, 1, true, dropped);
    Run(run);
    ASSERT_TRUE(dropped) << "the first row's encoder was never seen";
    EXPECT_EQ(Files.Statuses[0], "Done");
    EXPECT_EQ(Files.Statuses[1], "Error");
    EXPECT_TRUE(LogHolds(Host, "The output folder \"" + Dir + "/b/out\" is gone"))
        << ::testing::PrintToString(Host.LogLines);
    EXPECT_EQ(Listing(Dir + "/share"), "");
}

// The output folders are held from the start of the run: a folder of a share, which the share numbers anew
// once nothing holds it, is still the one the run began with after the kernel dropped its caches during an
// earlier row whose output is local.
TEST_F(ConversionRunOnAShare, AFolderHeldOutlastsTheKernelDroppingItsCaches)
{
    if (!Mount())
        GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << Share->Failure();
    if (!DropKernelCaches())
        GTEST_SKIP() << "this machine does not let a test drop the kernel's caches";
    Input("a/clip.mkv", FourSecondClip());
    Input("b/clip.mkv", FourSecondClip());
    fs::create_directories(Dir + "/a/out");
    fs::create_directories(Served + "/converted");
    fs::create_directory_symlink(Share->Path() + "/converted", Dir + "/b/out");
    Options.OutDirIsInDir = false;
    Options.OutDir = "out";
    TConversionRun run(Host, Files, Settings, Options, Environment());
    bool dropped = false;
    Host.OnMessages = [&] {
        for (const std::string& line : run.EncoderOutput())
            if (!dropped && CurrentFileNo == 1 && line.find("frame=") != std::string::npos)
                dropped = DropKernelCaches();
    };
    Run(run);
    ASSERT_TRUE(dropped) << "the first row's encoder was never seen";
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Done", "Done"}))
        << ::testing::PrintToString(Host.LogLines);
    EXPECT_EQ(Streams(Served + "/converted/clip.avi"), "mpeg4,video,320,240\nmp3,audio\n");
}

// The same in a batch over more folders than the run holds open at once, where the share's folder is held
// from no earlier than its own row: the share gone, or mounted anew, during an earlier row, the share's row
// fails and nothing is made at the mount point; the kernel dropping its caches meanwhile (the share then
// numbers the folder anew) changes nothing, and the row converts.
TEST_F(ConversionRunOnAShare, AShareFolderHeldOnlyFromItsRowIsKnownByItsMount)
{
    enum TMeanwhile
    {
        Unmounted,
        MountedAnew,
        CachesDropped
    };
    struct Case
    {
        const char* What;
        TMeanwhile Meanwhile;
        const char* Status;
    };
    const Case cases[] = {
        {"the share unmounted", Unmounted, "Error"},
        {"the kernel's caches dropped", CachesDropped, "Done"},
        {"the share mounted anew", MountedAnew, "Error"},
    };
    constexpr int Headroom = 32; // the run holds the folders of its first few rows from its start
    constexpr int RowsBefore = 12;
    const std::string clip = FourSecondClip();
    Options.OutDirIsInDir = false;
    Options.OutDir = "out";
    Options.OutputExists = oeSkip;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (!Mount())
            GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << Share->Failure();
        if (c.Meanwhile == CachesDropped && !DropKernelCaches())
            GTEST_SKIP() << "this machine does not let a test drop the kernel's caches";
        if (c.Meanwhile == MountedAnew && !TellsMountsApart())
            GTEST_SKIP() << "this kernel gives a later mount the number of one gone (before Linux 6.8)";
        fs::remove_all(Dir + "/lib");
        fs::remove_all(Served + "/converted");
        fs::create_directories(Served + "/converted");
        Files = {};
        Host = {};
        std::vector<std::string> expected;
        // The first row converts; the rows after it, each of a folder of its own, find their outputs there.
        for (int row = 1; row <= RowsBefore; ++row) {
            const std::string folder = "lib/" + std::to_string(row);
            Input(folder + "/clip.mkv", clip);
            fs::create_directories(Dir + "/" + folder + "/out");
            if (row > 1)
                std::ofstream(Dir + "/" + folder + "/out/clip.avi") << "kept";
            expected.push_back(row == 1 ? "Done" : "Skipped");
        }
        Input("lib/share/clip.mkv", clip);
        fs::create_directory_symlink(Share->Path() + "/converted", Dir + "/lib/share/out");
        expected.push_back(c.Status);
        TConversionRun run(Host, Files, Settings, Options, Environment());
        bool happened = false;
        Host.OnMessages = [&] {
            for (const std::string& line : run.EncoderOutput())
                if (!happened && CurrentFileNo == 1 && line.find("frame=") != std::string::npos) {
                    happened = true;
                    if (c.Meanwhile == CachesDropped) {
                        DropKernelCaches();
                    } else {
                        Share->Drop();
                        Share->Unmount();
                        if (c.Meanwhile == MountedAnew) {
                            ASSERT_TRUE(Mount()) << Share->Failure();
                        }
                    }
                }
        };
        {
            ScopedOpenFileLimit limit(Headroom);
            ASSERT_TRUE(limit.Lowered());
            Run(run);
        }
        ASSERT_TRUE(happened) << "the first row's encoder was never seen";
        EXPECT_EQ(Files.Statuses, expected) << ::testing::PrintToString(Host.LogLines);
        if (c.Meanwhile == CachesDropped) {
            EXPECT_EQ(Streams(Served + "/converted/clip.avi"), "mpeg4,video,320,240\nmp3,audio\n");
        } else {
            EXPECT_TRUE(LogHolds(Host, "The output folder \"" + Dir + "/lib/share/out\" is gone"))
                << ::testing::PrintToString(Host.LogLines);
            EXPECT_EQ(Listing(Served + "/converted"), "");
        }
        Share.reset();
    }
}

// A row whose input and output are on a share that drops while the encoder reads: what the run made there
// (the claim of the output's name, the partial output) cannot be removed while the share is gone, and the
// run's notes of them stay. Once the share is back, mounted at another folder, a run of the same input takes
// the output's name and says Done (a claim of a run that has ended holds no name), whether the program that
// ran it has ended or still runs; and the next start removes what was left, found where the share is now.
TEST_F(ConversionRunOnAShare, WhatARunLeftOnAShareThatDroppedGoesOnceTheShareIsBack)
{
    const std::string clip = FourSecondClip(); // made before the temporary folder is the test's
    const std::string temp = Dir + "/tmp";
    fs::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    for (const bool programEnded : {true, false}) {
        SCOPED_TRACE(programEnded ? "the program has ended" : "the program still runs");
        fs::remove_all(Served);
        fs::create_directories(Served);
        fs::copy_file(clip, Served + "/film.mkv");
        const off_t third = static_cast<off_t>(fs::file_size(Served + "/film.mkv") / 3);
        if (!Mount(TFailingShare::TReadFailure{"/film.mkv", third, ENOTCONN}))
            GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << Share->Failure();
        Files = {};
        Files.Add(Share->Path() + "/film.mkv");
        // In a process of its own, which has ended when the share is back, or in this one.
        const std::string statusFile = Dir + "/status";
        const pid_t program = programEnded ? ::fork() : 0;
        ASSERT_GE(program, 0);
        if (program == 0) {
            FakeRunHost host;
            RunOn(host);
            std::ofstream(statusFile) << Files.Statuses[0];
            if (programEnded)
                ::_exit(0);
        }
        if (programEnded) {
            ASSERT_EQ(WaitForEnd(program), 0);
        }
        EXPECT_EQ(ReadAll(statusFile), "Error - the input could not be read");
        const std::string left = Listing(Served); // the claim, the partial output of a random name, the input
        EXPECT_EQ(std::count(left.begin(), left.end(), ' '), 2) << left;
        EXPECT_NE(Listing(temp), "") << "the notes went while the share was gone";

        Share->Unmount();
        TFailingShare again(Served, Dir + "/share again");
        ASSERT_FALSE(again.Path().empty()) << again.Failure();
        Files = {};
        Files.Add(again.Path() + "/film.mkv");
        Host = {};
        Run();
        EXPECT_EQ(Files.Statuses[0], "Done");
        if (!programEnded)
            continue; // the notes of a run of this program are for its next start
        EXPECT_EQ(RemoveAbandonedRunFolders(), std::vector<std::string>{});
        EXPECT_EQ(Listing(Served), "film.avi film.mkv");
        EXPECT_EQ(Listing(temp), "");
    }
}

// A row's output is Done on a share, and its name stays claimed while the next row writes there; the share
// drops, and its mount goes, during that row. Once that row is over, the run cannot remove the first output's
// claim, nor know it to be gone with its folder: its note stays, with those of what the failed row left. Once
// the share is back, the next start removes all of it and leaves the output alone.
TEST_F(ConversionRunOnAShare, AClaimOfAnOutputDoneOnAShareThatDroppedGoesOnceTheShareIsBack)
{
    Input("in/a.mkv", test_media::TwoSecondClip()); // made before the temporary folder is the test's
    Input("in/b.mkv", FourSecondClip());
    const std::string temp = Dir + "/tmp";
    fs::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    fs::create_directories(Served + "/converted");
    if (!Mount())
        GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << Share->Failure();
    Options.OutDirIsInDir = false;
    Options.OutDir = Share->Path() + "/converted";
    // In a process of its own, which has ended when the share is back: the notes of a run are for the
    // program's next start.
    const std::string statusFile = Dir + "/status";
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        TConversionRun run(Host, Files, Settings, Options, Environment());
        bool dropped = false;
        DropDuring(run, 2, true, dropped);
        run.Execute();
        std::ofstream(statusFile) << (dropped ? "" : "never dropped ") << Files.Statuses[0] << ", "
                                  << Files.Statuses[1].substr(0, 5);
        ::_exit(0);
    }
    ASSERT_EQ(WaitForEnd(program), 0);
    EXPECT_EQ(ReadAll(statusFile), "Done, Error");
    EXPECT_NE(Listing(temp), "") << "the notes went while the share was gone";

    ASSERT_TRUE(Mount()) << Share->Failure();
    EXPECT_EQ(RemoveAbandonedRunFolders(), std::vector<std::string>{});
    EXPECT_EQ(Listing(Served + "/converted"), "a.avi");
    EXPECT_EQ(Streams(Served + "/converted/a.avi"), "mpeg4,video,160,120\nmp3,audio\n");
    EXPECT_EQ(Listing(temp), "");
}

} // namespace conversion_run_test
