// Invalidation of the smallest area that changed: a cell, a row or only its border, an indicator cell, a
// column's part. Nothing is erased; the next paint draws what was invalidated.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/view/grid_control.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

namespace {

// The four one-pixel-wide or wider bands along the edges of rect.
void InvalidateBorder(TGxCustomGridControl& grid, const TRect& r, int width, int height)
{
    // The top and bottom bands run the full width and the side bands stop short of them, so no
    // corner is invalidated twice: for a height of 20 and bands of 1, the sides cover 1 to 19.
    grid.RefreshRect({r.Left, r.Top, r.Right, r.Top + height});
    grid.RefreshRect({r.Left, r.Bottom - height, r.Right, r.Bottom});
    grid.RefreshRect({r.Left, r.Top + height, r.Left + width, r.Bottom - height});
    grid.RefreshRect({r.Right - width, r.Top + height, r.Right, r.Bottom - height});
}

} // namespace

// The other refresh methods end here. Nothing happens before the window handle exists, and empty
// or inverted rectangles are dropped, so callers may pass the result of clipping without testing
// it.
void TGxCustomGridControl::RefreshRect(const TRect& rect)
{
    if (HandleAllocated() && rect.Right > rect.Left && rect.Bottom > rect.Top)
        InvalidateRect(Handle(), &rect, false);
}

// Rows above FirstRow are not on screen.
void TGxCustomGridControl::RefreshCell(int ACol, int ARow)
{
    // CellBounds keeps a column or row of -1 away from GetCellRect. A row above FFirstRow has to
    // be dropped too, since GetRowTop would give it the first row's place.
    if (!CellBounds(ACol, ARow) || ARow < FFirstRow)
        return;
    TRect rect = GetCellRect(ACol, ARow);
    rect.Right += FGridSpace[lpBottom];
    rect.Bottom += FGridSpace[lpBottom];
    RefreshRect(rect);
}

// Takes the vertical extent from the area and the horizontal one from the column; an area not
// listed leaves the whole client height. Does nothing for a null column or while FUpdateCount is
// above 0.
void TGxCustomGridControl::RefreshColumn(TGxCustomColumn* column, TGridArea area)
{
    if (FUpdateCount > 0 || !column)
        return;
    TRect rect = ClientRect();
    switch (area) {
    case gaBody:
        rect = GetBodyRect();
        break;
    case gaFooter:
        rect = GetFooterRect();
        break;
    case gaHeader:
        rect = GetHeaderRect();
        break;
    case gaIndicator:
        rect = GetIndicatorRect();
        break;
    case gaInput:
        rect = GetInputRect();
        break;
    default:
        break;
    }
    rect.Left = ColumnLeft(column);
    rect.Right = rect.Left + column->Width();
    RefreshRect(rect);
}

void TGxCustomGridControl::RefreshRange(int fromPos, int toPos)
{
    // Accepts the two ends in either order and cuts the range at the first row. If it lies wholly
    // above, high ends up below low and nothing is repainted.
    const int low = std::max(std::min(fromPos, toPos), FFirstRow);
    const int high = std::max(fromPos, toPos);
    if (high < low)
        return;
    const TRect body = GetBodyRect();
    if (FGridStyle == gsSlides) {
        RefreshRect({0, GetSlideRect(low).Top, ClientWidth(), GetSlideRect(high).Bottom});
        return;
    }
    // GetRowTop answers the position under the upper line, so that line is added back here.
    const int top = GetRowTop(low) - FGridSpace[lpTop];
    if (top > body.Bottom)
        return;
    RefreshRect({0, top, body.Right, std::min(GetRowRect(high).Bottom, static_cast<int>(body.Bottom))});
}

// With borderOnly only the one-pixel border repaints: four strips.
void TGxCustomGridControl::RefreshRow(int index, bool borderOnly)
{
    if (!RowExist(index) || index < FFirstRow || index > FLastRow)
        return;
    const TRect rect = GetRowRect(index);
    if (borderOnly)
        InvalidateBorder(*this, rect, 1, 1);
    else
        RefreshRect(rect);
}

// Repaints just the lowest pixel line of the row or slide.
void TGxCustomGridControl::RefreshRowGrid(int index)
{
    if (index < FFirstRow)
        return;
    const TRect rect = FGridStyle == gsSlides ? GetSlideRect(index) : GetRowRect(index);
    RefreshRect({rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom});
}

void TGxCustomGridControl::RefreshSlide(int index, bool borderOnly)
{
    if (!RowExist(index) || index < FFirstRow)
        return;
    const TRect rect = GetSlideRect(index);
    if (borderOnly)
        InvalidateBorder(*this, rect, 3, 4);
    else
        RefreshRect(rect);
}

// The rectangle methods answer an area even when its option is off, so the option is tested here;
// otherwise pixels belonging to another area would be repainted.
void TGxCustomGridControl::RefreshArea(TGridArea area)
{
    switch (area) {
    case gaBody:
        RefreshRect(GetBodyRect());
        break;
    case gaFooter:
        if (FOptions.Contains(goFooter))
            RefreshRect(GetFooterRect());
        break;
    case gaHeader:
        if (FOptions.Contains(goHeader))
            RefreshRect(GetHeaderRect());
        break;
    case gaIndicator:
        if (FOptions.Contains(goIndicator))
            RefreshRect(GetIndicatorRect());
        break;
    case gaInput:
        if (FOptions.Contains(goInput))
            RefreshRect(GetInputRect());
        break;
    default:
        break;
    }
}

void TGxCustomGridControl::RefreshRowIndicator(int index)
{
    if (!RowExist(index) || index < FFirstRow)
        return;
    const int top = GetRowTop(index);
    // Reaches over the upper and lower line spaces, so the lines beside the indicator cell are
    // redrawn with it.
    RefreshRect(
        {0, top - FGridSpace[lpTop], kIndicatorWidth, top + GetRowHeight(index) + FGridSpace[lpBottom]});
}

// The selected rows are looked for only among the rows in view.
void TGxCustomGridControl::RefreshSelection()
{
    if (FInputSelected)
        RefreshArea(gaInput);
    if (RowCount() == 0 || FColumns->Count() == 0)
        return;
    if (!FOptions.Contains(goSelectFullRow)) {
        // FocusMarkRow may answer -1, which RefreshCell ignores.
        RefreshCell(FSelectedColumn, FocusMarkRow());
        return;
    }
    // Goes one row beyond the last that fits, because that row may be partly on screen.
    const int last = std::min(LastRowInView() + 1, RowCount() - 1);
    for (int row = FFirstRow; row <= last; ++row)
        if (GetSelected(row))
            RefreshRow(row, false);
    if (!RowExist(FSelectedRow))
        RefreshRow(FocusMarkRow(), false); // the focus mark on the first row
}

void TGxCustomGridControl::RefreshSelectedSlides()
{
    if (RowCount() == 0 || FColumns->Count() == 0)
        return;
    // GetLastFullRow measures with the slide height, so the walk matches the slides on screen.
    const int last = std::min(GetLastFullRow() + 1, RowCount() - 1);
    for (int row = FFirstRow; row <= last; ++row)
        if (GetSelected(row))
            RefreshSlide(row, false);
}

// Repaints count rows from index on, or everything down to the body's end when count is 0 or less,
// as is needed when the rows below have shifted.
void TGxCustomGridControl::RefreshRowsFrom(int index, int count)
{
    const TRect body = GetBodyRect();
    const int top =
        std::max(GetRowTop(std::max(index, FFirstRow)) - FGridSpace[lpTop], static_cast<int>(body.Top));
    // The last row is index + count - 1: index 4 with count 3 ends at the bottom of row 6, or at
    // the body's bottom if that comes first.
    const int bottom = count > 0 ? std::min(GetRowRect(index + count - 1).Bottom, body.Bottom) : body.Bottom;
    RefreshRect({0, top, body.Right, bottom});
}
