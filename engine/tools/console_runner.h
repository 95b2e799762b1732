#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Runs a console program (the encoder) hidden, its standard output and standard error read as lines.
//
// Lines: LF ends a line, and so does CR; CR LF ends one line. A line ended by a bare CR is the encoder's
// progress line, which it rewrites in place: the next line replaces it in the output list, so that the list
// holds the report lines and one current progress line. A line longer than ConsoleLineLimit bytes is kept as
// pieces of at most that size (never splitting a character), each a list line of its own. Lines are UTF-8;
// invalid bytes become U+FFFD.
//
// Only one run is served by WriteToConsoleApp and TerminateConsoleApp: the innermost one in progress on the
// calling thread. A run started from inside an observer of another run (a media probe while converting) is
// the innermost until it ends; then the outer run is served again. Runs on other threads are not touched.

constexpr size_t ConsoleLineLimit = 20480;
// How often the observer hears from a run while no line comes.
constexpr int ConsoleIdleTickMs = 50;
// How long a run waits for the child to end after its output is over, before it kills it.
constexpr int ConsoleEndWaitMs = 5000;

// Who follows a run; both members may be empty. They are called on the thread that runs the child, from
// inside its read loop, and may call WriteToConsoleApp and TerminateConsoleApp (the progress window pumps
// its messages and handles the abort from here).
struct TConsoleObserver
{
    // Before a finished line is kept and handed on: the line as the child printed it, which may be
    // reworded here (the conversion takes the tags of the encoder's log levels out); false drops it, as if
    // the child had not printed it.
    std::function<bool(std::string& line)> OnRawLine;
    // After every finished line: the child's process id and the line as the output list got it.
    std::function<void(int processId, const std::string& line)> OnLine;
    // About every ConsoleIdleTickMs while no line came: while the child prints nothing or only part of a
    // line, and while its end is awaited.
    std::function<void(int processId)> OnIdle;
};

// Runs appPath with the parameter text params, split by SplitCommandLine, and returns the child's exit code
// (128 + the signal number when a signal ended it). outputList (may be null) receives the lines; observer
// may be null. workDir is the child's working folder; empty: the folder of this program's executable.
// Throws EOSError when the child cannot be started.
int RunConsoleApp(const std::string& appPath, const std::string& params, std::vector<std::string>* outputList,
                  const TConsoleObserver* observer, const std::string& workDir);
// The same with the arguments given one by one; the child gets the descriptors inheritedFds under their
// numbers (a file the program holds, which the child opens as /proc/self/fd/<number>).
int RunConsoleApp(const std::string& appPath, const std::vector<std::string>& arguments,
                  std::vector<std::string>* outputList, const TConsoleObserver* observer,
                  const std::string& workDir, const std::vector<int>& inheritedFds = {});

// Writes cmd (the encoder's "q") to the standard input of the innermost run's child. False when no child runs
// or it does not take the text.
bool WriteToConsoleApp(std::string_view cmd);

// Asks the innermost run's child (and what it started) to end; the run kills it when it has not ended after
// a grace period. False when no child runs.
bool TerminateConsoleApp();
// Ends the innermost run's child (and what it started) now, killed after the grace period, and reaps it: for
// a run that is never returned to, as the program ends. False when no child runs.
bool EndConsoleAppNow();

// The exit code of a run whose child a stop ended, or which a stop kept from starting one: as if killed.
constexpr int StoppedConsoleExitCode = 128 + 9;

// While it lives, the console runs of the calling thread watch a stop that another thread sets (a read on a
// thread of its own, while the windows' thread takes its turns). Once it is set, a run kills its child and
// what the child started at its next look (at most ConsoleIdleTickMs away), without the grace a termination
// gives, hands on nothing more of its output, and returns StoppedConsoleExitCode; a run started afterwards
// starts no child. A watch made inside another replaces it until it goes.
class TConsoleStopWatch
{
public:
    explicit TConsoleStopWatch(const std::atomic<bool>& stop);
    ~TConsoleStopWatch();
    TConsoleStopWatch(const TConsoleStopWatch&) = delete;
    TConsoleStopWatch& operator=(const TConsoleStopWatch&) = delete;

private:
    const std::atomic<bool>* FOuter; // the stop watched before this one, back in place when this goes
};

// Whether the stop the calling thread's runs watch is set: for a wait of its other than a run's.
bool ConsoleStopSet();
