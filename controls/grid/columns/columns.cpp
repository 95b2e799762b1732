/*
 * Keeps a grid's columns in two lists of the same pointers: FItemsList in collection order and
 * FPositionItemsList in display order. Membership and order changes edit the lists first, then
 * call UpdateColumns, and tell the grid through the OnChange, OnRepaint and OnColumnChange events,
 * each optional. Columns being read from a stream join in two steps, AddReadColumn and then
 * PlaceReadColumn. The first and last column searches walk the display order, while the visible
 * count and total width run over the collection order.
 */
#include "controls/grid/columns/columns.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns_grid.h"
#include "platform/gui/core/exceptions.h"

#include <algorithm>

namespace {

int IndexIn(const std::vector<TGxCustomColumn*>& list, const TGxCustomColumn* column)
{
    const auto found = std::find(list.begin(), list.end(), column);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

TGxCustomColumn* ItemOf(const std::vector<TGxCustomColumn*>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        ThrowListIndexError(index);
    return list[static_cast<size_t>(index)];
}

void MoveItem(std::vector<TGxCustomColumn*>& list, int curIndex, int newIndex)
{
    TGxCustomColumn* column = ItemOf(list, curIndex);
    // Called only for its range check, before anything is erased, so a bad newIndex leaves the
    // list as it was.
    ItemOf(list, newIndex);
    list.erase(list.begin() + curIndex);
    // newIndex is the column's final index, counted after the erase: moving 0 to 2 in A, B, C, D
    // gives B, C, A, D.
    list.insert(list.begin() + newIndex, column);
}

} // namespace

TGxColumns::TGxColumns(TComponent* owner) : TComponent(owner)
{
    if (IColumnsGrid* grid = Grid())
        grid->SetOnUpdateColumns([this](TObject*) { UpdateColumns(false); });
}

TGxColumns::~TGxColumns()
{
    // Each column is taken out of both lists and loses its link to the collection before it is
    // freed, so its destruction cannot reach back into lists that are being emptied.
    while (!FItemsList.empty()) {
        TGxCustomColumn* column = FItemsList.back();
        FItemsList.pop_back();
        std::erase(FPositionItemsList, column);
        column->FColumns = nullptr;
        column->Free();
    }
}

IColumnsGrid* TGxColumns::Grid() const
{
    // Only a successful cast is remembered; with no owner, or one that is not a grid, the next
    // call tries again.
    if (!grid_)
        grid_ = dynamic_cast<IColumnsGrid*>(Owner());
    return grid_;
}

bool TGxColumns::GridReading() const
{
    return Owner() && Owner()->ComponentState().Contains(csReading);
}

bool TGxColumns::GridDestroying() const
{
    return ComponentState().Contains(csDestroying) ||
           (Owner() && Owner()->ComponentState().Contains(csDestroying));
}

TGxCustomColumn* TGxColumns::GetItem(int index) const
{
    return ItemOf(FItemsList, index);
}

TGxCustomColumn* TGxColumns::GetPositionItem(int index) const
{
    return ItemOf(FPositionItemsList, index);
}

int TGxColumns::IndexOf(const TGxCustomColumn* column) const
{
    return IndexIn(FItemsList, column);
}

int TGxColumns::PositionIndexOf(const TGxCustomColumn* column) const
{
    return IndexIn(FPositionItemsList, column);
}

// --- Membership ---------------------------------------------------------------------------------------

void TGxColumns::AddColumn(TGxCustomColumn* column)
{
    column->FColumns = this;
    FItemsList.push_back(column);
    FPositionItemsList.push_back(column);
    // A new column goes last in display order: with three columns already placed it gets position
    // 3. The position is set before UpdateColumns runs over the lists.
    column->FPosition = static_cast<int>(FPositionItemsList.size()) - 1;
    UpdateColumns(false);
    ResizeColumns(nullptr, false);
    // Set before the reports, so handlers already run with the new column as the last added.
    FLastAdded = column;
    DoChange(TColumnsOperation::opAdd, -1, -1);
    DoRepaint(TColumnsOperation::opAdd, -1, -1);
}

// While reading, the column joins only the collection order, with no update, resize or repaint. It
// enters the display order later, through PlaceReadColumn, which goes by its FPosition.
void TGxColumns::AddReadColumn(TGxCustomColumn* column)
{
    column->FColumns = this;
    FItemsList.push_back(column);
    DoChange(TColumnsOperation::opAdd, -1, -1);
}

void TGxColumns::PlaceReadColumn(TGxCustomColumn* column)
{
    if (PositionIndexOf(column) >= 0)
        return;
    // Finds the first listed column with a greater position, or the end. With positions 0, 2 and 5
    // listed, a column with position 2 goes between 2 and 5, so equal positions keep their order
    // of arrival. The early return above prevents a second entry for the same column.
    const auto later =
        std::find_if(FPositionItemsList.begin(), FPositionItemsList.end(),
                     [&](const TGxCustomColumn* listed) { return listed->FPosition > column->FPosition; });
    FPositionItemsList.insert(later, column);
    UpdateColumns(false);
}

void TGxColumns::Remove(TGxCustomColumn* column)
{
    const int index = IndexOf(column);
    if (index >= 0) {
        FItemsList.erase(FItemsList.begin() + index);
        // The link is cleared before the opDelete report, so handlers get the old index of a
        // column that no longer belongs to the collection. The column leaves the display order
        // only after that report.
        column->FColumns = nullptr;
        DoChange(TColumnsOperation::opDelete, index, -1);
    }
    std::erase(FPositionItemsList, column);
    if (FLastAdded == column)
        FLastAdded = nullptr;
    // During destruction the lists are still kept correct, but updating, resizing and repainting
    // are skipped.
    if (GridDestroying())
        return;
    UpdateColumns(true);
    ResizeColumns(nullptr, false);
    DoRepaint(TColumnsOperation::opDelete, index, -1);
}

void TGxColumns::Move(int curIndex, int newIndex)
{
    // Indexes out of range are ignored here, whereas ChangePosition lets MoveItem raise a list
    // index error. Only the collection order changes; the display order stays as it is.
    if (!Exists(curIndex) || !Exists(newIndex))
        return;
    MoveItem(FItemsList, curIndex, newIndex);
    UpdateColumns(false);
    DoChange(TColumnsOperation::opMove, curIndex, newIndex);
    DoRepaint(TColumnsOperation::opMove, curIndex, newIndex);
}

void TGxColumns::ChangePosition(int curPosition, int newPosition)
{
    if (curPosition == newPosition)
        return;
    MoveItem(FPositionItemsList, curPosition, newPosition);
    UpdateColumns(true);
    // The moved column now stands at newPosition, so it is fetched from there, and its old
    // position travels as the parameter.
    DoColumnChange(GetPositionItem(newPosition), ccPosition, curPosition);
}

// --- Reports ------------------------------------------------------------------------------------------

void TGxColumns::UpdateColumn(TGxCustomColumn* column, TGridArea area)
{
    if (IColumnsGrid* grid = Grid())
        grid->RefreshColumn(column, area);
}

void TGxColumns::DoColumnChange(TGxCustomColumn* column, TColumnChangeKind kind, int param)
{
    if (OnColumnChange)
        OnColumnChange(this, column, kind, param);
}

void TGxColumns::DoChange(TColumnsOperation operation, int value1, int value2)
{
    if (OnChange)
        OnChange(this, operation, value1, value2);
}

void TGxColumns::DoRepaint(TColumnsOperation operation, int value1, int value2)
{
    if (OnRepaint)
        OnRepaint(this, operation, value1, value2);
}

// --- Visible columns ----------------------------------------------------------------------------------

template <typename Test> TGxCustomColumn* TGxColumns::FirstWhere(Test test) const
{
    const auto found = std::find_if(FPositionItemsList.begin(), FPositionItemsList.end(), test);
    return found == FPositionItemsList.end() ? nullptr : *found;
}

template <typename Test> TGxCustomColumn* TGxColumns::LastWhere(Test test) const
{
    // Searching backwards finds the match nearest the end of the display order; null means that no
    // column passes the test.
    const auto found = std::find_if(FPositionItemsList.rbegin(), FPositionItemsList.rend(), test);
    return found == FPositionItemsList.rend() ? nullptr : *found;
}

namespace {

bool IsShown(const TGxCustomColumn* column)
{
    return column->Visible();
}

bool IsShownAndEnabled(const TGxCustomColumn* column)
{
    return column->Visible() && column->Enabled();
}

} // namespace

TGxCustomColumn* TGxColumns::First() const
{
    return FirstWhere(IsShown);
}

TGxCustomColumn* TGxColumns::Last() const
{
    return LastWhere(IsShown);
}

TGxCustomColumn* TGxColumns::FirstEnabled() const
{
    return FirstWhere(IsShownAndEnabled);
}

TGxCustomColumn* TGxColumns::LastEnabled() const
{
    return LastWhere(IsShownAndEnabled);
}

int TGxColumns::VisibleCount() const
{
    // Disabled columns count too, as only visibility is tested.
    return static_cast<int>(std::count_if(FItemsList.begin(), FItemsList.end(), IsShown));
}

int TGxColumns::ClientWidth() const
{
    int width = 0;
    // Hidden columns add nothing: widths 100, 50 (hidden) and 80 give 180.
    for (const TGxCustomColumn* column : FItemsList)
        width += column->FVisible ? column->FWidth : 0;
    return width;
}
