// The sanitizers' settings, built into each test program of the sanitizer build (cmake/QmSanitize.cmake), so
// that they hold however the program is started. The sanitizer runtimes call these functions at start-up.

extern "C" {

// Leaks that belong to a library, not to us.
const char* __lsan_default_suppressions()
{
    // Allocation stacks are walked by frame pointers, which stop at the first frame of a library built
    // without them, so each rule names the library or the function that called the allocator itself.
    // On a real X server the toolkit talks to the session's message bus from a thread of its own, and the
    // bus library keeps a read buffer it reallocated there until the program ends.
    // The C library's newlocale never frees its copy of the locale folders that LOCPATH names (the tests of
    // the user's locale set it to find a locale of their own).
    // What the MediaInfo library keeps for itself is left out where it is asked for
    // (support/library_owned_allocations.h).
    return "leak:libdbus-1.so\n"
           "leak:argz_add_sep\n";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
}
