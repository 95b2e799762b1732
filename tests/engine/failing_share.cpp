/*
 * Forks a process that serves a folder through libfuse at a mount point, passing calls on to the
 * real files until a chosen read fails or the share drops. The constructor waits on a pipe for the
 * child's word on the mount and keeps either the path or a failure text. In the child the
 * callbacks share one global state, whose dropped flag turns the answers into ENOTCONN. The parent
 * drops the share by killing the child and removes the mount as a separate step; the destructor
 * does both.
 */
#include "failing_share.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef QM_HAVE_FUSE3

// fuse.h reads this to choose the interface it declares, so it has to come before the include.
#define FUSE_USE_VERSION 31
#include <dirent.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

// What the serving process serves; set in that process only.
struct TServer
{
    std::string Root;
    std::string MountPoint;
    std::optional<TFailingShare::TReadFailure> ReadFailure;
    bool Dropped = false;  // every call fails from now on
    bool CutShown = false; // the encoder was shown the file's end at the failure's offset
};
// Filled before the loop starts. fuse_loop runs the callbacks one after another, so they use it
// without a lock.
TServer Server;

// FUSE gives paths that start with a slash at the mount point: with the root "/srv", "/clip.mkv"
// becomes "/srv/clip.mkv".
std::string Served(const char* path)
{
    return Server.Root + path;
}

// Turns the C library's -1 and errno into the negated error number FUSE expects. It reads errno,
// so nothing may come between the failing call and this one.
int Result(int result)
{
    return result < 0 ? -errno : 0;
}

// The process that asked is the encoder converting a file: one of its arguments is "-y".
bool AskedByTheEncoderConverting()
{
    // The context belongs to the request being answered, so this works only inside a callback.
    const int fd = ::open(("/proc/" + std::to_string(fuse_get_context()->pid) + "/cmdline").c_str(),
                          O_RDONLY | O_CLOEXEC);
    // A process whose command line cannot be opened, one that has ended for example, counts as not
    // the encoder.
    if (fd < 0)
        return false;
    // Zeroed, and the read leaves the last byte alone, so the text always ends. For "ffmpeg",
    // "-y", "-i" the name takes bytes 0 to 5 and its zero byte 6, so the search starts at 7 and
    // finds "-y". Only the first 4095 bytes are searched.
    char buffer[4096] = {};
    const ssize_t count = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    // The arguments, each ended by a zero, past the program's name.
    for (ssize_t at = static_cast<ssize_t>(std::strlen(buffer)) + 1; at < count;
         at += static_cast<ssize_t>(std::strlen(buffer + at)) + 1)
        if (std::strcmp(buffer + at, "-y") == 0)
            return true;
    return false;
}

// Returns from the callback that uses it, so it stands first there, before a file or a handle is
// touched.
#define SERVED_WHILE_CONNECTED                                                                               \
    if (Server.Dropped)                                                                                      \
    return -ENOTCONN

int GetAttr(const char* path, struct stat* status, fuse_file_info* fi)
{
    SERVED_WHILE_CONNECTED;
    // The open descriptor still answers after the name is gone; by name, lstat describes a link
    // itself and not its target.
    return Result(fi ? ::fstat(static_cast<int>(fi->fh), status) : ::lstat(Served(path).c_str(), status));
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    SERVED_WHILE_CONNECTED;
    DIR* dir = ::opendir(Served(path).c_str());
    if (!dir)
        return -errno;
    // The offset 0 given to fill means that the whole listing is delivered in one pass, which is
    // why the offset asked for is ignored.
    while (const dirent* entry = ::readdir(dir))
        fill(buffer, entry->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    ::closedir(dir);
    return 0;
}

int MakeDir(const char* path, mode_t mode)
{
    SERVED_WHILE_CONNECTED;
    return Result(::mkdir(Served(path).c_str(), mode));
}

int Unlink(const char* path)
{
    SERVED_WHILE_CONNECTED;
    return Result(::unlink(Served(path).c_str()));
}

int RemoveDir(const char* path)
{
    SERVED_WHILE_CONNECTED;
    return Result(::rmdir(Served(path).c_str()));
}

int Rename(const char* from, const char* to, unsigned int flags)
{
    SERVED_WHILE_CONNECTED;
    if (flags != 0)
        return -EINVAL; // as the drivers of shares and sticks refuse RENAME_NOREPLACE
    return Result(::rename(Served(from).c_str(), Served(to).c_str()));
}

int ChangeMode(const char* path, mode_t mode, fuse_file_info*)
{
    SERVED_WHILE_CONNECTED;
    return Result(::chmod(Served(path).c_str(), mode));
}

int ChangeOwner(const char* path, uid_t owner, gid_t group, fuse_file_info*)
{
    SERVED_WHILE_CONNECTED;
    return Result(::lchown(Served(path).c_str(), owner, group));
}

int Truncate(const char* path, off_t size, fuse_file_info* fi)
{
    SERVED_WHILE_CONNECTED;
    return Result(fi ? ::ftruncate(static_cast<int>(fi->fh), size) : ::truncate(Served(path).c_str(), size));
}

int SetTimes(const char* path, const timespec times[2], fuse_file_info* fi)
{
    SERVED_WHILE_CONNECTED;
    return Result(fi ? ::futimens(static_cast<int>(fi->fh), times)
                     : ::utimensat(AT_FDCWD, Served(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

// Shared end of Open and Create: the descriptor goes into fh, where later calls on the handle find
// it and Release closes it.
int Opened(int fd, fuse_file_info* fi)
{
    if (fd < 0)
        return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    // Otherwise the kernel could answer from pages an earlier reader brought in, and the read
    // meant to fail might not arrive here.
    fi->direct_io = 1; // every read reaches the server
    return 0;
}

int Open(const char* path, fuse_file_info* fi)
{
    SERVED_WHILE_CONNECTED;
    return Opened(::open(Served(path).c_str(), fi->flags | O_CLOEXEC), fi);
}

int Create(const char* path, mode_t mode, fuse_file_info* fi)
{
    SERVED_WHILE_CONNECTED;
    return Opened(::open(Served(path).c_str(), fi->flags | O_CREAT | O_CLOEXEC, mode), fi);
}

int Read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* fi)
{
    SERVED_WHILE_CONNECTED;
    const auto& failure = Server.ReadFailure;
    // Only a read reaching past Offset counts: with Offset 1000, 500 bytes from 500 pass and 501
    // do not. The asker is checked last, as that opens a file in /proc.
    if (failure && failure->Name == path && offset + static_cast<off_t>(size) > failure->Offset &&
        AskedByTheEncoderConverting()) {
        // With Offset 1000, a read of 4096 bytes at 600 gives 400, and one at 1000 or later gives
        // 0, the end of the file. The shortened count stays below size, because offset + size lies
        // past Offset here. CutShown tells Flush to drop the share.
        if (failure->Error == 0) {
            Server.CutShown = true;
            return offset < failure->Offset
                       ? static_cast<int>(::pread(static_cast<int>(fi->fh), buffer,
                                                  static_cast<size_t>(failure->Offset - offset), offset))
                       : 0;
        }
        // Only ENOTCONN ends the share for the calls that follow. After another error, such as
        // EIO, the rest of the share goes on working.
        Server.Dropped = failure->Error == ENOTCONN;
        return -failure->Error;
    }
    const ssize_t count = ::pread(static_cast<int>(fi->fh), buffer, size, offset);
    return count < 0 ? -errno : static_cast<int>(count);
}

int Write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* fi)
{
    SERVED_WHILE_CONNECTED;
    const ssize_t count = ::pwrite(static_cast<int>(fi->fh), buffer, size, offset);
    return count < 0 ? -errno : static_cast<int>(count);
}

int StatFs(const char*, struct statvfs* status)
{
    SERVED_WHILE_CONNECTED;
    return Result(::statvfs(Server.Root.c_str(), status));
}

// The encoder closes a file it was shown cut: the share drops, and its mount goes.
int Flush(const char*, fuse_file_info*)
{
    SERVED_WHILE_CONNECTED;
    if (Server.CutShown && AskedByTheEncoderConverting()) {
        // A flush comes with each close, in the name of the closing process, so the asker can be
        // checked here. The detached unmount takes the mount out of the folder tree at once, while
        // calls on handles still open meet the flag set here.
        Server.Dropped = true;
        ::umount2(Server.MountPoint.c_str(), MNT_DETACH);
    }
    return 0;
}

// Comes once for each open, when its last reference goes. It does not look at Dropped, so
// descriptors are closed after a drop too.
int Release(const char*, fuse_file_info* fi)
{
    ::close(static_cast<int>(fi->fh));
    return 0;
}

int Sync(const char*, int, fuse_file_info* fi)
{
    SERVED_WHILE_CONNECTED;
    return Result(::fsync(static_cast<int>(fi->fh)));
}

// The answer holds for the serving process's own user, not for that of the process that asks.
int Access(const char* path, int mode)
{
    SERVED_WHILE_CONNECTED;
    return Result(::access(Served(path).c_str(), mode));
}

void* Init(fuse_conn_info*, fuse_config* config)
{
    // With no timeouts the kernel asks again for names and attributes, so a drop shows at once.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->hard_remove = 1; // a file removed while open goes at once, as on the server
    config->use_ino = 0;     // numbered by the share as long as it is in use, as the drivers number them
    return nullptr;
}

fuse_operations Operations()
{
    // Members left null are operations libfuse takes as not supported, such as making links.
    fuse_operations operations{};
    operations.getattr = GetAttr;
    operations.mkdir = MakeDir;
    operations.unlink = Unlink;
    operations.rmdir = RemoveDir;
    operations.rename = Rename;
    operations.chmod = ChangeMode;
    operations.chown = ChangeOwner;
    operations.truncate = Truncate;
    operations.open = Open;
    operations.read = Read;
    operations.write = Write;
    operations.statfs = StatFs;
    operations.flush = Flush;
    operations.release = Release;
    operations.fsync = Sync;
    operations.readdir = ReadDir;
    operations.init = Init;
    operations.access = Access;
    operations.create = Create;
    operations.utimens = SetTimes;
    return operations;
}

// In the serving process: mounts the share, tells the test through report, and serves until it ends.
[[noreturn]] void Serve(const std::string& mountPoint, int report)
{
    char program[] = "share";
    char option[] = "-o";
    // Named by the folder it serves, as a network share is by its server's folder: two tests' shares are two
    // file systems to the program.
    std::string options = "fsname=localhost:" + Server.Root + ",subtype=share,allow_other";
    char* arguments[] = {program, option, options.data(), nullptr};
    fuse_args args = FUSE_ARGS_INIT(3, arguments);
    const fuse_operations operations = Operations();
    fuse* share = fuse_new(&args, &operations, sizeof operations, nullptr);
    const bool mounted = share && fuse_mount(share, mountPoint.c_str()) == 0;
    // The mount stands before the loop runs, so the test can be told already: a call it makes
    // meanwhile waits in the kernel until fuse_loop answers it.
    const std::string said = mounted ? "mounted" : "the FUSE library could not mount it";
    [[maybe_unused]] const ssize_t written = ::write(report, said.data(), said.size());
    ::close(report);
    // The child leaves through _exit, so exit handlers and unwritten output copied from the test
    // by the fork are not run or written a second time.
    if (mounted)
        fuse_loop(share);
    ::_exit(mounted ? 0 : 1);
}

} // namespace

TFailingShare::TFailingShare(const std::string& served, const std::string& mountPoint,
                             std::optional<TReadFailure> readFailure)
    : FMountPoint(mountPoint)
{
    std::filesystem::create_directories(mountPoint);
    // After this return, or the one for the pipe, FPath is empty and FServer is -1, so the
    // destructor has nothing to undo.
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) {
        FFailure = "mounting a FUSE file system needs root and /dev/fuse";
        return;
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        FFailure = std::strerror(errno);
        return;
    }
    FServer = ::fork();
    if (FServer == 0) {
        // Nothing of the test's stays open in the server: not a claim's lock of a run the test holds, say.
        ::close_range(3, static_cast<unsigned>(report[1]) - 1, 0);
        ::close_range(static_cast<unsigned>(report[1]) + 1, ~0u, 0);
        Server.Root = served;
        Server.MountPoint = mountPoint;
        Server.ReadFailure = std::move(readFailure);
        Serve(mountPoint, report[1]);
    }
    ::close(report[1]);
    char said[256] = {};
    // Waits for the child's word. The parent has closed its own writing end, so if the child dies
    // silently the read returns 0 instead of waiting on. After a failed fork there is nothing to
    // read.
    const ssize_t count = FServer < 0 ? -1 : ::read(report[0], said, sizeof said - 1);
    ::close(report[0]);
    if (count > 0 && std::string(said) == "mounted") {
        FPath = mountPoint;
        return;
    }
    FFailure = count > 0 ? said : "the serving process ended";
    Drop();
}

void TFailingShare::Drop()
{
    // Also makes a second call do nothing, and keeps 0 and -1 from kill, which would signal whole
    // groups of processes.
    if (FServer <= 0)
        return;
    ::kill(FServer, SIGKILL);
    ::waitpid(FServer, nullptr, 0);
    // Set once the child is reaped, since its number may then go to another process.
    FServer = -1;
}

#else

TFailingShare::TFailingShare(const std::string&, const std::string& mountPoint, std::optional<TReadFailure>)
    : FMountPoint(mountPoint), FFailure("the tests were built without the FUSE library")
{}

void TFailingShare::Drop() {}

#endif

// Either step does nothing when the test has already taken it.
TFailingShare::~TFailingShare()
{
    Unmount();
    Drop();
}

void TFailingShare::Unmount()
{
    if (FPath.empty())
        return;
    ::umount2(FPath.c_str(), MNT_DETACH);
    // Path() is empty from here on, also where the encoder's close had already removed the mount
    // and the call above found none.
    FPath.clear();
}
