/*
 * Steps the value of a number edit from child buttons or from the arrow keys. Both ways meet in
 * DoSpin: the keys do not change the value themselves but set the buttons' pressed set, and the
 * buttons' OnSpin leads back to the edit. Window messages are handled by the inherited edit first
 * and then shown to the buttons, which follow its hover, focus and release.
 */
#include "controls/grid/edits6/spin_edit6.h"

#include "platform/gui/windows/system_metrics.h"
#include "support/utf8.h"

#include <limits>

TGxSpinEdit6::TGxSpinEdit6(TComponent* owner)
    : TGxNumberEdit6(owner), buttons_(new TGxSpinButtons6(this, this))
{
    buttons_->SetWidth(GetSystemMetrics(SM_CXVSCROLL));
    buttons_->SetAlign(alRight);
    buttons_->SetParent(this);
    // The lambda calls the virtual DoSpin, so a descendant's override receives the steps.
    buttons_->OnSpin = [this](TObject* sender, TGxSpinButton buttons) { DoSpin(sender, buttons); };
}

void TGxSpinEdit6::SetAccelerationInterval(int value)
{
    accelerationInterval_ = value;
    buttons_->SetDelayInterval(value);
}

void TGxSpinEdit6::SetSpinButtons(bool value)
{
    if (value == spinButtons_)
        return;
    spinButtons_ = value;
    buttons_->SetVisible(value);
    UpdateMargins();
}

void TGxSpinEdit6::DoSpin(TObject*, TGxSpinButton buttons)
{
    // The handler runs before the value changes, and also for a read-only edit.
    if (OnSpin)
        OnSpin(this, buttons);
    if (ReadOnly())
        return;
    // A step of the repeat timer never takes the focus; a press or a key does.
    if (!Focused() && Visible() && !buttons_->TimerStep() && CanFocus())
        SetFocus();
    // Only a set of exactly sbUp steps up; every other set counts as down.
    const bool up = buttons == TGxSpinButton(sbUp);
    const double value = GetValue();
    // With a maximum of 10 and an increment of 3, a step up from 8 is refused and leaves 8; it is
    // not cut to 10.
    if (!SpinStepAllowed(value, increment_, up, NumericEditOptions().Contains(ednSigns), Format().Range()))
        return;
    SetValue(up ? value + increment_ : value - increment_);
    // The caret goes behind the last character, counted in characters, not in the bytes of the
    // UTF-8 text.
    SetSelStart(static_cast<int>(Utf8Length(Text())));
    SetModified(true);
}

void TGxSpinEdit6::KeyDown(uint16_t& key, TShiftState shift)
{
    TGxNumberEdit6::KeyDown(key, shift);
    // Tested after the inherited handler, so an arrow key that it has set to 0 does not spin.
    if (key != VK_UP && key != VK_DOWN)
        return;
    buttons_->SetPressedButtons(key == VK_UP ? sbUp : sbDown);
    // The arrows spin; they do not move the caret away from the end, where the step put it.
    key = 0;
}

void TGxSpinEdit6::KeyUp(uint16_t& key, TShiftState shift)
{
    TGxNumberEdit6::KeyUp(key, shift);
    // The release of any key lets the buttons go, not only that of an arrow.
    buttons_->SetPressedButtons({});
}

void TGxSpinEdit6::KeyPress(char32_t& key)
{
    // A refused character is set to 0 and never reaches the inherited KeyPress.
    if (!NumberEditCharAllowed(Format(), key, {Text(), SelStart(), SelLength()})) {
        key = 0;
        return;
    }
    TGxNumberEdit6::KeyPress(key);
}

void TGxSpinEdit6::CreateWnd()
{
    TGxNumberEdit6::CreateWnd();
    // Starts the buttons past the right edge; their alRight alignment settles the final place.
    buttons_->SetLeft(ClientWidth());
}

void TGxSpinEdit6::Dispatch(TMessage& message)
{
    TGxNumberEdit6::Dispatch(message);
    switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // The edit's own entering and leaving, not its children's.
        if (message.LParam == 0)
            buttons_->SetHoverButtons(message.Msg == CM_MOUSEENTER ? TGxSpinButton{sbUp, sbDown}
                                                                   : TGxSpinButton{});
        break;
    case WM_LBUTTONDOWN:
        buttons_->Invalidate();
        break;
    case WM_KILLFOCUS:
        if (spinButtons_)
            buttons_->Invalidate();
        break;
    }
    // Runs for every message, also those the switch ignores, so the buttons decide which ones
    // release them.
    buttons_->ReleaseOnEditMessage(message);
}

std::optional<TAccessibleRange> TGxSpinEdit6::AccessibleRange() const
{
    // Without an active range the number goes as far as the signs let it.
    const TNumberRange range = Format().Range();
    const double highest = std::numeric_limits<double>::max();
    // The negated maximum is the lowest double; numeric_limits' min() would be the smallest
    // positive normal number.
    const double lowest = NumericEditOptions().Contains(ednSigns) ? -highest : 0;
    return TAccessibleRange{range.Active() ? range.Min : lowest, range.Active() ? range.Max : highest,
                            increment_, GetValue()};
}

bool TGxSpinEdit6::SetAccessibleValue(double value)
{
    if (ReadOnly())
        return false;
    SetValue(value);
    SetModified(true);
    return true;
}
