/*
 * Passes changes of the check box's state, hover and press on to the owning group box, which
 * redraws it; a state change also applies the action and reports the click.
 */
#include "controls/edits/boxes/group_box.h"

void TGroupBoxCheck::SetChecked(bool value)
{
    // Grayed counts as not checked, so SetChecked(false) leaves a grayed box grayed.
    if (value != Checked())
        SetState(value ? cbChecked : cbUnchecked);
}

void TGroupBoxCheck::SetState(TCheckBoxState value)
{
    if (!StoreChanged(state_, value))
        return;
    // The state is already stored here, so setting the same state again from a handler returns
    // above instead of recursing.
    owner_->RedrawCheckBox();
    owner_->ApplyCheckBoxAction();
    owner_->DoCheckBoxClick();
}

void TGroupBoxCheck::SetHot(bool value)
{
    if (StoreChanged(hot_, value))
        owner_->RedrawCheckBox();
}

void TGroupBoxCheck::SetDown(bool value)
{
    if (StoreChanged(down_, value))
        owner_->RedrawCheckBox();
}

void TGroupBoxCheck::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TGroupBoxCheck*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetHint(other->hint_);
    SetState(other->state_);
    SetThemed(other->themed_);
    SetAllowGrayed(other->allowGrayed_);
    SetAction(other->action_);
    SetChecked(other->Checked());
    SetPosition(other->position_);
}
