#pragma once

#include <optional>
#include <string>
#include <vector>

// The local paths the desktop shows addresses at: a file of a share the desktop has opened (smb://,
// sftp://...) has one in the session's FUSE view of its mounts, as the desktop's own launchers hand it to
// programs. Asked of the desktop's file tool ("gio"), once for all the addresses; an address without one
// (nothing mounted there, no FUSE view, no tool) gets none.
std::vector<std::optional<std::string>> DesktopLocalPaths(const std::vector<std::string>& addresses);
