/*
 * Gives a control two scroll bars and lets the middle mouse button roll its content. Scroll
 * messages pass through Dispatch to ScrollMessage, which works out a target and sets the bar's
 * position; the bar then calls back into ScrollContent, which shifts the pixels. Rolling is a
 * state held in vsRolling: StartRolling sets it along with timer and capture, MouseMove picks the
 * direction, RollTick steps the vertical bar, and StopRolling undoes it. The bars hold their
 * values without a window and are mirrored into it by CreateWnd.
 */
#include "controls/grid/view/scroll_control.h"

#include "controls/grid/paint/grid_cursors.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/windows/scroll_bars.h"
#include "platform/gui/windows/window_functions.h"

#include <cstdlib>
#include <optional>

// --- the scrolling control ---------------------------------------------------------------------------------

TGxCustomScrollControl::TGxCustomScrollControl(TComponent* owner) : TCustomControl(owner) {}

// With a distance of 0 a position change moves no pixels, but ScrollContent still calls
// BeforeScroll and AfterScroll.
int TGxCustomScrollControl::GetHorzScrollDelta(int, int)
{
    return 0;
}

int TGxCustomScrollControl::GetVertScrollDelta(int, int)
{
    return 0;
}

void TGxCustomScrollControl::ScrollContent(TGxCustomScrollBar* bar, int deltaX, int deltaY)
{
    BeforeScroll(bar->Kind(), deltaX, deltaY);
    if (HandleAllocated()) {
        // One clip serves the call, chosen by deltaX; SW_INVALIDATE marks the uncovered strip for
        // repainting.
        const TRect clip = deltaX != 0 ? horzScrollClipRect_ : vertScrollClipRect_;
        ScrollWindowEx(Handle(), deltaX, deltaY, nullptr, &clip, nullptr, nullptr, SW_INVALIDATE);
    }
    AfterScroll(bar->Kind());
}

void TGxCustomScrollControl::FocusOwnWindow()
{
    if (GetParentForm(this) && HandleAllocated())
        ::SetFocus(Handle());
}

// The form's own tab order moves the focus, as a Tab or Shift+Tab key sent to the parent would.
void TGxCustomScrollControl::TabToNextControl()
{
    if (TCustomForm* form = GetParentForm(this))
        form->SelectNext(this, true, true);
}

void TGxCustomScrollControl::TabToPrevControl()
{
    if (TCustomForm* form = GetParentForm(this))
        form->SelectNext(this, false, true);
}

// --- with two bars and roll scrolling ----------------------------------------------------------------------

TGxScrollControl::TGxScrollControl(TComponent* owner)
    : TGxCustomScrollControl(owner), horzScrollBar_(std::make_unique<TGxScrollBar>(this, Canvas())),
      vertScrollBar_(std::make_unique<TGxScrollBar>(this, Canvas())), rollShadow_(new TRollShadow(this)),
      rollTimer_(new TTimer(this))
{
    rollTimer_->SetEnabled(false);
    rollTimer_->SetInterval(1);
    rollShadow_->SetVisible(false);
    rollShadow_->SetParent(this);
    rollTimer_->OnTimer = [this](TObject*) { RollTick(); };
    horzScrollBar_->SetKind(skHorizontal);
    vertScrollBar_->SetKind(skVertical);
    RegisterGridCursor(crRoll, "ROLL");
    RegisterGridCursor(crRollUp, "ROLLUP");
    RegisterGridCursor(crRollDown, "ROLLDOWN");
}

TGxScrollControl::~TGxScrollControl() = default;

void TGxScrollControl::DoHorizontalScroll()
{
    if (OnHorizontalScroll)
        OnHorizontalScroll(this, horzScrollBar_->Position());
}

void TGxScrollControl::DoVerticalScroll()
{
    if (OnVerticalScroll)
        OnVerticalScroll(this, vertScrollBar_->Position());
}

void TGxScrollControl::CreateParams(TCreateParams& params)
{
    TGxCustomScrollControl::CreateParams(params);
    // WS_CLIPCHILDREN keeps this control's painting off its child windows.
    params.Style |= WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN;
}

void TGxScrollControl::CreateWnd()
{
    TGxCustomScrollControl::CreateWnd();
    // Values set before the window existed reached just the model, so they are passed on now.
    UpdateBars();
}

void TGxScrollControl::UpdateBars()
{
    horzScrollBar_->UpdateScrollBar();
    vertScrollBar_->UpdateScrollBar();
}

void TGxScrollControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        TGxCustomScrollControl::Dispatch(message);
        ScrollMessage(message, message.Msg == WM_HSCROLL ? *horzScrollBar_ : *vertScrollBar_);
        return;
    case WM_ERASEBKGND:
        // Reports the background as erased, so that it is not cleared before each paint, which
        // would flicker.
        message.Result = 1;
        return;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move the focus.
        message.Result = DLGC_WANTARROWS;
        return;
    case CM_ENABLEDCHANGED:
        TGxCustomScrollControl::Dispatch(message);
        Invalidate();
        // The arrows of the bars depend on the owner's Enabled as well as on their own.
        UpdateBars();
        return;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        TGxCustomScrollControl::Dispatch(message);
        StopRolling();
        return;
    default:
        TGxCustomScrollControl::Dispatch(message);
    }
}

void TGxScrollControl::ScrollMessage(TMessage& message, TGxScrollBar& bar)
{
    const unsigned code = LOWORD(message.WParam);
    const int position = bar.Position();
    std::optional<int> target;
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
        bar.SetScrollKind(rkLine);
        target = code == SB_LINEUP ? position - bar.SmallChange() : position + bar.SmallChange();
        break;
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        bar.SetScrollKind(rkPage);
        target = code == SB_PAGEUP ? position - bar.LargeChange() : position + bar.LargeChange();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        bar.SetScrollKind(rkThumb);
        TScrollInfo info;
        info.fMask = SIF_TRACKPOS;
        // The message itself carries only 16 bits of the thumb position; GetScrollInfo gives all
        // 32.
        GetScrollInfo(Handle(), bar.BarFlag(), info);
        target = info.nTrackPos;
        break;
    }
    case SB_TOP:
    case SB_BOTTOM:
        bar.SetScrollKind(rkTopBottom);
        target = code == SB_TOP ? 0 : bar.Max();
        break;
    }
    if (target) {
        if (*target < 0)
            target = 0;
        // The limit is the last position with a full page: with Max 99 and page size 20, 79 stays,
        // while 85 and SB_BOTTOM's 99 become 80. A page larger than the range can make the target
        // negative, and SetPosition raises it again.
        if (*target > bar.Max() - bar.PageSize())
            target = bar.Max() - bar.PageSize() + 1;
        bar.SetPosition(*target);
    }
    // Every code, SB_ENDSCROLL too, tells of the position.
    &bar == horzScrollBar_.get() ? DoHorizontalScroll() : DoVerticalScroll();
}

bool TGxScrollControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    // With the wheel enabled it is reported as handled and nothing is scrolled here; the inherited
    // method is asked only when it is off.
    return mouseWheelEnabled_ || TGxCustomScrollControl::DoMouseWheelDown(shift, mousePos);
}

bool TGxScrollControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    return mouseWheelEnabled_ || TGxCustomScrollControl::DoMouseWheelUp(shift, mousePos);
}

// --- roll scrolling ----------------------------------------------------------------------------------------

void TGxScrollControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGxCustomScrollControl::MouseDown(button, shift, x, y);
    if (button == mbMiddle && scrollStyle_.Contains(rsRoll))
        StartRolling(x, y);
}

void TGxScrollControl::StartRolling(int x, int y)
{
    viewState_.Include(vsRolling);
    rollShadow_->SetCursor(crRoll);
    rollPoint_ = {x, y};
    rollShadow_->SetPosition(ClientToScreen({x, y}));
    rollShadow_->Show();
    rollTimer_->SetInterval(1);
    rollTimer_->SetEnabled(true);
    // The capture brings mouse moves and the button's release here even when the pointer has left
    // the window.
    SetCapture(Handle());
}

void TGxScrollControl::MouseMove(TShiftState shift, int x, int y)
{
    TGxCustomScrollControl::MouseMove(shift, x, y);
    if (!viewState_.Contains(vsRolling))
        return;
    const int dy = y - rollPoint_.Y;
    // Five pixels either way are a resting zone: started at y 100, 94 rolls up, 95 to 105 stands
    // still and 106 rolls down.
    if (dy < -5) {
        Screen->SetCursor(crRollUp);
        rollDirection_ = rdUp;
    } else if (dy > 5) {
        Screen->SetCursor(crRollDown);
        rollDirection_ = rdDown;
    } else {
        Screen->SetCursor(crRoll);
        rollDirection_ = {};
    }
    rollShadow_->SetCursor(Screen->Cursor());
}

// The farther the pointer from the start point, the shorter the pause before the next row.
void TGxScrollControl::RollTick()
{
    TPoint pointer;
    GetCursorPos(pointer);
    // At 30 pixels the next tick comes after 70 milliseconds, from 99 on after 1. The timer runs
    // on in the resting zone, where no direction is set.
    const int distance = std::abs(ScreenToClient(pointer).Y - rollPoint_.Y);
    rollTimer_->SetInterval(static_cast<unsigned>(std::max(100 - distance, 1)));
    if (rollDirection_.Contains(rdUp))
        vertScrollBar_->Prior();
    else if (rollDirection_.Contains(rdDown))
        vertScrollBar_->Next();
}

void TGxScrollControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGxCustomScrollControl::MouseUp(button, shift, x, y);
    // The release of any button ends the roll.
    StopRolling();
}

// Also when the capture or the mouse mode is taken away: the roll never runs on by itself.
void TGxScrollControl::StopRolling()
{
    if (!viewState_.Contains(vsRolling))
        return;
    rollTimer_->SetEnabled(false);
    // Cleared before ReleaseCapture, because that sends WM_CAPTURECHANGED, which comes back here
    // through Dispatch and must find nothing left to do. The capture is released only while this
    // window holds it.
    viewState_.Exclude(vsRolling);
    rollDirection_ = {};
    rollShadow_->Hide();
    Screen->SetCursor(crDefault);
    if (GetCapture() == Handle())
        ReleaseCapture();
}
