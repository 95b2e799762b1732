/*
 * Runs a program as a child in a process group of its own, with one pipe feeding its standard
 * input and another collecting both its standard output and error output. The constructor resolves
 * the path, makes the pipes, forks, and waits on a third pipe to learn whether the child became
 * the program. Later calls learn of the child's end through Ended(), which reaps it once and
 * records the result in FReaped, FStatusKnown and FStatus. The exit code and the signal methods go
 * by that state, so signals are sent only while the child is not reaped.
 */
#include "platform/system/process.h"

#include "platform/system/os_error.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Why the child could not become the program; sent back through a close-on-exec pipe.
enum class TStartStage : int
{
    StandardHandles,
    WorkDir,
    Exec
};

// Sent as raw bytes in a single write; parent and child are the same program image, so both sides
// agree on the layout.
struct TStartFailure
{
    TStartStage Stage;
    int Error;
};

// Resetting to -1 makes a second call harmless, which the clean-up paths and the destructor rely
// on.
void CloseFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// A pipe whose ends are close-on-exec and above the standard descriptors, so that placing them on 0, 1 and
// 2 in the child never meets an end that already sits there.
void MakePipe(int ends[2])
{
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        RaiseLastOSError("Cannot create a pipe");
    }
    for (int i = 0; i < 2; ++i) {
        // pipe2 can hand out 0 to 2 when the program itself runs with closed standard handles.
        // dup2 of a descriptor onto its own number would leave close-on-exec set, and the handle
        // would be gone after exec. A failed move stores -1, which the check below the loop
        // catches.
        if (ends[i] < 3) {
            const int moved = ::fcntl(ends[i], F_DUPFD_CLOEXEC, 3);
            ::close(ends[i]);
            ends[i] = moved;
        }
    }
    if (ends[0] < 0 || ends[1] < 0) {
        const int error = errno;
        CloseFd(ends[0]);
        CloseFd(ends[1]);
        throw EOSError("Cannot create a pipe", error);
    }
}

void IgnoreSigpipeOnce()
{
    // The disposition belongs to the whole process. With SIGPIPE ignored, writing to a child that
    // has closed its input fails with EPIPE, and WriteInput answers false instead of the signal
    // ending this program.
    static std::once_flag once;
    std::call_once(once, [] { ::signal(SIGPIPE, SIG_IGN); });
}

bool IsExecutableFile(const std::string& path)
{
    struct stat info;
    // Folders usually pass the X_OK test too, hence the check for a regular file.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeProgram(const char* path, char* const* argv, const char* workDir,
                                const std::vector<int>& inherited, int parentPid, int input, int output,
                                int failurePipe)
{
    const auto fail = [&](TStartStage stage) {
        // errno is captured before write can change it. _exit then skips the exit handlers and the
        // stdio buffers copied from the parent, which would otherwise run or be flushed twice.
        const TStartFailure failure{stage, errno};
        [[maybe_unused]] const ssize_t written = ::write(failurePipe, &failure, sizeof failure);
        ::_exit(127);
    };
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parentPid) {
        ::_exit(127); // the parent died before the death signal was armed
    }
    // On the wrong handles the program would read our input and write into our own output.
    if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
        ::dup2(output, STDERR_FILENO) < 0) {
        fail(TStartStage::StandardHandles);
    }
    // An empty workDir keeps the parent's folder. The program's path was resolved before the fork,
    // so changing folder does not change which file is run when that path is absolute.
    if (*workDir && ::chdir(workDir) != 0) {
        fail(TStartStage::WorkDir);
    }
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    // exec resets caught signals by itself but keeps ignored ones ignored, so SIGPIPE has to be
    // restored here. Other ignored signals stay as they are. Caught ones are reset before the mask
    // is lifted below, or a pending signal could run a parent's handler in the child.
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current;
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_DFL &&
            (current.sa_handler != SIG_IGN || signal == SIGPIPE)) {
            ::sigaction(signal, &defaultAction, nullptr);
        }
    }
    // The mask survives exec, and the constructor blocked every signal before the fork; without
    // this the program would start with them blocked.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC); // descriptors others opened without close-on-exec
    // Has to follow close_range, which would set the flag again on these descriptors.
    for (const int fd : inherited) {
        ::fcntl(fd, F_SETFD, 0);
    }
    ::execve(path, argv, environ);
    // Reached only when execve fails, since a successful one does not return.
    fail(TStartStage::Exec);
    ::_exit(127);
}

std::string StartFailureText(const TStartFailure& failure, const TProcessStartInfo& info)
{
    switch (failure.Stage) {
    case TStartStage::StandardHandles:
        return "Cannot connect the standard handles of \"" + info.Program + "\" to its pipes";
    case TStartStage::WorkDir:
        return "Cannot enter the working folder \"" + info.WorkDir + "\"";
    default:
        return "Cannot start \"" + info.Program + "\"";
    }
}

int MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace

// A name with a slash is taken as a path, made absolute against the current folder; a bare name is
// looked up in PATH. This runs before the fork because it allocates memory, which the child must
// not do.
std::string ResolveProgram(const std::string& program)
{
    if (program.find('/') != std::string::npos) {
        if (program.front() == '/') {
            return program;
        }
        // With a null buffer getcwd allocates the result, so it is freed here. If it fails, the
        // relative path is used as it is.
        char* cwd = ::getcwd(nullptr, 0);
        const std::string absolute = cwd ? std::string(cwd) + "/" + program : program;
        std::free(cwd);
        return absolute;
    }
    const char* path = std::getenv("PATH");
    const std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // For "/usr/bin:/bin" (13 characters) the first folder ends at 8 and the next starts at 9; no
    // further colon is found, so end becomes 13 and start 14, which stops the loop.
    while (start <= folders.size() && !program.empty()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string_view folder = folders.substr(start, end - start);
        // Empty and relative PATH entries, which would depend on the current folder, are skipped.
        if (folder.starts_with('/') && IsExecutableFile(std::string(folder) + "/" + program)) {
            return std::string(folder) + "/" + program;
        }
        start = end + 1;
    }
    // An empty program name also ends up here.
    throw EOSError("Cannot start \"" + program + "\"", ENOENT);
}

TChildProcess::TChildProcess(const TProcessStartInfo& info)
{
    IgnoreSigpipeOnce();
    const std::string path = ResolveProgram(info.Program);
    std::vector<char*> argv;
    // The program sees its name as the caller wrote it, while execve gets the resolved path. The
    // pointers refer to the strings in info, which must stay unchanged until the fork.
    argv.push_back(const_cast<char*>(info.Program.c_str()));
    for (const std::string& argument : info.Arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // -1 marks an end not opened yet, so closeAll can run after any of the MakePipe calls fails.
    int output[2] = {-1, -1};
    int input[2] = {-1, -1};
    int failure[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int* pipe : {output, input, failure}) {
            CloseFd(pipe[0]);
            CloseFd(pipe[1]);
        }
    };
    try {
        MakePipe(output);
        MakePipe(input);
        MakePipe(failure);
    } catch (...) {
        closeAll();
        throw;
    }

    // No signal handler of ours may run in the child before exec.
    sigset_t all, previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    // Taken before the fork so that the child can compare it with getppid() and notice a parent
    // that has already died.
    const int parentPid = ::getpid();
    FPid = ::fork();
    if (FPid == 0) {
        BecomeProgram(path.c_str(), argv.data(), info.WorkDir.c_str(), info.InheritedFds, parentPid, input[0],
                      output[1], failure[1]);
    }
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (FPid < 0) {
        closeAll();
        throw EOSError("Cannot start \"" + info.Program + "\"", forkError);
    }
    ::setpgid(FPid, FPid); // also here, so that the group exists before anyone signals it
    // The parent must give up the child's ends. Holding output[1] would keep end of file from ever
    // arriving on the output, and holding failure[1] would block the read below for good.
    CloseFd(output[1]);
    CloseFd(input[0]);
    CloseFd(failure[1]);

    TStartFailure startFailure{};
    ssize_t received;
    // Blocks until the child execs, which closes the write end and gives 0 bytes, or until it
    // sends a TStartFailure.
    do {
        received = ::read(failure[0], &startFailure, sizeof startFailure);
    } while (received < 0 && errno == EINTR);
    CloseFd(failure[0]);
    FOutputFd = output[0];
    FInputFd = input[1];
    if (received == static_cast<ssize_t>(sizeof startFailure)) {
        // The destructor does not run when a constructor throws, so the child is reaped and the
        // pipes are closed here.
        WaitForEnd(-1);
        CloseFd(FOutputFd);
        CloseFd(FInputFd);
        throw EOSError(StartFailureText(startFailure, info), startFailure.Error);
    }
    ::fcntl(FOutputFd, F_SETFL, ::fcntl(FOutputFd, F_GETFL) | O_NONBLOCK);
    ::fcntl(FInputFd, F_SETFL, ::fcntl(FInputFd, F_GETFL) | O_NONBLOCK);
    FPidFd = static_cast<int>(::syscall(SYS_pidfd_open, FPid, 0)); // -1 on kernels without it
}

// The child is ended and reaped first, so destroying the object can block for the grace time of
// Terminate().
TChildProcess::~TChildProcess()
{
    Terminate();
    CloseFd(FOutputFd);
    CloseFd(FInputFd);
    CloseFd(FPidFd);
}

TOutputRead TChildProcess::ReadOutput(char* buffer, size_t size, int timeoutMs)
{
    if (FOutputFd < 0) {
        return {TOutputReadKind::End, 0};
    }
    // A process descriptor becomes readable when the child ends. Watching it matters because a
    // grandchild may hold the output pipe open long after that, and end of file would not come.
    pollfd watched[2] = {{FOutputFd, POLLIN, 0}, {FPidFd, POLLIN, 0}};
    if (::poll(watched, FPidFd >= 0 ? 2 : 1, timeoutMs) < 0) {
        return {TOutputReadKind::Timeout, 0}; // interrupted by a signal
    }
    // The descriptor is non-blocking, so after a poll that ran out of time this fails with EAGAIN
    // and the answer below is Timeout.
    const ssize_t count = ::read(FOutputFd, buffer, size);
    if (count > 0) {
        return {TOutputReadKind::Data, static_cast<size_t>(count)};
    }
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
        const bool childGone = FPidFd >= 0 ? (watched[1].revents & POLLIN) != 0 : Ended();
        if (!childGone) {
            return {TOutputReadKind::Timeout, 0};
        }
        // Without a process descriptor the child can write and end between the first read and the
        // Ended() check, so the pipe is read once more.
        const ssize_t rest = ::read(FOutputFd, buffer, size); // what it wrote right before it ended
        if (rest > 0) {
            return {TOutputReadKind::Data, static_cast<size_t>(rest)};
        }
    }
    // Once closed, every later call answers End straight away.
    CloseFd(FOutputFd);
    return {TOutputReadKind::End, 0};
}

bool TChildProcess::WriteInput(std::string_view bytes)
{
    if (FInputFd < 0 || Ended()) {
        return false;
    }
    while (!bytes.empty()) {
        // The descriptor is non-blocking: a full pipe makes this fail, and the result is false,
        // rather than wait for the child to read.
        const ssize_t written = ::write(FInputFd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Checks without blocking, and is the one place that reaps the child. waitpid gives 0 while it
// still runs; after reaping, the stored answer is used, as the pid may by then belong to another
// process.
bool TChildProcess::Ended()
{
    if (FReaped) {
        return true;
    }
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(FPid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == FPid || (result < 0 && errno == ECHILD)) {
        // ECHILD: someone else reaped it (SIGCHLD ignored elsewhere in the program); the status is lost.
        FReaped = true;
        FStatusKnown = result == FPid;
        FStatus = status;
        CloseFd(FPidFd);
    }
    return FReaped;
}

// A negative timeoutMs waits without limit; 0 just checks once. False means the time ran out with
// the child still running.
bool TChildProcess::WaitForEnd(int timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    while (!Ended()) {
        int wait = -1;
        if (timeoutMs >= 0) {
            // Recomputed each round, since poll can return early on a signal: of 500 ms, 380 are
            // left after 120.
            wait = timeoutMs - MillisecondsSince(start);
            if (wait <= 0) {
                return false;
            }
        }
        if (FPidFd >= 0) {
            pollfd watched{FPidFd, POLLIN, 0};
            ::poll(&watched, 1, wait);
        } else {
            ::poll(nullptr, 0, wait < 0 ? 10 : std::min(wait, 10)); // no process descriptor: sleep briefly
        }
    }
    return true;
}

// Gives -1 while the child is not reaped or when its status was lost. Death by a signal follows
// the shell's convention: SIGKILL (9) gives 137.
int TChildProcess::ExitCode() const
{
    if (!FReaped || !FStatusKnown) {
        return -1;
    }
    return WIFSIGNALED(FStatus) ? 128 + WTERMSIG(FStatus) : WEXITSTATUS(FStatus);
}

// Tells a child killed by SIGTERM from one that exited with 143 itself, which ExitCode() reports
// alike; 0 means no known signal.
int TChildProcess::TermSignal() const
{
    return FReaped && FStatusKnown && WIFSIGNALED(FStatus) ? WTERMSIG(FStatus) : 0;
}

// A negative pid addresses the whole group, so processes the child started there are signalled
// too. If that fails, the child alone is tried.
void TChildProcess::SignalGroup(int signal)
{
    // While the child is not reaped its pid, and so its group id, cannot be taken by another process.
    if (!FReaped && ::kill(-FPid, signal) != 0) {
        ::kill(FPid, signal);
    }
}

void TChildProcess::SignalTerminate()
{
    SignalGroup(SIGTERM);
}

void TChildProcess::Kill()
{
    SignalGroup(SIGKILL);
}

// A graceMs of 0 goes on to SIGKILL at once unless the child has just ended; a negative one waits
// for SIGTERM to work, however long it takes.
void TChildProcess::Terminate(int graceMs)
{
    if (Ended()) {
        return;
    }
    SignalTerminate();
    if (!WaitForEnd(graceMs)) {
        Kill();
        // SIGKILL cannot be caught or ignored, so this wait has no limit; it also reaps the child.
        WaitForEnd(-1);
    }
}
