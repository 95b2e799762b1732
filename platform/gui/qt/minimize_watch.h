#pragma once

// A top-level window the program minimized, as the window manager deals with it. The toolkit learns that a
// window is minimized or shown again from the window's WM_STATE property, which it reads only when it gets
// to the property's change: a program busy until the manager has minimized the window and shown it again (the
// user brought it straight back) reads the shown state for both changes, hears of no change, and keeps the
// window minimized as the program asked. The X server's own notices tell it apart: a window the manager
// unmapped after the program asked to minimize it, and mapped again, is shown; the toolkit is told so. For
// the layer's own sources.

#include <cstdint>

class QWidget;

// The program asks the window manager for a top-level window's state: minimized, or anything else (shown,
// restored, maximized, hidden).
void NoteMinimizeRequest(const QWidget& window, bool minimize);
// The X server unmapped or mapped a window, as its notice arrives; the toolkit handles the notice after.
void NoteWindowUnmapped(uint32_t window);
void NoteWindowMapped(uint32_t window);
