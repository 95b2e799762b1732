#pragma once

#include <optional>
#include <string>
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

// The file system of the open file or folder keeps a file's inode number and owner from mount to mount, and
// gives a file one number whatever spelling of its name it is asked for. FAT and exFAT make the numbers anew
// at each mount; the FUSE drivers of file systems number each spelling they are asked for on its own.
bool KeepsInodeNumbers(int fd);
