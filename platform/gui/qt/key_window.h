#pragma once

// The window the X server sent the last key to. The toolkit sends a key to the window it believes has the
// keyboard, and it believes so of a window as soon as it has asked the window manager to activate it; when
// the manager is late (a loaded machine) or declines, and the window hides meanwhile, the toolkit goes on
// sending the keys to that hidden window. The window the server sent them to is the one that has the
// keyboard. For the layer's own sources.

class QWidget;

// Starts watching which window the keys go to, once for the running application; without an X server
// there is nothing to watch.
void WatchKeyWindows();
// The widget of the window the last key was sent to; nullptr when not known.
QWidget* WindowOfLastKey();
