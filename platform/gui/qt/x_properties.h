#pragma once

// What the X server holds of the desktop that the toolkit does not tell: the strips the desktop's panels
// reserve along the monitors' edges, the monitors' sizes and the frame the window manager put around a
// window, all in the server's own pixels (the device's, not the toolkit's scaled ones). Nothing without an X
// server. For the layer's own sources.

#include "platform/gui/forms/screen.h"

#include <cstdint>
#include <optional>
#include <vector>

class QScreen;
class QWidget;

// Whether the program's windows are on an X server, where a window manager maps them and says so.
bool OnXServer();
// Whether the program's connection to its X server has broken (the server ended): no request reaches it
// any more. False without an X server.
bool XConnectionBroken();
// Whether a tray shows on the X server: a program holds the selection of a tray of one of its screens.
bool XTrayShown();

// What the desktop reserves along its monitors' edges, in the server's pixels: the strips every window on it
// reserves (those the window manager lists, and where it tells no work area every shown one, its own bar
// among them), and the work area the window manager tells of the current desktop (one rectangle around every
// monitor) with the desktop's size and the windows that may be the manager's own bars; read once and again
// after the desktop's root window has changed (the window manager lists windows there, and says there what
// their strips leave).
struct TDesktopReservations
{
    std::vector<TReservedStrip> Strips;
    TRect Desktop;                 // the root window
    std::optional<TRect> WorkArea; // as the window manager tells it; nothing where it tells none
    std::vector<TRect> Unframed;   // the shown windows no window manager frames, borders included
};
const TDesktopReservations& DesktopReservations();
// A property of a window changed: a root window's makes the strips be read again when next asked for.
void NotePropertyChanged(uint32_t window);

// A monitor of the toolkit's in the server's pixels: its top left corner is where the toolkit has it, its
// size the one the server gives the monitor (the toolkit's size times its scale is a rounding away from it),
// or, where the server tells none, the toolkit's size scaled.
TRect MonitorOnTheDevice(const QScreen& screen);

// Where the top-level window's client area is on the desktop as the server has it now, in its pixels; nothing
// without an X server or a window.
std::optional<TRect> ServerGeometry(const QWidget& window);
// Whether the server shows the top-level window, its window manager's frame mapped around it: a window the
// manager is still framing is not shown yet. Always true without an X server.
bool ShownByTheServer(const QWidget& window);
// Whether the atom names the property in which the window manager keeps a window's states (_NET_WM_STATE).
bool IsWindowStatesProperty(uint32_t atom);
// Whether the window manager holds the top-level window maximized both ways, as its states on the server say
// now.
bool MaximizedByTheManager(const QWidget& window);
// The frame the window manager tells it put around the top-level window; nothing before it has told one.
std::optional<TFrameExtents> ServerFrameExtents(const QWidget& window);
// The frame the window manager put around the shown top-level window, in the toolkit's pixels: the one it
// told the server, as soon as it told it (the toolkit takes it in only as it gets round to it, and rounds it
// to its own pixels on a scaled monitor), else the one the toolkit knows; nothing while it has none.
std::optional<TFrameExtents> FrameAroundWindow(const QWidget& window);
// The frame the window manager will put around the top-level window before it shows it: the one it told, or
// else asked of a manager that answers that question, its answer awaited for a moment. Nothing where it
// gives none in that time. The window's window is made when it has none yet.
std::optional<TFrameExtents> FrameExtentsToCome(QWidget& window);
