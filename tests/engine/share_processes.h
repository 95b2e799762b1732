#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// What the tests' shares run their servers and mounts with: programs started in the background, waited for
// and stopped, and the ports and mounts they are waited for by.

// The first of the places a program may lie in that holds it; empty where none does.
std::string FirstProgram(const std::vector<std::string>& places);

// Starts the program with the arguments, and the variables ("NAME=value") added to the test's environment,
// its input empty, what it prints into the log: its process, or -1.
pid_t StartProcess(const std::vector<std::string>& arguments, const std::string& log,
                   const std::vector<std::string>& variables = {});

// Waits, up to ten seconds, until ready() holds while the process runs; false where it does not, and the
// process -1 where it ended.
bool Awaited(pid_t& process, const std::function<bool()>& ready);

// Stops the process: TERM, and after ten seconds KILL.
void StopProcess(pid_t process);

// The processes the process started, and those they started, at any depth: those still running.
std::vector<pid_t> Descendants(pid_t process);
// The running processes whose environment holds the variable ("NAME=value"): those a session bus started
// for its services carry the bus's own.
std::vector<pid_t> ProcessesWith(const std::string& variable);

// A port of 127.0.0.1 that nothing listens on now; 0 where none is found.
int FreePort();
bool Listens(int port);

// A FUSE file system is mounted at the path.
bool IsFuseMount(const std::string& path);
