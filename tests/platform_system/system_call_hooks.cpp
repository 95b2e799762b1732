#include "system_call_hooks.h"

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace system_call_hooks {

int FailingDup2Target = -1;
std::function<void(int fd)> BeforeFsync;
std::atomic<bool> PidfdOpenFails = false;
std::atomic<bool> NextPipeReadFindsItEmpty = false;

} // namespace system_call_hooks

namespace {

// The C library's own function of that name.
template <typename Function> Function* RealFunction(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

// Looked up before main, so that a forked child never has to (dlsym is not async-signal-safe).
auto* const RealDup2 = RealFunction<int(int, int)>("dup2");
auto* const RealFsync = RealFunction<int(int)>("fsync");
auto* const RealRead = RealFunction<ssize_t(int, void*, size_t)>("read");
auto* const RealSyscall = RealFunction<long(long, ...)>("syscall");

bool IsPipe(int fd)
{
    struct stat status;
    return ::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace

extern "C" int dup2(int oldFd, int newFd) noexcept
{
    if (newFd == system_call_hooks::FailingDup2Target) {
        errno = EBADF;
        return -1;
    }
    return RealDup2(oldFd, newFd);
}

extern "C" int fsync(int fd)
{
    if (system_call_hooks::BeforeFsync)
        system_call_hooks::BeforeFsync(fd);
    return RealFsync(fd);
}

extern "C" ssize_t read(int fd, void* buffer, size_t size)
{
    if (system_call_hooks::NextPipeReadFindsItEmpty && IsPipe(fd) &&
        system_call_hooks::NextPipeReadFindsItEmpty.exchange(false)) {
        errno = EAGAIN;
        return -1;
    }
    return RealRead(fd, buffer, size);
}

// The system call's arguments are passed on as six machine words, as the C library's own function takes them:
// those a caller did not pass are read from its frame unused, which the address checks would report.
extern "C" __attribute__((no_sanitize("address"))) long syscall(long number, ...) noexcept
{
    if (number == SYS_pidfd_open && system_call_hooks::PidfdOpenFails) {
        errno = ENOSYS;
        return -1;
    }
    va_list list;
    va_start(list, number);
    long arguments[6];
    for (long& argument : arguments)
        argument = va_arg(list, long);
    va_end(list);
    return RealSyscall(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                       arguments[5]);
}
