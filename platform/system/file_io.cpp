#include "platform/system/file_io.h"

#include "platform/system/fd_guard.h"
#include "platform/system/os_error.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

namespace {

std::string FolderOf(const std::string& fileName)
{
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

// A symbolic link is followed so that the link stays and its target gets the new contents, also a target
// that does not exist yet (a link into a folder of files kept elsewhere). Links that go round in a circle
// are no target: the name itself is replaced.
std::string ResolveTarget(const std::string& fileName)
{
    constexpr int maxLinks = 40; // as the kernel follows at most
    std::string target = fileName;
    for (int link = 0; link < maxLinks; ++link) {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return target;
        }
        std::string pointsTo(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), pointsTo.data(), pointsTo.size());
        if (length <= 0 || static_cast<size_t>(length) >= pointsTo.size()) {
            return fileName;
        }
        pointsTo.resize(static_cast<size_t>(length));
        target = pointsTo.starts_with('/') ? pointsTo : FolderOf(target) + "/" + pointsTo;
    }
    return fileName;
}

// A random number for a temporary name; each thread draws from a generator of its own.
uint32_t RandomNumber()
{
    thread_local std::mt19937 random{std::random_device{}()};
    return random();
}

// Creates a new file beside target with a name no one else uses; the umask applies to its mode.
int CreateTemporarySibling(const std::string& target, std::string& tempName)
{
    const std::string folder = FolderOf(target);
    const std::string base = target.substr(target.rfind('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = folder + "/." + base + ".tmp" + std::to_string(RandomNumber() % 1000000);
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// A rename is on the disk only once the folder that holds the name is synced too. The new contents are in
// place by then whatever happens here, so a folder that cannot be synced is no failure of the replacement.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A file system that keeps no permission bits (FAT, through the kernel or FUSE) refuses to change them.
bool GivePermissions(int fd, unsigned mode)
{
    return ::fchmod(fd, mode) == 0 || errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP;
}

} // namespace

int ReadFileBytes(const std::string& fileName, std::string& bytes, size_t maxBytes)
{
    bytes.clear();
    // Without waiting: a FIFO would otherwise block the opening until someone writes to it.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno;
    }
    TFdGuard guard(fd);
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        return errno;
    }
    if (!S_ISREG(info.st_mode)) {
        return NotARegularFile;
    }
    // The size is checked as the bytes come too: files of the kernel's state state none, or a false one.
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        return EFBIG;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            bytes.clear();
            return error;
        }
        if (count == 0) {
            return 0;
        }
        if (bytes.size() + static_cast<size_t>(count) > maxBytes) {
            bytes.clear();
            return EFBIG;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
}

std::string ReadFailureText(int error)
{
    return error == NotARegularFile ? "Not a regular file" : std::strerror(error);
}

std::string ReplacedFileName(const std::string& fileName)
{
    return ResolveTarget(fileName);
}

void ReplaceFileContents(const std::string& fileName, std::string_view bytes, std::optional<unsigned> mode)
{
    const std::string target = ReplacedFileName(fileName);
    const std::string action = "Cannot write the file \"" + fileName + "\"";
    struct stat old;
    if (!mode && ::stat(target.c_str(), &old) == 0)
        mode = old.st_mode & 07777;

    std::string tempName;
    const int fd = CreateTemporarySibling(target, tempName);
    if (fd < 0) {
        RaiseLastOSError(action);
    }
    TFdGuard guard(fd);
    const bool written = WriteAll(fd, bytes) && (!mode || GivePermissions(fd, *mode)) &&
                         ::fsync(fd) == 0 && ::close(guard.Release()) == 0 &&
                         ::rename(tempName.c_str(), target.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(tempName.c_str());
        throw EOSError(action, error);
    }
    SyncFolder(FolderOf(target));
}
