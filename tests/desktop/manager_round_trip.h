#pragma once

#include "child_processes.h"

#include <string>

// Whether the window manager of the display has handled every event that reached it before the call: it
// passes on a request sent now (to move a window of the test's own that is never shown, which the manager
// redirects to itself as it does every window's), and a manager handles the events of its connection in
// their order. False when the request was not passed on in the time allowed, or the display could not be
// opened.
bool ManagerAnswers(const std::string& displayName, Seconds allowed);
