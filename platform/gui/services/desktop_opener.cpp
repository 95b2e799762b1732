#include "platform/gui/services/desktop_opener.h"

#include "platform/system/os_error.h"
#include "platform/system/process.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char* const OpenerProgram = "xdg-open";
constexpr qint64 ReportWithinMs = 10000;
constexpr int WatchEveryMs = 100;
constexpr long MaxReportedBytes = 2000;

struct TWatchedOpener
{
    pid_t Pid = -1;
    std::FILE* Output = nullptr; // its standard output and error: an unlinked temporary file; closed once
                                 // nothing more is reported
    QElapsedTimer Started;
    std::string Command;
    TOpenerFailed OnFailure;
};

// What a failure of an opener says: the line of what it wrote that says why, or else how it ended.
struct TOpenerReport
{
    TOpenerFailed OnFailure;
    std::string Command, Error;
};

std::vector<TWatchedOpener>& WatchedOpeners()
{
    static std::vector<TWatchedOpener> openers;
    return openers;
}

std::string Trimmed(std::string text)
{
    const size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text.substr(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
}

std::string WrittenText(std::FILE* output)
{
    std::fflush(output);
    std::fseek(output, 0, SEEK_END);
    const long size = std::ftell(output);
    std::fseek(output, std::max(0L, size - MaxReportedBytes), SEEK_SET);
    std::string text(static_cast<size_t>(std::min(size, MaxReportedBytes)), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), output));
    return Trimmed(text);
}

std::string EndText(int status)
{
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// The one line of what an opener wrote that says why it failed: the first it wrote in its own name
// ("xdg-open: no method available for opening '...'"), not the shell's complaints about each program it
// tried ("/usr/bin/xdg-open: 882: firefox: not found"); else the last line it wrote.
std::string ReasonLine(const std::string& written)
{
    const std::string ownName = std::string(OpenerProgram) + ": ";
    std::string last;
    for (size_t start = 0; start < written.size();) {
        const size_t end = std::min(written.find('\n', start), written.size());
        const std::string line = Trimmed(written.substr(start, end - start));
        if (line.starts_with(ownName))
            return line;
        if (!line.empty())
            last = line;
        start = end + 1;
    }
    return last;
}

void CloseOutput(TWatchedOpener& opener)
{
    if (opener.Output)
        std::fclose(opener.Output);
    opener.Output = nullptr;
    opener.OnFailure = nullptr;
}

void WatchOpeners();

QTimer& WatchTimer()
{
    // Made once, never freed: it may be running when the program ends.
    static QTimer* timer = [] {
        auto* made = new QTimer;
        made->setInterval(WatchEveryMs);
        QObject::connect(made, &QTimer::timeout, &WatchOpeners);
        return made;
    }();
    return *timer;
}

// Reaps the openers that ended and reports the failures; the reports run last, since a message box lets
// this run again before it returns.
void WatchOpeners()
{
    std::vector<TOpenerReport> reports;
    auto& openers = WatchedOpeners();
    for (auto opener = openers.begin(); opener != openers.end();) {
        int status = 0;
        const bool ended = ::waitpid(opener->Pid, &status, WNOHANG) == opener->Pid;
        const bool failed = ended && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (failed && opener->OnFailure) {
            const std::string reason = ReasonLine(WrittenText(opener->Output));
            reports.push_back(
                {opener->OnFailure, opener->Command, reason.empty() ? EndText(status) : reason});
        }
        if (ended || opener->Started.hasExpired(ReportWithinMs))
            CloseOutput(*opener);
        opener = ended ? openers.erase(opener) : opener + 1;
    }
    if (openers.empty())
        WatchTimer().stop();
    for (const TOpenerReport& report : reports)
        report.OnFailure(report.Command, report.Error);
}

// In a session of its own, with the signals as a program starts with them and nothing to read.
pid_t SpawnOpener(const std::string& address, int outputFd)
{
    const std::string program = ResolveProgram(OpenerProgram);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string name = OpenerProgram, argument = address;
    char* argv[] = {name.data(), argument.data(), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw EOSError("Cannot start \"" + program + "\"", error);
    return pid;
}

} // namespace

bool StartDesktopOpener(const std::string& address, TOpenerFailed onFailure)
{
    const std::string command = std::string(OpenerProgram) + " " + address;
    TWatchedOpener opener;
    opener.Command = command;
    opener.OnFailure = std::move(onFailure);
    try {
        opener.Output = std::tmpfile();
        if (!opener.Output)
            RaiseLastOSError("Cannot make a temporary file for the opener's output");
        ::fcntl(fileno(opener.Output), F_SETFD, FD_CLOEXEC);
        opener.Pid = SpawnOpener(address, fileno(opener.Output));
    } catch (const std::exception& error) {
        const TOpenerFailed failed = std::move(opener.OnFailure);
        CloseOutput(opener);
        if (failed)
            failed(command, error.what());
        return false;
    }
    opener.Started.start();
    WatchedOpeners().push_back(std::move(opener));
    WatchTimer().start();
    return true;
}
