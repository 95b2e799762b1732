/*
 * Turns mouse, key and window messages into the two flags behind the control's look,
 * FMouseInControl and FPushed. Dispatch sorts the messages; enter and leave change the hot flag
 * and call DoMouseEnter or DoMouseLeave, which repaint and fire the events. The control looks
 * pushed only while both flags are set, so the space bar has to set both. A flag is changed before
 * the handlers run, so that they see the new state.
 */
#include "controls/skins/bars/unit_resources.h"
#include "controls/skins/controls/text_object.h"
#include "controls/skins/model/skin_types.h"
#include "controls/skins/paint/drawing.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/windows/cursors.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

// The skinned caption control's mouse, keys and messages: the hot look follows the pointer, the pushed look
// the left button and the space bar.

void TQvTextObject::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && Enabled() && !FPushed) {
        FPushed = true;
        // Taking the focus needs no Invalidate here, since WM_SETFOCUS repaints. This class
        // answers false from CanFocus, so SetFocus is reached only if a derived class overrides
        // that.
        if (Focused() || !CanFocus())
            Invalidate();
        else
            SetFocus();
    }
    TQvCustomControl::MouseDown(button, shift, x, y);
}

void TQvTextObject::MouseMove(TShiftState shift, int x, int y)
{
    // While the button is held the pointer may cross the edge without an enter or leave message,
    // so its place is asked on each move. The control then looks released outside and pushed again
    // on return.
    if (FPushed)
        UpdateMouseInControl(false);
    TQvCustomControl::MouseMove(shift, x, y);
}

void TQvTextObject::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Cleared before the inherited call, so that a mouse-up handler already sees the control
    // released.
    FPushed = false;
    Invalidate();
    TQvCustomControl::MouseUp(button, shift, x, y);
}

void TQvTextObject::KeyDown(uint16_t& key, TShiftState shift)
{
    TQvCustomControl::KeyDown(key, shift);
    // Read after the inherited call, which gets key by reference: a handler that sets it to 0
    // keeps the space bar from pushing the control.
    if (key == VK_SPACE && FSpaceAsClick) {
        FPushed = true;
        FMouseInControl = true;
        Invalidate();
    }
}

void TQvTextObject::KeyUp(uint16_t& key, TShiftState shift)
{
    // Without FPushed the key went down somewhere else, and its release must not click this
    // control.
    if (key == VK_SPACE && FSpaceAsClick && FPushed) {
        FPushed = false;
        FMouseInControl = false;
        Click();
        Invalidate();
    }
    TQvCustomControl::KeyUp(key, shift);
}

void TQvTextObject::UpdateMouseInControl(bool forceLeave)
{
    if (forceLeave) {
        // The leave handling runs whatever the flag said.
        FMouseInControl = true;
        Perform(CM_MOUSELEAVE, 0, 0);
        return;
    }
    if (!Enabled())
        return;
    TPoint cursor;
    if (!GetCursorPos(cursor))
        return;
    // Compares the control found under the pointer with this one, so a place covered by another
    // control counts as outside.
    const bool inside = FindDragTarget(cursor, true) == this;
    if (inside == FMouseInControl)
        return;
    // The handlers flip the flag back and fire the events.
    FMouseInControl = !inside;
    Perform(inside ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
}

void TQvTextObject::DoMouseEnter()
{
    Invalidate();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TQvTextObject::DoMouseLeave()
{
    Invalidate();
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// The parent hears of the pointer as from every control; the control's own events come from DoMouseEnter
// and DoMouseLeave, once for each change.
void TQvTextObject::MouseEnterMessage(TMessage& message)
{
    // A nonzero LParam names another control that passes its own crossing up, as done below with
    // this. Such a message goes to the inherited handling and leaves the hot flag alone.
    if (message.LParam != 0) {
        TQvCustomControl::Dispatch(message);
        return;
    }
    if (Parent())
        Parent()->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(this));
    if (!FMouseInControl) {
        FMouseInControl = true;
        DoMouseEnter();
    }
}

void TQvTextObject::MouseLeaveMessage(TMessage& message)
{
    if (message.LParam != 0) {
        TQvCustomControl::Dispatch(message);
        return;
    }
    if (Parent())
        Parent()->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(this));
    // EnabledChangedMessage may have cleared the flag and run DoMouseLeave already; a leave
    // message after that fires no second event.
    if (FMouseInControl) {
        FMouseInControl = false;
        DoMouseLeave();
    }
}

void TQvTextObject::EnabledChangedMessage(TMessage& message)
{
    TQvCustomControl::Dispatch(message);
    if (Enabled() || !FMouseInControl) {
        Invalidate();
        return;
    }
    // A control disabled under the pointer loses its hot look at once, because
    // UpdateMouseInControl does nothing for a disabled control. WM_CANCELMODE then ends a mouse
    // capture still under way.
    FMouseInControl = false;
    DoMouseLeave();
    Perform(WM_CANCELMODE, 0, 0);
}

void TQvTextObject::SetCursorMessage(TMessage& message)
{
    const TSetCursorView view(message);
    TPoint cursor;
    const bool inside = GetCursorPos(cursor) && PtInRect(ClientRect(), ScreenToClient(cursor));
    // The hand shows only for a link on this very window, outside the designer, and when no cursor
    // is set for the whole screen, so a wait cursor stays visible.
    if (!ComponentState().Contains(csDesigning) && HandleAllocated() && view.Window == Handle() &&
        !LinkText().empty() && inside && ScreenCursorOverride() == crDefault) {
        ::SetCursor(CursorShape(crSkinHandPoint));
        message.Result = 1;
        return;
    }
    TQvCustomControl::Dispatch(message);
}

void TQvTextObject::EraseBackgroundMessage(TMessage& message)
{
    // Tells Windows that the background is done, so it does not erase it with the class brush.
    message.Result = 1;
    HDC dc = TPaintView(message).DC;
    if (!dc)
        return;
    if (Color() == clNone && Parent()) {
        DrawParentBackground(*this, *dc, ClientRect());
        return;
    }
    dc->Brush()->SetColor(Color() == clNone ? clBtnFace : Color());
    dc->Brush()->SetStyle(bsSolid);
    dc->FillRect(ClientRect());
}

void TQvTextObject::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        EraseBackgroundMessage(message);
        return;
    case WM_SETFOCUS:
        TQvCustomControl::Dispatch(message);
        Invalidate();
        return;
    case WM_KILLFOCUS:
        TQvCustomControl::Dispatch(message);
        // Once the focus is gone the release of the space bar arrives elsewhere, and the control
        // would stay pushed.
        FPushed = false;
        Invalidate();
        return;
    case WM_SETCURSOR:
        SetCursorMessage(message);
        return;
    case CM_ENABLEDCHANGED:
        EnabledChangedMessage(message);
        return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
        // The inherited handling goes first, so that the new size is measured after the change has
        // been taken in.
        TQvCustomControl::Dispatch(message);
        Invalidate();
        AdjustBounds();
        return;
    case CM_MOUSEENTER:
        MouseEnterMessage(message);
        return;
    case CM_MOUSELEAVE:
        MouseLeaveMessage(message);
        return;
    case CM_HINTSHOW:
        HintShowMessage(*reinterpret_cast<THintInfo*>(message.LParam));
        return;
    case WM_SKINCHANGED:
        // Asking for Handle() would create the window, and a control without one has nothing to
        // repaint.
        if (HandleAllocated()) {
            const TRect client = ClientRect();
            InvalidateRect(Handle(), &client, true);
        }
        return;
    default:
        TQvCustomControl::Dispatch(message);
    }
}
