#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_HEAP_OF_THE_ADDRESS_CHECKER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QM_HEAP_OF_THE_ADDRESS_CHECKER 1
#endif

#ifdef QM_HEAP_OF_THE_ADDRESS_CHECKER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

// The bytes the process holds on its heap now: what the address checker counts as allocated (freed blocks it
// holds back are not), or the C library's count of bytes in use.
inline size_t HeapBytesInUse()
{
#ifdef QM_HEAP_OF_THE_ADDRESS_CHECKER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// The most the heap grew over what it held before, looked at every few milliseconds while work ran.
inline size_t MostHeapGrowthDuring(const std::function<void()>& work)
{
    const size_t before = HeapBytesInUse();
    std::atomic<bool> done = false;
    std::atomic<size_t> most = before;
    std::thread looker([&] {
        while (!done) {
            const size_t now = HeapBytesInUse();
            if (now > most)
                most = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    work();
    done = true;
    looker.join();
    return most > before ? most - before : 0;
}
