/*
 * Makes a floating toolbar's frame jump between the sizes its wrapped layout can really take.
 * SizingStarted collects those sizes in FSizeData, SizingTrack replaces each proposed rectangle
 * with one of them and notes the wrapping width that belongs to it, SizingApply copies that width
 * to FFloatingWidth, and SizingFinished drops the data. The sizes come from trial layouts, which
 * read FFloatingWidth as their input.
 */
#include "controls/toolbars/bars/toolbar.h"
#include "controls/toolbars/docks/floating_frame.h"
#include "controls/toolbars/kit/dpi_scaling.h"

#include <algorithm>

// The sizes a floating toolbar snaps between while its frame is sized: for each count of wrapped lines the
// narrowest frame that gives it.

void TBarCustomToolbar::ListFloatingSizes(std::vector<TPoint>& list)
{
    TRect margins;
    FView->GetMargins(tbvoFloating, margins);
    const int minWidth = margins.Left + margins.Right;
    const int savedWidth = FFloatingWidth;
    // Zero means no wrapping, so the first trial gives the one-line size. The field is set
    // directly for each trial, and the saved value must be put back on both ways out.
    FFloatingWidth = 0;
    try {
        TPoint s = ComputeArrangement(false, dkNotDocked, true, nullptr);
        list.push_back(s);
        int lines = 1;
        int x = s.X - 1;
        while (x >= minWidth) {
            FFloatingWidth = x;
            s = ComputeArrangement(false, dkNotDocked, true, nullptr);
            // The layout no longer fits into x, so no narrower size exists.
            if (s.X > x)
                break;
            // The layout needs less than x allows, so its real width is measured again before it
            // is listed. If x is 199 and the layout takes 150, the next trial runs at 150.
            if (s.X < x) {
                x = s.X;
                continue;
            }
            // A narrower size with the same line count replaces the one before. Widths 200, 150,
            // 140 and 90 with 1, 2, 2 and 3 lines leave 200, 140 and 90.
            if (FLastWrappedLines == lines)
                list.back() = s;
            else
                list.push_back(s);
            lines = FLastWrappedLines;
            --x;
        }
    } catch (...) {
        FFloatingWidth = savedWidth;
        throw;
    }
    FFloatingWidth = savedWidth;
}

void TBarCustomToolbar::SizingStarted(TBarSizeHandle sizeHandle)
{
    TBarCustomDockableWindow::SizingStarted(sizeHandle);
    TBarFloatingWindowParent* frame = FloatParent();
    FSizeData = std::make_unique<TToolbarSizeData>();
    TToolbarSizeData& data = *FSizeData;
    data.SizeHandle = sizeHandle;
    data.OrigWidth = frame->Width();
    data.OrigHeight = frame->Height();
    data.NCXDiff = ClientOrigin().X - frame->Left();
    data.CurRightX = FFloatingWidth;
    ListFloatingSizes(data.NewSizes);
    // The trial sizes lack the frame, while the drag compares whole frame sizes.
    for (TPoint& size : data.NewSizes)
        AddFloatingNCAreaToSize(size);
    const bool byHeight = sizeHandle == twshTop || sizeHandle == twshBottom;
    std::stable_sort(
        data.NewSizes.begin(), data.NewSizes.end(),
        [byHeight](const TPoint& a, const TPoint& b) { return byHeight ? a.Y > b.Y : a.X > b.X; });
    const bool byWidth = sizeHandle == twshLeft || sizeHandle == twshRight;
    auto length = [&](size_t i) { return byWidth ? data.NewSizes[i].X : data.NewSizes[i].Y; };
    const auto it =
        std::find(data.NewSizes.begin(), data.NewSizes.end(), TPoint{data.OrigWidth, data.OrigHeight});
    // If the current size is not listed, both distances stay 0 and there is no dead zone.
    if (it == data.NewSizes.end())
        return;
    const size_t i = static_cast<size_t>(it - data.NewSizes.begin());
    const int deadZone = ScaleForDPI(12);
    // Each side's dead zone is the gap to the neighbouring size, but at most the scaled 12. With
    // widths 300, 260 and 252, a start at 260 and no scaling, the distances are 12 and 8, so 253
    // to 271 count as 260.
    if (i > 0)
        data.DistanceToLargerSize = std::min(length(i - 1) - length(i), deadZone);
    if (i + 1 < data.NewSizes.size())
        data.DistanceToSmallerSize = std::min(length(i) - length(i + 1), deadZone);
}

void TBarCustomToolbar::SizingTrack(TRect& newRect, const TRect& origRect)
{
    TBarCustomDockableWindow::SizingTrack(newRect, origRect);
    if (!FSizeData || FSizeData->NewSizes.empty())
        return;
    TToolbarSizeData& data = *FSizeData;
    const bool horizontal = data.SizeHandle == twshLeft || data.SizeHandle == twshRight;
    int tracked = horizontal ? newRect.Width() : newRect.Height();
    const int starting = horizontal ? data.OrigWidth : data.OrigHeight;
    const bool shrinking = tracked < starting;
    // Once the frame has left its starting size, the dead zone is off for as long as the drag
    // stays on that side; crossing the starting size turns it on again.
    if (!(data.DisableSensCheck && shrinking == data.OpSide)) {
        data.DisableSensCheck = false;
        data.OpSide = shrinking;
        // A dead zone around the starting size keeps it until the pointer has gone far enough.
        if (tracked > starting - data.DistanceToSmallerSize && tracked < starting + data.DistanceToLargerSize)
            tracked = starting;
    }
    newRect = origRect;
    const bool growing = tracked > starting;
    const size_t last = data.NewSizes.size() - 1;
    auto lengthOf = [&](const TPoint& p) { return horizontal ? p.X : p.Y; };
    // Growing rounds up to the next listed size and shrinking rounds down, which relies on the
    // list being sorted largest first. With 300, 260 and 252 and a start at 260, 275 gives 300 and
    // 252 gives 252. Beyond either end the last size in that direction is used.
    size_t chosen = growing ? last : 0;
    if (growing) {
        for (size_t i = last + 1; i-- > 0;) {
            chosen = i;
            if (i == 0 || lengthOf(data.NewSizes[i]) >= tracked)
                break;
        }
    } else {
        for (size_t i = 0; i <= last; ++i) {
            chosen = i;
            if (i == last || lengthOf(data.NewSizes[i]) <= tracked)
                break;
        }
    }
    const TPoint e = data.NewSizes[chosen];
    if (horizontal) {
        // The widest size is stored as 0, no wrapping. Otherwise the frame is taken off both
        // sides: a width of 252 with an NCXDiff of 4 gives 244.
        data.CurRightX = chosen == 0 ? 0 : e.X - 2 * data.NCXDiff;
        if (data.SizeHandle == twshRight)
            newRect.Right = newRect.Left + e.X;
        else
            newRect.Left = newRect.Right - e.X;
        newRect.Bottom = newRect.Top + e.Y;
    } else {
        // The list is sorted by height here, so the widest size is the lowest one, at the end.
        data.CurRightX = chosen == last ? 0 : e.X - 2 * data.NCXDiff;
        if (data.SizeHandle == twshBottom)
            newRect.Bottom = newRect.Top + e.Y;
        else
            newRect.Top = newRect.Bottom - e.Y;
        newRect.Right = newRect.Left + e.X;
    }
    data.DisableSensCheck = newRect != origRect;
}

void TBarCustomToolbar::SizingApply()
{
    TBarCustomDockableWindow::SizingApply();
    if (FSizeData)
        FFloatingWidth = FSizeData->CurRightX;
}

void TBarCustomToolbar::SizingFinished()
{
    TBarCustomDockableWindow::SizingFinished();
    FSizeData.reset();
}
