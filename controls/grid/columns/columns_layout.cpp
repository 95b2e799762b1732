// Left edges, visible indexes and the auto-size share of the free width.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/columns/columns_grid.h"
#include "controls/grid/columns/slide_bounds.h"

#include <cmath>

namespace {

constexpr int kIndicatorWidth = 12;

} // namespace

void TGxColumns::SetFixedCols(int value)
{
    FFixedCols = value;
    // Positions do not depend on the number of fixed places, so they are left alone.
    UpdateColumns(false);
}

// Walks the position order once, starting each visible column where the previous one ended. With a
// body left of 12 and widths 50, hidden, 80, the lefts are 12 and 62 and the visible indexes 0,
// -1, 1.
void TGxColumns::UpdateColumns(bool updatePosition)
{
    FFixedWidth = 0;
    // A hidden column uses up a fixed place but adds no width. The size check lets FFixedCols
    // exceed the number of columns.
    for (int place = 0; place < FFixedCols && place < static_cast<int>(FPositionItemsList.size()); ++place)
        if (const TGxCustomColumn* column = FPositionItemsList[static_cast<size_t>(place)]; column->FVisible)
            FFixedWidth += column->FWidth;
    const IColumnsGrid* grid = Grid();
    int x = grid ? grid->GetBodyRect().Left : 0;
    int visibleIndex = 0;
    for (size_t place = 0; place < FPositionItemsList.size(); ++place) {
        TGxCustomColumn* column = FPositionItemsList[place];
        if (column->FVisible) {
            column->FLeft = x;
            column->FVisibleIndex = visibleIndex++;
            x += column->FWidth;
        } else {
            column->FVisibleIndex = -1;
        }
        if (updatePosition)
            column->FPosition = static_cast<int>(place);
    }
}

void TGxColumns::ResizeColumns(TGxCustomColumn* column, bool useColumn)
{
    if (GridReading())
        return;
    const IColumnsGrid* grid = Grid();
    size_t start = 0;
    int offset = 0;
    if (column) {
        const int place = PositionIndexOf(column);
        start = static_cast<size_t>(std::max(0, useColumn ? place : place + 1));
        offset = useColumn || !column->FVisible ? column->FLeft : column->FLeft + column->FWidth;
        // FLeft counts from the client edge while InnerWidth leaves the indicator out, so a left
        // of 62 becomes an offset of 50.
        if (grid && grid->ShowsIndicator())
            offset -= kIndicatorWidth;
    }
    // Both sums must be complete before a width changes, because each share is a column's part of
    // the old total.
    int fixed = 0;
    int total = 0;
    for (size_t place = start; place < FPositionItemsList.size(); ++place) {
        const TGxCustomColumn* each = FPositionItemsList[place];
        if (each->FVisible)
            (each->FOptions.Contains(coAutoSize) ? total : fixed) += each->FWidth;
    }
    const int free = (grid ? grid->InnerWidth() : 0) - offset - fixed;
    // Each column takes its share rounded down; the fractions carried over add a pixel where they reach
    // one, and what is left at the end goes to the last column that was rounded down.
    double carry = 0;
    TGxCustomColumn* lastRoundedDown = nullptr;
    for (size_t place = start; place < FPositionItemsList.size(); ++place) {
        TGxCustomColumn* each = FPositionItemsList[place];
        if (!each->FVisible || !each->FOptions.Contains(coAutoSize))
            continue;
        // With 101 pixels free and four equally wide auto-size columns, each share is 25.25 and
        // the carry reaches 1 at the fourth: 25, 25, 25, 26. The zero test avoids dividing by
        // zero.
        const double exact = total == 0 ? 0.0 : free * (static_cast<double>(each->FWidth) / total);
        const int width = static_cast<int>(std::trunc(exact));
        carry += exact - width;
        if (carry >= 1) {
            each->ApplyWidth(width + 1);
            carry -= 1;
        } else {
            each->ApplyWidth(width);
            lastRoundedDown = each;
        }
    }
    // Positive shares add up to a whole number, so the carry ends near 0 or, through rounding
    // error, just below 1; 0.001 tells them apart.
    if (carry > 0.001 && lastRoundedDown)
        lastRoundedDown->ApplyWidth(lastRoundedDown->FSilentWidth + 1);
}

// Growing from 600 to 650 adds 50 to the width of bounds anchored on both sides, but to the left
// edge of those anchored right only.
void TGxColumns::AnchorSlides(int oldWidth, int newWidth)
{
    const int change = newWidth - oldWidth;
    for (TGxCustomColumn* column : FItemsList) {
        const TAnchors anchors = column->FSlideAnchors;
        if (!anchors.Contains(akRight))
            continue;
        TGxSlideBounds* bounds = column->FSlideBounds.get();
        if (anchors.Contains(akLeft))
            bounds->SetWidth(bounds->Width() + change);
        else
            bounds->SetLeft(bounds->Left() + change);
    }
}
