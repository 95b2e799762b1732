#include "engine/run/output_folders.h"

#include "engine/kit/path_parts.h"
#include "engine/progress/input_read_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folders held at once where the process may open many descriptors.
constexpr long MostHeldFolders = 256;
// The folders take at most this share of the descriptors the process may still open: the rest is for what a
// row opens (the encoder's pipes, the readers of the inputs, the output's files).
constexpr long DescriptorsPerHeldFolder = 8;

// How many descriptors the process may open still: its limit less those it has open.
long FreeDescriptors()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return MostHeldFolders * DescriptorsPerHeldFolder;
    DIR* open = ::opendir("/proc/self/fd");
    if (!open)
        return 0;
    long count = 0;
    while (const dirent* entry = ::readdir(open))
        count += entry->d_name[0] != '.';
    ::closedir(open);
    return static_cast<long>(limit.rlim_cur) - count;
}

// Where the system's headers do not name it yet: a mount's number that no later mount is given again.
#ifndef STATX_MNT_ID_UNIQUE
#define STATX_MNT_ID_UNIQUE 0x00004000U
#endif

// The mount the open file lies on, by a number no later mount is given; nothing where the system tells none
// such (before Linux 6.8): a mount's plain number, like its device number, is given again once it is free.
std::optional<uint64_t> MountOf(int fd)
{
    struct statx status
    {
    };
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID_UNIQUE, &status) != 0 ||
        !(status.stx_mask & STATX_MNT_ID_UNIQUE))
        return std::nullopt;
    return status.stx_mnt_id;
}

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
    FUses = 0;
}

void TOutputFolders::Know(THeld& held, int fd)
{
    struct stat status
    {
    };
    held.Identity.reset();
    if (::fstat(fd, &status) == 0)
        held.Identity = TFileIdentity{status.st_dev, status.st_ino};
    held.NumbersAnew = !KeepsInodeNumbers(fd);
    held.Mount = MountOf(fd);
    CloseFolder(held.Fd);
    held.Fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    held.HeldSinceKnown = held.Fd >= 0;
}

int TOutputFolders::HeldFolder(const std::optional<TFileIdentity>& identity) const
{
    for (const auto& [folder, held] : FFolders)
        if (identity && held.ToMake.empty() && held.Identity == identity && held.Fd >= 0)
            return held.Fd;
    return -1;
}

int TOutputFolders::HeldCount() const
{
    return static_cast<int>(std::count_if(FFolders.begin(), FFolders.end(),
                                          [](const auto& entry) { return entry.second.Fd >= 0; }));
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
    if (FFolders.empty())
        FMostHeld =
            static_cast<int>(std::clamp(FreeDescriptors() / DescriptorsPerHeldFolder, 1L, MostHeldFolders));
    if (const auto known = FFolders.find(folder); known != FFolders.end()) {
        ++known->second.RowsLeft;
        return;
    }
    THeld held = HeldNow(folder);
    // Beyond the folders held from the start, a folder is known by its identity until its row holds it.
    if (HeldCount() >= FMostHeld) {
        CloseFolder(held.Fd);
        held.HeldSinceKnown = false;
    }
    held.RowsLeft = 1;
    FFolders.emplace(folder, std::move(held));
}

bool TOutputFolders::IsKnown(const THeld& held, int fd, const TFileIdentity& found)
{
    const std::optional<uint64_t> mount = MountOf(fd);
    if (!held.Identity || held.Identity->Device != found.Device ||
        (held.Mount && mount && held.Mount != mount))
        return false;
    // Where nothing held the folder since it was known, a file system that numbers folders anew tells it by
    // its mount alone.
    return held.Identity->Inode == found.Inode ||
           (!held.HeldSinceKnown && (held.NumbersAnew || !KeepsInodeNumbers(fd)));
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
        const int error = errno;
        errorText =
            IsOutOfDescriptors(error) ? "Cannot open the output folder \"" + held.Path + "\": " : gone;
        errorText += std::strerror(error);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    if (!IsKnown(held, fd, {status.st_dev, status.st_ino})) {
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
            const int error = errno;
            errorText = "Cannot create the output folder \"" + folder + "\": " + std::strerror(error);
            return IsOutOfDescriptors(error) ? frFailed : frNotMade;
        }
        ::close(fd);
        fd = made;
        held.Path = JoinName(held.Path, name);
        held.ToMake.erase(held.ToMake.begin());
        Know(held, fd);
    }
    return frReady;
}

void TOutputFolders::LetGo(THeld& held)
{
    if (held.Fd >= 0 && held.Identity && held.ToMake.empty() && FLettingGo)
        FLettingGo(*held.Identity, held.Fd);
    CloseFolder(held.Fd);
    held.HeldSinceKnown = false;
}

void TOutputFolders::MakeRoom(const THeld& keep)
{
    while (HeldCount() >= FMostHeld) {
        THeld* longestUnused = nullptr;
        for (auto& [folder, held] : FFolders)
            if (&held != &keep && held.Fd >= 0 && (!longestUnused || held.LastUse < longestUnused->LastUse))
                longestUnused = &held;
        if (!longestUnused)
            return;
        LetGo(*longestUnused);
    }
}

void TOutputFolders::RowDone(const std::string& folder)
{
    CloseFolder(FAnswered);
    const auto known = FFolders.find(folder);
    if (known != FFolders.end() && --known->second.RowsLeft <= 0)
        LetGo(known->second);
}

TOutputFolders::TResult TOutputFolders::Get(const std::string& folder, int& fd, std::string& errorText)
{
    fd = -1;
    CloseFolder(FAnswered);
    if (!FFolders.contains(folder))
        Hold(folder);
    THeld& held = FFolders.at(folder);
    held.LastUse = ++FUses;
    // A folder that could not be opened as the run began is looked for again.
    if (!held.Identity) {
        MakeRoom(held);
        const int rowsLeft = held.RowsLeft;
        held = HeldNow(folder);
        held.RowsLeft = rowsLeft;
        held.LastUse = FUses;
    }
    if (!held.Identity) {
        errorText = "Cannot open the output folder \"" + held.Path + "\": " + std::strerror(held.Error);
        // Only a folder that stands is opened; anything else is to be made.
        return IsOutOfDescriptors(held.Error) || IsFolder(folder) ? frFailed : frNotMade;
    }
    int open = OpenKnown(folder, held, errorText);
    if (open < 0)
        return frFailed;
    if (held.Fd < 0) {
        MakeRoom(held);
        Know(held, open);
    }
    const TResult made = MakeRest(folder, held, open, errorText);
    if (made != frReady) {
        ::close(open);
        return made;
    }
    FAnswered = open;
    fd = open;
    return frReady;
}
