/*
 * Joins a number editor with its spin buttons and execute button. Mouse presses, arrow keys and
 * wheel notches all reach DoSpin through the pressed set of the spin buttons, so the limits, the
 * caret and the modified flag are handled in one place. The buttons are child windows laid over
 * the edit, and AdjustMargins keeps the text clear of the visible ones. LayOutButtons places them
 * once the window exists and again whenever its size changes.
 */
#include "controls/grid/editors/spin_cell_edit.h"

#include "platform/gui/windows/system_metrics.h"
#include "support/utf8.h"

#include <cmath>

TGxSpinEdit::TGxSpinEdit(TComponent* owner)
    : TGxCustomNumberEdit(owner), button_(new TGxExecuteButton(this, this)),
      buttons_(new TGxSpinButtons(this, this))
{
    buttons_->SetWidth(GetSystemMetrics(SM_CXVSCROLL));
    buttons_->SetParent(this);
    buttons_->OnSpin = [this](TObject* sender, TSpinButtonSet set) { DoSpin(sender, set); };
    button_->SetVisible(false);
    button_->SetParent(this);
    button_->OnButtonClick = [this](TObject* sender) { DoButtonClick(sender); };
    SetPrecision(0);
    ShowValue(0);
}

void TGxSpinEdit::SetButtonCaption(const std::string& value)
{
    buttonCaption_ = value;
    button_->SetCaption(value);
}

void TGxSpinEdit::SetButtonWidth(int value)
{
    buttonWidth_ = value;
    // AdjustMargins reads the width and visibility of the buttons, so these setters change the
    // button before they call UpdateMargins.
    button_->SetWidth(value);
    UpdateMargins();
    LayOutButtons();
}

void TGxSpinEdit::SetShowButton(bool value)
{
    showButton_ = value;
    button_->SetVisible(value);
    UpdateMargins();
    LayOutButtons();
}

void TGxSpinEdit::SetSpinButtons(bool value)
{
    spinButtons_ = value;
    buttons_->SetVisible(value);
    UpdateMargins();
}

int TGxSpinEdit::AsInteger() const
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(AsFloat()));
}

void TGxSpinEdit::SetAsFloat(double value)
{
    ShowValue(value);
}

void TGxSpinEdit::SetAsInteger(int value)
{
    ShowValue(value);
}

void TGxSpinEdit::BeginEditing()
{
    TGxCustomNumberEdit::BeginEditing();
    RepaintButtons();
}

void TGxSpinEdit::AdjustMargins(int& left, int& right)
{
    TGxCustomNumberEdit::AdjustMargins(left, right);
    if (buttons_->Visible())
        right += buttons_->Width();
    if (button_->Visible())
        left += button_->Width();
}

// --- spinning ----------------------------------------------------------------------------------------------

bool TGxSpinEdit::StepAllowed(TSpinButtonSet buttons, double value) const
{
    // Any set other than exactly sbUp counts as a step down, here and in DoSpin.
    return SpinStepAllowed(value, increment_, buttons == TSpinButtonSet(sbUp),
                           Options().Contains(eoAllowSigns), Range());
}

void TGxSpinEdit::DoSpin(TObject*, TSpinButtonSet buttons)
{
    if (ReadOnly())
        return;
    // A step of the repeat timer never takes the focus; a press or a key does.
    if (!Focused() && Visible() && !buttons_->TimerStep() && CanFocus())
        SetFocus();
    // The value is read after the focus change, so anything the focus handlers do to the text is
    // included in the step.
    const double value = GetValue();
    // A refused step leaves the number as it is instead of moving it to the limit: with a maximum
    // of 10 and an increment of 2, 9 stays 9. Neither OnSpin nor the modified flag follows.
    if (!StepAllowed(buttons, value))
        return;
    SetValue(buttons == TSpinButtonSet(sbUp) ? value + increment_ : value - increment_);
    // The caret position counts characters, not UTF-8 bytes.
    SetSelStart(static_cast<int>(Utf8Length(Text())));
    if (OnSpin)
        OnSpin(this, buttons);
    // Set after OnSpin, so the edit ends up modified even if the handler cleared the flag.
    SetModified(true);
}

void TGxSpinEdit::DoButtonClick(TObject*)
{
    if (OnButtonClick)
        OnButtonClick(this);
}

void TGxSpinEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    TGxCustomNumberEdit::KeyDown(key, shift);
    // The base class and its handlers see the key first and can change it through the reference; a
    // key set to 0 there does not spin.
    if (SpinsByKeys() && (key == VK_UP || key == VK_DOWN))
        buttons_->SetPressedButtons(key == VK_UP ? sbUp : sbDown);
}

void TGxSpinEdit::KeyUp(uint16_t& key, TShiftState shift)
{
    TGxCustomNumberEdit::KeyUp(key, shift);
    // The release of any key ends the spin, not only that of the arrow key that began it.
    if (SpinsByKeys())
        buttons_->SetPressedButtons({});
}

// One notch presses and releases a button: one step, while the editor has the keyboard (an editor the
// pointer only passes over leaves the wheel to its parent).
bool TGxSpinEdit::WheelStep(TSpinButton button)
{
    if (!SpinsByKeys() || !Focused())
        return false;
    // Pressing steps at once, and the empty set stops the delay timer before it can start the
    // repetition.
    buttons_->SetPressedButtons(button);
    buttons_->SetPressedButtons({});
    return true;
}

bool TGxSpinEdit::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    const bool handled = TGxCustomNumberEdit::DoMouseWheelDown(shift, mousePos);
    // WheelStep stands first because || stops at a true left side: with the operands swapped, a
    // notch handled by the base class would not step.
    return WheelStep(sbDown) || handled;
}

bool TGxSpinEdit::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    const bool handled = TGxCustomNumberEdit::DoMouseWheelUp(shift, mousePos);
    return WheelStep(sbUp) || handled;
}

// --- layout and messages -----------------------------------------------------------------------------------

void TGxSpinEdit::LayOutButtons()
{
    // The setters can run before there is a window; CreateWnd lays the buttons out then.
    if (!HandleAllocated())
        return;
    const int y = BorderStyle() == bsSingle ? 1 : 0;
    // With a single border and a client height of 20 the buttons start at 1 and are 20 - 2 + 1 =
    // 19 high, ending at the client's bottom edge.
    buttons_->SetBounds(ClientWidth() - buttons_->Width(), y, GetSystemMetrics(SM_CXVSCROLL),
                        ClientHeight() - 2 * y + 1);
    buttons_->SetVisible(spinButtons_);
    Invalidate();
    button_->SetBounds(0, 0, button_->Width(), ClientHeight());
    button_->SetVisible(showButton_);
    RepaintButtons();
}

void TGxSpinEdit::RepaintButtons()
{
    buttons_->Invalidate();
    button_->Invalidate();
}

void TGxSpinEdit::CreateWnd()
{
    TGxCustomNumberEdit::CreateWnd();
    LayOutButtons();
}

void TGxSpinEdit::Dispatch(TMessage& message)
{
    TGxCustomNumberEdit::Dispatch(message);
    switch (message.Msg) {
    case WM_SIZE:
        LayOutButtons();
        break;
    case WM_WINDOWPOSCHANGED:
        Invalidate();
        RepaintButtons();
        break;
    }
    // This comes after the base class has handled the message, so the edit's enabled and visible
    // states are already the new ones.
    buttons_->ReleaseOnEditMessage(message);
}
