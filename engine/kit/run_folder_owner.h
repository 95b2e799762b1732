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
