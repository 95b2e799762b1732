#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The local paths the desktop shows addresses at: a file of a share the desktop has opened (smb://,
// sftp://...) has one in the session's FUSE view of its mounts, as the desktop's own launchers hand it to
// programs. Asked of the desktop's file tool ("gio"), once for all the addresses, for at most
// DesktopToolTimeoutMs (a share that answers slowly); an address without one (nothing mounted there, no FUSE
// view, no tool, no answer in time) gets none.

inline constexpr int DesktopToolTimeoutMs = 10000;

// The paths, in the addresses' order; waits for the tool.
std::vector<std::optional<std::string>> DesktopLocalPaths(const std::vector<std::string>& addresses);

// The same asked without waiting: the caller's thread goes on turning its message loop, and done hears the
// paths from it once the tool has answered, failed or run out of time (or at once, from the constructor,
// where the tool cannot be started). Ended before (destroyed), the lookup ends the tool and done is never
// called. done is called from the lookup's own handlers: it must not end the lookup itself.
class TDesktopLocalPathsLookup
{
public:
    using TDone = std::function<void(std::vector<std::optional<std::string>> paths)>;
    TDesktopLocalPathsLookup(const std::vector<std::string>& addresses, TDone done);
    ~TDesktopLocalPathsLookup();
    TDesktopLocalPathsLookup(const TDesktopLocalPathsLookup&) = delete;
    TDesktopLocalPathsLookup& operator=(const TDesktopLocalPathsLookup&) = delete;

private:
    class TTool;
    std::unique_ptr<TTool> FTool; // the tool's run, until the lookup ends
};
