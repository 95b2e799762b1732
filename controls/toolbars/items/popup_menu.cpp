/*
 * Adapts the standard popup menu interface to a tree of toolbar items: the menu owns a root item
 * and passes showing and shortcuts on to it.
 */
#include "controls/toolbars/items/popup_menu.h"

TBarPopupMenu::TBarPopupMenu(TComponent* owner, const TBarRootItemClass& rootItemClass)
    : TPopupMenu(owner), FItem(rootItemClass.Create(this))
{
    FItem->AssignParentComponent(this);
    // Opening the menu clicks the root item: that is where the menu's own OnPopup fires.
    FItem->OnClick = [this](TObject* sender) { DoPopup(sender == FItem ? this : sender); };
}

TBarPopupMenu::~TBarPopupMenu()
{
    Destroying();
    FItem->Free();
}

void TBarPopupMenu::Popup(int x, int y)
{
    PopupEx(x, y, false);
}

TBarCustomItem* TBarPopupMenu::PopupEx(int x, int y, bool returnClickedItemOnly)
{
    SetPopupPoint({x, y});
    // Indexed by the value of Alignment(), so the order here must match that enumeration.
    static constexpr TBarPopupAlignment alignments[] = {tbpaLeft, tbpaRight, tbpaCenter};
    return FItem->Popup(x, y, TrackButton() == tbRightButton, alignments[Alignment()], returnClickedItemOnly);
}

bool TBarPopupMenu::IsShortCut(const TMessage& message)
{
    return FItem->IsShortCut(message);
}
