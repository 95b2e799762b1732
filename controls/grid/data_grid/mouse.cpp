// Mouse presses, releases and the wheel: clicks on cells, headers, footers and the input row, selection with
// Shift and Ctrl, clicks handed to a column's play, sorting by a header click and double clicks.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_play.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/custom_grid.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/window_functions.h"

// Turns presses, releases and wheel steps into selection, editing, sorting, resizing and row
// moves. A press records its point and cell and goes by area to a handler for the header, the body
// or the indicator; the release is matched against that record before it counts as a click on a
// cell or a sort. FMouseDownColumn and FMouseDownRow carry the press to the mouse moves, which
// start column and row drags from them. A release therefore settles a running move or resize first
// and handles the click afterwards.
void TGxCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int X, int Y)
{
    TGxCustomGridControl::MouseDown(button, shift, X, Y);
    FMouseDownPoint = {X, Y};
    FMouseDownCell = GetCellAtPos({X, Y});
    // FMouseDownCell is already set here because DoubleClickAt reports that cell.
    if (shift.Contains(ssDouble)) {
        DoubleClickAt(X, Y);
        FMouseDownPoint = {-1, -1};
        return;
    }
    if (Visible() && CanFocus() && !Focused())
        SetFocus();
    if (Columns()->Count() == 0 || (button != mbLeft && button != mbRight))
        return;
    const TGridArea area = AreaAt(X, Y);
    // The grip is tried before the header press. A resize thus never sets FFocusedColumn or
    // FMouseDownColumn, and its release neither reports a header click nor sorts.
    if (button == mbLeft && area == gaHeader) {
        if (TGxCustomColumn* column = GetColumnSizeGripAtPos(X, Y)) {
            StartColumnResize(column);
            return;
        }
    }
    switch (area) {
    case gaHeader:
        HeaderPress(button, shift, X, Y);
        break;
    case gaBody:
        CellPress(button, shift, X, Y);
        break;
    case gaIndicator:
        IndicatorPress(X, Y);
        break;
    case gaNone:
        ApplyEditing();
        EndEditing();
        ClickOutside();
        break;
    default:
        break;
    }
}

// A double click on a size grip fits the column to its cells; elsewhere it is reported. The grip is looked
// up again: no move need come between the two clicks.
void TGxCustomGrid::DoubleClickAt(int X, int Y)
{
    const TGridArea area = AreaAt(X, Y);
    if (area == gaHeader)
        FSizeReadyColumn = GetColumnSizeGripAtPos(X, Y);
    if (FSizeReadyColumn && FSizeReadyColumn->ColumnStyle().Contains(csFitToLargest)) {
        BestFitColumn(FSizeReadyColumn->Index(), bfCells, true);
        FSizeReadyColumn = nullptr;
        return;
    }
    // CellBounds keeps a double click in the empty part of the body from being reported as a cell.
    if (area == gaBody && CellBounds(FMouseDownCell.X, FMouseDownCell.Y)) {
        Raise(OnCellDblClick, FMouseDownCell.X, FMouseDownCell.Y);
    } else if (area == gaHeader) {
        if (const TGxCustomColumn* column = GetColumnAtPos({X, Y}))
            Raise(OnHeaderDblClick, column->Index());
    } else if (area == gaIndicator && Options().Contains(goRowResizing)) {
        if (const int row = GetRowSizeGripAtPos(X, Y); row >= 0)
            BestFitRow(row);
    }
}

// Marks the column in two fields. FMouseDownColumn lets HeaderMove start a column move and
// HeaderRelease sort; FFocusedColumn makes EndPressedHeader raise OnHeaderClick. A column without
// coCanClick sets neither, so it cannot be moved, sorted or reported by a press.
void TGxCustomGrid::HeaderPress(TMouseButton button, TShiftState shift, int X, int Y)
{
    if (shift.Contains(ssDouble) || button != mbLeft)
        return;
    FMouseDownColumn = GetColumnAtPos({X, Y});
    if (!FMouseDownColumn || !FMouseDownColumn->Options().Contains(coCanClick)) {
        FMouseDownColumn = nullptr;
        return;
    }
    FGridState.Include(gtColumnHeaderDown);
    FFocusedColumn = FMouseDownColumn;
    RefreshColumn(FFocusedColumn, gaHeader);
}

// The test for a play comes first, so a caller may use column->Play() once this is true. A
// csClickable column passes without coEditing, but a read-only grid or a row that does not exist
// refuses both kinds.
bool TGxCustomGrid::PlayTakesInput(TGxCustomColumn* column, int ARow) const
{
    return column->Play() &&
           (column->Options().Contains(coEditing) || column->ColumnStyle().Contains(csClickable)) &&
           RowExist(ARow) && !ReadOnly();
}

// Under multi-selection a left press on a selected row keeps the selection for a row move (completed on a
// release without one), and a right press on a row outside the selection selects that row alone.
void TGxCustomGrid::CellPress(TMouseButton button, TShiftState shift, int X, int Y)
{
    // An open edit is finished before the selection changes. For the input row, AddRowFromInput
    // has to run between ApplyEditing and EndEditing.
    if (FGridState.Contains(gtEdit) || FGridState.Contains(gtInput)) {
        ApplyEditing();
        if (FGridState.Contains(gtInput))
            AddRowFromInput();
        EndEditing();
    }
    if (GridStyle() == gsReport)
        SetInputSelected(false);
    int col = FMouseDownCell.X;
    const int row = FMouseDownCell.Y;
    // Compared before SelectCell moves the selection. With goSecondClickEdit, CellRelease opens
    // the editor only if the cell was already selected when the press came.
    FClickOnSelected = FMouseDownCell == SelectedCell();
    // Without multi-selection SelectCell gets an empty shift state, so Shift and Ctrl act as a
    // plain press there; the play still receives the real one.
    const TShiftState selectShift = MultiSelect() ? shift : TShiftState{};
    bool deselect = button == mbLeft;
    FCanDeselect = false;
    if (MultiSelect() && RowExist(row) && !shift.Contains(ssShift) && !shift.Contains(ssCtrl)) {
        // With rows 2, 3 and 4 selected, a plain left press on 3 leaves deselect false and sets
        // FCanDeselect. If no move follows, the release calls CompletePlainSelection, which
        // selects again with deselect true. A single selected row needs no such delay.
        if (button == mbLeft && GetSelected(row) && Options().Contains(goRowMoving) && SelectedCount() > 1) {
            deselect = false;
            FCanDeselect = true;
        } else if (button == mbRight && !GetSelected(row)) {
            deselect = true;
            FCanDeselect = true;
        }
    }
    // FMouseDownRow is what allows MoveRowDrag to start a row move. A press on a row but beside
    // the columns falls back to the selected column, so the row can still be selected.
    if (RowExist(row)) {
        FMouseDownRow = row;
        if (!Columns()->Exists(col))
            col = SelectedColumn();
    }
    // The play hears the press before the selection changes, in coordinates of its cell: with
    // cell.Left at 100, a press at X 112 arrives as 12.
    if (Columns()->Exists(col)) {
        TGxCustomColumn* column = Columns()->GetItem(col);
        const TRect cell = GetCellRect(col, row);
        if (PlayTakesInput(column, row) && PreparePlay(col, row, cell, true))
            column->Play()->MouseDown(button, shift, X - cell.Left, Y - cell.Top);
    }
    SelectCell(col, row, selectShift, deselect, false);
    // A pressed row that is cut off by the lower edge of the body is scrolled into view.
    if (RowExist(row) && GetRowRect(row).Bottom > GetBodyRect().Bottom) {
        if (GridStyle() == gsSlides)
            VertScrollBar()->Next();
        else
            ScrollToRow(row);
    }
}

void TGxCustomGrid::IndicatorPress(int X, int Y)
{
    // A press on a grip returns before the row is selected, so resizing leaves the selection
    // alone.
    if (Options().Contains(goRowResizing)) {
        if (const int row = GetRowSizeGripAtPos(X, Y); row >= 0) {
            StartRowResize(row, X, Y);
            return;
        }
    }
    SetSelectedRow(GetRowAtPos(X, Y));
}

void TGxCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int X, int Y)
{
    TGxCustomGridControl::MouseUp(button, shift, X, Y);
    // Copied before the field is cleared, since HeaderRelease needs the column further down;
    // clearing it here covers the early returns too.
    TGxCustomColumn* pressedColumn = FMouseDownColumn;
    FMouseDownColumn = nullptr;
    FMouseDownPoint = {-1, -1};
    // DropRow clears FCanDeselect itself, so a finished row move does not go on to reduce the
    // selection.
    if (FGridState.Contains(gtRowMoving))
        DropRow(X, Y);
    else if (FCanDeselect && button == mbLeft)
        CompletePlainSelection();
    FGridState.Exclude(gtColumnHeaderDown);
    // Returning here keeps the release of a resize, which often ends over a header, from sorting
    // that column.
    if (FGridState.Contains(gtColumnResizing)) {
        EndColumnResize();
        return;
    }
    if (FResizingRow >= 0)
        EndRowResize();
    EndPressedHeader();
    if (button != mbLeft) {
        EndEditing();
        return;
    }
    switch (AreaAt(X, Y)) {
    case gaBody:
        CellRelease(shift, X, Y);
        break;
    case gaFooter:
        if (const TGxCustomColumn* column = GetColumnAtPos({X, Y}))
            Raise(OnFooterClick, column->Index());
        break;
    case gaHeader:
        HeaderRelease(pressedColumn, X, Y);
        break;
    case gaInput:
        if (TGxCustomColumn* column = GetColumnAtPos({X, Y}))
            InputColumn(column, "");
        break;
    case gaNone:
        // A release on no part of the grid; one on the indicator keeps the row it selected.
        if (FGridState.Contains(gtMultiSelect))
            ClearSelection();
        break;
    default:
        break;
    }
}

// The pressed header is reported wherever the button goes up.
void TGxCustomGrid::EndPressedHeader()
{
    if (!FFocusedColumn)
        return;
    TGxCustomColumn* column = FFocusedColumn;
    Raise(OnHeaderClick, column->Index());
    RefreshColumn(column, gaHeader);
    FFocusedColumn = nullptr;
}

void TGxCustomGrid::CellRelease(TShiftState shift, int X, int Y)
{
    // The click is reported only when press and release fall on the same cell; a drag from one
    // cell to another raises nothing.
    const TPoint cell = GetCellAtPos({X, Y});
    if (CellBounds(cell.X, cell.Y) && cell == FMouseDownCell)
        Raise(OnCellClick, cell.X, cell.Y);
    if (!Columns()->Exists(cell.X))
        return;
    // A release with Shift or Ctrl ends here, so extending the selection neither reaches the play
    // nor opens the editor. With no row under the pointer it clears the selection.
    if (shift.Contains(ssShift) || shift.Contains(ssCtrl)) {
        if (cell.Y == -1)
            ClearSelection();
        return;
    }
    if (cell != FMouseDownCell || !RowExist(cell.Y))
        return;
    TGxCustomColumn* column = Columns()->GetItem(cell.X);
    const TRect rect = GetCellRect(cell.X, cell.Y);
    // The column has one play for its cells, and hovering may have prepared it for another, so it
    // is prepared for this cell again before it gets the release.
    if (PlayTakesInput(column, cell.Y) && PreparePlay(cell.X, cell.Y, rect, true))
        column->Play()->MouseUp(mbLeft, shift, X - rect.Left, Y - rect.Top);
    TRect editRect = rect;
    // Works on a copy, as the play above uses the full cell. A click outside the rectangle that
    // AdjustEditRect leaves for this row level does not open the editor.
    column->AdjustEditRect(GetRowLevel(cell.Y), editRect);
    if (PtInRect(editRect, {X, Y}) && (!Options().Contains(goSecondClickEdit) || FClickOnSelected) &&
        CanSelectCell(cell.X, cell.Y, shift))
        EditCell(cell.X, cell.Y, "");
}

// The first click sorts in the column's sort kind, every further click reverses the order.
void TGxCustomGrid::HeaderRelease(TGxCustomColumn* pressedColumn, int X, int Y)
{
    TGxCustomColumn* column = GetColumnAtPos({X, Y});
    // A press that marked no column arrives as null and fails the comparison, as does a release
    // over a different header.
    if (!column || column != pressedColumn || !column->Options().Contains(coCanSort))
        return;
    if (!column->Sorted())
        column->SetSorted(true);
    else
        column->SetSortKind(column->SortKind() == skAscending ? skDescending : skAscending);
}

void TGxCustomGrid::CompletePlainSelection()
{
    // Cleared first, so the selection held back by CellPress is completed once, whether MouseUp or
    // DragCanceled gets here.
    FCanDeselect = false;
    SelectCell(SelectedColumn(), SelectedRow(), {}, true, false);
}

void TGxCustomGrid::DragCanceled()
{
    TGxCustomGridControl::DragCanceled();
    if (FCanDeselect)
        CompletePlainSelection();
}

// --- the wheel ---------------------------------------------------------------------------------------------

namespace {

// With a PageSize of 10, a Max of 9 gives no range and a Max of 10 does; a Max of 0 never does.
bool HasRange(const TGxScrollBar& bar)
{
    return bar.Max() > 0 && bar.Max() >= bar.PageSize();
}

void StepBar(TGxScrollBar& bar, bool forward, bool page)
{
    if (page)
        forward ? bar.PageDown() : bar.PageUp();
    else
        forward ? bar.Next() : bar.Prior();
}

} // namespace

// A page with Ctrl, else a line; the horizontal bar takes the wheel when there is no vertical one.
bool TGxCustomGrid::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    const bool handled = TGxCustomGridControl::DoMouseWheelDown(shift, mousePos);
    // The bars move only if the inherited handler returned true, and never while a cell is being
    // edited, so the editor stays over its cell.
    if (!handled || FGridState.Contains(gtEdit))
        return handled;
    TGxScrollBar& vert = *VertScrollBar();
    TGxScrollBar& horz = *HorzScrollBar();
    // At the end of a visible vertical bar the wheel does nothing: the horizontal bar steps in
    // only when the vertical one is hidden.
    if (HasRange(vert) && !vert.IsLast())
        StepBar(vert, true, shift.Contains(ssCtrl));
    else if (GridStyle() == gsReport && HasRange(horz) && !vert.Visible())
        StepBar(horz, true, shift.Contains(ssCtrl));
    return handled;
}

bool TGxCustomGrid::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    const bool handled = TGxCustomGridControl::DoMouseWheelUp(shift, mousePos);
    if (!handled || FGridState.Contains(gtEdit))
        return handled;
    TGxScrollBar& vert = *VertScrollBar();
    TGxScrollBar& horz = *HorzScrollBar();
    // A vertical bar with a range keeps the wheel at any position, so the horizontal one is not
    // reached then.
    if (HasRange(vert))
        StepBar(vert, false, shift.Contains(ssCtrl));
    else if (GridStyle() == gsReport && HasRange(horz))
        StepBar(horz, false, shift.Contains(ssCtrl));
    return handled;
}
