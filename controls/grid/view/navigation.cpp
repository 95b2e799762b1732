// Moving the selection by rows and columns, and scrolling a row or column into view.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/view/grid_control.h"

#include <algorithm>

namespace {

// Tests that the column exists first, so a column of -1 simply gives false.
bool ColumnAutoEdit(TGxColumns* columns, int ACol)
{
    return columns->Exists(ACol) && columns->GetItem(ACol)->AutoEdit();
}

} // namespace

// The nearest visible row from `from` on in the direction of step that the grid lets select; -1 for none.
int TGxCustomGridControl::NextSelectableRow(int from, int step)
{
    for (int row = from; row >= 0 && row < RowCount(); row += step)
        if (GetRowVisible(row) && CanSelectCell(FSelectedColumn, row, {}))
            return row;
    return -1;
}

void TGxCustomGridControl::MoveByRow(bool moveDown, TShiftState shift)
{
    // Above the first visible row lies the input row, so the upward move goes there instead of
    // searching for a row.
    if (!moveDown && FSelectedRow == FirstVisibleRow() && FOptions.Contains(goInput)) {
        SetInputSelected(true);
        return;
    }
    const int row = NextSelectableRow(FSelectedRow + (moveDown ? 1 : -1), moveDown ? 1 : -1);
    // No selectable row in that direction leaves the selection where it is.
    if (row < 0)
        return;
    SelectCell(FSelectedColumn, row, shift, true, ColumnAutoEdit(FColumns, FSelectedColumn));
    // ScrollToRow does nothing for a row that is already fully shown, so passing it the last row
    // in view does no harm.
    if (moveDown && row >= LastRowInView())
        ScrollToRow(row);
    else if (!moveDown && row < FFirstRow)
        VertScrollBar()->MoveBy(-1);
}

// A move down from the input row returns to the rows. On the last visible row there is nowhere
// further to go, so nextControl hands the focus on and selectFirst wraps to the first row; both
// may happen in one call.
void TGxCustomGridControl::MoveSelectionDown(TShiftState shift, bool nextControl, bool selectFirst)
{
    if (RowCount() == 0)
        return;
    if (FInputSelected) {
        SetInputSelected(false);
        MoveByRow(true, shift);
        return;
    }
    if (FSelectedRow < 0)
        return;
    if (FSelectedRow == LastVisibleRow()) {
        if (nextControl)
            TabToNextControl();
        if (selectFirst)
            SelectFirstRow(shift);
        return;
    }
    MoveByRow(true, shift);
}

void TGxCustomGridControl::MoveSelectionUp(TShiftState shift)
{
    if (FSelectedRow < 0)
        return;
    // The input row can be reached this way in the report style alone, as slides leave no space
    // for it.
    if (FSelectedRow == FirstVisibleRow() && FOptions.Contains(goInput) && FGridStyle == gsReport) {
        SetInputSelected(true);
        return;
    }
    if (FInputSelected)
        return;
    const int row = NextSelectableRow(FSelectedRow - 1, -1);
    if (row < 0)
        return;
    SelectCell(FSelectedColumn, row, shift, true, ColumnAutoEdit(FColumns, FSelectedColumn));
    if (row < FFirstRow)
        VertScrollBar()->Prior();
}

// The distance counts visible rows: from row 1 with rows 2 and 3 hidden, a distance of 2 ends on
// row 5. The walk also ends at the first or last visible row, so a longer distance is cut short
// there.
void TGxCustomGridControl::MoveSelectionBy(int distance)
{
    int row = FSelectedRow;
    const int step = distance < 0 ? -1 : 1;
    const int limit = distance < 0 ? FirstVisibleRow() : LastVisibleRow();
    for (int moved = 0; moved < std::abs(distance) && row != limit;) {
        row += step;
        if (GetRowVisible(row))
            ++moved;
    }
    SetSelectedRow(row);
}

void TGxCustomGridControl::MoveSelectionLeft(TMoveSelectionKey key)
{
    if (!FColumns->Exists(FSelectedColumn))
        return;
    // Not const, because an OnSelectionMove handler may replace the column. The existence tests
    // that follow are needed since its choice may name no column.
    int newCol = FColumns->GetItem(FSelectedColumn)->PrevColumn()->Index();
    Raise(OnSelectionMove, newCol, FSelectedRow, key);
    SelectCell(newCol, FSelectedRow, {}, true, ColumnAutoEdit(FColumns, newCol));
    if (FGridStyle == gsReport && FColumns->Exists(newCol))
        ScrollToColumn(FColumns->GetItem(newCol));
}

void TGxCustomGridControl::MoveSelectionRight(TMoveSelectionKey key)
{
    if (!FColumns->Exists(FSelectedColumn))
        return;
    int newCol = FColumns->GetItem(FSelectedColumn)->NextColumn()->Index();
    Raise(OnSelectionMove, newCol, FSelectedRow, key);
    SelectCell(newCol, FSelectedRow, {}, true, ColumnAutoEdit(FColumns, newCol));
    if (FGridStyle == gsReport && FColumns->Exists(newCol))
        ScrollToColumn(FColumns->GetItem(newCol));
}

// Goes right within the row, and from the last column on to the first enabled column of the next
// row. Within the input row it does not wrap: there the end can only lead to the next control, if
// FTabLeaveControl is set.
void TGxCustomGridControl::MoveToNextCell(bool tabKey)
{
    if (!FColumns->Exists(FSelectedColumn))
        return;
    const TMoveSelectionKey key = tabKey ? mkTab : mkUndefined;
    if (!FColumns->GetItem(FSelectedColumn)->Last()) {
        MoveSelectionRight(key);
        return;
    }
    if (FInputSelected) {
        if (FTabLeaveControl)
            TabToNextControl();
        return;
    }
    // With Tab on the last row, the selection wraps to the first row, and the focus also leaves
    // when FTabLeaveControl is set. Without Tab the row stays.
    MoveSelectionDown({}, tabKey && FTabLeaveControl, tabKey);
    TGxCustomColumn* first = FColumns->FirstEnabled();
    int newCol = first ? first->Index() : -1;
    Raise(OnSelectionMove, newCol, FSelectedRow, key);
    SetSelectedColumn(newCol);
}

void TGxCustomGridControl::MoveToPrevCell(bool tabKey)
{
    if (!FColumns->Exists(FSelectedColumn))
        return;
    const TMoveSelectionKey key = tabKey ? mkTab : mkUndefined;
    if (!FColumns->GetItem(FSelectedColumn)->First()) {
        MoveSelectionLeft(key);
        return;
    }
    // Mirrors MoveToNextCell: from the first column it goes up a row and to the last enabled
    // column. From the first visible row or the input row it can only leave the control.
    if (!FInputSelected && FSelectedRow > FirstVisibleRow()) {
        MoveSelectionUp({});
        TGxCustomColumn* last = FColumns->LastEnabled();
        int newCol = last ? last->Index() : -1;
        Raise(OnSelectionMove, newCol, FSelectedRow, key);
        SetSelectedColumn(newCol);
        return;
    }
    if (FTabLeaveControl)
        TabToPrevControl();
}

void TGxCustomGridControl::SelectFirstRow(TShiftState shift)
{
    SetInputSelected(false);
    // The last argument is false, where the moves by single cells pass ColumnAutoEdit: jumping to
    // an end of the grid does not ask for an editor.
    SelectCell(FSelectedColumn, FirstVisibleRow(), shift, true, false);
    VertScrollBar()->First();
}

void TGxCustomGridControl::SelectLastRow(TShiftState shift)
{
    SetInputSelected(false);
    SelectCell(FSelectedColumn, LastVisibleRow(), shift, true, false);
    VertScrollBar()->Last();
}

void TGxCustomGridControl::SelectFirstColumn()
{
    if (TGxCustomColumn* column = FColumns->FirstEnabled()) {
        SetSelectedColumn(column->Index());
        ScrollToColumn(column);
    }
}

void TGxCustomGridControl::SelectLastColumn()
{
    if (TGxCustomColumn* column = FColumns->Last()) {
        SetSelectedColumn(column->Index());
        ScrollToColumn(column);
    }
}

// A row below the last fully shown one ends up as the last fully shown row; a row above FirstRow becomes
// the first shown. Only the rows between the row and the new first row are walked.
void TGxCustomGridControl::ScrollToRow(int index)
{
    if (!RowExist(index))
        return;
    if (index < FFirstRow) {
        // The scroll bar moves in visible rows, so hidden rows between the two must not be
        // counted. The count has no sign, hence the minus for moving up.
        VertScrollBar()->MoveBy(-CountVisibleRows(index, FFirstRow));
        return;
    }
    if (index <= GetLastFullRow())
        return;
    const int bodyHeight = GetBodyRect().Height();
    // Starts with the target row and adds rows above it while they fit. With a body of 100, rows
    // of 30 and one lower line pixel, used runs 30, 61, 92 and the next would be 123, so the new
    // first row is two above the target.
    int used = FGridSpace[lpTop] + GetActualRowHeight(index);
    int newFirst = index;
    for (int row = index - 1; row > FFirstRow; --row) {
        if (!GetRowVisible(row))
            continue;
        const int next = used + GetActualRowHeight(row) + FGridSpace[lpTopBottom];
        if (next > bodyHeight)
            break;
        used = next;
        newFirst = row;
    }
    // The distance between the old and new first rows in scroll bar steps, leaving out hidden
    // rows.
    const int count = CountVisibleRows(FFirstRow, newFirst);
    VertScrollBar()->MoveBy(count);
    AfterScrollToRow(count);
}

void TGxCustomGridControl::ScrollToColumn(TGxCustomColumn* column)
{
    // Fixed columns do not scroll, so there is nothing to bring into view.
    if (!column || IsFixed(column))
        return;
    const int x = column->Left() - HorzScrollPosition();
    const TRect scroll = GetScrollRect();
    // Moves by just the part that is cut off. With a scroll area from 50 to 400, a column at 380
    // with a width of 60 ends at 440 and moves the bar by 40; one at 30 moves it by -20.
    if (x < scroll.Left)
        HorzScrollBar()->MoveBy(x - scroll.Left);
    else if (x + column->Width() > scroll.Right)
        HorzScrollBar()->MoveBy(x + column->Width() - scroll.Right);
    else
        return;
    // Reached only after a scroll, when an open editor has to follow its cell.
    UpdateEditorBounds();
}
