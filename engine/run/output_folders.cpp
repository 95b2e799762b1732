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

void CloseFolder(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

TOutputFolders::~TOutputFolders()
{
    Clear();
}

void TOutputFolders::Clear()
{
    for (auto& [folder, held] : FFolders)
        CloseFolder(held.Fd);
    FFolders.clear();
    CloseFolder(FAnswered);
}

void TOutputFolders::Know(THeld& held, int fd)
{
    struct stat status
    {
    };
    held.Identity.reset();
    if (::fstat(fd, &status) == 0)
        held.Identity = TFileIdentity{status.st_dev, status.st_ino};
    CloseFolder(held.Fd);
    held.Fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

int TOutputFolders::HeldFolder(const std::optional<TFileIdentity>& identity) const
{
    for (const auto& [folder, held] : FFolders)
        if (identity && held.ToMake.empty() && held.Identity == identity)
            return held.Fd;
    return -1;
}

TOutputFolders::THeld TOutputFolders::HeldNow(const std::string& folder)
{
    THeld held;
    held.Path = folder;
    while (!held.Path.empty()) {
        const int fd = OpenFolder(AT_FDCWD, held.Path);
        if (fd >= 0) {
            Know(held, fd);
            ::close(fd);
            return held;
        }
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

int TOutputFolders::OpenKnown(const std::string& folder, const THeld& held, std::string& errorText)
{
    const std::string gone = held.ToMake.empty()
                                 ? "The output folder \"" + folder + "\" is gone: "
                                 : "The output folder \"" + folder + "\" cannot be made: the folder \"" +
                                       held.Path + "\" it is to be made in is gone: ";
    struct stat status
    {
    };
    const int fd = OpenFolder(AT_FDCWD, held.Path);
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        errorText = gone + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    if (held.Identity != TFileIdentity{status.st_dev, status.st_ino}) {
        errorText = gone + "another folder stands under its name now";
        ::close(fd);
        return -1;
    }
    return fd;
}

TOutputFolders::TResult TOutputFolders::MakeRest(const std::string& folder, THeld& held, int& fd,
                                                 std::string& errorText)
{
    while (!held.ToMake.empty()) {
        const std::string& name = held.ToMake.front();
        const int made =
            ::mkdirat(fd, name.c_str(), 0777) == 0 || errno == EEXIST ? OpenFolder(fd, name) : -1;
        if (made < 0) {
            errorText = "Cannot create the output folder \"" + folder + "\": " + std::strerror(errno);
            return frNotMade;
        }
        ::close(fd);
        fd = made;
        held.Path = JoinName(held.Path, name);
        held.ToMake.erase(held.ToMake.begin());
        Know(held, fd);
    }
    return frReady;
}

TOutputFolders::TResult TOutputFolders::Get(const std::string& folder, int& fd, std::string& errorText)
{
    fd = -1;
    CloseFolder(FAnswered);
    Hold(folder);
    THeld& held = FFolders.at(folder);
    // A folder that could not be opened as the run began is looked for again.
    if (!held.Identity)
        held = HeldNow(folder);
    if (!held.Identity) {
        errorText = "Cannot open the output folder \"" + held.Path + "\": " + std::strerror(held.Error);
        // Only a folder that stands is opened; anything else is to be made.
        return IsFolder(folder) ? frFailed : frNotMade;
    }
    int open = OpenKnown(folder, held, errorText);
    if (open < 0)
        return frFailed;
    const TResult made = MakeRest(folder, held, open, errorText);
    if (made != frReady) {
        ::close(open);
        return made;
    }
    FAnswered = open;
    fd = open;
    return frReady;
}
