#include "engine/run/output_folders.h"

#include "engine/kit/path_parts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenFolder(int at, const std::string& name)
{
    return ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool IsFolder(const std::string& path)
{
    struct stat status
    {
    };
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string JoinName(const std::string& folder, const std::string& name)
{
    return folder + (folder.ends_with('/') ? "" : "/") + name;
}

} // namespace

TOutputFolders::~TOutputFolders()
{
    Clear();
}

void TOutputFolders::Clear()
{
    for (auto& [folder, held] : FFolders)
        if (held.Fd >= 0)
            ::close(held.Fd);
    FFolders.clear();
}

TOutputFolders::THeld TOutputFolders::HeldNow(const std::string& folder)
{
    THeld held;
    held.Path = folder;
    while (!held.Path.empty()) {
        held.Fd = OpenFolder(AT_FDCWD, held.Path);
        if (held.Fd >= 0)
            return held;
        held.Error = errno;
        const std::string above = FolderPart(held.Path);
        if (held.Error != ENOENT || above == held.Path)
            return held;
        held.ToMake.insert(held.ToMake.begin(), NamePart(held.Path));
        held.Path = above;
    }
    return held;
}

void TOutputFolders::Hold(const std::string& folder)
{
    if (!FFolders.contains(folder))
        FFolders.emplace(folder, HeldNow(folder));
}

bool TOutputFolders::IsStillThere(const std::string& folder, const THeld& held, std::string& errorText)
{
    const std::string gone = held.ToMake.empty()
                                 ? "The output folder \"" + folder + "\" is gone: "
                                 : "The output folder \"" + folder + "\" cannot be made: the folder \"" +
                                       held.Path + "\" it is to be made in is gone: ";
    struct stat named
    {
    };
    struct stat open
    {
    };
    if (::stat(held.Path.c_str(), &named) != 0 || ::fstat(held.Fd, &open) != 0) {
        errorText = gone + std::strerror(errno);
        return false;
    }
    if (named.st_dev != open.st_dev || named.st_ino != open.st_ino) {
        errorText = gone + "another folder stands under its name now";
        return false;
    }
    return true;
}

TOutputFolders::TResult TOutputFolders::MakeRest(const std::string& folder, THeld& held,
                                                 std::string& errorText)
{
    while (!held.ToMake.empty()) {
        const std::string& name = held.ToMake.front();
        const int made =
            ::mkdirat(held.Fd, name.c_str(), 0777) == 0 || errno == EEXIST ? OpenFolder(held.Fd, name) : -1;
        if (made < 0) {
            errorText = "Cannot create the output folder \"" + folder + "\": " + std::strerror(errno);
            return frNotMade;
        }
        ::close(held.Fd);
        held.Fd = made;
        held.Path = JoinName(held.Path, name);
        held.ToMake.erase(held.ToMake.begin());
    }
    return frReady;
}

TOutputFolders::TResult TOutputFolders::Get(const std::string& folder, int& fd, std::string& errorText)
{
    fd = -1;
    Hold(folder);
    THeld& held = FFolders.at(folder);
    // A folder that could not be opened as the run began is looked for again.
    if (held.Fd < 0)
        held = HeldNow(folder);
    if (held.Fd < 0) {
        errorText = "Cannot open the output folder \"" + held.Path + "\": " + std::strerror(held.Error);
        // Only a folder that stands is opened; anything else is to be made.
        return IsFolder(folder) ? frFailed : frNotMade;
    }
    if (!IsStillThere(folder, held, errorText))
        return frFailed;
    const TResult made = MakeRest(folder, held, errorText);
    if (made == frReady)
        fd = held.Fd;
    return made;
}
