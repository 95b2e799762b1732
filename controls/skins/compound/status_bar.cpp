/*
 * Keeps a size grip and separator lines on a bar at the bottom of a form. The toolbar works out
 * where the grip is, reserves its width at the right end and turns mouse messages over it into a
 * system sizing command. The bar asks the toolbar for that rectangle when it paints the
 * background, which happens for the dock and again behind the toolbar in shifted coordinates. The
 * grip's rectangle is worked out afresh on each request, so painting, alignment and hit testing
 * agree on it.
 */
#include "controls/skins/compound/status_bar.h"

#include "controls/skins/bars/bar_helpers.h"
#include "controls/skins/bars/bar_painting.h"
#include "controls/skins/bars/skin_dock.h"
#include "controls/skins/compound/title_bar.h"
#include "controls/skins/items/viewers.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/items/item_classes.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/gui/windows/window_functions.h"

namespace {

// What a toolbar leaves free at its end without a grip.
constexpr int NoGripMargin = 4;

} // namespace

// --- the status toolbar ------------------------------------------------------------------------------------

TCustomForm* TQvStatusToolbar::ParentForm()
{
    // A failed search is repeated on the next call, but a form once found is kept for the
    // toolbar's lifetime.
    if (!FParentForm)
        FParentForm = GetParentForm(this);
    return FParentForm;
}

void TQvStatusToolbar::SetSizeGrip(bool value)
{
    if (value == FSizeGrip)
        return;
    FSizeGrip = value;
    // The items take the grip's room, or give it back; the bar repaints with or without the grip.
    UpdateRightAlignment();
    if (auto* bar = dynamic_cast<TQvStatusBar*>(Owner()))
        bar->InvalidateBackground(true);
}

bool TQvStatusToolbar::GripShows(TCustomForm& form)
{
    TRect normal;
    const bool normalState = GetWindowPlacementInfo(&form, normal) == 0;
    auto* titleBar = FindParentOfClass<TQvTitleBar>(this);
    // An active title bar of variable size decides alone, without a look at the window style. If
    // its MouseActive is off, the grip shows even on a form that is not in the normal state.
    if (titleBar && titleBar->Active() && !titleBar->FixedSize())
        return normalState || !titleBar->MouseActive();
    return normalState && (GetWindowLong(form.Handle(), GWL_STYLE) & WS_THICKFRAME) != 0;
}

TRect TQvStatusToolbar::GetGripRect()
{
    if (ComponentState().Contains(csDestroying) || !FSizeGrip || !CurrentDock())
        return {};
    TCustomForm* form = ParentForm();
    if (!form || !form->HandleAllocated() || !GripShows(*form))
        return {};
    TRect grip = CurrentDock()->ClientRect();
    // The grip takes the dock's full height and the width of a vertical scroll bar: with a dock
    // 600 wide and a scroll bar of 17 it runs from 583 to 600.
    grip.Left = grip.Right - GetSystemMetrics(SM_CXVSCROLL);
    return grip;
}

bool TQvStatusToolbar::NeedsSeparatorRepaint() const
{
    if (!dynamic_cast<TQvCustomStatusBar*>(Owner()))
        return false;
    const TQvSkinType type = GetSkinManager().GetSkinType();
    return type == sknNone || (type == sknSkin && GetCurrentSkin()->StatusSeparators());
}

int TQvStatusToolbar::RightAlignMargin()
{
    const TRect grip = GetGripRect();
    return IsRectEmpty(grip) ? NoGripMargin : grip.Width();
}

TColor TQvStatusToolbar::ItemsTextColor(TQvSkinStatesType state)
{
    if (!dynamic_cast<TQvCustomStatusBar*>(Owner()))
        return clNone;
    return GetCurrentSkin()->GetTextColor(skncStatusBar, state);
}

bool TQvStatusToolbar::ScreenPointInGrip(TPoint screenPos)
{
    const TRect grip = GetGripRect();
    // The order of the tests matters: GetGripRect is empty without a dock, so CurrentDock is only
    // used when there is one.
    return !IsRectEmpty(grip) && PtInRect(grip, CurrentDock()->ScreenToClient(screenPos));
}

void TQvStatusToolbar::SizeFormFromGrip()
{
    // The capture is given up first because the system's sizing loop needs the mouse for itself.
    ReleaseCapture();
    SendMessage(ParentForm()->Handle(), WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, 0);
}

void TQvStatusToolbar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && !IsDesigning() && ParentForm() && ScreenPointInGrip(ClientToScreen({x, y}))) {
        SizeFormFromGrip();
        return;
    }
    TQvToolbar::MouseDown(button, shift, x, y);
}

void TQvStatusToolbar::Dispatch(TMessage& message)
{
    // SizeFormFromGrip uses the form without a test, so each path to it checks ParentForm
    // beforehand, here and in MouseDown.
    const bool sizing = !IsDesigning() && ParentForm();
    if (sizing && message.Msg == WM_NCLBUTTONDOWN && ScreenPointInGrip(TNCMouseView(message).ScreenPos)) {
        SizeFormFromGrip();
        return;
    }
    // A cursor set for the whole screen takes precedence over the grip's. Result 1 tells the
    // window system that the cursor has been chosen, which stops further handling.
    if (sizing && message.Msg == WM_SETCURSOR && ScreenCursorOverride() == crDefault) {
        TPoint p;
        GetCursorPos(p);
        if (ScreenPointInGrip(p)) {
            ::SetCursor(CursorShape(crSizeNWSE));
            message.Result = 1;
            return;
        }
    }
    TQvToolbar::Dispatch(message);
}

void TQvStatusToolbar::ItemNotification(TBarCustomItem* ancestor, bool relayed, TBarItemChangedAction action,
                                        int index, TBarCustomItem* item)
{
    TQvToolbar::ItemNotification(ancestor, relayed, action, index, item);
    const TComponentState state = ComponentState();
    // Only a change that may move items matters here, since the separator lines belong to the
    // background and would stay at the old places. Loading, destruction and the moving of an item
    // are passed over.
    if (action != tbicInvalidateAndResize || state.Contains(csDestroying) || state.Contains(csReading) ||
        IsItemMoving())
        return;
    if (auto* bar = dynamic_cast<TQvCustomStatusBar*>(Owner()); bar && NeedsSeparatorRepaint())
        bar->InvalidateBackground(true);
}

// --- the status bar ----------------------------------------------------------------------------------------

TQvCustomStatusBar::TQvCustomStatusBar(TComponent* owner)
    : TQvCompoundBar(owner, TQvCompoundToolbarClass::Of<TQvStatusToolbar>())
{
    SetAlign(alBottom);
}

// Any other height becomes the dock's: refusing the size would refuse the width that comes with it, and a
// bar aligned to its form would keep no width at all.
bool TQvCustomStatusBar::CanResize(int& newWidth, int& newHeight)
{
    newHeight = FDock->Height();
    return TQvCompoundBar::CanResize(newWidth, newHeight);
}

void TQvCustomStatusBar::Dispatch(TMessage& message)
{
    // The dock covers the bar and paints the background.
    if (message.Msg == WM_ERASEBKGND) {
        // A nonzero result reports the background as erased.
        message.Result = 1;
        return;
    }
    TQvCompoundBar::Dispatch(message);
}

void TQvCustomStatusBar::DoDrawDockBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage,
                                              bool& paintDefault)
{
    // The event comes first; if a handler turns default painting off, neither background, grip nor
    // separator lines are drawn here.
    TQvCompoundBar::DoDrawDockBackground(canvas, rect, stage, paintDefault);
    if (stage != pstPrePaint || !paintDefault)
        return;
    paintDefault = false;
    TRect grip = Toolbar()->GetGripRect();
    // Painted behind the toolbar, the rectangle is in the toolbar's client coordinates.
    if (!IsRectEmpty(grip) && rect.Left == -2 && rect.Top == -2)
        OffsetRect(grip, -2, -2);
    PaintStatusBarBackground(canvas, rect, grip);
    if (Toolbar()->NeedsSeparatorRepaint())
        DrawSeparators(canvas, rect);
}

void TQvCustomStatusBar::DrawSeparators(TCanvas& canvas, const TRect& rect)
{
    // The loop below cuts areas out of the clipping region; the saved state brings the region back
    // at the end.
    const int saved = SaveDC(canvas);
    const TQvSkinType type = GetSkinManager().GetSkinType();
    TBarView* view = View();
    for (int i = 0; i < view->ViewerCount(); ++i) {
        auto* viewer = dynamic_cast<TQvSeparatorItemViewer*>(view->Viewers(i));
        auto* separator = viewer ? dynamic_cast<TBarSeparatorItem*>(viewer->Item()) : nullptr;
        if (!viewer || (separator && separator->Blank()) || IsRectEmpty(viewer->BoundsRect()))
            continue;
        TRect r = viewer->BoundsRect();
        // Viewer bounds are in toolbar coordinates. In the dock's pass, with rect at 0, they move
        // by 2; in the toolbar's pass, with rect at -2, they stay.
        OffsetRect(r, rect.Left + 2, rect.Top + 2);
        // The strip is 3 pixels wide about the separator's middle: bounds from 100 to 106 give 101
        // to 104, with the lines at 101 and 103. Its height is that of the whole rectangle, not of
        // the viewer.
        r.Left = (r.Left + r.Right) / 2 - 2;
        r.Right = r.Left + 3;
        r.Top = rect.Top;
        r.Bottom = rect.Bottom;
        if (type == sknNone) {
            FillRectColors(canvas, r, clBtnFace, clNone);
            DrawLineColor(canvas, r.Left, r.Top, r.Left, r.Bottom, clWindow);
            DrawLineColor(canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom, clBtnShadow);
            continue;
        }
        // In the dock's pass the top row is left out, as it is by the frame drawn after the loop.
        if (rect.Top == 0)
            ++r.Top;
        DrawLineColor(canvas, r.Left, r.Top, r.Left, r.Bottom, clWindow);
        DrawLineColor(canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom, clWindow);
        // Taking the strip out of the clipping region makes the later frame break off at each
        // separator instead of running across the gap between its lines.
        ExcludeClipRect(canvas, r.Left, r.Top, r.Right, r.Bottom);
    }
    if (type == sknSkin) {
        const TRect frame{rect.Left, rect.Top + 1, rect.Right, rect.Bottom};
        canvas.Brush()->SetColor(clWindow);
        canvas.FrameRect(frame);
    }
    RestoreDC(canvas, saved);
}
