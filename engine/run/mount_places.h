#pragma once

#include <optional>
#include <string>
#include <vector>

// Where a folder lies on the file system it is on, told apart from where that file system is mounted now: a
// stick or a share mounted again may be mounted at another folder, and the mount point it left is a folder
// of the local disk again.

struct TFileSystemPlace
{
    std::string Type;   // as the mount table names it: "ext4", "vfat", "fuseblk", "fuse.sshfs"
    std::string Source; // what is mounted: "/dev/sdb1", "user@host:/videos"
    std::string Below;  // the folder's path in its file system, from its root: "/" or "/videos/new"
    friend bool operator==(const TFileSystemPlace&, const TFileSystemPlace&) = default;
};

// The place of the open folder; nothing where the mount table does not tell.
std::optional<TFileSystemPlace> PlaceOf(int folderFd);

// The folders where the place is to be found now: in each mount of a file system of the type, the path below
// its root (those of the same source first). A folder listed need not stand.
struct TMountedPlace
{
    std::string Folder;
    bool SameSource = false;
};
std::vector<TMountedPlace> WherePlaceIsMounted(const TFileSystemPlace& place);

// The place as one word (no blanks or line ends: they are written as the mount table writes them), and back.
std::string PlaceWord(const std::string& text);
std::string PlaceText(const std::string& word);
