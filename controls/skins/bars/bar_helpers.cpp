/*
 * Answers questions about a toolbar's items, viewers, dock and child controls, mostly by walking a
 * view's viewers in order. In that flat order a group's viewer stands before those of its members,
 * and both the group bounds and the drop search depend on it. GetDropPosition joins the two:
 * ViewerForDrop turns a point into a viewer of the root level, then GetGroupItemRect gives the
 * area whose halves decide between inserting before and after. Nothing is stored between calls,
 * and a missing view, item or window gives an empty, zero, false or -1 answer.
 */
#include "controls/skins/bars/bar_helpers.h"

#include "controls/skins/items/label_items.h"
#include "controls/skins/paint/item_painting.h"
#include "controls/toolbars/bars/chevron_item.h"
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/docks/dockable_window.h"
#include "controls/toolbars/items/item_classes.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/view.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

namespace {

// An empty rectangle adds nothing. Without these checks a union started from an empty rectangle at
// 0, 0 would always reach back to that corner: joined with {10, 5, 30, 25} it would begin at 0, 0
// instead of 10, 5.
TRect UnionOf(const TRect& a, const TRect& b)
{
    if (IsRectEmpty(a))
        return b;
    if (IsRectEmpty(b))
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

int ExtentAlong(const TBarItemViewer& viewer, bool vertical)
{
    const TRect& r = viewer.BoundsRect();
    return vertical ? r.Height() : r.Width();
}

// A skinned viewer gives its own answer through the interface, which takes precedence over the
// plain ImageShown.
bool ShowsImage(TBarItemViewer& viewer)
{
    if (auto* skinned = dynamic_cast<IQvSkinnedItemViewer*>(&viewer))
        return skinned->GetImageShown();
    return viewer.ImageShown();
}

} // namespace

TRect GetGroupItemRect(TBarItemViewer* viewer, TBarCustomItem* parentItem)
{
    if (!viewer)
        return {};
    if (!dynamic_cast<TBarGroupItem*>(viewer->Item()))
        return viewer->BoundsRect();
    TBarView* view = viewer->View();
    TRect result;
    // Members of nested groups count too, because the scan ends only at the next viewer whose item
    // is a direct child of parentItem. The viewers of nested groups themselves are left out. A
    // group without visible members gives an empty rectangle.
    for (int i = view->IndexOf(viewer) + 1; i < view->ViewerCount(); ++i) {
        TBarItemViewer* member = view->Viewers(i);
        if (member->Item()->Parent() == parentItem)
            break;
        if (member->Show() && !dynamic_cast<TBarGroupItem*>(member->Item()))
            result = UnionOf(result, member->BoundsRect());
    }
    return result;
}

TBarItemViewer* ViewerForDrop(TBarCustomItem* parentItem, TBarView* view, TPoint p, bool skipGroupMembers)
{
    if (!parentItem || !view)
        return nullptr;
    TBarItemViewer* viewer = view->ViewerFromPoint(p);
    if (!viewer || !skipGroupMembers || dynamic_cast<TBarChevronItemViewer*>(viewer) ||
        viewer->Item()->Parent() == parentItem)
        return viewer;
    // The walk back starts at the viewer itself, so a group's own viewer is its own answer.
    for (int i = view->IndexOf(viewer); i >= 0; --i) {
        if (dynamic_cast<TBarGroupItem*>(view->Viewers(i)->Item()))
            return view->Viewers(i);
    }
    return nullptr;
}

void GetDropPosition(TBarCustomItem* rootItem, TBarView* view, TPoint p, TBarItemViewer*& dropViewer,
                     int& dropIndex, TRect& dropMarkRect)
{
    // The outputs are reset first, so a caller sees -1 and an empty mark when no viewer is found.
    dropIndex = -1;
    dropMarkRect = {};
    dropViewer = ViewerForDrop(rootItem, view, p, true);
    if (!dropViewer)
        return;
    constexpr int markThickness = 4;
    dropIndex = rootItem->IndexOf(dropViewer->Item());
    const TRect r = GetGroupItemRect(dropViewer, rootItem);
    if (view->Orientation() == tbvoVertical) {
        // For a viewer from 40 to 80 along the bar the middle is 60. With root index 2, a point at
        // 65 gives index 3 and a mark from 80 to 84; a point at exactly 60 still counts as before,
        // giving index 2 and a mark from 40 to 44.
        const bool after = p.Y > (r.Top + r.Bottom) / 2;
        const int row = after ? r.Bottom : r.Top;
        dropIndex += after ? 1 : 0;
        dropMarkRect = {0, row, view->BaseSize().X, row + markThickness};
    } else {
        const bool after = p.X > (r.Left + r.Right) / 2;
        const int column = after ? r.Right : r.Left;
        dropIndex += after ? 1 : 0;
        dropMarkRect = {column, 0, column + markThickness, view->BaseSize().Y};
    }
}

TBarItemViewer* GetRightAlignInfo(TBarView* view, std::vector<TBarItemViewer*>* list, bool vertical,
                                  int& totalSize, int& rightAlignedSize)
{
    if (list)
        list->clear();
    // Both sums are set before the view is checked, so they are defined for a null view as well.
    totalSize = 0;
    rightAlignedSize = 0;
    TBarItemViewer* spacer = nullptr;
    if (!view)
        return nullptr;
    for (int i = 0; i < view->ViewerCount(); ++i) {
        TBarItemViewer* viewer = view->Viewers(i);
        if (!viewer->Show())
            continue;
        const int extent = ExtentAlong(*viewer, vertical);
        totalSize += extent;
        if (!spacer && dynamic_cast<TQvRightAlignSpacerItem*>(viewer->Item()))
            spacer = viewer;
        // The spacer itself belongs to the right-aligned part, and a later spacer is counted like
        // any other viewer. Visible extents of 30, 20 for the spacer and 50 give a total of 100
        // and a right-aligned size of 70.
        if (spacer) {
            if (list)
                list->push_back(viewer);
            rightAlignedSize += extent;
        }
    }
    return spacer;
}

TBarControlItem* FindControlItem(TBarCustomItem* parentItem, TControl* control, bool recurse)
{
    if (!parentItem)
        return nullptr;
    // Groups are searched depth first before the direct children, so a match inside a group wins
    // over one at this level. A null control matches the first control item that hosts none.
    if (recurse) {
        for (int i = 0; i < parentItem->Count(); ++i) {
            if (auto* group = dynamic_cast<TBarGroupItem*>(parentItem->Items(i))) {
                if (TBarControlItem* found = FindControlItem(group, control, true))
                    return found;
            }
        }
    }
    for (int i = 0; i < parentItem->Count(); ++i) {
        auto* item = dynamic_cast<TBarControlItem*>(parentItem->Items(i));
        if (item && item->Control() == control)
            return item;
    }
    return nullptr;
}

TSize GetMaxImageSize(TBarView* view)
{
    TSize result;
    if (!view)
        return result;
    for (int i = 0; i < view->ViewerCount(); ++i) {
        TBarItemViewer* viewer = view->Viewers(i);
        TCustomImageList* images = viewer->GetImageList();
        if (images && ShowsImage(*viewer)) {
            // Width and height are maximized separately, so the result may match no single list:
            // 16 by 24 and 32 by 16 give 32 by 24. Viewers that aren't visible are not filtered
            // out here.
            result.cx = std::max(result.cx, images->Width());
            result.cy = std::max(result.cy, images->Height());
        }
    }
    return result;
}

int GetDragHandleSize(const TBarCustomDockableWindow* window)
{
    TBarDock* dock = window ? window->CurrentDock() : nullptr;
    if (!dock || !dock->AllowDrag())
        return 0;
    return DragHandleSize(window->CloseButtonWhenDocked(), window->DragHandleStyle());
}

bool IsDockVertical(const TBarCustomDockableWindow* window)
{
    return window && window->CurrentDock() && window->CurrentDock()->Vertical();
}

bool DockBackgroundInUse(const TBarDock* dock)
{
    return dock && dock->Background() && dock->Background()->UsingBackground();
}

int IndexOfControl(TWinControl* parent, TControl* control)
{
    if (!parent)
        return -1;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        if (parent->Controls(i) == control)
            return i;
    }
    return -1;
}

bool RecalcFrame(TWinControl* control)
{
    if (!control || !control->HandleAllocated())
        return false;
    // The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE.
    // SWP_FRAMECHANGED makes the system calculate the non-client area again although the size
    // stays the same.
    return SetWindowPos(control->Handle(), nullptr, 0, 0, 0, 0,
                        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
