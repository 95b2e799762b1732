#include "x_panel.h"

// Xlib's macros (None, Bool, Status, ...) would clash with the names of the other sources: this file is
// compiled alone, outside the suite's unity batches.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

struct DesktopPanel::Connection
{
    ::Display* Display = nullptr;
    Window Panel = 0;
    ~Connection()
    {
        if (Panel)
            XDestroyWindow(Display, Panel);
        XCloseDisplay(Display);
    }
};

namespace {

void SetCardinals(::Display* display, Window window, const char* property, const std::vector<long>& values)
{
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

// The strut of a panel: the strip reserved from each edge of the desktop (left, right, top, bottom), then
// where each strip begins and ends along its edge.
std::vector<long> StrutOf(const PanelStrip& strip, int desktopHeight)
{
    std::vector<long> strut(12, 0);
    switch (strip.Edge) {
    case PanelEdge::Left:
        strut[0] = strip.Left + strip.Width;
        strut[4] = strip.Top;
        strut[5] = strip.Top + strip.Height - 1;
        break;
    case PanelEdge::Top:
        strut[2] = strip.Top + strip.Height;
        strut[8] = strip.Left;
        strut[9] = strip.Left + strip.Width - 1;
        break;
    case PanelEdge::Bottom:
        strut[3] = desktopHeight - strip.Top;
        strut[10] = strip.Left;
        strut[11] = strip.Left + strip.Width - 1;
        break;
    }
    return strut;
}

} // namespace

DesktopPanel::DesktopPanel(const std::string& displayName, const PanelStrip& strip)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display) {
        FError = "the panel could not open the display " + displayName;
        return;
    }
    FConnection = std::make_unique<Connection>();
    FConnection->Display = display;
    const int screen = DefaultScreen(display);
    const Window panel = XCreateSimpleWindow(display, RootWindow(display, screen), strip.Left, strip.Top,
                                             static_cast<unsigned>(strip.Width),
                                             static_cast<unsigned>(strip.Height), 0, 0, 0x404040);
    FConnection->Panel = panel;
    Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    const std::vector<long> strut = StrutOf(strip, DisplayHeight(display, screen));
    SetCardinals(display, panel, "_NET_WM_STRUT_PARTIAL", strut);
    // The older strut reserves the whole edge: only for a panel as long as the desktop's edge.
    const bool wholeEdge = strip.Edge == PanelEdge::Left ? strip.Height == DisplayHeight(display, screen)
                                                         : strip.Width == DisplayWidth(display, screen);
    if (wholeEdge)
        SetCardinals(display, panel, "_NET_WM_STRUT", {strut.begin(), strut.begin() + 4});
    XSizeHints place{};
    place.flags = USPosition | USSize;
    place.x = strip.Left;
    place.y = strip.Top;
    place.width = strip.Width;
    place.height = strip.Height;
    XSetWMNormalHints(display, panel, &place);
    XStoreName(display, panel, "Desktop panel");
    XMapWindow(display, panel);
    XSync(display, False);
}

DesktopPanel::~DesktopPanel() = default;

void DesktopPanel::ShowAgain()
{
    if (!FConnection)
        return;
    ::Display* display = FConnection->Display;
    XUnmapWindow(display, FConnection->Panel);
    XSync(display, False);
    XMapWindow(display, FConnection->Panel);
    XSync(display, False);
}
