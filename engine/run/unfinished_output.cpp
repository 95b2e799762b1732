#include "engine/run/unfinished_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* UnfinishedMark = ".unfinished";

std::optional<TFileIdentity> OpenFileIdentity(int fd)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return TFileIdentity{status.st_dev, status.st_ino};
}

} // namespace

std::string UnfinishedName(const std::string& output)
{
    const size_t slash = output.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = output.rfind('.');
    if (dot == std::string::npos || dot <= nameStart)
        dot = output.size(); // no extension (a name like ".avi" is all name)
    return output.substr(0, dot) + UnfinishedMark + output.substr(dot);
}

bool IsOutputBeingWritten(const std::string& output)
{
    const int fd = ::open(UnfinishedName(output).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // lets go of the shared lock too
    return held;
}

TUnfinishedOutput::TUnfinishedOutput(TUnfinishedOutput&& other) noexcept
    : FOutput(std::move(other.FOutput)), FFileName(std::move(other.FFileName)),
      FLock(std::exchange(other.FLock, -1)), FIdentity(other.FIdentity)
{}

TUnfinishedOutput& TUnfinishedOutput::operator=(TUnfinishedOutput&& other) noexcept
{
    if (this != &other) {
        Release();
        FOutput = std::move(other.FOutput);
        FFileName = std::move(other.FFileName);
        FLock = std::exchange(other.FLock, -1);
        FIdentity = other.FIdentity;
    }
    return *this;
}

TUnfinishedOutput::~TUnfinishedOutput()
{
    Release();
}

TUnfinishedOutput::TClaimResult TUnfinishedOutput::Claim(const std::string& output)
{
    Release();
    FOutput = output;
    FFileName = UnfinishedName(output);
    // Not exclusive: a leftover no one holds is taken over. Nothing is truncated before the lock is ours.
    const int fd = ::open(FFileName.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return crFailed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return error == EWOULDBLOCK ? crHeld : crFailed;
    }
    // The program that held it may have given it the output's name between our opening and our lock: then
    // the file locked is no longer under the unfinished name.
    const std::optional<TFileIdentity> locked = OpenFileIdentity(fd);
    if (!locked || GetFileIdentity(FFileName) != locked || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        errno = EWOULDBLOCK;
        return crHeld;
    }
    FLock = fd;
    FIdentity = *locked;
    return crClaimed;
}

bool TUnfinishedOutput::IsOurs() const
{
    return Claimed() && GetFileIdentity(FFileName) == FIdentity;
}

bool TUnfinishedOutput::Finish(std::string& errorText)
{
    if (!IsOurs()) {
        errorText = "The unfinished output \"" + FFileName + "\" is no longer there";
        Release();
        return false;
    }
    const bool renamed = std::rename(FFileName.c_str(), FOutput.c_str()) == 0;
    if (!renamed)
        errorText = "Cannot rename \"" + FFileName + "\" to \"" + FOutput + "\": " + std::strerror(errno);
    Release();
    return renamed;
}

bool TUnfinishedOutput::Discard()
{
    const bool deleted = !IsOurs() || ::unlink(FFileName.c_str()) == 0;
    Release();
    return deleted;
}

void TUnfinishedOutput::Release()
{
    if (FLock >= 0)
        ::close(FLock);
    FLock = -1;
}
