#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// System calls made to fail on one thread, as a file system or a sandbox makes them fail: a file system
// without nameless files, a disk that fails to flush. The refusal holds for the rest of the thread's life and
// for the threads and processes it starts from then on; nothing takes it back, so the tests refuse on a
// thread or in a child process of their own.
struct TRefusedCall
{
    long Number = 0;   // the system call (SYS_openat, SYS_fsync)
    int Argument = -1; // the argument that decides (its low 32 bits); -1: every call is refused
    unsigned Mask = 0; // the argument masked with it must equal Value
    unsigned Value = 0;
    int Error = 0; // the errno the call fails with
};

// False when the system takes no such filter.
bool RefuseOnThisThread(const std::vector<TRefusedCall>& calls);

// openat with O_TMPFILE fails as on a file system that makes no nameless files.
TRefusedCall NoNamelessFiles();

// Runs work on a thread of its own and waits for it.
void RunOnAThreadOfItsOwn(const std::function<void()>& work);

// A system call that waits while the test acts: its number, the thread that made it and its arguments.
struct THeldCall
{
    long Number = 0;
    pid_t Thread = 0;
    uint64_t Arguments[6] = {};
    // The text (a path) an argument points to in the memory of the process that made the call.
    std::string TextAt(int argument) const;
};

// Runs work on a thread of its own whose calls of the numbers given, and those of the processes it starts,
// each wait until held(call) has returned on the calling thread: a race with another program that the test
// must win every time is won while the call waits. False when the system takes no such filter.
bool RunHoldingCalls(const std::vector<long>& numbers, const std::function<void(const THeldCall&)>& held,
                     const std::function<void()>& work);
