#include "engine/run/output_refusal.h"

#include "engine/kit/path_parts.h"
#include "engine/progress/input_read_error.h"
#include "engine/progress/progress_parser.h"
#include "engine/run/unfinished_output.h"
#include "support/number_conversion.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

// The least room that counts as room left: more than a refused write of the encoder may have asked for.
constexpr uint64_t SomeRoom = 1 << 20;

// The smallest file size limit of the file systems a user meets, that of FAT drivers whose sizes have 31
// bits, less what the encoder's refused write may have held back.
constexpr off_t SmallestSizeLimit = (off_t{1} << 31) - off_t{SomeRoom};

// The name of a file the program may make in any folder to see whether the folder takes files at all.
constexpr const char* PlainName = "quillmark.avi";

// The errno of a byte written at the file's end, 0 where the file system takes it. (At its end: a FAT driver
// refuses a write past the end as it refuses one beyond its limit.)
int GrowthError(int fd, off_t size)
{
    return ::pwrite(fd, "", 1, size) == 1 ? 0 : errno;
}

// The file system has room left; nothing where it does not tell.
std::optional<bool> HasRoomLeft(int fd)
{
    struct statvfs status
    {
    };
    if (::fstatvfs(fd, &status) != 0)
        return std::nullopt;
    return static_cast<uint64_t>(status.f_bavail) * status.f_frsize > SomeRoom;
}

TOutputRefusal Refusal(const std::string& headline, const TMainModuleStrings& texts,
                       const std::string& reason)
{
    return {headline, texts.Error + " - " + reason};
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

TOutputRefusal DiskFull(const std::string& output, const TMainModuleStrings& texts)
{
    return Refusal("Disk full: the disk of " + Quoted(FolderPart(output)) + " has no room left for " +
                       Quoted(output),
                   texts, texts.DiskFull);
}

// The disk or share of the output's folder failed or went away.
TOutputRefusal DiskGone(const std::string& output, int error, const TMainModuleStrings& texts)
{
    return {"The disk is gone: the disk or share of " + Quoted(FolderPart(output)) + " that was to hold " +
                Quoted(output) + " failed or went away (" + std::strerror(error) + ")",
            texts.Error};
}

// The kilobytes the encoder's last progress line says it wrote; 0 where no line tells.
int64_t WrittenKilobytes(const std::vector<std::string>& encoderLines)
{
    for (auto line = encoderLines.rbegin(); line != encoderLines.rend(); ++line) {
        if (const std::optional<std::string> size = StatedSizeText(*line)) {
            int32_t kilobytes = 0;
            return TryStringToInt(*size, kilobytes) ? kilobytes : 0;
        }
    }
    return 0;
}

// The output's folder cannot be looked at for a failing device: where the share's driver still answers for
// the file open there from what it kept (gvfs, whose server went away, answers writes there as taken, or its
// state as "Invalid argument"), the folder tells. The kernel answers a FUSE folder's state from what it kept
// for a second after it was last looked at; the free room of its file system it asks the driver for each
// time.
std::optional<TOutputRefusal> FolderGone(const std::string& output, const TMainModuleStrings& texts)
{
    const std::string folder = FolderPart(output);
    struct stat status
    {
    };
    if (::stat(folder.c_str(), &status) != 0)
        return IsDeviceError(errno) ? std::optional(DiskGone(output, errno, texts)) : std::nullopt;
    struct statvfs room
    {
    };
    if (::statvfs(folder.c_str(), &room) != 0 && IsDeviceError(errno))
        return DiskGone(output, errno, texts);
    return std::nullopt;
}

} // namespace

std::optional<TOutputRefusal> UnseenOutput(const std::string& output,
                                           const std::vector<std::string>& encoderLines,
                                           const TMainModuleStrings& texts)
{
    // A share gone meanwhile shows the file empty too (gvfs, whose server went away, answered the writes).
    if (std::optional<TOutputRefusal> gone = FolderGone(output, texts))
        return gone;
    const int64_t written = WrittenKilobytes(encoderLines);
    if (written <= 0)
        return std::nullopt;
    return TOutputRefusal{"Output not shown: the encoder wrote " + std::to_string(written) + " kB into " +
                              Quoted(output) + ", but the share of " + Quoted(FolderPart(output)) +
                              " shows the program none of it, so it can be neither checked nor kept",
                          texts.Error};
}

std::optional<TOutputRefusal> RefusedWrite(int fd, const std::string& output, const TMainModuleStrings& texts)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return IsDeviceError(errno) ? std::optional(DiskGone(output, errno, texts))
                                    : FolderGone(output, texts);
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    // The room first: a FAT driver may take up the room left in a write it refuses.
    const std::optional<bool> roomLeft = HasRoomLeft(fd);
    const int error = GrowthError(fd, status.st_size);
    // The kernel's FAT says a file is too large; FAT drivers through FUSE refuse a write at their limit as
    // they refuse one on a full disk, and may count the refused write in the file's size.
    const bool notPermitted = error == EPERM;
    const std::string folder = Quoted(FolderPart(output));
    if (error == EFBIG || (notPermitted && roomLeft == true && status.st_size >= SmallestSizeLimit))
        return Refusal("File too large: the file system of " + folder + " cannot hold a file as large as " +
                           Quoted(output),
                       texts, texts.FileTooLarge);
    if (IsDeviceError(error))
        return DiskGone(output, error, texts);
    // A disk without room is full whatever the byte's fate: ext4 takes it right after the encoder ran out
    // of room, into what it had held back for the encoder's file, and a FAT driver refuses it as not
    // permitted.
    if (error == ENOSPC || roomLeft == false)
        return DiskFull(output, texts);
    return FolderGone(output, texts);
}

std::optional<TOutputRefusal> RefusedName(const std::string& output, const TMainModuleStrings& texts)
{
    const std::string folder = FolderPart(output);
    TUnfinishedOutput plain;
    const bool takesFiles =
        plain.Claim(folder + (folder == "/" ? "" : "/") + PlainName) != TUnfinishedOutput::crFailed;
    plain.Discard();
    if (!takesFiles)
        return std::nullopt;
    return Refusal("Name not allowed: the file system of \"" + folder + "\" does not take the name \"" +
                       NamePart(output) + "\"",
                   texts, texts.NameNotAllowed);
}

TOutputRefusal RefusedOutput(const std::string& output, int error, const TMainModuleStrings& texts)
{
    const std::string folder = Quoted(FolderPart(output));
    if (error == EROFS)
        return {"Read-only disk: the disk of " + folder + " takes no files: " + Quoted(output) +
                    " cannot be made",
                texts.Error};
    if (error == ENOSPC || error == EDQUOT)
        return DiskFull(output, texts);
    if (IsDeviceError(error))
        return DiskGone(output, error, texts);
    // The folder may take the file well: the program has no room left for one more open file.
    if (IsOutOfDescriptors(error))
        return {"Too many open files: the program could open no more files to make " + Quoted(output) + " (" +
                    std::strerror(error) + ")",
                texts.Error};
    return {"Cannot make " + Quoted(output) + ": the folder " + folder + " takes no file (" +
                std::strerror(error) + ")",
            texts.Error};
}
