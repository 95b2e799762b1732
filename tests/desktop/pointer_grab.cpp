#include "pointer_grab.h"

// Xlib's macros (None, Bool, Status, ...) would clash with the names of the other sources: this file is
// compiled alone, outside the suite's unity batches.
#include <X11/Xlib.h>

std::optional<bool> PointerGrabbed(const std::string& displayName)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return std::nullopt;
    // Our own grab is refused while another client holds one; when it is granted it is let go at once.
    const int answer = XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    if (answer == GrabSuccess)
        XUngrabPointer(display, CurrentTime);
    XCloseDisplay(display);
    return answer == AlreadyGrabbed || answer == GrabFrozen;
}
