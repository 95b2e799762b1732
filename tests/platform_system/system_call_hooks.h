#pragma once

#include <atomic>
#include <functional>

// This test program links its own dup2, fsync, read and syscall in place of the C library's: they do the real
// work, except that a test can make a call fail where the system never fails on demand, and see the calls
// made.
namespace system_call_hooks {

// dup2 onto this descriptor fails with EBADF, also in a child forked while it is set; -1 for none.
extern int FailingDup2Target;

// Called with each descriptor handed to fsync, before it is synced.
extern std::function<void(int fd)> BeforeFsync;

// While set, pidfd_open fails with ENOSYS, as on kernels without process descriptors.
extern std::atomic<bool> PidfdOpenFails;

// When set, the next read of a pipe reads nothing and fails with EAGAIN, as if the pipe were empty, and
// clears this.
extern std::atomic<bool> NextPipeReadFindsItEmpty;

} // namespace system_call_hooks
