#include "engine/kit/stored_names.h"

#include "engine/kit/file_identity.h"
#include "support/utf8.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

// The folder's file system may give a name's spellings numbers of their own. (A folder that cannot be
// examined is taken as one that does: its listing is read.)
bool MayNumberSpellings(const std::string& folder)
{
    struct statfs status
    {
    };
    return ::statfs(folder.c_str(), &status) != 0 ||
           !FileSystemKeepsInodeNumbers(static_cast<unsigned long>(status.f_type));
}

// The name as the folder lists it: the name itself where the folder lists it so, else the one entry that
// differs from it only in case; the name itself where the folder cannot be read or lists no such one entry.
std::string ListedName(const std::string& folder, const std::string& name)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing)
        return name;
    const std::string folded = Utf8LowerCase(name);
    std::string found;
    int alike = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string listed = entry->d_name;
        if (listed == name)
            return name;
        if (Utf8LowerCase(listed) == folded) {
            found = listed;
            ++alike;
        }
    }
    return alike == 1 ? found : name;
}

} // namespace

std::optional<std::string> StoredPath(const std::string& fileName)
{
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(fileName.c_str(), nullptr), std::free);
    if (!real)
        return std::nullopt;
    const std::string path = real.get();
    std::string stored;
    for (size_t start = 1; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        const std::string folder = stored.empty() ? "/" : stored;
        stored += "/" + (MayNumberSpellings(folder) ? ListedName(folder, name) : name);
        start = end + 1;
    }
    return stored.empty() ? "/" : stored;
}
