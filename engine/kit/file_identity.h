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
