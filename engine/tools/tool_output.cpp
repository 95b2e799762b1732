#include "engine/tools/tool_output.h"

#include "engine/tools/console_runner.h"

#include <stdexcept>

std::vector<std::string> ReadToolOutput(const std::string& program, const std::vector<std::string>& args,
                                        const TConsoleObserver* observer,
                                        const std::vector<int>& inheritedFds)
{
    std::vector<std::string> lines;
    try {
        RunConsoleApp(program, args, &lines, observer, "", inheritedFds);
    } catch (const std::runtime_error&) {
        // A tool that cannot be started has nothing to say; the callers treat that as an empty report.
    }
    return lines;
}

bool FollowToolOutput(const std::string& program, const std::vector<std::string>& args,
                      const TConsoleObserver& observer, const std::vector<int>& inheritedFds)
{
    try {
        RunConsoleApp(program, args, nullptr, &observer, "", inheritedFds);
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}
