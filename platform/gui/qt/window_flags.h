#pragma once

#include <Qt>

class QWidget;

// Changing the desktop window of a shown widget. The toolkit makes a window anew when its flags change
// (it hides the window and destroys it): the window manager then places the new window as it places any new
// one (openbox a frame higher each time), some managers lose track of its input, and whatever held on to the
// old window loses it. A change that keeps the window's kind (its hints: kept above or not, the buttons of
// its frame) goes to the window the desktop already has instead. For the layer's own sources.

// Whether the program's windows are a Wayland desktop's own clients (not on its X server): the desktop places
// their top-level windows itself, keeps none of them above the others on request, and leaves a shown pop-up
// where it opened it.
bool OnWaylandDesktop();

// Gives the top-level widget the flags. Only a new kind of window (a window becoming a tool window) is made
// anew, which hides it: the caller shows it again once it has set it up.
void ChangeWindowFlags(QWidget& widget, Qt::WindowFlags flags);

// Keeps the top-level widget above the other windows or lets it go back among them; a shown widget stays
// the same window in the same place, a hidden one is kept above once it shows.
void SetKeptAbove(QWidget& widget, bool above);
