#include "engine/run/output_claim.h"

#include "engine/kit/file_identity.h"
#include "engine/kit/run_folder_owner.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex HeldClaimsLock;
std::set<std::string> HeldClaims; // the marks

bool IsHeldHere(const std::string& mark)
{
    const std::lock_guard lock(HeldClaimsLock);
    return HeldClaims.contains(mark);
}

std::optional<std::string> ReadClaimText(int fd)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > MaxClaimSize)
        return std::nullopt;
    char text[MaxClaimSize + 1];
    const ssize_t count = ::pread(fd, text, sizeof text, 0);
    if (count < 0 || count > MaxClaimSize)
        return std::nullopt;
    return std::string(text, static_cast<size_t>(count));
}

// The claim open as fd was left: the program it names runs no more, or it is this one and holds it no more.
bool IsLeftClaim(int fd)
{
    const std::optional<std::string> text = ReadClaimText(fd);
    const size_t markEnd = text ? text->find('\n') : std::string::npos;
    if (markEnd == std::string::npos || markEnd == 0)
        return false;
    const std::string mark = text->substr(0, markEnd);
    std::string tag = text->substr(markEnd + 1);
    if (tag.ends_with('\n'))
        tag.pop_back();
    if (IsThisProgram(tag))
        return !IsHeldHere(mark);
    return LifeOfProgram(tag) == TProgramLife::Ended;
}

struct flock WholeFile()
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

// Another open file description holds the claim's lock. A file system without locks leaves it to what the
// claim says.
bool IsLockedByAnother(int fd)
{
    struct flock lock = WholeFile();
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

int OpenClaim(int folderFd, const std::string& claimName, int access)
{
    return ::openat(folderFd, claimName.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

} // namespace

std::string ClaimText(const std::string& mark)
{
    return mark + "\n" + ProgramTag() + "\n";
}

std::optional<std::string> ClaimMarkOf(int fd)
{
    const std::optional<std::string> text = ReadClaimText(fd);
    if (!text)
        return std::nullopt;
    return text->substr(0, text->find('\n'));
}

void LockOwnClaim(int fd)
{
    struct flock lock = WholeFile();
    while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0 && errno == EINTR) {
    }
}

bool TakeClaimLock(int fd)
{
    struct flock lock = WholeFile();
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
        lock.l_type = F_RDLCK;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 || (errno != EAGAIN && errno != EACCES);
}

int OpenClaimToRemove(int folderFd, const std::string& claimName)
{
    const int fd = OpenClaim(folderFd, claimName, O_RDWR);
    // gvfs refuses to open a file that exists for writing, an rclone mount without its cache too.
    return fd < 0 && (errno == EOPNOTSUPP || errno == EPERM) ? OpenClaim(folderFd, claimName, O_RDONLY) : fd;
}

void AddHeldClaim(const std::string& mark)
{
    const std::lock_guard lock(HeldClaimsLock);
    HeldClaims.insert(mark);
}

void RemoveHeldClaim(const std::string& mark)
{
    const std::lock_guard lock(HeldClaimsLock);
    HeldClaims.erase(mark);
}

TClaimState ClaimStateIn(int folderFd, const std::string& claimName)
{
    // What cannot be looked at at all (a failing device) keeps no name: claiming it fails then.
    struct stat status
    {
    };
    if (::fstatat(folderFd, claimName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return TClaimState::None;
    const int fd = OpenClaim(folderFd, claimName, O_RDONLY);
    if (fd < 0)
        return TClaimState::Held;
    const bool left = !IsLockedByAnother(fd) && IsLeftClaim(fd);
    ::close(fd);
    return left ? TClaimState::Left : TClaimState::Held;
}

bool RemoveLeftClaim(int folderFd, const std::string& claimName)
{
    const int fd = OpenClaimToRemove(folderFd, claimName);
    if (fd < 0)
        return false;
    // Locked, the claim is this program's to remove: another program that looks at it meanwhile finds it
    // held.
    const bool removed = TakeClaimLock(fd) && IsLeftClaim(fd) && NameLeadsTo(folderFd, claimName, fd) &&
                         ::unlinkat(folderFd, claimName.c_str(), 0) == 0;
    ::close(fd);
    return removed;
}
