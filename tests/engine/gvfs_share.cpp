/*
 * Brings up an SMB server, a session bus and a gvfs mount in that session, one after the other,
 * and stops at the first step that fails, with the reason in FFailure and FPath left empty. The
 * port chosen for the server also goes into the share's address and into the path of its view.
 * Processes the bus starts later are not recorded; they are found again by the runtime folder in
 * their environment. Teardown goes backwards: view, services, bus, server.
 */
#include "gvfs_share.h"

#include "share_processes.h"
#include "test_media.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Stops the processes and waits for those that are the test's own children.
void StopAll(const std::vector<pid_t>& processes)
{
    for (const pid_t process : processes)
        ::kill(process, SIGTERM);
    // A hundred looks 50 ms apart give the processes about five seconds to end by themselves
    // before SIGKILL. Signal 0 delivers nothing and only tells whether a process still exists.
    for (int look = 0; look < 100; ++look) {
        bool running = false;
        for (const pid_t process : processes)
            running = running || ::kill(process, 0) == 0;
        if (!running)
            return;
        ::usleep(50000);
    }
    for (const pid_t process : processes)
        ::kill(process, SIGKILL);
}

} // namespace

TGvfsShare::TGvfsShare(const std::string& folder) : FServed(folder + "/served"), FRuntime(folder + "/run")
{
    fs::create_directories(FServed);
    fs::create_directories(FRuntime);
    ::chmod(FRuntime.c_str(), 0700);
    if (::geteuid() != 0) {
        FFailure = "serving a share to guests needs root";
        return;
    }
    // The order matters: the mount needs both a listening server and a running bus, and && skips
    // whatever follows a failure, so FFailure keeps the first reason.
    if (StartServer(folder) && StartBus(folder) && Mount())
        FPath = ShareView();
}

TGvfsShare::~TGvfsShare()
{
    // The FUSE view goes with the processes gvfs started; detached first, so that nothing waits on it.
    ::umount2((FRuntime + "/gvfs").c_str(), MNT_DETACH);
    // The services the bus started carry the session's runtime folder, which is the test's own.
    if (FBusDaemon > 0) {
        std::vector<pid_t> services = ProcessesWith("XDG_RUNTIME_DIR=" + FRuntime);
        // The bus daemon was started with the same variable and so is in the list too; it is taken
        // out to be stopped last, by StopProcess.
        std::erase(services, FBusDaemon);
        StopAll(services);
        StopProcess(FBusDaemon);
    }
    StopServer();
}

void TGvfsShare::StopServer()
{
    // A test may have stopped the server before the destructor calls this again; FServer is -1 by
    // then and nothing is signalled twice.
    if (FServer <= 0)
        return;
    // The server's processes for its clients go with it.
    const std::vector<pid_t> clients = Descendants(FServer);
    ::kill(FServer, SIGKILL);
    // The list was taken while the server still lived: once it is dead its children get another
    // parent and could not be found as its descendants.
    for (const pid_t client : clients)
        ::kill(client, SIGKILL);
    ::waitpid(FServer, nullptr, 0);
    FServer = -1;
}

void TGvfsShare::PauseView(bool paused)
{
    // The kernel ends the name in comm with a newline, so the comparison includes one.
    for (const pid_t process : ProcessesWith("XDG_RUNTIME_DIR=" + FRuntime))
        if (test_media::ReadAll("/proc/" + std::to_string(process) + "/comm") == "gvfsd-fuse\n")
            ::kill(process, paused ? SIGSTOP : SIGCONT);
}

bool TGvfsShare::StartServer(const std::string& folder)
{
    const std::string server = FirstProgram({"/usr/sbin/smbd", "/usr/bin/smbd"});
    if (server.empty()) {
        FFailure = "no smbd (samba)";
        return false;
    }
    const std::string state = folder + "/smb";
    fs::create_directories(state);
    FPort = FreePort();
    const std::string config = state + "/smb.conf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before smbd reads it. All state folders lie under the test's own, apart from those of a
    // system-wide Samba.
    std::ofstream(config) << "[global]\n"
                          << "smb ports = " << FPort << "\n"
                          << "interfaces = lo\nbind interfaces only = yes\n"
                          << "private dir = " << state << "\nlock directory = " << state << "\n"
                          << "state directory = " << state << "\ncache directory = " << state << "\n"
                          << "pid directory = " << state << "\nncalrpc dir = " << state << "/ncalrpc\n"
                          << "log file = " << state << "/log\n"
                          << "server role = standalone server\nmap to guest = Bad User\n"
                          << "load printers = no\nprintcap name = /dev/null\ndisable spoolss = yes\n"
                          << "[share]\npath = " << FServed << "\nguest ok = yes\nread only = no\n"
                          << "force user = root\n";
    const std::string log = state + "/smbd.log";
    FServer = StartProcess({server, "--foreground", "--no-process-group", "-s", config}, log);
    if (Awaited(FServer, [this] { return Listens(FPort); }))
        return true;
    FFailure = "smbd did not listen on 127.0.0.1:" + std::to_string(FPort) + ": " + test_media::ReadAll(log);
    return false;
}

bool TGvfsShare::StartBus(const std::string& folder)
{
    const std::string daemon = FirstProgram({"/usr/bin/dbus-daemon", "/bin/dbus-daemon"});
    if (daemon.empty() || !fs::exists("/usr/libexec/gvfsd-fuse")) {
        FFailure = daemon.empty() ? "no dbus-daemon" : "no gvfsd-fuse (gvfs-fuse)";
        return false;
    }
    const std::string socket = folder + "/bus";
    FBus = "unix:path=" + socket;
    // gvfs, started by the bus, takes the runtime folder from it.
    FBusDaemon = StartProcess({daemon, "--session", "--nofork", "--nopidfile", "--address=" + FBus},
                              folder + "/bus.log", {"XDG_RUNTIME_DIR=" + FRuntime});
    if (Awaited(FBusDaemon, [&socket] { return fs::exists(socket); }))
        return true;
    FFailure = "the session bus did not start: " + test_media::ReadAll(folder + "/bus.log");
    return false;
}

bool TGvfsShare::Mount()
{
    // An empty text means the command succeeded, so FFailure serves as the result as well. The
    // timeout keeps a hanging mount from blocking the test.
    FFailure =
        test_media::CommandFailure(InSession("timeout 30 gio mount -a " + test_media::Quote(Location())));
    if (!FFailure.empty())
        return false;
    // Awaited gets a copy, so FBusDaemon keeps the process id the destructor needs, whatever
    // becomes of the argument.
    pid_t bus = FBusDaemon;
    const std::string view = ShareView();
    if (Awaited(bus, [&view] { return IsFuseMount(view) && fs::is_directory(view); }))
        return true;
    FFailure = "gvfs shows the share nowhere in its FUSE view: no " + view;
    return false;
}

std::string TGvfsShare::InSession(const std::string& command) const
{
    // The assignments in front reach only the first simple command; in "a; b" only a would see the
    // session.
    return "DBUS_SESSION_BUS_ADDRESS=" + test_media::Quote(FBus) +
           " XDG_RUNTIME_DIR=" + test_media::Quote(FRuntime) + " " + command + " 2>&1";
}

std::string TGvfsShare::Location() const
{
    return "smb://127.0.0.1:" + std::to_string(FPort) + "/share";
}

std::string TGvfsShare::ShareView() const
{
    return FRuntime + "/gvfs/smb-share:port=" + std::to_string(FPort) + ",server=127.0.0.1,share=share";
}
