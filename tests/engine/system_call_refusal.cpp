/*
 * Builds seccomp filters that make chosen system calls fail with an errno, or hold them until a
 * callback has looked at them. To refuse, the calling thread installs the filter on itself and
 * keeps it. To hold, RunHoldingCalls starts a worker that installs the filter and hands the
 * listener's descriptor back through a promise; the caller then answers held calls until the
 * worker is done.
 */
#include "system_call_refusal.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <future>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

#if defined(__x86_64__)
// System call numbers differ between architectures, so the filters compare this before they look
// at a number.
constexpr unsigned ThisArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned ThisArchitecture = AUDIT_ARCH_AARCH64;
#else
#error "the system call numbers of this architecture are not known here"
#endif

constexpr unsigned Offset(size_t offset)
{
    return static_cast<unsigned>(offset);
}

// The low 32 bits of an argument (the machines above are little-endian).
constexpr unsigned ArgumentOffset(int argument)
{
    // Each argument takes 8 bytes: argument 2 lies 16 bytes after the first, at offset 32 of
    // seccomp_data.
    return Offset(offsetof(seccomp_data, args) + 8 * static_cast<size_t>(argument));
}

// Installs on the calling thread a filter that holds the calls of the numbers given for a listener: the
// listener's descriptor, or -1.
int HoldOnThisThread(const std::vector<long>& numbers)
{
    // A jump's last two numbers say how many instructions to skip on a match and on a mismatch. A
    // call of another architecture falls through to the ALLOW, since its numbers mean other calls.
    std::vector<sock_filter> program = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Offset(offsetof(seccomp_data, arch))),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ThisArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Offset(offsetof(seccomp_data, nr))),
    };
    for (const long number : numbers) {
        // A match runs the next instruction, which holds the call; a mismatch skips it. The number
        // stays loaded through the whole chain, so one load serves every comparison.
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 1));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    // The filter only points into program, which must live until the kernel has copied it.
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    // Without this, the kernel refuses a filter from an unprivileged process.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return static_cast<int>(
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter));
}

// Waits, a moment at most, for a held call, and lets it go on once held has seen it.
void AnswerHeldCall(int listener, const std::function<void(const THeldCall&)>& held)
{
    // The wait ends after 20 ms so that RunHoldingCalls can look at its done flag again.
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0 || (waiting.revents & POLLIN) == 0)
        return;
    // The kernel demands a zeroed structure here. Receiving can still fail if the calling thread
    // has died since the poll.
    seccomp_notif notification{};
    if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &notification) != 0)
        return;
    THeldCall call;
    call.Number = notification.data.nr;
    call.Thread = static_cast<pid_t>(notification.pid);
    for (int i = 0; i < 6; ++i)
        call.Arguments[i] = notification.data.args[i];
    held(call);
    seccomp_notif_resp response{};
    // The id ties the answer to its call. With CONTINUE the kernel runs the call itself, and
    // requires the error and value to stay zero.
    response.id = notification.id;
    response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &response);
}

} // namespace

std::string THeldCall::TextAt(int argument) const
{
    const int memory = ::open(("/proc/" + std::to_string(Thread) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    std::string text;
    char buffer[256];
    // An offset in the mem file is an address in that process. The limit is checked before each
    // read; a failed open skips the loop and gives an empty text.
    for (off_t at = static_cast<off_t>(Arguments[argument]); memory >= 0 && text.size() < 4096;) {
        const ssize_t count = ::pread(memory, buffer, sizeof buffer, at);
        // Reading ends at unmapped memory, and the text gathered so far is returned.
        if (count <= 0)
            break;
        const std::string chunk(buffer, static_cast<size_t>(count));
        const size_t end = chunk.find('\0');
        text += chunk.substr(0, end);
        if (end != std::string::npos)
            break;
        at += count;
    }
    if (memory >= 0)
        ::close(memory);
    return text;
}

bool RunHoldingCalls(const std::vector<long>& numbers, const std::function<void(const THeldCall&)>& held,
                     const std::function<void()>& work)
{
    // The filter holds the calls of the thread that installs it and of whatever it starts: the test's own
    // thread, which answers them, must not be one of them.
    std::promise<int> installed;
    std::future<int> listening = installed.get_future();
    std::atomic<bool> done = false;
    std::thread thread([&] {
        const int listener = HoldOnThisThread(numbers);
        // Sent even when it is -1, or the caller would wait for it forever; work is then left out.
        installed.set_value(listener);
        if (listener >= 0)
            work();
        done = true;
    });
    const int listener = listening.get();
    // Answering must go on until the worker is done: a held call that nobody answers would block
    // it, and the join with it.
    while (listener >= 0 && !done)
        AnswerHeldCall(listener, held);
    thread.join();
    if (listener >= 0)
        ::close(listener);
    return listener >= 0;
}

bool RefuseOnThisThread(const std::vector<TRefusedCall>& calls)
{
    std::vector<sock_filter> program = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Offset(offsetof(seccomp_data, arch))),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ThisArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    for (const TRefusedCall& call : calls) {
        const auto number = static_cast<unsigned>(call.Number);
        // The errno travels in the low 16 bits of the verdict: EOPNOTSUPP, 95, gives 0x0005005f.
        const unsigned refusal = SECCOMP_RET_ERRNO | (static_cast<unsigned>(call.Error) & SECCOMP_RET_DATA);
        // Loaded anew for each rule, because an earlier rule may have left a masked argument in
        // the accumulator.
        program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Offset(offsetof(seccomp_data, nr))));
        if (call.Argument < 0) {
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 1));
        } else {
            // Another number skips the load, the mask, the comparison and the refusal, which leads
            // to the next rule.
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 4));
            program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ArgumentOffset(call.Argument)));
            program.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, call.Mask));
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call.Value, 0, 1));
        }
        program.push_back(BPF_STMT(BPF_RET | BPF_K, refusal));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

TRefusedCall NoNamelessFiles()
{
    // Argument 2 of openat is its flags. O_TMPFILE contains the O_DIRECTORY bit, so all its bits
    // must match; a plain opening of a directory still passes.
    return {SYS_openat, 2, O_TMPFILE, O_TMPFILE, EOPNOTSUPP};
}

void RunOnAThreadOfItsOwn(const std::function<void()>& work)
{
    std::thread thread(work);
    thread.join();
}
