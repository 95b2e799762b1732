#pragma once

#include <cstddef>
#include <exception>
#include <functional>

// A work done on a stack of its own on the calling thread: it runs until it suspends itself, and goes on from
// there when it is resumed, until it ends. Only one side runs at a time and no other thread is involved:
// whatever the work touches, it touches as the caller would. What the work throws is kept for its caller.
class TOwnStack
{
public:
    explicit TOwnStack(std::function<void()> work);
    // The work must have ended (or never started): its stack is freed with whatever is on it.
    ~TOwnStack();
    TOwnStack(const TOwnStack&) = delete;
    TOwnStack& operator=(const TOwnStack&) = delete;

    // False when no stack could be had for the work (the memory of the process is spent).
    bool Ready() const { return FStack != nullptr; }
    // From the caller's side: runs the work until it suspends itself or ends. Not while it runs.
    void Resume();
    // From the work's side: hands back to the Resume that ran it.
    void Suspend();

    bool Running() const { return FRunning; }
    bool Ended() const { return FEnded; }
    // What the work threw, null when nothing; read once it has ended.
    std::exception_ptr Failure() const { return FFailure; }

private:
    struct TContexts;
    static void Enter(unsigned high, unsigned low);
    void RunWork();

    std::function<void()> FWork;
    void* FStack = nullptr;               // the mapping: a guard page, then the stack
    std::size_t FMapped = 0;              // its length
    TContexts* FContexts = nullptr;       // the work's context and the resumer's
    bool FRunning = false;                // the work runs now
    bool FEnded = false;                  // the work has returned or thrown
    std::exception_ptr FFailure;          // what it threw
    const void* FResumerBottom = nullptr; // the resumer's stack, for the address sanitizer's bookkeeping
    std::size_t FResumerSize = 0;
};
