/*
 * Turns mouse presses, dialog keys and timer ticks into clicks of the push button. Click goes one
 * of three ways: a repeating button runs the inherited click alone, one with a menu opens it, and
 * any other sets the form's modal result first. A held press is carried on by a timer that
 * MouseDown creates and StopRepeat destroys. FActive, which FocusChanged keeps up to date, decides
 * whether DialogKey takes Enter.
 */
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/controls/button.h"
#include "controls/skins/model/skin_types.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/menus.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/timers.h"
#include "platform/gui/windows/window_functions.h"

#include <vector>

// The skinned push button's clicks: the modal result, the drop-down menu, the repeat while held, and Enter
// and Escape.

namespace {

constexpr unsigned FirstRepeatDelay = 400;
constexpr unsigned RepeatInterval = 100;

// The range peeked by FlushMouseClicks holds button releases as well; they fail this test and so
// go back to the queue.
bool IsPressOrDoubleClick(uint32_t msg)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

} // namespace

void TQvCustomButton::Click()
{
    if (FRepeating) {
        TQvButtonControl::Click();
        return;
    }
    // Asked through the virtual getter, so a derived class can supply another menu. With a menu
    // neither the modal result nor the inherited Click is reached.
    if (TPopupMenu* menu = GetDropDownMenu()) {
        RunDropDownMenu(*menu);
        return;
    }
    // Set before the inherited Click, so that code run by the click can still change the form's
    // modal result.
    if (TCustomForm* form = GetParentForm(this))
        form->SetModalResult(FModalResult);
    TQvButtonControl::Click();
}

// The button looks pushed while its menu is open: a skinned menu tells it when it has closed
// (CM_POPUPCLOSED), another menu has closed when Popup returns.
void TQvCustomButton::RunDropDownMenu(TPopupMenu& menu)
{
    // Set before the menu runs, so a repaint during its opening already finds the button pushed.
    FDropDownMenuVisible = true;
    UpdateMouseInControl(true);
    SetMouseCapture(false);
    menu.SetPopupComponent(this);
    try {
        if (auto* skinnedMenu = dynamic_cast<IQvPopupMenu*>(&menu)) {
            // After true the flag stays set until Dispatch receives CM_POPUPCLOSED.
            if (!skinnedMenu->RunPopup(0, 0, false, FPopupControl))
                FDropDownMenuVisible = false;
        } else {
            const TPoint below = ClientToScreen({0, Height()});
            menu.Popup(below.X, below.Y);
            FDropDownMenuVisible = false;
        }
    } catch (...) {
        // A menu that failed is not open: the button must not stay dropped down.
        FDropDownMenuVisible = false;
        Invalidate();
        FlushMouseClicks();
        throw;
    }
    Invalidate();
    FlushMouseClicks();
}

void TQvCustomButton::FlushMouseClicks()
{
    std::vector<TMsg> kept;
    TMsg msg;
    while (PeekMessage(msg, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_REMOVE)) {
        // PeekMessage returns WM_QUIT whatever the filter, so it is posted again or the program
        // would miss its end. The loop must stop here, because the next peek would fetch the same
        // quit again.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsPressOrDoubleClick(msg.message)) {
            // The message holds client coordinates of the window it was sent to, while
            // FindDragTarget needs a screen point.
            TPoint point = PointFromLParam(msg.lParam);
            ::ClientToScreen(msg.hwnd, point);
            if (FindDragTarget(point, true) == this)
                continue;
        }
        kept.push_back(msg);
    }
    // Posted back after the loop has ended; doing it inside would fetch the same messages again
    // without end. Their order among themselves is kept.
    for (const TMsg& taken : kept)
        PostMessage(taken.hwnd, taken.message, taken.wParam, taken.lParam);
}

// --- repeat ------------------------------------------------------------------------------------------------

void TQvCustomButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TQvButtonControl::MouseDown(button, shift, x, y);
    if (!Enabled() || button != mbLeft || !FRepeating)
        return;
    Click();
    // The release does not click again.
    TControlState state = ControlState();
    state.Exclude(csClicked);
    SetControlState(state);
    // Started after the first Click, so the 400 ms count from its return.
    if (!FRepeatTimer)
        FRepeatTimer = std::make_unique<TRepeatingTimer>([this] { RepeatTimerTick(); });
    FRepeatTimer->Start(FirstRepeatDelay);
}

void TQvCustomButton::RepeatTimerTick()
{
    // Repeating may be switched off while the button is held; the next tick then ends the timer.
    if (!FRepeating) {
        StopRepeat();
        return;
    }
    // Shortens the interval from 400 to 100 ms after the first tick. It comes before Click,
    // because code run by the click may call StopRepeat and leave FRepeatTimer null.
    FRepeatTimer->Start(RepeatInterval);
    // A hold outside the button pauses the repeat.
    if (Pushed())
        Click();
}

void TQvCustomButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TQvButtonControl::MouseUp(button, shift, x, y);
    if (button == mbLeft)
        StopRepeat();
}

void TQvCustomButton::StopRepeat()
{
    FRepeatTimer.reset();
}

// --- keys and messages -------------------------------------------------------------------------------------

void TQvCustomButton::FocusChanged(TWinControl* focused)
{
    // A focused push button takes Enter for itself; with the focus elsewhere, or nowhere, the
    // default one has it. If OK is the default and Cancel gets the focus, Cancel becomes active
    // and OK does not; moving on to an edit gives Enter back to OK.
    const bool active = dynamic_cast<TQvCustomButton*>(focused) ? focused == this : FDefault;
    if (active == FActive)
        return;
    FActive = active;
    Invalidate();
}

void TQvCustomButton::DialogKey(TMessage& message)
{
    const TKeyView key(message);
    const bool noModifiers =
        !key.Shift().Contains(ssShift) && !key.Shift().Contains(ssCtrl) && !key.Shift().Contains(ssAlt);
    // Enter looks at FActive, Escape at the fixed FCancel. With Shift, Ctrl or Alt held the key
    // goes on to the inherited handler.
    if (((key.Key() == VK_RETURN && FActive) || (key.Key() == VK_ESCAPE && FCancel)) && noModifiers &&
        CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    TQvButtonControl::Dispatch(message);
}

void TQvCustomButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_DIALOGKEY:
        DialogKey(message);
        return;
    case CM_FOCUSCHANGED:
        FocusChanged(reinterpret_cast<TWinControl*>(message.LParam));
        TQvButtonControl::Dispatch(message);
        return;
    case CM_POPUPCLOSED:
        FDropDownMenuVisible = false;
        Invalidate();
        TQvButtonControl::Dispatch(message);
        return;
    case WM_CANCELMODE:
        // A cancelled press may never see its release, so the repeat has to be ended here as well
        // as in MouseUp.
        TQvButtonControl::Dispatch(message);
        StopRepeat();
        UpdateMouseInControl(true);
        return;
    default:
        TQvButtonControl::Dispatch(message);
    }
}
