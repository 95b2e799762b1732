#pragma once

#include <string>
#include <sys/resource.h>

// How many descriptors the process has open now on the folder or on anything under it.
int OpenDescriptorCountUnder(const std::string& folder);

// Lets the process open only headroom descriptors more than it has open now (its soft limit lowered), until
// this goes, when the limit is as it was. Child processes started meanwhile inherit the lower limit.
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
