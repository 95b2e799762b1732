/*
 * A click rebuilds the item's entries from the target form's window menu, and choosing an entry
 * comes back through EntryClick, which looks the form up again and runs the command held in the
 * entry's Tag.
 */
#include "controls/skins/items/system_menu_copy.h"
#include "controls/skins/items/system_menu_item.h"

#include "platform/gui/forms/application.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/window_functions.h"

TQvSystemMenuItem::TQvSystemMenuItem(TComponent* owner) : TQvCustomItem(owner)
{
    FItemStyle -= {tbisRedrawOnSelChange, tbisRedrawOnMouseOverChange};
    FItemStyle += {tbisSubmenu, tbisDontSelectFirst};
    SetCaption("&-");
}

void TQvSystemMenuItem::Click()
{
    TQvCustomItem::Click();
    // Cleared before the form is looked up, so that without a form no entries of an earlier click
    // remain.
    Clear();
    if (TCustomForm* form = TargetForm())
        FillSystemMenuItems(form, this, FShowSize, true, true, true,
                            [this](TObject* sender) { EntryClick(sender); });
}

TCustomForm* TQvSystemMenuItem::TargetForm() const
{
    if (const auto* host = dynamic_cast<const TControl*>(GetParentComponent()))
        return GetParentForm(host);
    return Application->MainForm();
}

void TQvSystemMenuItem::EntryClick(TObject* sender)
{
    auto* entry = dynamic_cast<TComponent*>(sender);
    TCustomForm* form = TargetForm();
    // The form is tested again because it is looked up at choosing time, not remembered from the
    // click.
    if (!entry || !form)
        return;
    const auto command = static_cast<unsigned>(entry->Tag());
    if (command == SC_MAXIMIZE)
        form->SetWindowState(wsMaximized);
    else
        SendMessage(form->Handle(), WM_SYSCOMMAND, command, static_cast<LPARAM>(GetMessagePos()));
}
