#pragma once

#include <array>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// A file as the file system knows it, whatever the spelling of its name (links, "./", "//").
struct TFileIdentity
{
    dev_t Device = 0;
    ino_t Inode = 0;
    friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};

// The identity of an existing file (links followed); nothing when it cannot be examined.
std::optional<TFileIdentity> GetFileIdentity(const std::string& fileName);

// The name in the open folder, a link not followed, is the file open as fd.
bool NameLeadsTo(int folderFd, const std::string& name, int fd);
// The name in the open folder, a link not followed, holds the file open as fd: NameLeadsTo, or, where the
// file system numbers each name of a file on its own (a hard link through FUSE, as on an sshfs share), a
// regular file that shows the same as the one open.
bool NameHoldsFile(int folderFd, const std::string& name, int fd);
// Two names show one file where its number does not tell: the same device, size, last write and mode.
bool ShowTheSameFile(const struct stat& a, const struct stat& b);

// The file system of the open file or folder keeps a file's inode number and owner from mount to mount, and
// gives a file one number whatever spelling of its name it is asked for; so does one that cannot be examined.
bool KeepsInodeNumbers(int fd);
// The same for a file system of that type (statfs's f_type). FAT and exFAT, the kernel's drivers as well as
// the FUSE ones, make the numbers anew at each mount; the FUSE drivers of file systems number each spelling
// they are asked for on its own.
bool FileSystemKeepsInodeNumbers(unsigned long type);
// The types of those that do not: FAT, exFAT and FUSE.
const std::array<unsigned long, 3>& FileSystemsNumberingAnew();
