#include "ssh_share.h"

#include "share_processes.h"
#include "test_media.h"

#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TSshShare::TSshShare(const std::string& folder) : FServed(folder + "/served"), FMountPoint(folder + "/share")
{
    const std::string keys = folder + "/ssh";
    fs::create_directories(FServed);
    fs::create_directories(FMountPoint);
    fs::create_directories(keys);
    if (StartServer(keys) && Mount(keys))
        FPath = FMountPoint;
}

// Undoes the setup in reverse: mount, sshfs, then server. The process ids are checked apart from
// FPath, since a failed mount can still leave both processes started.
TSshShare::~TSshShare()
{
    if (!FPath.empty()) {
        // MNT_DETACH detaches even while files are open. Without the privilege umount2 needs,
        // fusermount3 does the same for an ordinary user.
        if (::umount2(FPath.c_str(), MNT_DETACH) != 0)
            test_media::CommandFailure("fusermount3 -u -z " + test_media::Quote(FPath));
    }
    if (FSshfs > 0)
        StopProcess(FSshfs);
    if (FServer > 0)
        StopProcess(FServer);
}

bool TSshShare::StartServer(const std::string& keys)
{
    // Full paths, because sshd refuses to start when called by a relative name.
    const std::string server = FirstProgram({"/usr/sbin/sshd", "/usr/bin/sshd", "/usr/local/sbin/sshd"});
    if (server.empty()) {
        FFailure = "no sshd (openssh-server)";
        return false;
    }
    for (const char* key : {"host", "user"}) {
        FFailure = test_media::CommandFailure("ssh-keygen -q -t ed25519 -N '' -f " +
                                              test_media::Quote(keys + "/" + key));
        if (!FFailure.empty())
            return false;
    }
    // Throws if authorized_keys already exists, so each share needs a fresh folder.
    fs::copy_file(keys + "/user.pub", keys + "/authorized_keys");
    // The server's folder for the processes it runs with no rights, as its package makes it at boot.
    if (::geteuid() == 0)
        ::mkdir("/run/sshd", 0755);
    FPort = FreePort();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // sshd reads it.
    std::ofstream(keys + "/sshd_config") << "ListenAddress 127.0.0.1\n"
                                         << "Port " << FPort << "\n"
                                         << "HostKey " << keys << "/host\n"
                                         << "AuthorizedKeysFile " << keys << "/authorized_keys\n"
                                         << "PidFile none\n"
                                         << "StrictModes no\n"
                                         << "UsePAM no\n"
                                         << "PasswordAuthentication no\n"
                                         << "KbdInteractiveAuthentication no\n"
                                         << "PermitRootLogin prohibit-password\n"
                                         << "Subsystem sftp internal-sftp\n";
    const std::string log = keys + "/sshd.log";
    // With -D sshd stays in the foreground, so FServer remains the process to stop.
    FServer = StartProcess({server, "-D", "-e", "-f", keys + "/sshd_config"}, log);
    if (Awaited(FServer, [this] { return Listens(FPort); }))
        return true;
    FFailure = "sshd did not listen on 127.0.0.1:" + std::to_string(FPort) + ": " + test_media::ReadAll(log);
    return false;
}

bool TSshShare::Mount(const std::string& keys)
{
    const std::string sshfs = FirstProgram({"/usr/bin/sshfs", "/usr/local/bin/sshfs"});
    const passwd* user = ::getpwuid(::geteuid());
    if (sshfs.empty() || !user) {
        FFailure = sshfs.empty() ? "no sshfs" : "the test's user has no name";
        return false;
    }
    const std::string log = keys + "/sshfs.log";
    // BatchMode makes ssh fail instead of waiting for a typed answer.
    FSshfs = StartProcess({sshfs, "-f", "-p", std::to_string(FPort), "-o",
                           "IdentityFile=" + keys +
                               "/user,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
                               "BatchMode=yes,LogLevel=ERROR",
                           std::string(user->pw_name) + "@127.0.0.1:" + FServed, FMountPoint},
                          log);
    if (Awaited(FSshfs, [this] { return IsFuseMount(FMountPoint); }))
        return true;
    FFailure = "sshfs did not mount the share: " + test_media::ReadAll(log);
    return false;
}
