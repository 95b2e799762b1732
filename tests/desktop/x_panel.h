#pragma once

#include <memory>
#include <string>

// A desktop panel of the suite's own: a dock window along the bottom of the screen that reserves its strip,
// as a task bar does, so that the window manager narrows the work area by its height. It stays while it
// lives.
class DesktopPanel
{
public:
    // Opens its own connection to the display and shows the panel; Error() says why when it could not.
    DesktopPanel(const std::string& displayName, int height);
    ~DesktopPanel();
    DesktopPanel(const DesktopPanel&) = delete;
    DesktopPanel& operator=(const DesktopPanel&) = delete;

    const std::string& Error() const { return FError; }

private:
    struct Connection;
    std::unique_ptr<Connection> FConnection;
    std::string FError;
};
