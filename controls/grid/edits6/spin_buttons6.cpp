/*
 * Passes hover and pressed sets on to the inherited spin buttons only when they differ, and hands
 * the repetition delay to their timer.
 */
#include "controls/grid/edits6/spin_buttons6.h"

#include "controls/grid/edits6/edit6.h"

#include <algorithm>

TGxSpinButtons6::TGxSpinButtons6(TComponent* owner, TGxCustomEdit6* edit)
    : TGxSpinButtons(owner, static_cast<TWinControl*>(edit))
{}

void TGxSpinButtons6::SetDelayInterval(int value)
{
    delayInterval_ = value;
    // A negative delay stays in delayInterval_ but reaches the timer as 0, since the cast would
    // turn it into a huge unsigned interval.
    DelayTimer()->SetInterval(static_cast<unsigned>(std::max(value, 0)));
}

void TGxSpinButtons6::SetHoverButtons(TSpinButtonSet value)
{
    if (value != HoverButtons())
        TGxSpinButtons::SetHoverButtons(value);
}

void TGxSpinButtons6::SetPressedButtons(TSpinButtonSet value)
{
    if (value != PressedButtons())
        TGxSpinButtons::SetPressedButtons(value);
}

TRect TGxSpinButtons6::ThemedHalf(const TRect& half, TSpinButton button) const
{
    // A lower half of {0, 10, 16, 20} becomes {0, 10, 17, 21}.
    return {half.Left, half.Top, half.Right + 1, half.Bottom + (button == sbDown ? 1 : 0)};
}
