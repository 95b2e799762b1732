#include "other_client.h"

#include "waiting.h"

// Xlib's macros (None, Bool, Status, ...) would clash with the names of the other sources: this file is
// compiled alone, outside the suite's unity batches.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>

struct OtherClient::Connection
{
    ::Display* Display = nullptr;
    Atom Protocols = 0;
    Atom Ping = 0;
    long LastPing = 0;
    ~Connection() { XCloseDisplay(Display); }

    // Reads what has arrived until an event meets the condition or the time allowed has passed.
    bool WaitForEvent(const std::function<bool(const XEvent&)>& wanted)
    {
        return WaitUntil([&] {
            while (XPending(Display) > 0) {
                XEvent event;
                XNextEvent(Display, &event);
                if (wanted(event))
                    return true;
            }
            return false;
        });
    }
};

OtherClient::OtherClient(const std::string& displayName)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display) {
        FError = "the other client could not open the display " + displayName;
        return;
    }
    FConnection = std::make_unique<Connection>();
    FConnection->Display = display;
    FConnection->Protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    FConnection->Ping = XInternAtom(display, "_NET_WM_PING", False);
    // The toolkit answers a ping on the root window for those that hear of its structure (and for the one
    // that redirects its substructure, the window manager).
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask);
    XSync(display, False);
}

OtherClient::~OtherClient() = default;

bool OtherClient::Lower(const std::string& window)
{
    if (!FConnection)
        return false;
    ::Display* display = FConnection->Display;
    const Window lowered = std::stoul(window);
    XSelectInput(display, lowered, StructureNotifyMask);
    XLowerWindow(display, lowered);
    XFlush(display);
    const bool done = FConnection->WaitForEvent([lowered](const XEvent& event) {
        return event.type == ConfigureNotify && event.xconfigure.window == lowered;
    });
    XSelectInput(display, lowered, NoEventMask);
    XSync(display, False);
    return done;
}

bool OtherClient::WaitUntilHandled(const std::string& window)
{
    // The toolkit reads the events in batches and answers a ping as it reads it, but does what the batch's
    // other events ask for after reading it: the answer to a second ping, sent once the first is answered,
    // comes only after that.
    return Ping(window) && Ping(window);
}

bool OtherClient::Ping(const std::string& window)
{
    if (!FConnection)
        return false;
    ::Display* display = FConnection->Display;
    const Window pinged = std::stoul(window);
    const long stamp = ++FConnection->LastPing;
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = pinged;
    ping.xclient.message_type = FConnection->Protocols;
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = static_cast<long>(FConnection->Ping);
    ping.xclient.data.l[1] = stamp;
    ping.xclient.data.l[2] = static_cast<long>(pinged);
    XSendEvent(display, pinged, False, NoEventMask, &ping);
    XFlush(display);
    return FConnection->WaitForEvent([&](const XEvent& event) {
        return event.type == ClientMessage && event.xclient.message_type == FConnection->Protocols &&
               static_cast<Atom>(event.xclient.data.l[0]) == FConnection->Ping &&
               event.xclient.data.l[1] == stamp && static_cast<Window>(event.xclient.data.l[2]) == pinged;
    });
}

std::optional<unsigned long> OtherClient::ServerTime()
{
    if (!FConnection)
        return std::nullopt;
    // The server stamps the change of a property of a window of ours with its time.
    ::Display* display = FConnection->Display;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const Atom property = XInternAtom(display, "_QM_TEST_TIME", False);
    XChangeProperty(display, window, property, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XFlush(display);
    unsigned long time = 0;
    const bool told = FConnection->WaitForEvent([&](const XEvent& event) {
        if (event.type != PropertyNotify || event.xproperty.window != window)
            return false;
        time = event.xproperty.time;
        return true;
    });
    XDestroyWindow(display, window);
    XSync(display, False);
    return told ? std::optional(time) : std::nullopt;
}

bool OtherClient::SendKey(const std::string& window, const std::string& key, bool ctrl, bool press,
                          unsigned long time)
{
    if (!FConnection)
        return false;
    ::Display* display = FConnection->Display;
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key.c_str()));
    if (code == 0)
        return false;
    XEvent event{};
    XKeyEvent& keyEvent = event.xkey;
    keyEvent.type = press ? KeyPress : KeyRelease;
    keyEvent.display = display;
    keyEvent.window = std::stoul(window);
    keyEvent.root = DefaultRootWindow(display);
    keyEvent.subwindow = 0;
    keyEvent.time = time;
    keyEvent.x = keyEvent.y = keyEvent.x_root = keyEvent.y_root = 1;
    keyEvent.state = ctrl ? ControlMask : 0;
    keyEvent.keycode = code;
    keyEvent.same_screen = True;
    const Status sent =
        XSendEvent(display, keyEvent.window, False, press ? KeyPressMask : KeyReleaseMask, &event);
    XFlush(display);
    return sent != 0;
}
