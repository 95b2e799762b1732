/*
 * Shows the outline by cutting an overlay window to a hollow frame region, so the halftone fill of
 * its whole surface appears only along the border.
 */
#include "controls/toolbars/docks/drag_outline.h"

#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/kit/frame_outlines.h"
#include "platform/gui/windows/overlay_window.h"

TBarDragOutline::TBarDragOutline() : overlay_(new TOverlayWindow(nullptr))
{
    overlay_->OnPaint = [](TCanvas& canvas) {
        const THalftoneBrush halftone;
        canvas.SetBrush(&halftone.Brush());
        canvas.FillRect({0, 0, 32767, 32767});
    };
}

TBarDragOutline::~TBarDragOutline()
{
    overlay_->Free();
}

void TBarDragOutline::Draw(const TRect& r, int thickness)
{
    if (IsRectEmpty(r)) {
        Erase();
        return;
    }
    shown_ = r;
    // The region is relative to the overlay itself, so it starts at 0, 0 wherever r lies.
    overlay_->ShowShape(r, CreateFrameRegion({0, 0, r.Width(), r.Height()}, {thickness, thickness}));
}

void TBarDragOutline::Erase()
{
    shown_ = {};
    overlay_->HideShape();
}
