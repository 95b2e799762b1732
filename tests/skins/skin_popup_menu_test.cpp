/*
 * Opens a skinned popup menu in several ways and checks what it reports, to whom and when. Menu
 * events, item clicks and closed-popup messages go into one log, so their order can be compared as
 * a whole. Opening a menu blocks until it closes, so the input that ends it is scripted
 * beforehand. Pumping the message loop afterwards delivers what was only posted, which is why
 * several tests look at the log both before and after it.
 */
#include "controls/skins/model/skin_types.h"
#include "platform/gui/core/exception_reporting.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/win_control.h"
#include "skin_menu_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// The skinned popup menu: the order in which its events fire, where it opens, how the control that opened
// it hears of its close (also when the menu raised), and the choice it answers.

namespace {

// A control that notes the closed-popup messages it receives, posted or sent, in a shared log.
class TRecordingControl : public TCustomControl
{
public:
    TRecordingControl(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TCustomControl(owner), FName(std::move(name)), FLog(log)
    {}
    // Overridden at the dispatch level so that sent and posted messages are both seen. The message
    // is noted first and still passed on to the base class.
    void Dispatch(TMessage& message) override
    {
        if (message.Msg == CM_POPUPCLOSED) {
            FLog.push_back(FName + " closed");
            // WParam carries the menu that closed, as an object pointer; the tests compare it with
            // the menu they opened.
            Menus.push_back(reinterpret_cast<TObject*>(message.WParam));
        }
        TCustomControl::Dispatch(message);
    }
    std::vector<TObject*> Menus;

private:
    std::string FName;
    // A reference to the fixture's log, which must outlive the control.
    std::vector<std::string>& FLog;
};

class SkinnedPopupMenus : public SkinnedMenuFixture
{
protected:
    void SetUp() override
    {
        SkinnedMenuFixture::SetUp();
        menu = new TQvPopupMenu(form);
        for (const char* caption : {"&First", "&Second"}) {
            auto* item = new TQvItem(form);
            item->SetCaption(caption);
            // The caption pointer is captured by value and points to a string literal, so it stays
            // valid after the loop.
            item->OnClick = [this, caption](TObject*) { log.push_back(std::string("click ") + caption); };
            menu->Items()->Add(item);
            items.push_back(item);
        }
        button = new TRecordingControl(form, "button", log);
        button->SetParent(form);
        button->SetBounds(20, 60, 80, 24);
        // A child inside the button, to show that the opener's children hear of the close as well,
        // and earlier than the opener.
        child = new TRecordingControl(form, "child", log);
        child->SetParent(button);
        child->SetBounds(2, 2, 10, 10);
        Pump();
    }
    // Runs the menu from the button and chooses an entry (none: cancels it with Escape).
    void RunFromButton(TQvItem* choose)
    {
        // Must exist before RunPopup, which returns only after the menu has closed; the script
        // acts from within the menu's own loop.
        TLoopScript script({{[&] { choose ? ClickOn(0, choose) : Key("Esc"); }}});
        EXPECT_TRUE(menu->RunPopup(0, 0, false, button));
    }

    TQvPopupMenu* menu = nullptr;
    std::vector<TQvItem*> items;
    TRecordingControl* button = nullptr;
    TRecordingControl* child = nullptr;
    std::vector<std::string> log;
};

TEST_F(SkinnedPopupMenus, RunPopupFiresItsEventsInOrderAndTellsTheOpenerOnceClosed)
{
    TBarCustomItem* shownItem = nullptr;
    TPoint shownAt;
    // Fires before the popup window exists, so a handler can still change the entries; the
    // position can be read only in the next event.
    menu->OnPopup = [&](TObject* sender) {
        EXPECT_EQ(sender, menu);
        EXPECT_TRUE(OpenPopups().empty()) << "before the window exists";
        log.push_back("popup");
    };
    menu->SetOnInitPopup([&](TObject* sender, TBarView* view) {
        EXPECT_EQ(sender, menu->Items());
        ASSERT_EQ(OpenPopups().size(), 1u) << "once the window shows";
        EXPECT_NE(dynamic_cast<TQvPopupWindow*>(OpenPopups()[0]), nullptr);
        shownItem = view->ParentItem();
        shownAt = OpenPopups()[0]->BoundsRect().TopLeft();
        log.push_back("init");
    });
    menu->SetOnClosePopup([&](TObject* sender) {
        EXPECT_EQ(sender, menu->Items());
        log.push_back("close");
    });
    RunFromButton(items[1]);
    EXPECT_EQ(shownItem, menu->Items()) << "the popup's view shows the menu's entries";
    // RunPopup was given the point 0, 0, so this also shows that the button's place overrides the
    // coordinates.
    EXPECT_EQ(shownAt, button->ClientToScreen({0, button->Height()})) << "below the button's left corner";
    // The children hear at once; the click and the button's own message wait for the message loop.
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "init", "close", "child closed"}));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "init", "close", "child closed", "click &Second",
                                             "button closed"}));
    EXPECT_EQ(button->Menus, (std::vector<TObject*>{menu}));
    EXPECT_EQ(child->Menus, (std::vector<TObject*>{menu}));
}

TEST_F(SkinnedPopupMenus, AnOnInitPopupThatRaisesStillClosesTheMenuAndTellsTheOpener)
{
    int closes = 0;
    menu->SetOnInitPopup([](TObject*, TBarView*) { throw std::runtime_error("init failed"); });
    menu->SetOnClosePopup([&](TObject*) { ++closes; });
    // Needs no script: the handler raises before the menu starts waiting for input. The exception
    // must reach the caller, but only after the close event has fired once and the window is gone.
    EXPECT_THROW(menu->RunPopup(0, 0, false, button), std::runtime_error);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(OpenPopups().empty());
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"child closed", "button closed"}))
        << "a drop-down button would otherwise stay down";
    // PopupEx puts its answer-only mode back after the exception: the next choice is clicked again.
    EXPECT_THROW(menu->PopupEx(MenuPoint.X, MenuPoint.Y, nullptr, true), std::runtime_error);
    // Without the raising handler the menu opens normally. The next PopupEx leaves out the
    // answer-only argument, so its choice should be clicked.
    menu->SetOnInitPopup(nullptr);
    {
        TLoopScript script({{[&] { ClickOn(0, items[0]); }}});
        EXPECT_EQ(menu->PopupEx(MenuPoint.X, MenuPoint.Y), items[0]);
    }
    Pump();
    // The log last ended with "button closed", so a click left out by a stuck answer-only mode
    // would show here.
    EXPECT_EQ(log.back(), "click &First");
}

// The close event fires while the popup window is destroyed, where an exception cannot pass on: it is
// reported, and the menu closes as usual.
TEST_F(SkinnedPopupMenus, AnOnClosePopupThatRaisesIsReported)
{
    std::vector<std::string> reported;
    // The reporter writes to a local vector, so it is taken out again before the test ends.
    SetExceptionReporter(
        [&](TObject*, const std::exception_ptr& error) { reported.push_back(ExceptionMessage(error)); });
    menu->SetOnClosePopup([](TObject*) { throw std::runtime_error("close failed"); });
    RunFromButton(items[0]);
    SetExceptionReporter(nullptr);
    Pump();
    EXPECT_EQ(reported, (std::vector<std::string>{"close failed"}));
    EXPECT_TRUE(OpenPopups().empty());
    // The failed close handler costs neither the click nor the messages to the child and the
    // button.
    EXPECT_EQ(log, (std::vector<std::string>{"child closed", "click &First", "button closed"}));
}

TEST_F(SkinnedPopupMenus, PopupExAnswersTheChoiceAndClicksItOnlyWhenAsked)
{
    {
        TLoopScript script({{[&] { ClickOn(0, items[1]); }}});
        EXPECT_EQ(menu->PopupEx(MenuPoint.X, MenuPoint.Y, nullptr, true), items[1]);
    }
    Pump();
    // Checked after pumping, because a click would be posted and an earlier check could miss it.
    EXPECT_TRUE(log.empty()) << "answered, not clicked";
    {
        TLoopScript script({{[&] { Key("Esc"); }}});
        EXPECT_EQ(menu->PopupEx(MenuPoint.X, MenuPoint.Y), nullptr) << "cancelled";
    }
    {
        TLoopScript script({{[&] { ClickOn(0, items[0]); }}});
        menu->Popup(MenuPoint.X, MenuPoint.Y);
    }
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"click &First"}));
    EXPECT_EQ(menu->PopupPoint(), MenuPoint);
}

TEST_F(SkinnedPopupMenus, OnlyAWindowedOpenerOnAParentIsTold)
{
    auto* loose = new TRecordingControl(form, "loose", log); // no parent: the menu opens at the point
    auto* graphic = new TGraphicControl(form);               // no window: the menu opens below it
    graphic->SetParent(form);
    graphic->SetBounds(120, 40, 50, 20);
    // Without a parent the opener gives no position, so the menu uses the point passed in. The
    // graphic control starts at 120, 40 and is 20 high, so its menu opens at 120, 60 in the form.
    // Neither is sent the closed message.
    const struct
    {
        const char* what;
        TControl* opener;
        TPoint expected;
    } cases[] = {
        {"no parent", loose, MenuPoint},
        {"not windowed", graphic, form->ClientToScreen({120, 60})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPoint at;
        menu->SetOnInitPopup([&](TObject*, TBarView*) { at = OpenPopups()[0]->BoundsRect().TopLeft(); });
        {
            TLoopScript script({{[&] { Key("Esc"); }}});
            menu->RunPopup(MenuPoint.X, MenuPoint.Y, false, c.opener);
        }
        Pump();
        EXPECT_EQ(at, c.expected);
        EXPECT_TRUE(log.empty());
    }
    loose->Free();
}

TEST_F(SkinnedPopupMenus, ToolBoxPopupReachesTheRootAtEveryOpening)
{
    std::vector<bool> seen;
    // Reads the root item while the menu is open, two values for each opening. The first opening
    // gives true, true and the second false, false, so a setting left over from the first would
    // show.
    menu->SetOnInitPopup([&](TObject*, TBarView*) {
        seen.push_back(menu->Items()->ToolBoxPopup());
        seen.push_back(menu->Items()->Options().Contains(tboToolbarStyle));
    });
    menu->SetToolBoxPopup(true);
    RunFromButton(nullptr);
    menu->SetToolBoxPopup(false);
    RunFromButton(nullptr);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
}

} // namespace
