#include "engine/encoder/batch_script.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "platform/system/process.h"
#include "support/scratch_folder.h"

#include "other_encoders.h"
#include "share_processes.h"
#include "stick_or_share.h"
#include "test_media.h"
#include "usb_stick.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using test_media::Quote;

// The name an input's output gets in the folder.
std::string OutputOf(const std::string& input, const std::string& folder)
{
    return folder + "/" + fs::path(input).stem().string() + ".avi";
}

// The script of the conversions of the inputs into the folder, saved there as its name (or, where the name
// is a path, under it); it does with earlier outputs what it is told to, and starts the encoder given.
std::string SavedScript(const std::string& folder, const std::string& name,
                        const std::vector<std::string>& inputs, TScriptOutputExists existing = seRefuse,
                        const std::string& encoder = test_media::FFmpegPath())
{
    TBatchScript script(encoder, existing);
    int32_t fileNo = 0;
    for (const std::string& input : inputs) {
        const std::string output = OutputOf(input, folder);
        const TVideoFileInfo media = GetFFmpegFileInfo(input, test_media::FFmpegPath(), "");
        script.AddFile(++fileNo, BuildEncoderCommand(test_media::FFmpegPath(), DefaultEncoderSettings(0),
                                                     media, input, output, DefaultBuilderEnvironment()));
    }
    script.Finish();
    const std::string file = name.find('/') == std::string::npos ? folder + "/" + name : name;
    std::string error;
    EXPECT_TRUE(script.SaveToFile(file, error)) << error;
    return file;
}

// The exit status of the shell command, stopped after two minutes, which writes what it prints to the file.
int ExitStatus(const std::string& command, const std::string& printed)
{
    const int status =
        std::system(("timeout 120 sh -c " + Quote(command) + " >" + Quote(printed) + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What stands under a name: nothing, or its number, type and mode, and a regular file's bytes (their count
// where they are more than a short text's).
std::string Shown(const std::string& name)
{
    struct stat status
    {
    };
    if (::lstat(name.c_str(), &status) != 0)
        return "nothing";
    const std::string bytes = S_ISREG(status.st_mode) ? test_media::ReadAll(name) : "";
    return std::to_string(status.st_ino) + " " + std::to_string(status.st_mode) + " " +
           (bytes.size() <= 80 ? bytes : std::to_string(bytes.size()) + " bytes");
}

// Each name in the folder with what stands under it.
std::set<std::string> FolderState(const std::string& folder)
{
    std::set<std::string> state;
    for (const auto& entry : fs::directory_iterator(folder))
        state.insert(entry.path().filename().string() + ": " + Shown(entry.path().string()));
    return state;
}

// The names in the folder.
std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A shell program of the test's under the name.
std::string ShellProgram(const std::string& name, const std::string& text)
{
    std::ofstream(name) << "#!/bin/sh\n" << text;
    fs::permissions(name, fs::perms::owner_all);
    return name;
}

// The saved script started by the shell in its folder without a terminal, in a process group of its own,
// as a terminal starts a command: it makes its private folder in temp, and finds the commands in the
// folder given before the system's.
TProcessStartInfo ScriptStart(const std::string& script, const std::string& temp,
                              const std::string& commands = "", const std::string& shell = "sh")
{
    const char* systemPath = std::getenv("PATH");
    const std::string path =
        (commands.empty() ? "" : commands + ":") + (systemPath ? systemPath : "/usr/bin:/bin");
    return {
        "env", {"TMPDIR=" + temp, "PATH=" + path, shell, script}, fs::path(script).parent_path().string()};
}

// Reads what the running script prints into printed until the text stands there after from: false when
// its output ended, or a minute passed, first.
bool ReadUntil(TChildProcess& script, std::string& printed, const std::string& text, size_t from = 0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    char buffer[4096];
    while (printed.find(text, from) == std::string::npos) {
        const TOutputRead read = script.ReadOutput(buffer, sizeof buffer, 1000);
        if (read.Kind == TOutputReadKind::End || std::chrono::steady_clock::now() >= deadline)
            return false;
        printed.append(buffer, read.Count);
    }
    return true;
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
    EXPECT_GT(fs::file_size(OutputOf(clip, folder)), 1000u);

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

// Every file of a batch fails: on an output disk that is full (where the encoder fails the output's end and
// still ends with 0), and with an encoder that lacks an option the script gives it (the pictures' rate mode
// of 5.0 and later, which 4.3 takes under an older name). Each failure names its output, its input and the
// encoder's status, and a last line counts the files.
TEST(BatchScript, NamesEachFileThatFailsAndCountsThemAtTheEnd)
{
    struct Case
    {
        const char* What;
        bool FullDisk;
        std::string Encoder;
        const char* Said; // after the input's name
    };
    const ScratchFolder scratch;
    const other_encoders::TestEncoder older = other_encoders::Encoder("4.3");
    const Case cases[] = {
        {"the output disk full", true, test_media::FFmpegPath(),
         ", could not write it, and ended with status 0"},
        {"an encoder without -fps_mode", false, older.Path, ", ended with status 1"},
    };
    // Each input's output needs more room than the full disk has.
    const std::vector<std::string> inputs = {scratch.MakeDir("in") + "/a.mp4", scratch / "in/b.mp4"};
    for (const std::string& input : inputs)
        fs::copy_file(test_media::TwoSecondClip(), input);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Encoder.empty()) {
            std::cout << "not tried: " << older.Missing << "\n";
            continue;
        }
        const std::string folder = scratch.MakeDir(c.What);
        if (c.FullDisk) {
            ASSERT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);
        }
        const std::string script =
            SavedScript(folder, scratch / (std::string(c.What) + ".sh"), inputs, seRefuse, c.Encoder);
        // The disk has less room than an output needs; the script gives the option the encoder lacks.
        const bool shown = c.FullDisk ? fs::space(folder).available < fs::file_size(inputs.front())
                                      : test_media::ReadAll(script).find(" -fps_mode ") != std::string::npos;
        const std::string printed = scratch / "printed.txt";

        const int status = shown ? ExitStatus("sh " + Quote(script) + " </dev/null", printed) : -1;
        const std::set<std::string> left = Names(folder);
        if (c.FullDisk)
            ::umount2(folder.c_str(), MNT_DETACH);
        ASSERT_TRUE(shown);
        const std::string said = test_media::ReadAll(printed);
        if (!c.FullDisk) {
            EXPECT_NE(said.find("Unrecognized option 'fps_mode'"), std::string::npos) << said;
        }
        EXPECT_EQ(status, 1) << said;
        EXPECT_EQ(left, std::set<std::string>{});
        for (const std::string& input : inputs)
            EXPECT_NE(said.find(OutputOf(input, folder) + ": not converted: the encoder, converting " +
                                input + c.Said + "\n"),
                      std::string::npos)
                << said;
        EXPECT_TRUE(said.ends_with("\n0 converted, 0 skipped, 2 failed\n")) << said;
    }
}

// An MP4 cut in half, named like the encoder's message of a full disk, converted by the 4.3 encoder, which
// names its input in the error it gives on the cut ("<input>: Invalid data found when processing input"):
// the input's name in the encoder's errors is no message of theirs. The script keeps the output, says that
// its input was damaged or cut short, and ends with 0, where it took the output for one the encoder could
// not write and removed it.
TEST(BatchScript, TheInputsNameInTheEncodersErrorsIsNoMessage)
{
    const other_encoders::TestEncoder older = other_encoders::Encoder("4.3");
    if (older.Path.empty()) {
        std::cout << "not tried: " << older.Missing << "\n";
        return;
    }
    const ScratchFolder scratch;
    const std::string whole =
        test_media::Generated("two seconds faststart.mp4",
                              "-i " + Quote(test_media::TwoSecondClip()) + " -c copy -movflags +faststart");
    const std::string bytes = test_media::ReadAll(whole);
    const std::string input = scratch.MakeDir("in") + "/No space left on device.mp4";
    std::ofstream(input, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const std::string errors =
        test_media::Capture(Quote(older.Path) + " -nostdin -v error -i " + Quote(input) + " -f null - 2>&1");
    ASSERT_NE(errors.find(input + ": Invalid data found when processing input\n"), std::string::npos)
        << errors;
    ASSERT_NE(errors.find("partial file"), std::string::npos) << errors;

    const std::string folder = scratch.MakeDir("out");
    const std::string output = OutputOf(input, folder);
    // Saved for that encoder, with the options it takes.
    TBuilderEnvironment environment = DefaultBuilderEnvironment();
    AddEncoderFacts(environment, older.Path);
    TBatchScript script(older.Path, seRefuse);
    script.AddFile(1,
                   BuildEncoderCommand(older.Path, DefaultEncoderSettings(0),
                                       GetFFmpegFileInfo(input, older.Path, ""), input, output, environment));
    script.Finish();
    std::string error;
    ASSERT_TRUE(script.SaveToFile(scratch / "convert.sh", error)) << error;
    const std::string printed = scratch / "printed.txt";

    EXPECT_EQ(ExitStatus("sh " + Quote(scratch / "convert.sh") + " </dev/null", printed), 0)
        << test_media::ReadAll(printed);
    const std::string said = test_media::ReadAll(printed);
    EXPECT_NE(said.find(output + ": Done - input damaged or cut short: the encoder reported damage in " +
                        input + "\n"),
              std::string::npos)
        << said;
    EXPECT_TRUE(said.ends_with("\n1 converted (1 from an input damaged or cut short), 0 skipped, 0 failed\n"))
        << said;
    EXPECT_GT(fs::exists(output) ? fs::file_size(output) : 0, 1000u);
}

// A batch whose last output is refused, its name taken by something of the user's: the script ends
// leaving that in place, and converts the outputs before.
TEST(BatchScript, LeavesWhatStandsUnderTheNameOfItsLastOutputThatItRefused)
{
    struct Case
    {
        const char* What;
        bool Overwrite;
        const char* Said;
    };
    const Case cases[] = {
        {"a file of the user's, in a batch that replaces none", false, "this batch replaces no file"},
        {"a fifo, in a batch that replaces files", true, "something other than a file"},
    };
    const ScratchFolder scratch;
    const std::string first = test_media::VideoWithThreeAudio();
    const std::string last = test_media::TwoSecondClip();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string folder = scratch.MakeDir(c.Overwrite ? "replacing" : "keeping");
        const std::string refused = OutputOf(last, folder);
        if (c.Overwrite)
            ASSERT_EQ(::mkfifo(refused.c_str(), 0644), 0);
        else
            std::ofstream(refused) << "the user's own";
        const std::string before = Shown(refused);
        const std::string script =
            SavedScript(folder, "convert.sh", {first, last}, c.Overwrite ? seReplace : seRefuse);
        const std::string printed = scratch / "printed.txt";

        EXPECT_EQ(ExitStatus("sh " + Quote(script) + " </dev/null", printed), 1);
        EXPECT_EQ(Shown(refused), before);
        EXPECT_NE(test_media::ReadAll(printed).find(refused + ": not converted: "), std::string::npos);
        EXPECT_NE(test_media::ReadAll(printed).find(c.Said), std::string::npos);
        EXPECT_GT(fs::file_size(OutputOf(first, folder)), 1000u);
    }
}

// The script's file for an output that replaces an earlier one is made under a name no file holds. A link
// another program plants under that name between the script's look and its open (the script held there by
// a mktemp that waits for the test) leads to a file of the user's: the script refuses the name and writes
// nothing through it.
TEST(BatchScript, FollowsNoLinkPlantedUnderTheNameOfTheFileItMakes)
{
    const ScratchFolder scratch;
    const std::string folder = scratch.MakeDir("shared");
    const std::string input = test_media::TwoSecondClip();
    const std::string earlier = OutputOf(input, folder);
    std::ofstream(earlier) << "an earlier output";
    const std::string victim = scratch.Write("victim.txt", "the user's own");
    const std::string commands = scratch.MakeDir("commands");
    // Asked for a free name (-u), it shows the name and gives it only once a line comes on its input.
    ShellProgram(commands + "/mktemp", "real=" + Quote(ResolveProgram("mktemp")) + "\n" + R"sh(
case $1 in
-u) name=$("$real" "$@") || exit
    printf 'unfinished file: %s\n' "$name" >&2
    read -r _
    printf '%s\n' "$name" ;;
*) exec "$real" "$@" ;;
esac
)sh");
    const std::string script = SavedScript(folder, "convert.sh", {input}, seReplace);
    const std::string victimBefore = Shown(victim);
    const std::string earlierBefore = Shown(earlier);

    TChildProcess running(ScriptStart(script, scratch.MakeDir("tmp"), commands));
    std::string printed;
    const std::string held = "unfinished file: ";
    ASSERT_TRUE(ReadUntil(running, printed, held)) << printed;
    const size_t nameStart = printed.find(held) + held.size();
    ASSERT_TRUE(ReadUntil(running, printed, "\n", nameStart)) << printed;
    const std::string unfinished = printed.substr(nameStart, printed.find('\n', nameStart) - nameStart);
    fs::create_symlink(victim, unfinished);
    ASSERT_TRUE(running.WriteInput("\n"));

    EXPECT_TRUE(ReadUntil(running, printed, "not converted: its file cannot be made")) << printed;
    ASSERT_TRUE(running.WaitForEnd(120000));
    EXPECT_EQ(running.ExitCode(), 1);
    EXPECT_EQ(Shown(victim), victimBefore);
    EXPECT_EQ(Shown(earlier), earlierBefore);
    EXPECT_EQ(fs::read_symlink(unfinished), victim);
}

// A script stopped while it converts ends as the shell ends on that signal, its encoder ended with it, and
// leaves its folders as they were: nothing under the output's name, an earlier output it was to replace as
// it was, and no private folder of its own. Ctrl+C in its terminal and its terminal closed signal every
// process of the script's group, and so does a TERM from a program that stops a group (timeout); a TERM, a
// HUP or an INT to the script's own process alone (kill, a service manager, a terminal's shell that hands
// its hangup on to its jobs), which the encoder does not get, ends it the same, in sh and in bash.
TEST(BatchScript, StoppedWhileItConvertsLeavesNothingOfItsOwn)
{
    struct Case
    {
        const char* What;
        const char* Shell;
        int Signal;
        bool ToGroup;
        bool Overwrite;
    };
    const Case cases[] = {
        {"Ctrl+C", "sh", SIGINT, true, false},
        {"Ctrl+C in bash", "bash", SIGINT, true, false},
        {"TERM to its group, replacing an earlier output", "sh", SIGTERM, true, true},
        {"its terminal closed", "sh", SIGHUP, true, false},
        {"TERM to the script alone", "sh", SIGTERM, false, false},
        {"HUP to the script alone", "sh", SIGHUP, false, false},
        {"INT to the script alone", "sh", SIGINT, false, false},
        {"TERM to the script alone in bash, replacing an earlier output", "bash", SIGTERM, false, true},
    };
    const ScratchFolder scratch;
    // The real encoder, reading its input over and over at the pace of playing it: it converts until stopped.
    const std::string encoder =
        ShellProgram(scratch / "endless-ffmpeg",
                     "exec " + Quote(test_media::FFmpegPath()) + " -re -stream_loop -1 \"$@\"\n");
    const std::string input = test_media::TwoSecondClip();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string folder = scratch.MakeDir(std::string("outputs ") + c.What);
        const std::string temp = scratch.MakeDir(std::string("tmp ") + c.What);
        if (c.Overwrite)
            std::ofstream(OutputOf(input, folder)) << "an earlier output";
        const std::string script =
            SavedScript(folder, "convert.sh", {input}, c.Overwrite ? seReplace : seRefuse, encoder);
        const std::set<std::string> before = FolderState(folder);

        TChildProcess running(ScriptStart(script, temp, "", c.Shell));
        std::string printed;
        // The encoder's first line of progress: the output is being written.
        ASSERT_TRUE(ReadUntil(running, printed, "time=")) << printed;
        ASSERT_EQ(::kill(c.ToGroup ? -running.ProcessId() : running.ProcessId(), c.Signal), 0);
        // The encoder converts for ever unless it is stopped: the script waits for it.
        ASSERT_TRUE(running.WaitForEnd(30000)) << "the script still waits for its encoder";
        EXPECT_EQ(running.TermSignal(), 0);
        EXPECT_EQ(running.ExitCode(), 128 + c.Signal);
        // No process the script started runs on: each has the script's temporary folder. One that does,
        // an encoder that would convert for ever, is ended here.
        const std::vector<pid_t> left = ProcessesWith("TMPDIR=" + temp);
        for (const pid_t process : left)
            ::kill(process, SIGKILL);
        EXPECT_EQ(left, std::vector<pid_t>{});
        EXPECT_EQ(FolderState(folder), before);
        EXPECT_TRUE(fs::is_empty(temp));
    }
}

// A script killed while it converts (kill -9, a power loss) leaves no cut file under the output's name: the
// name stays free, and the script run again converts the file under it.
TEST(BatchScript, KilledWhileItConvertsLeavesNoCutFileUnderTheOutputsName)
{
    const ScratchFolder scratch;
    const std::string endless =
        ShellProgram(scratch / "endless-ffmpeg",
                     "exec " + Quote(test_media::FFmpegPath()) + " -re -stream_loop -1 \"$@\"\n");
    const std::string input = test_media::TwoSecondClip();
    const std::string folder = scratch.MakeDir("outputs");
    const std::string output = OutputOf(input, folder);
    TChildProcess running(
        ScriptStart(SavedScript(folder, "killed.sh", {input}, seRefuse, endless), scratch.MakeDir("tmp")));
    std::string printed;
    ASSERT_TRUE(ReadUntil(running, printed, "time=")) << printed;
    ASSERT_EQ(::kill(-running.ProcessId(), SIGKILL), 0);
    ASSERT_TRUE(running.WaitForEnd(120000));
    EXPECT_FALSE(fs::exists(fs::symlink_status(output)));

    const std::string again = SavedScript(folder, "again.sh", {input});
    EXPECT_EQ(ExitStatus("sh " + Quote(again) + " </dev/null", scratch / "printed.txt"), 0)
        << test_media::ReadAll(scratch / "printed.txt");
    EXPECT_GT(std::atof(test_media::Capture("ffprobe -v error -show_entries format=duration -of csv=p=0 " +
                                            Quote(output))
                            .c_str()),
              1.5);
}

// A batch that replaces no file, where another program puts a file under the output's name while the
// script converts, in a folder with hard links and on a stick without: that file is kept as it was, the
// script's own file goes, and the script says why and ends with 1.
TEST(BatchScript, AFileAnotherProgramPutsUnderTheOutputsNameMeanwhileIsKept)
{
    const ScratchFolder scratch;
    const std::string input = test_media::TwoSecondClip();
    const TUsbStick stick(scratch.MakeDir("media"));
    const std::vector<std::string> folders = {scratch.MakeDir("local"), stick.Path()};
    for (const std::string& folder : folders) {
        if (folder.empty()) {
            std::cout << "no stick tried: this machine cannot mount one: " << stick.Failure() << "\n";
            continue;
        }
        SCOPED_TRACE(folder);
        const std::string output = OutputOf(input, folder);
        // The encoder, and once it is done, the other program.
        const std::string encoder =
            ShellProgram(scratch / "ffmpeg-and-another", Quote(test_media::FFmpegPath()) +
                                                             " \"$@\" || exit\nprintf 'the other program' >" +
                                                             Quote(output) + "\n");
        const std::string script = SavedScript(folder, "convert.sh", {input}, seRefuse, encoder);
        const std::string printed = scratch / "printed.txt";

        EXPECT_EQ(ExitStatus("sh " + Quote(script) + " </dev/null", printed), 1);
        EXPECT_EQ(test_media::ReadAll(output), "the other program");
        EXPECT_EQ(Names(folder), (std::set<std::string>{"convert.sh", fs::path(output).filename().string()}));
        EXPECT_NE(
            test_media::ReadAll(printed).find(output + ": not converted: another program put something"),
            std::string::npos)
            << test_media::ReadAll(printed);
    }
}

// Ctrl+C or a TERM while the script copies a whole output under its name, on a stick without links: the
// part copied goes with the script's own file, and nothing stands under the name.
TEST(BatchScript, StoppedWhileItCopiesOntoAStickLeavesNoCutFileUnderTheName)
{
    const ScratchFolder scratch;
    const TUsbStick stick(scratch.MakeDir("media"));
    if (stick.Path().empty())
        GTEST_SKIP() << "this machine cannot mount a stick: " << stick.Failure();
    const std::string commands = scratch.MakeDir("commands");
    // Copying the script's file, it writes a part of it, says so and waits to be stopped.
    ShellProgram(commands + "/cat",
                 "for last; do :; done\ncase $last in\n*.unfinished)\n"
                 "    head -c 4096 \"$last\"\n    echo 'copying' >&2\n    exec sleep 60 ;;\n"
                 "*) exec " +
                     Quote(ResolveProgram("cat")) + " \"$@\" ;;\nesac\n");
    const std::string input = test_media::TwoSecondClip();
    const std::string script = SavedScript(stick.Path(), "convert.sh", {input});
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const std::string temp = scratch.MakeDir("tmp " + std::to_string(signal));
        TChildProcess running(ScriptStart(script, temp, commands));
        std::string printed;
        ASSERT_TRUE(ReadUntil(running, printed, "copying")) << printed;
        // As a terminal sends it: to every process of the script's group.
        ASSERT_EQ(::kill(-running.ProcessId(), signal), 0);
        ASSERT_TRUE(running.WaitForEnd(120000));
        EXPECT_EQ(running.ExitCode(), 128 + signal);
        EXPECT_EQ(Names(stick.Path()), std::set<std::string>{"convert.sh"});
        EXPECT_TRUE(fs::is_empty(temp));
    }
}

namespace {

// A folder of the local disk (no place), or of a stick or share.
class ScriptOutputsOn : public ::testing::TestWithParam<std::optional<TPlace>>
{
protected:
    void SetUp() override
    {
        if (!GetParam()) {
            Folder = Scratch.MakeDir("local");
            return;
        }
        Place = std::make_unique<TStickOrShare>(*GetParam(), Scratch.MakeDir("place"));
        if (Place->Path().empty())
            GTEST_SKIP() << "this machine cannot mount " << PlaceName(*GetParam()) << ": "
                         << Place->Failure();
        Folder = Place->Path();
    }
    void TearDown() override { Place.reset(); }

    ScratchFolder Scratch;
    std::unique_ptr<TStickOrShare> Place;
    std::string Folder;
};

INSTANTIATE_TEST_SUITE_P(Folders, ScriptOutputsOn,
                         ::testing::Values(std::nullopt, TPlace::FuseExFatStick, TPlace::FuseFatStick,
                                           TPlace::KernelExFatStick, TPlace::KernelFatStick,
                                           TPlace::SshfsShare),
                         [](const ::testing::TestParamInfo<std::optional<TPlace>>& info) {
                             return info.param ? PlaceName(*info.param) : std::string("LocalDisk");
                         });

} // namespace

// Once the script has given the whole output its name (a hard link, or a copy where the file system has no
// links), another program removes it and puts a file of its own under the name, before the script looks at
// the name again (the script held there by an rm that lets that program act). The script does not take that
// file for its output, whatever inode numbers the file system gives: it leaves it as it is, says why and ends
// with 1.
TEST_P(ScriptOutputsOn, AFileSwappedInUnderTheNameJustGivenIsNotTakenForTheOutput)
{
    const std::string input = test_media::TwoSecondClip();
    const std::string output = OutputOf(input, Folder);
    const std::string commands = Scratch.MakeDir("commands");
    // Removing the script's own file once the output has its name, it lets the other program act first.
    const std::string swapped = Scratch / "swapped";
    ShellProgram(commands + "/rm", "real=" + Quote(ResolveProgram("rm")) + "\noutput=" + Quote(output) +
                                       "\nswapped=" + Quote(swapped) + "\n" + R"sh(
for last; do :; done
case $last in
*.unfinished)
    if [ -e "$output" ] && [ ! -e "$swapped" ]; then
        "$real" -f "$output"
        printf 'the other program' >"$output"
        : >"$swapped"
    fi ;;
esac
exec "$real" "$@"
)sh");
    // Saved on the local disk: a FAT stick's driver may keep no modes.
    const std::string script = SavedScript(Folder, Scratch / "convert.sh", {input});
    const std::string printed = Scratch / "printed.txt";

    EXPECT_EQ(ExitStatus("PATH=" + Quote(commands) + ":$PATH sh " + Quote(script) + " </dev/null", printed),
              1)
        << test_media::ReadAll(printed);
    ASSERT_TRUE(fs::exists(swapped)) << "the output was never given its name";
    EXPECT_EQ(test_media::ReadAll(output), "the other program");
    EXPECT_EQ(Names(Folder), std::set<std::string>{fs::path(output).filename().string()});
    EXPECT_NE(
        test_media::ReadAll(printed).find(
            output + ": another program put something else under that name while the output was written"),
        std::string::npos)
        << test_media::ReadAll(printed);
}

// Saved onto the stick or share itself, beside the clips, and saved there again over the first: a FAT stick,
// whose driver keeps no modes, takes it all the same, and it converts from there.
TEST_P(ScriptOutputsOn, AScriptSavedThereOverAnEarlierOneConvertsFromThere)
{
    const std::string input = test_media::TwoSecondClip();
    SavedScript(Folder, Folder + "/convert.sh", {});
    const std::string script = SavedScript(Folder, Folder + "/convert.sh", {input});
    const std::string printed = Scratch / "printed.txt";

    EXPECT_EQ(ExitStatus("sh " + Quote(script) + " </dev/null", printed), 0) << test_media::ReadAll(printed);
    EXPECT_GT(fs::file_size(OutputOf(input, Folder)), 1000u);
}
