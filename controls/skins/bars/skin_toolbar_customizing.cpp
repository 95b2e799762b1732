// The skinned toolbar's mouse: presses that open items or let clicks through, hints of the item under the
// pointer, and the drags that rearrange items while the toolbar is customized.

#include "controls/skins/bars/bar_helpers.h"
#include "controls/skins/bars/drag_objects.h"
#include "controls/skins/bars/skin_toolbar.h"
#include "controls/skins/paint/skin_glyphs.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

// --- presses and moves -------------------------------------------------------------------------------------

void TQvToolbar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // While customizing, TryItemDrag takes each press, even one that hits no draggable item, so
    // neither the framework's handling nor an item's OnClick follows.
    if (TryItemDrag(button, shift, x, y))
        return;
    // Parent and screen origin are noted before the framework handles the press. The click is
    // passed on only if both are unchanged afterwards and an item is still selected, so a toolbar
    // that was redocked or moved meanwhile runs no OnClick.
    TWinControl* parent = Parent();
    const TPoint origin = ClientToScreen({0, 0});
    TBarItemViewer* selected = View()->Selected();
    if (AllowItemMouseDown(selected ? selected->Item() : nullptr, button, shift, x, y))
        TBarCustomToolbar::MouseDown(button, shift, x, y);
    // The press may have run a whole menu loop, in which the toolbar may have moved.
    selected = View()->Selected();
    if (Parent() == parent && selected && ClientToScreen({0, 0}) == origin)
        ClickTransparentItem(selected->Item(), button, shift, x, y);
}

void TQvToolbar::ClickTransparentItem(TBarCustomItem* item, TMouseButton button, TShiftState, int, int)
{
    if (button == mbLeft && item && item->Enabled() && item->ItemStyle().Contains(tbisClicksTransparent) &&
        item->OnClick)
        item->OnClick(item);
}

void TQvToolbar::MouseMove(TShiftState shift, int x, int y)
{
    // The framework goes first, as the move may change the selected item; the selection read after
    // it decides whose hint is shown and which viewer hears of the move.
    TBarCustomToolbar::MouseMove(shift, x, y);
    TBarItemViewer* selected = View()->Selected();
    if (!selected)
        return;
    if (!selected->Item()->EffectiveOptions().Contains(tboLongHintInMenuOnly))
        SetHint(selected->Item()->Hint());
    if (auto* skinned = dynamic_cast<TQvItemViewer*>(selected))
        skinned->InternalMouseMove(shift, x, y);
}

// --- customizing drags -------------------------------------------------------------------------------------

bool TQvToolbar::TryItemDrag(TMouseButton, TShiftState, int x, int y)
{
    // Cleared at each press, so that a viewer kept from an earlier press cannot become the source
    // of a new drag.
    FBeginDragIV = nullptr;
    if (!IsCustomizing())
        return false;
    if (FCustomizable) {
        TBarItemViewer* viewer = ViewerForDrop(Items(), View(), {x, y}, true);
        // The chevron cannot be dragged; a press on it is taken all the same and simply starts
        // nothing.
        if (viewer && viewer->Item() && !dynamic_cast<TBarChevronItem*>(viewer->Item())) {
            // Must be set before BeginDrag: an immediate drag can reach DoStartDrag within that
            // call, and DoStartDrag builds its drag object from this viewer.
            FBeginDragIV = viewer;
            BeginDrag(true, -1);
        }
    }
    return true;
}

void TQvToolbar::DoStartDrag(TDragObject*& dragObject)
{
    if (IsCustomizing() && FCustomizable && FBeginDragIV && FBeginDragIV->Item())
        dragObject = new TQvItemDragObject(this, FBeginDragIV->Item());
    // The viewer may go with the next layout; the drag object holds the item.
    FBeginDragIV = nullptr;
    TBarCustomToolbar::DoStartDrag(dragObject);
}

void TQvToolbar::ShowDropMark(const TRect& mark)
{
    // DragOver comes here again and again during a drag; a mark that has not moved is neither
    // erased nor redrawn.
    if (mark == FLastDropMark || !HandleAllocated())
        return;
    // The mark is painted straight onto the toolbar, so the old one goes away by having its
    // rectangle repainted.
    if (!IsRectEmpty(FLastDropMark))
        InvalidateRect(Handle(), &FLastDropMark, true);
    if (!IsRectEmpty(mark)) {
        TCanvas& canvas = *Canvas();
        canvas.Pen()->SetColor(clBtnText);
        canvas.Brush()->SetColor(clBtnText);
        DrawDropMark(canvas, mark);
    }
    FLastDropMark = mark;
}

void TQvToolbar::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    TBarCustomToolbar::DragOver(source, x, y, state, accept);
    if (!IsCustomizing() || !FCustomizable)
        return;
    // Replaces what the framework's handler put into accept: while customizing, the type of the
    // source does not matter here, and DragDrop picks out the item drags by their class.
    accept = true;
    TBarItemViewer* viewer = nullptr;
    int index = -1;
    TRect mark;
    GetDropPosition(Items(), View(), {x, y}, viewer, index, mark);
    ShowDropMark(mark);
}

void TQvToolbar::DragDrop(TObject* source, int x, int y)
{
    if (auto* drag = dynamic_cast<TQvItemDragObject*>(source); drag && drag->SouceItem()) {
        TBarCustomItem* item = drag->SouceItem();
        TBarItemViewer* destViewer = nullptr;
        int destIndex = -1;
        TRect mark;
        // Coordinates left of or above the toolbar are raised to 0, so such a drop is looked up at
        // the edge.
        GetDropPosition(Items(), View(), {std::max(x, 0), std::max(y, 0)}, destViewer, destIndex, mark);
        if (item->Parent() == Items()) {
            const int origIndex = Items()->IndexOf(item);
            // The index was found with the item still in the list, and removing it moves later
            // items down by one. In A, B, C, dragging A (0) to the place before C (2) gives 1, and
            // the result is B, A, C. Dropping A before B gives 1, then 0, which is its own index.
            if (destIndex > origIndex)
                --destIndex;
            if (destIndex == origIndex) {
                // Dropped onto its own place: nothing moves.
                if (HandleAllocated() && !IsRectEmpty(FLastDropMark))
                    InvalidateRect(Handle(), &FLastDropMark, true);
                return;
            }
        }
        // A viewer without an index names no place to insert. Without a viewer the index is not
        // needed, as MoveDroppedItem then appends.
        if (destViewer && destIndex < 0)
            return;
        if (MoveDroppedItem(item, destViewer, destIndex)) {
            // A control comes along from the toolbar it was dragged from.
            if (auto* control = dynamic_cast<TBarControlItem*>(item);
                control && control->Control() && drag->SourceControl() != this)
                control->Control()->SetParent(this);
        }
    }
    TBarCustomToolbar::DragDrop(source, x, y);
}

bool TQvToolbar::MoveDroppedItem(TBarCustomItem* item, TBarItemViewer* destViewer, int destIndex)
{
    // Parent and index are read before Remove, because the catch block needs them to put the item
    // back. An item without a parent has index -1 and nothing to go back to.
    TBarCustomItem* origParent = item->Parent();
    const int origIndex = origParent ? origParent->IndexOf(item) : -1;
    if (origParent)
        origParent->Remove(item);
    try {
        if (destViewer)
            Items()->Insert(destIndex, item);
        else
            Items()->Add(item);
        // Dropping a hidden item onto the toolbar also shows it.
        item->SetVisible(true);
        FLastDropMark = {};
        return true;
    } catch (const std::exception&) {
        // The item goes back where it came from; the drop is simply not made.
        if (origParent && !item->Parent())
            origParent->Insert(origIndex, item);
        return false;
    }
}
