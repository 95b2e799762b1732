// The middle class's creation, its message switch and the loading of a column's play.

#include "controls/grid/data_grid/custom_grid.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_play.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/column_drag_box.h"
#include "controls/grid/header/drag_arrow.h"
#include "controls/grid/paint/grid_cursors.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/timers.h"
#include "support/system_colors.h"

TGxCustomGrid::TGxCustomGrid(TComponent* owner) : TGxCustomGridControl(owner)
{
    controlStyle_ += {csDoubleClicks, csReplicatable, csGestures};
    SetColor(clWindow);
    // While the grid followed its parent's colour, a change there could replace clWindow.
    SetParentColor(false);
    RegisterGridCursor(crHorzSplit, "HORZSPLIT");
    RegisterGridCursor(crColumnNoDrag, "COLUMNNODRAG");
    RegisterGridCursor(crVertSplit, "VERTSPLIT");
    RegisterGridCursor(crIndicatorSelect, "INDICATORSELECT");
    FColumnDragBox = new TColumnDragBox(this);
    FColumnDragBox->OnDragBoxMove = [this](TObject*, int X, int Y) { DragBoxMove(X, Y); };
    FColumnDragBox->OnDragBoxDrop = [this](TObject*, int X, int Y) { DragBoxDrop(X, Y); };
    FDownDragArrow = new TDragArrow(this);
    FUpDragArrow = new TDragArrow(this);
    FSearchTimer = new TTimer(this);
    FSearchTimer->SetEnabled(false);
    FSearchTimer->SetInterval(700);
    // A timer keeps firing until it is disabled, so the handler switches it off after one run; it
    // stays idle until something enables it again.
    FSearchTimer->OnTimer = [this](TObject*) {
        FSearchBuffer.clear();
        FSearchTimer->SetEnabled(false);
    };
}

// The drag box calls back into this grid and forwards WM_ACTIVATEAPP to it, so it is freed while
// the grid is still whole. The search timer is left to its owner, the grid as a component.
TGxCustomGrid::~TGxCustomGrid()
{
    FreeAndNil(FColumnDragBox);
    FreeAndNil(FDownDragArrow);
    FreeAndNil(FUpDragArrow);
    if (FHintWindow)
        FHintWindow->ReleaseHandle();
}

// The arrows take their shapes, and the drag box its window, which hears when the program goes to the
// background.
void TGxCustomGrid::CreateWnd()
{
    TGxCustomGridControl::CreateWnd();
    FDownDragArrow->SetArrowKind(akDown);
    FUpDragArrow->SetArrowKind(akUp);
    FColumnDragBox->HandleNeeded();
    HorzScrollBar()->SetLargeChange(10);
    HorzScrollBar()->SetSmallChange(5);
    VertScrollBar()->SetLargeChange(10);
}

// The cases differ in when the base class sees the message: before the grid's own step, after it,
// or not at all. Keep that order when changing a case.
void TGxCustomGrid::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETFOCUS:
        TGxCustomGridControl::Dispatch(message);
        FocusGained();
        return;
    case WM_KILLFOCUS:
        TGxCustomGridControl::Dispatch(message);
        FocusLost();
        return;
    case WM_GETDLGCODE:
        message.Result = DialogCode();
        return;
    case CM_CHILDKEY:
        ChildKey(message);
        return;
    case WM_SIZE:
        SizeChanged();
        TGxCustomGridControl::Dispatch(message);
        return;
    // Editing ends before the base class handles the scroll, while the edited cell is still in its
    // old place.
    case WM_VSCROLL:
        ApplyAndEndEditing();
        UpdateVertScrollBar();
        TGxCustomGridControl::Dispatch(message);
        return;
    case WM_HSCROLL:
        HorzScrollMessage(message);
        return;
    // The base class handles the font change first, then the columns copy the result.
    case CM_FONTCHANGED:
        TGxCustomGridControl::Dispatch(message);
        ColumnsTakeGridFont();
        return;
    case CM_PARENTFONTCHANGED:
        TGxCustomGridControl::Dispatch(message);
        if (ParentFont())
            ColumnsTakeGridFont();
        return;
    // Windows sends this to top-level windows only, so it arrives through the drag box's Dispatch.
    // A zero WParam means the program is going to the background; the selection is refreshed both
    // ways.
    case WM_ACTIVATEAPP:
        if (message.WParam == 0)
            AppDeactivated();
        RefreshSelection();
        return;
    case CM_MOUSELEAVE:
        // A nonzero LParam names a child control the pointer left, which does not mean that it
        // left the grid.
        if (message.LParam == 0)
            MouseLeft();
        TGxCustomGridControl::Dispatch(message);
        return;
    default:
        TGxCustomGridControl::Dispatch(message);
    }
}

void TGxCustomGrid::Paint()
{
    // The base class paints first, otherwise the cells would cover the guides and the drop
    // indicator.
    TGxCustomGridControl::Paint();
    PaintGuides();
    if (FGridState.Contains(gtRowMoving) && FOldRowPosition >= 0)
        PaintDropIndicator(FOldRowPosition);
}

// A column's play is set up anew for each cell it serves. A refusal returns false before the play
// is touched; accept starts as true, so a handler has to clear it to refuse. The value is loaded
// last, when the play already knows its cell, font and canvas and its events are connected.
bool TGxCustomGrid::PreparePlay(int ACol, int ARow, const TRect& cellRect, bool askBeforeEdit)
{
    if (askBeforeEdit) {
        bool accept = true;
        Raise(OnBeforeEdit, ACol, ARow, accept);
        if (!accept)
            return false;
    }
    TGxCustomColumn* column = Columns()->GetItem(ACol);
    TColumnPlay* play = column->Play();
    play->SetCol(ACol);
    play->SetRow(ARow);
    play->SetColumn(column);
    // Asking for Handle would create the window, so a grid without one passes nullptr.
    play->SetHandle(HandleAllocated() ? Handle() : nullptr);
    Canvas()->SetFont(column->Font());
    play->SetCanvas(Canvas());
    play->SetClientRect(cellRect);
    play->OnChange = [this](TObject* sender) { PlayChange(sender); };
    play->OnExpand = [this](TObject* sender) { PlayExpand(sender); };
    LoadPlayValue(play);
    return true;
}

// Report layout: header, input row, body, footer, indicator, in this order; slides: the header (less its
// last pixel on the right and at the bottom), else the body.
TGridArea TGxCustomGrid::AreaAt(int X, int Y) const
{
    const TPoint p{X, Y};
    const TGridOptions options = Options();
    // PtInRect leaves out the right and bottom edges. With a header bottom of 20, a Y of 19 would
    // be inside, but after the decrement it counts as body. Slides never answer gaNone.
    if (GridStyle() == gsSlides) {
        TRect header = GetHeaderRect();
        --header.Right;
        --header.Bottom;
        return options.Contains(goHeader) && PtInRect(header, p) ? gaHeader : gaBody;
    }
    // A part switched off in the options is skipped, so its rectangle cannot claim the point.
    if (options.Contains(goHeader) && PtInRect(GetHeaderRect(), p))
        return gaHeader;
    if (options.Contains(goInput) && PtInRect(GetInputRect(), p))
        return gaInput;
    if (PtInRect(GetBodyRect(), p))
        return gaBody;
    if (options.Contains(goFooter) && PtInRect(GetFooterRect(), p))
        return gaFooter;
    if (options.Contains(goIndicator) && PtInRect(GetIndicatorRect(), p))
        return gaIndicator;
    return gaNone;
}
