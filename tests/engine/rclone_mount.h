#pragma once

#include <string>
#include <sys/types.h>

// How the rclone mount keeps what is written: in a cache of files on the local disk, which it sends to the
// remote once a file is closed, or nowhere, sending each write straight on.
enum class TRcloneCache
{
    Writes,
    Off
};

// A folder of the test's mounted with "rclone mount" as a local remote, as a user mounts a cloud store: a
// rename told not to replace is refused with EINVAL, a hard link with EIO, and there are no nameless files.
// Without a cache a file that exists cannot be opened for writing, nor one open for writing read.
class TRcloneMount
{
public:
    // Mounts folder + "/served" (made) at folder + "/rclone". Path() is empty, and Failure() says why, where
    // the machine cannot mount one (no rclone, no FUSE).
    TRcloneMount(const std::string& folder, TRcloneCache cache);
    ~TRcloneMount();
    TRcloneMount(const TRcloneMount&) = delete;
    TRcloneMount& operator=(const TRcloneMount&) = delete;

    const std::string& Path() const { return FPath; }
    const std::string& Served() const { return FServed; }
    const std::string& Failure() const { return FFailure; }

private:
    std::string FServed;
    std::string FPath;  // the mount point, while mounted
    pid_t FRclone = -1; // in the foreground
    std::string FFailure;
};
