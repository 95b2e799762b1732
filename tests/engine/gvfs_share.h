#pragma once

#include <string>
#include <sys/types.h>

// An SMB share opened as a desktop opens one: a folder of the test's served by an SMB server of the test's
// own on 127.0.0.1 to guests, opened with "gio mount" in a session bus of the test's own, and used through
// the FUSE view gvfs gives its mounts under $XDG_RUNTIME_DIR/gvfs. Names there have no case (the server finds
// "Clip.AVI" under "clip.avi"), and each spelling of a name has an inode number of its own; there are no
// nameless files and no hard links, and a file that exists cannot be opened for writing.
class TGvfsShare
{
public:
    // Serves folder + "/served" (made). Path() is empty, and Failure() says why, where the machine cannot
    // serve or open one (not root, no smbd, no gvfs with its FUSE view, no FUSE).
    explicit TGvfsShare(const std::string& folder);
    // Unmounts the share and stops the server, the session bus and the processes gvfs started in it.
    ~TGvfsShare();
    TGvfsShare(const TGvfsShare&) = delete;
    TGvfsShare& operator=(const TGvfsShare&) = delete;

    const std::string& Path() const { return FPath; }
    // The folder shown at Path(), as the server has it.
    const std::string& Served() const { return FServed; }
    const std::string& Failure() const { return FFailure; }
    // The share's address, as a file manager names it: "smb://127.0.0.1:<port>/share".
    std::string Location() const;
    // The session the share is opened in: its bus's address and its runtime folder, as a program of the
    // desktop's session has them in its environment.
    const std::string& Bus() const { return FBus; }
    const std::string& Runtime() const { return FRuntime; }
    // The server goes away, as a computer that serves a share is switched off: every call on the share
    // fails from now on.
    void StopServer();
    // The FUSE view stops answering, as a share over a slow link does, or answers again: every look at the
    // share's files that the kernel does not answer from what it keeps waits meanwhile.
    void PauseView(bool paused);

private:
    bool StartServer(const std::string& folder);
    bool StartBus(const std::string& folder);
    bool Mount();
    // A command run in the test's session: the share's processes see its bus and runtime folder.
    std::string InSession(const std::string& command) const;
    // Where the FUSE view shows the share.
    std::string ShareView() const;

    std::string FServed;
    std::string FRuntime; // the session's $XDG_RUNTIME_DIR
    std::string FBus;     // the session bus's address
    std::string FPath;    // the share in the FUSE view, while mounted
    pid_t FServer = -1;   // smbd
    pid_t FBusDaemon = -1;
    int FPort = 0;
    std::string FFailure;
};
