/*
 * These setters turn properties into the item style and options that the framework reads, and the
 * root item passes its popup's showing and hiding on to its own two events. Submenu and root items
 * share the helpers for this, since they have no skinned base class in common.
 */
#include "controls/skins/items/items.h"

TQvSubmenuItem::TQvSubmenuItem(TComponent* owner) : TQvItem(owner)
{
    FItemStyle += {tbisSubmenu, tbisSubitemsEditable};
}

void TQvSubmenuItem::SetDropdownCombo(bool value)
{
    if (value == DropdownCombo())
        return;
    if (value)
        FItemStyle.Include(tbisCombo);
    else
        FItemStyle.Exclude(tbisCombo);
    Change(true);
}

void TQvSubmenuItem::SetToolBoxPopup(bool value)
{
    FToolBoxPopup = value;
    ApplyToolBoxPopupOption(*this, value);
}

void TQvRootItem::DoPopupVisibilityChanged(TBarPopupWindow* popupWindow, bool isVisible)
{
    FirePopupVisibilityChanged(this, popupWindow, isVisible, OnInitPopup, OnClosePopup);
}

void TQvRootItem::SetToolBoxPopup(bool value)
{
    FToolBoxPopup = value;
    ApplyToolBoxPopupOption(*this, value);
}
