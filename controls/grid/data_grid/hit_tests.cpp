// Which column, row, cell or size grip lies at a client point, and where a dragged column or row would
// land.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/columns/slide_bounds.h"
#include "controls/grid/data_grid/custom_grid.h"
#include "platform/gui/graphics/gdi.h"

#include <cstdlib>

// Turns client points into columns and rows by walking the layout: columns through their positions
// and absolute left edges, rows from FFirstRow downwards, adding up the heights and grid lines of
// visible rows. GetCellAtPos joins these searches, by column and row in report style and by slide
// otherwise. A miss gives nullptr or -1, while the column drop search falls back to the dragged
// column's own position.
TGxCustomColumn* TGxCustomGrid::GetColumnAtPos(TPoint point) const
{
    for (int position = 0; position < Columns()->Count(); ++position) {
        TGxCustomColumn* column = Columns()->GetPositionItem(position);
        if (!column->Visible())
            continue;
        const int left = column->AbsoluteLeft();
        // Both edges count, so on an edge shared by two columns the one at the earlier position
        // wins.
        if (left <= point.X && point.X <= left + column->Width())
            return column;
    }
    return nullptr;
}

// A scrolling column's grip hidden under the fixed columns does not count.
TGxCustomColumn* TGxCustomGrid::GetColumnSizeGripAtPos(int X, int) const
{
    const int fixedRight = GetScrollRect().Left;
    for (int position = 0; position < Columns()->Count(); ++position) {
        TGxCustomColumn* column = Columns()->GetPositionItem(position);
        if (!column->Visible() || column->Options().Contains(coFixedSize))
            continue;
        const int right = column->AbsoluteLeft() + column->Width();
        if (position >= FixedCols() && X < fixedRight)
            continue;
        // The grip reaches over both sides of the right edge: for an edge at 200 it covers 197 to
        // 202.
        if (right - 3 <= X && X <= right + 2)
            return column;
    }
    return nullptr;
}

int TGxCustomGrid::GetRowAtPos(int X, int Y) const
{
    const TRect body = GetBodyRect();
    // The rectangle starts at 0 instead of the body's left edge, so points left of the body still
    // find their row.
    if (!PtInRect({0, body.Top, body.Right, body.Bottom}, {X, Y}))
        return -1;
    int y = body.Top;
    for (int row = FFirstRow; row < RowCount(); ++row) {
        if (!GetRowVisible(row))
            continue;
        y += GetRowHeight(row) + GetGridSpace(lpTop);
        // Here y includes the row's height and top line only; the bottom line is added afterwards
        // and so counts towards the next visible row. With the body at 20, a height of 18 and a
        // top line of 1, Y from 20 to 39 hits the first row.
        if (y >= Y)
            return row;
        y += GetGridSpace(lpBottom);
    }
    return -1;
}

int TGxCustomGrid::GetRowSizeGripAtPos(int X, int Y) const
{
    const TRect body = GetBodyRect();
    if (Y < body.Top || X > kIndicatorWidth)
        return -1;
    int y = body.Top;
    for (int row = FFirstRow; row < RowCount() && y <= body.Bottom; ++row) {
        if (!GetRowVisible(row))
            continue;
        y += GetRowHeight(row) + GetGridSpace(lpTop);
        // Three pixels high, ending on the row's lower edge: for y at 39 it takes 37, 38 and 39.
        if (y - 3 < Y && Y < y + 1)
            return row;
        y += GetGridSpace(lpBottom);
    }
    return -1;
}

int TGxCustomGrid::GetSlideAtPos(int, int Y) const
{
    const TRect body = GetBodyRect();
    // A point above the body counts as the first slide in view, unlike GetRowAtPos, which answers
    // -1 there.
    if (Y < body.Top)
        return FFirstRow;
    int y = body.Top;
    for (int row = FFirstRow; row < RowCount(); ++row) {
        if (!GetRowVisible(row))
            continue;
        y += SlideSize() + GetGridSpace(lpTopBottom);
        if (y >= Y)
            return row;
    }
    return -1;
}

TPoint TGxCustomGrid::GetCellAtPos(TPoint point) const
{
    if (GridStyle() == gsReport) {
        const TGxCustomColumn* column = GetColumnAtPos(point);
        // Column and row are looked up independently, so either may be -1 while the other is
        // valid.
        return {column ? column->Index() : -1, GetRowAtPos(point.X, point.Y)};
    }
    const int row = GetSlideAtPos(point.X, point.Y);
    if (row < 0)
        return {-1, -1};
    // Slide rectangles are measured from the slide's top, so only Y is shifted.
    const TPoint inSlide{point.X, point.Y - GetSlideTop(row)};
    for (int index = 0; index < Columns()->Count(); ++index) {
        const TGxCustomColumn* column = Columns()->GetItem(index);
        if (column->Visible() && PtInRect(column->SlideRect(), inSlide))
            return {index, row};
    }
    // Between the fields of a slide the row is still reported, with -1 as the column.
    return {-1, row};
}

// Over the column under X: its left half puts the dragged column before it, its right half after it. A
// place under the fixed columns is no place for a scrolling column.
int TGxCustomGrid::GetNearestPosition(TGxCustomColumn* column, int X) const
{
    const int own = column->Position();
    TGxCustomColumn* previous = nullptr; // the column considered before the current one
    for (int position = 0; position < Columns()->Count(); ++position) {
        TGxCustomColumn* c = Columns()->GetPositionItem(position);
        // Hidden columns are passed over, except the dragged column itself.
        if (!c->Visible() && c != column)
            continue;
        const int left = c->AbsoluteLeft();
        const int right = left + c->Width();
        if (X < left || X > right) {
            previous = c;
            continue;
        }
        if (c == column)
            return own;
        int answer;
        // The answer is the position after the move, and taking out the dragged column shifts
        // those behind it. Dragging from 1 over the column at 3, with 2 visible, gives 2 on its
        // left half and 3 on its right; dragging from 4 over the column at 2 gives 2 and 3.
        if (X <= right - c->Width() / 2)
            answer = c->Position() < own ? c->Position() : previous ? previous->Position() : c->Position();
        else
            answer = c->Position() > own ? c->Position() : c->Position() + 1;
        const TGxCustomColumn* target = Columns()->GetPositionItem(answer);
        if (answer >= FixedCols() && target->AbsoluteLeft() < GetScrollRect().Left)
            return own;
        return answer;
    }
    return own;
}

int TGxCustomGrid::GetNearestRow(int, int Y) const
{
    const TRect body = GetBodyRect();
    if (Y < body.Top)
        return -1;
    const int lines = GetGridSpace(lpTop) + GetGridSpace(lpBottom);
    int y = body.Top;
    for (int row = FFirstRow; row < RowCount() && y < body.Bottom; ++row) {
        if (!GetRowVisible(row))
            continue;
        const int height = GetActualRowHeight(row);
        // The result is the row to insert before, so the lower half of the last row gives
        // RowCount(). For a row at 20 with height 20, Y up to 30 gives the row itself and from 31
        // the next index; its grid lines belong to the lower half.
        if (y < Y && Y <= y + height + lines)
            return Y > y + height / 2 ? row + 1 : row;
        y += height + lines;
    }
    return -1;
}
