// The skinned toolbar's view and its layout passes: the right-align spacer and the anchored items that a
// toolbar stretched across its dock widens, and the item changes that set them off.

#include "controls/skins/bars/bar_helpers.h"
#include "controls/skins/bars/skin_toolbar.h"
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"

#include <algorithm>

namespace {

// Takes a guard flag out of the toolbar's state and closes the framework's update bracket on every way out.
class TAlignmentPass
{
public:
    TAlignmentPass(TBarView& view, TQvToolbarStates& state, TQvToolbarState flag)
        : view_(view), state_(state), flag_(flag)
    {
        state_.Include(flag_);
        view_.BeginUpdate();
    }
    ~TAlignmentPass()
    {
        // The bracket closes while the flag is still set, so item changes reported by the layout
        // at its end cannot start the same pass again.
        view_.EndUpdate();
        state_.Exclude(flag_);
    }
    // A copy would close the bracket and clear the flag a second time.
    TAlignmentPass(const TAlignmentPass&) = delete;
    TAlignmentPass& operator=(const TAlignmentPass&) = delete;

private:
    TBarView& view_;
    TQvToolbarStates& state_;
    TQvToolbarState flag_;
};

} // namespace

// --- the view ----------------------------------------------------------------------------------------------

TQvToolbarView::TQvToolbarView(TComponent* owner, TBarView* parentView, TBarCustomItem* parentItem,
                               TWinControl* window, bool isToolbar, bool customizing, bool usePriorityList)
    : TBarToolbarView(owner, parentView, parentItem, window, isToolbar, customizing, usePriorityList)
{}

void TQvToolbarView::SetMaxSize(int value)
{
    if (value == FMaxSize)
        return;
    FMaxSize = value;
    UpdatePositions();
}

void TQvToolbarView::BeginUpdate()
{
    ++FUpdating;
    TBarView::BeginUpdate();
}

void TQvToolbarView::EndUpdate()
{
    // Counted down before the framework's bracket closes: MeasureTallestItem and CanAlignItems
    // both refuse to work while IsUpdating is true.
    --FUpdating;
    TBarView::EndUpdate();
    if (FUpdating == 0) {
        if (auto* toolbar = dynamic_cast<TQvToolbar*>(Owner())) {
            // The spacer comes first because its width decides where the last items end, and
            // UpdateAnchors compares that edge with the one it noted before.
            toolbar->UpdateRightAlignment();
            toolbar->UpdateAnchors(true);
        }
    }
}

void TQvToolbarView::DoUpdatePositions(TPoint& size)
{
    // Reset before measuring, so that no viewer can take the height of the previous layout; it
    // also stays 0 when MeasureTallestItem returns early.
    FTallestItemSize = 0;
    MeasureTallestItem();
    TBarToolbarView::DoUpdatePositions(size);
}

void TQvToolbarView::MeasureTallestItem()
{
    TWinControl* window = Window();
    // Nothing is measured without a window of some size, with two viewers or fewer, or inside the
    // view's own bracket, whose end brings a new layout anyway.
    if (!window || !window->HandleAllocated() || window->ClientWidth() <= 0 || window->ClientHeight() <= 0 ||
        ViewerCount() <= 2 || IsUpdating())
        return;
    // Only a canvas to measure with is needed, so one pixel is enough and the window's own canvas
    // is left alone.
    TBitmap measuring(1, 1);
    TCanvas& canvas = *measuring.Canvas();
    if (TFont* font = GetFont())
        canvas.SetFont(font);
    const bool vertical = Orientation() == tbvoVertical;
    int tallest = 0;
    for (int i = 0; i < ViewerCount(); ++i) {
        TBarItemViewer* viewer = Viewers(i);
        if (!viewer->Item()->Visible())
            continue;
        int width = 0, height = 0;
        // Passing false asks for the unstretched size; a stretched one would depend on the very
        // value being worked out here.
        if (auto* skinned = dynamic_cast<TQvItemViewer*>(viewer))
            skinned->InternalCalcSize(canvas, false, width, height);
        else
            viewer->CalcSize(canvas, width, height);
        // On a horizontal bar, items 22, 30 and 24 high give 30; on a vertical bar the widths are
        // compared instead.
        tallest = std::max(tallest, vertical ? width : height);
    }
    FTallestItemSize = tallest;
}

// --- the passes --------------------------------------------------------------------------------------------

bool TQvToolbar::CanAlignItems(TQvToolbarState guard) const
{
    // Each pass checks just its own guard, so it cannot enter itself, while the other pass may
    // still run. A toolbar that is floating, not stretched or able to shrink has no fixed length
    // to fill and is left alone.
    return !IsDestroying() && !FState.Contains(guard) && CurrentDock() && Stretch() &&
           ShrinkMode() == tbsmNone && !IsUpdating();
}

void TQvToolbar::UpdateRightAlignment()
{
    if (!CanAlignItems(tstRightAligning) || Items()->Count() == 0)
        return;
    const TBarDock* dock = CurrentDock();
    if (dock->Width() <= 0 && dock->Height() <= 0)
        return;
    // The bounds and totals read below are only right once pending position changes have been
    // worked out.
    View()->ValidatePositions();
    TAlignmentPass pass(*View(), FState, tstRightAligning);
    const bool vertical = IsVertical();
    int total = 0, rightAligned = 0;
    if (TBarItemViewer* spacer = GetRightAlignInfo(View(), nullptr, vertical, total, rightAligned)) {
        const TRect& own = spacer->BoundsRect();
        const int length = vertical ? dock->Height() : dock->Width();
        // The total includes the spacer, so its present length is taken out first. With a dock of
        // 500, a margin of 10, items of 300 in all and a spacer of 40, the new width is 500 - 10 -
        // 260 = 230, and the items then fill 490. When the others leave no room, the width stops
        // at 0.
        const int width = length - RightAlignMargin() - (total - (vertical ? own.Height() : own.Width()));
        static_cast<TQvCustomItem*>(spacer->Item())->SetCustomWidth(std::max(width, 0));
    }
    View()->UpdatePositions();
}

void TQvToolbar::UpdateAnchors(bool adjust)
{
    if (!CanAlignItems(tstAnchoring))
        return;
    const int dockWidth = CurrentDock()->Width();
    const int dockHeight = CurrentDock()->Height();
    if (dockWidth == 0 || dockHeight == 0)
        return;
    {
        // The inner block ends the pass, and with it the update bracket, before the edge is noted
        // for the next call.
        TAlignmentPass pass(*View(), FState, tstAnchoring);
        View()->ValidatePositions();
        int delta = 0;
        // Negative when the last selectable item now ends further out: an edge that went from 390
        // to 410 gives -20. The first pass has no earlier edge to compare and uses 0, as does a
        // call without adjust.
        if (FLastSelectableWidth > 0 && adjust && View()->NextSelectable(nullptr, false))
            delta = FLastSelectableWidth - LastSelectableEdge();
        for (int i = 0; i < View()->ViewerCount(); ++i)
            AnchorViewer(*View()->Viewers(i), delta, dockWidth, dockHeight);
        View()->UpdatePositions();
    }
    FLastSelectableWidth = LastSelectableEdge();
}

int TQvToolbar::LastSelectableEdge()
{
    // Searching backwards from no viewer gives the last selectable one; without one the edge is 0,
    // which UpdateAnchors takes as nothing noted.
    const TBarItemViewer* last = View()->NextSelectable(nullptr, false);
    if (!last)
        return 0;
    return IsVertical() ? last->BoundsRect().Bottom : last->BoundsRect().Right;
}

void TQvToolbar::AnchorViewer(TBarItemViewer& viewer, int delta, int dockWidth, int dockHeight)
{
    auto* skinned = dynamic_cast<TQvItemViewer*>(&viewer);
    if (!skinned || !dynamic_cast<TQvCustomItem*>(viewer.Item())) {
        // A framework control item has no anchor fields of its own, so its starting size is kept
        // in FAnchoredControlItems; once it is no longer anchored, its entry goes.
        if (auto* control = dynamic_cast<TBarControlItem*>(viewer.Item()); IsAnchoredControlItem(control))
            AnchorControlItem(*control, delta, dockWidth, dockHeight);
        else
            ForgetAnchoredControlItem(viewer.Item());
        return;
    }
    if (!skinned->Item()->Anchored())
        return;
    TPoint& size = skinned->FAnchorSize;
    // The first pass takes the present dock size as the base from which later stretching is
    // counted.
    if (size.X == 0 && size.Y == 0)
        size = {dockWidth, dockHeight};
    if (IsVertical()) {
        size.Y -= delta;
        skinned->FAnchorDelta = dockHeight - size.Y;
    } else {
        // With a base of 400 and a dock widened to 500, the item gains 100. If a new item also
        // moved the end by 20, delta is -20, the base becomes 420 and the gain is only 80.
        size.X -= delta;
        skinned->FAnchorDelta = dockWidth - size.X;
    }
}

bool TQvToolbar::IsAnchoredControlItem(TBarCustomItem* item) const
{
    auto* controlItem = dynamic_cast<TBarControlItem*>(item);
    if (!Docked() || !controlItem || !controlItem->Control())
        return false;
    const TControl* control = controlItem->Control();
    return control->Align() == alClient || control->Anchors().Contains(akRight);
}

void TQvToolbar::AnchorControlItem(TBarControlItem& item, int delta, int dockWidth, int dockHeight)
{
    TControl* control = item.Control();
    int index = FAnchoredControlItems.IndexOf(&item);
    if (index < 0) {
        // The entry keeps the control's size together with the dock's size at that moment; later
        // widths are worked out from this pair, not from the control's current width.
        index = FAnchoredControlItems.Add(&item);
        TQvItemCache* entry = FAnchoredControlItems.Items(index);
        entry->SetWidth(control->Width());
        entry->SetHeight(control->Height());
        entry->SetParentWidth(dockWidth);
        entry->SetParentHeight(dockHeight);
        entry->SetDock(CurrentDock());
    }
    TQvItemCache* entry = FAnchoredControlItems.Items(index);
    // The saved dock size belongs to one dock, so in another one the control keeps its width.
    if (entry->Dock() != CurrentDock())
        return;
    // The correction stays in the entry, while the dock's growth is added anew each time. A
    // control of 150 cached at a dock width of 400 becomes 150 + 100 = 250 at 500, or 230 with a
    // delta of -20.
    entry->SetWidth(entry->Width() + delta);
    control->SetWidth(entry->Width() + (dockWidth - entry->ParentWidth()));
}

void TQvToolbar::ForgetAnchoredControlItem(TBarCustomItem* item)
{
    const int index = FAnchoredControlItems.IndexOf(item);
    if (index >= 0)
        FAnchoredControlItems.Delete(index);
}

void TQvToolbar::ItemNotification(TBarCustomItem* ancestor, bool relayed, TBarItemChangedAction action,
                                  int index, TBarCustomItem* item)
{
    // The cache holds the item's address: an item on its way out leaves the cache whatever else is going
    // on, so that no entry outlives its item.
    if (action == tbicDeleting)
        ForgetAnchoredControlItem(item);
    if (IsDestroying() || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) ||
        FState.Contains(tstResizing) || IsItemMoving())
        return;
    if (OnItemNotification)
        OnItemNotification(this, ancestor, relayed, action, index, item);
    switch (action) {
    case tbicInserted:
    case tbicDeleting:
        UpdateRightAlignment();
        UpdateAnchors(true);
        break;
    // A changed item size only needs the spacer fitted again; the anchors follow when items come
    // or go, on Resize and at the end of the view's bracket.
    case tbicInvalidateAndResize:
        UpdateRightAlignment();
        break;
    default:
        break;
    }
}

void TQvToolbar::Resize()
{
    if (!IsDestroying()) {
        // Widening items reports item changes too; with this flag set, ItemNotification neither
        // passes them on nor starts further passes.
        FState.Include(tstResizing);
        try {
            UpdateRightAlignment();
            UpdateAnchors(true);
        } catch (...) {
            // If the flag stayed set after an exception, ItemNotification would ignore later item
            // changes.
            FState.Exclude(tstResizing);
            throw;
        }
        FState.Exclude(tstResizing);
    }
    TBarCustomToolbar::Resize();
}
