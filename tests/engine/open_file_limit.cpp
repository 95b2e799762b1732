#include "open_file_limit.h"

#include <cstdlib>
#include <dirent.h>
#include <set>

namespace {

// The numbers of the descriptors open now.
std::set<int> OpenDescriptors()
{
    std::set<int> open;
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing)
        return open;
    while (const dirent* entry = ::readdir(listing))
        if (entry->d_name[0] != '.')
            open.insert(std::atoi(entry->d_name));
    open.erase(::dirfd(listing));
    ::closedir(listing);
    return open;
}

} // namespace

int OpenDescriptorCount()
{
    return static_cast<int>(OpenDescriptors().size());
}

ScopedOpenFileLimit::ScopedOpenFileLimit(int headroom)
{
    if (::getrlimit(RLIMIT_NOFILE, &FSaved) != 0)
        return;
    // A new descriptor takes the lowest free number, and only numbers below the limit are given: the limit
    // is the number below which headroom numbers are free.
    const std::set<int> open = OpenDescriptors();
    int limit = 0;
    for (int free = 0; free < headroom || open.contains(limit); ++limit)
        free += !open.contains(limit);
    rlimit lowered = FSaved;
    lowered.rlim_cur = static_cast<rlim_t>(limit);
    FLowered =
        !open.empty() && lowered.rlim_cur <= FSaved.rlim_cur && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
}

ScopedOpenFileLimit::~ScopedOpenFileLimit()
{
    if (FLowered)
        ::setrlimit(RLIMIT_NOFILE, &FSaved);
}
