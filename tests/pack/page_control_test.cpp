/*
 * Drives a tabbed page control on a test form with simulated mouse and keyboard input, then checks
 * its geometry, its active page and the pixels it paints. PlaceControl gives plain pages with the
 * buttons as they come, and PlaceFormatControl builds on it with fixed colours and a lowered
 * inactive tab. The tests ask the control for its tab rectangles, aim at their centres and read
 * the outcome from the active index or a rendered bitmap. A bitmap holds the look at the moment of
 * Render, so each change of state needs a new one.
 */
#include "controls/pack/pages/page_control.h"

#include "form_fixture.h"
#include "platform/gui/core/exceptions.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/windows/window_functions.h"

namespace {

// TColor is 0xBBGGRR, so ActiveTab has blue C0, green 80 and red 40. The four values differ from
// one another, which lets a single pixel tell the strip, the inactive face, its border and the
// active face apart.
constexpr TColor TabsBackground = 0xF0F0F0, InactiveTab = 0xE0E0E0, InactiveBorder = 0x909090,
                 ActiveTab = 0xC08040;

class PageControls : public FormFixture
{
protected:
    // Bounds takes left, top, width and height, so the default control is 320 wide and 240 high;
    // the literal numbers in the tests follow from that size. The pointer is parked at the end so
    // that no tab starts out hot.
    TKVGxPageControl6* PlaceControl(int pages, TRect bounds = Bounds(10, 10, 320, 240))
    {
        auto* control = Place<TKVGxPageControl6>(bounds);
        for (int i = 0; i < pages; ++i) {
            auto* page = new TKVGxPageSheet6(form);
            // The parent puts the page into the control's list. The owner given to the constructor
            // does not, as the foreign page in the closing test shows.
            page->SetParent(control);
            page->SetCaption(i == 0 ? "AVI" : i == 1 ? "MPG" : "Page " + std::to_string(i));
        }
        ParkMouse();
        return control;
    }
    // The video-format control of the main window: top tabs, no buttons, inactive tabs 2 pixels lower.
    TKVGxPageControl6* PlaceFormatControl()
    {
        TKVGxPageControl6* control = PlaceControl(2);
        // With an empty set there are no close and list buttons to take room from the tabs.
        control->SetVisibleButtons({});
        // A negative delta lowers an inactive tab: its face starts 2 rows below the top of its
        // rectangle, while the rectangle keeps its full height.
        control->SetInactiveTabsHeightDelta(-2);
        control->SetTabsBackgroundColor(TabsBackground);
        for (int i = 0; i < 2; ++i) {
            TKVGxPageSheet6* page = control->GetPage(i);
            page->SetTabInactiveBgColor(InactiveTab);
            page->SetTabActiveBgColor(ActiveTab);
            page->SetColor(0xFAFAFA);
            for (TKVGxTabBorder* side : page->TabInactiveBorders()->Sides())
                side->SetColor(InactiveBorder);
        }
        control->SetActivePageIndex(0);
        return control;
    }
    // Halves are rounded down: Bounds(4, 32, 88, 24) gives (48, 44).
    static TPoint Centre(const TRect& r) { return {r.Left + r.Width() / 2, r.Top + r.Height() / 2}; }
};

} // namespace

TEST_F(PageControls, TabRectanglesOnEachSide)
{
    TKVGxPageControl6* control = PlaceControl(2);
    control->SetVisibleButtons({});
    const TSize first = control->GetPageTabSize(0);
    EXPECT_EQ(first.cy, 24) << "TabsHeight and the padding";
    // Across, the strip runs from 8 to 320 - 8 = 312, and down from 4 to 4 + 24 = 28. The pages
    // begin at 30, after 2 more rows.
    EXPECT_EQ(control->GetTabsStripRect(), (TRect{8, 4, 312, 28}));
    EXPECT_EQ(control->GetTabRect(control->GetPage(0)), Bounds(8, 4, first.cx, 24));
    EXPECT_EQ(control->GetTabRect(control->GetPage(1)).Left, 8 + first.cx);
    EXPECT_EQ(control->GetPage(0)->Top(), 30) << "the pages start below the tabs area and its separator";

    // A top or bottom tab is as wide as its caption needs, so first.cx comes from the control,
    // while side tabs are 88 wide for both captions. The bottom strip starts at 240 - 4 - 24 = 212
    // and the right one at 320 - 4 - 88 = 228. An empty secondTab leaves the second tab unchecked
    // for that location.
    const struct
    {
        TGxTabsLocation location;
        TRect firstTab, secondTab;
    } cases[] = {
        {tbBottom, Bounds(8, 212, first.cx, 24), {}},
        {tbLeft, Bounds(4, 8, 88, 24), Bounds(4, 32, 88, 24)},
        {tbRight, Bounds(228, 8, 88, 24), Bounds(228, 32, 88, 24)},
    };
    for (const auto& c : cases) {
        control->SetTabsLocation(c.location);
        EXPECT_EQ(control->GetTabRect(control->GetPage(0)), c.firstTab) << "location " << c.location;
        if (c.secondTab.Width() > 0) {
            EXPECT_EQ(control->GetTabRect(control->GetPage(1)), c.secondTab) << "location " << c.location;
        }
        // Hit testing has to agree with the rectangles, or a click would reach another tab than
        // the one drawn there.
        EXPECT_EQ(control->GetTabAtPos(Centre(c.firstTab)), control->GetPage(0));
    }
    // The loop ends on tbRight, so the tabs take 88 + 4 = 92 pixels and the separator 2, which
    // leaves 226 for the page.
    EXPECT_EQ(control->GetPage(0)->Width(), 320 - 92 - 2) << "right tabs take the right edge";
    EXPECT_EQ(control->GetTabAtPos({2, 2}), nullptr);
}

TEST_F(PageControls, ActivatingATabScrollsItIntoTheStrip)
{
    TKVGxPageControl6* control = PlaceControl(3, Bounds(10, 10, 150, 120));
    control->SetVisibleButtons({});
    for (int i = 0; i < 3; ++i)
        control->GetPage(i)->SetCaption("A long caption " + std::to_string(i));
    const TRect strip = control->GetTabsStripRect();
    control->SetActivePageIndex(2);
    // Scrolling stops as soon as the tab is whole: one beyond the right end comes to rest with its
    // right edge on the strip's, and one off the left end with its left edge there. For the first
    // tab that is position 0.
    EXPECT_EQ(control->GetTabRect(control->GetPage(2)).Right, strip.Right);
    EXPECT_GT(control->ScrollPosition(), 0);
    control->SetActivePageIndex(0);
    EXPECT_EQ(control->GetTabRect(control->GetPage(0)).Left, strip.Left);
    EXPECT_EQ(control->ScrollPosition(), 0);

    // The position is already 0 from the step before, so the check shows that activating page 2
    // leaves it alone.
    control->SetPreciseScrolling(false);
    control->SetActivePageIndex(2);
    EXPECT_EQ(control->ScrollPosition(), 0) << "no scrolling without precise scrolling";
}

TEST_F(PageControls, ADisabledTabIsReachedByKeysOnly)
{
    TKVGxPageControl6* control = PlaceControl(3);
    control->SetVisibleButtons({});
    control->SetActivePageIndex(0);
    TKVGxPageSheet6* disabled = control->GetPage(1);
    disabled->SetTabEnabled(false);
    const TPoint onDisabled = Centre(control->GetTabRect(disabled));
    MouseMove(control, onDisabled);
    EXPECT_EQ(control->HotPageTab(), nullptr) << "never hot";
    Click(control, onDisabled);
    EXPECT_EQ(control->ActivePageIndex(), 0) << "not by a click";
    // The arrow keys step by index and stop on disabled pages: 0 to 1, then 1 to 2. The third
    // press stays at 2, since the arrows do not wrap.
    Press(control, "Right");
    EXPECT_EQ(control->ActivePage(), disabled);
    Press(control, "Right");
    Press(control, "Right");
    EXPECT_EQ(control->ActivePageIndex(), 2) << "the last page stays";
    Press(control, "Left");
    EXPECT_EQ(control->ActivePageIndex(), 1);

    // An enabled tab does become hot, so the null above was due to the disabled tab and not to a
    // lost mouse move.
    MouseMove(control, Centre(control->GetTabRect(control->GetPage(2))));
    EXPECT_EQ(control->HotPageTab(), control->GetPage(2));
}

TEST_F(PageControls, ClicksReportTheTabAndDraggingMovesThePage)
{
    TKVGxPageControl6* control = PlaceControl(3);
    control->SetVisibleButtons({});
    std::vector<int> clicked;
    // The index is stored at the time of the click, because dragging changes it later.
    control->OnTabClick = [&](TObject*, TKVGxPageSheet6* page, TMouseButton, TShiftState, int, int) {
        clicked.push_back(page->Index());
    };
    TKVGxPageSheet6* first = control->GetPage(0);
    // Both points are taken before the drag; once the tabs change places, the rectangles belong to
    // other pages.
    const TPoint start = Centre(control->GetTabRect(first));
    const TPoint third = Centre(control->GetTabRect(control->GetPage(2)));
    MouseMove(control, start);
    Click(control, start);
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_EQ(control->ActivePage(), first);

    // A drag begins only when the pointer has gone more than 5 pixels with the button held: 3
    // leaves the order alone and 8 starts it. The move over the third tab then picks the new
    // place.
    MouseDown(control, start);
    MouseMove(control, {start.X + 3, start.Y}, {ssLeft});
    EXPECT_EQ(first->Index(), 0) << "not yet past 5 pixels";
    MouseMove(control, {start.X + 8, start.Y}, {ssLeft});
    MouseMove(control, third, {ssLeft});
    MouseUp(control, third);
    EXPECT_EQ(first->Index(), 2) << "the active page moved to the third place";
    EXPECT_EQ(control->ActivePageIndex(), 2);
    // The cursor of Screen applies to the whole application, so a drag must put it back when it
    // ends.
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(PageControls, WithoutTabMovingADragNeverReorders)
{
    TKVGxPageControl6* control = PlaceFormatControl();
    control->SetTabMoving(false);
    TKVGxPageSheet6* mpg = control->GetPage(1);
    const TPoint from = Centre(control->GetTabRect(mpg));
    const TPoint to = Centre(control->GetTabRect(control->GetPage(0)));
    MouseDown(control, from);
    // Ten pixels are past the drag threshold, so only the TabMoving switch can be what keeps the
    // order. The press still activates the MPG page, which was not active before.
    MouseMove(control, {from.X - 10, from.Y}, {ssLeft});
    MouseMove(control, to, {ssLeft});
    MouseUp(control, to);
    EXPECT_EQ(mpg->Index(), 1) << "profiles record the format by page index";
    EXPECT_EQ(control->ActivePage(), mpg);
}

TEST_F(PageControls, ClosingAsksFirstAndHidesOrFreesThePage)
{
    TKVGxPageControl6* control = PlaceControl(3);
    // A null page and a page outside the control raise exceptions. A false result means something
    // else: the query refused the close.
    EXPECT_THROW(control->ClosePage(nullptr), EInvalidOperation);
    auto* foreign = new TKVGxPageSheet6(form);
    try {
        control->ClosePage(foreign);
        // ADD_FAILURE records a failure without throwing, so the handler below sees only what
        // ClosePage throws.
        ADD_FAILURE() << "a page of no page control";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "PageSheet can not be found");
    }

    control->SetActivePageIndex(1);
    bool allow = false;
    // The handler holds allow by reference, so setting the variable later changes the answer
    // without a new handler.
    control->OnPageCloseQuery = [&](TObject*, TKVGxPageSheet6*, bool& canClose) { canClose = allow; };
    // The close button acts on the active page, here page 1. Its rectangle serves for both clicks.
    const TPoint close = Centre(control->GetCloseButtonRect());
    Click(control, close);
    EXPECT_TRUE(control->GetPage(1)->TabVisible()) << "refused";
    EXPECT_FALSE(control->ClosePage(control->GetPage(1)));

    allow = true;
    Click(control, close);
    EXPECT_FALSE(control->GetPage(1)->TabVisible());
    EXPECT_EQ(control->ActivePageIndex(), 1) << "a hidden active page stays shown without a tab";

    // With caDestroy a close frees the page, so a pointer to it must not be used afterwards. The
    // count falls from 3 to 2 because page 1 is merely hidden and still counts.
    control->SetCloseButtonAction(CloseButtonActions::caDestroy);
    EXPECT_TRUE(control->ClosePage(control->GetPage(2)));
    EXPECT_EQ(control->Count(), 2);
}

TEST_F(PageControls, TheTabListShowsTheVisibleTabs)
{
    TKVGxPageControl6* control = PlaceControl(4);
    // Each page stands for one case: 0 is plain, 1 is disabled, 2 has no tab and 3 has an empty
    // caption.
    control->GetPage(1)->SetTabEnabled(false);
    control->GetPage(2)->SetTabVisible(false);
    control->GetPage(3)->SetCaption("");
    Pump();
    const std::unique_ptr<TBitmap> cold = Render(control);
    const TRect close = control->GetCloseButtonRect();
    MouseMove(control, Centre(close));
    Pump();
    const std::unique_ptr<TBitmap> hot = Render(control);
    SaveScreenshot(*hot, "page_control_buttons", 2);
    // The point just inside the button is compared with row 1 of the same column. Equal colours
    // there mean that the button has no face of its own.
    const TPoint corner{close.Left + 1, close.Top + 1};
    EXPECT_EQ(cold->Canvas()->Pixels(corner.X, corner.Y), cold->Canvas()->Pixels(corner.X, 1))
        << "a close button away from the pointer has no face";
    EXPECT_NE(hot->Canvas()->Pixels(corner.X, corner.Y), hot->Canvas()->Pixels(corner.X, 1))
        << "the one under it has";
    const TRect mpg = control->GetTabRect(control->GetPage(1));
    EXPECT_GT(CountPixels(*hot, mpg, ColorToRGB(clGrayText)), 0) << "a disabled tab's caption in grey";
    EXPECT_EQ(CountPixels(*hot, mpg, ColorToRGB(clWindowText)), 0);
    const TRect unnamed = control->GetTabRect(control->GetPage(3));
    EXPECT_EQ(unnamed.Left, mpg.Right) << "the hidden tab takes no room";
    EXPECT_GT(CountPixels(*hot, unnamed, ColorToRGB(clWindowText)), 10) << "the caption of an unnamed tab";
    std::vector<std::string> entries;
    // The answer must be set up before the click that opens the menu. Hidden page 2 is not among
    // the entries, and the empty caption is listed as "<default>".
    AnswerNextMenu("MPG", &entries);
    Click(control, Centre(control->GetTabsPopupButtonRect()));
    EXPECT_EQ(entries, (std::vector<std::string>{"AVI", "MPG", "<default>"}));
    EXPECT_EQ(control->ActivePageIndex(), 1) << "a disabled tab can be chosen from the list";
}

TEST_F(PageControls, InactiveTabsAreLowerAndDisabledCaptionsGrey)
{
    TKVGxPageControl6* control = PlaceFormatControl();
    Pump();
    const std::unique_ptr<TBitmap> avi = Render(control);
    SaveScreenshot(*avi, "page_control_avi", 2);
    const TRect active = control->GetTabRect(control->GetPage(0));
    const TRect inactive = control->GetTabRect(control->GetPage(1));
    const int x = inactive.Left + 2;
    EXPECT_EQ(avi->Canvas()->Pixels(active.Left + 2, active.Top), ActiveTab) << "the active tab from the top";
    EXPECT_EQ(avi->Canvas()->Pixels(x, inactive.Top + 1), TabsBackground) << "the inactive one 2 lower";
    EXPECT_EQ(avi->Canvas()->Pixels(x, inactive.Top + 2), InactiveBorder) << "its top border";
    EXPECT_EQ(avi->Canvas()->Pixels(x, inactive.Top + 5), InactiveTab);
    // Bottom is exclusive, so this is the first row below the tab. The separator there takes the
    // active tab's colour.
    EXPECT_EQ(avi->Canvas()->Pixels(active.Left + 2, active.Bottom), ActiveTab) << "the separator";

    control->SetActivePageIndex(1);
    Pump();
    const std::unique_ptr<TBitmap> mpg = Render(control);
    SaveScreenshot(*mpg, "page_control_mpg", 2);
    const TRect mpgTab = control->GetTabRect(control->GetPage(1));
    const TRect aviTab = control->GetTabRect(control->GetPage(0));
    EXPECT_EQ(mpg->Canvas()->Pixels(mpgTab.Left + 2, mpgTab.Top), ActiveTab) << "the MPG tab is up now";
    EXPECT_EQ(mpg->Canvas()->Pixels(aviTab.Left + 2, aviTab.Top + 1), TabsBackground)
        << "and the AVI one lower";
    EXPECT_EQ(mpg->Canvas()->Pixels(aviTab.Left + 2, aviTab.Top + 5), InactiveTab);

    control->GetPage(0)->SetTabEnabled(false);
    Pump();
    const std::unique_ptr<TBitmap> disabled = Render(control);
    // Page 0 is inactive by now, but its rectangle has not changed since the first rendering. The
    // inset keeps the tab's borders out of the count.
    const TRect caption{active.Left + 4, active.Top + 4, active.Right - 4, active.Bottom - 2};
    SaveScreenshot(*disabled, "page_control_disabled_tab", 2);
    EXPECT_GT(CountPixels(*disabled, caption, ColorToRGB(clGrayText)), 0);
    EXPECT_EQ(CountPixels(*disabled, caption, ColorToRGB(clWindowText)), 0) << "not the inactive text colour";
}

// The keyboard reaches the tabs by Tab, where the active tab shows the focus, moves between them by the
// arrows, and switches the page from any control on it by Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and
// Ctrl+PageUp, round the end; the focus goes along to the page shown.
TEST_F(PageControls, TheKeyboardReachesTheTabsAndSwitchesThePages)
{
    auto* before = Place<TEdit>(Bounds(10, 260, 100, 24));
    TKVGxPageControl6* control = PlaceFormatControl();
    control->SetHeight(200);
    std::vector<TEdit*> fields;
    for (int i = 0; i < 2; ++i) {
        auto* field = new TEdit(form);
        field->SetParent(control->GetPage(i));
        field->SetBounds(10, 10, 100, 24);
        fields.push_back(field);
    }
    const auto focused = [] { return FindControl(GetFocus()); };
    const auto [unfocused, withFocus] = TabInto(before, control, "page_control_focused");
    ASSERT_TRUE(withFocus) << "Tab reaches the tabs";
    // The tab's outline has about 2 * (width + height) pixels, half of them dotted. The bound asks
    // for only half of those, which leaves room for an inset frame.
    const TRect tab = control->GetTabRect(control->GetPage(0));
    // A dotted frame inside the tab: every other pixel of its edges.
    EXPECT_GT(PixelsThatDiffer(*unfocused, *withFocus), (tab.Width() + tab.Height()) / 2);
    for (int y = 0; y < withFocus->Height(); ++y)
        for (int x = 0; x < withFocus->Width(); ++x)
            if (withFocus->Canvas()->Pixels(x, y) != unfocused->Canvas()->Pixels(x, y)) {
                // The assertion ends the test at the first stray pixel, so a misplaced mark gives
                // one message and not thousands.
                ASSERT_TRUE(PtInRect(tab, {x, y}))
                    << "the focus mark is on the active tab, not at " << x << "," << y;
            }

    Press(control, "Right");
    EXPECT_EQ(control->ActivePageIndex(), 1);
    Press(control, "Left");
    EXPECT_EQ(control->ActivePageIndex(), 0);
    Press(control, "C-Tab");
    EXPECT_EQ(control->ActivePageIndex(), 1);
    EXPECT_EQ(focused(), control) << "the tabs keep the focus";

    // Each row starts from the page on which the row before ended, and the first starts from page
    // 1. Ctrl+Tab wraps from 1 to 0 in the first row and Ctrl+Shift+Tab from 0 to 1 in the fourth,
    // so the rows cannot be reordered freely.
    const struct
    {
        const char* Key;
        int Page;
    } switches[] = {{"C-Tab", 0}, {"C-Tab", 1}, {"CS-Tab", 0}, {"CS-Tab", 1}, {"C-PgUp", 0}, {"C-PgDn", 1}};
    fields[1]->SetFocus();
    Pump();
    for (const auto& s : switches) {
        // The focused control is looked up anew for each key, because every switch moves the focus
        // to the other page's field.
        Press(focused(), s.Key);
        EXPECT_EQ(control->ActivePageIndex(), s.Page) << s.Key;
        EXPECT_EQ(focused(), fields[s.Page]) << s.Key << ": the focus goes to the page shown";
    }
    Press(focused(), "C-e");
    EXPECT_EQ(control->ActivePageIndex(), 1) << "other keys switch nothing";

    // A page without a tab is passed over.
    auto* third = new TKVGxPageSheet6(form);
    third->SetParent(control);
    // The new page has index 2 and no tab, so Ctrl+Tab from page 1 skips it and wraps to 0.
    third->SetTabVisible(false);
    Press(focused(), "C-Tab");
    EXPECT_EQ(control->ActivePageIndex(), 0);
}
