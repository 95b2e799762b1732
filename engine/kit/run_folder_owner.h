#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// A run folder's name says which running program made it: its process id and the moment the process
// started (in clock ticks after the system's start), so that another process given the same id later is
// not taken for it. The id is the one the program's own process namespace gives it: where the sweeping
// program lives in another namespace, the lock the program holds in its folder tells that it runs.

// "p<pid>-<start>" for this process.
std::string RunFolderOwnerTag();

// The owner named by a run folder's name ("..._p<pid>-<start>_XXXXXX"); nothing when the name holds none.
struct TRunFolderOwner
{
    pid_t Pid = 0;
    unsigned long long StartTicks = 0;
};
std::optional<TRunFolderOwner> RunFolderOwnerOf(std::string_view folderName);

// The process is running still: its id is there with the same start.
bool IsRunning(const TRunFolderOwner& owner);

// The start of a process (field 22) read from its stat file in /proc. Nothing where the file cannot be read
// or holds no start: a process that ends between the opening and the reading of its file fails the read.
std::optional<unsigned long long> ProcessStartTicks(const std::string& statFile);

// This program as files it leaves on shared file systems name it, where other machines may read them:
// "<machine> <start of the machine> <RunFolderOwnerTag()>", the machine's and its start's random ids.
std::string ProgramTag();

enum class TProgramLife
{
    Running, // this machine runs the program still: this process, or another
    Ended,   // it ran on this machine, and ended, or the machine was started again since
    Unknown  // another machine's, or a tag that says nothing
};
// What this machine can tell of the program a tag names.
TProgramLife LifeOfProgram(std::string_view tag);
// The tag names this process.
bool IsThisProgram(std::string_view tag);
