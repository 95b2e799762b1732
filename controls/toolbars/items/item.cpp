/*
 * Keeps the tree of menu and toolbar items and turns changes of state into notices for the views.
 * A property setter ignores an unchanged value, stores a new one and, where the item looks
 * different, calls Change, which speaks through the parent because views listen to the item whose
 * children they show. Insert and Delete change FItems and the child's FParent together. Effective
 * options flow down from parent to child. Pointers to a linked item, an image list or the action
 * are dropped in Notification once that component goes.
 */
#include "controls/toolbars/items/item.h"

#include "controls/toolbars/items/item_action_link.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/popup_window.h"
#include "controls/toolbars/items/posted_clicks.h"
#include "controls/toolbars/kit/pointer_lists.h"
#include "platform/gui/windows/actions.h"

TBarItemOptions NormalizeOptions(TBarItemOptions options)
{
    if (!options.Contains(tboToolbarStyle))
        options.Exclude(tboToolbarSize);
    return options;
}

TBarCustomItem::TBarCustomItem(TComponent* owner)
    : TComponent(owner), FItemStyle{tbisSelectable, tbisRedrawOnSelChange, tbisRedrawOnMouseOverChange}
{
    AddQueueUser();
}

TBarCustomItem::~TBarCustomItem()
{
    Destroying();
    // PostClick queued the bare item, so clicks still waiting have to go before anything is torn
    // down.
    CancelPostedClicks(this);
    // Each child's destructor calls Remove on its parent, which shortens FItems and so ends the
    // loop.
    while (!FItems.empty())
        FItems.back()->Free();
    if (FParent)
        FParent->Remove(this);
    FActionLink.reset();
    // Passing nullptr unregisters the change link before freeing it, so the list is not left
    // pointing at a dead link.
    ReplaceImageList(FImages, nullptr, FImagesChangeLink);
    ReplaceImageList(FSubMenuImages, nullptr, FSubMenuImagesChangeLink);
    // The views let go of this item while its listeners and link parents still stand.
    SendFreeNotifications();
    RemoveQueueUser();
}

// --- the tree ----------------------------------------------------------------------------------------------

void TBarCustomItem::CheckIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throw ETBItemError("Toolbar item index out of range");
}

TBarCustomItem* TBarCustomItem::GetItem(int index) const
{
    CheckIndex(index, Count());
    return FItems[static_cast<size_t>(index)];
}

int TBarCustomItem::IndexOf(const TBarCustomItem* item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TBarCustomItem* TBarCustomItem::LinkedOrSelf(TBarCustomItem* item)
{
    return item && item->FLinkSubitems ? item->FLinkSubitems : item;
}

// The checks come before any change, so a refused item leaves the tree as it was. The views are
// told before the options are worked out, since that step can send a Change about the item, which
// they must already know.
void TBarCustomItem::Insert(int newIndex, TBarCustomItem* item)
{
    if (item->FParent)
        throw ETBItemError("Toolbar item already inserted");
    CheckIndex(newIndex, Count() + 1);
    FItems.insert(FItems.begin() + newIndex, item);
    item->FParent = this;
    // The bracket joins both notices into one layout and has to be closed on a throw too, or the
    // update would stay open.
    ViewBeginUpdate();
    try {
        NotifyViews(tbicInserted, newIndex, item);
        item->RecomputeEffectiveOptions();
    } catch (...) {
        ViewEndUpdate();
        throw;
    }
    ViewEndUpdate();
}

void TBarCustomItem::Delete(int index)
{
    TBarCustomItem* item = GetItem(index);
    // Sent while the child is still in FItems and still has its parent, so a listener can look it
    // up at index.
    NotifyViews(tbicDeleting, index, item);
    item->FParent = nullptr;
    std::erase(FItems, item);
}

void TBarCustomItem::Remove(TBarCustomItem* item)
{
    if (const int index = IndexOf(item); index >= 0)
        Delete(index);
}

void TBarCustomItem::Clear()
{
    while (!FItems.empty())
        FItems.back()->Free();
}

void TBarCustomItem::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    // Both indexes are checked before Delete, so a bad one loses no child. newIndex is the final
    // place: moving 0 to 2 in A B C D leaves B C D, then gives B C A D.
    CheckIndex(newIndex, Count());
    TBarCustomItem* item = GetItem(curIndex);
    ViewBeginUpdate();
    try {
        Delete(curIndex);
        Insert(newIndex, item);
    } catch (...) {
        ViewEndUpdate();
        throw;
    }
    ViewEndUpdate();
}

void TBarCustomItem::GetChildren(const std::function<void(TComponent*)>& proc) const
{
    for (TBarCustomItem* child : std::vector<TBarCustomItem*>(FItems))
        proc(child);
}

void TBarCustomItem::SetChildOrder(TComponent* child, int order)
{
    if (const int index = IndexOf(dynamic_cast<TBarCustomItem*>(child)); index >= 0)
        Move(index, order);
}

void TBarCustomItem::SetParentComponent(TComponent* value)
{
    // Insert refuses an item that has a parent, so the old one is left first; a null value ends
    // there, with the item free-standing.
    if (FParent)
        FParent->Remove(this);
    if (!value)
        return;
    TBarCustomItem* container = dynamic_cast<TBarCustomItem*>(value);
    if (!container)
        if (auto* items = dynamic_cast<ITBItems*>(value))
            container = items->GetItems();
    if (!container)
        throw ETBItemError("Toolbar item cannot be inserted into container of type " + value->ClassName());
    container->Add(this);
}

TComponent* TBarCustomItem::GetParentComponent() const
{
    // Children of a hosted root name the host, not the root, as their parent; SetParentComponent
    // finds the root again through ITBItems.
    if (FParent && FParent->FParentComponent)
        return FParent->FParentComponent;
    return FParent;
}

// --- state -------------------------------------------------------------------------------------------------

void TBarCustomItem::Change(bool needResize)
{
    if (FParent)
        FParent->NotifyViews(needResize ? tbicInvalidateAndResize : tbicInvalidate, -1, this);
}

void TBarCustomItem::SetName(const std::string& name)
{
    if (name == Name())
        return;
    TComponent::SetName(name);
    if (FParent)
        FParent->NotifyViews(tbicNameChanged, -1, this);
}

void TBarCustomItem::SetCaption(const std::string& value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    Change(true);
}

void TBarCustomItem::SetChecked(bool value)
{
    if (value == FChecked)
        return;
    FChecked = value;
    Change(false);
    // FChecked is already set here and siblings are only switched off, so the calls stop after one
    // round.
    if (value)
        UncheckGroupSiblings();
}

void TBarCustomItem::UncheckGroupSiblings()
{
    // Group 0 means ungrouped. The list is copied because SetChecked calls listeners in the middle
    // of the loop.
    if (FGroupIndex == 0 || !FParent)
        return;
    for (TBarCustomItem* sibling : std::vector<TBarCustomItem*>(FParent->FItems))
        if (sibling != this && sibling->FGroupIndex == FGroupIndex)
            sibling->SetChecked(false);
}

void TBarCustomItem::SetDisplayMode(TBarItemDisplayMode value)
{
    if (value == FDisplayMode)
        return;
    FDisplayMode = value;
    Change(true);
}

void TBarCustomItem::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    NotifyEnabledChange();
}

void TBarCustomItem::SetGroupIndex(int value)
{
    if (value == FGroupIndex)
        return;
    FGroupIndex = value;
    // A checked item that joins a group wins: moved into group 2, it unchecks the sibling that was
    // checked there.
    if (FChecked)
        UncheckGroupSiblings();
}

void TBarCustomItem::SetImageIndex(int value)
{
    if (value == FImageIndex)
        return;
    // Only gaining or losing an image counts as a change of size: -1 to 3 asks for a new layout, 3
    // to 5 just for a repaint.
    const bool resize = (FImageIndex < 0) != (value < 0);
    FImageIndex = value;
    Change(resize);
}

void TBarCustomItem::SetRadioItem(bool value)
{
    if (value == FRadioItem)
        return;
    FRadioItem = value;
    Change(false);
}

void TBarCustomItem::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    Change(true);
}

std::string TBarCustomItem::GetShortCutText() const
{
    // Text in the caption beats the real shortcut, and a caption that ends in its first tab shows
    // none, whatever FShortCut holds.
    if (const size_t tab = FCaption.find('\t'); tab != std::string::npos)
        return FCaption.substr(tab + 1);
    return FShortCut != 0 ? ShortCutToText(FShortCut) : std::string();
}

// --- options -----------------------------------------------------------------------------------------------

void TBarCustomItem::SetOptions(TBarItemOptions value)
{
    // Normalized before comparing, so adding tboToolbarSize without tboToolbarStyle counts as no
    // change.
    value = NormalizeOptions(value);
    if (value == FOptions)
        return;
    FOptions = value;
    RecomputeEffectiveOptions();
}

void TBarCustomItem::SetMaskOptions(TBarItemOptions value)
{
    if (value == FMaskOptions)
        return;
    FMaskOptions = value;
    RecomputeEffectiveOptions();
}

void TBarCustomItem::SetInheritOptions(bool value)
{
    if (value == FInheritOptions)
        return;
    FInheritOptions = value;
    RecomputeEffectiveOptions();
}

// Merges the parent's options, less the masked ones, with the item's own, which the mask does not
// touch. The result is normalized again because a mask can remove tboToolbarStyle and leave
// tboToolbarSize: with both inherited, tboToolbarStyle masked and no own options, neither remains.
void TBarCustomItem::RecomputeEffectiveOptions()
{
    // The options that change how an item is sized or drawn.
    const TBarItemOptions shownOptions = TBarItemOptions::FromBits(0x0367);
    TBarItemOptions inherited;
    if (FInheritOptions && FParent)
        inherited = FParent->FEffectiveOptions - tboDefault;
    const TBarItemOptions options = NormalizeOptions((inherited - FMaskOptions) + FOptions);
    // Children depend on this item only through FEffectiveOptions, so an unchanged result ends the
    // walk for the whole branch.
    if (options == FEffectiveOptions)
        return;
    const TBarItemOptions changed = TBarItemOptions::FromBits(options.Bits() ^ FEffectiveOptions.Bits());
    FEffectiveOptions = options;
    if (!(changed * shownOptions).Empty())
        Change(true);
    for (TBarCustomItem* child : std::vector<TBarCustomItem*>(FItems))
        if (child->FInheritOptions)
            child->RecomputeEffectiveOptions();
}

// --- links -------------------------------------------------------------------------------------------------

void TBarCustomItem::SetLinkSubitems(TBarCustomItem* value)
{
    if (value == this)
        value = nullptr;
    if (value == FLinkSubitems)
        return;
    // The target's FLinkParents mirrors FLinkSubitems here, so the old target forgets this item
    // before the new one records it. FreeNotification brings the later call to Notification that
    // clears the link when the target dies.
    if (FLinkSubitems)
        ListRemoveAndFree(FLinkSubitems->FLinkParents, this);
    FLinkSubitems = value;
    if (value) {
        value->FreeNotification(this);
        ListAddUnique(value->FLinkParents, this);
    }
    NotifyViews(tbicSubitemsChanged, -1, nullptr);
}

void TBarCustomItem::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    std::erase_if(FLinkParents, [component](TBarCustomItem* parent) { return parent == component; });
    if (component == Action())
        SetAction(nullptr);
    // An image list that goes has already let go of the item's change link: the item forgets it without
    // asking the list anything more.
    if (component == FImages) {
        FImages = nullptr;
        FImagesChangeLink.reset();
        Change(true);
    }
    if (component == FSubMenuImages) {
        FSubMenuImages = nullptr;
        FSubMenuImagesChangeLink.reset();
        NotifySubmenuImagesChanged();
    }
    // A dying target sends this notice from its destructor body, so its FLinkParents still exists
    // for SetLinkSubitems to edit.
    if (component == FLinkSubitems)
        SetLinkSubitems(nullptr);
}

// --- images ------------------------------------------------------------------------------------------------

bool TBarCustomItem::ReplaceImageList(TCustomImageList*& ref, TCustomImageList* newList,
                                      std::unique_ptr<TBarImageChangeLink>& link)
{
    // Answers whether the image size changed, which SetImages uses to choose between layout and
    // repaint. No list counts as -1 by -1, so none to 16 by 16 gives true, while 16 by 16 to
    // another list of 16 by 16 gives false. Dropping a list gives true.
    const TSize oldSize = ref ? TSize{ref->Width(), ref->Height()} : TSize{-1, -1};
    if (ref) {
        ref->UnRegisterChanges(link.get());
        if (!newList) {
            link.reset();
            ref = nullptr;
            return true;
        }
    }
    ref = newList;
    if (!newList)
        return false;
    if (!link) {
        link = std::make_unique<TBarImageChangeLink>();
        link->FLastWidth = newList->Width();
        link->FLastHeight = newList->Height();
        link->OnChange = [this](TObject* sender) { ImageListChanged(sender); };
    }
    newList->RegisterChanges(link.get());
    newList->FreeNotification(this);
    return TSize{newList->Width(), newList->Height()} != oldSize;
}

void TBarCustomItem::SetImages(TCustomImageList* value)
{
    if (value == FImages)
        return;
    Change(ReplaceImageList(FImages, value, FImagesChangeLink));
}

void TBarCustomItem::SetSubMenuImages(TCustomImageList* value)
{
    if (value == FSubMenuImages)
        return;
    ReplaceImageList(FSubMenuImages, value, FSubMenuImagesChangeLink);
    NotifySubmenuImagesChanged();
}

void TBarCustomItem::ImageListChanged(TObject* sender)
{
    if (sender == FSubMenuImages) {
        FSubMenuImagesChangeLink->FLastWidth = FSubMenuImages->Width();
        FSubMenuImagesChangeLink->FLastHeight = FSubMenuImages->Height();
        NotifySubmenuImagesChanged();
    } else if (sender == FImages) {
        TBarImageChangeLink& link = *FImagesChangeLink;
        // Compared before the new size is stored: new pictures of the same size need only a
        // repaint.
        const bool resize = link.FLastWidth != FImages->Width() || link.FLastHeight != FImages->Height();
        link.FLastWidth = FImages->Width();
        link.FLastHeight = FImages->Height();
        Change(resize);
    }
}

// --- views
// ---------------------------------------------------------------------------------------------------

TBarItemViewerClass TBarCustomItem::GetItemViewerClass(TBarView*)
{
    return TBarItemViewerClass::Of<TBarItemViewer>();
}

TBarPopupWindowClass TBarCustomItem::GetPopupWindowClass()
{
    return TBarPopupWindowClass::Of<TBarPopupWindow>();
}

void TBarCustomItem::PostClick()
{
    QueuePostedClick(this, 0);
}
