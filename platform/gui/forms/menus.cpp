/*
 * Keeps the tree of menu items, links items to actions, finds and runs items by shortcut, and
 * shows popups through Qt's QMenu. An action's properties are copied into its item, so
 * InitiateAction goes before showing or running it. A showing builds Qt entries from the tree,
 * rebuilds a submenu as it opens, and maps the chosen entry back to its item. Click handlers may
 * change the tree or free items, so the pointers held across them are checked with a TFreeWatch.
 * An item's parent_ and its place in that parent's list are set and cleared together.
 */
#include "platform/gui/forms/menus.h"

#include "platform/gui/core/exception_reporting.h"
#include "platform/gui/core/exceptions.h"
#include "platform/gui/core/free_watch.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/qt/bitmap_impl.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/control.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/modal_loops.h"
#include "support/utf8.h"

#include <QActionGroup>
#include <QMenu>

#include <algorithm>
#include <map>

// --- the action link ---------------------------------------------------------------------------------------

class TMenuActionLink : public TBasicActionLink
{
public:
    explicit TMenuActionLink(TMenuItem* item) : TBasicActionLink(item), item_(item) {}
    void SetCaption(const std::string& value) override { item_->SetCaption(value); }
    void SetChecked(bool value) override { item_->SetChecked(value); }
    void SetEnabled(bool value) override { item_->SetEnabled(value); }
    void SetHint(const std::string& value) override { item_->SetHint(value); }
    void SetShortCut(TShortCut value) override { item_->SetShortCut(value); }
    void SetVisible(bool value) override { item_->SetVisible(value); }

private:
    // Not owned: the item owns this link.
    TMenuItem* item_;
};

// --- TMenuItem ---------------------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem()
{
    Destroying();
    // The link goes first, as its OnChange handler holds a pointer to this item.
    actionLink_.reset();
    while (!items_.empty()) {
        TMenuItem* item = items_.back();
        items_.pop_back();
        // Cleared before Free, so that the child's destructor does not call Remove on this item,
        // which has already dropped it from the list.
        item->parent_ = nullptr;
        item->Free();
    }
    if (parent_)
        parent_->Remove(this);
}

void TMenuItem::SetChecked(bool value)
{
    if (checked_ == value)
        return;
    checked_ = value;
    // Unchecking leaves the siblings alone, so a group may have no checked item.
    if (value && radioItem_)
        UncheckRadioSiblings();
}

void TMenuItem::SetRadioItem(bool value)
{
    radioItem_ = value;
    if (radioItem_ && checked_)
        UncheckRadioSiblings();
}

void TMenuItem::SetGroupIndex(uint8_t value)
{
    groupIndex_ = value;
    if (radioItem_ && checked_)
        UncheckRadioSiblings();
}

void TMenuItem::UncheckRadioSiblings()
{
    if (!parent_)
        return;
    // Groups reach no further than one parent's direct items. With A and B in group 1 and C in
    // group 2, checking B clears A and leaves C.
    for (TMenuItem* sibling : parent_->items_)
        if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
            sibling->checked_ = false;
}

TBasicAction* TMenuItem::Action() const
{
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TMenuItem::SetAction(TBasicAction* action)
{
    if (!action) {
        actionLink_.reset();
        return;
    }
    if (!actionLink_) {
        actionLink_ = std::make_unique<TMenuActionLink>(this);
        // Asks for Action() at the time of the change, so the handler stays right when the link is
        // later given another action. Capturing this is possible because the item owns the link.
        actionLink_->OnChange = [this](TObject*) { ActionChange(Action()); };
    }
    actionLink_->SetAction(action);
    // Brings the opRemove notification when the action is freed, on which Notification drops the
    // link.
    action->FreeNotification(this);
    ActionChange(action);
}

void TMenuItem::ActionChange(TBasicAction* sender)
{
    auto* action = dynamic_cast<TCustomAction*>(sender);
    // Other kinds of action lack these properties; the item then keeps its own values and can
    // still execute the action.
    if (!action)
        return;
    caption_ = action->Caption();
    // Goes through the setter, unlike the plain fields around it, so that a radio item checked by
    // its action unchecks its siblings.
    SetChecked(action->Checked());
    enabled_ = action->Enabled();
    hint_ = action->Hint();
    imageIndex_ = action->ImageIndex();
    shortCut_ = action->ShortCut();
    visible_ = action->Visible();
}

void TMenuItem::InitiateAction()
{
    if (actionLink_)
        actionLink_->Update();
}

void TMenuItem::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && actionLink_ && component == actionLink_->Action())
        actionLink_.reset();
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("Menu index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

int TMenuItem::MenuIndex() const
{
    return parent_ ? parent_->IndexOf(this) : -1;
}

void TMenuItem::Add(TMenuItem* item)
{
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item)
        return;
    // An item has one parent at a time: to move it, take it out with Delete or Remove first.
    if (item->parent_)
        throw EInvalidOperation("Menu inserted twice");
    // The walk starts at this item, so adding an item to itself is refused as well as adding one
    // of its ancestors. A cycle would keep GetParentMenu climbing for ever.
    for (const TMenuItem* up = this; up; up = up->parent_)
        if (up == item)
            throw EInvalidOperation("A menu item cannot hold itself");
    // An index equal to Count() is valid and appends, which is how Add works.
    if (index < 0 || index > Count())
        throw EListError("Menu index out of bounds (" + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    // A checked radio item that joins a group wins over the one checked there before.
    if (item->radioItem_ && item->checked_)
        item->UncheckRadioSiblings();
}

void TMenuItem::Delete(int index)
{
    // Items throws on a bad index, before the list is touched.
    TMenuItem* item = Items(index);
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
}

void TMenuItem::Remove(TMenuItem* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        throw EListError("Menu item not found");
    Delete(index);
}

void TMenuItem::Clear()
{
    // Free runs the item's destructor, which removes it from this list through parent_; that is
    // what ends the loop.
    while (!items_.empty())
        items_.back()->Free();
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

TMenuItem* TMenuItem::Find(const std::string& caption) const
{
    // The item's side also loses its shortcut column: an item "&Open\tCtrl+O" is found by "open".
    // Only direct items are searched.
    const std::string wanted = StripHotkey(caption);
    for (TMenuItem* item : items_)
        if (SameTextIgnoreCase(StripHotkey(SplitMenuCaption(item->caption_, 0).Text), wanted))
            return item;
    return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const
{
    // Only the root knows its menu, hence the climb from any depth.
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->menu_;
}

void TMenuItem::Click()
{
    if (!enabled_)
        return;
    // An OnClick handler replaces the action's execution; the two do not both run.
    if (OnClick)
        OnClick(this);
    else if (actionLink_)
        actionLink_->Execute(this);
}

// --- TMenu -------------------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this))
{
    items_->menu_ = this;
}

TMenu::~TMenu()
{
    Destroying();
    FreeAndNil(items_);
}

void TMenu::SetImages(TCustomImageList* images)
{
    images_ = images;
    if (images)
        images->FreeNotification(this);
}

void TMenu::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Compared with the current list, so the end of an earlier one changes nothing.
    if (operation == opRemove && component == images_)
        images_ = nullptr;
}

namespace {

TMenuItem* FindByShortCut(TMenuItem* parent, TShortCut shortCut)
{
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        // An item is tested before its own items, and the first match ends the search, whether or
        // not it is enabled or visible.
        if (item->ShortCut() == shortCut)
            return item;
        if (TMenuItem* found = FindByShortCut(item, shortCut))
            return found;
    }
    return nullptr;
}

} // namespace

TMenuItem* TMenu::FindItemByShortCut(TShortCut shortCut) const
{
    // Zero is what items without a shortcut hold, so a search for it would find the first of them.
    return shortCut == 0 ? nullptr : FindByShortCut(items_, shortCut);
}

bool TMenu::IsShortCut(const TMessage& message)
{
    const TKeyView key(message);
    const TShortCut shortCut = ::ShortCut(key.Key(), key.Shift());
    TMenuItem* item = FindItemByShortCut(shortCut);
    if (!item)
        return false;
    std::vector<TMenuItem*> chain; // the submenus from the top down, then the item
    // Climbs from the item and prepends each level, leaving out the root: Clear under Recent under
    // File gives File, Recent, Clear.
    for (TMenuItem* level = item; level && level != items_; level = level->Parent())
        chain.insert(chain.begin(), level);
    TFreeWatch watch;
    for (TMenuItem* level : chain) {
        watch.Watch(level);
        level->InitiateAction();
        // Every level is updated and tested before the first click, so a disabled submenu blocks
        // its items without any handler having run.
        if (!level->Enabled())
            return false;
    }
    // A submenu's handler may refill it and free later members of the chain, so each is checked
    // right before its click.
    for (TMenuItem* level : chain)
        if (watch.Alive(level))
            level->Click();
    return true;
}

// --- TPopupMenu --------------------------------------------------------------------------------------------

namespace {

// One showing of a popup menu: the desktop's menu built from the item tree, and which item each entry
// stands for. Submenus are built again each time they open, after their item's click has had the chance
// to fill them.
class TMenuShowing
{
public:
    explicit TMenuShowing(TMenu& menu) : menu_(menu) {}

    void Fill(QMenu* target, TMenuItem* parent)
    {
        // One set of groups for each call, thus for each level, matching the sibling rule of
        // UncheckRadioSiblings.
        std::map<int, QActionGroup*> radioGroups;
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* item = parent->Items(i);
            if (!item->Visible())
                continue;
            if (item->IsLine()) {
                target->addSeparator();
                continue;
            }
            // Watched so that the submenu handler and Chosen can tell later whether the item still
            // exists.
            watch_.Watch(item);
            QAction* action = item->Count() > 0 ? AddSubmenu(target, item) : target->addAction(QString());
            Describe(action, item);
            if (item->RadioItem()) {
                QActionGroup*& group = radioGroups[item->GroupIndex()];
                if (!group)
                    group = new QActionGroup(target);
                group->addAction(action);
            }
            // Assigned rather than inserted: a rebuilt submenu may get an action at the address of
            // a deleted one, whose old pair must be replaced.
            items_[action] = item;
        }
    }

    // The item behind the entry the user chose, when it still exists.
    TMenuItem* Chosen(QAction* action) const
    {
        // A cancelled menu gives a null action, which is not in the map and so yields nullptr.
        const auto found = items_.find(action);
        return found != items_.end() && watch_.Alive(found->second) ? found->second : nullptr;
    }

private:
    QAction* AddSubmenu(QMenu* target, TMenuItem* item)
    {
        QMenu* submenu = target->addMenu(QString());
        Fill(submenu, item);
        // The handler holds a pointer to this showing, which must therefore live as long as the
        // menu can open submenus.
        QObject::connect(submenu, &QMenu::aboutToShow, submenu, [this, submenu, item] {
            if (!watch_.Alive(item))
                return;
            GuardedCall(item, [&] {
                item->Click();
                // The click may have added, removed or freed items, so both the item's life and
                // its count are read again on each turn.
                for (int i = 0; watch_.Alive(item) && i < item->Count(); ++i)
                    item->Items(i)->InitiateAction();
            });
            // The old entries go even when the click freed the item; the submenu is then left
            // empty.
            submenu->clear();
            if (watch_.Alive(item))
                Fill(submenu, item);
        });
        return submenu->menuAction();
    }

    void Describe(QAction* action, TMenuItem* item) const
    {
        const TMenuCaptionParts parts = SplitMenuCaption(item->Caption(), item->ShortCut());
        QString text = QString::fromStdString(parts.Text);
        // Qt shows the text after a tab in the shortcut column. It is text alone: no key is bound
        // to the entry, and IsShortCut handles the keys.
        if (!parts.ShortCutText.empty())
            text += '\t' + QString::fromStdString(parts.ShortCutText);
        action->setText(text);
        action->setEnabled(item->Enabled());
        action->setStatusTip(QString::fromStdString(item->Hint()));
        // An unchecked radio item is made checkable too, so that it can show as a member of its
        // group.
        if (item->Checked() || item->RadioItem()) {
            action->setCheckable(true);
            action->setChecked(item->Checked());
        }
        if (item->Default()) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        TCustomImageList* images = menu_.Images();
        // An index outside the list, such as the default -1, leaves the entry without an icon.
        if (images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count()) {
            TBitmap image;
            images->GetBitmap(item->ImageIndex(), &image);
            action->setIcon(QIcon(QPixmap::fromImage(image.Internal().image)));
        }
    }

    TMenu& menu_;
    TFreeWatch watch_;
    std::map<QAction*, TMenuItem*> items_;
};

} // namespace

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::SetPopupComponent(TComponent* component)
{
    popupComponent_ = component;
    if (component)
        component->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation)
{
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == popupComponent_)
        popupComponent_ = nullptr;
}

void TPopupMenu::DoPopup(TObject* sender)
{
    if (OnPopup)
        OnPopup(sender);
}

void TPopupMenu::Popup(int x, int y)
{
    SetPopupPoint(TPoint{x, y});
    // Runs before the entries are built, so OnPopup can still add, hide or change items.
    DoPopup(this);
    // Updates the top level; deeper items are updated as their submenu opens.
    for (int i = 0; i < Items()->Count(); ++i)
        Items()->Items(i)->InitiateAction();
    QMenu menu;
    TMenuShowing showing(*this);
    showing.Fill(&menu, Items());
    if (menu.actions().isEmpty())
        return;
    const int width = menu.sizeHint().width();
    // The width is known only once the menu is filled. For x = 500 and a width of 120 the left
    // edge is 380 with paRight, 440 with paCenter and 500 with paLeft.
    const int left = alignment_ == paRight ? x - width : alignment_ == paCenter ? x - width / 2 : x;
    // Ended for the program's end (see modal_loops.h), the menu closes with nothing chosen.
    const TModalLoop loop([&menu] { menu.close(); });
    if (!loop.MayRun())
        return;
    // exec returns after the menu has closed, so the click's handler runs without it on screen.
    if (TMenuItem* item = showing.Chosen(menu.exec(QPoint(left, y))))
        item->Click();
}

void TPopupMenu::PopupFor(TComponent* component, int x, int y)
{
    // Set first, so that OnPopup can already ask which component the menu is for.
    SetPopupComponent(component);
    Popup(x, y);
}

TMenuCaptionParts SplitMenuCaption(const std::string& caption, TShortCut shortCut)
{
    const size_t tab = caption.find('\t');
    // A tab in the caption wins over the item's shortcut: "Save\tF2" gives "Save" and "F2"
    // whatever shortCut is.
    if (tab != std::string::npos)
        return {caption.substr(0, tab), caption.substr(tab + 1)};
    return {caption, ShortCutToText(shortCut)};
}
