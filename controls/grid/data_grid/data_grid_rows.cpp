// Rows added, inserted, deleted, cleared, moved and swapped, their heights, visibility and selection flags.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

// Changes rows in the store and keeps the view, selection and scroll bar in step with it. An
// operation alters FCells, corrects the shared indexes FFirstRow, FFirstVisibleRow and
// FLastVisibleRow, and then repaints or moves the body through AdjustRowShown. Adding, inserting,
// deleting and clearing end by raising OnDataChange. The order matters, because the store
// renumbers rows at once: a row's height and visibility must be read before it is deleted or
// moved.
void TDataGrid::ApplyDefaultValues(int row)
{
    if (!Options().Contains(goUseDefaultValues))
        return;
    for (int index = 0; index < Columns()->Count(); ++index)
        if (const std::string& value = Columns()->GetItem(index)->DefaultValue(); !value.empty())
            SetCells(index, row, value);
}

int TDataGrid::AddRow(int count)
{
    // Nothing is added for zero or a negative count, and the earlier result is returned again.
    if (count <= 0)
        return FLastAddedRow;
    const int oldCount = RowCount();
    FCells->AddRow(count);
    // Default values go in before the painting and before OnDataChange, so a handler finds the new
    // rows filled.
    for (int row = oldCount; row < RowCount(); ++row)
        ApplyDefaultValues(row);
    const bool updating = UpdateCount() > 0;
    if (!updating) {
        // The row that used to be the last one has its lines drawn again, as another row now
        // follows it.
        if (GridLinesStyle() == lsFramed && Options().Contains(goGrid) && RowCount() > 1 && oldCount > 0)
            RefreshRowGrid(oldCount - 1);
        RefreshRowGrid(RowCount() - 1);
        RefreshRange(oldCount, RowCount() - 1);
    }
    // Five rows and three more give 7. The indexes are set inside an update block too; only the
    // painting and the bar wait.
    FLastAddedRow = FLastVisibleRow = RowCount() - 1;
    if (!updating)
        UpdateVertScrollBar();
    Raise(OnDataChange, dcAddRow, FLastAddedRow);
    return FLastAddedRow;
}

void TDataGrid::ReserveRows(int count)
{
    FCells->AddRow(count);
    FLastAddedRow = FLastVisibleRow = RowCount() - 1;
    Invalidate();
    UpdateEditorBounds();
}

// The selected row moves with the rows only when it lies at or below the place of the insertion.
void TDataGrid::InsertRow(int pos, int count)
{
    if (count <= 0)
        return;
    TGxCustomGrid::InsertRow(pos, count);
    FCells->InsertRow(pos, count);
    // Rows inserted above the view leave the rows it shows where they are.
    if (pos < FFirstRow)
        FFirstRow += count;
    const int height = GridStyle() == gsSlides ? SlideSize() : RowSize();
    for (int row = pos; row < pos + count; ++row)
        AdjustRowShown(row, height, true);
    // The last visible row is the last inserted one when the insertion lies beyond it.
    FLastVisibleRow = FLastVisibleRow < pos ? pos + count - 1 : FLastVisibleRow + count;
    // After an insertion this is the first of the new rows, whereas AddRow keeps the last one.
    FLastAddedRow = pos;
    if (SelectedRow() >= pos)
        SetSelectedRow(SelectedRow() + count);
    Raise(OnDataChange, dcInsertRow, pos);
}

void TDataGrid::DeleteRow(int index)
{
    TGxCustomGrid::DeleteRow(index);
    // The descendants go while the row still exists to lead to them.
    if (Row(index)->HasChildren())
        ClearChildRows(index);
    if (TRow* parent = Row(index)->ParentRow())
        parent->DeleteChild();
    // Both are read now, since after the deletion the index names the following row or none at
    // all.
    const int height = ShownHeight(index);
    const bool wasVisible = GetRowVisible(index);
    FCells->DeleteRow(index);
    if (wasVisible) {
        // A row above the view leaves the rows it shows where they are (FirstRow follows them down).
        const bool aboveView = index < FFirstRow;
        // This may lower FFirstRow, which is why the position relative to the view was noted
        // before it.
        UpdateVisibleRowsAfterDelete(index);
        if (aboveView)
            AfterRowShown(index, height, false);
        else
            AdjustRowShown(index, height, false);
    }
    // In an emptied grid this becomes -1.
    if (FFromSelected >= RowCount())
        FFromSelected = RowCount() - 1;
    // A selection at or past the last visible row moves onto it. With rows 0 to 9 visible and row
    // 9 selected, deleting row 3 makes 8 the last visible row and the selection follows to 8.
    // OnDeselectCell comes first and still reports the old row.
    if (SelectedRow() >= FLastVisibleRow && SelectedRow() >= 0 && RowCount() > 0) {
        Raise(OnDeselectCell, SelectedColumn(), SelectedRow());
        StoreSelectedCell(SelectedColumn(), FLastVisibleRow);
    } else if (RowCount() == 0) {
        StoreSelectedCell(SelectedColumn(), -1);
    }
    RefreshSelection();
    FillViewToTheLastRow();
    UpdateVertScrollBar();
    Raise(OnDataChange, dcDeleteRow, index);
    if (FLastAddedRow > RowCount() - 1)
        FLastAddedRow = std::max(RowCount() - 1, 0);
}

// Runs after the store has dropped the row, so RowCount is already the new count while index is
// the old position.
void TDataGrid::UpdateVisibleRowsAfterDelete(int index)
{
    if (RowCount() == 0) {
        FFirstVisibleRow = FLastVisibleRow = 0;
    } else {
        if (index < FFirstVisibleRow)
            FFirstVisibleRow = GetNextVisibleRow(0);
        // A row deleted above the last visible one shifts it up by one, from 9 to 8 for instance;
        // otherwise it is searched for from the end.
        if (index < FLastVisibleRow)
            --FLastVisibleRow;
        else
            FLastVisibleRow = GetPrevVisibleRow(RowCount() - 1);
    }
    // Keeps the same row at the top of the view: with FirstRow 6, deleting row 2 makes it 5.
    if (index < FFirstRow && FFirstRow > 0)
        --FFirstRow;
}

void TDataGrid::ClearRows()
{
    TGxCustomGrid::ClearRows();
    FCells->ClearRows();
    // The indexes are reset before the repainting, which would otherwise start from rows that are
    // gone.
    FFirstRow = FFirstVisibleRow = FLastVisibleRow = 0;
    RefreshArea(gaBody);
    RefreshArea(gaFooter);
    RefreshArea(gaIndicator);
    UpdateVertScrollBar();
    UpdateHorzScrollBar();
    Raise(OnDataChange, dcClearRows, -1);
}

void TDataGrid::MoveRow(int fromPos, int toPos)
{
    TGxCustomGrid::MoveRow(fromPos, toPos);
    if (fromPos == toPos)
        return;
    // Taken before the move, because afterwards both positions may hold other rows.
    const bool sourceVisible = GetRowVisible(fromPos);
    const bool targetVisible = GetRowVisible(toPos);
    FCells->MoveRow(fromPos, toPos);
    if (sourceVisible) {
        if (toPos < fromPos) {
            if (toPos < FFirstVisibleRow)
                FFirstVisibleRow = toPos;
            if (fromPos == FLastVisibleRow)
                FLastVisibleRow = GetPrevVisibleRow(fromPos);
        } else {
            if (fromPos == FFirstVisibleRow)
                FFirstVisibleRow = GetNextVisibleRow(fromPos);
            if (toPos > FLastVisibleRow)
                FLastVisibleRow = toPos;
        }
    }
    if (!targetVisible)
        AdjustRowShown(toPos, ShownHeight(toPos), true);
}

void TDataGrid::SwapRows(int fromRow, int toRow)
{
    FCells->SwapRows(fromRow, toRow);
    if (UpdateCount() > 0)
        return;
    RefreshRow(fromRow, false);
    RefreshRow(toRow, false);
}

void TDataGrid::SelectRange(int fromRow, int toRow, bool value)
{
    // Both ends must exist or nothing changes. A range whose start lies after its end marks no
    // row.
    if (!RowExist(fromRow) || !RowExist(toRow))
        return;
    for (int row = fromRow; row <= toRow; ++row)
        Row(row)->SetSelected(value);
    RefreshRange(fromRow, toRow);
}

void TDataGrid::SetSelected(int index, bool value)
{
    if (!RowExist(index) || Row(index)->Selected() == value)
        return;
    Row(index)->SetSelected(value);
    // Selecting a row turns the multiple selection state on; deselecting one does not turn it off
    // here.
    if (value)
        FGridState.Include(gtMultiSelect);
    if (GridStyle() == gsSlides)
        RefreshSlide(index, false);
    else
        RefreshRow(index, false);
}

void TDataGrid::SetStartRowCount(int value)
{
    if (value < 0 || value == FStartRowCount)
        return;
    if (value > FStartRowCount) {
        AddRow(value - FStartRowCount);
    } else {
        // Rows added apart from the start rows are kept in number: going from 10 to 5 with 15 rows
        // deletes 5 and leaves 10. If only 8 rows are left, 3 are deleted and 5 remain. With fewer
        // rows than the new value the result is negative and the loop does not run.
        const int deletions = FStartRowCount >= RowCount() ? RowCount() - value : FStartRowCount - value;
        for (int i = 0; i < deletions && RowCount() > 0; ++i)
            DeleteRow(0);
    }
    FStartRowCount = value;
    Invalidate();
}

// --- heights and visibility --------------------------------------------------------------------------------

int TDataGrid::GetRowHeight(int index) const
{
    // A row that does not exist has the grid's row size. The handler may then change either
    // height, so the result can differ from the stored one.
    int height = RowExist(index) ? Row(index)->RowHeight() : RowSize();
    if (OnMeasuringRowHeight)
        OnMeasuringRowHeight(const_cast<TDataGrid*>(this), index, height);
    return height;
}

int TDataGrid::ShownHeight(int index) const
{
    // Slides share one size, so row heights and the measuring event play no part there.
    return GridStyle() == gsSlides ? SlideSize() : GetRowHeight(index);
}

void TDataGrid::SetRowSize(int value)
{
    TGxCustomGrid::SetRowSize(value);
    // The store takes positive sizes only.
    if (value > 0)
        FCells->SetRowHeight(value);
}

// The body below the row moves by the change of its height.
void TDataGrid::SetRowHeight(int index, int value)
{
    TRow* row = Row(index);
    const int oldHeight = row->RowHeight();
    if (oldHeight == value)
        return;
    row->SetRowHeight(value);
    // The event also comes for hidden rows and inside an update block; only the painting below
    // depends on those.
    Raise(OnChangeRowHeight, index, value);
    if (!GetRowVisible(index) || UpdateCount() > 0 || index < FFirstRow || !HandleAllocated())
        return;
    RefreshRow(index, false);
    const int newBottom = GetRowTop(index) + value;
    // The scrolled area starts at the higher of the old and new bottom edges. For a row at top 40
    // growing from 20 to 30 these are 60 and 70, so the body moves from 60 down by 10; shrinking
    // back, it moves from 60 up by 10.
    ScrollBodyFrom(std::min(newBottom, newBottom - (value - oldHeight)), value - oldHeight);
    UpdateVertScrollBar();
}

bool TDataGrid::GetRowVisible(int index) const
{
    const TRow* row = Row(index);
    // The row carries two separate flags, and clearing either one takes it out of view.
    return row->Visible() && row->Shown();
}

void TDataGrid::SetRowVisible(int index, bool value)
{
    if (GetRowVisible(index) == value)
        return;
    // The store changes first, so that the adjustment of the view already counts the row in its
    // new state.
    FCells->ShowRow(index, value);
    if (UpdateCount() == 0)
        AdjustRowShown(index, ShownHeight(index), value);
    TGxCustomGrid::SetRowVisible(index, value);
}
