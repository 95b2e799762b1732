#include "another_user.h"

#include "support/processes.h"

#include <csignal>
#include <filesystem>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Nobody may search the folder: enter it, and open what lies in it.
bool NobodyMayEnter(const fs::path& folder)
{
    struct stat status
    {
    };
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    const mode_t search = status.st_uid == Nobody ? S_IXUSR : status.st_gid == Nobody ? S_IXGRP : S_IXOTH;
    return (status.st_mode & search) != 0;
}

// Opens the way to the folder of this program for nobody, in this process and those it starts; false where
// a folder closed to nobody cannot be replaced (no mount namespace of its own).
bool OpenTheWayToThisProgram()
{
    const fs::path programFolder = fs::path(GetExecutablePath()).parent_path();
    fs::path way;
    for (const fs::path& part : programFolder) {
        way /= part;
        if (NobodyMayEnter(way))
            continue;
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", way.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0)
            return false;
        const mode_t savedUmask = ::umask(022);
        std::error_code error;
        fs::create_directories(programFolder, error);
        ::umask(savedUmask);
        return !error;
    }
    return true;
}

} // namespace

int ExitStatusOf(pid_t child)
{
    for (int tries = 0; tries < 2400; ++tries) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ::usleep(50000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
}

int AsNobody(const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (!OpenTheWayToThisProgram() || ::chdir("/") != 0 || ::setgroups(0, nullptr) != 0 ||
            ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(100);
        ::_exit(work());
    }
    return child < 0 ? -1 : ExitStatusOf(child);
}
