#include "platform/system/own_stack.h"

#include <cstdint>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#include <utility>

// The address sanitizer keeps its own picture of the stack in use: each switch is told to it, or it takes
// the work's frames for the caller's and reports what is not there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QM_ADDRESS_SANITIZER 1
#endif

#ifdef QM_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Room enough for the dialogs a work may show and the sanitizers' larger frames.
constexpr std::size_t StackSize = 16u << 20;

void StartSwitch(void** fakeStack, const void* bottom, std::size_t size)
{
#ifdef QM_ADDRESS_SANITIZER
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#else
    (void)fakeStack;
    (void)bottom;
    (void)size;
#endif
}

void FinishSwitch(void* fakeStack, const void** bottomLeft, std::size_t* sizeLeft)
{
#ifdef QM_ADDRESS_SANITIZER
    __sanitizer_finish_switch_fiber(fakeStack, bottomLeft, sizeLeft);
#else
    (void)fakeStack;
    (void)bottomLeft;
    (void)sizeLeft;
#endif
}

} // namespace

struct TOwnStack::TContexts
{
    ucontext_t Work{};
    ucontext_t Resumer{};
};

TOwnStack::TOwnStack(std::function<void()> work) : FWork(std::move(work))
{
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    FMapped = StackSize + page;
    void* mapped =
        ::mmap(nullptr, FMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapped == MAP_FAILED)
        return;
    // The lowest page stays unreadable: a stack that overflows stops there instead of writing over memory.
    ::mprotect(mapped, page, PROT_NONE);
    FStack = mapped;
    FContexts = new TContexts;
    ::getcontext(&FContexts->Work);
    FContexts->Work.uc_stack.ss_sp = static_cast<char*>(mapped) + page;
    FContexts->Work.uc_stack.ss_size = StackSize;
    FContexts->Work.uc_link = nullptr;
    // makecontext passes ints only: the object's address goes in two halves.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    ::makecontext(&FContexts->Work, reinterpret_cast<void (*)()>(&TOwnStack::Enter), 2,
                  static_cast<unsigned>(self >> 32), static_cast<unsigned>(self & 0xffffffffu));
}

TOwnStack::~TOwnStack()
{
    delete FContexts;
    if (FStack)
        ::munmap(FStack, FMapped);
}

void TOwnStack::Enter(unsigned high, unsigned low)
{
    const auto self = (static_cast<std::uintptr_t>(high) << 32) | low;
    reinterpret_cast<TOwnStack*>(self)->RunWork();
}

void TOwnStack::RunWork()
{
    FinishSwitch(nullptr, &FResumerBottom, &FResumerSize);
    try {
        FWork();
    } catch (...) {
        FFailure = std::current_exception();
    }
    FEnded = true;
    FRunning = false;
    // Never comes back: the work's stack is left for good (no fake frames of it to keep).
    StartSwitch(nullptr, FResumerBottom, FResumerSize);
    ::setcontext(&FContexts->Resumer);
}

void TOwnStack::Resume()
{
    if (!FStack || FRunning || FEnded)
        return;
    FRunning = true;
    void* fakeStack = nullptr;
    const std::size_t page = FMapped - StackSize;
    StartSwitch(&fakeStack, static_cast<char*>(FStack) + page, StackSize);
    ::swapcontext(&FContexts->Resumer, &FContexts->Work);
    FinishSwitch(fakeStack, nullptr, nullptr);
}

void TOwnStack::Suspend()
{
    if (!FRunning)
        return;
    FRunning = false;
    void* fakeStack = nullptr;
    StartSwitch(&fakeStack, FResumerBottom, FResumerSize);
    ::swapcontext(&FContexts->Work, &FContexts->Resumer);
    FinishSwitch(fakeStack, &FResumerBottom, &FResumerSize);
}
