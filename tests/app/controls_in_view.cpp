/*
 * Lists the controls a user can see in a window and tells whether one of them can be brought fully
 * into view. The first walks down the tree of controls; the second walks up from a control and
 * changes scroll positions on its way.
 */
#include "controls_in_view.h"

#include "platform/gui/standard/scroll_box.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/win_control.h"

#include <sstream>

namespace {

bool Holds(const TRect& outer, const TRect& inner)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

std::string Describe(const TRect& r)
{
    std::ostringstream text;
    text << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height();
    return text.str();
}

// A hidden or empty control is skipped with all it contains. One that has children is never listed
// itself, even when none of them shows.
void AddShowing(TWinControl& parent, std::vector<TControl*>& found)
{
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        if (!control->Visible() || control->Width() <= 0 || control->Height() <= 0)
            continue;
        if (dynamic_cast<TCustomLabel*>(control) && control->Text().empty())
            continue; // a label without text shows nothing
        TWinControl* windowed = control->AsWinControl();
        if (windowed && windowed->ControlCount() > 0)
            AddShowing(*windowed, found);
        else
            found.push_back(control);
    }
}

} // namespace

std::vector<TControl*> ShowingLeafControls(TWinControl& parent)
{
    std::vector<TControl*> found;
    AddShowing(parent, found);
    return found;
}

std::string WhatHidesControl(TControl& control, TWinControl& window)
{
    for (TWinControl* parent = control.Parent(); parent && parent != &window; parent = parent->Parent())
        if (auto* box = dynamic_cast<TScrollingWinControl*>(parent))
            box->ScrollInView(&control);
    // Read after the scrolling, which can move the control.
    TRect place = control.BoundsRect();
    for (TWinControl* parent = control.Parent(); parent; parent = parent->Parent()) {
        if (!Holds(parent->ClientRect(), place))
            return (parent->Name().empty() ? std::string(parent->ClassName()) : parent->Name()) + " shows " +
                   Describe(parent->ClientRect()) + " of " + Describe(place);
        // The window's own client area has been checked by now, so the walk can end.
        if (parent == &window || !parent->Parent())
            break;
        const TPoint origin = parent->ClientToParent({place.Left, place.Top}, parent->Parent());
        // Only the origin is converted: a 50x20 control at 10,5 in a panel whose client area
        // starts at 100,40 becomes 110,45 50x20.
        place = Bounds(origin.X, origin.Y, place.Width(), place.Height());
    }
    return "";
}
