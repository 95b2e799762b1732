#pragma once

#include "engine/tools/console_runner.h"

#include <string>
#include <vector>

// Runs a console tool with an argument vector (never through a shell) and returns its output lines,
// standard output and standard error together. A tool that cannot be started gives no lines. The observer
// (may be null) follows the run; the tool gets the descriptors inheritedFds under their numbers.
std::vector<std::string> ReadToolOutput(const std::string& program, const std::vector<std::string>& args,
                                        const TConsoleObserver* observer = nullptr,
                                        const std::vector<int>& inheritedFds = {});

// Runs a console tool as ReadToolOutput does, its lines handed to the observer only: none is kept, however
// many the tool prints. False when the tool could not be started.
bool FollowToolOutput(const std::string& program, const std::vector<std::string>& args,
                      const TConsoleObserver& observer, const std::vector<int>& inheritedFds = {});
