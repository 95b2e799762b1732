/*
 * Runs popup menus through scripted input and checks choices, clicks, scrolling, submenu delays,
 * shortcuts and posted clicks, and then how image lists pick and cut their images. The menu tests
 * create a script first and then open the menu, which runs the steps inside the call; each script
 * ends with a choice or Esc so that the call can return. Time passes only when a step advances the
 * manual clock, and what an advance sets off is checked in a later step, after the loop has had
 * its turn. Clicks reach the fixture's list through the items' handlers, some of them only after
 * Pump.
 */
#include "controls/toolbars/items/posted_clicks.h"
#include "controls/toolbars/kit/bar_image_list.h"
#include "controls/toolbars/kit/item_metrics.h"
#include "controls/toolbars/kit/system_queries.h"
#include "menu_test_support.h"
#include "platform/gui/forms/screen.h"

namespace {

class PopupMenus : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        menu = new TBarPopupMenu(form);
        first = AddCommand(menu->Items(), "&First");
        second = AddCommand(menu->Items(), "&Second");
        // The item is captured by value, since the loop variable is gone when the click comes.
        for (TBarCustomItem* item : {first, second})
            item->OnClick = [this, item](TObject*) { clicked.push_back(item); };
    }
    TBarPopupMenu* menu = nullptr;
    TBarCustomItem* first = nullptr;
    TBarCustomItem* second = nullptr;
    // Each click in the order it ran, repeats included, so tests can compare the whole sequence.
    std::vector<TBarCustomItem*> clicked;
};

TEST_F(PopupMenus, PopupExAnswersTheChoiceAndClicksItOnlyWhenAsked)
{
    int opened = 0;
    menu->OnPopup = [&](TObject* sender) {
        EXPECT_EQ(sender, menu);
        ++opened;
    };
    {
        // The block ends this script before the next one is made for the second opening.
        TLoopScript script({{[&] { ClickOn(0, second); }}});
        EXPECT_EQ(menu->PopupEx(MenuPoint.X, MenuPoint.Y, true), second);
    }
    // A click would wait in the message queue, so the list proves something only after the queue
    // has been emptied.
    Pump();
    EXPECT_TRUE(clicked.empty());
    {
        TLoopScript script({{[&] { ClickOn(0, second); }}});
        EXPECT_EQ(menu->PopupEx(MenuPoint.X, MenuPoint.Y, false), second);
        EXPECT_TRUE(clicked.empty()) << "the click waits for the message loop";
    }
    Pump();
    EXPECT_EQ(clicked, (std::vector<TBarCustomItem*>{second}));
    // The handler ran once for each of the two openings, whether or not the choice was clicked.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(menu->PopupPoint(), MenuPoint);
}

TEST_F(PopupMenus, AMenuTooLongForTheScreenScrolls)
{
    // With the fixture's two entries this makes 62.
    for (int i = 0; i < 60; ++i)
        AddCommand(menu->Items(), "Entry " + std::to_string(i));
    TLoopScript script({{[&] {
                            TBarView* view = Popup()->View();
                            const TRect monitor = Screen->MonitorFromPoint(MenuPoint)->BoundsRect();
                            EXPECT_EQ(view->MaxHeight(), monitor.Height() - 6);
                            EXPECT_TRUE(view->ShowDownArrow());
                            EXPECT_LE(Popup()->BoundsRect().Bottom, monitor.Bottom);
                            // The effect is checked in the next step, once the loop has handled
                            // the key.
                            Key("End");
                        }},
                        {[&] {
                            TBarView* view = Popup()->View();
                            EXPECT_TRUE(view->Selected()->Show()) << "scrolled into view";
                            EXPECT_FALSE(view->ShowDownArrow());
                            std::unique_ptr<TBitmap> shown = RenderPopups();
                            SaveScreenshot(*shown, "long_menu_scrolled");
                            // The up arrow above the entries, and the last entry selected at the bottom.
                            const TPoint top = PointInPicture(Popup(), {0, 0});
                            // The strip at the top of the client area that the up arrow takes,
                            // moved to picture coordinates.
                            const TRect upBand{top.X, top.Y, top.X + Popup()->ClientWidth(),
                                               top.Y + PopupScrollArrowHeight()};
                            // The rows of the triangle are 7, 5, 3 and 1 pixels wide, 16 in all.
                            EXPECT_EQ(PixelCount(*shown, upBand, clMenuText), 16)
                                << "a triangle 7 wide and 4 high";
                            const TRect last = EntryInPicture(Popup(), view->Selected()->Item());
                            ExpectMostly(*shown, last, clHighlight, "the last entry, selected");
                            // With the down arrow gone, nothing lies between the last entry and
                            // the bottom of the client area.
                            EXPECT_EQ(last.Bottom, top.Y + Popup()->ClientHeight());
                            Key("Esc");
                        }}});
    menu->Popup(MenuPoint.X, MenuPoint.Y);
}

TEST_F(PopupMenus, ThePointerRestingOnTheDownArrowScrollsAnEntryEvery100Milliseconds)
{
    for (int i = 0; i < 60; ++i)
        AddCommand(menu->Items(), "Entry " + std::to_string(i));
    TBarCustomItem* last = menu->Items()->Items(menu->Items()->Count() - 1);
    // Carries the scroll position from one step to the next; the steps hold it by reference.
    int offset = 0;
    std::vector<TLoopStep> steps = {
        {[&] {
            TBarPopupWindow* popup = Popup();
            offset = popup->View()->ScrollOffset();
            // Two pixels above the bottom edge is within the down arrow's band.
            MouseMove(popup, {20, popup->ClientHeight() - 2});
        }},
        {[&] { clock->Advance(99); }},
        {[&] {
            // Checked a step after the 99 ms, so that a tick due too early would have been taken
            // by now. The one further millisecond makes 100.
            EXPECT_EQ(Popup()->View()->ScrollOffset(), offset) << "not before 100 ms";
            clock->Advance(1);
        }},
        {[&] {
            // The first step brings the entry cut by the arrow band wholly into view.
            TBarView* view = Popup()->View();
            // The size of the first step depends on how much of the entry was cut off, so only its
            // direction is checked; the next step is measured in full.
            EXPECT_GT(view->ScrollOffset(), offset);
            offset = view->ScrollOffset();
            clock->Advance(100);
        }},
        {[&] {
            TBarView* view = Popup()->View();
            // The first entry serves as the measure, as the entries are alike in height.
            EXPECT_EQ(view->ScrollOffset() - offset, view->Find(first)->BoundsRect().Height()) << "one entry";
        }}};
    // Resting there for six seconds more: the loop takes each tick as it comes, as a timer ticks once
    // however late it is taken.
    for (int tick = 0; tick < 60; ++tick)
        steps.push_back({[&] { clock->Advance(100); }});
    steps.push_back({[&] {
        TBarView* view = Popup()->View();
        // The menu has 62 entries and some show from the start, so the two earlier ticks and these
        // sixty are enough to reach the end, where the arrow goes.
        EXPECT_FALSE(view->ShowDownArrow());
        EXPECT_TRUE(view->Find(last)->Show()) << "down to the last entry";
        Key("Esc");
    }});
    TLoopScript script(std::move(steps));
    menu->Popup(MenuPoint.X, MenuPoint.Y);
}

TEST_F(PopupMenus, ASubmenuOpensAndClosesAfterTheMenuDelayUnlessThePointerComesBack)
{
    TSubmenuItem* more = AddSubmenu(menu->Items(), "&More");
    TBarCustomItem* inner = AddCommand(more, "&Inner");
    // Asked for rather than written as a number, so the test follows the setting the menus use.
    const int delay = QueryMenuShowDelay();
    int opened = 0;
    more->OnPopup = [&](TBarCustomItem*, bool) { ++opened; };
    // Open, and never closed and opened again on the way.
    auto open = [&] { return OpenPopups().size() == 2 && opened == 1; };
    // The pointer leaves the owner twice without the clock moving and then reaches the owner or
    // the submenu. A full delay follows each time, which would close the submenu if the pending
    // close were still running. Only the last move, to Second, is left to stand for the whole
    // delay.
    TLoopScript script({{[&] { MoveTo(0, more); }},
                        {[&] {
                            EXPECT_FALSE(open()) << "not before the delay";
                            clock->Advance(delay);
                        }},
                        {[&] {
                            ASSERT_TRUE(open());
                            MoveTo(0, second);
                        }},
                        {[&] { MoveTo(0, more); }}, // back to the owner
                        {[&] { clock->Advance(delay); }},
                        {[&] {
                            EXPECT_TRUE(open()) << "back on its owner, the submenu stays";
                            MoveTo(0, second);
                        }},
                        {[&] { MoveTo(1, inner); }}, // on into the submenu
                        {[&] { clock->Advance(delay); }},
                        {[&] {
                            EXPECT_TRUE(open()) << "in the submenu, it stays";
                            const TBarItemViewer* lit = Popup(0)->View()->Selected();
                            // The selection may be null, so it is tested before its item is read.
                            EXPECT_TRUE(lit && lit->Item() == more) << "its owner stays lit";
                            MoveTo(0, second);
                        }},
                        {[&] { clock->Advance(delay); }},
                        {[&] {
                            EXPECT_EQ(OpenPopups().size(), 1u) << "left for another entry, it closes";
                            // One key is enough, since only the first menu is left open.
                            Key("Esc");
                        }}});
    menu->Popup(MenuPoint.X, MenuPoint.Y);
}

TEST_F(PopupMenus, ShortcutsRunWhileTheMenuIsClosed)
{
    second->SetShortCut(ShortCut(VK_F8, {}));
    // A matching key both answers true and runs the click at once: the list is checked below
    // without a Pump. F7 belongs to no entry and adds nothing.
    EXPECT_TRUE(menu->IsShortCut(TMessage{WM_KEYDOWN, VK_F8, 0, 0}));
    EXPECT_FALSE(menu->IsShortCut(TMessage{WM_KEYDOWN, VK_F7, 0, 0}));
    EXPECT_EQ(clicked, (std::vector<TBarCustomItem*>{second}));
}

TEST_F(PopupMenus, PostedClicksRunInOrderAndTheirWindowComesAndGoesWithTheItems)
{
    first->PostClick();
    second->PostClick();
    // The same item is posted twice to show that clicks are queued one by one and not merged.
    first->PostClick();
    Pump();
    EXPECT_EQ(clicked, (std::vector<TBarCustomItem*>{first, second, first}));
    EXPECT_NE(PostedClickWindow(), nullptr);
    // Frees the items as well, so first and second must not be used from here on.
    menu->Free();
    EXPECT_EQ(PostedClickWindow(), nullptr) << "the last item and viewer of the thread are gone";
    // An item without an owner or a menu is enough to bring the window back. It lives on the
    // stack, so the click has to be pumped before the test ends.
    TBarCustomItem item(nullptr);
    bool ran = false;
    item.OnClick = [&](TObject*) { ran = true; };
    item.PostClick();
    EXPECT_NE(PostedClickWindow(), nullptr);
    Pump();
    EXPECT_TRUE(ran);
}

// An image list whose every image is one colour.
TBarCustomImageList* SolidImages(TComponent* owner, TColor color)
{
    auto* list = new TBarCustomImageList(owner);
    // Two images of 16 x 16, so index 1 can be drawn as well as index 0.
    TBitmap strip(32, 16);
    strip.Canvas()->Brush()->SetColor(color);
    strip.Canvas()->FillRect({0, 0, 32, 16});
    list->SetImagesBitmap(&strip);
    return list;
}

TEST(BarImageLists, DrawStateTakesTheCompanionOfTheState)
{
    // Owns the four lists and lives on the stack, so they go with it at the end of the test.
    TComponent owner(nullptr);
    TBarCustomImageList* list = SolidImages(&owner, clBlue);
    TBarCustomImageList* disabled = SolidImages(&owner, clGray);
    TBarCustomImageList* checked = SolidImages(&owner, clGreen);
    TBarCustomImageList* hot = SolidImages(&owner, clRed);
    list->SetDisabledImages(disabled);
    list->SetCheckedImages(checked);
    list->SetHotImages(hot);
    struct Case
    {
        bool enabled, selected, isChecked;
        TColor expected;
    };
    // The order of precedence: disabled wins even over selected and checked, checked wins over
    // selected, selected alone takes the hot images, and the list's own images are used when none
    // applies.
    const Case cases[] = {
        {false, true, true, clGray}, // disabled, drawn as it stands
        {true, true, true, clGreen},
        {true, true, false, clRed},
        {true, false, false, clBlue},
    };
    for (const Case& c : cases) {
        TBitmap target(16, 16);
        list->DrawState(*target.Canvas(), 0, 0, 1, c.enabled, c.selected, c.isChecked);
        // The pointer difference is the row's index in the table, which names the failing case.
        EXPECT_EQ(target.Canvas()->Pixels(8, 8), c.expected) << &c - cases;
    }
    // Giving the list itself also drops the companion set before, so the property reads null.
    list->SetCheckedImages(list);
    EXPECT_EQ(list->CheckedImages(), nullptr) << "a list is no companion of itself";
    // Freeing a companion clears the reference to it, so the list holds no dangling pointer.
    hot->Free();
    EXPECT_EQ(list->HotImages(), nullptr);
    list->SetDisabledImages(nullptr);
    TBitmap greyed(16, 16);
    greyed.Canvas()->Brush()->SetColor(clWhite);
    greyed.Canvas()->FillRect({0, 0, 16, 16});
    list->DrawState(*greyed.Canvas(), 0, 0, 0, false, false, false);
    EXPECT_NE(greyed.Canvas()->Pixels(8, 8), clBlue) << "without disabled images the list greys its own";
}

TEST(BarImageLists, ABitmapIsCutIntoImagesWithItsMaskColourTransparent)
{
    TBarCustomImageList list(nullptr);
    // 64 / 16 gives the four images expected below.
    TBitmap strip(64, 16);
    strip.Canvas()->Brush()->SetColor(clFuchsia);
    strip.Canvas()->FillRect({0, 0, 64, 16});
    strip.Canvas()->Brush()->SetColor(clNavy);
    // In the second image's own coordinates this is {4, 4, 12, 12}.
    strip.Canvas()->FillRect({20, 4, 28, 12}); // in the second image
    list.SetImagesBitmap(&strip);
    EXPECT_EQ(list.Count(), 4);
    // A yellow ground shows where nothing is drawn: (1, 1) lies in the mask colour and stays
    // yellow, while (6, 8) lies in the navy square.
    TBitmap target(16, 16);
    target.Canvas()->Brush()->SetColor(clYellow);
    target.Canvas()->FillRect({0, 0, 16, 16});
    list.Draw(*target.Canvas(), 0, 0, 1);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clYellow);
    EXPECT_EQ(target.Canvas()->Pixels(6, 8), clNavy);
}

} // namespace
