#pragma once

#include <string>
#include <sys/types.h>

// A folder of the test's served by an SSH server of the test's own on 127.0.0.1 and mounted with sshfs, as a
// user mounts a folder of another computer: each name of a file is given an inode number of its own (a hard
// link made there is not the same number under its two names), a rename told not to replace is refused
// with EINVAL, and hard links are made by the server. The server's keys and the user's are made for the
// test; the server takes the test's user, root too, by that key only.
class TSshShare
{
public:
    // Serves folder + "/served" (made) at folder + "/share". Path() is empty, and Failure() says why, where
    // the machine cannot serve or mount one (no sshd or sshfs, no FUSE).
    explicit TSshShare(const std::string& folder);
    // Unmounts the share and stops the server.
    ~TSshShare();
    TSshShare(const TSshShare&) = delete;
    TSshShare& operator=(const TSshShare&) = delete;

    const std::string& Path() const { return FPath; }
    // The folder shown at Path(), as the server has it.
    const std::string& Served() const { return FServed; }
    const std::string& Failure() const { return FFailure; }

private:
    bool StartServer(const std::string& keys);
    bool Mount(const std::string& keys);

    std::string FServed;
    std::string FMountPoint;
    std::string FPath;  // the mount point, while mounted
    pid_t FServer = -1; // sshd
    pid_t FSshfs = -1;  // the file system's process, in the foreground
    int FPort = 0;
    std::string FFailure;
};
