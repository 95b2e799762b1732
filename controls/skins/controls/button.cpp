/*
 * Keeps the buttons of a group in step and paints the push button's face. A button that changes
 * its group or AllowAllUp, or gets checked, broadcasts through its parent, and the receivers
 * decide for themselves whether the message concerns them. Painting starts in DrawBackground,
 * which calls PaintFace before the post-paint stage and DrawDropDownArrow in it; the face comes
 * from the state bitmap, the toolbar painter or the button painter, tried in that order. The look
 * is worked out afresh from Enabled, Pushed, MouseInControl and Checked at each paint, so a setter
 * such as SetFlat just stores its value and invalidates.
 */
#include "controls/skins/controls/button.h"

#include "controls/skins/model/skin_manager.h"
#include "controls/skins/model/skin_types.h"
#include "controls/skins/paint/control_painting.h"
#include "controls/skins/paint/item_painting.h"
#include "controls/skins/paint/skin_glyphs.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/menus.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/windows/keys.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/timers.h"

// The skinned button control and push button: groups, properties and the painted face. The push button's
// clicks, drop-down menu, repeat and keys are in button_click.cpp.

// --- TQvButtonControl --------------------------------------------------------------------------------------

TQvButtonControl::TQvButtonControl(TComponent* owner) : TQvTextObject(owner)
{
    // Without csDoubleClicks the second of two quick presses arrives as an ordinary press, so fast
    // clicking loses no clicks.
    TControlStyle style = ControlStyle();
    style.Exclude(csDoubleClicks);
    SetControlStyle(style);
}

void TQvButtonControl::SetAllowAllUp(bool value)
{
    if (FAllowAllUp == value)
        return;
    FAllowAllUp = value;
    UpdateGroup();
}

void TQvButtonControl::SetGroupIndex(int value)
{
    if (FGroupIndex == value)
        return;
    FGroupIndex = value;
    UpdateGroup();
}

void TQvButtonControl::SetChecked(bool value)
{
    // The new state is stored before the broadcast because the receivers read Checked() from the
    // sender. Unchecking is not broadcast, as no other button has to change for it.
    TQvTextObject::SetChecked(value);
    if (value)
        UpdateGroup();
}

void TQvButtonControl::UpdateGroup()
{
    // A button that leaves its group (index 0) tells nobody, since the others stay as they are.
    if (!Parent() || !IsGrouped())
        return;
    TMessage message{CM_BUTTONGROUPCHANGED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this),
                     0};
    Parent()->Broadcast(message);
}

void TQvButtonControl::ButtonGroupChanged(TMessage& message)
{
    message.Result = 0;
    auto* sender = reinterpret_cast<TQvButtonControl*>(message.LParam);
    // The parent's broadcast reaches the sender too, so it is sorted out here. The null test must
    // stand before typeid, which dereferences the sender. Types are compared exactly: a button of
    // a derived class with the same index is in a group of its own.
    if (static_cast<int>(message.WParam) != FGroupIndex || sender == this || !sender ||
        typeid(*sender) != typeid(*this))
        return;
    // Taken from the sender as it is: the group agrees already, so nothing is told again.
    FAllowAllUp = sender->AllowAllUp();
    // The sender wins: a checked button that moves into a group unchecks the one checked there.
    // SetChecked(false) does not broadcast, so this cannot go round in circles.
    if (sender->Checked() && Checked())
        SetChecked(false);
}

bool TQvButtonControl::CanFocus() const
{
    TCustomForm* form = GetParentForm(this);
    if (!form || !form->Visible() || !form->Enabled())
        return false;
    // One hidden or disabled panel between the button and the form is enough to refuse the focus.
    // The form itself was tested above, so the walk stops there.
    for (const TControl* control = this; control && control != form; control = control->Parent())
        if (!control->Visible() || !control->Enabled())
            return false;
    return true;
}

void TQvButtonControl::DialogChar(TMessage& message)
{
    // The focus moves before the click, as it would with the mouse. Result 1 marks the character
    // as used; one that does not match goes on to the inherited handler.
    if (Enabled() && ShowAccelChar() && IsAccel(TCharView(message).Char(), Caption()) && CanFocus() &&
        Visible()) {
        SetFocus();
        Click();
        message.Result = 1;
        return;
    }
    TQvTextObject::Dispatch(message);
}

void TQvButtonControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_DIALOGCHAR:
        DialogChar(message);
        return;
    case CM_BUTTONGROUPCHANGED:
        ButtonGroupChanged(message);
        return;
    default:
        TQvTextObject::Dispatch(message);
    }
}

// --- TQvCustomButton: properties ---------------------------------------------------------------------------

TQvCustomButton::TQvCustomButton(TComponent* owner)
    : TQvButtonControl(owner), FPopupControl(this), FBitmap(std::make_unique<TBitmap>())
{
    // Drawing straight into the bitmap returned by Bitmap() repaints the button as well, without a
    // call of SetBitmap.
    FBitmap->OnChange = [this](TObject*) { Invalidate(); };
    SetAlignment(taCenter);
    SetAutoSize(false);
    SetSpaceAsClick(true);
    SetBounds(Left(), Top(), 75, 25);
}

TQvCustomButton::~TQvCustomButton()
{
    // The timer's callback calls into this object, so it ends before any member is destroyed.
    StopRepeat();
}

void TQvCustomButton::CreateWnd()
{
    TQvButtonControl::CreateWnd();
    // A new window has had no CM_FOCUSCHANGED yet, so the default button answers Enter until
    // FocusChanged decides otherwise.
    FActive = FDefault;
}

void TQvCustomButton::SetBitmap(const TBitmap* value)
{
    FBitmap->Assign(value);
    Invalidate();
}

void TQvCustomButton::SetBitmapTransparent(bool value)
{
    if (FBitmapTransparent == value)
        return;
    FBitmapTransparent = value;
    Invalidate();
}

void TQvCustomButton::SetDefault(bool value)
{
    // Before the window exists the value is just kept, and CreateWnd takes it over into FActive.
    FDefault = value;
    if (!HandleAllocated())
        return;
    // Every button of the form works out again whether it answers Enter.
    if (TCustomForm* form = GetParentForm(this))
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TQvCustomButton::SetDropDownArrow(bool value)
{
    if (FDropDownArrow == value)
        return;
    FDropDownArrow = value;
    Invalidate();
}

void TQvCustomButton::SetDropDownMenu(TPopupMenu* value)
{
    if (FDropDownMenu == value)
        return;
    // The menu is not owned. The free notification lets Notification clear the pointer when the
    // menu is destroyed first, so it has to move along with the pointer from the old menu to the
    // new.
    if (FDropDownMenu)
        FDropDownMenu->RemoveFreeNotification(this);
    FDropDownMenu = value;
    if (FDropDownMenu)
        FDropDownMenu->FreeNotification(this);
    Invalidate();
}

void TQvCustomButton::SetFlat(bool value)
{
    if (FFlat == value)
        return;
    FFlat = value;
    Invalidate();
}

void TQvCustomButton::Notification(TComponent* component, TOperation operation)
{
    TQvButtonControl::Notification(component, operation);
    // Cleared directly rather than through SetDropDownMenu, which would still call the menu being
    // removed.
    if (operation == opRemove && component == FDropDownMenu)
        FDropDownMenu = nullptr;
}

bool TQvCustomButton::GetPushed() const
{
    // Dragging off the button with the mouse held shows it raised again, while an open menu keeps
    // it pushed wherever the pointer is.
    return IsDroppedDown() || (FPushed && FMouseInControl);
}

// --- TQvCustomButton: face ---------------------------------------------------------------------------------

bool TQvCustomButton::HasStateBitmap() const
{
    return !FBitmap->Empty() && FBitmap->Height() % 4 == 0;
}

TRect TQvCustomButton::GetSkinStateRect() const
{
    if (!HasStateBitmap())
        return {};
    int band = 0;
    // The order sets the priority: disabled beats checked, and checked or pushed beats hot. With a
    // bitmap of 80 by 84 a band is 21 high, so a checked button under the pointer takes band 2,
    // the rectangle {0, 42, 80, 63}.
    if (!Enabled())
        band = 3;
    else if (Checked() || Pushed())
        band = 2;
    else if (MouseInControl())
        band = 1;
    const int height = FBitmap->Height() / 4;
    return {0, band * height, FBitmap->Width(), band * height + height};
}

void TQvCustomButton::AdjustFont(TFont& font)
{
    if (!LinkText().empty() && MouseInControl()) {
        TQvButtonControl::AdjustFont(font);
        return;
    }
    // Just the two default colours give way to the skin's; a font colour chosen for the button
    // stays.
    if (font.Color() == clWindowText || font.Color() == clNone)
        font.SetColor(GetCurrentSkin()->GetTextColor(
            skncButton, TQvSkinOptions::GetState(Enabled(), Pushed(), MouseInControl(), Checked())));
}

TRect TQvCustomButton::GetTextMargins()
{
    const bool arrow = FDropDownArrow && FDropDownMenu;
    return {8, 2, arrow ? 17 : 8, 2};
}

void TQvCustomButton::GetFocusRect(TRect& focusR, const TRect& clientR, const TRect&, const TRect&)
{
    const int inset = GetSkinManager().GetSkinType() == sknNone ? 4 : 3;
    focusR = {clientR.Left + inset, clientR.Top + inset, clientR.Right - inset, clientR.Bottom - inset};
}

bool TQvCustomButton::DrawDropDownArrow(TCanvas& canvas, const TRect& rect)
{
    if (!FDropDownArrow || !FDropDownMenu)
        return true;
    const TRect margins = GetTextMargins();
    // Centres the arrow in the right margin. For a rect of 75 by 25 with the margin at 17, x is
    // (58 + 75) / 2 - 1 = 65 and y is 12 - 1 = 11.
    const int x = (rect.Right - margins.Right + rect.Right) / 2 - 1;
    const int y = (rect.Top + rect.Bottom) / 2 - 1;
    DrawArrowTriangle(canvas, x, y, canvas.Font()->Color(), true, false, 2);
    return true;
}

void TQvCustomButton::PaintStateBitmap(TCanvas& canvas, const TRect& rect)
{
    // The band goes through a bitmap of rect's size so that transparency is set on the copy and
    // FBitmap stays as assigned.
    TBitmap face(rect.Width(), rect.Height());
    face.Canvas()->CopyRect({0, 0, rect.Width(), rect.Height()}, *FBitmap->Canvas(), GetSkinStateRect());
    face.SetTransparent(FBitmapTransparent);
    canvas.Draw(rect.Left, rect.Top, &face);
}

void TQvCustomButton::PaintFace(TCanvas& canvas, const TRect& rect)
{
    if (HasStateBitmap()) {
        PaintStateBitmap(canvas, rect);
        return;
    }
    if (FFlat && FToolbarStyle) {
        PaintToolbarButtonState(
            canvas, rect, TQvSkinOptions::GetState(Enabled(), Pushed(), MouseInControl(), Checked()), cpNone);
        return;
    }
    // FActive rather than FDefault: the default look moves with the button that would answer Enter
    // now. A skin gets no such look.
    const bool defaulted = GetSkinManager().GetSkinType() != sknSkin && FActive;
    PaintButtonBackground(canvas, rect, Enabled(), Pushed(), MouseInControl(), Checked(), false, defaulted);
}

bool TQvCustomButton::DrawBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage)
{
    // False from the inherited stage ends the painting: neither the face nor the arrow follows.
    if (!TQvButtonControl::DrawBackground(canvas, rect, stage))
        return false;
    if (stage == pstPostPaint)
        return DrawDropDownArrow(canvas, rect);
    // FPushed is tested instead of Pushed(), so a flat button keeps its face while the mouse is
    // held and dragged outside it.
    if (!FFlat || MouseInControl() || Focused() || FPushed || Checked() || IsDroppedDown())
        PaintFace(canvas, rect);
    return true;
}
