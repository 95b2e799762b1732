#pragma once

#include <functional>

// A window manager may frame a top-level window in steps, telling a place at each (i3: in a frame of its own
// off the screen, not mapped yet, then where the window goes, and only then does it tell the window where
// it went). A place told before the server shows the window is one of those steps, not where the manager
// put it: it is held back, and taken once the server has exposed the window and the toolkit has heard of the
// place the server has for it. For the layer's own sources.
class TPlaceWhileFramed
{
public:
    // A place of the shown window was told: whether the window takes it now, which it does where the server
    // shows the window. A place told before is held back.
    bool Told(bool shownByTheServer);
    // The server exposed the window: whether a place held back is taken now, the toolkit having heard of the
    // place the server has for the window. heardOf is asked only while a place is held back (it asks the
    // server).
    bool Exposed(const std::function<bool()>& heardOf);
    // Whether a place told is held back, not taken yet.
    bool HeldBack() const { return heldBack_; }

private:
    bool heldBack_ = false; // a place was told before the server showed the window
};
