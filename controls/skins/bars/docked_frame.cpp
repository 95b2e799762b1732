/*
 * Paints the docked frame and the client background so that they join without a seam, and repaints
 * a window after a change of skin or caption. When docked, both painters give the window's
 * DrawBackground the same whole-window rectangle, once in window coordinates and once in client
 * coordinates. Neither paints once the window's destruction has begun.
 */
#include "controls/skins/bars/docked_frame.h"

#include "controls/skins/bars/bar_helpers.h"
#include "controls/skins/bars/bar_painting.h"
#include "controls/skins/bars/skin_floating_frame.h"
#include "controls/skins/model/skin_manager.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

namespace {

bool IsDestroying(const TBarCustomDockableWindow& window)
{
    return window.ComponentState().Contains(csDestroying);
}

// Throws std::bad_cast for a window without the interface, so callers have to pass skinned windows
// only.
IQvSkinnedDockableWindow& Skinned(TBarCustomDockableWindow& window)
{
    return dynamic_cast<IQvSkinnedDockableWindow&>(window);
}

} // namespace

void DrawSkinnedNCArea(TBarCustomDockableWindow& window, bool drawToDC, HDC dc, const TRegion* clip)
{
    if (IsDestroying(window) || !window.Docked() || !window.HandleAllocated())
        return;
    IQvSkinnedDockableWindow& skinned = Skinned(window);
    TCanvas& canvas = *(drawToDC ? dc : GetWindowDC(window.Handle()));
    // Saved so that clipping and drawing settings changed below are undone before the DC is
    // released or goes back to the caller.
    const int saved = SaveDC(canvas);
    const TRect whole{0, 0, window.Width(), window.Height()};
    if (!drawToDC) {
        if (clip)
            ExtSelectClipRgn(canvas, clip, RGN_AND);
        // Only the frame and the drag handle: the client area paints itself.
        const int border = skinned.DefaultToolbarBorderSize();
        // For a 100 x 30 window in a horizontal dock, with border 2 and handle 10, the excluded
        // client area is {12, 2, 98, 28}.
        TRect client = whole;
        InflateRect(client, -border, -border);
        (IsDockVertical(&window) ? client.Top : client.Left) += GetDragHandleSize(&window);
        ExcludeClipRect(canvas, client.Left, client.Top, client.Right, client.Bottom);
    }
    skinned.DrawBackground(canvas, whole, true, true);
    PaintDragHandle(&window, canvas, whole);
    RestoreDC(canvas, saved);
    if (!drawToDC)
        ReleaseDC(window.Handle(), &canvas);
}

void EraseSkinnedClientArea(TBarCustomDockableWindow& window, TMessage& message)
{
    // Set before the early return, so that the system does not erase the background even when
    // nothing is painted here.
    message.Result = 1;
    HDC dc = TPaintView(message).DC;
    if (IsDestroying(window) || !dc)
        return;
    IQvSkinnedDockableWindow& skinned = Skinned(window);
    // Docked, the client background continues the frame's: the same rectangle, seen from the client area.
    TRect r = window.ClientRect();
    if (window.Docked()) {
        // Undoes the frame's insets: with border 2 and handle 10 in a horizontal dock, a client
        // area of 86 x 26 becomes {-12, -2, 88, 28}, which is 100 x 30 again.
        const int border = skinned.DefaultToolbarBorderSize();
        InflateRect(r, border, border);
        (IsDockVertical(&window) ? r.Top : r.Left) -= GetDragHandleSize(&window);
    }
    skinned.DrawBackground(*dc, r, false, true);
}

TPoint SkinnedFloatingBorderSize(TPoint frameworkSize)
{
    if (GetSkinManager().GetSkinType() != sknSkin)
        return frameworkSize;
    const int size = GetCurrentSkin()->FloatingWindowBorderSize();
    return {size, size};
}

void RedrawAfterSkinChange(TBarCustomDockableWindow& window)
{
    if (window.HandleAllocated() && !window.Floating())
        RedrawWindow(window.Handle(), nullptr, nullptr,
                     RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

void RedrawFloatingCaption(TBarCustomDockableWindow& window)
{
    if (!window.Floating())
        return;
    if (auto* frame = dynamic_cast<TQvFloatingWindowParent*>(window.FloatParent()))
        frame->RedrawFrame();
}
