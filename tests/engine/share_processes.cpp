/*
 * Runs helper programs in the background for tests and looks at their state through /proc,
 * loopback sockets and statfs. The id StartProcess returns goes to Awaited, which polls a
 * condition the caller supplies, such as Listens or IsFuseMount, and then to StopProcess. Both
 * waits detect the end by collecting the child, which works once, so an id must not be used after
 * that. Descendants and ProcessesWith instead find processes by parentage or environment,
 * including ones the test did not start itself.
 */
#include "share_processes.h"

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/magic.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// How often, and how long apart, the test looks whether a server listens or a share is mounted: ten seconds
// in all.
constexpr int Looks = 200;
constexpr useconds_t LookApart = 50000;

// The process ended (it is waited for then).
bool Ended(pid_t process)
{
    // WNOHANG makes waitpid return 0 while the child runs. Once the child has been collected it
    // returns -1, so a second call says false.
    return ::waitpid(process, nullptr, WNOHANG) == process;
}

// The parent of the process, as /proc tells it; 0 where it cannot be read.
pid_t ParentOf(const std::string& process)
{
    std::ifstream stat("/proc/" + process + "/stat");
    std::string text;
    std::getline(stat, text);
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    char state = 0;
    long parent = 0;
    // Scanning starts behind the last bracket: "42 (a) b) S 7" leaves " S 7", hence parent 7.
    return std::sscanf(text.c_str() + nameEnd + 1, " %c %ld", &state, &parent) == 2
               ? static_cast<pid_t>(parent)
               : 0;
}

} // namespace

std::string FirstProgram(const std::vector<std::string>& places)
{
    for (const std::string& place : places)
        if (::access(place.c_str(), X_OK) == 0)
            return place;
    return "";
}

pid_t StartProcess(const std::vector<std::string>& arguments, const std::string& log,
                   const std::vector<std::string>& variables)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Must follow the opening of 1, as it copies that descriptor; errors then land in the same
    // log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> environment;
    // Added variables go first, so that a lookup taking the first match, as glibc's getenv does,
    // prefers them to an inherited one of the same name.
    for (const std::string& variable : variables)
        environment.push_back(const_cast<char*>(variable.c_str()));
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(nullptr);
    pid_t process = -1;
    // The path is used as given, without a search of PATH, and the list must hold at least the
    // program.
    if (::posix_spawn(&process, argv[0], &actions, nullptr, argv.data(), environment.data()) != 0)
        process = -1;
    posix_spawn_file_actions_destroy(&actions);
    return process;
}

bool Awaited(pid_t& process, const std::function<bool()>& ready)
{
    // An id of -1 from a failed start never enters the loop; waitpid would take it to mean any
    // child.
    for (int look = 0; process > 0 && look < Looks; ++look) {
        if (ready())
            return true;
        if (Ended(process)) {
            // The child has been collected and its id may be reused, so the caller's copy is
            // cleared.
            process = -1;
            return false;
        }
        ::usleep(LookApart);
    }
    return false;
}

// Expects a child not yet collected. The last wait blocks until KILL has taken effect, so no
// zombie remains.
void StopProcess(pid_t process)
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

std::vector<pid_t> Descendants(pid_t process)
{
    namespace fs = std::filesystem;
    // Collect these before stopping the process: children of an ended parent get another parent
    // and are no longer found.
    std::vector<pid_t> found{process};
    // Each pass over /proc adds the children of those found; a process's id is larger than its parent's
    // but where the ids wrapped around, hence the passes until nothing is added.
    for (size_t known = 0; known != found.size();) {
        // With 32000 starting 310 and 310 starting 305, a pass in ascending order meets 305 too
        // early and adds only 310; the second adds 305, the third nothing.
        known = found.size();
        std::error_code error;
        for (fs::directory_iterator entry("/proc", error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const pid_t child = static_cast<pid_t>(std::atol(name.c_str()));
            const pid_t parent = ParentOf(name);
            if (std::find(found.begin(), found.end(), parent) != found.end() &&
                std::find(found.begin(), found.end(), child) == found.end())
                found.push_back(child);
        }
    }
    found.erase(found.begin());
    return found;
}

std::vector<pid_t> ProcessesWith(const std::string& variable)
{
    namespace fs = std::filesystem;
    std::vector<pid_t> found;
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream environment(entry->path() / "environ", std::ios::binary);
        // Entries end in a zero byte and are compared whole, so "A=1" does not match "A=10". An
        // environment that cannot be read yields no entries.
        for (std::string line; std::getline(environment, line, '\0');)
            if (line == variable) {
                found.push_back(static_cast<pid_t>(std::atol(name.c_str())));
                break;
            }
    }
    return found;
}

int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    // The port stays 0, which lets the kernel choose one; getsockname then reads it back. Closing
    // the socket frees the port for the server but reserves nothing.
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
    // Makes a real connection and closes it at once, which the server may notice.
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
    // statfs describes the file system that holds the path, so a path below the mount point also
    // passes; a failed call counts as not mounted.
    return ::statfs(path.c_str(), &status) == 0 &&
           static_cast<unsigned long>(status.f_type) == FUSE_SUPER_MAGIC;
}
