/*
 * Works at two levels: one fixture calls items under a bare root and compares the change
 * notifications that the root passes on, the other presses the mouse on a toolbar docked in a
 * form. NewItem hands out an item with an empty notification list, so a test sees what its own
 * calls cause. Tests that need focus, visibility or a window build a form and free it before they
 * end. A posted click takes effect when Pump runs the message loop, so state set between the two
 * counts.
 */
#include "controls/skins/bars/item_cache.h"
#include "controls/skins/items/items.h"
#include "controls/skins/items/label_items.h"
#include "controls/skins/items/system_menu_item.h"
#include "controls/toolbars/bars/toolbar.h"
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/popup_window.h"
#include "gui_driver.h"
#include "loop_script.h"
#include "platform/gui/core/exceptions.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/panels.h"
#include "platform/gui/windows/actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The skinned items: their looks and what a change of them makes the views do, the linked control a click
// toggles and the check mark follows, the owner-draw and popup events, labels, the window-menu item and the
// cache of anchored items.

namespace {

// Writes down what the views of a root item hear.
struct TViewsHear
{
    // Keeps the action alone, in order of arrival, so that a test can compare the whole sequence;
    // which item changed is not recorded.
    void Heard(TBarCustomItem*, bool, TBarItemChangedAction action, int, TBarCustomItem*)
    {
        actions.push_back(action);
    }
    // Makes the callback anew at each call. SetUp and TearDown each ask for one, so unregistering
    // relies on two callbacks bound to the same object being taken as equal.
    TBarItemChangedProc Proc() { return ItemChangedProc<&TViewsHear::Heard>(this); }
    std::vector<TBarItemChangedAction> actions;
};

class SkinnedItems : public testing::Test
{
protected:
    void SetUp() override { root.RegisterNotification(views.Proc()); }
    // The views object is destroyed before root, being declared after it, so root must let go of
    // the callback here, before the members go.
    void TearDown() override { root.UnregisterNotification(views.Proc()); }
    // The caption and the insertion both come before the list is cleared, so notifications from
    // setting up the item never count as the test's own. The item is owned by the fixture's owner;
    // a test that wants it gone sooner frees it.
    template <typename T = TQvItem> T* NewItem(const std::string& caption = "Item")
    {
        auto* item = new T(&owner);
        item->SetCaption(caption);
        root.Add(item);
        views.actions.clear();
        return item;
    }
    // Members are destroyed in reverse order: views, then root, then the owner that root was
    // constructed with.
    TComponent owner{nullptr};
    TQvRootItem root{&owner};
    TViewsHear views;
};

// Each row runs on a new item, so its expectation is always measured against the defaults and not
// against what an earlier row left behind.
TEST_F(SkinnedItems, LooksRepaintOrRelayoutTheViewsOnlyWhenTheyChange)
{
    using Setter = std::function<void(TQvItem&)>;
    struct Case
    {
        const char* name;
        Setter set;
        // The exact sequence expected; an empty one means that the call must stay silent.
        std::vector<TBarItemChangedAction> heard;
    };
    const std::vector<TBarItemChangedAction> repaint{tbicInvalidate}, relayout{tbicInvalidateAndResize}, none;
    // The "kept" rows pass the value a new item already has: centred, glow colour 0x0000FFFF,
    // stretched, font size 100. Width -5 belongs with them, as it becomes -1, the value for a
    // measured width, and so changes nothing. Anchoring is the one real change here that the views
    // do not hear of.
    const Case cases[] = {
        {"alignment", [](TQvItem& i) { i.SetAlignment(taRightJustify); }, repaint},
        {"alignment kept", [](TQvItem& i) { i.SetAlignment(taCenter); }, none},
        {"glow", [](TQvItem& i) { i.SetCaptionGlow(gldAll); }, repaint},
        {"glow colour", [](TQvItem& i) { i.SetCaptionGlowColor(0x00FF0000); }, repaint},
        {"glow colour kept", [](TQvItem& i) { i.SetCaptionGlowColor(0x0000FFFF); }, none},
        {"wrapping", [](TQvItem& i) { i.SetWrapping(twEndEllipsis); }, repaint},
        {"custom width", [](TQvItem& i) { i.SetCustomWidth(40); }, relayout},
        {"custom width below -1 is -1", [](TQvItem& i) { i.SetCustomWidth(-5); }, none},
        {"custom height", [](TQvItem& i) { i.SetCustomHeight(26); }, relayout},
        {"margins", [](TQvItem& i) { i.SetMargins(5); }, relayout},
        {"min height", [](TQvItem& i) { i.SetMinHeight(30); }, relayout},
        {"min width", [](TQvItem& i) { i.SetMinWidth(30); }, relayout},
        {"stretch", [](TQvItem& i) { i.SetStretch(false); }, relayout},
        {"stretch kept", [](TQvItem& i) { i.SetStretch(true); }, none},
        {"anchored", [](TQvItem& i) { i.SetAnchored(true); }, none},
        {"font size", [](TQvItem& i) { i.FontSettings().SetSize(120); }, relayout},
        {"font name", [](TQvItem& i) { i.FontSettings().SetName("DejaVu Sans"); }, relayout},
        {"font colour", [](TQvItem& i) { i.FontSettings().SetColor(0x000000FF); }, relayout},
        {"font style", [](TQvItem& i) { i.FontSettings().SetStyle({fsBold}); }, relayout},
        {"font size kept", [](TQvItem& i) { i.FontSettings().SetSize(100); }, none},
        {"font settings assigned at once",
         [](TQvItem& i) {
             // Three properties are set on a separate object and handed over together. The row
             // expects a single relayout, so the assignment must notify once and not once for each
             // property.
             TQvFontSettings other;
             other.SetName("DejaVu Sans");
             other.SetSize(80);
             other.SetStyle({fsItalic});
             i.SetFontSettings(other);
         },
         relayout},
    };
    for (const Case& c : cases) {
        TQvItem* item = NewItem();
        c.set(*item);
        EXPECT_EQ(views.actions, c.heard) << c.name;
        // Whatever the removal makes the views hear is wiped by the next NewItem, so it cannot
        // leak into the following row.
        item->Free();
    }

    TQvItem* item = NewItem();
    item->SetCustomWidth(-5);
    item->SetCustomHeight(-100);
    EXPECT_EQ(item->CustomWidth(), -1);
    EXPECT_EQ(item->CustomHeight(), -1);
    // Starting from a width that was really set shows that -7 is turned into -1 and not ignored: a
    // dropped call would leave 12.
    item->SetCustomWidth(12);
    item->SetCustomWidth(-7);
    EXPECT_EQ(item->CustomWidth(), -1) << "back to measured";
}

// The valid range is 25 to 1000, both ends included. The sizes tried first are its nearest
// neighbours 24 and 1001, then a negative one and zero.
TEST_F(SkinnedItems, AFontSizeOutsideItsRangeIsRefusedAndTheOldOneKept)
{
    TQvItem* item = NewItem();
    // A size other than the default 100, so that a refusal which fell back to the default would be
    // noticed.
    item->FontSettings().SetSize(150);
    views.actions.clear();
    for (int size : {24, 1001, -100, 0}) {
        EXPECT_THROW(item->FontSettings().SetSize(size), ERangeError) << size;
        EXPECT_EQ(item->FontSettings().Size(), 150);
    }
    // Going from 150 to 25 and then to 1000 makes two real changes. The list was cleared before
    // the refused sizes, so a total of two also proves that those notified nobody.
    item->FontSettings().SetSize(25);
    item->FontSettings().SetSize(1000);
    EXPECT_EQ(views.actions.size(), 2u);
}

// Text after the first tab wins over the item's shortcut and is taken whole, later tabs included:
// "A\tB\tC" gives "B\tC". The shortcut is turned into text when there is no tab or nothing follows
// it, and a shortcut of 0 gives an empty text.
TEST_F(SkinnedItems, ShortcutTextComesAfterTheTabOrFromTheShortcut)
{
    struct Case
    {
        const char* caption;
        TShortCut shortCut;
        const char* expected;
    };
    const TShortCut ctrlO = ShortCut('O', {ssCtrl});
    const Case cases[] = {
        {"Open\tCtrl+Shift+O", ctrlO, "Ctrl+Shift+O"},
        {"Open\t", ctrlO, "Ctrl+O"}, // a tab at the end names no shortcut
        {"Open", ctrlO, "Ctrl+O"},
        {"Open", 0, ""},
        {"Open\t", 0, ""},
        {"A\tB\tC", 0, "B\tC"},
    };
    for (const Case& c : cases) {
        TQvItem* item = NewItem(c.caption);
        item->SetShortCut(c.shortCut);
        EXPECT_EQ(item->GetShortCutText(), c.expected) << c.caption;
        item->Free();
    }
}

// The rows combine an enabled or disabled item with an action, a handler of its own or neither.
// The third row shows that the toggle needs no command at all, the last two that a disabled item
// neither toggles nor runs anything.
TEST_F(SkinnedItems, AClickTogglesTheLinkedControlFirstAndADisabledItemLeavesItAlone)
{
    struct Case
    {
        bool enabled;
        bool withAction;
        bool ownHandler;
        // A new panel is visible, so false means that the click toggled it and true that the click
        // left it alone.
        bool visibleAfter;
        // Which of the two handlers ran, or an empty text for none.
        const char* ran;
    };
    const Case cases[] = {
        {true, true, false, false, "action"}, {true, false, true, false, "item"},
        {true, false, false, false, ""},      {false, true, false, true, ""},
        {false, false, true, true, ""},
    };
    TForm* form = ShowTestForm();
    for (const Case& c : cases) {
        // The loop variable refers into the array, so the difference of the addresses is the row
        // number, 2 for the third row; it labels the failures.
        const int index = static_cast<int>(&c - cases);
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        std::string ran;
        bool visibleWhenRun = true;
        // The action lives for one round of the loop. The item is freed at the end of the round,
        // before the action goes out of scope, so no item stays linked to a destroyed action.
        TAction action(&owner);
        // Besides noting that it ran, the handler samples the panel's visibility at that moment,
        // which is how the order of toggle and command is observed; the state after the click
        // could not tell.
        action.OnExecute = [&](TObject*) { ran = "action", visibleWhenRun = panel->Visible(); };
        TQvItem* item = NewItem();
        if (c.withAction)
            item->SetAction(&action);
        if (c.ownHandler)
            item->OnClick = [&](TObject*) { ran = "item", visibleWhenRun = panel->Visible(); };
        item->SetControl(panel);
        item->SetEnabled(c.enabled);
        item->Click();
        EXPECT_EQ(panel->Visible(), c.visibleAfter) << index;
        EXPECT_EQ(ran, c.ran) << index;
        if (!ran.empty()) {
            EXPECT_FALSE(visibleWhenRun) << index << ": the control had toggled before the command ran";
        }
        item->Free();
        panel->Free();
    }
    form->Free();
}

TEST_F(SkinnedItems, AClickQueuedBeforeTheItemWasDisabledDoesNotToggleItsControl)
{
    TForm* form = ShowTestForm();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    TQvItem* item = NewItem();
    item->SetControl(panel);
    // The click is only queued here. By the time Pump delivers it the item is disabled, so the
    // state at delivery decides, not the one at posting.
    item->PostClick();
    item->SetEnabled(false);
    Pump();
    EXPECT_TRUE(panel->Visible());
    // The same route with an enabled item does toggle, so the first result was not due to a click
    // that never arrives. It also shows that the refused click was dropped: if it ran now as well,
    // two toggles would leave the panel visible.
    item->SetEnabled(true);
    item->PostClick();
    Pump();
    EXPECT_FALSE(panel->Visible());
    form->Free();
}

// A toolbar of skinned items on a dock, clicked with the mouse.
class SkinnedToolbar : public testing::Test
{
protected:
    // The form owns the dock, the toolbar and the panel, so freeing it in TearDown takes them
    // along. Pump lets the messages of showing and docking be handled before a test starts.
    void SetUp() override
    {
        form = ShowTestForm(360, 200);
        auto* dock = new TBarDock(form);
        dock->SetParent(form);
        toolbar = new TBarCustomToolbar(form);
        toolbar->SetParent(dock);
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 100, 100, 50);
        Pump();
    }
    void TearDown() override
    {
        form->Free();
        Pump();
    }
    // A press on the item's button, which enters the toolbar's menu loop, and the release inside it; the
    // click then runs from the message loop.
    void ClickButton(TBarCustomItem* item)
    {
        // Items changed since the last layout may still have old bounds, so the view is laid out
        // before the centre is computed from them.
        toolbar->View()->ValidatePositions();
        const TRect r = toolbar->View()->Find(item)->BoundsRect();
        const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        // The script must be in place before the press: MouseDown does not return while the menu
        // loop runs, and the release that ends the loop comes from the script.
        TLoopScript script({{[&] { MouseUp(toolbar, centre); }}});
        MouseDown(toolbar, centre);
        Pump();
    }
    TForm* form = nullptr;
    TBarCustomToolbar* toolbar = nullptr;
    TPanel* panel = nullptr;
};

TEST_F(SkinnedToolbar, TheButtonShowsAndHidesItsControlAndTheUpdateCycleChecksItFromTheControl)
{
    auto* action = new TAction(form);
    int runs = 0;
    action->OnExecute = [&](TObject*) { ++runs; };
    // The new caption is only a trace: it tells the test that the action's update ran.
    action->OnUpdate = [&](TObject*) { action->SetCaption("Show the list"); };
    auto* item = new TQvItem(form);
    item->SetAction(action);
    toolbar->Items()->Add(item);
    item->SetControl(panel);
    EXPECT_TRUE(item->Checked()) << "linking takes the control's visibility";

    ClickButton(item);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(panel->Visible());
    // One update cycle has to do two things: run the action's OnUpdate, visible in the caption,
    // and set the check mark from the panel that the click has just hidden.
    toolbar->InitiateAction();
    EXPECT_EQ(item->Caption(), "Show the list") << "the action had its update";
    EXPECT_FALSE(item->Checked());

    // Shown by other means, the control checks the item at the next update.
    panel->SetVisible(true);
    toolbar->InitiateAction();
    EXPECT_TRUE(item->Checked());

    // A control that goes is forgotten; clicks go on working.
    panel->Free();
    // Keeps the fixture from holding a pointer to the freed panel; the item drops its own link, as
    // the next check shows.
    panel = nullptr;
    EXPECT_EQ(item->Control(), nullptr);
    ClickButton(item);
    EXPECT_EQ(runs, 2);
    // The check mark was last set to true while the panel was shown. Without a control neither the
    // click nor this update has anything to copy, so it stays as it was.
    toolbar->InitiateAction();
    EXPECT_TRUE(item->Checked()) << "nothing to follow any more";
}

// The panel is visible throughout, so an unchecked item means that its state was not copied. While
// loading, neither the linking nor an update copies it; the first update after EndLoading does.
TEST_F(SkinnedItems, AControlLinkedWhileLoadingDoesNotTouchTheCheckMark)
{
    TForm* form = ShowTestForm();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    TQvItem* item = NewItem();
    item->BeginLoading();
    item->SetControl(panel);
    EXPECT_FALSE(item->Checked());
    item->InitiateAction();
    EXPECT_FALSE(item->Checked());
    item->EndLoading();
    item->InitiateAction();
    EXPECT_TRUE(item->Checked());
    form->Free();
}

// The Do methods are called directly, with no view involved. Handlers get their arguments by
// reference, so the test looks at its own variables afterwards to see that the changes come back
// to the painting code.
TEST_F(SkinnedItems, DrawEventsReachTheirHandlersWhichMayTurnOffTheDefaultPainting)
{
    TBitmap bitmap(20, 20);
    TCanvas& canvas = *bitmap.Canvas();
    const TQvMenuItemInfo info;
    std::vector<TQvPaintStage> stages;

    TQvItem* item = NewItem();
    bool paintDefault = true;
    item->DoDrawItem(canvas, {0, 0, 20, 20}, info, pstPrePaint, paintDefault);
    EXPECT_TRUE(paintDefault) << "without a handler nothing changes";
    item->OnDrawItem = [&](TObject* sender, TCanvas&, const TRect&, const TQvMenuItemInfo&,
                           TQvPaintStage stage, bool& paint) {
        EXPECT_EQ(sender, item);
        stages.push_back(stage);
        // Turns the default painting off for the pre-paint stage and leaves it on for the others.
        paint = stage != pstPrePaint;
    };
    item->DoDrawItem(canvas, {0, 0, 20, 20}, info, pstPrePaint, paintDefault);
    EXPECT_FALSE(paintDefault);

    item->OnDrawCaption = [](TObject*, TCanvas&, const TRect&, TQvSkinStatesType, std::string& caption,
                             TRect& rect, uint32_t& format, bool, TQvPaintStage, bool&) {
        caption = "Changed";
        rect.Left += 2;
        format |= 0x20;
    };
    std::string caption = "Caption";
    TRect captionRect{0, 0, 20, 20};
    uint32_t format = 0;
    // The same rectangle is passed as the bounds and as the one the handler may move, so the shift
    // of Left from 0 to 2 shows up in the caller's variable.
    item->DoDrawCaption(canvas, captionRect, sknsHotTrack, caption, captionRect, format, false, pstPrePaint,
                        paintDefault);
    EXPECT_EQ(caption, "Changed");
    EXPECT_EQ(captionRect.Left, 2);
    EXPECT_EQ(format, 0x20u);

    item->OnDrawImage = [](TObject*, TCanvas&, TQvSkinStatesType, TQvPaintStage, TCustomImageList*& images,
                           int& index, TRect&, bool&) {
        images = nullptr;
        index = 3;
    };
    TCustomImageList* images = nullptr;
    int imageIndex = 0;
    item->DoDrawImage(canvas, sknsNormal, pstPostPaint, images, imageIndex, captionRect, paintDefault);
    EXPECT_EQ(imageIndex, 3);

    item->OnDrawHint = [](TObject*, TBitmap*, std::string& hint, bool& paint) {
        hint = "Long hint", paint = false;
    };
    std::string hint = "Hint";
    // The flag is still false from the OnDrawItem handler above; without this reset the last check
    // would hold even if the hint handler's answer were lost.
    paintDefault = true;
    item->DoDrawHint(&bitmap, hint, paintDefault);
    EXPECT_EQ(hint, "Long hint");
    EXPECT_FALSE(paintDefault);

    // A label never gets the default background, and its handler is asked as if it would.
    auto* label = NewItem<TQvCustomLabelItem>("Label");
    bool askedWith = false;
    label->OnDrawItem = [&](TObject*, TCanvas&, const TRect&, const TQvMenuItemInfo&, TQvPaintStage,
                            bool& paint) { askedWith = paint; };
    // Passing false separates the two effects: the handler must see true although the caller said
    // false, and as it leaves the flag alone, the false that comes back is set by the label
    // itself.
    paintDefault = false;
    label->DoDrawItem(canvas, {0, 0, 20, 20}, info, pstPrePaint, paintDefault);
    EXPECT_TRUE(askedWith);
    EXPECT_FALSE(paintDefault);
}

// Events depend on a window being passed: with null neither a submenu nor a root fires. All calls
// that should fire write to one log, so the final comparison checks their order and also that
// nothing extra was heard.
TEST_F(SkinnedItems, PopupEventsFireAsTheItemsWindowShowsAndHides)
{
    TForm* form = ShowTestForm();
    auto* submenu = NewItem<TQvSubmenuItem>("Columns");
    std::vector<std::string> log;
    submenu->OnInitPopup = [&](TObject* sender, TBarView* view) {
        log.push_back(sender == submenu && view ? "init" : "init without view");
    };
    submenu->OnClosePopup = [&](TObject*) { log.push_back("close"); };
    submenu->DoPopupVisibilityChanged(nullptr, true);
    submenu->DoPopupVisibilityChanged(nullptr, false);
    EXPECT_TRUE(log.empty()) << "no window, no event";

    // Made for the submenu but used for the root too, which shows that the root fires for a window
    // that was not opened from it.
    auto* window = new TBarPopupWindow(form, nullptr, submenu, false);
    submenu->DoPopupVisibilityChanged(window, true);
    submenu->DoPopupVisibilityChanged(window, false);
    root.OnInitPopup = [&](TObject* sender, TBarView*) {
        log.push_back(sender == &root ? "root init" : "?");
    };
    root.OnClosePopup = [&](TObject*) { log.push_back("root close"); };
    root.DoPopupVisibilityChanged(window, true);
    root.DoPopupVisibilityChanged(window, false);
    root.DoPopupVisibilityChanged(nullptr, false);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "close", "root init", "root close"}));
    // The window is owned by the form, so it is freed first, while its owner still exists.
    window->Free();
    form->Free();
}

TEST_F(SkinnedItems, SubmenusAndRootsCarryTheirStylesAndOptions)
{
    auto* submenu = NewItem<TQvSubmenuItem>("View");
    EXPECT_TRUE(submenu->ItemStyle().Contains(tbisSubmenu));
    EXPECT_TRUE(submenu->ItemStyle().Contains(tbisSubitemsEditable));
    submenu->SetDropdownCombo(true);
    // A repeated value must be silent: the two calls leave a single relayout in the list.
    submenu->SetDropdownCombo(true);
    EXPECT_TRUE(submenu->ItemStyle().Contains(tbisCombo));
    EXPECT_EQ(views.actions, std::vector{tbicInvalidateAndResize});
    submenu->SetDropdownCombo(false);
    EXPECT_FALSE(submenu->DropdownCombo());

    submenu->SetToolBoxPopup(true);
    EXPECT_TRUE(submenu->ToolBoxPopup());
    EXPECT_TRUE(submenu->Options().Contains(tboToolbarStyle));
    // Replacing the options drops tboToolbarStyle while ToolBoxPopup stays true. Setting the
    // property to true again must therefore put the option back and not return early because the
    // value is the same.
    submenu->SetOptions({tboShowHint});
    submenu->SetToolBoxPopup(true);
    EXPECT_EQ(submenu->Options(), (TBarItemOptions{tboShowHint, tboToolbarStyle}))
        << "set again though unchanged";
    // Takes away its own option only; tboShowHint, set separately, stays.
    submenu->SetToolBoxPopup(false);
    EXPECT_EQ(submenu->Options(), TBarItemOptions{tboShowHint});

    root.SetToolBoxPopup(true);
    EXPECT_TRUE(root.Options().Contains(tboToolbarStyle));
    root.SetToolBoxPopup(false);
    EXPECT_FALSE(root.Options().Contains(tboToolbarStyle));

    auto* label = NewItem<TQvRightAlignSpacerItem>("");
    EXPECT_FALSE(label->ItemStyle().Contains(tbisSelectable));
    EXPECT_TRUE(label->ItemStyle().Contains(tbisClicksTransparent));
    EXPECT_EQ(label->Alignment(), taLeftJustify);
    EXPECT_FALSE(label->Stretch());
    EXPECT_EQ(label->DisplayMode(), nbdmImageAndText);
}

// An accelerator works when the character matches the one marked in the caption, in either case,
// the label is enabled and the control does not have the focus yet. DialogChar returns true only
// if it moved the focus.
TEST_F(SkinnedItems, ALabelsAcceleratorFocusesItsControlWhichItNeverToggles)
{
    TForm* form = ShowTestForm();
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    auto* other = new TEdit(form);
    other->SetParent(form);
    // The focus starts elsewhere, as a control that already has it makes the label refuse the
    // accelerator.
    other->SetFocus();
    auto* label = NewItem<TQvCustomLabelItem>("&Name:");
    label->SetControl(edit);
    EXPECT_FALSE(label->Checked()) << "a label does not follow its control";

    EXPECT_FALSE(label->DialogChar('x'));
    label->SetEnabled(false);
    EXPECT_FALSE(label->DialogChar('n'));
    label->SetEnabled(true);
    EXPECT_TRUE(label->DialogChar('N'));
    EXPECT_TRUE(edit->Focused());
    EXPECT_FALSE(label->DialogChar('n')) << "already focused";

    label->Click();
    EXPECT_TRUE(edit->Visible());
    EXPECT_FALSE(NewItem<TQvItem>("&Name")->DialogChar('n')) << "other items take no accelerators";
    form->Free();
}

TEST_F(SkinnedItems, TheWindowMenuItemMaximizesItsFormAndSendsItTheOtherCommands)
{
    TForm* form = ShowTestForm();
    // The main form is global to the application, so the old one is remembered here and put back
    // before the test's form is freed.
    TCustomForm* mainForm = Application->MainForm();
    Application->SetMainForm(form);
    auto* system = NewItem<TQvSystemMenuItem>("");
    EXPECT_EQ(TQvSystemMenuItem(&owner).Caption(), "&-");
    EXPECT_TRUE(system->ItemStyle().Contains(tbisSubmenu));
    EXPECT_TRUE(system->ItemStyle().Contains(tbisDontSelectFirst));
    EXPECT_FALSE(system->ItemStyle().Contains(tbisRedrawOnSelChange));
    EXPECT_TRUE(system->ShowSize());
    EXPECT_EQ(system->TargetForm(), form) << "no bar holds it: the main form";

    int closeAsked = 0;
    // Refusing to close keeps the form alive for the rest of the test; the counter alone shows
    // that the command reached it.
    form->OnCloseQuery = [&](TObject*, bool& canClose) { ++closeAsked, canClose = false; };
    // EntryClick takes the command from the sender's tag, so plain components can stand in for
    // menu entries.
    TComponent closeEntry(nullptr), maximizeEntry(nullptr);
    closeEntry.SetTag(SC_CLOSE);
    maximizeEntry.SetTag(SC_MAXIMIZE);
    system->EntryClick(&closeEntry);
    EXPECT_EQ(closeAsked, 1);
    system->EntryClick(&maximizeEntry);
    EXPECT_EQ(form->WindowState(), wsMaximized);

    // An item of the test's own, there to be replaced: seven entries after the click, and not
    // eight, prove that the old content was thrown out.
    auto* child = new TQvItem(&owner);
    system->Add(child);
    system->Click();
    // The entries are made afresh at each opening from the form's window menu: restore, move, size, minimize,
    // maximize, a separator and close.
    ASSERT_EQ(system->Count(), 7);
    EXPECT_EQ(system->Items(0)->Tag(), static_cast<int>(SC_RESTORE));
    EXPECT_EQ(system->Items(6)->Tag(), static_cast<int>(SC_CLOSE));

    form->OnCloseQuery = nullptr;
    Application->SetMainForm(mainForm);
    form->Free();
}

// One item may have several entries: Add appends without looking for an existing one and returns
// the new index, while IndexOf returns the lowest match.
TEST(SkinnedItemCache, EntriesAreFoundByItemAndNamedAfterIt)
{
    TComponent owner(nullptr);
    auto* item = new TQvItem(&owner);
    item->SetName("ConvertButton");
    TQvItem other(&owner);
    TQvItemCacheCollection cache;
    EXPECT_EQ(cache.IndexOf(item), -1);
    EXPECT_EQ(cache.Add(&other), 0);
    EXPECT_EQ(cache.Add(item), 1);
    EXPECT_EQ(cache.Add(item), 2);
    EXPECT_EQ(cache.IndexOf(item), 1) << "the first entry";
    EXPECT_EQ(cache.IndexOf(nullptr), -1);
    EXPECT_EQ(cache.Items(1)->Name(), "ConvertButton");

    TQvItemCache* entry = cache.Items(1);
    entry->SetName("Stored");
    entry->SetWidth(40), entry->SetHeight(22), entry->SetParentWidth(300), entry->SetParentHeight(26);
    TQvItemCacheCollection copies;
    // The collection's own Add wants an item, so the base class version is named to get an entry
    // without one. It returns the base type, hence the cast.
    auto* copy = static_cast<TQvItemCache*>(copies.TCollection::Add());
    // Given before Assign, so that a copied name would overwrite it and be noticed.
    copy->SetName("Own");
    copy->Assign(entry);
    EXPECT_EQ(copy->Item(), item);
    EXPECT_EQ(copy->Width(), 40);
    EXPECT_EQ(copy->Height(), 22);
    EXPECT_EQ(copy->ParentWidth(), 300);
    EXPECT_EQ(copy->ParentHeight(), 26);
    // With the item gone, Name returns what the entry itself stores. That it is "Own" and not
    // "Stored" shows that Assign left the stored name alone.
    copy->SetItem(nullptr);
    EXPECT_EQ(copy->Name(), "Own") << "the stored name is not copied";
    item->Free();
}

} // namespace
