#pragma once

#include <functional>
#include <sys/types.h>

// Another user of the machine, for the tests of folders shared with one: nobody.
constexpr uid_t Nobody = 65534;

// Waits, up to two minutes, for a child process to end: its exit status, or -1.
int ExitStatusOf(pid_t child);

// Runs work in a child process as nobody, from the root folder: work's exit status, or -1; 100 where the
// child could not become nobody. The encoder a run starts begins in the program's folder, this test
// program's: where a folder on the way to it is closed to nobody (a checkout in a private folder), the child
// sees, in a mount namespace of its own, an empty folder open to all in that one's place, down to the
// program's.
int AsNobody(const std::function<int()>& work);
