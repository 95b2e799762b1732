#pragma once

// What a library allocates for itself and keeps until the process ends, with no call that would free it, is
// no leak of ours. In the sanitizer build the leak checker leaves out what the current thread allocates while
// a TLibraryOwnedAllocations lives; elsewhere it does nothing.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_LEAK_CHECKER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QM_LEAK_CHECKER 1
#endif

#ifdef QM_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

class TLibraryOwnedAllocations
{
public:
#ifdef QM_LEAK_CHECKER
    TLibraryOwnedAllocations()
    {
        __lsan_disable();
    }
    ~TLibraryOwnedAllocations()
    {
        __lsan_enable();
    }
#else
    // Provided, so that a guard that does nothing is still no unused variable.
    TLibraryOwnedAllocations() {}
    ~TLibraryOwnedAllocations() {}
#endif
    TLibraryOwnedAllocations(const TLibraryOwnedAllocations&) = delete;
    TLibraryOwnedAllocations& operator=(const TLibraryOwnedAllocations&) = delete;
};
