#pragma once

// What the window manager tells a top-level window in the window's properties: the frame it put around the
// window and the window's state. The toolkit takes them in without telling the window, and a window
// manager may set them only after it has shown the window; each change reaches the program's top-level
// window as a posted CM_WMPROPERTYCHANGED, which comes once the toolkit has read the change. The manager's
// unmapping and mapping of a window go to the minimize watch (minimize_watch.h), its setting and deleting of
// a window's states to the maximize watch (maximize_watch.h), the changes of the desktop's root window to
// what the program knows of its panels (x_properties.h). For the layer's own sources.

// Starts listening, once for the running application; without an X server there is nothing to hear.
void WatchWindowManagerNotes();
