#pragma once

#include <functional>
#include <string>

// The desktop's command-line opener (xdg-open) started for one address. It runs in a session of its own,
// so that what it opens outlives the program, and is watched: when it ends with an error within ten seconds
// (no program for the address, or the program it started failed at once), onFailure hears its command line
// and what went wrong in one line (the opener's reason, or how it ended), on the GUI thread. One still
// running by then has opened the address (a plain desktop's opener waits for the program it started) and is
// only reaped once it ends.
using TOpenerFailed = std::function<void(const std::string& command, const std::string& error)>;

// False, after onFailure, when the opener cannot be started.
bool StartDesktopOpener(const std::string& address, TOpenerFailed onFailure);
