/*
 * Makes controls that float as pop-up windows without taking the activation, and builds on them a
 * marker cut to the shape of two arrows and a dot. CreateParams sets the window up as a pop-up,
 * and ShowFloating and HideFloating switch it on and off. The marker's region needs a handle, so
 * it is applied when the window is created and again at each SetPosition.
 */
#include "controls/grid/header/flyout_control.h"

#include "platform/gui/graphics/region.h"
#include "platform/gui/windows/window_functions.h"

TGxFlyoutControl::TGxFlyoutControl(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_.Include(csNoDesignVisible);
    BringToFront();
}

void TGxFlyoutControl::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // WS_CHILD has to go because Windows does not allow it together with WS_POPUP.
    params.Style = (params.Style & ~(WS_CHILD | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) | WS_POPUP;
    // Never activated: the pointer's window keeps the keyboard while a flyout shows, and the desktop shows
    // the flyout as a pop-up of its owner's window, where the owner puts it.
    params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    // Windows saves the pixels under the flyout and can restore them when it hides, sparing the
    // windows below a repaint.
    params.WindowClass.style |= CS_SAVEBITS;
    // An owner without a handle is passed over, and WndParent then stays as the inherited code set
    // it.
    if (auto* owner = dynamic_cast<TWinControl*>(Owner()); !Parent() && owner && owner->HandleAllocated())
        params.WndParent = owner->Handle();
}

void TGxFlyoutControl::ShowFloating()
{
    SetVisible(true);
    SetWindowPos(Handle(), HWND_TOP, Left(), Top(), Width(), Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void TGxFlyoutControl::HideFloating()
{
    SetVisible(false);
    // The test keeps hiding from creating a window just to hide it.
    if (HandleAllocated())
        ShowWindow(Handle(), SW_HIDE);
}

void TGxFlyoutControl::Dispatch(TMessage& message)
{
    if (message.Msg == WM_ERASEBKGND) {
        // Reports the background as erased, which avoids flicker; Paint has to cover the whole
        // visible area.
        message.Result = 1;
        return;
    }
    TCustomControl::Dispatch(message);
}

TRollShadow::TRollShadow(TComponent* owner) : TGxFlyoutControl(owner)
{
    SetBounds(0, 0, 32, 32);
}

void TRollShadow::SetPosition(TPoint value)
{
    ApplyRegion();
    position_ = value;
    // Puts the dot, which spans 5 to 10 across and 9 to 14 down, over the given point: (100, 100)
    // gives left 93 and top 89.
    SetBounds(value.X - 7, value.Y - 11, 32, 32);
}

void TRollShadow::ApplyRegion()
{
    if (!HandleAllocated())
        return;
    // An empty region to start from, since CombineRgn needs an existing destination; the three
    // shapes are then added to it.
    TRegion shape = CreateRectRgn(0, 0, 0, 0);
    const TRegion up = CreatePolygonRgn({{-1, 7}, {7, -1}, {8, 0}, {14, 7}, {0, 6}}, WINDING);
    const TRegion down = CreatePolygonRgn({{-1, 15}, {14, 15}, {6, 22}, {6, 22}, {-1, 14}}, WINDING);
    const TRegion dot = CreateEllipticRgn(5, 9, 10, 14);
    CombineRgn(shape, shape, up, RGN_OR);
    CombineRgn(shape, shape, down, RGN_OR);
    CombineRgn(shape, shape, dot, RGN_OR);
    SetWindowRgn(Handle(), &shape, true);
}

void TRollShadow::CreateWnd()
{
    TGxFlyoutControl::CreateWnd();
    ApplyRegion();
}

void TRollShadow::Paint()
{
    TGxFlyoutControl::Paint();
    Canvas()->Brush()->SetColor(clGrayText);
    Canvas()->Brush()->SetStyle(bsSolid);
    // Fills the full rectangle; the window region lets only the arrows and the dot show.
    Canvas()->FillRect(ClientRect());
}
