/*
 * Sets clip regions on a canvas and draws a parent's picture into a child's canvas.
 */
#include "controls/grid/paint/clipping.h"

#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/win_control.h"

void ClipToRect(TCanvas& canvas, const TRect& rect)
{
    TPoint origin;
    GetWindowOrgEx(canvas, origin);
    TRegion region = CreateRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom);
    // Clip regions are in device units, which ignore the window origin: with the origin at (-10,
    // 0) a left edge of 20 moves to 30.
    OffsetRgn(region, -origin.X, -origin.Y);
    SelectClipRgn(canvas, &region);
}

void SelectClipRect(TCanvas& canvas, const TRect& rect)
{
    const TRegion region = CreateRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom);
    SelectClipRgn(canvas, &region);
}

void PaintParentImage(TControl& control, TCanvas& canvas)
{
    TWinControl* parent = control.Parent();
    if (!parent || !parent->HandleAllocated())
        return;
    // Restoring this state undoes both origin moves below.
    const int saved = SaveDC(canvas);
    const TPoint offset = control.ClientToParent({0, 0});
    // For a control at (30, 40) in its parent, the parent's point (30, 40) lands where the canvas
    // had (0, 0).
    MoveWindowOrg(canvas, -offset.X, -offset.Y);
    TPoint brushOrigin;
    SetBrushOrgEx(canvas, -offset.X, -offset.Y, &brushOrigin);
    parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&canvas), 0);
    parent->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&canvas), 0);
    RestoreDC(canvas, saved);
}
