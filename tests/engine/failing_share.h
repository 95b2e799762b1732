#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

// A network share as a test makes it fail: a FUSE file system that shows the files of a folder of the test's
// (the server's) at a mount point, served by a process of its own. Like the drivers of shares and sticks it
// renames only by replacing (a rename told not to replace is refused with EINVAL), makes no nameless files
// and numbers a file for as long as it is in use. Nothing is cached: every call reaches the server.
//
// The share drops as a share does when its server goes away: the serving process ends, every call answers
// "Transport endpoint is not connected", and the mount point stays until it is unmounted, an empty folder of
// the local disk then.
class TFailingShare
{
public:
    // The encoder converting a file (started with "-y") reads it past Offset: the read fails with Error,
    // and with ENOTCONN the share drops there. With no Error the file ends there for the encoder, as a
    // driver that lost its server answers the reads still waiting, and once the encoder closes the file the
    // share drops and its mount goes, as the driver ends.
    struct TReadFailure
    {
        std::string Name; // the file's path in the share: "/clip.mkv"
        off_t Offset = 0;
        int Error = 0;
    };

    // Mounts served at mountPoint (made where missing). Path() is empty, and Failure() says why, where the
    // machine cannot mount one (not root, no FUSE).
    TFailingShare(const std::string& served, const std::string& mountPoint,
                  std::optional<TReadFailure> readFailure = std::nullopt);
    // Unmounts the share and ends its server.
    ~TFailingShare();
    TFailingShare(const TFailingShare&) = delete;
    TFailingShare& operator=(const TFailingShare&) = delete;

    const std::string& Path() const { return FPath; }
    const std::string& Failure() const { return FFailure; }
    // The server goes away: every call on the share fails from now on.
    void Drop();
    // The mount goes, as the user or the desktop removes a dropped share: what is still open of it stays
    // open, and the mount point is a folder of the local disk again.
    void Unmount();

private:
    std::string FMountPoint;
    std::string FPath; // the mount point, while mounted
    pid_t FServer = -1;
    std::string FFailure;
};
