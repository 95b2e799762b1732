#include "x_state_requests.h"

// Xlib's macros (None, Bool, Status, ...) would clash with the names of the other sources: this file is
// compiled alone, outside the suite's unity batches.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

struct StateRequests::Connection
{
    ::Display* Display = nullptr;
    Atom ChangeState = 0;
    ~Connection() { XCloseDisplay(Display); }
};

StateRequests::StateRequests(const std::string& displayName)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display) {
        FError = "the watch of state requests could not open the display " + displayName;
        return;
    }
    FConnection = std::make_unique<Connection>();
    FConnection->Display = display;
    FConnection->ChangeState = XInternAtom(display, "WM_CHANGE_STATE", False);
    // A program sends its request to the root window for those that hear of its structure and for the one
    // that redirects it (the window manager).
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask);
    XSync(display, False);
}

StateRequests::~StateRequests() = default;

bool StateRequests::MinimizeAsked(const std::string& window)
{
    if (!FConnection)
        return false;
    const Window asked = std::stoul(window);
    bool found = false;
    while (XPending(FConnection->Display) > 0) {
        XEvent event;
        XNextEvent(FConnection->Display, &event);
        if (event.type == ClientMessage && event.xclient.message_type == FConnection->ChangeState &&
            event.xclient.window == asked && event.xclient.data.l[0] == IconicState)
            found = true;
    }
    return found;
}
