/*
 * Routes window messages by number to handlers that reserve, hit-test and paint the strip around a
 * docked window's client area. WMNCCalcSize takes the border and handle from the client area,
 * WMNCHitTest gives what lies outside it two private hit codes, and the cursor, hover and click
 * handlers act on those codes. CloseButtonBounds is shared by hit testing, painting and press
 * tracking, so the three agree on where the button is. Hover and pressed state live in two flags,
 * and a change to either repaints the frame through RepaintNonClient. The frame code reads
 * FCurrentDock unchecked once FDocked is true, so the two must change together.
 */
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/docks/dockable_window.h"
#include "controls/toolbars/docks/floating_frame.h"
#include "controls/toolbars/kit/dpi_scaling.h"
#include "controls/toolbars/kit/menu_glyphs.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

// The docked frame of a dockable window: its border, drag handle and close button, the hit codes of the
// frame, and the window's other messages.

namespace {

// The close button's glyph, an x.
constexpr uint8_t CloseGlyph[] = {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00, 0x00};

} // namespace

// A case that ends in break still reaches the inherited Dispatch at the bottom. One that returns
// has either finished the message or left the inherited call to its handler, so turning a return
// into a break could process a message twice.
void TBarCustomDockableWindow::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOVE:
        WMMove(message);
        return;
    case WM_NCCALCSIZE:
        WMNCCalcSize(message);
        return;
    case WM_NCHITTEST:
        WMNCHitTest(message);
        return;
    case WM_SETCURSOR:
        WMSetCursor(message);
        return;
    case WM_NCPAINT:
        WMNCPaint(message);
        return;
    case WM_ERASEBKGND:
        WMEraseBkgnd(message);
        return;
    case WM_NCMOUSEMOVE:
        WMNCMouseMove(message);
        return;
    case WM_NCMOUSELEAVE:
        // While a window of this thread holds the mouse capture, as during a button press, the
        // hover state is left alone.
        if (!GetCapture())
            ClearCloseButtonHover();
        break;
    case CM_MOUSELEAVE:
        TCustomControl::Dispatch(message);
        ClearCloseButtonHover();
        return;
    case WM_MOUSEMOVE:
        // A client-area move means that the pointer has left the frame, and with it the close
        // button.
        ClearCloseButtonHover();
        break;
    case WM_NCLBUTTONDOWN:
        WMNCLButtonDown(message);
        return;
    case WM_NCLBUTTONDBLCLK:
        // A double click elsewhere on the frame, or on a window that can't be moved, goes on to
        // the inherited handling.
        if (TNCMouseView(message).HitTest == HTBARDRAGHANDLE && IsMovable()) {
            ToggleDocked();
            return;
        }
        break;
    case WM_NCRBUTTONUP:
        // Both messages carry screen coordinates in LParam, so it is passed on unchanged and
        // WMContextMenu can tell a frame click from a client click.
        SendMessage(Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()), message.LParam);
        return;
    case WM_CONTEXTMENU:
        WMContextMenu(message);
        return;
    case CM_COLORCHANGED:
        // The frame is painted in Color too, so a client repaint alone would leave the old colour
        // around the edge.
        RedrawWholeWindow(this);
        break;
    case CM_TEXTCHANGED:
        TCustomControl::Dispatch(message);
        // While floating, the visible title belongs to the frame window, which needs its own copy
        // of the caption.
        if (FFloating && FFloatParent)
            FFloatParent->SetCaption(Caption());
        return;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(message);
        return;
    case CM_SHOWINGCHANGED:
        CMShowingChanged(message);
        return;
    }
    TCustomControl::Dispatch(message);
}

// --- metrics and hit codes ---------------------------------------------------------------------------------

TRect TBarCustomDockableWindow::CloseButtonBounds(bool leftRight)
{
    // Three less than the strip's thickness, so the square fits inside it with a small margin.
    const int side = DragHandleSize(FCloseButtonWhenDocked, FDragHandleStyle) - 3;
    if (leftRight) {
        const int left = ClientWidth() + ScaleForDPI(2) - side;
        return Bounds(left, ScaleForDPI(2 + 1), side, side);
    }
    return Bounds(ScaleForDPI(2 + 1), ScaleForDPI(2), side, side);
}

void TBarCustomDockableWindow::WMNCCalcSize(TMessage& message)
{
    message.Result = 0;
    if (!FDocked)
        return;
    // On entry rgrc[0] is the proposed window rectangle; what is left in it on return becomes the
    // client area.
    TRect& r = TNCCalcSizeView(message).Params->rgrc[0];
    const int border = DockedBorderWidth();
    InflateRect(r, -border, -border);
    // The strip is reserved on the same condition under which DrawNCArea paints it and WMNCHitTest
    // looks for the button. If these drift apart, the handle is drawn over the client area or an
    // empty band remains.
    if (FCurrentDock->AllowDrag()) {
        const int handle = DragHandleSize(FCloseButtonWhenDocked, FDragHandleStyle);
        if (FCurrentDock->Vertical())
            r.Top += handle;
        else
            r.Left += handle;
    }
}

void TBarCustomDockableWindow::WMNCHitTest(TMessage& message)
{
    // The inherited answer comes first because it separates client from frame; client hits and
    // undocked windows keep it unchanged.
    TCustomControl::Dispatch(message);
    if (!FDocked || message.Result == HTCLIENT)
        return;
    // Every remaining point of a docked window counts as handle, including the thin border on the
    // far sides, so the window can be dragged by its edge.
    message.Result = HTBARDRAGHANDLE;
    if (FCloseButtonWhenDocked && FCurrentDock->AllowDrag()) {
        TPoint p = THitTestView(message).ScreenPos;
        TRect window;
        GetWindowRect(Handle(), window);
        // Screen to window coordinates, to match CloseButtonBounds.
        p = {p.X - window.Left, p.Y - window.Top};
        if (PtInRect(CloseButtonBounds(FCurrentDock->Vertical()), p))
            message.Result = HTBARCLOSE;
    }
}

void TBarCustomDockableWindow::WMSetCursor(TMessage& message)
{
    const TSetCursorView view(message);
    // The hit code alone isn't enough, because WMNCHitTest reports the whole border as handle. The
    // distance from the top or left edge limits the move cursor to the strip itself.
    if (FDocked && FCurrentDock->AllowDrag() && view.Window == Handle() && view.HitTest == HTBARDRAGHANDLE &&
        FDragHandleStyle != dhNone) {
        TPoint p;
        GetCursorPos(p);
        TRect window;
        GetWindowRect(Handle(), window);
        const int reach = ScaleForDPI(2) + DragHandleSize(FCloseButtonWhenDocked, FDragHandleStyle);
        const int offset = FCurrentDock->Vertical() ? p.Y - window.Top : p.X - window.Left;
        if (offset < reach) {
            ::SetCursor(CursorShape(crSizeAll));
            // A nonzero result tells Windows that the cursor is set, so it isn't replaced by the
            // default one.
            message.Result = 1;
            return;
        }
    }
    TCustomControl::Dispatch(message);
}

// --- painting ----------------------------------------------------------------------------------------------

void TBarCustomDockableWindow::WMNCPaint(TMessage& message)
{
    if (message.WParam > 1)
        DrawNCArea(true, TPaintView(message).DC, nullptr);
    else
        DrawNCArea(false, nullptr, nullptr);
}

void TBarCustomDockableWindow::RepaintNonClient()
{
    if (HandleAllocated() && IsWindowVisible(Handle()))
        DrawNCArea(false, nullptr, nullptr);
}

// Paints from the outside in: border, the ring inside it, then the handle and the button on top.
// With drawToDC the caller keeps ownership of dc; otherwise a window DC is fetched here and
// released at the end. A null clip leaves the clipping as it is.
void TBarCustomDockableWindow::DrawNCArea(bool drawToDC, HDC dc, const TRegion* clip)
{
    if (!FDocked || !HandleAllocated())
        return;
    TCanvas& canvas = *(drawToDC ? dc : GetWindowDC(Handle()));
    const int saved = SaveDC(canvas);
    if (clip)
        ExtSelectClipRgn(canvas, clip, RGN_AND);
    TRect r{0, 0, Width(), Height()};
    const TColor face = ColorToRGB(Color());
    const bool usingBackground = FCurrentDock->UsingBackground() && FCurrentDock->BackgroundOnToolbars();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(face);
    if (FBorderStyle == bsSingle) {
        TRect edge = r;
        DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_RECT);
    } else {
        canvas.FrameRect(r);
    }
    TRect ring = r;
    InflateRect(ring, -ScaleForDPI(1), -ScaleForDPI(1));
    if (!usingBackground) {
        canvas.Brush()->SetColor(face);
        canvas.FrameRect(ring);
    } else {
        // The dock's background may cover only the frame, so clipping is narrowed to the ring and
        // the client area is cut out. The inner save lifts those limits again before the handle is
        // painted.
        const int inner = SaveDC(canvas);
        IntersectClipRect(canvas, ring.Left, ring.Top, ring.Right, ring.Bottom);
        const TRect client = ClientInWindow(this);
        ExcludeClipRect(canvas, client.Left, client.Top, client.Right, client.Bottom);
        // The rectangle is the dock's whole client area seen from this window, which keeps the
        // pattern continuous across the dock. At Left 30 and Top 4 in a 400 by 60 dock it is {-30,
        // -4, 370, 56}.
        FCurrentDock->DrawBackground(&canvas, {-Left(), -Top(), FCurrentDock->ClientWidth() - Left(),
                                               FCurrentDock->ClientHeight() - Top()});
        RestoreDC(canvas, inner);
    }
    if (FCurrentDock->AllowDrag()) {
        PaintDragHandle(canvas, r);
        if (FCloseButtonWhenDocked)
            PaintCloseButton(canvas, FCurrentDock->Vertical());
    }
    RestoreDC(canvas, saved);
    if (!drawToDC)
        ReleaseDC(Handle(), &canvas);
}

void TBarCustomDockableWindow::PaintDragHandle(TCanvas& canvas, const TRect& window)
{
    const bool vertical = FCurrentDock->Vertical();
    const int border = DockedBorderWidth();
    const int handle = DragHandleSize(FCloseButtonWhenDocked, FDragHandleStyle);
    // Despite its name, length is the coordinate where the bars end, not their extent. In a
    // vertical dock with client width 100, handle size 14 and no scaling, the close button
    // shortens it to 100 + 2 + 2 - 14 = 90, just before the button's left edge at 91. In the other
    // layout the button is at the near end, so start moves instead.
    int length = (vertical ? ClientWidth() : ClientHeight()) + ScaleForDPI(2);
    int start = border;
    if (FCloseButtonWhenDocked) {
        if (vertical)
            length = length + ScaleForDPI(2) - handle;
        else
            start = handle;
    }
    const int saved = SaveDC(canvas);
    if (FDragHandleStyle != dhNone) {
        const int inset = FDragHandleStyle == dhSingle ? 1 : 0;
        const int bars = FDragHandleStyle == dhDouble ? 2 : 1;
        const int thickness = ScaleForDPI(3);
        int across = border + DragHandleOffset(FCloseButtonWhenDocked, FDragHandleStyle);
        for (int bar = 0; bar < bars; ++bar, across += thickness) {
            TRect r = vertical ? TRect{start + inset, across, length - inset, across + thickness}
                               : TRect{across, start + inset, across + thickness, length - inset};
            TRect edge = r;
            canvas.Brush()->SetColor(ColorToRGB(Color()));
            DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
            // The one pixel where the light and dark edges meet is lit by hand: top right for a
            // horizontal bar, bottom left for an upright one.
            if (vertical)
                canvas.SetPixels(r.Right - 1, r.Top, ColorToRGB(clBtnHighlight));
            else
                canvas.SetPixels(r.Left, r.Bottom - 1, ColorToRGB(clBtnHighlight));
            // Each finished bar is cut out of the clip region, so the fill below colours the gaps
            // around the bars without erasing them.
            ExcludeClipRect(canvas, r.Left, r.Top, r.Right, r.Bottom);
        }
    }
    if (!FCurrentDock->UsingBackground() || !FCurrentDock->BackgroundOnToolbars()) {
        canvas.Brush()->SetColor(ColorToRGB(Color()));
        canvas.FillRect(vertical ? TRect{border, border, length, border + handle}
                                 : TRect{border, border, border + handle, length});
    }
    RestoreDC(canvas, saved);
    (void)window;
}

void TBarCustomDockableWindow::PaintCloseButton(TCanvas& canvas, bool leftRight)
{
    TRect r = CloseButtonBounds(leftRight);
    TRect edge = r;
    // Pressed wins over hover, since both flags can be set at once. Without either, the glyph has
    // no edge.
    if (FCloseButtonDown)
        DrawEdge(canvas, edge, BDR_SUNKENOUTER, BF_RECT);
    else if (FCloseButtonHover)
        DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_RECT);
    InflateRect(r, -ScaleForDPI(2), -ScaleForDPI(2));
    // Shifting the glyph along with the sunken edge makes the button look pushed in.
    if (FCloseButtonDown)
        OffsetRect(r, ScaleForDPI(1), ScaleForDPI(1));
    DrawGlyphRows(canvas, r.Left, r.Top, CloseGlyph, clBtnText);
}

void TBarCustomDockableWindow::WMEraseBkgnd(TMessage& message)
{
    HDC dc = TPaintView(message).DC;
    if (FDocked && dc && FCurrentDock->UsingBackground() && FCurrentDock->BackgroundOnToolbars()) {
        const TRect client = ClientInWindow(this);
        const int saved = SaveDC(*dc);
        IntersectClipRect(*dc, 0, 0, ClientWidth(), ClientHeight());
        // Here the origin is the client area rather than the window, so the client offset is
        // subtracted as well. With Left 30 and client.Left 16 the dock starts at -46, and the
        // pattern joins the one DrawNCArea paints on the frame.
        FCurrentDock->DrawBackground(dc, {-Left() - client.Left, -Top() - client.Top,
                                          FCurrentDock->ClientWidth() - Left() - client.Left,
                                          FCurrentDock->ClientHeight() - Top() - client.Top});
        RestoreDC(*dc, saved);
        // Reports the background as erased, so that no plain fill follows.
        message.Result = 1;
        return;
    }
    TCustomControl::Dispatch(message);
}

// --- the close button --------------------------------------------------------------------------------------

void TBarCustomDockableWindow::SetCloseButtonDown(bool value)
{
    if (value == FCloseButtonDown)
        return;
    FCloseButtonDown = value;
    RepaintNonClient();
}

void TBarCustomDockableWindow::ClearCloseButtonHover()
{
    if (!FCloseButtonHover)
        return;
    FCloseButtonHover = false;
    RepaintNonClient();
}

void TBarCustomDockableWindow::WMNCMouseMove(TMessage& message)
{
    TCustomControl::Dispatch(message);
    // Any other hit code clears the flag, so sliding from the button to the handle ends the hover
    // at once.
    const bool hover = TNCMouseView(message).HitTest == HTBARCLOSE;
    if (hover != FCloseButtonHover) {
        FCloseButtonHover = hover;
        RepaintNonClient();
    }
}

// The button rectangle is moved to screen coordinates for the tracking, whose callback switches
// the pressed look as the state changes. Close comes last and runs only if TrackButtonPress
// returns true.
void TBarCustomDockableWindow::TrackCloseButton()
{
    TRect r = CloseButtonBounds(DockKindOf(FCurrentDock, FFloating) == dkVertical);
    TRect window;
    GetWindowRect(Handle(), window);
    OffsetRect(r, window.Left, window.Top);
    if (TrackButtonPress(Handle(), r, [this](bool pushed) { SetCloseButtonDown(pushed); }))
        Close();
}

void TBarCustomDockableWindow::WMNCLButtonDown(TMessage& message)
{
    const TNCMouseView mouse(message);
    if (mouse.HitTest == HTBARDRAGHANDLE) {
        if (IsMovable()) {
            // BeginMoving gets client coordinates; a press on the handle strip gives a negative X
            // or Y, because the strip lies left of or above the client area.
            const TPoint p = ScreenToClient(mouse.ScreenPos);
            BeginMoving(p.X, p.Y);
        }
        return;
    }
    if (mouse.HitTest == HTBARCLOSE) {
        TrackCloseButton();
        return;
    }
    TCustomControl::Dispatch(message);
}

// --- the context menu and moves ----------------------------------------------------------------------------

void TBarCustomDockableWindow::WMContextMenu(TMessage& message)
{
    const TContextMenuView view(message);
    const TPoint p = view.ScreenPos;
    // A position of -1, -1 means that the menu was asked for from the keyboard. It skips the
    // client test, is handed to DoContextPopup unconverted, and later opens the menu at the client
    // origin.
    if (p.X != -1 || p.Y != -1) {
        if (PtInRect(ClientRect(), ScreenToClient(p))) {
            TCustomControl::Dispatch(message);
            return;
        }
    }
    // DoContextPopup may set handled and so suppress the popup menu. If neither deals with the
    // request, it falls through to the inherited handling.
    bool handled = false;
    DoContextPopup(p.X == -1 && p.Y == -1 ? TPoint{-1, -1} : ScreenToClient(p), handled);
    if (!handled && PopupMenu() && PopupMenu()->AutoPopup()) {
        SendCancelMode();
        const TPoint at = p.X == -1 && p.Y == -1 ? ClientOrigin() : p;
        PopupMenu()->PopupFor(this, at.X, at.Y);
        handled = true;
    }
    if (handled)
        message.Result = 1;
    else
        TCustomControl::Dispatch(message);
}

void TBarCustomDockableWindow::WMMove(TMessage& message)
{
    TCustomControl::Dispatch(message);
    FMoved = true;
    // The dock's background is drawn at an offset taken from Left and Top, so after a move the old
    // pixels show the wrong part of it.
    if (FDocked && FCurrentDock->UsingBackground())
        RedrawWholeWindow(this);
    NotifyMoved();
}
