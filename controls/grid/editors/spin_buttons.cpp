/*
 * Turns a mouse press, or a pressed set given by the owner, into steps reported through OnSpin.
 * SetPressedButtons is the centre: the mouse handlers, Release and the owning edit go through it,
 * and it steps, starts the delay and stops both timers. The delay timer switches on the repeat
 * timer, whose ticks step again with the set still held. The hover set affects only the drawing.
 */
#include "controls/grid/editors/spin_buttons.h"

#include "controls/grid/editors/cell_edit.h"
#include "controls/grid/paint/ux_themes.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/theme.h"

#include <algorithm>

namespace {

// A timer that is off until it is enabled.
TTimer* MakeTimer(TComponent* owner, unsigned interval)
{
    auto* timer = new TTimer(owner);
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    return timer;
}

} // namespace

// The cast selects the TWinControl overload; without it this constructor would delegate to itself.
TGxSpinButtons::TGxSpinButtons(TComponent* owner, TGxCustomEdit* cellEditor)
    : TGxSpinButtons(owner, static_cast<TWinControl*>(cellEditor))
{
    cellEditor_ = cellEditor;
}

TGxSpinButtons::TGxSpinButtons(TComponent* owner, TWinControl* edit)
    : TCustomControl(owner), edit_(edit), cellEditor_(nullptr), delayTimer_(MakeTimer(this, 400)),
      repeatTimer_(MakeTimer(this, 20))
{
    // The delay timer only starts the repetition; switching either timer off is left to
    // SetPressedButtons with the empty set.
    delayTimer_->OnTimer = [this](TObject*) { repeatTimer_->SetEnabled(true); };
    repeatTimer_->OnTimer = [this](TObject*) { RepeatTick(); };
    SetTabStop(false);
}

void TGxSpinButtons::SetHoverButtons(TSpinButtonSet value)
{
    hoverButtons_ = value;
    Invalidate();
}

void TGxSpinButtons::SetPressedButtons(TSpinButtonSet value)
{
    pressedButtons_ = value;
    if (!value.Empty()) {
        // The delay starts before the step, so an OnSpin handler that releases the buttons leaves
        // both timers off. In the other order the delay would start after that release and the
        // steps would go on.
        delayTimer_->SetEnabled(true);
        DoSpin();
    } else {
        delayTimer_->SetEnabled(false);
        repeatTimer_->SetEnabled(false);
    }
    Invalidate();
}

void TGxSpinButtons::Release()
{
    SetPressedButtons({});
}

void TGxSpinButtons::ReleaseOnEditMessage(const TMessage& message)
{
    // The edit must have handled the message first, because Enabled() and Visible() are read here
    // as its new state.
    const bool interrupted = message.Msg == WM_KILLFOCUS ||
                             (message.Msg == CM_ENABLEDCHANGED && !edit_->Enabled()) ||
                             (message.Msg == CM_VISIBLECHANGED && !edit_->Visible());
    if (interrupted)
        Release();
}

void TGxSpinButtons::DoSpin()
{
    if (OnSpin)
        OnSpin(this, pressedButtons_);
}

void TGxSpinButtons::RepeatTick()
{
    timerStep_ = true;
    // The destructor clears the flag even when an OnSpin handler throws; otherwise later presses
    // would pass for timer steps.
    struct StepDone
    {
        bool& flag;
        ~StepDone() { flag = false; }
    } done{timerStep_};
    DoSpin();
}

TSpinButtonSet TGxSpinButtons::ButtonAt(int y) const
{
    // With a height of 21 the middle is 10: y from 0 to 9 is up, 10 and below is down. A captured
    // pointer above the control still counts as up.
    return y < Height() / 2 ? sbUp : sbDown;
}

void TGxSpinButtons::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button == mbLeft)
        SetPressedButtons(ButtonAt(y));
}

void TGxSpinButtons::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    // Only the hover set follows the pointer: dragging from one half to the other keeps stepping
    // in the direction first pressed.
    SetHoverButtons(ButtonAt(y));
}

void TGxSpinButtons::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    if (button == mbLeft)
        Release();
}

void TGxSpinButtons::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    case CM_MOUSELEAVE:
        TCustomControl::Dispatch(message);
        SetHoverButtons({});
        return;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        TCustomControl::Dispatch(message);
        // The capture also changes after an ordinary release, when the set may already be empty
        // and there is nothing to let go.
        if (!pressedButtons_.Empty())
            Release();
        return;
    case CM_VISIBLECHANGED:
        TCustomControl::Dispatch(message);
        if (!Visible() && !pressedButtons_.Empty())
            Release();
        return;
    default:
        TCustomControl::Dispatch(message);
    }
}

void TGxSpinButtons::Paint()
{
    TCanvas& canvas = *Canvas();
    const bool disabled = !edit_->EffectiveEnabled();
    const struct
    {
        TSpinButton button;
        TRect rect;
        int part;
        unsigned arrow;
    } halves[] = {
        {sbUp, {0, -1, ClientWidth(), ClientHeight() / 2}, SPNP_UP, DFCS_SCROLLUP},
        {sbDown, {0, ClientHeight() / 2, ClientWidth(), ClientHeight()}, SPNP_DOWN, DFCS_SCROLLDOWN}};
    for (const auto& half : halves) {
        const bool pressed = pressedButtons_.Contains(half.button);
        // Disabled wins over pressed, and pressed over hover, so a held button under the pointer
        // gets state 3.
        const int state = disabled ? 4 : pressed ? 3 : hoverButtons_.Contains(half.button) ? 2 : 1;
        // A half that the theme does not draw falls through to the classic scroll arrow below.
        if (UxThemesActive() &&
            DrawThemedBackground(canvas, ThemedHalf(half.rect, half.button), "spin", half.part, state))
            continue;
        TRect r = half.rect;
        DrawFrameControl(canvas, r, DFC_SCROLL,
                         half.arrow | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0) |
                             (disabled ? DFCS_INACTIVE : 0));
    }
}
