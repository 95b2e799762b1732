#pragma once

#include "engine/texts/app_strings.h"

#include <optional>
#include <string>
#include <vector>

// Why the file system of the output's folder refused the output, in words the user can act on where the
// file system's own are no help: a FAT driver says "Operation not permitted" at its file size limit and on a
// full disk alike, and a name it does not take fails as "No such file or directory" or "Operation not
// permitted" of the hidden claim file beside the output.

// What the run says of a refused output: the error record's headline and the row's status.
struct TOutputRefusal
{
    std::string Headline;
    std::string Status;
};

// The encoder could not write the output into the file fd, which is discarded afterwards: the file system
// lets the file grow no further though it has room left, or it has no room left, or the disk or share is
// gone. A byte is written at the file's end to find out. Nothing where the file system takes it and has
// room left.
std::optional<TOutputRefusal> RefusedWrite(int fd, const std::string& output,
                                           const TMainModuleStrings& texts);

// The encoder ended well, but the file it wrote the output into shows the program nothing: the disk or share
// of its folder is gone, or the encoder's lines (encoderLines) tell that it wrote some, where a share shows a
// file's bytes only to the process that wrote them (an rclone mount without its cache of written files).
// Nothing where the folder is there and the encoder tells of no bytes written.
std::optional<TOutputRefusal> UnseenOutput(const std::string& output,
                                           const std::vector<std::string>& encoderLines,
                                           const TMainModuleStrings& texts);

// No file of the output's name could be made in its folder: the folder takes no file of that name, though
// it takes a file of a plain name of the program's own, made and removed to find out. Nothing where it
// takes neither.
std::optional<TOutputRefusal> RefusedName(const std::string& output, const TMainModuleStrings& texts);

// No file for the output could be made in its folder (the error of its making), though the folder may take
// the name: a read-only disk, a full one, one gone, a program that may open no more files, or a folder that
// takes no file at all. The reason names the output and its folder, never a hidden file of the program's own.
TOutputRefusal RefusedOutput(const std::string& output, int error, const TMainModuleStrings& texts);
