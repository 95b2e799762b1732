/*
 * Checks how a toolbar lays itself out in a dock or on a form, wraps controls placed on it,
 * follows the pointer with its hint, answers Alt+letter and changes when it becomes a menu bar.
 * Most tests get their toolbar from AddToolbar, then change a property or send input and read the
 * result from the toolbar and its view. Clicks are recorded by caption in a shared list, which is
 * read after a Pump. Hooks are looked up globally, so a test that switches them on must also see
 * them go.
 */
#include "controls/toolbars/bars/chevron_item.h"
#include "controls/toolbars/kit/hook_service.h"
#include "dock_test_support.h"
#include "main_window_like.h"
#include "platform/gui/core/exceptions.h"

// A toolbar's layout by where it lies, its control items, its hint, Alt+letter on a plain toolbar and what
// being a menu bar switches on.

namespace {

class Toolbar : public DockFixture
{
protected:
    TTestToolbar* AddToolbar(TWinControl* parent, const std::vector<std::string>& captions)
    {
        auto* toolbar = new TTestToolbar(form);
        for (const std::string& caption : captions) {
            TBarCustomItem* item = AddCommand(toolbar->Items(), caption);
            // The caption is captured by value because the handler outlives the loop. It is
            // recorded with its ampersand, so a click on Run appears as "&Run".
            item->OnClick = [this, caption](TObject*) { clicked.push_back(caption); };
        }
        // The parent comes last, so the toolbar is first laid out there with its items in place.
        toolbar->SetParent(parent);
        return toolbar;
    }
    std::vector<std::string> clicked;
};

TEST_F(Toolbar, OrientationAndOffsetsFollowWhereItLies)
{
    TBarDock* left = AddDock(dpLeft, "LeftDock");
    TTestToolbar* toolbar = AddToolbar(top, {"One", "Two"});
    EXPECT_EQ(toolbar->View()->Orientation(), tbvoHorizontal);
    // The same toolbar is moved from parent to parent, so each check shows that the move itself
    // turned the view.
    toolbar->SetParent(left);
    EXPECT_EQ(toolbar->View()->Orientation(), tbvoVertical);
    EXPECT_GT(toolbar->Height(), toolbar->Width()) << "the buttons stand one above the other";
    toolbar->SetParent(form);
    EXPECT_EQ(toolbar->View()->Orientation(), tbvoHorizontal);
    EXPECT_EQ(toolbar->View()->WrapOffset(), 0) << "sizing itself on a form it never wraps";

    // Anchored left and right on a form, a wrapping toolbar wraps at its own width.
    toolbar->SetShrinkMode(tbsmWrap);
    // Anchors on both sides make the width a given, so the 60 from SetBounds becomes the wrap
    // offset instead of being recomputed from the buttons.
    toolbar->SetAnchors({akLeft, akTop, akRight});
    toolbar->SetBounds(0, 100, 60, 30);
    toolbar->Items()->Items(0)->SetCaption("Three"); // lays the toolbar out again
    EXPECT_EQ(toolbar->View()->WrapOffset(), 60);
    EXPECT_EQ(toolbar->Width(), 60);
    const TRect one = toolbar->View()->Viewers(0)->BoundsRect();
    const TRect two = toolbar->View()->Viewers(1)->BoundsRect();
    EXPECT_GE(two.Top, one.Bottom) << "the second button wrapped";
}

TEST_F(Toolbar, AFullSizeWrappingToolbarLaysOutTheWholeRow)
{
    top->SetAllowDrag(false);
    // Both modes must end with a window as wide as the dock; they differ only in whether the view
    // inside fills it too.
    for (const TBarShrinkMode mode : {tbsmWrap, tbsmNone}) {
        auto* toolbar = new TTestToolbar(form);
        AddCommand(toolbar->Items(), "Only");
        toolbar->SetFullSize(true);
        toolbar->SetShrinkMode(mode);
        toolbar->SetParent(top);
        form->SetClientWidth(form->ClientWidth() - 20); // the dock's row changes: the toolbar lays out again
        // The room left for the view once the toolbar's own frame is taken off: a dock 300 wide
        // and a frame of 4 would leave 296.
        const int inner = top->ClientWidth() - toolbar->NonClientWidth();
        if (mode == tbsmWrap)
            EXPECT_EQ(toolbar->View()->UpdatePositions().X, inner);
        else
            EXPECT_LT(toolbar->View()->UpdatePositions().X, inner)
                << "without wrapping the view keeps its width";
        EXPECT_EQ(toolbar->Width(), top->ClientWidth()) << "the dock widens the window either way";
        // Leaves the dock empty, so the toolbar of the next mode has the row to itself.
        toolbar->Free();
    }
}

TEST_F(Toolbar, ControlsOnItTakePartThroughControlItems)
{
    TTestToolbar* toolbar = AddToolbar(top, {"One"});
    // The form owns this edit and the toolbar only becomes its parent, so it can leave the toolbar
    // and live on.
    auto* edit = new TEdit(form);
    edit->SetBounds(0, 0, 80, 22);
    edit->SetParent(toolbar);
    TBarControlItem* wrapper = toolbar->FindWrapper(edit);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(toolbar->Items()->IndexOf(wrapper), 1) << "appended after the items";
    EXPECT_GE(edit->Left(), toolbar->View()->Viewers(0)->BoundsRect().Right) << "laid out after the button";
    edit->SetParent(form);
    EXPECT_EQ(toolbar->FindWrapper(edit), nullptr);
    EXPECT_EQ(toolbar->Items()->Count(), 1) << "the item went";
    EXPECT_EQ(edit->Parent(), form) << "the control stays";
}

TEST_F(Toolbar, AToolbarWithAControlOnItIsFreedWhole)
{
    TTestToolbar* toolbar = AddToolbar(top, {"One"});
    // Here the toolbar is owner and parent at once, so freeing it has to take down the edit as
    // well as the item that wraps it.
    auto* edit = new TEdit(toolbar);
    edit->SetParent(toolbar);
    ASSERT_NE(toolbar->FindWrapper(edit), nullptr);
    toolbar->Free(); // the control leaves the toolbar after its items went
    EXPECT_EQ(top->ControlCount(), 0);
}

TEST_F(Toolbar, TheHintFollowsTheHotItem)
{
    TTestToolbar* toolbar = AddToolbar(top, {"One", "Two"});
    toolbar->Items()->Items(0)->SetHint("First|The first button");
    toolbar->Items()->Items(1)->SetHint("Second|Only in menus");
    toolbar->Items()->Items(1)->SetOptions({tboLongHintInMenuOnly});
    // Reads the bounds at each call, so the point follows the current layout.
    auto centre = [&](int i) {
        const TRect r = toolbar->View()->Viewers(i)->BoundsRect();
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    };
    MouseMove(toolbar, centre(0));
    EXPECT_EQ(toolbar->Hint(), "First|The first button");
    MouseMove(toolbar, centre(1));
    // The option silences the whole hint on a toolbar, the short part before the bar included. An
    // empty text also shows that the hint of the first button did not linger.
    EXPECT_EQ(toolbar->Hint(), "");
    // Back to the first button, so that there is a hint and a selection for the move onto the
    // frame to clear.
    MouseMove(toolbar, centre(0));
    FrameMouseMove(toolbar, {0, 0});
    EXPECT_EQ(toolbar->Hint(), "") << "the frame has no item";
    EXPECT_EQ(toolbar->View()->Selected(), nullptr);
}

TEST_F(Toolbar, AltLetterOnAPlainToolbarOpensOnlyAUniqueItem)
{
    TBeepCounter beeps;
    // R belongs to one item, while P is claimed by both Pause and Print.
    TTestToolbar* toolbar = AddToolbar(top, {"&Run", "&Pause", "&Print"});
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(0, 100, 100, 22);
    // The keys go to an edit outside the toolbar, so the toolbar has to pick up the accelerator
    // without having the focus.
    edit->SetFocus();
    Press(edit, "A-r");
    Pump();
    EXPECT_EQ(clicked, (std::vector<std::string>{"&Run"}));
    Press(edit, "A-p");
    Pump();
    // The single entry is still the one from Run.
    EXPECT_EQ(clicked.size(), 1u) << "two share the accelerator: nothing opens";
    EXPECT_EQ(beeps.Count(), 1) << "the key goes on to the form, which has no menu for it";
    EXPECT_FALSE(toolbar->View()->State().Contains(vsModal));
}

TEST_F(Toolbar, BeingAMenuBarSwitchesItsSettingsAndHooks)
{
    TTestToolbar* toolbar = AddToolbar(top, {"&File"});
    // The starting value, checked so that the change to wrapping below is known to come from
    // SetMenuBar.
    EXPECT_EQ(toolbar->ShrinkMode(), tbsmChevron);
    toolbar->SetMenuBar(true);
    EXPECT_TRUE(toolbar->FullSize());
    EXPECT_EQ(toolbar->ShrinkMode(), tbsmWrap);
    EXPECT_FALSE(toolbar->CloseButton());
    EXPECT_TRUE(toolbar->ProcessShortCuts());
    EXPECT_TRUE(toolbar->ControlStyle().Contains(csMenuEvents));
    EXPECT_TRUE(toolbar->View()->Style().Contains(vsMenuBar));
    EXPECT_TRUE(HookInstalled(htGetMessage));
    EXPECT_EQ(MainWindowHookToolbars(), (std::vector<TBarCustomToolbar*>{toolbar}));
    // Switching back has to undo the short cuts and remove both hooks, or the toolbar would go on
    // seeing messages as a menu bar.
    toolbar->SetMenuBar(false);
    EXPECT_FALSE(toolbar->ProcessShortCuts());
    EXPECT_FALSE(HookInstalled(htGetMessage));
    EXPECT_TRUE(MainWindowHookToolbars().empty());
    // Switched on again by itself, so that the toolbar is freed with the setting still active.
    toolbar->SetProcessShortCuts(true);
    toolbar->Free();
    EXPECT_TRUE(MainWindowHookToolbars().empty()) << "a toolbar that goes leaves the hook";
}

TEST_F(Toolbar, ViewsAndChevronsBelongToToolbarsOnly)
{
    // The form is passed as owner where a toolbar is required, and the constructor rejects it with
    // an exception.
    EXPECT_THROW(TBarToolbarView(form, nullptr, nullptr, nullptr, true, false, false), EInvalidCast);
    // The braces matter: with parentheses this statement would declare a variable named form
    // instead of constructing an item from it.
    EXPECT_THROW(TBarChevronItem{form}, EInvalidCast);
    TTestToolbar* toolbar = AddToolbar(top, {});
    EXPECT_EQ(toolbar->ChevronHint(), "More Buttons|");
    toolbar->SetChevronHint("Tools & more|Shows the tools that do not fit");
    // The caption is the part of the hint before the bar, with its ampersand doubled so that it
    // shows as a character and does not mark an accelerator.
    EXPECT_EQ(toolbar->ChevronItem()->Caption(), "Tools && more");
}

} // namespace
