#include "open_file_limit.h"

#include <cstdlib>
#include <dirent.h>
#include <set>
#include <unistd.h>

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

int OpenDescriptorCountUnder(const std::string& folder)
{
    int count = 0;
    for (const int descriptor : OpenDescriptors()) {
        char target[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof target))
            continue;
        const std::string path(target, static_cast<size_t>(length));
        count += path == folder || path.starts_with(folder + "/");
    }
    return count;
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
