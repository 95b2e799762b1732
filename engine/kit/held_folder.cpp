#include "engine/kit/held_folder.h"

#include "support/special_folders.h"
#include "support/text_routines.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* LockFileName = ".lock";
// How often a new folder is made when a sweeping program took the one just made before we held it.
constexpr int MaxMakeAttempts = 10;

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

std::optional<struct stat> StatusOf(int fd)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return status;
}

// The folder open as folderFd is still linked under path, and so is the lock file in it.
bool IsStillThere(const std::string& path, int folderFd, int lockFd)
{
    const std::optional<struct stat> folder = StatusOf(folderFd);
    const std::optional<struct stat> lock = StatusOf(lockFd);
    struct stat named
    {
    };
    return folder && lock && folder->st_nlink > 0 && lock->st_nlink > 0 &&
           ::lstat(path.c_str(), &named) == 0 && named.st_dev == folder->st_dev &&
           named.st_ino == folder->st_ino;
}

// The failure of a folder a sweeping program took between its making and our holding it: its lock file made
// or held by the sweeper, or the folder gone.
bool TakenBySweeper(int error)
{
    return error == EEXIST || error == EWOULDBLOCK || error == ENOENT;
}

// Holds the lock of a folder no running program holds, so that no program makes it its own meanwhile: its
// lock file, made here where its maker has not made it yet (it then fails to hold the folder, and makes
// another). -1 where a program holds it, or nothing tells.
int HoldAbandonedFolder(int folderFd)
{
    int lockFd = ::openat(folderFd, LockFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lockFd < 0 && errno == ENOENT)
        lockFd = ::openat(folderFd, LockFileName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0)
        CloseFd(lockFd);
    return lockFd;
}

void RemoveIfAbandoned(const std::string& folder, const std::function<void(int folderFd)>& empty)
{
    // Only a real folder of this user: never one reached through a link, never another user's.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0)
        return;
    const std::optional<struct stat> status = StatusOf(folderFd);
    int lockFd = status && status->st_uid == ::getuid() ? HoldAbandonedFolder(folderFd) : -1;
    if (lockFd >= 0) {
        empty(folderFd);
        ::unlinkat(folderFd, LockFileName, 0);
        ::rmdir(folder.c_str()); // not while a file kept stays
    }
    CloseFd(lockFd);
    CloseFd(folderFd);
}

} // namespace

THeldFolder::~THeldFolder()
{
    Release();
}

bool THeldFolder::Make(const std::function<std::string(std::string& errorText)>& make, std::string& errorText)
{
    Release();
    for (int attempt = 0; attempt < MaxMakeAttempts; ++attempt) {
        const std::string path = make(errorText);
        if (path.empty())
            return false;
        int folderFd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int error = folderFd < 0 ? errno : 0;
        int lockFd = -1;
        if (error == 0) {
            lockFd =
                ::openat(folderFd, LockFileName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            error = lockFd < 0 ? errno : 0;
        }
        if (error == 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0)
            error = errno;
        // A program starting now may have found the folder before we held it, and swept it.
        if (error == 0 && !IsStillThere(path, folderFd, lockFd))
            error = ENOENT;
        if (error == 0) {
            FPath = path;
            FFolderFd = folderFd;
            FLockFd = lockFd;
            return true;
        }
        errorText = "Cannot hold the temporary folder \"" + path + "\": " + std::strerror(error);
        // Made here and never held: the folder goes, with the lock file made in it.
        if (lockFd >= 0)
            ::unlinkat(folderFd, LockFileName, 0);
        CloseFd(lockFd);
        CloseFd(folderFd);
        ::rmdir(path.c_str());
        if (!TakenBySweeper(error))
            break;
    }
    return false;
}

bool THeldFolder::IsThere() const
{
    return FFolderFd >= 0 && IsStillThere(FPath, FFolderFd, FLockFd);
}

void THeldFolder::Remove(const std::function<bool(const std::string& name)>& keep)
{
    if (IsThere()) {
        RemoveFilesIn(FFolderFd, keep);
        ::rmdir(FPath.c_str()); // not while a file kept stays
    }
    Release();
}

void THeldFolder::Release()
{
    CloseFd(FLockFd);
    CloseFd(FFolderFd);
    FPath.clear();
}

std::string MakeTempFolder(const std::string& pattern, std::string& errorText)
{
    std::string folder = ExcludeTrailingDotAndDelimiter(GetTempDir("/tmp/")) + "/" + pattern;
    if (::mkdtemp(folder.data()) == nullptr) {
        errorText = "Cannot create the temporary folder \"" + folder + "\": " + std::strerror(errno);
        return "";
    }
    return folder;
}

void ForEachEntry(int folderFd, const std::function<void(const std::string& name)>& action)
{
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            action(name);
    }
    ::closedir(dir); // closes listFd too
}

void RemoveFilesIn(int folderFd, const std::function<bool(const std::string& name)>& keep)
{
    ForEachEntry(folderFd, [folderFd, &keep](const std::string& name) {
        struct stat status
        {
        };
        if (!(keep && keep(name)) && ::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISDIR(status.st_mode))
            ::unlinkat(folderFd, name.c_str(), 0);
    });
}

void RemoveAbandonedFolders(std::string_view prefix,
                            const std::function<bool(const std::string& name)>& ended,
                            const std::function<void(int folderFd)>& empty)
{
    const std::string temp = ExcludeTrailingDotAndDelimiter(GetTempDir("/tmp/"));
    DIR* dir = ::opendir(temp.empty() ? "/" : temp.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.starts_with(prefix) && ended(name))
            RemoveIfAbandoned(temp + "/" + name, empty);
    }
    ::closedir(dir);
}
