#include "platform/gui/qt/x_properties.h"

#include "platform/gui/forms/screen.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using TReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

xcb_connection_t* Connection()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name)
{
    static std::map<std::string, xcb_atom_t> atoms;
    if (const auto found = atoms.find(name); found != atoms.end())
        return found->second;
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    atoms[name] = atom;
    return atom;
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window, const char* name,
                                      xcb_atom_t type, uint32_t longs)
{
    return xcb_get_property(connection, 0, window, Atom(connection, name), type, 0, longs);
}

// The 32-bit values of a property asked for; empty when the window has none.
std::vector<uint32_t> Values(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    const TReply reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t RootWindow(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The strips of a window's strut: left, right, top, bottom, then where each strip begins and ends along its
// edge (its last pixel); a strut of four values reaches along the whole edge.
std::vector<TReservedStrip> StripsOfStrut(const std::vector<uint32_t>& strut, int desktopWidth,
                                          int desktopHeight)
{
    if (strut.size() < 4)
        return {};
    const auto value = [&strut](size_t i) { return static_cast<int>(strut[i]); };
    const bool partial = strut.size() >= 12;
    const auto from = [&](size_t i) { return partial ? value(i) : 0; };
    const auto to = [&](size_t i, int length) { return partial ? value(i) + 1 : length; };
    std::vector<TReservedStrip> strips;
    if (value(0) > 0)
        strips.push_back({TScreenEdge::Left, Rect(0, from(4), value(0), to(5, desktopHeight))});
    if (value(1) > 0)
        strips.push_back(
            {TScreenEdge::Right, Rect(desktopWidth - value(1), from(6), desktopWidth, to(7, desktopHeight))});
    if (value(2) > 0)
        strips.push_back({TScreenEdge::Top, Rect(from(8), 0, to(9, desktopWidth), value(2))});
    if (value(3) > 0)
        strips.push_back({TScreenEdge::Bottom,
                          Rect(from(10), desktopHeight - value(3), to(11, desktopWidth), desktopHeight)});
    return strips;
}

std::vector<TReservedStrip> ReadReservedStrips(xcb_connection_t* connection)
{
    const xcb_window_t root = RootWindow(connection);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> desktop(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr), &std::free);
    if (!desktop)
        return {};
    constexpr uint32_t manyWindows = 4096;
    const std::vector<uint32_t> windows =
        Values(connection, AskProperty(connection, root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, manyWindows));
    // Every window is asked at once, the answers read after: one wait for all.
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> asked;
    for (const uint32_t window : windows)
        asked.emplace_back(AskProperty(connection, window, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, 12),
                           AskProperty(connection, window, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, 4));
    std::vector<TReservedStrip> strips;
    for (const auto& [partial, whole] : asked) {
        const std::vector<uint32_t> partialStrut = Values(connection, partial);
        const std::vector<uint32_t> wholeStrut = Values(connection, whole);
        const std::vector<TReservedStrip> found = StripsOfStrut(
            partialStrut.size() >= 12 ? partialStrut : wholeStrut, desktop->width, desktop->height);
        strips.insert(strips.end(), found.begin(), found.end());
    }
    return strips;
}

// The strips read last; nothing while they are to be read again.
std::optional<std::vector<TReservedStrip>>& KnownStrips()
{
    static std::optional<std::vector<TReservedStrip>> strips;
    return strips;
}

} // namespace

bool OnXServer()
{
    return Connection() != nullptr;
}

const std::vector<TReservedStrip>& ReservedStrips()
{
    std::optional<std::vector<TReservedStrip>>& known = KnownStrips();
    if (!known) {
        xcb_connection_t* connection = Connection();
        known = connection ? ReadReservedStrips(connection) : std::vector<TReservedStrip>{};
    }
    return *known;
}

void NotePropertyChanged(uint32_t window)
{
    xcb_connection_t* connection = Connection();
    if (connection && window == RootWindow(connection))
        KnownStrips().reset();
}

std::optional<TFrameExtents> ServerFrameExtents(const QWidget& window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    // Left, right, top, bottom.
    const std::vector<uint32_t> frame =
        Values(connection, AskProperty(connection, static_cast<xcb_window_t>(window.winId()),
                                       "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4));
    if (frame.size() < 4)
        return std::nullopt;
    return TFrameExtents{static_cast<int>(frame[0]), static_cast<int>(frame[2]), static_cast<int>(frame[1]),
                         static_cast<int>(frame[3])};
}
