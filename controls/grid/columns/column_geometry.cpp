// Where a column stands in its grid and who its neighbours are.

#include "controls/grid/columns/column.h"

#include "controls/grid/columns/columns.h"
#include "controls/grid/columns/columns_grid.h"
#include "controls/grid/columns/slide_bounds.h"

// Position below FixedCols means the column ignores horizontal scrolling, and so does a column
// without a grid. For the others the scroll position is subtracted, so FLeft 300 at scroll
// position 120 gives 180, and a column scrolled off to the left gets a negative result.
int TGxCustomColumn::AbsoluteLeft() const
{
    const IColumnsGrid* grid = Grid();
    if (!grid || FPosition < FColumns->FixedCols())
        return FLeft;
    return FLeft - grid->HorzScrollPosition();
}

bool TGxCustomColumn::IsAlone() const
{
    return FColumns && FColumns->VisibleCount() == 1;
}

TColumnLocation TGxCustomColumn::Location() const
{
    // This test must come first, since a sole visible column at index 0 would otherwise count as
    // the left side. With three visible columns, indexes 0, 1 and 2 give left, middle and right.
    if (IsAlone())
        return clAlone;
    if (FVisibleIndex == 0)
        return clLeftSide;
    if (FColumns && FVisibleIndex + 1 == FColumns->VisibleCount())
        return clRightSide;
    return clMiddle;
}

bool TGxCustomColumn::First() const
{
    return FColumns && FColumns->FirstEnabled() == this;
}

bool TGxCustomColumn::Last() const
{
    return FColumns && FColumns->LastEnabled() == this;
}

TGxCustomColumn* TGxCustomColumn::NextColumn()
{
    if (!FColumns)
        return this;
    // A column missing from the position list has index -1, so the search then starts at place 0.
    // When no later column is both enabled and visible the column itself comes back, never null,
    // so a caller stepping through columns must stop when the result equals the column it asked.
    for (int place = FColumns->PositionIndexOf(this) + 1; place < FColumns->Count(); ++place)
        if (TGxCustomColumn* column = FColumns->GetPositionItem(place); column->FEnabled && column->FVisible)
            return column;
    return this;
}

TGxCustomColumn* TGxCustomColumn::PrevColumn()
{
    if (!FColumns)
        return this;
    for (int place = FColumns->PositionIndexOf(this) - 1; place >= 0; --place)
        if (TGxCustomColumn* column = FColumns->GetPositionItem(place); column->FEnabled && column->FVisible)
            return column;
    return this;
}

TRect TGxCustomColumn::GetMemberRect(TColumnMemberKind kind) const
{
    const IColumnsGrid* grid = Grid();
    if (!grid)
        return {};
    // The horizontal extent follows scrolling through AbsoluteLeft, while top and bottom come from
    // the grid's own areas. An input area from 20 to 46 gives a rectangle from 20 to 40. Kinds
    // without a case, such as ckIndicator, give an empty rectangle.
    const int left = AbsoluteLeft();
    switch (kind) {
    case ckFooter: {
        const TRect footer = grid->GetFooterRect();
        return {left, footer.Top + 4, left + FWidth, footer.Bottom};
    }
    case ckHeader: {
        const TRect header = grid->GetHeaderRect();
        return {left, header.Top, left + FWidth, header.Bottom};
    }
    case ckInput: {
        const TRect input = grid->GetInputRect();
        return {left, input.Top, left + FWidth, input.Bottom - 6};
    }
    default:
        return {};
    }
}

TRect TGxCustomColumn::SlideRect() const
{
    return {FSlideBounds->Left(), FSlideBounds->Top(), FSlideBounds->Right(), FSlideBounds->Bottom()};
}

int TGxCustomColumn::SlideWidth() const
{
    return FSlideBounds->Right() - FSlideBounds->Left();
}

bool TGxCustomColumn::Selected() const
{
    const IColumnsGrid* grid = Grid();
    return grid && Index() == grid->SelectedColumn();
}

bool TGxCustomColumn::Focused() const
{
    const IColumnsGrid* grid = Grid();
    return grid && grid->FocusedColumn() == this;
}

bool TGxCustomColumn::Hover() const
{
    const IColumnsGrid* grid = Grid();
    return grid && grid->HoverColumn() == this;
}
