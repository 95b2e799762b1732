/*
 * Handles the non-client messages of a form without a system caption, so that the frame can be
 * drawn and pressed as a small tool window. WM_NCCALCSIZE sets the border area aside, the hit test
 * sorts points in it, and a press acts on the resulting code. Hit testing and painting share
 * GetCaptionRect and GetCloseButtonRect, so what is drawn is what reacts. WM_NCPAINT and
 * RedrawNCArea both end in DrawNCArea, which paints just the parts asked for. Many steps need
 * FDockableWindow and do nothing, or fall back to the base form, while it is null.
 */
#include "controls/toolbars/docks/floating_frame.h"

#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/docks/dockable_window.h"
#include "controls/toolbars/kit/caption_drawing.h"
#include "controls/toolbars/kit/dpi_scaling.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/forms/system_parameters.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

namespace {

// Gives form the activation back as a click on it would: the focus goes to the control that had it there, to
// the form's own window only when none had.
void ActivateForm(TCustomForm& form)
{
    if (TWinControl* control = form.ActiveControl(); control && control->CanFocus())
        control->SetFocus();
    else
        form.SetFocus();
}

} // namespace

TBarFloatingWindowParent::TBarFloatingWindowParent(TComponent* owner) : TCustomForm(owner)
{
    // The frame draws its own border and caption: the window system adds none.
    SetBorderStyle(bsNone);
}

TBarFloatingWindowParent::~TBarFloatingWindowParent()
{
    Destroying();
    // Without this the form would later notify a frame that no longer exists.
    if (FParentForm)
        FParentForm->RemoveFreeNotification(this);
}

void TBarFloatingWindowParent::SetParentForm(TCustomForm* form)
{
    if (form == FParentForm)
        return;
    // The notification moves along with the pointer, and Notification clears the pointer when the
    // form goes, so FParentForm is either null or a form that still exists.
    if (FParentForm)
        FParentForm->RemoveFreeNotification(this);
    FParentForm = form;
    if (form)
        form->FreeNotification(this);
}

void TBarFloatingWindowParent::Notification(TComponent* component, TOperation operation)
{
    TCustomForm::Notification(component, operation);
    if (operation == opRemove && component == FParentForm)
        FParentForm = nullptr;
}

void TBarFloatingWindowParent::CreateParams(TCreateParams& params)
{
    TCustomForm::CreateParams(params);
    // With these class styles every change of size would invalidate the whole window and make it
    // flicker.
    params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
    // Replaces the base form's styles instead of adding to them; only a resizable window gets the
    // sizing border.
    params.Style = WS_POPUP | WS_BORDER;
    if (FDockableWindow && FDockableWindow->Resizable())
        params.Style |= WS_THICKFRAME;
    params.ExStyle = WS_EX_TOOLWINDOW;
    // The frame stays above the form it belongs to.
    if (FParentForm && FParentForm->HandleAllocated())
        params.WndParent = FParentForm->Handle();
}

TCustomForm* TBarFloatingWindowParent::OwnerForm()
{
    // Found through the dockable window and GetMDIParent, so it can differ from FParentForm;
    // callers must expect null.
    return FDockableWindow ? GetMDIParent(FindOwningForm(FDockableWindow)) : nullptr;
}

// --- geometry ----------------------------------------------------------------------------------------------

TRect TBarFloatingWindowParent::GetCaptionRect(bool adjustForBorder, bool minusCloseButton)
{
    // One row is left out for the line drawn under the caption. With a caption height of 17 and a
    // client width of 100 the band is 100 by 16; without the button it ends at 84, which is also
    // where GetCloseButtonRect starts (100 - 17 + 1).
    TRect r{0, 0, ClientWidth(), SmallCaptionHeight() - 1};
    if (minusCloseButton)
        r.Right -= r.Height();
    if (adjustForBorder && FDockableWindow) {
        const TPoint border = FDockableWindow->GetFloatingBorderSize();
        OffsetRect(r, border.X, border.Y);
    }
    return r;
}

TRect TBarFloatingWindowParent::GetCloseButtonRect(bool adjustForBorder)
{
    // Asks for the full band, since the shortened one would put the button one square too far
    // left.
    TRect r = GetCaptionRect(adjustForBorder, false);
    r.Left = r.Right - SmallCaptionHeight() + 1;
    return r;
}

// --- messages ----------------------------------------------------------------------------------------------

void TBarFloatingWindowParent::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCCALCSIZE: {
        // The client area goes back in the first rectangle, which sits at the same address in both
        // forms of this message. Without a dockable window the whole frame becomes client area.
        message.Result = 0;
        if (!FDockableWindow)
            return;
        TPoint topLeft;
        TPoint bottomRight;
        FDockableWindow->GetFloatingNCArea(topLeft, bottomRight);
        TRect& r = TNCCalcSizeView(message).Params->rgrc[0];
        r = {r.Left + topLeft.X, r.Top + topLeft.Y, r.Right - bottomRight.X, r.Bottom - bottomRight.Y};
        return;
    }
    case WM_NCHITTEST:
        WMNCHitTest(message);
        return;
    case WM_NCLBUTTONDOWN:
        WMNCLButtonDown(message);
        return;
    case WM_NCLBUTTONDBLCLK:
        if (TNCMouseView(message).HitTest == HTBARCAPTION && FDockableWindow)
            FDockableWindow->ToggleDocked();
        return;
    case WM_NCRBUTTONUP:
        if (FDockableWindow)
            SendMessage(FDockableWindow->Handle(), WM_CONTEXTMENU,
                        reinterpret_cast<WPARAM>(FDockableWindow->Handle()), message.LParam);
        return;
    case WM_NCPAINT:
        DrawNCArea(message.WParam > 1, message.WParam > 1 ? TPaintView(message).DC : nullptr,
                   {fpFrame, fpCaption, fpCloseButton});
        return;
    case WM_GETMINMAXINFO: {
        // The base runs first so that it can't overwrite these values. They lift the system's
        // minimum size for a window, leaving the limits to the sizing loop.
        TCustomForm::Dispatch(message);
        auto* info = reinterpret_cast<TMinMaxInfo*>(message.LParam);
        info->ptMinTrackSize = {1, 1};
        info->ptMaxTrackSize = {32767, 32767};
        return;
    }
    case WM_MOVE:
        // The base handles the move first, so the window is notified after the form has dealt with
        // its new position.
        TCustomForm::Dispatch(message);
        if (FDockableWindow)
            FDockableWindow->NotifyMoved();
        return;
    case WM_ACTIVATE:
        WMActivate(message);
        return;
    case WM_MOUSEACTIVATE:
        WMMouseActivate(message);
        return;
    case WM_CLOSE:
        // Alt+F4 on a palette closes its form; the frame itself stays.
        if (TCustomForm* form = OwnerForm(); form && form->HandleAllocated())
            SendMessage(form->Handle(), WM_CLOSE, 0, 0);
        return;
    case CM_DIALOGKEY:
        // A key that is down has a negative state, so this accepts Escape only with Shift, Ctrl
        // and Alt up. Other keys go on to the base form.
        if (TKeyView(message).Key() == VK_ESCAPE && GetKeyState(VK_SHIFT) >= 0 &&
            GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 && FParentForm) {
            ActivateForm(*FParentForm);
            message.Result = 1;
            return;
        }
        break;
    case CM_SHOWINGCHANGED:
        // Being visible as a form is not enough: the dockable window must have set FShouldShow
        // too. The base is not called, and the flags keep the frame from taking the activation or
        // changing its place in the stack.
        if (HandleAllocated())
            SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                             (Showing() && FShouldShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        return;
    case CM_TEXTCHANGED:
        TCustomForm::Dispatch(message);
        RedrawNCArea({fpCaption});
        return;
    }
    TCustomForm::Dispatch(message);
}

void TBarFloatingWindowParent::WMNCHitTest(TMessage& message)
{
    TCustomForm::Dispatch(message);
    // Client hits stay as the base reports them; all other results are worked out again below.
    if (message.Result == HTCLIENT || !FDockableWindow)
        return;
    message.Result = HTNOWHERE;
    const TPoint screen = THitTestView(message).ScreenPos;
    // Left and Top are screen coordinates here, so p is relative to the window's corner, like the
    // rectangles with adjustForBorder.
    const TPoint p{screen.X - Left(), screen.Y - Top()};
    TBarCustomDockableWindow& window = *FDockableWindow;
    if (window.ShowCaption() && PtInRect(GetCaptionRect(true, false), p)) {
        message.Result =
            window.CloseButton() && PtInRect(GetCloseButtonRect(true), p) ? HTBARCLOSE : HTBARCAPTION;
        return;
    }
    if (!window.Resizable())
        return;
    const TPoint border = window.GetFloatingBorderSize();
    const int w = Width();
    const int h = Height();
    const bool left = p.X >= 0 && p.X < border.X;
    const bool right = p.X >= w - border.X - 1 && p.X < w;
    const bool top = p.Y >= 0 && p.Y < border.Y;
    const bool bottom = p.Y >= h - border.Y - 1 && p.Y < h;
    // Without corner sizing the top and bottom edges win where two edges meet: a point at 1, 1
    // gives HTTOP.
    if (!window.DockableWindowStyles().Contains(tbdsResizeEightCorner)) {
        message.Result = top ? HTTOP : bottom ? HTBOTTOM : left ? HTLEFT : right ? HTRIGHT : HTNOWHERE;
        return;
    }
    // Corner grips reach along the edges beyond the border square, which makes them easier to
    // catch. With a caption of 17 and a border of 4 they are 20 long, so on a frame 100 high the
    // left edge gives HTTOPLEFT above 20 and HTBOTTOMLEFT from 80 down.
    const int corner = SmallCaptionHeight() + border.X - 1;
    if (left)
        message.Result = p.Y < corner ? HTTOPLEFT : p.Y >= h - corner ? HTBOTTOMLEFT : HTLEFT;
    else if (right)
        message.Result = p.Y < corner ? HTTOPRIGHT : p.Y >= h - corner ? HTBOTTOMRIGHT : HTRIGHT;
    else if (top)
        message.Result = p.X < corner ? HTTOPLEFT : p.X >= w - corner ? HTTOPRIGHT : HTTOP;
    else if (bottom)
        message.Result = p.X < corner ? HTBOTTOMLEFT : p.X >= w - corner ? HTBOTTOMRIGHT : HTBOTTOM;
}

void TBarFloatingWindowParent::WMNCLButtonDown(TMessage& message)
{
    const TNCMouseView mouse(message);
    if (!FDockableWindow) {
        TCustomForm::Dispatch(message);
        return;
    }
    // The eight sizing codes are consecutive, and TBarSizeHandle must list its values in the same
    // order: HTTOPLEFT is 13 and HTLEFT 10, so it becomes handle 3. Returning without the base
    // keeps the system's own sizing loop from starting.
    if (mouse.HitTest >= HTLEFT && mouse.HitTest <= HTBOTTOMRIGHT) {
        if (FDockableWindow->Resizable())
            FDockableWindow->BeginSizing(static_cast<TBarSizeHandle>(mouse.HitTest - HTLEFT));
        return;
    }
    if (mouse.HitTest == HTBARCLOSE) {
        TRect r = GetCloseButtonRect(true);
        // The button's rectangle is in window coordinates and is moved to screen coordinates for
        // the tracking.
        OffsetRect(r, Left(), Top());
        if (TrackButtonPress(Handle(), r, [this](bool pushed) { SetCloseButtonDown(pushed); }))
            FDockableWindow->Close();
        return;
    }
    if (mouse.HitTest == HTBARCAPTION) {
        // The point is relative to the dockable window, so a press on the caption above it has a
        // negative Y.
        const TPoint p = FDockableWindow->ScreenToClient(mouse.ScreenPos);
        FDockableWindow->BeginMoving(p.X, p.Y);
        return;
    }
    TCustomForm::Dispatch(message);
}

void TBarFloatingWindowParent::WMActivate(TMessage& message)
{
    const TActivateView view(message);
    TCustomForm* form = OwnerForm();
    const bool activating = view.State != WA_INACTIVE;
    // Keeps the form's title bar looking active while the activation is on its palette, and lets
    // it go inactive with the palette.
    if (form && form->HandleAllocated())
        SendMessage(form->Handle(), WM_NCACTIVATE, activating ? 1 : 0, 0);
    // On activation OtherWindow is the window that loses it; the form is activated again only when
    // that was not the form itself.
    if (!activating)
        return;
    // A palette never keeps the activation: it goes back to the form at once.
    if (!FDockableWindow || !IsWindowVisible(FDockableWindow->Handle())) {
        if (HWND next = FindActivatableWindow(Handle()))
            ::SetFocus(next);
    } else if (form && form->HandleAllocated() && form->Handle() != view.OtherWindow) {
        ActivateForm(*form);
    }
}

void TBarFloatingWindowParent::WMMouseActivate(TMessage& message)
{
    // The click is still delivered but does not activate the frame, so the frame has to be raised
    // by hand.
    message.Result = MA_NOACTIVATE;
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The form is activated in its place only if the window floats on top of it and asks for that,
    // and not while the frame itself is active.
    if (!FDockableWindow || FDockableWindow->FloatingMode() != fmOnTopOfParentForm ||
        !FDockableWindow->ActivateParent() || GetActiveWindow() == Handle())
        return;
    if (TCustomForm* form = OwnerForm(); form && form->HandleAllocated())
        ActivateForm(*form);
}

// --- painting ----------------------------------------------------------------------------------------------

void TBarFloatingWindowParent::RedrawNCArea(TBarFrameParts redrawWhat)
{
    if (HandleAllocated() && IsWindowVisible(Handle()))
        DrawNCArea(false, nullptr, redrawWhat);
}

void TBarFloatingWindowParent::SetCloseButtonDown(bool pushed)
{
    // Pointer moves that don't change the pushed state cause no repaint.
    if (pushed == FCloseButtonDown)
        return;
    FCloseButtonDown = pushed;
    RedrawNCArea({fpCloseButton});
}

void TBarFloatingWindowParent::DrawNCArea(bool drawToDC, HDC dc, TBarFrameParts redrawWhat)
{
    if (!HandleAllocated() || !FDockableWindow)
        return;
    // A window DC starts at the frame's outer corner and covers the border. One taken here must be
    // released at the end; one passed in still belongs to the caller.
    TCanvas& canvas = *(drawToDC ? dc : GetWindowDC(Handle()));
    const int saved = SaveDC(canvas);
    TRect r{0, 0, Width(), Height()};
    IntersectClipRect(canvas, r.Left, r.Top, r.Right, r.Bottom);
    if (redrawWhat.Contains(fpFrame))
        PaintFrameRing(canvas, r);
    if (FDockableWindow->ShowCaption()) {
        const bool closeButton = FDockableWindow->CloseButton();
        const int captionSaved = SaveDC(canvas);
        // When both parts are painted, the button's square is kept out of the caption pass, so
        // PaintCloseButton fills it without flicker.
        if (redrawWhat.Contains(fpCaption) && redrawWhat.Contains(fpCloseButton) && closeButton) {
            const TRect b = GetCloseButtonRect(true);
            ExcludeClipRect(canvas, b.Left, b.Top, b.Right, b.Bottom);
        }
        if (redrawWhat.Contains(fpCaption)) {
            const TRect caption = GetCaptionRect(true, closeButton);
            DrawSmallCaption(canvas, caption, Caption(), !FDockableWindow->InactiveCaption());
            const TRect full = GetCaptionRect(true, false);
            canvas.Pen()->SetStyle(psSolid);
            canvas.Pen()->SetWidth(1);
            canvas.Pen()->SetColor(clBtnFace);
            // Bottom is the first row below the band, so the line fills the row left free: with a
            // caption height of 17, the band has rows 0 to 15 and the line is row 16.
            canvas.MoveTo(full.Left, full.Bottom);
            canvas.LineTo(full.Right, full.Bottom);
        }
        // Lifts the exclusion, which would otherwise clip away the button as well.
        RestoreDC(canvas, captionSaved);
        if (closeButton)
            PaintCloseButton(canvas, redrawWhat);
    }
    RestoreDC(canvas, saved);
    if (!drawToDC)
        ReleaseDC(Handle(), &canvas);
}

void TBarFloatingWindowParent::PaintFrameRing(TCanvas& canvas, TRect r)
{
    // Copied before DrawEdge shrinks r by the edge it draws. With a border of 4 and a scaled unit
    // of 1, the raised edge takes pixels 0 and 1, the ring is inset by 3 and takes pixel 3, and
    // the border colour fills pixel 2.
    TRect ring = r;
    DrawEdge(canvas, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    const TPoint border = FDockableWindow->GetFloatingBorderSize();
    InflateRect(ring, -(border.X - ScaleForDPI(1)), -(border.Y - ScaleForDPI(1)));
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FrameRect(ring);
    const int saved = SaveDC(canvas);
    // Excludes the ring and everything inside it, so the fill reaches only the strip between edge
    // and ring.
    ExcludeClipRect(canvas, ring.Left, ring.Top, ring.Right, ring.Bottom);
    canvas.Brush()->SetColor(FDockableWindow->InactiveCaption() ? clInactiveBorder : clActiveBorder);
    canvas.FillRect(r);
    RestoreDC(canvas, saved);
}

void TBarFloatingWindowParent::PaintCloseButton(TCanvas& canvas, TBarFrameParts redrawWhat)
{
    const TRect b = GetCloseButtonRect(true);
    // The glyph touches the left side of its square and keeps a margin on the other three.
    TRect g{b.Left, b.Top + ScaleForDPI(2), b.Right - ScaleForDPI(2), b.Bottom - ScaleForDPI(2)};
    const bool inactive = FDockableWindow->InactiveCaption();
    if (redrawWhat.Contains(fpCaption)) {
        const int saved = SaveDC(canvas);
        ExcludeClipRect(canvas, g.Left, g.Top, g.Right, g.Bottom);
        int gradient = 0;
        SystemParametersInfo(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
        canvas.Brush()->SetStyle(bsSolid);
        // The margin must match the right end of the caption beside it, which has the gradient's
        // end colour when gradients are on.
        if (gradient)
            canvas.Brush()->SetColor(inactive ? clGradientInactiveCaption : clGradientActiveCaption);
        else
            canvas.Brush()->SetColor(inactive ? clInactiveCaption : clActiveCaption);
        canvas.FillRect(b);
        RestoreDC(canvas, saved);
    }
    if (redrawWhat.Contains(fpCloseButton))
        DrawFrameControl(canvas, g, DFC_CAPTION, DFCS_CAPTIONCLOSE | (FCloseButtonDown ? DFCS_PUSHED : 0));
}
