/*
 * Plays the source side of a drag over an X connection of its own. A hidden window owns the drag
 * selection and is the address the target replies to. The enter, position and drop messages go out
 * in that order, and the code waits for the target's reply after the position and again after the
 * drop. While it waits, the same loop hands over the file list, since the target may ask for it
 * before it replies.
 */
#include "x_drag_source.h"

#include "waiting.h"

// Xlib's macros (None, Bool, Status, ...) would clash with the names of the other sources: this file is
// compiled alone, outside the suite's unity batches.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <poll.h>
#include <utility>

namespace {

constexpr long XdndVersion = 5;

class DragSource
{
public:
    DragSource(::Display* display, Window target, std::string uriList)
        : FDisplay(display), FTarget(target), FUriList(std::move(uriList))
    {
        // The window is never mapped. No event mask is selected either: selection requests, and
        // client messages sent with an empty mask, reach the window's creator anyway.
        FSource = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, Atom("XdndSelection"), FSource, CurrentTime);
    }
    ~DragSource() { XDestroyWindow(FDisplay, FSource); }

    std::optional<DropAnswer> Drop(int rootX, int rootY)
    {
        // The version sits in the top byte, 5 << 24 being 0x05000000. The low bit stays clear,
        // which tells the target that the types are all in this message.
        Send("XdndEnter",
             {static_cast<long>(FSource), XdndVersion << 24, static_cast<long>(Atom("text/uri-list")), 0, 0});
        // The point is packed as x in the high 16 bits and y in the low 16: (100, 200) becomes
        // 0x006400C8.
        Send("XdndPosition", {static_cast<long>(FSource), 0, (rootX << 16) | rootY, CurrentTime,
                              static_cast<long>(Atom("XdndActionCopy"))});
        if (!WaitFor("XdndStatus"))
            return std::nullopt;
        Send("XdndDrop", {static_cast<long>(FSource), 0, CurrentTime, 0, 0});
        if (!WaitFor("XdndFinished"))
            return std::nullopt;
        return FAnswer;
    }

private:
    ::Atom Atom(const char* name) const { return XInternAtom(FDisplay, name, False); }

    void Send(const char* type, const std::vector<long>& data)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = FDisplay;
        event.xclient.window = FTarget;
        event.xclient.message_type = Atom(type);
        event.xclient.format = 32;
        for (size_t i = 0; i < data.size() && i < 5; ++i)
            event.xclient.data.l[i] = data[i];
        XSendEvent(FDisplay, FTarget, False, NoEventMask, &event);
        XFlush(FDisplay);
    }

    // Serves the target's requests for the data until the message comes; false when it does not.
    bool WaitFor(const char* type)
    {
        const ::Atom wanted = Atom(type);
        const auto deadline = std::chrono::steady_clock::now() + ReactionTime;
        while (std::chrono::steady_clock::now() < deadline) {
            // Poll only once Xlib's queue is empty, as events already read from the socket would
            // not wake it. The 50 ms limit lets the loop check the deadline again.
            if (!XPending(FDisplay)) {
                pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
                ::poll(&fd, 1, 50);
                continue;
            }
            XEvent event;
            XNextEvent(FDisplay, &event);
            if (event.type == SelectionRequest)
                GiveData(event.xselectionrequest);
            if (event.type != ClientMessage || event.xclient.message_type != wanted)
                continue;
            if (wanted == Atom("XdndStatus"))
                FAnswer.Accepted = event.xclient.data.l[1] & 1;
            else {
                FAnswer.Finished = true;
                // This replaces the answer taken from the status, so the target's last word
                // counts.
                FAnswer.Accepted = event.xclient.data.l[1] & 1;
            }
            return true;
        }
        return false;
    }

    void GiveData(const XSelectionRequestEvent& request)
    {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = request.display;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // None tells the requestor it gets no data, and it stays so for types other than the
        // offered one.
        reply.xselection.property = None;
        if (request.target == Atom("text/uri-list")) {
            // The data must be in place before the notification below sends the requestor to read
            // it.
            XChangeProperty(FDisplay, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(FUriList.data()),
                            static_cast<int>(FUriList.size()));
            reply.xselection.property = request.property;
        }
        XSendEvent(FDisplay, request.requestor, False, NoEventMask, &reply);
        XFlush(FDisplay);
    }

    ::Display* FDisplay;
    Window FTarget;
    Window FSource = 0;
    std::string FUriList;
    DropAnswer FAnswer;
};

} // namespace

std::optional<DropAnswer> DropFilesOn(const std::string& displayName, unsigned long window, int rootX,
                                      int rootY, const std::vector<std::string>& files)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return std::nullopt;
    std::string uriList;
    for (const std::string& file : files)
        uriList += "file://" + file + "\r\n";
    std::optional<DropAnswer> answer;
    {
        // The inner scope destroys the source's window while the display is still open.
        DragSource source(display, window, uriList);
        answer = source.Drop(rootX, rootY);
    }
    XCloseDisplay(display);
    return answer;
}
