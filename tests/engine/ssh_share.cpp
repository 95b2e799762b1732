#include "ssh_share.h"

#include "test_media.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/magic.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// How often, and how long apart, the test looks whether the server listens or the share is mounted: ten
// seconds in all.
constexpr int Looks = 200;
constexpr useconds_t LookApart = 50000;

// The first of the places a program may lie in that holds it; empty where none does.
std::string FirstProgram(const std::vector<std::string>& places)
{
    for (const std::string& place : places)
        if (::access(place.c_str(), X_OK) == 0)
            return place;
    return "";
}

// Starts the program with the arguments, its input empty, what it prints into the log: its process, or -1.
pid_t Start(const std::vector<std::string>& arguments, const std::string& log)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t process = -1;
    if (::posix_spawn(&process, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        process = -1;
    posix_spawn_file_actions_destroy(&actions);
    return process;
}

// The process ended (it is waited for then).
bool Ended(pid_t process)
{
    return ::waitpid(process, nullptr, WNOHANG) == process;
}

// Waits, up to ten seconds, until ready() holds while the process runs; false where it does not, and the
// process -1 where it ended.
bool Awaited(pid_t& process, const std::function<bool()>& ready)
{
    for (int look = 0; process > 0 && look < Looks; ++look) {
        if (ready())
            return true;
        if (Ended(process)) {
            process = -1;
            return false;
        }
        ::usleep(LookApart);
    }
    return false;
}

// Stops the process: TERM, and after ten seconds KILL.
void Stop(pid_t process)
{
    ::kill(process, SIGTERM);
    for (int look = 0; look < Looks; ++look) {
        if (Ended(process))
            return;
        ::usleep(LookApart);
    }
    ::kill(process, SIGKILL);
    ::waitpid(process, nullptr, 0);
}

// A port of 127.0.0.1 that nothing listens on now; 0 where none is found.
int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound ? ntohs(address.sin_port) : 0;
}

bool Listens(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected =
        fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return connected;
}

bool IsFuseMount(const std::string& path)
{
    struct statfs status
    {
    };
    return ::statfs(path.c_str(), &status) == 0 &&
           static_cast<unsigned long>(status.f_type) == FUSE_SUPER_MAGIC;
}

} // namespace

TSshShare::TSshShare(const std::string& folder) : FServed(folder + "/served"), FMountPoint(folder + "/share")
{
    const std::string keys = folder + "/ssh";
    fs::create_directories(FServed);
    fs::create_directories(FMountPoint);
    fs::create_directories(keys);
    if (StartServer(keys) && Mount(keys))
        FPath = FMountPoint;
}

TSshShare::~TSshShare()
{
    if (!FPath.empty()) {
        if (::umount2(FPath.c_str(), MNT_DETACH) != 0)
            test_media::CommandFailure("fusermount3 -u -z " + test_media::Quote(FPath));
    }
    if (FSshfs > 0)
        Stop(FSshfs);
    if (FServer > 0)
        Stop(FServer);
}

bool TSshShare::StartServer(const std::string& keys)
{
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
    fs::copy_file(keys + "/user.pub", keys + "/authorized_keys");
    // The server's folder for the processes it runs with no rights, as its package makes it at boot.
    if (::geteuid() == 0)
        ::mkdir("/run/sshd", 0755);
    FPort = FreePort();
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
    FServer = Start({server, "-D", "-e", "-f", keys + "/sshd_config"}, log);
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
    FSshfs = Start({sshfs, "-f", "-p", std::to_string(FPort), "-o",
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
