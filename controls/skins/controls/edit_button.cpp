/*
 * Paints and runs the buttons placed inside a skinned edit. DrawBackground replaces the push
 * button's face by one that also follows the parent edit's hot state, but leaves the post-paint
 * stage and state bitmaps to the inherited code. A click gives the focus to the parent before the
 * inherited click runs. The spin button is set to repeat and reads the cursor at each click, so
 * moving to the other half during a hold changes the direction; its two pushed flags keep the half
 * for painting until the release or the pointer's leaving.
 */
#include "controls/skins/controls/edit_button.h"

#include "controls/skins/controls/skin_edit.h"
#include "controls/skins/items/control_focus.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/control_painting.h"
#include "controls/skins/paint/edit_painting.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/window_functions.h"

#include <string>

// --- TQvEditButton -----------------------------------------------------------------------------------------

namespace {

std::string FreeEditButtonName(const TComponent& owner)
{
    // Takes the first gap: with SubEditButton0 and SubEditButton2 present the result is
    // SubEditButton1.
    for (int n = 0;; ++n) {
        std::string name = "SubEditButton" + std::to_string(n);
        if (!owner.FindComponent(name))
            return name;
    }
}

} // namespace

TQvEditButton::TQvEditButton(TComponent* owner) : TQvSpeedButton(owner)
{
    // Without an owner there is nothing to be unique in, and the menu opens below the button
    // itself, as TQvCustomButton set it. The same goes for an owner that is not a control.
    if (!owner)
        return;
    SetName(FreeEditButtonName(*owner));
    if (auto* control = dynamic_cast<TControl*>(owner))
        FPopupControl = control;
}

void TQvEditButton::Click()
{
    // A parent that already has the focus is left alone, so the clicks of a repeat do not set it
    // again and again.
    if (Parent() && !Parent()->Focused() && CanFocusControl(Parent()))
        Parent()->SetFocus();
    TQvSpeedButton::Click();
}

bool TQvEditButton::ParentEditHot() const
{
    // A parent that is not a TQvEdit never counts as hot.
    auto* edit = dynamic_cast<TQvEdit*>(Parent());
    return edit && (edit->MouseInControl() || edit->Focused());
}

void TQvEditButton::AdjustFont(TFont& font)
{
    if (!LinkText().empty() && MouseInControl()) {
        TQvSpeedButton::AdjustFont(font);
        return;
    }
    // The font's own colour is replaced whatever it is, unlike in TQvCustomButton::AdjustFont.
    font.SetColor(GetCurrentSkin()->GetTextColor(
        skncEditButton,
        TQvSkinOptions::GetState(Enabled(), Pushed(), MouseInControl() || ParentEditHot(), Checked())));
}

void TQvEditButton::PaintFace(TCanvas& canvas, const TRect& rect)
{
    // This painter draws the arrow along with the background, which is why DrawDropDownArrow skips
    // such a button.
    if (Caption().empty() && !HasImage()) {
        PaintDropDownArrowButton(canvas, rect, Enabled(), ParentEditHot(), MouseInControl(), Pushed(),
                                 OnRightSide());
        return;
    }
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        PaintButtonBackground(canvas, rect, Enabled(), Pushed(), MouseInControl(), Checked(), Focused(),
                              Default());
        break;
    case sknSkin:
        PaintEditButtonBackground(canvas, rect, Enabled(), ParentEditHot(),
                                  ParentEditHot() || MouseInControl(), Pushed(), OnRightSide());
        break;
    default: {
        // Grown by one pixel on each side, so the outermost ring of the button's background falls
        // outside rect: {0, 0, 16, 20} becomes {-1, -1, 17, 21}.
        TRect r = rect;
        InflateRect(r, 1, 1);
        PaintButtonBackground(canvas, r, Enabled(), Pushed(), MouseInControl(), Checked(), Focused(),
                              Default());
    }
    }
}

bool TQvEditButton::DrawBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage)
{
    if (stage == pstPostPaint || HasStateBitmap())
        return TQvSpeedButton::DrawBackground(canvas, rect, stage);
    // Calls TQvTextObject directly, past the push button's version, which would paint its own face
    // first. Flat is therefore not looked at on this path.
    const bool paintDefault = TQvTextObject::DrawBackground(canvas, rect, pstPrePaint);
    if (paintDefault)
        PaintFace(canvas, rect);
    return paintDefault;
}

bool TQvEditButton::DrawDropDownArrow(TCanvas& canvas, const TRect& rect)
{
    if (Caption().empty() && !HasImage())
        return true;
    return TQvSpeedButton::DrawDropDownArrow(canvas, rect);
}

// --- TQvSpinButton -----------------------------------------------------------------------------------------

TQvSpinButton::TQvSpinButton(TComponent* owner) : TQvEditButton(owner)
{
    // Makes MouseDown click at once and start the timer, and keeps Click away from a drop-down
    // menu and the modal result.
    SetRepeating(true);
}

std::optional<TPoint> TQvSpinButton::CursorInClient() const
{
    TPoint cursor;
    // GetCursorPos can fail, so callers must be ready for no position.
    if (!GetCursorPos(cursor))
        return std::nullopt;
    return ScreenToClient(cursor);
}

void TQvSpinButton::Click()
{
    FUpPushed = false;
    FDownPushed = false;
    if (Enabled()) {
        const std::optional<TPoint> cursor = CursorInClient();
        // Just the height decides. At a height of 21 the middle is 10: rows 0 to 9 go up, row 10
        // and below go down. Without a cursor position the click counts as down.
        if (cursor && cursor->Y < Height() / 2) {
            FUpPushed = true;
            if (OnUpClick)
                OnUpClick(this);
        } else {
            FDownPushed = true;
            if (OnDownClick)
                OnDownClick(this);
        }
    }
    // The half's event has run by now, so its handler is called before TQvEditButton::Click moves
    // the focus to the parent.
    TQvEditButton::Click();
}

void TQvSpinButton::IsHotTracking(bool& upButton, bool& downButton, bool& editFrame) const
{
    const std::optional<TPoint> cursor = CursorInClient();
    // PtInRect leaves out the bottom edge, so the middle row belongs to the lower half here just
    // as in Click, and both halves are never hot together.
    upButton = cursor && PtInRect({0, 0, Width(), Height() / 2}, *cursor);
    downButton = cursor && !upButton && PtInRect({0, Height() / 2, Width(), Height()}, *cursor);
    // Asks the owner, not the parent, and shows the hot frame only for an edit with HotTrack on.
    auto* edit = dynamic_cast<TQvEdit*>(Owner());
    editFrame = edit && edit->HotTrack() && (edit->MouseInControl() || edit->Focused());
}

bool TQvSpinButton::DrawBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage)
{
    if (stage == pstPostPaint || HasStateBitmap())
        return TQvEditButton::DrawBackground(canvas, rect, stage);
    const bool paintDefault = TQvTextObject::DrawBackground(canvas, rect, pstPrePaint);
    if (paintDefault) {
        bool upHot = false;
        bool downHot = false;
        bool editHot = false;
        IsHotTracking(upHot, downHot, editHot);
        PaintSpinButtons(canvas, rect, Enabled(), editHot, upHot, downHot, FUpPushed, FDownPushed,
                         OnRightSide());
    }
    return paintDefault;
}

void TQvSpinButton::MouseMove(TShiftState shift, int x, int y)
{
    TQvEditButton::MouseMove(shift, x, y);
    // The pointer can cross from one half to the other without leaving the button, so each move
    // repaints.
    if (Enabled())
        Invalidate();
}

void TQvSpinButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Cleared before the inherited MouseUp, so a repaint it causes shows both halves released.
    FUpPushed = false;
    FDownPushed = false;
    TQvEditButton::MouseUp(button, shift, x, y);
}

void TQvSpinButton::Dispatch(TMessage& message)
{
    // LParam is 0 when the pointer left this control itself rather than a child of it.
    if (message.Msg == CM_MOUSELEAVE && message.LParam == 0) {
        FUpPushed = false;
        FDownPushed = false;
    }
    TQvEditButton::Dispatch(message);
}
