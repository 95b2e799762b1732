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

} // namespace

DesktopPanel::DesktopPanel(const std::string& displayName, int height)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display) {
        FError = "the panel could not open the display " + displayName;
        return;
    }
    FConnection = std::make_unique<Connection>();
    FConnection->Display = display;
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int top = DisplayHeight(display, screen) - height;
    const Window panel =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, top, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, 0x404040);
    FConnection->Panel = panel;
    Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // Left, right, top and bottom, then where each strip starts and ends along its edge.
    SetCardinals(display, panel, "_NET_WM_STRUT", {0, 0, 0, height});
    SetCardinals(display, panel, "_NET_WM_STRUT_PARTIAL", {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1});
    XSizeHints place{};
    place.flags = USPosition | USSize;
    place.x = 0;
    place.y = top;
    place.width = width;
    place.height = height;
    XSetWMNormalHints(display, panel, &place);
    XStoreName(display, panel, "Desktop panel");
    XMapWindow(display, panel);
    XSync(display, False);
}

DesktopPanel::~DesktopPanel() = default;
