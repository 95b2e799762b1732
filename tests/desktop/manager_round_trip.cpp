#include "manager_round_trip.h"

#include "waiting.h"

// Xlib's macros (None, Bool, Status, ...) would clash with the names of the other sources: this file is
// compiled alone, outside the suite's unity batches.
#include <X11/Xlib.h>

bool ManagerAnswers(const std::string& displayName, Seconds allowed)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return false;
    const Window asking = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XSelectInput(display, asking, StructureNotifyMask);
    XMoveWindow(display, asking, 1, 1);
    XFlush(display);
    const bool answered = WaitUntil(
        [&] {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == ConfigureNotify && event.xconfigure.window == asking)
                    return true;
            }
            return false;
        },
        allowed);
    XDestroyWindow(display, asking);
    XCloseDisplay(display);
    return answered;
}
