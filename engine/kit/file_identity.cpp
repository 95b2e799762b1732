#include "engine/kit/file_identity.h"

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

bool KeepsInodeNumbers(int fd)
{
    struct statfs status
    {
    };
    if (::fstatfs(fd, &status) != 0)
        return true;
    const auto type = static_cast<unsigned long>(status.f_type);
    return type != MSDOS_SUPER_MAGIC && type != EXFAT_SUPER_MAGIC && type != FUSE_SUPER_MAGIC;
}
