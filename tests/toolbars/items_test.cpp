/*
 * Drives toolbar items without any view and checks what they tell their listeners, how they treat
 * indexes, options and actions, and how clicks and shortcuts find their command. The fixture
 * supplies an owner and a root item. Most tests register a TListener on the root, change an item
 * and compare the recorded changes in order. A change made deep in a tree climbs from parent to
 * parent until the root delivers it, so listening at the root is enough. A listener is
 * unregistered before it leaves scope, because the root outlives it.
 */
#include "controls/toolbars/items/item_classes.h"
#include "controls/toolbars/items/posted_clicks.h"
#include "menu_test_support.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/message_views.h"

#include <gtest/gtest.h>

namespace {

// Hears an item's changes and writes them down.
struct TListener
{
    struct THeard
    {
        TBarCustomItem* sender;
        bool relayed;
        TBarItemChangedAction action;
        int index;
        TBarCustomItem* item;
    };
    // The change is stored before onHeard runs, so a listener that unregisters itself from the
    // callback still keeps the record of the change that triggered it.
    void Heard(TBarCustomItem* sender, bool relayed, TBarItemChangedAction action, int index,
               TBarCustomItem* item)
    {
        heard.push_back({sender, relayed, action, index, item});
        if (onHeard)
            onHeard();
    }
    // Builds a new proc on each call. Unregistering works with such a fresh one because procs made
    // from the same listener and method count as the same registration.
    TBarItemChangedProc Proc() { return ItemChangedProc<&TListener::Heard>(this); }
    std::vector<TBarItemChangedAction> Actions() const
    {
        std::vector<TBarItemChangedAction> actions;
        for (const THeard& h : heard)
            actions.push_back(h.action);
        return actions;
    }
    std::vector<THeard> heard;
    std::function<void()> onHeard;
};

class Items : public testing::Test
{
protected:
    // The item belongs to owner, not to the caller, so a test may leave it uninserted. Freeing it
    // by hand is allowed too, as some tests do.
    TBarCustomItem* NewItem(const std::string& caption = {})
    {
        auto* item = new TBarCustomItem(&owner);
        item->SetCaption(caption);
        return item;
    }
    // Declared before root because root takes its address when constructed; members are destroyed
    // in reverse order, so owner also goes last.
    TComponent owner{nullptr};
    TBarRootItem root{&owner};
};

TEST_F(Items, ListenersAreCountedAndOneThatLeavesMidDeliveryMakesNoOtherMissIt)
{
    TListener a, b, c;
    root.RegisterNotification(a.Proc());
    root.RegisterNotification(a.Proc());
    root.UnregisterNotification(a.Proc());
    root.Add(NewItem());
    // Two registrations less one leave a count of one. The proc is called once per change even so:
    // one Add gives three records, the insertion between the ends of its update bracket.
    EXPECT_EQ(a.Actions(), (std::vector{tbicSubitemsBeginUpdate, tbicInserted, tbicSubitemsEndUpdate}));
    root.UnregisterNotification(a.Proc());
    root.UnregisterNotification(a.Proc()); // not registered any more: ignored

    // b takes itself out when it hears the first change; c, behind it, still hears every change.
    root.RegisterNotification(b.Proc());
    root.RegisterNotification(c.Proc());
    // The list of listeners shrinks while it is being walked. An index that simply moved on would
    // skip c, which slides into b's place.
    b.onHeard = [&] { root.UnregisterNotification(b.Proc()); };
    root.Items(0)->SetCaption("Open");
    root.Items(0)->SetCaption("Close");
    // Still the three records from the Add: the second Unregister brought the count to zero, so
    // neither caption change reached a.
    EXPECT_EQ(a.heard.size(), 3u);
    EXPECT_EQ(b.Actions(), (std::vector{tbicInvalidateAndResize}));
    EXPECT_EQ(c.Actions(), (std::vector{tbicInvalidateAndResize, tbicInvalidateAndResize}));
    root.UnregisterNotification(c.Proc());
}

TEST_F(Items, ChangesInGroupsReachTheViewsOfTheRootThroughTheGroups)
{
    auto* outer = new TBarGroupItem(&owner);
    auto* inner = new TBarGroupItem(&owner);
    TBarCustomItem* command = NewItem("Command");
    root.Add(outer);
    outer->Add(inner);
    inner->Add(command);
    TListener listener;
    root.RegisterNotification(listener.Proc());
    command->SetChecked(true);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].action, tbicInvalidate);
    EXPECT_TRUE(listener.heard[0].relayed);
    // The sender is the group that holds the command, not the outermost one. The relayed flag
    // tells a view that the change did not start among the root's direct children, and item still
    // names the command itself.
    EXPECT_EQ(listener.heard[0].sender, inner);
    EXPECT_EQ(listener.heard[0].item, command);

    // A group showing another item's children relays that item's changes as its own.
    auto* linking = new TBarGroupItem(&owner);
    TBarRootItem other(&owner);
    root.Add(linking);
    linking->SetLinkSubitems(&other);
    listener.heard.clear();
    other.Add(NewItem());
    // The insertion is again wrapped in a bracket, so the record of interest is the middle one,
    // index 1.
    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(listener.heard[1].action, tbicInserted);
    EXPECT_EQ(listener.heard[1].sender, linking);
    EXPECT_TRUE(listener.heard[1].relayed);
    // The link is cut before other, a local, is destroyed at the end of the test; linking belongs
    // to the fixture's owner and lives longer.
    linking->SetLinkSubitems(nullptr);
    root.UnregisterNotification(listener.Proc());
}

TEST_F(Items, InsertMoveAndDeleteCheckTheirIndexes)
{
    TListener listener;
    root.RegisterNotification(listener.Proc());
    TBarCustomItem* a = NewItem("a");
    TBarCustomItem* b = NewItem("b");
    TBarCustomItem* c = NewItem("c");
    root.Insert(0, a);
    root.Insert(1, b);
    root.Insert(root.Count(), c);
    try {
        // Insert takes 0 up to and including Count, the last meaning append. With three items, 3
        // would pass and 4 is refused before anything changes, so Count stays 3.
        root.Insert(root.Count() + 1, NewItem());
        ADD_FAILURE() << "inserted past the end";
    } catch (const ETBItemError& e) {
        EXPECT_EQ(e.Message(), "Toolbar item index out of range");
    }
    EXPECT_EQ(root.Count(), 3);
    try {
        // An item has one parent at a time; it must be removed before it is inserted again, even
        // into the same parent.
        root.Insert(0, b);
        ADD_FAILURE() << "inserted twice";
    } catch (const ETBItemError& e) {
        EXPECT_EQ(e.Message(), "Toolbar item already inserted");
    }
    listener.heard.clear();
    // Moving an item onto its own place is no change, so no listener hears of it.
    root.Move(2, 2);
    EXPECT_TRUE(listener.heard.empty());
    // Unlike Insert, Move does not accept Count as its target: the moved item is already one of
    // the three, so 2 is the last place.
    EXPECT_THROW(root.Move(0, 3), ETBItemError);
    root.Move(0, 2);
    EXPECT_EQ(root.IndexOf(a), 2);
    // Move is a deletion followed by an insertion. The insertion brings its own bracket, which
    // nests in the one Move opens, so views must count the brackets and wait for the outermost
    // end.
    EXPECT_EQ(listener.Actions(), (std::vector{tbicSubitemsBeginUpdate, tbicDeleting, tbicSubitemsBeginUpdate,
                                               tbicInserted, tbicSubitemsEndUpdate, tbicSubitemsEndUpdate}));
    // After the move the order is b, c, a, so index 0 is b.
    root.Delete(0);
    EXPECT_EQ(b->Parent(), nullptr); // taken out, not freed
    b->Free();
    // c is still in the root when freed and takes itself out, which is why Count drops from 2 to 1
    // with no Delete call.
    c->Free();
    EXPECT_EQ(root.Count(), 1);
    EXPECT_THROW(root.GetItem(1), ETBItemError);
    try {
        a->SetParentComponent(&owner);
        ADD_FAILURE() << "put into a plain component";
    } catch (const ETBItemError& e) {
        EXPECT_EQ(e.Message(), "Toolbar item cannot be inserted into container of type TComponent");
    }
    root.UnregisterNotification(listener.Proc());
}

TEST_F(Items, OptionsInheritAllButDefaultAndTellOnlyWhatChangesTheLooks)
{
    TBarCustomItem* child = NewItem();
    root.Add(child);
    child->SetOptions(tboToolbarSize);
    // tboToolbarSize has no meaning without tboToolbarStyle and is dropped when it comes alone;
    // the next call shows that the pair is kept.
    EXPECT_TRUE(child->Options().Empty());
    child->SetOptions({tboToolbarStyle, tboToolbarSize});
    EXPECT_EQ(child->Options(), (TBarItemOptions{tboToolbarStyle, tboToolbarSize}));
    // Clears the child's own options, so that what follows shows only what it inherits from the
    // root.
    child->SetOptions({});

    TListener listener;
    root.RegisterNotification(listener.Proc());
    root.SetOptions({tboDefault, tboSameWidth});
    EXPECT_EQ(child->EffectiveOptions(), TBarItemOptions(tboSameWidth));
    EXPECT_EQ(listener.Actions(), (std::vector{tbicInvalidateAndResize})) << "the child's looks changed";
    listener.heard.clear();
    root.SetOptions({tboDefault, tboSameWidth, tboShowHint, tboNoAutoHint, tboLongHintInMenuOnly});
    EXPECT_TRUE(child->EffectiveOptions().Contains(tboShowHint));
    // The three added options concern hints. They do reach the child's effective options, but
    // nothing has to be drawn or measured again, so the listener hears nothing.
    EXPECT_TRUE(listener.heard.empty());
    // The mask takes bits away from what is inherited: the root still has tboSameWidth, the child
    // no longer does.
    child->SetMaskOptions(tboSameWidth);
    EXPECT_FALSE(child->EffectiveOptions().Contains(tboSameWidth));
    child->SetInheritOptions(false);
    EXPECT_TRUE(child->EffectiveOptions().Empty());
    root.UnregisterNotification(listener.Proc());
}

TEST_F(Items, ImageAndCheckChangesSayWhetherTheSizeChanges)
{
    TBarCustomItem* a = NewItem();
    TBarCustomItem* b = NewItem();
    TBarCustomItem* c = NewItem();
    TBarCustomItem* loner = NewItem();
    for (TBarCustomItem* item : {a, b, c, loner})
        root.Add(item);
    for (TBarCustomItem* item : {a, b, c})
        item->SetGroupIndex(1);
    // Checking one item of group 1 unchecks the others, so a gives way to b and b to c. The loner
    // is checked in between and must neither disturb the group nor be cleared by c.
    a->SetChecked(true);
    b->SetChecked(true);
    loner->SetChecked(true);
    c->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(b->Checked());
    EXPECT_TRUE(loner->Checked()) << "group 0 is no group";

    TListener listener;
    root.RegisterNotification(listener.Proc());
    a->SetImageIndex(3);
    a->SetImageIndex(5);
    a->SetImageIndex(-1);
    // From no image to image 3 the item grows, from 3 to 5 only the picture differs, and -1 takes
    // the image away again. Only the first and last need a new layout.
    EXPECT_EQ(listener.Actions(),
              (std::vector{tbicInvalidateAndResize, tbicInvalidate, tbicInvalidateAndResize}));
    root.UnregisterNotification(listener.Proc());
}

TEST_F(Items, ClickPrecedence)
{
    struct Case
    {
        bool enabled;
        bool autoCheck;
        bool ownHandler; // an OnClick of the item's own, not the action's
        bool action;
        // What ran at the click: "item", "action", or empty when no handler did.
        std::string expected;
        bool checkedAfter;
    };
    // The own handler wins over the action when both are present (fourth case). AutoCheck flips
    // the check with no handler at all (third) and also beside an action (last), while a disabled
    // item neither runs nor checks (first).
    const Case cases[] = {
        {false, true, true, true, "", false},        {true, false, true, false, "item", false},
        {true, true, false, false, "", true},        {true, false, true, true, "item", false},
        {true, false, false, true, "action", false}, {true, true, false, true, "action", true},
    };
    for (const Case& c : cases) {
        std::string ran;
        TAction action(&owner);
        action.OnExecute = [&](TObject*) { ran = "action"; };
        TBarCustomItem* item = NewItem();
        if (c.action)
            item->SetAction(&action);
        if (c.ownHandler)
            item->OnClick = [&](TObject*) { ran = "item"; };
        // These follow SetAction because the action lends its values to the item; set earlier, the
        // enabled state of the case would be overwritten.
        item->SetAutoCheck(c.autoCheck);
        item->SetEnabled(c.enabled);
        item->Click();
        EXPECT_EQ(ran, c.expected) << &c - cases;
        EXPECT_EQ(item->Checked(), c.checkedAfter) << &c - cases;
        // The item goes before the action and the string its handlers refer to leave scope at the
        // end of the round.
        item->Free();
    }
}

TEST_F(Items, ActionsLendTheirValuesAndWhileLoadingOnlyToDefaults)
{
    auto* action = new TAction(&owner);
    action->SetCaption("&Convert");
    action->SetHint("Convert|Converts the checked files");
    action->SetShortCut(ShortCut(VK_F9, {}));
    action->SetEnabled(false);
    TBarCustomItem* item = NewItem("Own caption");
    item->SetAction(action);
    // Outside loading, SetAction overwrites even a caption the item already had.
    EXPECT_EQ(item->Caption(), "&Convert");
    EXPECT_FALSE(item->Enabled());
    action->SetCaption("&Stop");
    EXPECT_EQ(item->Caption(), "&Stop");

    // A caption of the item's own, given after the action (a tool bar button's short one), outlives the
    // action's changes of state and of caption.
    item->SetCaption("Go");
    action->SetEnabled(true);
    action->SetChecked(true);
    action->SetCaption("&Convert checked files");
    EXPECT_EQ(item->Caption(), "Go");
    // The link is broken per property: Caption now differs from the action's and is left alone,
    // while Enabled and Checked keep following.
    EXPECT_TRUE(item->Enabled());
    EXPECT_TRUE(item->Checked());

    TBarCustomItem* loading = NewItem("Kept");
    // While loading, a value that is no longer at its default is taken as stored with the item and
    // kept; one at its default is filled from the action.
    loading->BeginLoading();
    loading->SetAction(action);
    EXPECT_EQ(loading->Caption(), "Kept");
    EXPECT_EQ(loading->ShortCut(), action->ShortCut()) << "still at its default: taken";
    loading->EndLoading();
    EXPECT_EQ(loading->Caption(), "Kept");
    action->Free();
    // The freed action has to clear the item's pointer to it, or the item would keep a dangling
    // one.
    EXPECT_EQ(item->Action(), nullptr);
}

TEST_F(Items, ShortcutsRunThroughTheSubmenusAboveThem)
{
    std::vector<std::string> log;
    TSubmenuItem* file = AddSubmenu(&root, "&File");
    TSubmenuItem* recent = AddSubmenu(file, "&Recent");
    TBarCustomItem* reopen = AddCommand(recent, "Reopen");
    const TShortCut f6 = ShortCut(VK_F6, {});
    reopen->SetShortCut(f6);
    file->OnPopup = [&](TBarCustomItem*, bool) { log.push_back("file popup"); };
    file->OnClick = [&](TObject*) { log.push_back("file click"); };
    recent->OnPopup = [&](TBarCustomItem*, bool) { log.push_back("recent popup"); };
    reopen->OnClick = [&](TObject*) { log.push_back("reopen"); };
    const TMessage keyF6{WM_KEYDOWN, VK_F6, 0, 0};
    {
        EXPECT_TRUE(root.IsShortCut(keyF6));
        // Submenus are opened from the top down before the command runs, since a popup handler may
        // enable, disable or move what lies below. Recent has no OnClick, so only its popup is
        // logged.
        EXPECT_EQ(log, (std::vector<std::string>{"file popup", "file click", "recent popup", "reopen"}));

        log.clear();
        recent->SetEnabled(false);
        EXPECT_FALSE(root.IsShortCut(keyF6));
        EXPECT_EQ(log, (std::vector<std::string>{"file popup", "file click"}))
            << "stops at the disabled submenu";
        recent->SetEnabled(true);
    }

    // Popup handlers that keep moving the command between two submenus: the search starts over once, then
    // gives up.
    TSubmenuItem* a = AddSubmenu(&root, "A");
    TSubmenuItem* b = AddSubmenu(&root, "B");
    TBarCustomItem* moving = AddCommand(a, "Moving");
    moving->SetShortCut(ShortCut(VK_F7, {}));
    int popups = 0;
    auto moveTo = [&](TBarCustomItem* to) {
        ++popups;
        // Add refuses an item that still has a parent, so the command leaves the old submenu
        // first.
        moving->Parent()->Remove(moving);
        to->Add(moving);
    };
    a->OnPopup = [&](TBarCustomItem*, bool) { moveTo(b); };
    b->OnPopup = [&](TBarCustomItem*, bool) { moveTo(a); };
    EXPECT_FALSE(root.IsShortCut(TMessage{WM_KEYDOWN, VK_F7, 0, 0}));
    // The first search finds the command in A, whose popup moves it to B; the second finds it in
    // B, whose popup moves it back. No third search follows.
    EXPECT_EQ(popups, 2);

    // Links are followed 25 times on one branch, no further.
    std::vector<TBarGroupItem*> chain;
    TBarCustomItem* linkTarget = nullptr;
    // 27 groups make 26 links, with the command in the last group. From chain[1] there are 25
    // links to follow and it is found; from chain[0] there are 26, one too many.
    for (int i = 0; i < 27; ++i) {
        chain.push_back(new TBarGroupItem(&owner));
        if (i > 0)
            chain[i - 1]->SetLinkSubitems(chain[i]);
    }
    linkTarget = AddCommand(chain.back(), "deep");
    linkTarget->SetShortCut(ShortCut(VK_F5, {}));
    TBarCustomItem* topmost = nullptr;
    EXPECT_EQ(TBarCustomItem::FindItemWithShortCut(chain[1], ShortCut(VK_F5, {}), topmost), linkTarget);
    EXPECT_EQ(TBarCustomItem::FindItemWithShortCut(chain[0], ShortCut(VK_F5, {}), topmost), nullptr);
}

TEST_F(Items, AFreedItemsQueuedClickDoesNothing)
{
    int clicks = 0;
    TBarCustomItem* kept = NewItem();
    TBarCustomItem* freed = NewItem();
    kept->OnClick = [&](TObject*) { clicks += 1; };
    freed->OnClick = [&](TObject*) { clicks += 10; };
    // The freed item's click is queued first, so discarding it must not cost the kept item its
    // own. The different amounts tell the two apart: 11 would mean that both ran.
    freed->PostClick();
    kept->PostClick();
    freed->Free();
    Pump();
    EXPECT_EQ(clicks, 1);
}

} // namespace
