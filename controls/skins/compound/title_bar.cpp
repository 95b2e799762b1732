/*
 * Makes a bar that fills its form and stands in for the window's frame and caption. The frame's
 * thickness drives most of it: the same size insets the children, bounds the sizing zones and is
 * painted around the edge. Mouse messages in that band become system sizing commands for the form,
 * while changes of position or skin lead to new layout and repainting. The options object supplies
 * the items and buttons. It is missing during parts of construction and destruction, so code that
 * messages can reach then tests for it.
 */
#include "controls/skins/compound/title_bar.h"

#include "controls/skins/bars/bar_helpers.h"
#include "controls/skins/bars/bar_painting.h"
#include "controls/skins/bars/skin_dock.h"
#include "controls/skins/compound/title_bar_options.h"
#include "controls/skins/items/items.h"
#include "controls/skins/items/system_menu_item.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/toolbars/items/item_classes.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/gui/windows/window_functions.h"

// The title bar's construction, its frame band, its painting and its own messages.

namespace {

// How far a corner zone reaches along the frame band.
constexpr int CornerLength = 10;

// The sizing commands of the frame's borders and corners.
constexpr unsigned SizeLeft = SC_SIZE | WMSZ_LEFT;
// The system command carries the edge in its low four bits: SC_SIZE, 0xF000, with WMSZ_RIGHT, 2,
// gives 0xF002.
constexpr unsigned SizeRight = SC_SIZE | WMSZ_RIGHT;
constexpr unsigned SizeTop = SC_SIZE | WMSZ_TOP;
constexpr unsigned SizeTopLeft = SC_SIZE | WMSZ_TOPLEFT;
constexpr unsigned SizeTopRight = SC_SIZE | WMSZ_TOPRIGHT;
constexpr unsigned SizeBottom = SC_SIZE | WMSZ_BOTTOM;
constexpr unsigned SizeBottomLeft = SC_SIZE | WMSZ_BOTTOMLEFT;
constexpr unsigned SizeBottomRight = SC_SIZE | WMSZ_BOTTOMRIGHT;

} // namespace

TQvCustomTitleBar::TQvCustomTitleBar(TComponent* owner)
    : TQvCompoundBar(owner, TQvCompoundToolbarClass::Of<TQvTitleToolbar>())
{
    controlStyle_.Include(csAcceptsControls);
    SetColor(clWindow);
    SetAlign(alClient);
    // The base constructor has already tied the bar's height to its dock, which would work against
    // alClient.
    StopFollowingDockHeight();
    FParentForm = GetParentForm(this);
    FOptions = std::make_unique<TQvTitleBarButtonOptions>(this);
    // A caption set while FOptions was still null never reached the label, so it is handed over
    // once here; later changes arrive with CM_TEXTCHANGED.
    FOptions->SetCaptionLabel(Caption());
}

TQvCustomTitleBar::~TQvCustomTitleBar()
{
    // The state is set before the border is changed, so that messages this raises find
    // IsDestroying true. The border is dealt with while the options and the form's hook are still
    // in place.
    Destroying();
    UpdateFormBorder(false);
    FOptions.reset();
    UnhookForm();
}

TBarCustomItem* TQvCustomTitleBar::RootItems()
{
    // Items put on the bar go to the options' editable part, not to the toolbar's root as in the
    // base class.
    return FOptions ? FOptions->EditableItems() : nullptr;
}

void TQvCustomTitleBar::SetOnSystemMenuPopup(const TQvPopupEvent& handler)
{
    FOptions->SystemButton()->OnInitPopup = handler;
}

// --- properties --------------------------------------------------------------------------------------------

void TQvCustomTitleBar::SetActive(bool value)
{
    if (value == FActive)
        return;
    // The field changes before UpdateFormBorder runs, so code called from there already reads the
    // new state.
    FActive = value;
    UpdateFormBorder(value);
}

void TQvCustomTitleBar::SetMouseActive(bool value)
{
    if (value == FMouseActive)
        return;
    FMouseActive = value;
    UpdateFormBorder(value);
}

void TQvCustomTitleBar::SetFullScreenMaximize(bool value)
{
    if (value == FFullScreenMaximize)
        return;
    FFullScreenMaximize = value;
    // Without an active bar or a form window the new value is only stored.
    if (!IsActive() || !FParentForm || !FParentForm->HandleAllocated())
        return;
    // Zero means no limit, so a maximum left from the former mode cannot hold the form back.
    FParentForm->Constraints()->SetMaxWidth(0);
    FParentForm->Constraints()->SetMaxHeight(0);
    // A maximized form takes its new size when its window is made again.
    if (FormIsMaximized() && !IsDesigning())
        FParentForm->RecreateWnd();
}

bool TQvCustomTitleBar::FormIsMaximized() const
{
    return FParentForm && FParentForm->WindowState() == wsMaximized;
}

// --- the frame ---------------------------------------------------------------------------------------------

TPoint TQvCustomTitleBar::FrameSize() const
{
    if (GetSkinManager().GetSkinType() == sknSkin) {
        const int size = GetCurrentSkin()->FloatingWindowBorderSize();
        return {size, size};
    }
    return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
}

TRect TQvCustomTitleBar::GetClientAreaRect() const
{
    TRect r = ClientRect();
    // An inactive bar has no frame, and neither has a maximized form with MouseActive on; the
    // children then get the whole client area.
    if (FActive && !(FormIsMaximized() && FMouseActive)) {
        const TPoint frame = FrameSize();
        InflateRect(r, -frame.X, -frame.Y);
    }
    return r;
}

void TQvCustomTitleBar::AdjustClientRect(TRect& rect) const
{
    rect = GetClientAreaRect();
}

TQvSizingZone TQvCustomTitleBar::SizingHitTest(TPoint p) const
{
    if (!IsActive() || FormIsMaximized())
        return {};
    TRect inside = ClientRect();
    const TPoint frame = FrameSize();
    InflateRect(inside, -frame.X, -frame.Y);
    // Only the band between the client edge and the inner rectangle sizes the form. CornerLength
    // reaches beyond a thin frame, but along the band only, because points further inside have
    // already left here.
    if (PtInRect(inside, p))
        return {};
    const int w = Width();
    const int h = Height();
    const bool left = p.X < CornerLength;
    const bool right = p.X > w - CornerLength;
    const bool top = p.Y < CornerLength;
    const bool bottom = p.Y > h - CornerLength;
    // Corners are tested before borders, since a corner point satisfies both border tests as well.
    // With a width of 300 and a frame of 4, the point (295, 3) is right, as 295 exceeds 290, and
    // top, as 3 is below 10, so it sizes from the top right.
    if (left && top)
        return {crSizeNWSE, SizeTopLeft};
    if (right && top)
        return {crSizeNESW, SizeTopRight};
    if (left && bottom)
        return {crSizeNESW, SizeBottomLeft};
    if (right && bottom)
        return {crSizeNWSE, SizeBottomRight};
    if (top)
        return {crSizeNS, SizeTop};
    if (bottom)
        return {crSizeNS, SizeBottom};
    if (left)
        return {crSizeWE, SizeLeft};
    if (right)
        return {crSizeWE, SizeRight};
    return {};
}

void TQvCustomTitleBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TQvCompoundBar::MouseDown(button, shift, x, y);
    if (button != mbLeft || FFixedSize || !FParentForm)
        return;
    // A zone without a command means the point is off the band. FFixedSize is tested by the
    // callers, here and in WMSetCursor, because SizingHitTest itself ignores it.
    if (const TQvSizingZone zone = SizingHitTest({x, y}); zone.Command != 0) {
        ReleaseCapture();
        FParentForm->Perform(WM_SYSCOMMAND, zone.Command, 0);
    }
}

void TQvCustomTitleBar::ChangeFormState(TWindowState state)
{
    if (!FParentForm)
        return;
    // Minimizing goes through the system command, as if chosen from the window's menu; the other
    // states are set on the form directly.
    if (state == wsMinimized)
        FParentForm->Perform(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else
        FParentForm->SetWindowState(state);
}

// --- painting ----------------------------------------------------------------------------------------------

void TQvCustomTitleBar::DoDrawBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage,
                                         bool& paintDefault)
{
    if (OnDrawBackground)
        OnDrawBackground(this, canvas, rect, stage, paintDefault);
}

void TQvCustomTitleBar::DoDrawDockBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage,
                                             bool& paintDefault)
{
    TQvCompoundBar::DoDrawDockBackground(canvas, rect, stage, paintDefault);
    if (stage != pstPrePaint || !paintDefault)
        return;
    paintDefault = false;
    TRect r = rect;
    // With the platform theme the picture is drawn larger than the area, so that its outer edges
    // fall outside: a frame of 4 turns 0 to 300 into -4 to 304.
    if (GetSkinManager().GetSkinType() == sknWindows) {
        const TPoint frame = FrameSize();
        InflateRect(r, frame.X, frame.Y);
    }
    PaintTitleBarBackground(canvas, r, true, true);
}

void TQvCustomTitleBar::WMEraseBkgnd(TMessage& message)
{
    // The background counts as erased even when nothing is drawn for want of a device context or
    // during destruction.
    message.Result = 1;
    HDC dc = TPaintView(message).DC;
    if (!dc || IsDestroying())
        return;
    const TRect client = ClientRect();
    // Everything, handlers' drawing included, goes into a bitmap first and reaches the window in
    // one copy, so the separate layers do not flicker.
    TBitmap picture(client.Width(), client.Height());
    PaintBackground(*picture.Canvas());
    BitBlt(*dc, 0, 0, client.Width(), client.Height(), *picture.Canvas(), 0, 0, SRCCOPY);
}

// The frame, and the caption bar behind the dock with the platform theme; the dock paints the rest of the
// caption bar itself.
void TQvCustomTitleBar::PaintBackground(TCanvas& canvas)
{
    TRect r = ClientRect();
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(r);
    bool paintDefault = true;
    DoDrawBackground(canvas, r, pstPrePaint, paintDefault);
    if (paintDefault) {
        const bool grown = FormIsMaximized() && FMouseActive;
        // Growing the rectangle pushes the outer 4 pixels of the frame out of view on a maximized
        // form. The caption strip below is then skipped.
        if (grown)
            InflateRect(r, 4, 4);
        const TPoint frame = FrameSize();
        if (FActive) {
            PaintSkinnedWindowFrame(canvas, r, true, frame, true);
            if (FDock && !grown && GetSkinManager().GetSkinType() == sknWindows) {
                const TRect caption{r.Left, r.Top, r.Right, r.Top + FDock->Height() + frame.Y};
                PaintTitleBarBackground(canvas, caption, true, true);
            }
        }
    }
    // The flag is set again because the first stage may have cleared it. This stage runs in either
    // case and gets the plain client rectangle, as r may have been enlarged.
    paintDefault = true;
    DoDrawBackground(canvas, ClientRect(), pstPostPaint, paintDefault);
}

// --- messages ----------------------------------------------------------------------------------------------

void TQvCustomTitleBar::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        WMEraseBkgnd(message);
        return;
    case WM_SETCURSOR:
        WMSetCursor(message);
        return;
    case WM_WINDOWPOSCHANGED:
        WMWindowPosChanged(message);
        return;
    case WM_SKINCHANGED:
        WMSkinChanged();
        return;
    case CM_TEXTCHANGED:
        // The base class handles the change first; the label then takes the resulting caption.
        TQvCompoundBar::Dispatch(message);
        if (FOptions)
            FOptions->SetCaptionLabel(Caption());
        return;
    case CM_STYLECHANGED:
        TQvCompoundBar::Dispatch(message);
        if (HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
        return;
    }
    TQvCompoundBar::Dispatch(message);
}

void TQvCustomTitleBar::WMSetCursor(TMessage& message)
{
    // Child windows pass this message up to their parent, so the sizing cursor is shown only when
    // the message names this window itself.
    const bool ownWindow = HandleAllocated() && TSetCursorView(message).Window == Handle();
    if (!FFixedSize && !IsDesigning() && ownWindow && ScreenCursorOverride() == crDefault) {
        TPoint p;
        GetCursorPos(p);
        if (const TQvSizingZone zone = SizingHitTest(ScreenToClient(p)); zone.Cursor != crDefault) {
            ::SetCursor(CursorShape(zone.Cursor));
            message.Result = 1;
            return;
        }
    }
    TQvCompoundBar::Dispatch(message);
}

void TQvCustomTitleBar::WMWindowPosChanged(TMessage& message)
{
    TQvCompoundBar::Dispatch(message);
    // Setting a window's region sends position messages of its own, which would lead back here;
    // the flag keeps UpdateRegion from being entered again.
    if (!FUpdateRegionCalled)
        UpdateRegion();
    InvalidateBackground(false);
    if (IsDestroying() || IsDesigning() || !FOptions)
        return;
    // A new position may mean that the form was maximized or restored, so the button's icon is set
    // up again. For an MDI child the dock is hidden while the form is maximized.
    FOptions->SetupButtonIcon(FOptions->MaximizeButton());
    if (FParentForm && FParentForm->FormStyle() == fsMDIChild)
        FDock->SetVisible(!FormIsMaximized());
}

void TQvCustomTitleBar::WMSkinChanged()
{
    // The skin can change the frame's thickness, so the frame is recalculated first, the children
    // are aligned inside it next, and the repaint comes last to show the final layout.
    RecalcFrame(this);
    Realign();
    InvalidateBackground(true);
}
