#include "system_call_refusal.h"

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

#if defined(__x86_64__)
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
    return Offset(offsetof(seccomp_data, args) + 8 * static_cast<size_t>(argument));
}

} // namespace

bool RefuseOnThisThread(const std::vector<TRefusedCall>& calls)
{
    std::vector<sock_filter> program = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Offset(offsetof(seccomp_data, arch))),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ThisArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    for (const TRefusedCall& call : calls) {
        const auto number = static_cast<unsigned>(call.Number);
        const unsigned refusal = SECCOMP_RET_ERRNO | (static_cast<unsigned>(call.Error) & SECCOMP_RET_DATA);
        program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Offset(offsetof(seccomp_data, nr))));
        if (call.Argument < 0) {
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 1));
        } else {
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
    return {SYS_openat, 2, O_TMPFILE, O_TMPFILE, EOPNOTSUPP};
}

void RunOnAThreadOfItsOwn(const std::function<void()>& work)
{
    std::thread thread(work);
    thread.join();
}
