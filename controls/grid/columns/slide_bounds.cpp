/*
 * Stores a cell's slide rectangle and tells its column about edits: the setters write the field
 * before calling Changed, so the column already finds the new value when the report arrives.
 * Assign bypasses Changed.
 */
#include "controls/grid/columns/slide_bounds.h"

#include "controls/grid/columns/column.h"

void TGxSlideBounds::Changed()
{
    // Bounds without an owner just store their values.
    if (FOwner)
        FOwner->ReportChange(ccSlideChanged);
}

void TGxSlideBounds::SetLeft(int value)
{
    FLeft = value;
    Changed();
}

void TGxSlideBounds::SetTop(int value)
{
    FTop = value;
    Changed();
}

void TGxSlideBounds::SetWidth(int value)
{
    if (value == FWidth)
        return;
    FWidth = value;
    Changed();
}

void TGxSlideBounds::SetHeight(int value)
{
    if (value == FHeight)
        return;
    FHeight = value;
    Changed();
}

void TGxSlideBounds::Assign(const TPersistent* source)
{
    const auto* bounds = dynamic_cast<const TGxSlideBounds*>(source);
    if (!bounds) {
        TPersistent::Assign(source);
        return;
    }
    FHeight = bounds->FHeight;
    FLeft = bounds->FLeft;
    FTop = bounds->FTop;
    FWidth = bounds->FWidth;
}
