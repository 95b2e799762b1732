#pragma once

#include <optional>
#include <string>

// The names a file system stores, where it finds a file under other spellings too: a stick's or a share's
// file system whose names have no case finds "MVI_0001.AVI" under "MVI_0001.avi" as well, and where its
// driver gives each spelling an inode number of its own, only the folder's listing tells that both lead to
// one file.

// The path of the existing file, links followed, spelled as the file systems store its names: where a
// folder's file system may number a file anew for each spelling (FAT, exFAT, FUSE), a name the folder does
// not list as it is spelled takes the spelling of the one entry the folder lists that differs only in case.
// Nothing where the file cannot be examined.
std::optional<std::string> StoredPath(const std::string& fileName);
