#pragma once

#include <memory>
#include <string>

// A desktop panel of the suite's own: a dock window along an edge of a monitor that reserves its strip, as a
// task bar does, so that the window manager leaves the strip out of the work area. It stays while it lives.

enum class PanelEdge
{
    Left,
    Top,
    Bottom
};

// Where a panel stands: its edge and its place on the desktop.
struct PanelStrip
{
    PanelEdge Edge = PanelEdge::Bottom;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

class DesktopPanel
{
public:
    // Opens its own connection to the display and shows the panel; Error() says why when it could not.
    DesktopPanel(const std::string& displayName, const PanelStrip& strip);
    ~DesktopPanel();
    DesktopPanel(const DesktopPanel&) = delete;
    DesktopPanel& operator=(const DesktopPanel&) = delete;

    const std::string& Error() const { return FError; }
    // Shows the panel again, struts and all: a manager that missed it while it started takes it the second time.
    void ShowAgain();

private:
    struct Connection;
    std::unique_ptr<Connection> FConnection;
    std::string FError;
};
