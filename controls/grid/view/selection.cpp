// The selected cell, the rows' selection flags in row mode (Ctrl toggles, Shift extends from an anchor) and
// the input row as a line of its own.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/view/grid_control.h"

// Runs in a fixed order: permission, dropping an old multi-selection, moving the two selection
// fields, then repainting for the input row, row mode or cell mode. A refusal returns before
// anything has changed.
void TGxCustomGridControl::SelectCell(int ACol, int index, TShiftState shift, bool deselect, bool autoEdit)
{
    bool accept = CanSelectCell(ACol, index, shift);
    Raise(OnBeforeSelect, ACol, index, accept);
    if (!accept)
        return;
    if (FGridState.Contains(gtMultiSelect) && !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && deselect)
        NoSelection();
    if (!FColumns->Exists(ACol) || !FColumns->GetItem(ACol)->Enabled())
        return;
    // Read after NoSelection, which leaves column 0 and row -1; a selection that dropped a
    // multi-selection therefore counts as a change for index 0 and up.
    const int oldCol = FSelectedColumn;
    const int oldRow = FSelectedRow;
    FSelectedColumn = ACol;
    FSelectedRow = index;
    const bool cellChanged = ACol != oldCol || index != oldRow;
    if (cellChanged) {
        if (CellBounds(oldCol, oldRow))
            Raise(OnDeselectCell, oldCol, oldRow);
        else if (Focused())
            RefreshRow(FirstVisibleRow(), false); // the focus mark stood there
        // Only a change of cell ends editing here, so selecting the same cell again does not close
        // its editor.
        EndEditing();
    }
    if (FAutoScroll && RowExist(index))
        ScrollToRow(index);
    // In the input row only the column matters: the two columns' input cells are repainted, and
    // the return keeps row flags and OnSelectCell out of it.
    if (FInputSelected) {
        if (ACol == oldCol)
            return;
        Raise(OnInputSelectCell, ACol);
        RefreshColumn(FColumns->GetItem(ACol), gaInput);
        if (FColumns->Exists(oldCol))
            RefreshColumn(FColumns->GetItem(oldCol), gaInput);
        return;
    }
    if (RowCount() == 0)
        return;
    if (FOptions.Contains(goSelectFullRow)) {
        SelectRowMode(ACol, index, shift, oldCol, oldRow);
        return;
    }
    // A move within one row, say from column 1 to 2, repaints just the two cells; the indicators
    // or slides follow only when the row changes.
    if (cellChanged) {
        if (index != oldRow) {
            if (FGridStyle == gsSlides) {
                RefreshSlide(index, true);
                RefreshSlide(oldRow, true);
            } else {
                RefreshRowIndicator(index);
                RefreshRowIndicator(oldRow);
            }
        }
        RefreshCell(ACol, index);
        RefreshCell(oldCol, oldRow);
    }
    Raise(OnSelectCell, ACol, index);
    if (autoEdit)
        EditCell(ACol, index, "");
}

// Ctrl alone toggles one row, Shift with or without Ctrl extends from the anchor, and the rest
// selects a single row. Without goMultiSelect both keys fall through to the last case.
void TGxCustomGridControl::SelectRowMode(int ACol, int index, TShiftState shift, int oldCol, int oldRow)
{
    const bool multi = FOptions.Contains(goMultiSelect);
    const bool rowChanged = index != oldRow;
    if (multi && shift.Contains(ssCtrl) && !shift.Contains(ssShift)) {
        // The toggled row becomes the anchor: Ctrl on row 4, then Shift on row 7, selects 4 to 7.
        FFromSelected = index;
        FGridState.Include(gtMultiSelect);
        SetSelected(index, !GetSelected(index));
        if (rowChanged)
            RefreshRowAndSlide(oldRow);
    } else if (multi && shift.Contains(ssShift)) {
        SelectShiftRange(index, shift);
        if (rowChanged) {
            RefreshRowAndSlide(index);
            RefreshRowAndSlide(oldRow);
        }
    } else {
        if (!rowChanged && FAppearanceOptions.Contains(aoIndicateSelectedCell) && ACol != oldCol) {
            RefreshCell(ACol, index);
            RefreshCell(oldCol, oldRow);
        }
        // While gtMultiSelect is set the old row keeps its flag.
        if (rowChanged && !FGridState.Contains(gtMultiSelect))
            SetSelected(oldRow, false);
        SetSelected(index, true);
        FFromSelected = index;
        if (FUpdateCount == 0) {
            RefreshRowAndSlide(index);
            RefreshRowAndSlide(oldRow);
        }
    }
    Raise(OnSelectCell, ACol, index);
}

// The rows from the anchor to the row selected; without Ctrl nothing else stays selected. An anchor that
// names no row counts as none: the row becomes the anchor.
void TGxCustomGridControl::SelectShiftRange(int index, TShiftState shift)
{
    FGridState.Include(gtMultiSelect);
    if (!RowExist(FFromSelected))
        FFromSelected = index;
    // With anchor 5 and index 2 in ten rows, 0 to 1 and 6 to 9 are cleared and 2 to 5 selected.
    // The anchor stays at 5, so the next Shift selection pivots on the same row.
    const int from = std::min(FFromSelected, index);
    const int to = std::max(FFromSelected, index);
    if (!shift.Contains(ssCtrl)) {
        SelectRange(0, from - 1, false);
        SelectRange(to + 1, RowCount() - 1, false);
    }
    SelectRange(from, to, true);
}

void TGxCustomGridControl::RefreshRowAndSlide(int index)
{
    if (FGridStyle == gsSlides)
        RefreshSlide(index, false);
    else
        RefreshRow(index, false);
}

// Accepts -1 as no row. The input row is left first, since SelectCell would otherwise return
// before its row handling.
void TGxCustomGridControl::SetSelectedRow(int value)
{
    if (RowCount() == 0 || value < -1 || value >= RowCount())
        return;
    SetInputSelected(false);
    SelectCell(FSelectedColumn, value, {}, true, false);
}

void TGxCustomGridControl::ClearSelection()
{
    for (int row = 0; row < RowCount(); ++row)
        if (GetSelected(row))
            SetSelected(row, false);
    FSelectedRow = -1;
    FSelectedColumn = -1;
}

// The selection is reset in place: no events are raised for it.
void TGxCustomGridControl::NoSelection()
{
    BeginUpdate();
    ClearSelection();
    EndUpdate(true);
    FGridState.Exclude(gtMultiSelect);
    // ClearSelection leaves both fields at -1; the column goes to 0 so that a later SetSelectedRow
    // passes column 0 to SelectCell.
    FSelectedRow = -1;
    FSelectedColumn = 0;
}

void TGxCustomGridControl::SelectAll()
{
    if (!MultiSelect())
        return;
    BeginUpdate();
    SelectRange(0, RowCount() - 1, true);
    // Setting the state lets the next plain SelectCell clear all these rows through NoSelection.
    FGridState.Include(gtMultiSelect);
    EndUpdate(false);
    Invalidate();
}

// Moves the fields only: no check, event, flag or repaint.
void TGxCustomGridControl::StoreSelectedCell(int ACol, int ARow)
{
    FSelectedColumn = ACol;
    FSelectedRow = ARow;
}
