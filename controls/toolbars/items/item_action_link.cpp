/*
 * Carries an action's property changes into the toolbar item linked to it, as long as the item has
 * not gone its own way. A setter first asks its matching test, which for the plain properties
 * needs item and action to hold equal values, so a value the program set differently on the item
 * is kept. The test reads the action's present value, so a setter has to be called before the
 * action stores the new one.
 */
#include "controls/toolbars/items/item_action_link.h"

#include "controls/toolbars/items/item.h"

TBarCustomItemActionLink::TBarCustomItemActionLink(TBarCustomItem* client)
    : TActionLink(client), FClient(client)
{}

TCustomAction* TBarCustomItemActionLink::CustomAction() const
{
    // Gives nullptr for no action or one that is no TCustomAction, which turns the comparing tests
    // false.
    return dynamic_cast<TCustomAction*>(action_);
}

bool TBarCustomItemActionLink::IsCaptionLinked() const
{
    // With "Save" on both, SetCaption("Store") reaches the item; an item captioned "Save all"
    // fails the comparison and keeps its text. CustomAction() is tested before it is dereferenced.
    return TActionLink::IsCaptionLinked() && CustomAction() &&
           FClient->Caption() == CustomAction()->Caption();
}

bool TBarCustomItemActionLink::IsCheckedLinked() const
{
    return TActionLink::IsCheckedLinked() && CustomAction() &&
           FClient->Checked() == CustomAction()->Checked();
}

bool TBarCustomItemActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && CustomAction() &&
           FClient->Enabled() == CustomAction()->Enabled();
}

bool TBarCustomItemActionLink::IsHelpContextLinked() const
{
    return TActionLink::IsHelpContextLinked() && CustomAction() &&
           FClient->HelpContext() == CustomAction()->HelpContext();
}

bool TBarCustomItemActionLink::IsHintLinked() const
{
    return TActionLink::IsHintLinked() && CustomAction() && FClient->Hint() == CustomAction()->Hint();
}

bool TBarCustomItemActionLink::IsImageIndexLinked() const
{
    return TActionLink::IsImageIndexLinked() && CustomAction() &&
           FClient->ImageIndex() == CustomAction()->ImageIndex();
}

bool TBarCustomItemActionLink::IsShortCutLinked() const
{
    return TActionLink::IsShortCutLinked() && CustomAction() &&
           FClient->ShortCut() == CustomAction()->ShortCut();
}

bool TBarCustomItemActionLink::IsVisibleLinked() const
{
    return TActionLink::IsVisibleLinked() && CustomAction() &&
           FClient->Visible() == CustomAction()->Visible();
}

bool TBarCustomItemActionLink::IsOnExecuteLinked() const
{
    // An empty OnClick or a handler of the program's own holds no TActionExecuteCall, so target
    // gives nullptr and the click counts as not linked.
    const auto* call = FClient->OnClick.target<TActionExecuteCall>();
    return action_ && call && call->Action == action_;
}

bool TBarCustomItemActionLink::IsAutoCheckLinked() const
{
    return CustomAction() && FClient->AutoCheck() == CustomAction()->AutoCheck();
}

void TBarCustomItemActionLink::SetCaption(const std::string& value)
{
    if (IsCaptionLinked())
        FClient->SetCaption(value);
}

void TBarCustomItemActionLink::SetChecked(bool value)
{
    if (IsCheckedLinked())
        FClient->SetChecked(value);
}

void TBarCustomItemActionLink::SetEnabled(bool value)
{
    if (IsEnabledLinked())
        FClient->SetEnabled(value);
}

void TBarCustomItemActionLink::SetHelpContext(int value)
{
    if (IsHelpContextLinked())
        FClient->FHelpContext = value;
}

void TBarCustomItemActionLink::SetHint(const std::string& value)
{
    if (IsHintLinked())
        FClient->FHint = value;
}

void TBarCustomItemActionLink::SetImageIndex(int value)
{
    if (IsImageIndexLinked())
        FClient->SetImageIndex(value);
}

void TBarCustomItemActionLink::SetShortCut(TShortCut value)
{
    if (IsShortCutLinked())
        FClient->FShortCut = value;
}

void TBarCustomItemActionLink::SetVisible(bool value)
{
    if (IsVisibleLinked())
        FClient->SetVisible(value);
}

void TBarCustomItemActionLink::SetAutoCheck(bool value)
{
    if (IsAutoCheckLinked())
        FClient->FAutoCheck = value;
}

void TBarCustomItemActionLink::SetOnExecute(const TNotifyEvent& value)
{
    // Wrapped together with the action again, since IsOnExecuteLinked knows the link by that
    // wrapper; a bare handler would end the link at the next change.
    if (IsOnExecuteLinked())
        FClient->OnClick = TActionExecuteCall{action_, value};
}
