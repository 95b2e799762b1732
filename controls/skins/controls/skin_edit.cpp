/*
 * Keeps an edit's text clear of the buttons inside it and paints its frame according to the skin,
 * mouse and focus. The first class turns the widths of its child buttons into text margins, which
 * need a window and so are sent once it exists and again after a font change. The second registers
 * with the skin manager for its lifetime and tracks one hot flag, fed by mouse, focus and enabling
 * messages. A change of that flag or of the skin invalidates the frame, and the WM_NCPAINT that
 * follows reads the flag and picks the painter.
 */
#include "controls/skins/controls/skin_edit.h"

#include "controls/skins/controls/edit_button.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/model/skin_types.h"
#include "controls/skins/paint/control_painting.h"
#include "controls/skins/paint/edit_painting.h"
#include "platform/gui/windows/window_functions.h"

// --- TQvUnicodeEdit ----------------------------------------------------------------------------------------

bool TQvUnicodeEdit::HasEditButton() const
{
    // Hidden buttons count here, while UpdateEditMargins leaves them out.
    if (!HandleAllocated())
        return false;
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TQvEditButton*>(Controls(i)))
            return true;
    return false;
}

void TQvUnicodeEdit::UpdateEditMargins()
{
    if (!HandleAllocated())
        return;
    int left = 0;
    int right = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        auto* button = dynamic_cast<TQvEditButton*>(Controls(i));
        if (!button || !button->Visible())
            continue;
        if (button->Align() == alLeft)
            left += button->Width();
        else if (button->Align() == alRight)
            right += button->Width();
    }
    // The 2 pixels are added only on a side that has a button: one button 14 wide on the right
    // gives margins of 0 and 16.
    const int leftMargin = left >= 1 ? left + 2 : left;
    const int rightMargin = right >= 1 ? right + 2 : right;
    Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(leftMargin, rightMargin));
}

void TQvUnicodeEdit::CreateParams(TCreateParams& params)
{
    TEdit::CreateParams(params);
    // Keeps the edit's own painting out of the area its child buttons cover.
    params.Style |= WS_CLIPCHILDREN;
}

void TQvUnicodeEdit::CreateWnd()
{
    TEdit::CreateWnd();
    UpdateEditMargins();
}

void TQvUnicodeEdit::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_ENABLEDCHANGED:
        TEdit::Dispatch(message);
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* button = dynamic_cast<TQvEditButton*>(Controls(i)))
                button->SetEnabled(Enabled());
        return;
    case CM_FONTCHANGED:
        TEdit::Dispatch(message);
        // Sent after the base has handled the new font, so these margins are the last ones set.
        UpdateEditMargins();
        return;
    default:
        TEdit::Dispatch(message);
    }
}

// --- TQvEdit -----------------------------------------------------------------------------------------------

TQvEdit::TQvEdit(TComponent* owner) : TQvUnicodeEdit(owner)
{
    GetSkinManager().AddSkinNotification(this);
    if (!ComponentState().Contains(csDesigning))
        SetDoubleBuffered(true);
}

TQvEdit::~TQvEdit()
{
    GetSkinManager().RemoveSkinNotification(this);
}

void TQvEdit::SetBorderStyle(TBorderStyle value)
{
    if (FBorderStyle == value)
        return;
    FBorderStyle = value;
    InvalidateFrame();
}

void TQvEdit::SetHotTrack(bool value)
{
    if (FHotTrack == value)
        return;
    FHotTrack = value;
    InvalidateFrame();
}

void TQvEdit::InvalidateFrame()
{
    // RDW_FRAME has an effect only together with RDW_INVALIDATE; the null rectangle and region
    // stand for the whole window.
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

void TQvEdit::SetMouseInControlAndShow(bool value)
{
    FMouseInControl = value;
    if (FHotTrack)
        InvalidateFrame();
}

// The pointer going onto one of the edit's buttons arrives as an enter from that child: the edit stays hot.
void TQvEdit::MouseEnterLeave(TMessage& message, bool entering)
{
    TQvUnicodeEdit::Dispatch(message);
    if (FMouseInControl == entering)
        return;
    FMouseInControl = entering;
    // A focused edit is already painted hot, so the mouse crossing it changes nothing. Otherwise a
    // repaint is worth it only if a button or the frame itself can look different.
    if (FHotTrack && !Focused() && (HasEditButton() || EditFrameHotLookDiffers(FBorderStyle != bsNone)))
        InvalidateFrame();
}

void TQvEdit::PaintFrame(TMessage& message)
{
    const bool hot = FHotTrack && (FMouseInControl || Focused());
    // Without a skin, a bordered edit leaves its frame to the system; with bsNone it goes on to
    // the choice below.
    if (GetSkinManager().GetSkinType() == sknNone && FBorderStyle != bsNone) {
        TQvUnicodeEdit::Dispatch(message);
        return;
    }
    if (Ctl3D())
        PaintControlFrame(*this, hot, false, FBorderStyle == bsNone);
    else
        TQvUnicodeEdit::Dispatch(message);
}

void TQvEdit::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_ENABLEDCHANGED:
        TQvUnicodeEdit::Dispatch(message);
        // Clears the flag on enabling as well as disabling, so the edit is not lit by the mouse
        // until the next enter message.
        SetMouseInControlAndShow(false);
        return;
    case CM_ENTER:
    case CM_EXIT:
        TQvUnicodeEdit::Dispatch(message);
        SetMouseInControlAndShow(message.Msg == CM_ENTER);
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        MouseEnterLeave(message, message.Msg == CM_MOUSEENTER);
        return;
    case WM_NCPAINT:
        PaintFrame(message);
        return;
    case WM_SKINCHANGED:
        TQvUnicodeEdit::Dispatch(message);
        InvalidateFrame();
        return;
    default:
        TQvUnicodeEdit::Dispatch(message);
    }
}
