/*
 * Decides whether two names, or a name and an open file, are the same file. Device and inode
 * number settle it where they can; NameHoldsFile falls back on comparing size, time and mode only
 * where KeepsInodeNumbers says that the file system's numbers do not last.
 */
#include "engine/kit/file_identity.h"

#include <algorithm>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

std::optional<TFileIdentity> GetFileIdentity(const std::string& fileName)
{
    struct stat status
    {
    };
    if (::stat(fileName.c_str(), &status) != 0)
        return std::nullopt;
    return TFileIdentity{status.st_dev, status.st_ino};
}

bool NameLeadsTo(int folderFd, const std::string& name, int fd)
{
    struct stat named
    {
    };
    struct stat open
    {
    };
    return ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

bool NameHoldsFile(int folderFd, const std::string& name, int fd)
{
    struct stat named
    {
    };
    struct stat open
    {
    };
    if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(fd, &open) != 0)
        return false;
    if (named.st_dev == open.st_dev && named.st_ino == open.st_ino)
        return true;
    // Reached when the numbers differ. On a file system with lasting numbers that is final;
    // elsewhere only a regular file may match by its looks, never a folder or a link.
    return S_ISREG(named.st_mode) && !KeepsInodeNumbers(folderFd) && ShowTheSameFile(named, open);
}

bool ShowTheSameFile(const struct stat& a, const struct stat& b)
{
    // The write time is compared to the nanosecond, so a write to the file between the two status
    // calls can make them differ.
    return a.st_dev == b.st_dev && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_mode == b.st_mode;
}

bool KeepsInodeNumbers(int fd)
{
    struct statfs status
    {
    };
    // A failed fstatfs counts as lasting numbers, which keeps NameHoldsFile to the strict
    // comparison.
    return ::fstatfs(fd, &status) != 0 ||
           FileSystemKeepsInodeNumbers(static_cast<unsigned long>(status.f_type));
}

bool FileSystemKeepsInodeNumbers(unsigned long type)
{
    const auto& anew = FileSystemsNumberingAnew();
    return std::find(anew.begin(), anew.end(), type) == anew.end();
}

const std::array<unsigned long, 3>& FileSystemsNumberingAnew()
{
    static constexpr std::array<unsigned long, 3> Types = {MSDOS_SUPER_MAGIC, EXFAT_SUPER_MAGIC,
                                                           FUSE_SUPER_MAGIC};
    return Types;
}
