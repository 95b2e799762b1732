/*
 * Hosts one popup view in a borderless top-level window: the view lays out its entries and asks
 * for a client size, and the window adds the frame around it and paints. FView stays set until the
 * handle is gone, because creating, painting and destroying the handle all go through it.
 * ShowingChanged hands an opening to the animation or falls back to SetWindowPos, and while an
 * animation runs, Dispatch can answer paint messages from its picture.
 */
#include "controls/toolbars/items/popup_window.h"

#include "controls/toolbars/items/popup_animation.h"
#include "controls/toolbars/kit/accessibility.h"
#include "controls/toolbars/kit/dpi_scaling.h"
#include "controls/toolbars/kit/item_metrics.h"
#include "controls/toolbars/kit/menu_font.h"
#include "controls/toolbars/kit/menu_glyphs.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/forms/system_parameters.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/ui_state.h"
#include "platform/gui/windows/window_functions.h"

namespace {

// The frame around a popup's client area, the same at every scale.
constexpr int PopupFrame = 3;

} // namespace

TFont* TBarPopupView::GetFont()
{
    return Window()->Font();
}

void TBarPopupView::AutoSize(int width, int height)
{
    // The layout gives a client size, so the frame is added on both sides: 200 by 100 becomes 206
    // by 106. WM_NCCALCSIZE takes the same amount off again, and the two must agree.
    Window()->SetBounds(Window()->Left(), Window()->Top(), width + 2 * PopupFrame, height + 2 * PopupFrame);
}

TBarPopupWindow::TBarPopupWindow(TComponent* owner, TBarView* parentView, TBarCustomItem* item,
                                 bool customizing, const TBarViewClass& viewClass)
    : TCustomControl(owner)
{
    SetVisible(false);
    SetBounds(0, 0, ScaleForDPI(320), ScaleForDPI(240));
    controlStyle_.Exclude(csCaptureMouse);
    SetShowHint(true);
    SetColor(clMenu);
    FView = viewClass.Create(this, parentView, item, this, false, customizing, false);
    FView->FState.Include(vsModal);
    SetFont(parentView ? parentView->GetFont() : FrameworkMenuFont());
    // A submenu copies the underline settings of the view it opened from. Without a parent the
    // popup starts in hidden-underline style, and CreateWnd asks the system for the actual state.
    if (parentView) {
        if (parentView->Style().Contains(vsUseHiddenAccels))
            FView->FStyle.Include(vsUseHiddenAccels);
        if (parentView->State().Contains(vsShowAccels))
            FView->FState.Include(vsShowAccels);
    } else {
        FView->FStyle.Include(vsUseHiddenAccels);
    }
}

TBarPopupWindow::~TBarPopupWindow()
{
    Destroying();
    FView->CloseChildPopups();
    // The handle goes while FView is still set, since DestroyWindowHandle stops the view's timers
    // through it.
    if (HandleAllocated())
        DestroyHandle();
    // The pointer is cleared before the view is freed, so code reached during the view's
    // destruction finds nullptr here.
    TBarView* view = FView;
    FView = nullptr;
    view->Free();
}

void TBarPopupWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.Style = (params.Style & ~(WS_CHILD | WS_GROUP | WS_TABSTOP)) | WS_POPUP;
    // A menu never takes the activation or the focus from the window it opened over.
    params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    params.WindowClass.style |= CS_SAVEBITS;
    if (IsWindowsXPOrLater())
        params.WindowClass.style |= CS_DROPSHADOW;
    params.WndParent = nullptr;
}

void TBarPopupWindow::CreateWnd()
{
    TCustomControl::CreateWnd();
    // A popup with a parent view already took its state in the constructor. A root popup asks
    // once, for its first handle: UIS_INITIALIZE sets the state from the last input, and the query
    // then reads it back.
    if (FView->ParentView() || FAccelsVisibilitySet)
        return;
    FAccelsVisibilitySet = true;
    SendMessage(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
    const auto state = static_cast<unsigned>(SendMessage(Handle(), WM_QUERYUISTATE, 0, 0));
    FView->UpdateAccelUnderlines(!(state & UISF_HIDEACCEL));
}

void TBarPopupWindow::DestroyWindowHandle()
{
    // The animation and the timers work on this handle, so they end before it is destroyed; the
    // accessibility event also needs the handle while it still exists.
    EndAnimation(Handle());
    if (FView)
        FView->StopAllViewTimers();
    CallNotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, Handle(), OBJID_CLIENT, CHILDID_SELF);
    TCustomControl::DestroyWindowHandle();
}

void TBarPopupWindow::ShowingChanged(bool showing)
{
    const HWND window = Handle();
    const TBarView* parent = FView->ParentView();
    // Only a window not yet visible is animated, and not when an entry is already selected or the
    // parent view carries vsNoAnimation. A slide also needs a direction, while a fade does not.
    if (showing && (!parent || !parent->State().Contains(vsNoAnimation)) && !FView->Selected() &&
        !IsWindowVisible(window) && QuerySystemParameter(SPI_GETMENUANIMATION, 0) != 0) {
        const bool fade = QuerySystemParameter(SPI_GETMENUFADE, 0) != 0;
        if (fade || !FAnimationDirection.Empty()) {
            // A menu that cannot be animated is shown as it is: it must open either way.
            try {
                StartAnimation(window, fade, FAnimationDirection);
                return;
            } catch (...) {
            }
        }
    }
    if (!showing)
        EndAnimation(window);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                     (showing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TBarPopupWindow::DrawPopupFrame(TCanvas& canvas)
{
    TRect r{0, 0, Width(), Height()};
    const int saved = SaveDC(canvas);
    if (AreFlatMenusEnabled()) {
        canvas.Brush()->SetColor(clBtnShadow);
        canvas.FrameRect(r);
        canvas.Brush()->SetColor(ColorToRGB(Color()));
        for (int ring = 0; ring < 2; ++ring) {
            InflateRect(r, -ScaleForDPI(1), -ScaleForDPI(1));
            canvas.FrameRect(r);
        }
    } else {
        // EDGE_RAISED draws two pixels and BF_ADJUST shrinks r by them, so the FrameRect below
        // fills the third pixel of the frame.
        DrawEdge(canvas, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FrameRect(r);
    }
    RestoreDC(canvas, saved);
}

void TBarPopupWindow::Paint()
{
    FView->DrawSubitems(*Canvas());
    PaintScrollArrows();
}

void TBarPopupWindow::PaintScrollArrows()
{
    const int band = PopupScrollArrowHeight();
    if (FView->ShowUpArrow())
        DrawScrollTriangle(*Canvas(), {0, 0, ClientWidth(), band}, true);
    if (FView->ShowDownArrow())
        DrawScrollTriangle(*Canvas(), {0, ClientHeight() - band, ClientWidth(), ClientHeight()}, false);
}

void TBarPopupWindow::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCCALCSIZE: {
        TRect& r = TNCCalcSizeView(message).Params->rgrc[0];
        InflateRect(r, -PopupFrame, -PopupFrame);
        break;
    }
    case WM_NCPAINT: {
        HDC dc = message.WParam > 1 ? TPaintView(message).DC : GetWindowDC(Handle());
        if (dc && !PaintAnimationFrame(Handle(), *dc, {0, 0}))
            DrawPopupFrame(*dc);
        return;
    }
    // Client coordinates start 3 pixels inside the window, hence the PopupFrame offset here
    // against the zero offset under WM_NCPAINT.
    case WM_ERASEBKGND:
    case WM_PAINT:
        // While the window slides in, it shows the picture taken when it began.
        if (HDC dc = TPaintView(message).DC;
            dc && PaintAnimationFrame(Handle(), *dc, {PopupFrame, PopupFrame})) {
            message.Result = 1;
            return;
        }
        break;
    case WM_CLOSE:
        // A close request is dropped, so the default handling cannot destroy the window under its
        // view.
        return;
    case WM_GETOBJECT:
        if (FView->HandleGetObject(message))
            return;
        break;
    case CM_HINTSHOW:
        FView->HandleHintShowMessage(message);
        return;
    }
    TCustomControl::Dispatch(message);
}
