/*
 * Switches the computer off through whichever implementation SetPowerOff installed;
 * PowerOffWindows refuses while there is none. The command implementation starts its program with
 * posix_spawnp, collects the error output through a pipe until that closes, and only then waits
 * for the exit status. Failure travels back as text: an empty string from RunAndWait means
 * success, and PowerOff turns that into its result.
 */
#include "support/power_off.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

IPowerOff* installedPowerOff = nullptr;

// Everything readable from the descriptor until its other end is closed.
std::string ReadToEnd(int fd)
{
    std::string text;
    char buffer[512];
    for (;;) {
        // An interrupted read is repeated; any other error ends the loop like the end of the data,
        // keeping the text so far.
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0)
            text.append(buffer, static_cast<size_t>(count));
        else if (count == 0 || errno != EINTR)
            return text;
    }
}

// The last line of the text that holds more than blanks.
std::string LastLine(const std::string& text)
{
    const size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos)
        return "";
    // In "one\ntwo\n" the last non-blank is at 6 and the line break before it at 3, so 3
    // characters from 4 on give "two".
    const size_t newline = text.find_last_of('\n', end);
    const size_t start = newline == std::string::npos ? 0 : newline + 1;
    return text.substr(start, end + 1 - start);
}

std::string Quoted(const std::vector<std::string>& command)
{
    std::string text;
    for (const std::string& argument : command)
        text += (text.empty() ? "" : " ") + argument;
    return "\"" + text + "\"";
}

// How the waited-for child ended, as a user reads it; empty when it exited with 0.
std::string HowItEnded(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? "" : "ended with exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "ended in an unknown way";
}

// Runs the command found on the search path with its error output caught, and waits for it; empty when it
// exits with 0, else what went wrong.
std::string RunAndWait(const std::vector<std::string>& command)
{
    if (command.empty())
        return "no command to switch the computer off";
    std::vector<char*> argv;
    // The pointers borrow the strings of command, which outlives the call; the array must end with
    // a null pointer.
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int errors[2];
    // Close-on-exec keeps both pipe ends out of the new program; only the copy made on its
    // standard error stays open there.
    if (::pipe2(errors, O_CLOEXEC) != 0)
        return Quoted(command) + " could not be started: " + std::strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's own write end must be closed as well, or ReadToEnd would never see the end of
    // the pipe.
    posix_spawn_file_actions_destroy(&actions);
    ::close(errors[1]);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (spawned != 0) {
        ::close(errors[0]);
        return Quoted(command) + " could not be started: " + std::strerror(spawned);
    }
    // Read before waiting: a child blocked on a full pipe would never exit.
    const std::string said = LastLine(ReadToEnd(errors[0]));
    ::close(errors[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return Quoted(command) + " could not be waited for: " + std::strerror(errno);
    const std::string ended = HowItEnded(status);
    if (ended.empty())
        return "";
    return Quoted(command) + " " + ended + (said.empty() ? "" : ": " + said);
}

} // namespace

TCommandPowerOff::TCommandPowerOff(std::vector<std::string> command) : command_(std::move(command)) {}

bool TCommandPowerOff::PowerOff(std::string& failure)
{
    failure = RunAndWait(command_);
    return failure.empty();
}

// Stores the pointer only; the implementation replaced is not deleted.
void SetPowerOff(IPowerOff* powerOff)
{
    installedPowerOff = powerOff;
}

bool PowerOffWindows(std::string& failure)
{
    if (!installedPowerOff) {
        failure = "nothing is installed to switch the computer off";
        return false;
    }
    failure.clear();
    return installedPowerOff->PowerOff(failure);
}
