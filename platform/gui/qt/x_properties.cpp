/*
 * Asks the X server about the desktop and the program's windows over the connection the toolkit
 * already holds: reserved strips, work area, monitors, and a window's place, frame, state and
 * visibility. Requests go out through xcb and give cookies; the answers are collected later, owned
 * by TReply, and turned into plain vectors, rectangles or extents. Without an X connection nothing
 * is asked and callers get a fallback. Atoms, monitors and desktop reservations are kept in
 * function-local statics between calls. The reservations stay until NotePropertyChanged empties
 * them, and the next DesktopReservations call reads them again.
 */
#include "platform/gui/qt/x_properties.h"

#include "platform/gui/forms/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

// An answer of the X server, freed as the server's library allocated it.
template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

// T is deduced from the reply, so a call site need not name the xcb type. A null reply gives an
// empty pointer, which callers test before reading; free is then not called.
template <typename T> TReply<T> Owned(T* reply)
{
    return TReply<T>(reply, &std::free);
}

// Null when there is no application object, when it is not a QGuiApplication, or when the toolkit
// runs on a platform other than X11. The connection belongs to the toolkit and must not be closed
// here.
xcb_connection_t* Connection()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The first use of a name waits for the server's answer; later uses come from the map. An atom
// keeps its number while the server runs, so entries need no renewal.
xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name)
{
    static std::map<std::string, xcb_atom_t> atoms;
    if (const auto found = atoms.find(name); found != atoms.end())
        return found->second;
    // The 0 (only_if_exists) has the server create an atom nobody has named yet, so XCB_ATOM_NONE
    // stands only for a failed request.
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
        nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    atoms[name] = atom;
    return atom;
}

// Sends the question only; Values collects the answer, so several properties can be asked before
// the first wait. The length counts 32-bit units: 4 asks for up to 16 bytes, and whatever lies
// beyond is left out. The 0 before the window keeps the property in place after reading.
xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window, const char* name,
                                      xcb_atom_t type, uint32_t longs)
{
    return xcb_get_property(connection, 0, window, Atom(connection, name), type, 0, longs);
}

// The 32-bit values of a property asked for; empty when the window has none.
std::vector<uint32_t> Values(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    // The reply is null when the request failed, as for a window destroyed meanwhile. A missing
    // property answers with format 0, and one of another type with no value bytes, so these cases
    // come out empty as well.
    const auto reply = Owned(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 32)
        return {};
    // The pointer leads into the reply's own memory, so the values are copied into the vector
    // before the reply is freed. The length is in bytes: 16 bytes make 4 values.
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Takes the first screen of the server's setup; the desktop questions here concern that screen's
// root alone.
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
    // With fewer than four values the widths are incomplete, so the window reserves nothing. From
    // twelve on, the begins and ends follow in pairs: 4 and 5 for left, 6 and 7 for right, 8 and 9
    // for top, 10 and 11 for bottom.
    if (strut.size() < 4)
        return {};
    const auto value = [&strut](size_t i) { return static_cast<int>(strut[i]); };
    const bool partial = strut.size() >= 12;
    const auto from = [&](size_t i) { return partial ? value(i) : 0; };
    // The strut names its last pixel while the rectangle ends one past it, hence the + 1: a bar
    // from 0 to 1919 gives the span 0 to 1920.
    const auto to = [&](size_t i, int length) { return partial ? value(i) + 1 : length; };
    std::vector<TReservedStrip> strips;
    if (value(0) > 0)
        strips.push_back({TScreenEdge::Left, Rect(0, from(4), value(0), to(5, desktopHeight))});
    // Widths count inwards from the edge of the whole desktop, not of a monitor. A right strut of
    // 40 on a desktop 1920 wide gives a strip from 1880 to 1920.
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

// The windows the window manager lists as its clients.
std::vector<uint32_t> ReadClientList(xcb_connection_t* connection, xcb_window_t root)
{
    // Counted in 32-bit values, one per window; windows past this number are not read.
    constexpr uint32_t manyWindows = 4096;
    return Values(connection,
                  AskProperty(connection, root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, manyWindows));
}

// The windows the window is parent of, of the server's answer to the question.
std::vector<uint32_t> Children(xcb_connection_t* connection, xcb_query_tree_cookie_t asked)
{
    // Null when the window has gone since it was listed; it then counts as having no children.
    const auto tree = Owned(xcb_query_tree_reply(connection, asked, nullptr));
    const xcb_window_t* children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
    return children ? std::vector<uint32_t>(children, children + xcb_query_tree_children_length(tree.get()))
                    : std::vector<uint32_t>();
}

// The shown windows that stand on the root window, and those they hold: a manager that tells no work area
// (i3) leaves its own bar out of its client list, and frames it.
std::vector<uint32_t> ReadShownWindowsOnTheRoot(xcb_connection_t* connection, xcb_window_t root)
{
    // Goes two levels down: the root's children, then the children of each, where a window inside
    // a manager's frame is found.
    std::vector<uint32_t> windows = Children(connection, xcb_query_tree(connection, root));
    // Every window is asked at once, the answers read after: one wait for all.
    std::vector<xcb_query_tree_cookie_t> trees;
    for (const uint32_t window : windows)
        trees.push_back(xcb_query_tree(connection, window));
    // The walk is over the cookies, not over windows, because windows grows inside the loop.
    for (const xcb_query_tree_cookie_t tree : trees) {
        const std::vector<uint32_t> held = Children(connection, tree);
        windows.insert(windows.end(), held.begin(), held.end());
    }
    // asked runs parallel to windows, so the answer at i belongs to the window at i. This holds
    // only while windows is left unchanged from here on.
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    for (const uint32_t window : windows)
        asked.push_back(xcb_get_window_attributes(connection, window));
    std::vector<uint32_t> shown;
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto attributes = Owned(xcb_get_window_attributes_reply(connection, asked[i], nullptr));
        // Viewable means that the window and all its ancestors are mapped, so a window inside a
        // hidden frame is left out. One destroyed meanwhile has no attributes and drops out too.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            shown.push_back(windows[i]);
    }
    return shown;
}

// Desktop gives the size from which right and bottom strips are measured. A window listed twice,
// once as a client and once as found on the root, adds its strips twice.
std::vector<TReservedStrip> ReadReservedStrips(xcb_connection_t* connection,
                                               const std::vector<uint32_t>& windows, const TRect& desktop)
{
    // Every window is asked at once, the answers read after: one wait for all.
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> asked;
    for (const uint32_t window : windows)
        asked.emplace_back(AskProperty(connection, window, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, 12),
                           AskProperty(connection, window, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, 4));
    std::vector<TReservedStrip> strips;
    for (const auto& [partial, whole] : asked) {
        // Both answers are collected even when the partial strut is enough, since xcb holds an
        // answer until it is fetched. The partial strut wins when it has all twelve values, as it
        // tells how far along the edge the strip reaches; otherwise the four-value one is used.
        const std::vector<uint32_t> partialStrut = Values(connection, partial);
        const std::vector<uint32_t> wholeStrut = Values(connection, whole);
        const std::vector<TReservedStrip> found = StripsOfStrut(
            partialStrut.size() >= 12 ? partialStrut : wholeStrut, desktop.Width(), desktop.Height());
        strips.insert(strips.end(), found.begin(), found.end());
    }
    return strips;
}

// The work area the window manager tells of the current desktop: x, y, width and height of each desktop's.
std::optional<TRect> ReadWorkArea(xcb_connection_t* connection, xcb_window_t root)
{
    // Room for 64 desktops of four values each.
    constexpr uint32_t manyDesktops = 4 * 64;
    const xcb_get_property_cookie_t current =
        AskProperty(connection, root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, 1);
    const xcb_get_property_cookie_t areas =
        AskProperty(connection, root, "_NET_WORKAREA", XCB_ATOM_CARDINAL, manyDesktops);
    const std::vector<uint32_t> desktop = Values(connection, current);
    const std::vector<uint32_t> area = Values(connection, areas);
    // Desktop 2 has its values at 8 to 11. A manager that names no current desktop is taken to be
    // on the first.
    const size_t at = 4 * (desktop.empty() ? 0 : desktop.front());
    // Too few values for the current desktop, or no work area property at all, gives nothing,
    // which sends ReadDesktopReservations looking for strips on the root.
    if (at + 4 > area.size())
        return std::nullopt;
    const auto value = [&area, at](size_t i) { return static_cast<int>(area[at + i]); };
    // Bounds takes a position and a size, as the property has them; Rect, used for the strips,
    // takes the four edges.
    return Bounds(value(0), value(1), value(2), value(3));
}

// The windows shown on the desktop that no window manager frames: those that stand on the root window
// and pass the manager by.
std::vector<TRect> ReadUnframedWindows(xcb_connection_t* connection, xcb_window_t root)
{
    const auto tree = Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return {};
    // The children lie inside the tree reply, so tree must outlive both loops that read them.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Every window is asked at once, the answers read after: one wait for all.
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    for (int i = 0; i < count; ++i)
        asked.push_back(xcb_get_window_attributes(connection, children[i]));
    std::vector<xcb_get_geometry_cookie_t> shown;
    for (int i = 0; i < count; ++i) {
        const auto attributes =
            Owned(xcb_get_window_attributes_reply(connection, asked[static_cast<size_t>(i)], nullptr));
        // Override-redirect is the flag by which a window tells the manager to leave it alone, as
        // menus and tooltips do. The geometry is asked only of windows that pass, and again in one
        // batch.
        if (attributes && attributes->override_redirect && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            shown.push_back(xcb_get_geometry(connection, children[i]));
    }
    std::vector<TRect> windows;
    for (const xcb_get_geometry_cookie_t cookie : shown) {
        const auto geometry = Owned(xcb_get_geometry_reply(connection, cookie, nullptr));
        // The server's position is the outer corner of the border, but its size leaves the border
        // out. A window 100 wide with a border of 1 covers 102 pixels.
        if (geometry)
            windows.push_back(Bounds(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                                     geometry->height + 2 * geometry->border_width));
    }
    return windows;
}

// Puts together one snapshot of the desktop. The work area decides what else is read: with one,
// the unframed windows are collected and only the manager's clients are asked for struts; without
// one, the windows found on the root are asked as well. If the root's size cannot be had, the
// snapshot is empty.
TDesktopReservations ReadDesktopReservations(xcb_connection_t* connection)
{
    const xcb_window_t root = RootWindow(connection);
    const auto geometry =
        Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr));
    if (!geometry)
        return {};
    TDesktopReservations reservations;
    reservations.Desktop = Bounds(0, 0, geometry->width, geometry->height);
    reservations.WorkArea = ReadWorkArea(connection, root);
    std::vector<uint32_t> windows = ReadClientList(connection, root);
    if (reservations.WorkArea) {
        reservations.Unframed = ReadUnframedWindows(connection, root);
    } else {
        const std::vector<uint32_t> shown = ReadShownWindowsOnTheRoot(connection, root);
        windows.insert(windows.end(), shown.begin(), shown.end());
    }
    reservations.Strips = ReadReservedStrips(connection, windows, reservations.Desktop);
    return reservations;
}

// The frame a window manager told for the window: left, right, top and bottom in the property.
std::optional<TFrameExtents> FrameOfWindow(xcb_connection_t* connection, xcb_window_t window)
{
    const std::vector<uint32_t> frame =
        Values(connection, AskProperty(connection, window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4));
    if (frame.size() < 4)
        return std::nullopt;
    // The property's order is left, right, top, bottom, while the extents take left, top, right,
    // bottom, so indices 1 and 2 change places: 1, 2, 30, 4 becomes left 1, top 30, right 2,
    // bottom 4.
    return TFrameExtents{static_cast<int>(frame[0]), static_cast<int>(frame[2]), static_cast<int>(frame[1]),
                         static_cast<int>(frame[3])};
}

// The frame of the window manager's frame window around the window: the outermost window holding it below
// the root. Nothing where the window is the outermost itself.
std::optional<TFrameExtents> FrameByItsWindow(xcb_connection_t* connection, xcb_window_t window)
{
    // Climbs one parent per round, each with its own wait, because the next window to ask is known
    // only from the answer. It stops at the window whose parent is the root.
    xcb_window_t frame = window;
    for (;;) {
        const auto tree = Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree)
            return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    if (frame == window)
        return std::nullopt;
    // Where the window's own corner falls inside the frame window; that offset is the left and top
    // of the frame.
    const xcb_translate_coordinates_cookie_t offset =
        xcb_translate_coordinates(connection, window, frame, 0, 0);
    const xcb_get_geometry_cookie_t outer = xcb_get_geometry(connection, frame);
    const xcb_get_geometry_cookie_t inner = xcb_get_geometry(connection, window);
    const auto offsetReply = Owned(xcb_translate_coordinates_reply(connection, offset, nullptr));
    const auto outerReply = Owned(xcb_get_geometry_reply(connection, outer, nullptr));
    const auto innerReply = Owned(xcb_get_geometry_reply(connection, inner, nullptr));
    if (!offsetReply || !outerReply || !innerReply)
        return std::nullopt;
    const int left = offsetReply->dst_x;
    const int top = offsetReply->dst_y;
    // Right and bottom are what remains of the outer size. With an outer size of 808 by 634, an
    // inner of 800 by 600 and an offset of 4, 30, both come to 4.
    return TFrameExtents{left, top, outerReply->width - innerReply->width - left,
                         outerReply->height - innerReply->height - top};
}

// Whether the window manager names the hint among those it supports.
bool ManagerSupports(xcb_connection_t* connection, xcb_window_t root, const char* hint)
{
    // The hints are atoms, one value each. A manager that leaves the list out supports nothing by
    // this test.
    constexpr uint32_t manyHints = 1024;
    const std::vector<uint32_t> supported =
        Values(connection, AskProperty(connection, root, "_NET_SUPPORTED", XCB_ATOM_ATOM, manyHints));
    return std::find(supported.begin(), supported.end(), Atom(connection, hint)) != supported.end();
}

// The monitors the server tells (its RandR extension's), in its pixels; empty where it tells none.
std::vector<TRect> ReadMonitors(xcb_connection_t* connection)
{
    // This answer is kept by xcb with the connection, so it must not be freed and is not wrapped
    // in Owned.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present)
        return {};
    // The 1 asks for active monitors only.
    const auto reply = Owned(xcb_randr_get_monitors_reply(
        connection, xcb_randr_get_monitors(connection, RootWindow(connection), 1), nullptr));
    if (!reply)
        return {};
    std::vector<TRect> monitors;
    for (xcb_randr_monitor_info_iterator_t it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
         xcb_randr_monitor_info_next(&it))
        monitors.push_back(Bounds(it.data->x, it.data->y, it.data->width, it.data->height));
    return monitors;
}

// The monitors the server told, asked again once the toolkit's monitors have changed.
const std::vector<TRect>& ToldMonitors()
{
    static std::vector<QRect> toolkitMonitors;
    static std::vector<TRect> told;
    std::vector<QRect> now;
    for (const QScreen* screen : QGuiApplication::screens())
        now.push_back(screen->geometry());
    // Compares geometries alone, so the server is asked only when a screen comes, goes, moves or
    // changes size in the toolkit's view. The returned reference stays valid, but its contents are
    // replaced on such a change.
    if (now != toolkitMonitors) {
        toolkitMonitors = now;
        xcb_connection_t* connection = Connection();
        told = connection ? ReadMonitors(connection) : std::vector<TRect>();
    }
    return told;
}

// The reservations read last; nothing while they are to be read again.
std::optional<TDesktopReservations>& KnownReservations()
{
    // Kept behind a function so that DesktopReservations, which fills it, and NotePropertyChanged,
    // which empties it, share one value.
    static std::optional<TDesktopReservations> reservations;
    return reservations;
}

} // namespace

bool OnXServer()
{
    return Connection() != nullptr;
}

// False without an X connection, as there is nothing to break. Once xcb reports an error, the
// connection stays unusable.
bool XConnectionBroken()
{
    xcb_connection_t* connection = Connection();
    return connection && xcb_connection_has_error(connection) != 0;
}

// A tray is found by its owner: the program showing one holds the selection named after its
// screen, _NET_SYSTEM_TRAY_S0 for the first, S1 for the next. The owner is asked afresh on each
// call, since a tray can start or quit at any time.
bool XTrayShown()
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return false;
    int screen = 0;
    for (xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem;
         xcb_screen_next(&roots), ++screen) {
        const xcb_atom_t selection = Atom(connection, "_NET_SYSTEM_TRAY_S" + std::to_string(screen));
        const auto owner = Owned(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr));
        if (owner && owner->owner != XCB_WINDOW_NONE)
            return true;
    }
    return false;
}

// Reads on the first call and after a reset, and keeps an empty result just as well. The reference
// leads into the shared value, so it must not be held across a NotePropertyChanged, which destroys
// what it refers to.
const TDesktopReservations& DesktopReservations()
{
    std::optional<TDesktopReservations>& known = KnownReservations();
    if (!known) {
        xcb_connection_t* connection = Connection();
        known = connection ? ReadDesktopReservations(connection) : TDesktopReservations{};
    }
    return *known;
}

// The work area, the current desktop and the client list are properties of the root, so a change
// to any root property drops the snapshot. Nothing is read here: a burst of changes costs one
// reading, at the next DesktopReservations.
void NotePropertyChanged(uint32_t window)
{
    xcb_connection_t* connection = Connection();
    if (connection && window == RootWindow(connection))
        KnownReservations().reset();
}

TRect MonitorOnTheDevice(const QScreen& screen)
{
    const QRect logical = screen.geometry();
    const double scale = screen.devicePixelRatio();
    // Only the size is scaled: the toolkit leaves a screen's origin in the server's pixels.
    const TRect scaled =
        Bounds(logical.x(), logical.y(), static_cast<int>(std::lround(logical.width() * scale)),
               static_cast<int>(std::lround(logical.height() * scale)));
    // The toolkit's size is the server's divided by the scale and rounded: scaled back, it is within a scale
    // of the server's.
    const auto near = [scale](int a, int b) { return std::abs(a - b) <= std::ceil(scale); };
    // The origin must match exactly, the size only nearly. At scale 1.5 a width of 2560 becomes
    // 1707 in the toolkit and 2561 scaled back; the difference of 1 is within the allowed 2, so
    // the server's own 2560 is returned. Without a match the scaled estimate has to do.
    for (const TRect& monitor : ToldMonitors())
        if (monitor.Left == scaled.Left && monitor.Top == scaled.Top &&
            near(monitor.Width(), scaled.Width()) && near(monitor.Height(), scaled.Height()))
            return monitor;
    return scaled;
}

std::optional<TRect> ServerGeometry(const QWidget& window)
{
    xcb_connection_t* connection = Connection();
    // The created check comes before winId(), which would otherwise make a native window merely to
    // answer a question.
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // A window's own geometry is relative to its parent, which may be the manager's frame, so the
    // place is translated to the root and only the size comes from the geometry. Both are in the
    // server's pixels.
    const xcb_translate_coordinates_cookie_t place =
        xcb_translate_coordinates(connection, id, RootWindow(connection), 0, 0);
    const xcb_get_geometry_cookie_t size = xcb_get_geometry(connection, id);
    const auto placeReply = Owned(xcb_translate_coordinates_reply(connection, place, nullptr));
    const auto sizeReply = Owned(xcb_get_geometry_reply(connection, size, nullptr));
    if (!placeReply || !sizeReply)
        return std::nullopt;
    return Bounds(placeReply->dst_x, placeReply->dst_y, sizeReply->width, sizeReply->height);
}

bool ShownByTheServer(const QWidget& window)
{
    xcb_connection_t* connection = Connection();
    // Where the server cannot be asked the answer is true, so that callers do not wait for a
    // showing nobody will report. A request that fails answers false.
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return true;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto reply =
        Owned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Atom numbers are given out by the running server, so the number from a property event is
// compared with a looked-up atom rather than a constant.
bool IsWindowStatesProperty(uint32_t atom)
{
    xcb_connection_t* connection = Connection();
    return connection && atom == Atom(connection, "_NET_WM_STATE");
}

bool MaximizedByTheManager(const QWidget& window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return false;
    constexpr uint32_t manyStates = 32;
    const std::vector<uint32_t> states =
        Values(connection, AskProperty(connection, static_cast<xcb_window_t>(window.winId()), "_NET_WM_STATE",
                                       XCB_ATOM_ATOM, manyStates));
    const auto holds = [&](const char* state) {
        return std::find(states.begin(), states.end(), Atom(connection, state)) != states.end();
    };
    // Both directions are needed: a window maximized only in height, say, does not count.
    return holds("_NET_WM_STATE_MAXIMIZED_HORZ") && holds("_NET_WM_STATE_MAXIMIZED_VERT");
}

std::optional<TFrameExtents> ServerFrameExtents(const QWidget& window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The manager's own word comes first, even if it tells a frame of zeros.
    if (const std::optional<TFrameExtents> told = FrameOfWindow(connection, id))
        return told;
    // A window manager that tells no frame (the compositor's on a desktop that is not the X server's own)
    // still puts its frame window around the window.
    if (ManagerSupports(connection, RootWindow(connection), "_NET_FRAME_EXTENTS"))
        return std::nullopt;
    return FrameByItsWindow(connection, id);
}

std::optional<TFrameExtents> FrameAroundWindow(const QWidget& window)
{
    // The server counts in device pixels, so its extents are converted by the window's scale
    // before use.
    if (const std::optional<TFrameExtents> device = ServerFrameExtents(window))
        return FrameInToolkitPixels(*device, window.devicePixelRatioF());
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    // Equal rectangles mean that the toolkit knows of no frame, which is reported as nothing, not
    // as a frame of zeros.
    if (frame == client)
        return std::nullopt;
    // QRect's right and bottom name the last pixel inside, on both rectangles, so the differences
    // need no correction: 903 less 899 is 4.
    return TFrameExtents{client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Learns the frame before the window is shown, by asking the manager to estimate it. It blocks the
// calling thread while polling, for about a quarter of a second at most, and reads the property
// itself, so no toolkit event has to be handled meanwhile.
std::optional<TFrameExtents> FrameExtentsToCome(QWidget& window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window.isWindow())
        return std::nullopt;
    // There is no created check here: winId() makes the native window if need be, as the manager
    // has to have a window to put the property on.
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (const std::optional<TFrameExtents> told = FrameOfWindow(connection, id))
        return told;
    const xcb_window_t root = RootWindow(connection);
    if (!ManagerSupports(connection, root, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    // Zeroed first, because the five data values are sent along with the message.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // The message goes to the root but names the window inside it. The two substructure masks are
    // what a window manager listens with on the root, and so bring the message to it.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    // A manager answers at once; one held up by a loaded machine leaves the frame to be fitted once it is on.
    constexpr auto answerTime = std::chrono::milliseconds(250);
    const auto deadline = std::chrono::steady_clock::now() + answerTime;
    for (;;) {
        // Read before the deadline is tested, so an answer that arrived during the last sleep is
        // still taken.
        if (const std::optional<TFrameExtents> told = FrameOfWindow(connection, id))
            return told;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
