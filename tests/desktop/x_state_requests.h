#pragma once

#include <memory>
#include <string>

// The requests to change a window's state (WM_CHANGE_STATE, as a program asks to minimize a window) that
// programs send to the window manager through the root window, heard on a connection of its own from its
// making on: they reach the test at once, whether the manager is there to act on them or is held still.
class StateRequests
{
public:
    // Opens its own connection to the display; Error() says why when it could not.
    explicit StateRequests(const std::string& displayName);
    ~StateRequests();
    StateRequests(const StateRequests&) = delete;
    StateRequests& operator=(const StateRequests&) = delete;

    const std::string& Error() const { return FError; }
    // Whether a request to minimize the window (its id as xdotool gives it) has come since the last call
    // that said so; reads what has arrived without waiting.
    bool MinimizeAsked(const std::string& window);

private:
    struct Connection;
    std::unique_ptr<Connection> FConnection;
    std::string FError;
};
