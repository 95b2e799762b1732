/*
 * Keeps the row records and the per-column cell lists parallel: an operation that adds, removes,
 * moves or swaps rows makes the same edit at the same index in each column list and in FRowsList.
 * Column operations edit whole lists in FCellsList and leave the row records alone until no column
 * is left. Along the way the code adjusts FVisibleRowCount, clears FSorted when the order may no
 * longer hold, and shifts FSortIndex with its column. Cells and records live in FMemory, so they
 * are destroyed one by one before that memory is recycled or released.
 */
#include "controls/grid/model/cells.h"

#include "controls/grid/columns/columns.h"
#include "platform/gui/core/exceptions.h"

#include <algorithm>

TCells::TCells(ICellsGrid* grid, TGxColumns* columns) : FColumns(columns), FGrid(grid) {}

// The lists hold bare pointers, so the vectors' own destructors would not destroy the cells and
// row records; both calls must run while FMemory still exists.
TCells::~TCells()
{
    ClearRows();
    ClearColumns();
}

void TCells::CheckRow(int index) const
{
    if (index < 0 || index >= RowCount())
        ThrowListIndexError(index);
}

void TCells::CheckInsertPlace(int index) const
{
    // Unlike CheckRow this accepts index == RowCount(), which appends.
    if (index < 0 || index > RowCount())
        ThrowListIndexError(index);
}

TCells::TColumnCells& TCells::CellsOf(int column)
{
    if (column < 0 || column >= ColCount())
        ThrowListIndexError(column);
    return FCellsList[static_cast<size_t>(column)];
}

TGxCustomColumn* TCells::ColumnAt(int index) const
{
    return FColumns && FColumns->Exists(index) ? FColumns->GetItem(index) : nullptr;
}

TCell* TCells::GetCell(int ACol, int ARow)
{
    TColumnCells& cells = CellsOf(ACol);
    CheckRow(ARow);
    // Set only after both checks, so a lookup that raises leaves the previous position in place.
    FColIndex = ACol;
    FRowIndex = ARow;
    return cells[static_cast<size_t>(ARow)];
}

TRow* TCells::GetRow(int index) const
{
    CheckRow(index);
    return FRowsList[static_cast<size_t>(index)];
}

int TCells::GetRowIndex(const TRow* row) const
{
    // A linear search by address; a pointer that is not in the list, nullptr included, gives -1.
    const auto found = std::find(FRowsList.begin(), FRowsList.end(), row);
    return found == FRowsList.end() ? -1 : static_cast<int>(found - FRowsList.begin());
}

int TCells::GetChildCount(int index) const
{
    // Relies on descendants following their ancestor without a gap. With levels 0, 1, 2, 1, 0 and
    // index 0 the scan stops at row 4, giving 4 - 0 - 1 = 3.
    const int level = GetRow(index)->FLevel;
    int last = index + 1;
    while (last < RowCount() && FRowsList[static_cast<size_t>(last)]->FLevel > level)
        ++last;
    return last - index - 1;
}

int TCells::GetChildsCount(int index) const
{
    const int level = GetRow(index)->FLevel;
    const int descendants = GetChildCount(index);
    int children = 0;
    // Of the descendants only those exactly one level deeper count: levels 1, 2, 1 below a row of
    // level 0 give 2.
    for (int i = index + 1; i <= index + descendants; ++i)
        children += FRowsList[static_cast<size_t>(i)]->FLevel == level + 1 ? 1 : 0;
    return children;
}

void TCells::DoCellChange()
{
    // The event names the position of the last GetCell, so a cell has to be the latest one looked
    // up for the report to name it.
    if (OnCellChange)
        OnCellChange(this, FColIndex, FRowIndex);
    // Cleared after the handler, so even a sort run inside it leaves the store marked unsorted.
    FSorted = false;
}

void TCells::DoCompare(TCell* cell1, TCell* cell2, int& compare)
{
    // Without a handler compare keeps the value the caller gave it.
    if (OnCompare)
        OnCompare(this, cell1, cell2, compare);
}

// --- Rows ---------------------------------------------------------------------------------------------

TRow* TCells::NewRow()
{
    // Placement new in the store's memory, so the record must go through DestroyRow and never
    // through delete.
    auto* row = new (FMemory.Allocate(sizeof(TRow))) TRow;
    row->FRowHeight = FRowHeight;
    return row;
}

void TCells::DestroyRow(TRow* row)
{
    row->~TRow();
    FMemory.Deallocate(row, sizeof(TRow));
}

// Leaves the cell lists alone; callers empty those as well, or the columns would be longer than
// the row list.
void TCells::DestroyRows()
{
    for (TRow* row : FRowsList)
        DestroyRow(row);
    FRowsList.clear();
    FVisibleRowCount = 0;
}

void TCells::InsertRowRecord(int index, TRow* row)
{
    // The flags are read here once, so they must be final before the call; ShowRow and ExpandRow
    // account for later changes.
    if (row->FVisible && row->FShown)
        ++FVisibleRowCount;
    FRowsList.insert(FRowsList.begin() + index, row);
}

void TCells::AddRow(int count)
{
    for (int n = 0; n < count; ++n) {
        for (int column = 0; column < ColCount(); ++column)
            FCellsList[static_cast<size_t>(column)].push_back(NewCell(column, TCellOrigin::RowAdded));
        InsertRowRecord(RowCount(), NewRow());
    }
    FSorted = false;
}

void TCells::InsertRow(int index, int count)
{
    CheckInsertPlace(index);
    // Each new row goes in at the same index and pushes the earlier ones down, so the last one
    // made stands first.
    for (int n = 0; n < count; ++n) {
        for (int column = 0; column < ColCount(); ++column) {
            TColumnCells& cells = FCellsList[static_cast<size_t>(column)];
            cells.insert(cells.begin() + index, NewCell(column, TCellOrigin::RowInserted));
        }
        InsertRowRecord(index, NewRow());
    }
    FSorted = false;
}

void TCells::AddChildRow(int index, int position)
{
    // Both indexes are checked before anything is made, so a bad one changes nothing.
    TRow* parent = GetRow(index);
    CheckInsertPlace(position);
    TRow* row = NewRow();
    row->FParentRow = parent;
    // Set before InsertRowRecord, which counts the row as visible only if it is shown: a child of
    // a collapsed or hidden parent adds nothing.
    row->FShown = parent->FExpanded && parent->FShown;
    row->FLevel = parent->FLevel + 1;
    parent->AddChild();
    for (int column = 0; column < ColCount(); ++column) {
        TColumnCells& cells = FCellsList[static_cast<size_t>(column)];
        cells.insert(cells.begin() + position, NewCell(column, TCellOrigin::ChildAdded));
    }
    InsertRowRecord(position, row);
    FSorted = false;
}

void TCells::DeleteRow(int index)
{
    CheckRow(index);
    for (TColumnCells& cells : FCellsList) {
        DestroyCell(cells[static_cast<size_t>(index)]);
        cells.erase(cells.begin() + index);
    }
    TRow* row = FRowsList[static_cast<size_t>(index)];
    if (row->FVisible && row->FShown)
        --FVisibleRowCount;
    // Descendants left behind (the grid deletes them first) must not point at a freed parent.
    if (row->HasChildren())
        for (size_t i = static_cast<size_t>(index) + 1;
             i < FRowsList.size() && FRowsList[i]->FLevel > row->FLevel; ++i)
            if (FRowsList[i]->FParentRow == row)
                FRowsList[i]->FParentRow = nullptr;
    // Comes after the loop above, which still reads the row's level and compares its address.
    DestroyRow(row);
    FRowsList.erase(FRowsList.begin() + index);
}

// With every cell and row gone the store keeps its memory for the rows that follow: a list cleared is
// mostly filled again, and memory handed back would have to be paged in anew. The columns going or the
// store going hand it back.
void TCells::ClearRows()
{
    // Row by row, the order the cells were made in, so the walk goes through the memory in sequence.
    for (size_t row = 0; row < FRowsList.size(); ++row)
        for (TColumnCells& cells : FCellsList)
            DestroyCell(cells[row]);
    // Empties each list but keeps one per column, so rows can be added again without rebuilding
    // the columns.
    for (TColumnCells& cells : FCellsList)
        cells.clear();
    DestroyRows();
    FMemory.Recycle();
    FSorted = false;
}

namespace {

// newIndex is the place the entry has afterwards, counted with the entry already taken out: moving
// 0 to 2 in A, B, C, D gives B, C, A, D.
template <typename T> void MoveEntry(std::vector<T>& list, int curIndex, int newIndex)
{
    T entry = std::move(list[static_cast<size_t>(curIndex)]);
    list.erase(list.begin() + curIndex);
    list.insert(list.begin() + newIndex, std::move(entry));
}

} // namespace

void TCells::MoveRow(int curIndex, int newIndex)
{
    CheckRow(curIndex);
    CheckRow(newIndex);
    for (TColumnCells& cells : FCellsList)
        MoveEntry(cells, curIndex, newIndex);
    MoveEntry(FRowsList, curIndex, newIndex);
    FSorted = false;
}

void TCells::SwapRows(int index1, int index2)
{
    CheckRow(index1);
    CheckRow(index2);
    for (TColumnCells& cells : FCellsList)
        std::swap(cells[static_cast<size_t>(index1)], cells[static_cast<size_t>(index2)]);
    std::swap(FRowsList[static_cast<size_t>(index1)], FRowsList[static_cast<size_t>(index2)]);
    FSorted = false;
}

void TCells::ShowRow(int index, bool value)
{
    TRow* row = GetRow(index);
    if (row->FVisible == value)
        return;
    row->FVisible = value;
    // A row that is not shown was not in the count, so changing its own visibility leaves the
    // count as it is.
    if (row->FShown)
        FVisibleRowCount += value ? 1 : -1;
}

// Changes FShown of this one row; FExpanded and the rows below it stay untouched, so a caller
// handles each descendant itself.
void TCells::ExpandRow(int index, bool value)
{
    TRow* row = GetRow(index);
    if (row->FShown == value)
        return;
    row->FShown = value;
    if (row->FVisible)
        FVisibleRowCount += value ? 1 : -1;
}

// --- Columns ------------------------------------------------------------------------------------------

void TCells::AddColumn()
{
    FCellsList.emplace_back();
    const int column = ColCount() - 1;
    TColumnCells& cells = FCellsList.back();
    // The new list takes the type and looks of the collection's last column, the one just added.
    const int source = FColumns && !FColumns->Empty() ? FColumns->Count() - 1 : column;
    for (int row = 0; row < RowCount(); ++row)
        cells.push_back(NewCell(source, TCellOrigin::RowAdded));
}

void TCells::InsertColumn(int pos)
{
    if (pos < 0 || pos > ColCount())
        ThrowListIndexError(pos);
    TColumnCells cells;
    for (int row = 0; row < RowCount(); ++row)
        cells.push_back(NewCell(pos, TCellOrigin::ColumnInserted));
    FCellsList.insert(FCellsList.begin() + pos, std::move(cells));
    // The sorted column keeps its number in step: with FSortIndex 2, inserting at 1 makes it 3.
    // The initial -1 is below any valid pos and stays.
    if (FSortIndex >= pos)
        ++FSortIndex;
    FSorted = false;
}

void TCells::DeleteColumn(int index)
{
    DestroyCells(CellsOf(index));
    FCellsList.erase(FCellsList.begin() + index);
    // The sort state keeps naming the column that was sorted; without it the rows are no longer sorted.
    if (index == FSortIndex)
        FSorted = false;
    else if (index < FSortIndex)
        --FSortIndex;
    if (FCellsList.empty())
        ClearColumns();
}

void TCells::ClearColumns()
{
    for (TColumnCells& cells : FCellsList)
        DestroyCells(cells);
    FCellsList.clear();
    // The records live in FMemory too, so they must be destroyed before Release.
    DestroyRows();
    FMemory.Release();
}

void TCells::MoveColumn(int curIndex, int newIndex)
{
    // Called for the range check alone; the results are not used.
    CellsOf(curIndex);
    CellsOf(newIndex);
    MoveEntry(FCellsList, curIndex, newIndex);
    // The sort index follows its column. With index 2, moving column 0 to 3 makes it 1, and moving
    // column 3 to 1 makes it 3. The rows keep their order, so FSorted stands.
    if (FSortIndex == curIndex)
        FSortIndex = newIndex;
    else if (curIndex < FSortIndex && FSortIndex <= newIndex)
        --FSortIndex;
    else if (newIndex <= FSortIndex && FSortIndex < curIndex)
        ++FSortIndex;
}

void TCells::ColumnsChange(TColumnsOperation operation, int value1, int value2)
{
    // Which values count depends on the operation: adding and clearing use neither, deleting and
    // inserting take value1 as the index, and moving goes from value1 to value2.
    switch (operation) {
    case TColumnsOperation::opAdd:
        AddColumn();
        break;
    case TColumnsOperation::opDelete:
        DeleteColumn(value1);
        break;
    case TColumnsOperation::opClear:
        ClearColumns();
        break;
    case TColumnsOperation::opInsert:
        InsertColumn(value1);
        break;
    case TColumnsOperation::opMove:
        MoveColumn(value1, value2);
        break;
    }
}
