#pragma once

#include <functional>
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
