#include "another_user.h"
#include "conversion_run_fixture.h"
#include "engine/kit/engine_utils.h"
#include "engine/run/run_folder.h"
#include "killed_run.h"
#include "support/scratch_folder.h"
#include "system_call_refusal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>

// The files a conversion run makes and touches: only its own. Whatever stands beside an output (a file of
// the user's, a link, a fifo, a name another user planted) keeps its contents, each row's status says what
// is on the disk, and what a killed run leaves is gone after the next start. Each road is tried on file
// systems that make nameless files and, where a test says so, on one that does not (the call refused as
// such a file system refuses it).

namespace conversion_run_test {

namespace {

const char* const AviStreams = "mpeg4,video,160,120\nmp3,audio\n";

// A file system with or without nameless files (O_TMPFILE): without them the run writes into a file of
// its own under the output's claim name.
enum class TFiles
{
    Nameless,
    Named
};

const char* Describe(TFiles files)
{
    return files == TFiles::Nameless ? "nameless files" : "named files";
}

// What a file, link or fifo another user or program put somewhere looked like, to tell it was not touched.
struct TPlanted
{
    std::string Name;
    struct stat Status
    {
    };
    std::string Bytes;  // a regular file's contents
    std::string Target; // a link's
};

TPlanted Record(const std::string& name)
{
    TPlanted planted;
    planted.Name = name;
    ::lstat(name.c_str(), &planted.Status);
    if (S_ISREG(planted.Status.st_mode))
        planted.Bytes = ReadAll(name);
    if (S_ISLNK(planted.Status.st_mode))
        planted.Target = fs::read_symlink(name).string();
    return planted;
}

void ExpectUntouched(const TPlanted& planted)
{
    const TPlanted now = Record(planted.Name);
    EXPECT_EQ(now.Status.st_ino, planted.Status.st_ino) << planted.Name << " was replaced";
    EXPECT_EQ(now.Status.st_mode, planted.Status.st_mode) << planted.Name;
    EXPECT_EQ(now.Bytes, planted.Bytes) << planted.Name << " was written";
    EXPECT_EQ(now.Target, planted.Target) << planted.Name;
}

// The descriptors of this process whose links in /proc read as chosen.
std::vector<int> OwnDescriptors(const std::function<bool(const std::string&)>& chosen)
{
    std::vector<int> descriptors;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = fs::read_symlink(entry.path(), error).string();
        if (!error && chosen(target))
            descriptors.push_back(std::stoi(entry.path().filename().string()));
    }
    return descriptors;
}

// The calls of that number on each of this process's descriptors that read as chosen, to be refused with the
// error; none where no descriptor reads so.
std::vector<TRefusedCall> CallsOnDescriptors(long number, int error,
                                             const std::function<bool(const std::string&)>& chosen)
{
    std::vector<TRefusedCall> calls;
    for (const int fd : OwnDescriptors(chosen))
        calls.push_back({number, 0, ~0u, static_cast<unsigned>(fd), error});
    return calls;
}

class ConversionRunFiles : public ConversionRun
{
protected:
    // Runs the conversion on a file system of that kind.
    void RunWith(TFiles files)
    {
        RunOnAThreadOfItsOwn([&] {
            if (files == TFiles::Named) {
                ASSERT_TRUE(RefuseOnThisThread({NoNamelessFiles()})) << std::strerror(errno);
            }
            Run();
        });
    }
    // Aborts the run should it still go on after two minutes: a test fails then rather than hang.
    void AbortAfterADeadline()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        Host.OnMessages = [deadline] {
            if (std::chrono::steady_clock::now() > deadline)
                AbortConversion();
        };
    }
    // The run shows that it is about to start the encoder on the row of that number (1-based): its
    // output is chosen and claimed.
    bool BeforeEncoderOf(int32_t fileNo) const
    {
        return CurrentFileNo == fileNo && !Host.Statuses.empty() && Host.Statuses.back() == "Please wait...";
    }
};

// Makes folder the root of this process, in a mount namespace of its own: every folder of the root is bound
// into it, so that every path leads where it did but those of the files in the root itself. False where this
// process may not.
bool BecomeTheRoot(const std::string& folder)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/")) {
        const std::string into = folder + entry.path().string();
        if (entry.is_symlink())
            fs::create_symlink(fs::read_symlink(entry.path()), into, error);
        else if (entry.is_directory() &&
                 (!fs::create_directory(into, error) ||
                  ::mount(entry.path().c_str(), into.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0))
            return false;
    }
    return ::chroot(folder.c_str()) == 0 && ::chdir("/") == 0;
}

// A name the program gives the whole output in its folder before it becomes the output: ".<16 hex>.unfinished".
bool IsRandomName(const std::string& name)
{
    const std::string suffix = ".unfinished";
    return name.size() == 1 + 16 + suffix.size() && name.starts_with('.') && name.ends_with(suffix) &&
           name.find_first_not_of("0123456789abcdef", 1) == 17;
}

} // namespace

// A folder where a file, a hard link, a symbolic link or a fifo stands under the name the encoder once
// wrote into (clip.unfinished.avi) or under the output's claim name: the run opens, truncates, renames and
// writes through none of them. Under the claim name it is a taken name: the output gets the next counter.
// An output name of 250 bytes, which the file system takes, converts as well.
TEST_F(ConversionRunFiles, WhatStandsBesideTheOutputIsNeverTouched)
{
    enum TKind
    {
        TextFile,
        HardLink,
        SymbolicLink,
        Fifo
    };
    struct Case
    {
        const char* Folder;
        TKind Kind;
        bool AtClaimName;
    };
    const Case cases[] = {
        {"text", TextFile, false},
        {"hard link", HardLink, false},
        {"link", SymbolicLink, false},
        {"fifo", Fifo, false},
        {"claimed text", TextFile, true},
        {"claimed hard link", HardLink, true},
        {"claimed link", SymbolicLink, true},
        {"claimed fifo", Fifo, true},
    };
    const std::string longName = std::string(246, 'n');
    for (const TFiles files : {TFiles::Nameless, TFiles::Named}) {
        SCOPED_TRACE(Describe(files));
        const std::string root = Dir + "/" + Describe(files);
        Files = {};
        Host = {};
        std::vector<TPlanted> planted;
        for (const Case& c : cases) {
            const std::string folder = root + "/" + c.Folder;
            const std::string victim = root + "/victims/" + c.Folder + ".txt";
            fs::create_directories(root + "/victims");
            std::ofstream(victim) << "the victim of " << c.Folder;
            Input(fs::relative(folder, Dir).string() + "/clip.mp4", test_media::TwoSecondClip());
            const std::string at =
                c.AtClaimName ? folder + "/.clip.avi.unfinished" : folder + "/clip.unfinished.avi";
            if (c.Kind == TextFile)
                std::ofstream(at) << "a file of the user's";
            else if (c.Kind == HardLink)
                fs::create_hard_link(victim, at);
            else if (c.Kind == SymbolicLink)
                fs::create_symlink(victim, at);
            else
                ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
            planted.push_back(Record(at));
            planted.push_back(Record(victim));
        }
        Input(fs::relative(root, Dir).string() + "/long/" + longName + ".mp4", test_media::TwoSecondClip());
        AbortAfterADeadline();
        RunWith(files);

        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.Folder);
            const std::string folder = root + "/" + c.Folder;
            const std::string output = c.AtClaimName ? "clip_001.avi" : "clip.avi";
            EXPECT_EQ(Files.Statuses[i], c.AtClaimName ? "OK - Renamed" : "Done");
            EXPECT_EQ(Streams(folder + "/" + output), AviStreams);
            EXPECT_EQ(Listing(folder),
                      Sorted({"clip.mp4", output, fs::path(planted[2 * i].Name).filename().string()}));
            ExpectUntouched(planted[2 * i]);
            ExpectUntouched(planted[2 * i + 1]);
        }
        EXPECT_EQ(Files.Statuses.back(), "Done");
        EXPECT_EQ(Streams(root + "/long/" + longName + ".avi"), AviStreams);
        EXPECT_EQ(Listing(root + "/long"), Sorted({longName + ".mp4", longName + ".avi"}));
    }
}

// Two inputs of one run, where the name the first one's output was written under before it was whole is
// the second one's output: each keeps its own conversion.
TEST_F(ConversionRunFiles, TwoInputsWhoseNamesMeetThroughTheUnfinishedName)
{
    Input("a.unfinished.mp4", FourSecondClip());
    Input("a.mp4", test_media::TwoSecondClip());
    Run();
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Done", "Done"}));
    EXPECT_NEAR(Duration(Dir + "/a.unfinished.avi"), 4.0, 0.1);
    EXPECT_NEAR(Duration(Dir + "/a.avi"), 2.0, 0.1);
}

// An output in the root folder (a folder of the test's made the root of a process of its own) converts, and
// leaves nothing else there.
TEST_F(ConversionRunFiles, AnOutputInTheRootFolder)
{
    const std::string root = Dir + "/root";
    fs::create_directories(root);
    Input("in/clip.mp4", test_media::TwoSecondClip());
    Options.OutDirIsInDir = false;
    Options.OutDir = "/";
    const std::string statusFile = Dir + "/status";
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        if (!BecomeTheRoot(root))
            ::_exit(5);
        RunOn(Host);
        std::ofstream(statusFile) << Files.Statuses[0];
        ::_exit(0);
    }
    const int status = ExitStatusOf(program);
    if (status == 5)
        GTEST_SKIP() << "no mount namespace of its own here";
    ASSERT_EQ(status, 0);
    EXPECT_EQ(ReadAll(statusFile), "Done");
    EXPECT_EQ(Streams(root + "/clip.avi"), AviStreams);
    std::vector<std::string> made; // what is in the root but in no folder bound into it
    for (const auto& entry : fs::directory_iterator(root))
        if (!fs::exists(fs::symlink_status("/" + entry.path().filename().string())))
            made.push_back(entry.path().filename().string());
    EXPECT_EQ(Sorted(made), "clip.avi");
}

// A run killed in either pass (the program killed, the machine off) leaves nothing under the output's
// name, and what it leaves beside it is gone after the next start, with its run folder; a later run with
// "Skip file" then converts the file rather than taking a leftover for a finished output.
TEST_F(ConversionRunFiles, WhatARunKilledInEitherPassLeavesIsGoneAfterTheNextStart)
{
    Input("in/film.mkv", FourSecondClip()); // made before the temporary folder is the test's
    const std::string temp = Dir + "/tmp";
    fs::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    Settings.Avi.TwoPass = true;
    for (const TFiles files : {TFiles::Nameless, TFiles::Named}) {
        for (const int killedInPass : {1, 2}) {
            SCOPED_TRACE(std::string(Describe(files)) + ", killed in pass " + std::to_string(killedInPass));
            const pid_t program = ::fork();
            ASSERT_GE(program, 0);
            if (program == 0) {
                if (files == TFiles::Named && !RefuseOnThisThread({NoNamelessFiles()}))
                    ::_exit(4);
                TConversionRun run(Host, Files, Settings, Options, Environment());
                Host.OnMessages = [&] {
                    for (const std::string& line : run.EncoderOutput())
                        if (CurrentPass == killedInPass && line.find("frame=") != std::string::npos)
                            ::kill(::getpid(), SIGKILL);
                };
                run.Execute();
                ::_exit(3); // the pass was never seen
            }
            ASSERT_EQ(WaitForEnd(program), SIGKILL) << "the run was not killed in its pass";
            // The encoder goes with the program; its files are let be only then.
            EXPECT_TRUE(WaitUntilNoProcessNames(Dir));
            EXPECT_FALSE(fs::exists(Dir + "/in/film.avi"));
            EXPECT_NE(Listing(temp), "") << "the killed run left no run folder";

            RemoveAbandonedRunFolders();
            EXPECT_EQ(Listing(Dir + "/in"), "film.mkv");
            EXPECT_EQ(Listing(temp), "");

            FakeRunHost host;
            Options.OutputExists = oeSkip;
            RunOn(host);
            EXPECT_EQ(Files.Statuses[0], "Done");
            EXPECT_NEAR(Duration(Dir + "/in/film.avi"), 4.0, 0.1);
            EXPECT_EQ(Listing(Dir + "/in"), "film.avi film.mkv");
            fs::remove(Dir + "/in/film.avi");
        }
    }
}

// Another user swaps the names the run chose for links to a file of the user's, after the output was
// claimed and before the encoder starts: nothing is written through them. An output name taken meanwhile
// makes the output take the next counter, unless it is to be overwritten: then the link itself is replaced.
// Where the file written has a name, it is a random one of its own, which no name swapped here leads to.
TEST_F(ConversionRunFiles, NamesSwappedForLinksBeforeTheEncoderStartsLeadNowhere)
{
    struct Case
    {
        TFiles Files;
        int32_t Rule;
        const char* Status;
        const char* Output; // what holds the conversion
    };
    const Case cases[] = {
        {TFiles::Nameless, oeRename, "OK - Renamed", "clip_001.avi"},
        {TFiles::Nameless, oeOverwrite, "OK - Overwritten", "clip.avi"},
        {TFiles::Named, oeRename, "OK - Renamed", "clip_001.avi"},
    };
    const std::string victim = Dir + "/victim.txt";
    std::ofstream(victim) << "the victim's own";
    const TPlanted victimBefore = Record(victim);
    Input("in/clip.mp4", test_media::TwoSecondClip());
    const std::string output = Dir + "/in/clip.avi";
    const std::vector<std::string> swapped = {ClaimName(output), Dir + "/in/clip.unfinished.avi", output};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Describe(c.Files)) + ", rule " + std::to_string(c.Rule));
        for (const std::string& name : swapped)
            fs::remove(name);
        fs::remove(Dir + "/in/clip_001.avi");
        if (c.Rule == oeOverwrite)
            std::ofstream(output) << "an earlier output";
        Options.OutputExists = c.Rule;
        Host = {};
        Host.OnMessages = [&] {
            if (BeforeEncoderOf(1) && !fs::is_symlink(output)) {
                for (const std::string& name : swapped) {
                    std::error_code error;
                    fs::remove(name, error);
                    fs::create_symlink(victim, name);
                }
            }
        };
        RunWith(c.Files);
        ExpectUntouched(victimBefore);
        EXPECT_EQ(Files.Statuses[0], c.Status);
        for (const std::string& name : swapped) {
            if (name != Dir + "/in/" + c.Output) {
                EXPECT_EQ(fs::read_symlink(name), victim) << name;
            }
        }
        EXPECT_EQ(Streams(Dir + "/in/" + c.Output), AviStreams);
    }
}

// Abort, then "No" to deleting the partial file, over an earlier whole output that was to be overwritten:
// the earlier output stays as it was, and the partial file gets a name of its own, which the question
// names; a file the user saves under that name while the question is asked keeps it, and the partial file
// takes the next. It keeps its own dates: it must not look like a whole output of the input.
TEST_F(ConversionRunFiles, APartialFileKeptAfterAnAbortNeverReplacesAnEarlierOutput)
{
    const std::string input = Input("big.mkv", FourSecondClip());
    Run();
    ASSERT_EQ(Files.Statuses[0], "Done");
    const TPlanted earlier = Record(Dir + "/big.avi");
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, input.c_str(), old, 0), 0);
    Options.OutputExists = oeOverwrite;
    Options.KeepDates = true;
    struct Case
    {
        TFiles Files;
        bool SavedMeanwhile; // a file of the user's saved under the name the question names, while it asks
    };
    const Case cases[] = {{TFiles::Nameless, false}, {TFiles::Named, false}, {TFiles::Named, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Describe(c.Files)) + (c.SavedMeanwhile ? ", a file saved meanwhile" : ""));
        fs::remove(Dir + "/big_001.avi");
        fs::remove(Dir + "/big_002.avi");
        FakeRunHost host;
        host.Answer = TAnswer::No;
        if (c.SavedMeanwhile)
            host.OnQuestion = [&] { std::ofstream(Dir + "/big_001.avi") << "saved meanwhile"; };
        RunOnAThreadOfItsOwn([&] {
            if (c.Files == TFiles::Named) {
                ASSERT_TRUE(RefuseOnThisThread({NoNamelessFiles()}));
            }
            TConversionRun run(host, Files, Settings, Options, Environment());
            host.OnMessages = [&] {
                for (const std::string& line : run.EncoderOutput())
                    if (line.find("frame=") != std::string::npos)
                        AbortConversion();
            };
            run.Execute();
        });
        EXPECT_EQ(Files.Statuses[0], "Aborted");
        ASSERT_EQ(host.Questions.size(), 1u);
        EXPECT_NE(host.Questions[0].find(Dir + "/big_001.avi"), std::string::npos) << host.Questions[0];
        ExpectUntouched(earlier);
        if (c.SavedMeanwhile) {
            EXPECT_TRUE(ReadAll(Dir + "/big_001.avi") == "saved meanwhile") << "the file saved was replaced";
        }
        EXPECT_EQ(Listing(Dir), c.SavedMeanwhile ? "big.avi big.mkv big_001.avi big_002.avi program/"
                                                 : "big.avi big.mkv big_001.avi program/");
        const std::string kept = Dir + (c.SavedMeanwhile ? "/big_002.avi" : "/big_001.avi");
        ASSERT_TRUE(fs::exists(kept));
        EXPECT_NE(fs::last_write_time(kept), fs::last_write_time(input));
    }
}

// What a start sweeps of the run folders in the temporary folder: a folder a running copy of the program
// holds stays, also when that copy runs in a process namespace of its own, where its owner tag names no
// process of ours; another user's folder stays; the folder of a program that has our process id now, but
// started at another moment, goes, and so does what a killed run's folder notes of the files it made
// beside its outputs, but never a file that stands under such a name now and is not the one made, nor one
// made that another user owns since. Nothing is swept through a link named like an abandoned folder, nor in
// a folder of the user's whose name only ends like one.
TEST_F(ConversionRunFiles, AStartSweepsOnlyFoldersNoRunningProgramHolds)
{
    const std::string temp = Dir + "/tmp";
    fs::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp);

    // A copy of the program started as "unshare -p -f --mount-proc" starts it, holding its run folder.
    int report[2], hold[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t copy = ::fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
        ::close(report[0]);
        ::close(hold[1]);
        if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0)
            ::_exit(5);
        const pid_t inNamespace = ::fork();
        if (inNamespace == 0) {
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
                ::_exit(6);
            TRunFolder folder;
            std::string error;
            const std::string path = folder.Get(error) + "\n";
            [[maybe_unused]] const ssize_t written = ::write(report[1], path.data(), path.size());
            char end;
            [[maybe_unused]] const ssize_t read = ::read(hold[0], &end, 1); // until the test lets go
            ::_exit(0); // killed, as far as its folder knows
        }
        ::_exit(inNamespace > 0 && ExitStatusOf(inNamespace) == 0 ? 0 : 7);
    }
    ::close(report[1]);
    ::close(hold[0]);
    char buffer[4096];
    const ssize_t count = ::read(report[0], buffer, sizeof buffer);
    ::close(report[0]);
    const std::string held = count > 1 ? std::string(buffer, static_cast<size_t>(count) - 1) : "";
    if (held.empty()) {
        ::close(hold[1]);
        const int status = ExitStatusOf(copy);
        GTEST_SKIP() << "no process namespace of its own here (" << status << ")";
    }
    EXPECT_NE(held.find("_p1-"), std::string::npos) << held; // the first process of its namespace

    const std::string prefix = temp + "/" + std::string(RunTempDirPrefix) + "2026-01-01@00_00_00.000_p";
    const std::string pid = std::to_string(::getpid());
    const std::string pidTakenSince = prefix + pid + "-0_AbCd12"; // no start is at tick 0
    const std::string othersPidTakenSince = prefix + pid + "-1_EfGh34";
    const std::string anotherUsers = prefix + "999999-1_IjKl56";
    fs::create_directories(pidTakenSince);
    fs::create_directories(othersPidTakenSince);
    fs::create_directories(anotherUsers);
    ASSERT_EQ(::chown(anotherUsers.c_str(), Nobody, Nobody), 0);
    const std::string pictures = Dir + "/pictures";
    const std::string lookAlike = temp + "/holiday_p999999-1_pics";
    for (const std::string& folder : {pictures, lookAlike}) {
        fs::create_directories(folder);
        std::ofstream(folder + "/photo.jpg") << "a photo";
    }
    const std::string link = prefix + "999999-1_MnOp78";
    fs::create_directory_symlink(pictures, link);
    std::string error;
    const std::string running = GetRunTempDir(error); // this program's, made as an older program made it

    // A killed run that claimed three outputs; a file of the user's stands under one of the claims since, and
    // another claim was given to another user.
    fs::create_directories(Dir + "/out");
    ASSERT_TRUE(LeaveWhatAKilledRunLeaves({Dir + "/out/a.avi", Dir + "/out/b.avi", Dir + "/out/c.avi"}));
    ASSERT_EQ(Listing(Dir + "/out"), ".a.avi.unfinished .b.avi.unfinished .c.avi.unfinished");
    fs::remove(Dir + "/out/.b.avi.unfinished");
    std::ofstream(Dir + "/out/.b.avi.unfinished") << "a file of the user's";
    ASSERT_EQ(::chown((Dir + "/out/.c.avi.unfinished").c_str(), Nobody, Nobody), 0);

    RemoveAbandonedRunFolders();
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(anotherUsers));
    for (const std::string& folder : {pictures, lookAlike})
        EXPECT_EQ(ReadAll(folder + "/photo.jpg"), "a photo") << folder;
    EXPECT_FALSE(fs::exists(pidTakenSince));
    EXPECT_FALSE(fs::exists(othersPidTakenSince));
    EXPECT_EQ(Listing(Dir + "/out"), ".b.avi.unfinished .c.avi.unfinished");
    EXPECT_EQ(ReadAll(Dir + "/out/.b.avi.unfinished"), "a file of the user's");

    ::close(hold[1]); // the copy in its namespace ends without removing its folder
    EXPECT_EQ(ExitStatusOf(copy), 0);
    RemoveAbandonedRunFolders();
    EXPECT_FALSE(fs::exists(held));
    EXPECT_EQ(Listing(temp), Sorted({fs::path(running).filename().string() + "/",
                                     fs::path(anotherUsers).filename().string() + "/",
                                     fs::path(lookAlike).filename().string() + "/",
                                     fs::path(link).filename().string() + "/"}));
}

// The run folder removed in the middle of a batch (a cleaner of temporary files): the file whose second
// pass needed the first pass's logs in it fails with a record, and the later files convert in a folder
// made anew. Every row says what is on the disk.
TEST_F(ConversionRunFiles, ARunFolderRemovedDuringABatchIsMadeAnew)
{
    for (const char* name : {"a.mkv", "b.mkv", "c.mkv"})
        Input(std::string("in/") + name); // made before the temporary folder is the test's
    const std::string temp = Dir + "/tmp";
    fs::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    Settings.Avi.TwoPass = true;
    TConversionRun run(Host, Files, Settings, Options, Environment());
    bool removed = false;
    Host.OnMessages = [&] {
        // Once the first pass writes its log: the encoder has opened it there.
        if (!removed && CurrentFileNo == 1 && CurrentPass == 1 && !run.EncoderOutput().empty() &&
            run.EncoderOutput().back().find("frame=") != std::string::npos) {
            fs::remove_all(AppParams.LogDir);
            removed = true;
        }
    };
    Run(run);
    ASSERT_TRUE(removed);
    ASSERT_EQ(Files.Statuses.size(), 3u);
    EXPECT_EQ(Files.Statuses[0].rfind("Error", 0), 0u) << Files.Statuses[0];
    EXPECT_EQ(Files.Statuses[1], "Done");
    EXPECT_EQ(Files.Statuses[2], "Done");
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_TRUE(LogHolds(Host, "was removed during the first pass"))
        << ::testing::PrintToString(Host.LogLines);
    EXPECT_EQ(Listing(Dir + "/in"), "a.mkv b.avi b.mkv c.avi c.mkv");
    EXPECT_EQ(Streams(Dir + "/in/b.avi"), "mpeg4,video,64,48\nmp3,audio\n");
    EXPECT_EQ(Streams(Dir + "/in/c.avi"), "mpeg4,video,64,48\nmp3,audio\n");
    EXPECT_EQ(Listing(temp), "");
}

// An encoder that cannot be started for one file (its program busy being written): that row fails with a
// record, and the batch goes on with the next.
TEST_F(ConversionRunFiles, AnEncoderThatCannotBeStartedFailsItsRowAndTheBatchGoesOn)
{
    Input("a.mkv");
    Input("b.mkv");
    FakeEncoder("exec " + test_media::FFmpegPath() + " \"$@\"");
    // The inputs analysed once, by a saved script's run: the run after it starts no encoder for them.
    SaveScript();
    int busy = -1;
    Host.OnMessages = [&] {
        if (BeforeEncoderOf(1) && busy < 0)
            busy = ::open(AppParams.ffmpeg.c_str(), O_WRONLY | O_CLOEXEC);
        if (BeforeEncoderOf(2) && busy >= 0) {
            ::close(busy);
            busy = -2;
        }
    };
    Run();
    EXPECT_EQ(busy, -2);
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Error", "Done"}));
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_TRUE(LogHolds(Host, "The encoder could not be started: "))
        << ::testing::PrintToString(Host.LogLines);
    EXPECT_EQ(Listing(Dir), "a.mkv b.avi b.mkv convert.sh encoder.log program/");
}

// A disk that cannot flush the output, or the name it took, fails the row: a row that says Done has its
// output's contents and name on the disk.
TEST_F(ConversionRunFiles, AnOutputThatCannotReachTheDiskFailsItsRow)
{
    struct Case
    {
        const char* What;
        std::function<bool(const std::string&)> Chosen; // the descriptor whose flush fails
    };
    const std::string folder = Dir + "/in";
    const Case cases[] = {
        {"the file",
         [&](const std::string& target) {
             return target.starts_with(folder + "/") && target.ends_with(" (deleted)");
         }},
        {"its folder", [&](const std::string& target) { return target == folder; }},
    };
    Input("in/a.mkv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FakeRunHost host;
        TConversionRun run(host, Files, Settings, Options, Environment());
        std::optional<std::vector<TRefusedCall>> refused;
        host.OnMessages = [&] {
            for (const std::string& line : run.EncoderOutput())
                if (!refused && line.find("muxing overhead") != std::string::npos) {
                    refused = CallsOnDescriptors(SYS_fsync, EIO, c.Chosen);
                    ASSERT_TRUE(RefuseOnThisThread(*refused));
                }
        };
        RunOnAThreadOfItsOwn([&] { run.Execute(); });
        EXPECT_TRUE(refused && !refused->empty()) << "no descriptor of " << c.What;
        EXPECT_EQ(Files.Statuses[0], "Error");
        EXPECT_EQ(ErrorCount, 1);
        EXPECT_TRUE(LogHolds(host, "Input/output error")) << ::testing::PrintToString(host.LogLines);
        EXPECT_EQ(Listing(folder), "a.mkv");
    }
}

// A run of files in as many folders holds open no more of their folders and outputs at its last file than at
// its first: the outputs it has made (claimed while the run holds their folder) are known by identity and
// mark, not held open, and the folder of each file done is let go.
TEST_F(ConversionRunFiles, ARunHoldsOpenNoMoreAtItsLastFileThanAtItsFirst)
{
    const std::vector<std::string> folders = {"a", "b", "c", "d"};
    for (const std::string& folder : folders)
        Input(folder + "/clip.mkv");
    std::vector<size_t> held; // at each file, before its encoder starts
    Host.OnMessages = [&] {
        if (!BeforeEncoderOf(static_cast<int32_t>(held.size()) + 1))
            return;
        // The folders, the claims and the files written; not the inputs, which the analyses read ahead.
        held.push_back(OwnDescriptors([&](const std::string& target) {
                           return target.starts_with(Dir + "/") && !target.ends_with(".mkv");
                       }).size());
    };
    Run();
    EXPECT_EQ(Files.Statuses, std::vector<std::string>(folders.size(), "Done"));
    ASSERT_EQ(held.size(), folders.size());
    EXPECT_LE(held.back(), held.front()) << ::testing::PrintToString(held);
}

// The whole output cannot be renamed over the earlier one it is to replace (the disk fails): the row fails,
// the earlier output stays as it was, and no name of the whole output's own is left beside it.
TEST_F(ConversionRunFiles, AnOutputThatCannotReplaceTheEarlierOneFailsItsRow)
{
    Input("in/a.mkv");
    std::ofstream(Dir + "/in/a.avi") << "an earlier output";
    const TPlanted earlier = Record(Dir + "/in/a.avi");
    Options.OutputExists = oeOverwrite;
    RunOnAThreadOfItsOwn([&] {
        ASSERT_TRUE(RefuseOnThisThread({{SYS_renameat, -1, 0, 0, EIO}, {SYS_renameat2, -1, 0, 0, EIO}}));
        Run();
    });
    EXPECT_EQ(Files.Statuses[0], "Error");
    EXPECT_TRUE(LogHolds(Host, "Input/output error")) << ::testing::PrintToString(Host.LogLines);
    ExpectUntouched(earlier);
    EXPECT_EQ(Listing(Dir + "/in"), "a.avi a.mkv");
}

// A batch saved as a shell script; afterwards another user of the shared output folder puts a link to a
// file of the user's, a link to a name in a folder of the user's and a fifo under outputs' names, and a link
// under the two-pass log's name in the folder the script is run in; an old output of the user's stands
// under another. The script writes through none of them, replaces only the regular file and only when
// saved to overwrite, and fails each conversion whose name it cannot use with a line that says so and its
// exit status; the other conversions write their outputs, byte for byte as the run writes them.
TEST_F(ConversionRunFiles, ASavedScriptWritesThroughNoNameAnotherUserPlanted)
{
    struct Case
    {
        int32_t Rule;
        TOutputFormat Format;
        const char* Ext;
        std::vector<std::string> Refused;   // the outputs not converted
        std::vector<std::string> Converted; // those written
    };
    const Case cases[] = {
        {oeRename, ofAvi, ".avi", {"link", "dangling", "fifo", "old"}, {"free"}},
        {oeOverwrite, ofMpg, ".mpg", {"link", "dangling", "fifo"}, {"old", "free"}},
    };
    ScratchFolder scratch;
    fs::permissions(scratch.Path(), fs::perms::all);
    const std::string victim = scratch.Write("victim.txt", "root's own");
    const std::string victimsFolder = scratch.MakeDir("victims");
    Options.OutDirIsInDir = false;
    Settings.Avi.TwoPass = true;
    Settings.Mpg.TwoPass = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ext);
        const std::string shared = scratch.MakeDir(std::string("shared") + c.Ext);
        fs::permissions(shared, fs::perms::all);
        Files = {};
        Host = {};
        for (const char* name : {"link", "dangling", "fifo", "old", "free"})
            Input(std::string("in/") + name + ".mkv", test_media::TwoSecondClip());
        Settings.OutputFormat = c.Format;
        Options.OutputExists = c.Rule;
        Options.OutDir = shared;
        SaveScript();

        const auto output = [&](const std::string& name) { return shared + "/" + name + c.Ext; };
        ASSERT_EQ(AsNobody([&] {
                      return ::symlink(victim.c_str(), output("link").c_str()) == 0 &&
                                     ::symlink((victimsFolder + "/new.txt").c_str(),
                                               output("dangling").c_str()) == 0 &&
                                     ::mkfifo(output("fifo").c_str(), 0666) == 0 &&
                                     ::symlink(victim.c_str(), (shared + "/ffmpeg2pass-0.log").c_str()) == 0
                                 ? 0
                                 : 1;
                  }),
                  0);
        std::ofstream(output("old")) << "an old output";
        std::vector<TPlanted> planted = {Record(victim)};
        for (const std::string& name : c.Refused)
            planted.push_back(Record(output(name)));
        planted.push_back(Record(shared + "/ffmpeg2pass-0.log"));

        EXPECT_EQ(RunScript(shared), 1);
        for (const TPlanted& before : planted)
            ExpectUntouched(before);
        EXPECT_FALSE(fs::exists(victimsFolder + "/new.txt"));
        const std::string said = ReadAll(Printed());
        for (const std::string& name : c.Refused)
            EXPECT_NE(said.find(output(name) + ": not converted"), std::string::npos) << name;
        EXPECT_EQ(Listing(shared), Sorted({"dangling" + std::string(c.Ext), "ffmpeg2pass-0.log",
                                           "fifo" + std::string(c.Ext), "free" + std::string(c.Ext),
                                           "link" + std::string(c.Ext), "old" + std::string(c.Ext)}));

        // What the run itself writes of the same inputs.
        const std::string byRun = scratch.MakeDir(std::string("by run") + c.Ext);
        Options.OutDir = byRun;
        Files = {};
        for (const std::string& name : c.Converted)
            Files.Add(Dir + "/in/" + name + ".mkv");
        Run();
        for (const std::string& name : c.Converted)
            EXPECT_TRUE(ReadAll(output(name)) == ReadAll(byRun + "/" + name + c.Ext)) << name;
    }
}

// A batch saved as a shell script, run while another program takes the file the encoder wrote away and
// puts a link to a file of the user's under its name: the script gives no link the output's name nor renames
// one over an old output, leaves the link as it stands, and says that the conversion failed.
TEST_F(ConversionRunFiles, ASavedScriptNamesOnlyTheFileItWrote)
{
    const std::string victim = Dir + "/victim.txt";
    std::ofstream(victim) << "the user's own";
    // The encoder's file, the one it inherited as descriptor 3, is swapped for a link once written.
    FakeEncoder(test_media::FFmpegPath() +
                " \"$@\" || exit\nname=$(readlink /proc/$$/fd/3)\nmv \"$name\" "
                "\"$name.moved\" && ln -s " +
                Quote(victim) + " \"$name\"");
    Input("a.mkv", test_media::TwoSecondClip());
    for (const int32_t rule : {oeOverwrite, oeRename}) {
        SCOPED_TRACE(rule == oeOverwrite ? "overwrite" : "rename");
        if (rule == oeOverwrite)
            std::ofstream(Dir + "/a.avi") << "an old output";
        Options.OutputExists = rule;
        SaveScript();
        const TPlanted victimBefore = Record(victim);

        EXPECT_EQ(RunScript(Dir), 1);
        EXPECT_NE(ReadAll(Printed()).find("another program took the output's file"), std::string::npos);
        ExpectUntouched(victimBefore);
        if (rule == oeOverwrite)
            EXPECT_EQ(ReadAll(Dir + "/a.avi"), "an old output");
        else
            EXPECT_FALSE(fs::exists(fs::symlink_status(Dir + "/a.avi")));
        // The link that program put under the file's hidden name is left as it stands.
        int links = 0;
        for (const auto& entry : fs::directory_iterator(Dir))
            if (entry.path().filename().string().ends_with(".unfinished") && entry.is_symlink() &&
                fs::read_symlink(entry.path()) == victim) {
                ++links;
                fs::remove(entry.path());
            }
        EXPECT_EQ(links, 1);
        fs::remove(Dir + "/a.avi");
    }
}

// The script saved under a name that leads to one of its batch's inputs, a link to it or the input's own
// name, after the question whether to replace that name: it is not saved, the input stays as it was, and the
// error names the file the name leads to. Saved through a link to any other file, it is written where the
// link leads, as every save through a link is, and the link stays.
TEST_F(ConversionRunFiles, TheScriptIsNeverSavedOverAnInputOfItsBatch)
{
    struct Case
    {
        const char* What;
        std::string Name;
        std::vector<std::string> Errors;
    };
    const std::string input = Input("clip.mkv", test_media::TwoSecondClip());
    const std::string earlier = Dir + "/earlier.sh";
    std::ofstream(earlier) << "echo an earlier script\n";
    fs::create_symlink(input, Dir + "/link.sh");
    fs::create_symlink(earlier, Dir + "/to earlier.sh");
    const Case cases[] = {
        {"a link to an input",
         Dir + "/link.sh",
         {"The script is not saved: \"" + Dir + "/link.sh\" leads to \"" + input +
          "\", one of the batch's input files"}},
        {"the input's own name",
         input,
         {"The script is not saved: \"" + input + "\" is one of the batch's input files"}},
        {"a link to another file", Dir + "/to earlier.sh", {}},
    };
    const TPlanted before = Record(input);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FakeRunHost host;
        SaveScriptOn(host, c.Name);
        EXPECT_EQ(host.Errors, c.Errors);
        ExpectUntouched(before);
    }
    EXPECT_EQ(fs::read_symlink(Dir + "/link.sh"), input);
    EXPECT_EQ(fs::read_symlink(Dir + "/to earlier.sh"), earlier);
    EXPECT_TRUE(ReadAll(earlier).starts_with("#!/bin/sh\n")) << ReadAll(earlier);
}

// A folder another user may write in, as a group's shared folder is: links that user plants under the names
// beside the output lead nowhere; and while a copy of the program holds an output's name there, whatever
// the files it makes let others see, another user's copy converting a file of that name takes the next
// free name.
TEST_F(ConversionRunFiles, AFolderAnotherUserWritesIn)
{
    const std::string clip = test_media::TwoSecondClip(); // made before the temporary folder is the test's
    ScratchFolder scratch;
    const std::string shared = scratch.MakeDir("shared");
    const std::string temp = scratch.MakeDir("tmp");
    fs::permissions(scratch.Path(), fs::perms::all);
    fs::permissions(shared, fs::perms::all);
    fs::permissions(temp, fs::perms::all | fs::perms::sticky_bit);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    const std::string victim = scratch.Write("victim.txt", "root's own");
    const TPlanted victimBefore = Record(victim);

    // Links planted by nobody; a run of root's converts beside them.
    ASSERT_EQ(AsNobody([&] {
                  return ::symlink(victim.c_str(), (shared + "/clip.unfinished.avi").c_str()) == 0 &&
                                 ::symlink(victim.c_str(), (shared + "/.clip.avi.unfinished").c_str()) == 0
                             ? 0
                             : 1;
              }),
              0);
    fs::copy_file(clip, shared + "/clip.mp4");
    Files.Add(shared + "/clip.mp4");
    Run();
    ExpectUntouched(victimBefore);
    EXPECT_EQ(Files.Statuses[0], "OK - Renamed");
    EXPECT_EQ(Streams(shared + "/clip_001.avi"), AviStreams);

    // Root's copy holds a.avi, with files only their owner may read; nobody's copy converts a.mp4.
    const mode_t savedUmask = ::umask(077);
    TOutputChoice held = ChooseOutput(shared + "/a.avi", oeRename, {}, true);
    ::umask(savedUmask);
    ASSERT_TRUE(held.Unfinished.Claimed());
    fs::copy_file(clip, shared + "/a.mp4");
    fs::permissions(shared + "/a.mp4",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string status = ConvertAsNobody(shared + "/a.mp4", temp + "/status");
    EXPECT_EQ(status.substr(0, status.find('\n')), "OK - Renamed") << status;
    EXPECT_EQ(Streams(shared + "/a_001.avi"), AviStreams);
    EXPECT_FALSE(fs::exists(shared + "/a.avi"));
}

// Another user of a folder shared without the sticky bit watches it, and the moment the whole output that
// is to replace an earlier one stands under its random name, renames it away and puts a link to a file of
// the user's in its place: before the program looks at the name, or while the program renames it. The row
// fails saying so; the link never becomes the output unnoticed, nothing that user put there is removed, the
// user's file keeps its contents, and where the swap came before the check the earlier output stays too.
TEST_F(ConversionRunFiles, AnOutputSwappedAsItIsGivenItsNameFailsItsRow)
{
    enum TMoment
    {
        BeforeTheCheck,
        AtTheRename
    };
    struct Case
    {
        TFiles Files;
        TMoment Moment;
    };
    const Case cases[] = {
        {TFiles::Nameless, BeforeTheCheck},
        {TFiles::Nameless, AtTheRename},
        {TFiles::Named, AtTheRename},
    };
    ScratchFolder scratch;
    const std::string shared = scratch.MakeDir("shared");
    fs::permissions(scratch.Path(), fs::perms::all);
    fs::permissions(shared, fs::perms::all);
    const std::string victim = scratch.Write("victim.txt", "root's own");
    const TPlanted victimBefore = Record(victim);
    const std::string output = shared + "/clip.avi";
    const std::string stolen = shared + "/stolen.avi";
    Options.OutputExists = oeOverwrite;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Describe(c.Files)) + (c.Moment == AtTheRename ? ", at the rename" : ""));
        fs::remove_all(shared);
        fs::create_directories(shared);
        fs::permissions(shared, fs::perms::all);
        fs::copy_file(test_media::TwoSecondClip(), shared + "/clip.mp4");
        std::ofstream(output) << "an earlier output";
        const TPlanted earlier = Record(output);
        Files = {};
        Files.Add(shared + "/clip.mp4");
        Host = {};
        const std::vector<long> calls = c.Moment == AtTheRename ? std::vector<long>{SYS_renameat, SYS_renameat2}
                                                                : std::vector<long>{SYS_newfstatat, SYS_statx};
        std::string swapped; // the random name, once that user has swapped it
        const auto watcher = [&](const THeldCall& call) {
            const std::string name = call.TextAt(1); // the name renamed, or looked at
            if (!swapped.empty() || !IsRandomName(name))
                return;
            swapped = shared + "/" + name;
            EXPECT_EQ(AsNobody([&] {
                          return ::rename(swapped.c_str(), stolen.c_str()) == 0 &&
                                         ::symlink(victim.c_str(), swapped.c_str()) == 0
                                     ? 0
                                     : 1;
                      }),
                      0);
        };
        ASSERT_TRUE(RunHoldingCalls(calls, watcher, [&] {
            if (c.Files == TFiles::Named) {
                ASSERT_TRUE(RefuseOnThisThread({NoNamelessFiles()}));
            }
            Run();
        })) << "the system holds no calls for a test";
        ASSERT_FALSE(swapped.empty()) << "no output of a random name was seen";
        ExpectUntouched(victimBefore);
        EXPECT_EQ(Files.Statuses[0], "Error");
        EXPECT_TRUE(LogHolds(Host, "was replaced by another program")) << ::testing::PrintToString(Host.LogLines);
        EXPECT_EQ(Streams(stolen), AviStreams);
        if (c.Moment == BeforeTheCheck) {
            ExpectUntouched(earlier);
            EXPECT_EQ(fs::read_symlink(swapped), victim);
        } else {
            EXPECT_EQ(fs::read_symlink(output), victim);
        }
    }
}

// A run of another user's: an output folder it cannot open (a private folder of root's) fails its row with
// the reason, and the batch goes on with the next row.
TEST_F(ConversionRunFiles, AnOutputFolderTheRunCannotOpenFailsItsRow)
{
    const std::string clip = test_media::TwoSecondClip(); // made before the temporary folder is the test's
    ScratchFolder scratch;
    fs::permissions(scratch.Path(), fs::perms::all);
    const std::string temp = scratch.MakeDir("tmp");
    fs::permissions(temp, fs::perms::all | fs::perms::sticky_bit);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    FakeFileList files;
    for (const char* folder : {"private", "open"}) {
        const std::string in = scratch.MakeDir(folder);
        fs::permissions(in, fs::perms::all);
        fs::copy_file(clip, in + "/clip.mp4");
        fs::permissions(in + "/clip.mp4", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::create_directory(in + "/out");
        fs::permissions(in + "/out", std::string(folder) == "private" ? fs::perms::owner_all : fs::perms::all);
        files.Add(in + "/clip.mp4");
    }
    Options.OutDirIsInDir = false;
    Options.OutDir = "out";
    const std::string statusFile = temp + "/status";
    FakeRunHost host;
    EXPECT_EQ(AsNobody([&] {
                  TConversionRun run(host, files, Settings, Options, Environment());
                  run.Execute();
                  std::ofstream(statusFile) << files.Statuses[0] << "|" << files.Statuses[1] << "|"
                                            << LogHolds(host, "Cannot open the output folder \"" +
                                                                  scratch.Path() + "/private/out\"");
                  return 0;
              }),
              0);
    EXPECT_EQ(ReadAll(statusFile), "Error|Done|1");
    EXPECT_EQ(Streams(scratch.Path() + "/open/out/clip.avi"), AviStreams);
}

// The device fails as the partial output of an aborted run is deleted: the user is told, and the file's note
// stays, so that the next start of the program deletes it.
TEST_F(ConversionRunFiles, APartialFileThatCouldNotBeDeletedIsDeletedAtTheNextStart)
{
    Input("in/big.mkv", FourSecondClip()); // made before the temporary folder is the test's
    const std::string temp = Dir + "/tmp";
    fs::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        FakeRunHost host;
        host.Answer = TAnswer::Yes;
        TConversionRun run(host, Files, Settings, Options, Environment());
        bool refused = false;
        host.OnMessages = [&] {
            for (const std::string& line : run.EncoderOutput())
                if (!refused && line.find("frame=") != std::string::npos) {
                    const std::vector<TRefusedCall> calls = CallsOnDescriptors(
                        SYS_unlinkat, EIO, [&](const std::string& target) { return target == Dir + "/in"; });
                    refused = !calls.empty() && RefuseOnThisThread(calls);
                    AbortConversion();
                }
        };
        run.Execute();
        ::_exit(refused && host.Errors.size() == 1 ? 0 : 3);
    }
    EXPECT_EQ(ExitStatusOf(program), 0);
    EXPECT_EQ(Listing(Dir + "/in"), ".big.avi.unfinished big.mkv");
    EXPECT_EQ(RemoveAbandonedRunFolders(), std::vector<std::string>{});
    EXPECT_EQ(Listing(Dir + "/in"), "big.mkv");
    EXPECT_EQ(Listing(temp), "");
}

} // namespace conversion_run_test
