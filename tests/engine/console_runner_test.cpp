/*
 * Runs real child processes, mostly short shell scripts, through RunConsoleApp and checks the
 * lines it collects, the exit code it returns and how the child ends. Most tests go through
 * RunShell, which puts a recorder in front of the test's own observer, so that the list kept and
 * the lines heard can be compared. WriteToConsoleApp and TerminateConsoleApp take no process id:
 * they act on the run in progress, which is why tests call them from observer callbacks and expect
 * false once no run is left.
 */
#include "engine/tools/console_runner.h"
#include "platform/system/os_error.h"
#include "support/scratch_folder.h"
#include "support/utf8.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TLines = std::vector<std::string>;

bool IsReaped(int pid)
{
    // With WNOHANG a child still running gives 0 and an ended one not yet waited for gives its
    // pid; only a process that is no longer our child gives -1 with ECHILD.
    return ::waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

struct TRunResult
{
    int ExitCode = -1;
    TLines List;     // the output list
    TLines Observed; // every line as the observer heard it
    int ProcessId = 0;
};

// The observer is copied and only its OnLine is replaced, by one that records the line and then
// passes it on, so OnIdle and OnRawLine work as the test set them.
TRunResult RunShell(const std::string& script, TConsoleObserver observer = {})
{
    TRunResult result;
    TConsoleObserver recording = observer;
    recording.OnLine = [&](int processId, const std::string& line) {
        result.ProcessId = processId;
        result.Observed.push_back(line);
        if (observer.OnLine) {
            observer.OnLine(processId, line);
        }
    };
    result.ExitCode = RunConsoleApp("/bin/sh", {"-c", script}, &result.List, &recording, "");
    return result;
}

// The child prints exactly these bytes.
TRunResult RunPrinting(const std::string& bytes)
{
    // The bytes go through a file, so the shell never interprets carriage returns, quotes or
    // invalid characters in them. The folder stays in scope until the run is over.
    ScratchFolder folder;
    return RunShell("cat '" + folder.Write("output.bin", bytes) + "'");
}

// A line feed, alone or after a carriage return, completes a line; a lone carriage return lets the
// next text replace it. So "frame=1\rwarning\n" keeps "warning", then the empty rest after the
// line feed. An empty rest after a final carriage return replaces nothing: "a\nb\r" stays "a",
// "b".
TEST(ConsoleRunner, SplitsLinesAndReplacesProgressLines)
{
    struct
    {
        const char* Name;
        std::string Output;
        // The invalid UTF-8 strings are written in pieces because "b" is a hex digit and would be
        // read into the escape before it. The stray byte is expected back as U+FFFD.
        TLines Expected;
    } const cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b", ""}},
        {"LF", "a\nb\n", {"a", "b", ""}},
        {"LF then CR", "a\nb\r", {"a", "b"}},
        {"blank lines", "a\n\n\r\nb", {"a", "", "", "b"}},
        {"progress after CR LF", "head\r\nframe=1\rframe=2\rframe=3\r", {"head", "frame=3"}},
        {"progress after LF",
         "head\nframe=1\rframe=2\rframe=3\r\nsummary\n",
         {"head", "frame=3", "summary", ""}},
        {"warning right after progress", "frame=1\rwarning\n", {"warning", ""}},
        {"no output", "", {""}},
        {"no line end", "x", {"x"}},
        {"invalid UTF-8",
         "a\xFF"
         "b\n",
         {"a\xEF\xBF\xBD"
          "b",
          ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunPrinting(c.Output).List, c.Expected);
    }
    // The observer hears each progress line, including those the list has since replaced.
    EXPECT_EQ(RunPrinting("head\r\nframe=1\rframe=2\r").Observed, (TLines{"head", "frame=1", "frame=2"}));
}

// A line the observer drops is neither kept nor handed on, and leaves the list as it was: the line after it
// is added, or put in place of a progress line, as it would have been, whether the dropped line ended with a
// carriage return or a line feed (the encoder's "finishing" note between its last two progress lines).
TEST(ConsoleRunner, ADroppedLineLeavesTheListAsItWas)
{
    TConsoleObserver dropping;
    // Returning false drops the line. The empty last line does not start with "-", so it is still
    // kept.
    dropping.OnRawLine = [](std::string& line) { return !line.starts_with("-"); };
    ScratchFolder folder;
    const TRunResult run = RunShell(
        "cat '" +
            folder.Write("output.bin",
                         "head\n-dropped\nframe=1\r-dropped\rframe=2\r-dropped\nframe=3\nsummary\n-end\n") +
            "'",
        dropping);
    EXPECT_EQ(run.List, (TLines{"head", "frame=3", "summary", ""}));
    EXPECT_EQ(run.Observed, (TLines{"head", "frame=1", "frame=2", "frame=3", "summary", ""}));
}

TEST(ConsoleRunner, CutsLongLinesIntoPiecesWithoutSplittingCharacters)
{
    // 50000 bytes without a line end make 20480 + 20480 + 9040, and no empty line follows.
    const TLines ascii = RunPrinting(std::string(50000, 'x')).List;
    ASSERT_EQ(ascii.size(), 3u);
    EXPECT_EQ(ascii[0].size(), 20480u);
    EXPECT_EQ(ascii[1].size(), 20480u);
    EXPECT_EQ(ascii[2].size(), 9040u);

    std::string text = "a"; // puts every piece boundary inside a two-byte character
    for (int i = 0; i < 30000; ++i) {
        text += "\xC3\xA9";
    }
    const TLines pieces = RunPrinting(text + "\n").List;
    ASSERT_EQ(pieces.size(), 4u); // three pieces and the empty line after the line end
    // The two-byte characters start at odd offsets, so a cut at 20480 would split the one at
    // 20479; the piece ends one byte earlier. The 39522 bytes left of 60001 fill two more pieces.
    EXPECT_EQ(pieces[0].size(), 20479u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_TRUE(IsValidUtf8(piece));
        EXPECT_LE(piece.size(), ConsoleLineLimit);
        joined += piece;
    }
    EXPECT_EQ(joined, text);
}

TEST(ConsoleRunner, ReturnsExitCodesAndLeavesNoChildBehind)
{
    // A child ended by a signal is reported as the shell does it, 128 plus the signal's number.
    struct
    {
        const char* Script;
        int ExitCode;
    } const cases[] = {{"echo x; exit 0", 0}, {"echo x; exit 3", 3}, {"echo x; kill -KILL $$", 128 + 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Script);
        const TRunResult result = RunShell(c.Script);
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        EXPECT_TRUE(IsReaped(result.ProcessId));
    }
    // The list and the observer may both be null; the exit code still comes back.
    EXPECT_EQ(RunConsoleApp("/bin/sh", TLines{"-c", "exit 4"}, nullptr, nullptr, ""), 4);
}

TEST(ConsoleRunner, SplitsTheParameterTextIntoArguments)
{
    TLines list;
    // Quotes group words, \" gives a plain quote and "" an empty argument. The \n reaches printf
    // as two characters, and printf turns it into the line feed.
    RunConsoleApp("/usr/bin/printf", R"("[%s][%s][%s]\n" "a b" c\"d "")", &list, nullptr, "");
    EXPECT_EQ(list, (TLines{"[a b][c\"d][]", ""}));
}

TEST(ConsoleRunner, WorksInTheExecutableFolderUnlessToldOtherwise)
{
    char executable[PATH_MAX] = {};
    // readlink writes no terminating zero; the zeroed array and the byte held back supply it.
    ASSERT_GT(::readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
    TLines list;
    RunConsoleApp("/bin/pwd", "", &list, nullptr, "");
    EXPECT_EQ(list.front(), std::filesystem::path(executable).parent_path().string());

    ScratchFolder folder;
    // Emptied so that front() can only be a line of the second run.
    list.clear();
    RunConsoleApp("/bin/pwd", "", &list, nullptr, folder.Path());
    EXPECT_EQ(list.front(), std::filesystem::canonical(folder.Path()).string());
}

TEST(ConsoleRunner, StartFailureRaisesAndLeavesNoRunBehind)
{
    EXPECT_THROW(RunConsoleApp("/nonexistent/encoder", "-i x", nullptr, nullptr, ""), EOSError);
    // A failed start must not stay registered as the current run, so there is nothing to write to
    // or to end.
    EXPECT_FALSE(WriteToConsoleApp("q"));
    EXPECT_FALSE(TerminateConsoleApp());
}

// The child only speaks after it was written to, which only the idle ticks can do.
TEST(ConsoleRunner, ObserverHearsIdleTicksWhileTheChildIsSilent)
{
    int ticks = 0;
    TConsoleObserver observer;
    // Each tick sends one line and the script reads two before it prints, so at least two ticks
    // are needed.
    observer.OnIdle = [&](int) {
        ++ticks;
        WriteToConsoleApp("x\n");
    };
    const TRunResult result = RunShell("read a; read b; echo \"$a$b\"", observer);
    EXPECT_EQ(result.List, (TLines{"xx", ""}));
    EXPECT_GE(ticks, 2);
    EXPECT_FALSE(WriteToConsoleApp("q"));
}

// The progress window asks again on every line after its abort timeout; that must not put the forced end
// off while the child keeps printing.
TEST(ConsoleRunner, CallerEndsAChildThatIgnoresItsStopCommand)
{
    int lines = 0;
    TConsoleObserver observer;
    observer.OnLine = [&](int, const std::string& line) {
        // Keeps a failing test from running forever: at 0.05 s or more a line, this gives up after
        // some 25 s.
        if (++lines > 500) {
            throw std::runtime_error("the child was never forced to end");
        }
        // By then there is no child to take the command, so the expectations below would not hold.
        if (line.empty()) {
            return; // the last line, after the child's end
        }
        EXPECT_TRUE(WriteToConsoleApp("q"));
        EXPECT_TRUE(TerminateConsoleApp());
    };
    const TRunResult result = RunShell("trap '' TERM; while :; do echo busy; sleep 0.05; done", observer);
    EXPECT_EQ(result.ExitCode, 128 + 9); // it ignored SIGTERM too, so it was killed
    EXPECT_TRUE(IsReaped(result.ProcessId));
}

TEST(ConsoleRunner, ChildThatOutlivesItsOutputIsKilledAfterTheWait)
{
    // Closing both outputs ends the runner's reading while the shell lives on in its sleep. Code
    // 137 instead of 0 shows that it was killed and not waited for.
    const TRunResult result = RunShell("echo bye; exec >&- 2>&-; sleep 30");
    EXPECT_EQ(result.List, (TLines{"bye", ""}));
    EXPECT_EQ(result.ExitCode, 128 + 9);
    EXPECT_TRUE(IsReaped(result.ProcessId));
}

TEST(ConsoleRunner, NestedRunIsServedUntilItEndsThenTheOuterOne)
{
    TLines innerList;
    bool innerStarted = false;
    TConsoleObserver inner;
    inner.OnIdle = [](int) { WriteToConsoleApp("in\n"); };
    TConsoleObserver outer;
    outer.OnIdle = [&](int) {
        if (!innerStarted) {
            // Set before the nested run, so that an outer tick during it could not start another.
            innerStarted = true;
            RunConsoleApp("/bin/sh", TLines{"-c", "read y; echo inner:$y"}, &innerList, &inner, "");
        }
        // Reached only after the nested run has returned, so the text goes to the outer child
        // again; during that run, the inner observer's text went to the inner child.
        WriteToConsoleApp("out\n");
    };
    const TRunResult result = RunShell("read x; echo outer:$x", outer);
    EXPECT_EQ(innerList, (TLines{"inner:in", ""}));
    EXPECT_EQ(result.List, (TLines{"outer:out", ""}));
}

TEST(ConsoleRunner, ObserverFailureEndsTheChildAndTheRun)
{
    TConsoleObserver observer;
    int processId = 0;
    observer.OnLine = [&](int pid, const std::string&) {
        // Noted before the throw, since no result comes back from the run; the sleeping child
        // would otherwise outlive it by 30 s.
        processId = pid;
        throw std::runtime_error("window gone");
    };
    EXPECT_THROW(RunConsoleApp("/bin/sh", TLines{"-c", "echo hi; sleep 30"}, nullptr, &observer, ""),
                 std::runtime_error);
    EXPECT_TRUE(IsReaped(processId));
    EXPECT_FALSE(WriteToConsoleApp("q"));
}

TEST(ConsoleRunner, ObserverMayEmptyTheListWhileLinesComeIn)
{
    TLines list;
    TConsoleObserver observer;
    // The list ends empty only if each line is stored before the observer hears it.
    observer.OnLine = [&](int, const std::string&) { list.clear(); };
    ScratchFolder folder;
    RunConsoleApp("/bin/cat", {folder.Write("out", "a\nframe=1\rframe=2\r")}, &list, &observer, "");
    EXPECT_TRUE(list.empty());
    observer.OnLine = [&](int, const std::string& line) {
        if (line == "frame=1") {
            // The progress line that "frame=2" would replace is gone by then, so it has to be
            // added to the empty list instead.
            list.clear();
        }
    };
    RunConsoleApp("/bin/cat", {folder.Write("out", "a\nframe=1\rframe=2\r")}, &list, &observer, "");
    EXPECT_EQ(list, (TLines{"frame=2"}));
}

} // namespace
