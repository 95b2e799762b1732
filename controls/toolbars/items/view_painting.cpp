/*
 * Paints the viewers of a view, either straight onto the canvas or through a bitmap that is copied
 * over in one step. Invalidate marks a viewer for the bitmap route and invalidates its rectangle;
 * the later DrawSubitems picks the viewers that meet the clip area and passes them to PaintViewer,
 * which consumes the mark. Both routes give the viewer coordinates that start at 0, 0.
 */
#include "controls/toolbars/items/view.h"

#include "controls/toolbars/items/item_classes.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/win_control.h"
#include "platform/gui/windows/window_functions.h"

#include <memory>

void TBarView::Invalidate(TBarItemViewer* viewer)
{
    // Before positions are validated FBoundsRect can't be relied on, so such a request is dropped.
    if (!FValidated || !FWindow || !FWindow->HandleAllocated() || !viewer->FShow)
        return;
    const TRect& r = viewer->FBoundsRect;
    if (r.Right <= r.Left || r.Bottom <= r.Top || dynamic_cast<TBarControlItem*>(viewer->Item()))
        return;
    viewer->State.Include(tbvsNeedsOffscreenPaint);
    InvalidateWindow(&r, false);
}

void TBarView::DrawSubitems(TCanvas& canvas)
{
    ValidatePositions();
    const TRect clip = canvas.ClipRect();
    auto meetsClip = [&clip](const TRect& r) {
        // Edges are half-open: a viewer ending at 10 does not meet a clip area starting at 10.
        return r.Left < clip.Right && r.Right > clip.Left && r.Top < clip.Bottom && r.Bottom > clip.Top;
    };
    // The selected viewer comes last, on top of its neighbours.
    const bool inOrder = FState.Contains(vsDrawInOrder);
    std::vector<TBarItemViewer*> order = FViewers;
    // With viewers A, B, C, D and B selected, the rotation gives A, C, D, B; the others keep their
    // order.
    if (!inOrder && FSelected)
        if (const auto it = std::find(order.begin(), order.end(), FSelected); it != order.end())
            std::rotate(it, it + 1, order.end());
    for (TBarItemViewer* viewer : order) {
        if (viewer->FShow && meetsClip(viewer->FBoundsRect))
            PaintViewer(viewer, canvas, false);
        else
            viewer->State.Exclude(tbvsNeedsOffscreenPaint);
    }
    // vsDrawInOrder holds for one pass only.
    FState.Exclude(vsDrawInOrder);
}

namespace {

// The text colour of a viewer and whether a disabled one is drawn with its embossed shadow.
struct TViewerColors
{
    TColor Text;
    bool DisabledShadow;
};

TViewerColors ColorsOf(TBarItemViewer& viewer, bool selected, bool toolbarStyle, TColor windowColor)
{
    if (viewer.Item()->Enabled())
        return {selected && !toolbarStyle ? clHighlightText : toolbarStyle ? clBtnText : clMenuText, false};
    const TColor window = ColorToRGB(windowColor);
    const bool grayIsWindow = ColorToRGB(clGrayText) == window;
    if (toolbarStyle)
        return {clGrayText, true};
    // Outside toolbar style the shadow is added where grey text alone would vanish: when it has
    // the window's own colour or, for an unselected entry, also when the window has the button
    // face colour.
    if (selected)
        return {clGrayText, grayIsWindow};
    return {clGrayText, ColorToRGB(clBtnFace) == window || grayIsWindow};
}

} // namespace

void TBarView::PaintViewer(TBarItemViewer* viewer, TCanvas& canvas, bool offscreen)
{
    ValidatePositions();
    // The mark is cleared even if the checks below return early, so it never outlives this call.
    if (viewer->State.Contains(tbvsNeedsOffscreenPaint)) {
        offscreen = true;
        viewer->State.Exclude(tbvsNeedsOffscreenPaint);
    }
    const TRect r = viewer->FBoundsRect;
    if (!viewer->FShow || r.Right <= r.Left || r.Bottom <= r.Top ||
        dynamic_cast<TBarControlItem*>(viewer->Item()))
        return;
    const bool selected = viewer == FSelected;
    // An entry looks pushed while its submenu is open, or while the mouse is captured and still
    // over it.
    const bool pushed = selected && (viewer == FOpenViewer || (FMouseOverSelected && FCapture));
    const bool toolbarStyle = viewer->IsToolbarStyle();
    const int saved = SaveDC(canvas);
    // Restores the clip region and moved origin on every way out, including the early return
    // below.
    struct TRestoreDC
    {
        TCanvas& canvas;
        int saved;
        ~TRestoreDC() { RestoreDC(canvas, saved); }
    } restore{canvas, saved};
    IntersectClipRect(canvas, r.Left, r.Top, r.Right, r.Bottom);
    TRect box;
    if (GetClipBox(canvas, box) == NULLREGION)
        return;
    std::unique_ptr<TBitmap> bitmap;
    TCanvas* target = &canvas;
    if (offscreen) {
        bitmap = std::make_unique<TBitmap>(r.Width(), r.Height());
        target = bitmap->Canvas();
        // For a viewer at 40, 5 this maps client point 40, 5 to bitmap pixel 0, 0, so a background
        // drawn in client coordinates lands in the right place. The origin then goes back to 0, 0
        // for the viewer's own drawing.
        SetWindowOrgEx(*target, r.Left, r.Top);
        if (FWindow && FWindow->HandleAllocated())
            SendMessage(FWindow->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0);
        SetWindowOrgEx(*target, 0, 0);
    } else {
        // The direct route shifts the canvas instead, and aligns pattern brushes with the viewer's
        // corner.
        MoveWindowOrg(canvas, r.Left, r.Top);
        SetBrushOrgEx(canvas, r.Left, r.Top);
    }
    TCanvas& c = *target;
    if (toolbarStyle || !selected) {
        c.Brush()->SetStyle(bsClear);
    } else {
        c.Brush()->SetColor(AreFlatMenusEnabled() ? clMenuHighlight : clHighlight);
        c.Brush()->SetStyle(bsSolid);
    }
    if (TFont* font = GetFont())
        c.SetFont(font);
    const TViewerColors colors =
        ColorsOf(*viewer, selected, toolbarStyle, FWindow ? FWindow->Color() : clBtnFace);
    c.Font()->SetColor(colors.Text);
    viewer->Paint(c, {0, 0, r.Width(), r.Height()}, selected, pushed, colors.DisabledShadow);
    if (bitmap)
        BitBlt(canvas, r.Left, r.Top, r.Width(), r.Height(), c, 0, 0, SRCCOPY);
}
