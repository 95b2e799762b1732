#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What ReadFileBytes reads at most unless told otherwise: more than any settings or list file holds.
inline constexpr size_t MaxReadFileBytes = 256u << 20;
// ReadFileBytes's failure for a name that is no regular file (a FIFO, a device, a folder), which is never
// read: a FIFO would wait for a writer for ever.
inline constexpr int NotARegularFile = -1;

// Reads the whole of a regular file into bytes. Returns 0, or the errno value of the failure (ENOENT: no such
// file; EFBIG: longer than maxBytes), or NotARegularFile; bytes are empty after a failure.
int ReadFileBytes(const std::string& fileName, std::string& bytes, size_t maxBytes = MaxReadFileBytes);
// The reason of a ReadFileBytes failure in words.
std::string ReadFailureText(int error);

// Writes all of bytes to the open file, going on after an interrupted or partial write. False on an error.
bool WriteAll(int fd, std::string_view bytes);

// Replaces the file's contents with bytes, or creates the file. The new contents go to a temporary file in
// the same folder, which is then renamed over the old one, so that the file is always either complete old
// or complete new, even when the program dies in the middle; the file and then its folder are synced, so
// that the new contents are on the disk when the call returns. The file gets the permission bits mode where
// one is given, else an existing file keeps its own; a file system that keeps no permission bits (FAT) takes
// the contents all the same. When the name is a symbolic link, the file it points to is replaced. Throws
// EOSError on failure, leaving the old file untouched. Safe to call from several threads at once.
void ReplaceFileContents(const std::string& fileName, std::string_view bytes,
                         std::optional<unsigned> mode = std::nullopt);
// The file ReplaceFileContents replaces for the name: the name itself, or the file a symbolic link under it
// leads to, through every link on the way (whether or not that file exists).
std::string ReplacedFileName(const std::string& fileName);
