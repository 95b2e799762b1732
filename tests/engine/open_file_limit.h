#pragma once

#include <sys/resource.h>

// Lets the process open only headroom descriptors more than it has open now (its soft limit lowered), until
// this goes, when the limit is as it was. Child processes started meanwhile inherit the lower limit.
// How many descriptors the process has open now.
int OpenDescriptorCount();

class ScopedOpenFileLimit
{
public:
    explicit ScopedOpenFileLimit(int headroom);
    ~ScopedOpenFileLimit();
    ScopedOpenFileLimit(const ScopedOpenFileLimit&) = delete;
    ScopedOpenFileLimit& operator=(const ScopedOpenFileLimit&) = delete;

    // False where the limit could not be lowered.
    bool Lowered() const { return FLowered; }

private:
    rlimit FSaved{};
    bool FLowered = false;
};
