#pragma once

#include "support/basic_types.h"

#include <optional>
#include <vector>

// A window that has left the maximized state, as its manager goes on placing it, and what it does next about
// the bounds it goes back to.
struct TUnmaximizedWindow
{
    TRect bounds;            // where the window is now
    std::vector<TRect> kept; // its latest bounds in the normal state, newest last: bounds too once noted
    TRect restoreTo;         // the bounds it goes back to
    TPoint maximizedSize;    // its width and height as last seen maximized
    int restoresLeft;        // how often it may still ask for restoreTo
};
enum class TUnmaximizedStep
{
    Wait,    // still at the maximized size: the manager is yet to size it
    Stay,    // at a size it had before, or at restoreTo's, or out of asks: the restore is done
    AskAgain // at a size of the manager's own choosing: restoreTo is asked for again
};
TUnmaximizedStep NextUnmaximizedStep(const TUnmaximizedWindow& window);

// A top-level form restored from the maximized state comes back at the bounds it had before it was
// maximized, whatever bounds its window manager restores it to: one that took the window as high as its
// work area for maximized up and down (kwin) restores it to a height of its own choosing. The manager may
// size the window after it has told the restore, or before, and go on placing it after: the bounds are asked
// for again as long as it puts the window at a size of its own, a few times at most, so that a manager that
// insists is not fought for ever.
class TMaximizedRestore
{
public:
    // The form is seen maximized, at its maximized size (nothing where it is not at it: on its way there, or
    // where a manager restored it before telling the restore). The bounds it goes back to are taken as it is
    // first seen so: its normal bounds, where it was shown in the normal state (a form shown maximized has
    // none of the user's, and is restored to those its manager keeps); bounds given to it while maximized
    // stand in for them.
    void SeenMaximized(const std::optional<TPoint>& size, const TRect& normalBounds, bool shownMaximized,
                       const std::optional<TRect>& given);
    // The form is seen in the normal state at bounds, kept its latest bounds in that state (newest last): the
    // bounds it asks its manager for now; nothing where it waits for the manager to size it, or the restore
    // is over.
    std::optional<TRect> SeenNormal(const TRect& bounds, const std::vector<TRect>& kept);

private:
    std::optional<TRect> restoreTo_; // the bounds the form goes back to, until the restore is over
    int restoresLeft_ = 0;           // how often they may still be asked for
    bool maximizedSeen_ = false;     // the form was seen maximized since it was last seen normal
    TPoint maximizedSize_;           // its width and height as last seen at its maximized size
};
