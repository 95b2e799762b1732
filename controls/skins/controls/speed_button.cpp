/*
 * Sets up a small toolbar-style button whose click, when it belongs to a group, changes the
 * checked state before the inherited click runs.
 */
#include "controls/skins/controls/speed_button.h"

TQvCustomSpeedButton::TQvCustomSpeedButton(TComponent* owner) : TQvCustomButton(owner)
{
    // The caption does not follow the component's name.
    TControlStyle style = ControlStyle();
    style.Exclude(csSetCaption);
    SetControlStyle(style);
    SetBounds(0, 0, 23, 22);
    FToolbarStyle = true;
}

void TQvCustomSpeedButton::Click()
{
    // Without AllowAllUp, clicking a checked button leaves it checked.
    if (GroupIndex() != 0)
        SetChecked(AllowAllUp() ? !Checked() : true);
    TQvCustomButton::Click();
}
