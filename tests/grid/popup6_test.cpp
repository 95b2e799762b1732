/*
 * Opens the popup list of a combo box with calls, clicks and keys, and checks where it stands, how
 * high it is, what closes it and which items the paging keys choose. The fixture shares one combo,
 * and its inherited events log and freed counter show which handlers ran and when a closed popup
 * was destroyed. Closing and destroying are separate steps: a test has to call Pump before it can
 * expect freed to grow.
 */
#include "combo_form.h"
#include "paint_test_support.h"

#include "controls/grid/edits6/popup_control6.h"
#include "drop_down_checks.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/windows/window_functions.h"

#include <functional>

namespace {

class Popup6 : public ComboForm
{
protected:
    // Replaces whatever items the fixture put in. Index i then reads "Line i+1", and a count of 0
    // leaves the list empty.
    void SetLines(int count)
    {
        combo->Items()->Clear();
        for (int i = 0; i < count; ++i)
            combo->Items()->Add("Line " + std::to_string(i + 1));
    }
};

} // namespace

TEST_F(Popup6, HangsBelowItsEditOrAboveItAtTheScreenBottom)
{
    TGxStringsPopupControl6* list = DropDown();
    const TRect edit = ScreenRectOf(combo);
    EXPECT_EQ(ScreenRectOf(list).Left, edit.Left);
    EXPECT_EQ(ScreenRectOf(list).Top, edit.Bottom);
    EXPECT_EQ(list->Width(), combo->Width()); // ListWidth 0: as wide as the edit
    combo->SetDroppedDown(false);

    // Given its own width, the list need no longer match the edit on both sides, so only the right
    // edges are compared.
    combo->SetPopupAnchor(PopupAnchor::paRight);
    combo->SetListWidth(120);
    list = DropDown();
    EXPECT_EQ(ScreenRectOf(list).Right, edit.Right);
    EXPECT_EQ(list->Width(), 120);
    combo->SetDroppedDown(false);

    const TRect work = Screen->MonitorFromRect(edit)->WorkareaRect();
    // Moves the form to 5 pixels above the end of the work area and the edit's top to room pixels
    // above the end of the client area. The list then has no room below, so its bottom has to meet
    // the edit's top.
    for (const int room : {40, 10}) {
        form->SetTop(work.Bottom - form->Height() - 5);
        combo->SetTop(form->ClientHeight() - room);
        list = DropDown();
        EXPECT_EQ(ScreenRectOf(list).Bottom, ScreenRectOf(combo).Top) << room;
        combo->SetDroppedDown(false);
    }
}

TEST_F(Popup6, ListIsAsHighAsItsShownItems)
{
    // The client height is the number of shown items times the item height, with 8 items shown at
    // most: 3 * 13 = 39, and 20 lines give 8 * 13 = 104 with a scroll bar. Exactly 8 lines fit
    // without a bar. An empty list keeps a height of 2, and an item height of 0 gives 3 * 1 = 3.
    const struct
    {
        int lines, itemHeight, clientHeight;
        bool bar;
    } cases[] = {
        {3, 13, 39, false}, {20, 13, 104, true}, {8, 13, 104, false}, {0, 13, 2, false}, {3, 0, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        SetLines(c.lines);
        combo->SetItemHeight(c.itemHeight); // below 1 counts as 1
        TGxStringsPopupControl6* list = DropDown();
        EXPECT_EQ(list->ClientHeight(), c.clientHeight);
        EXPECT_EQ(list->VertScrollBar()->Showing(), c.bar);
        // The two client rows of an empty list have to be filled with the list's own colour. The
        // rectangle leaves out one pixel of border at the left, right and top, hence 2 rows of
        // Width - 2 pixels.
        if (c.lines == 0) {
            list->SetColor(clYellow);
            auto picture = Render(list);
            EXPECT_EQ(CountPixels(*picture, {1, 1, list->Width() - 1, 3}, clYellow), 2 * (list->Width() - 2));
        }
        combo->SetDroppedDown(false);
    }
}

TEST_F(Popup6, PressOutsideClosesReleaseOnAnItemChooses)
{
    // The popup takes the mouse when it opens away from the pointer: put the pointer where the press comes,
    // wherever an earlier test left it.
    MouseMove(form, {250, 100});
    DropDown();
    MouseDown(form, {250, 100}); // the popup holds the mouse: it hears the press
    EXPECT_FALSE(combo->DroppedDown());
    MouseUp(form, {250, 100});
    // The list is closed here but its object still exists; it goes only when the waiting messages
    // are handled.
    EXPECT_EQ(freed, 0);
    Pump();
    EXPECT_EQ(freed, 1);

    TGxStringsPopupControl6* list = DropDown();
    events.clear();
    // Moving over an item only makes it hot. The choice comes with the click, which here lands on
    // a different item.
    MouseMove(list, ItemPoint(list, 1));
    EXPECT_EQ(list->HotIndex(), 1);
    Click(list, ItemPoint(list, 2));
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "Banana");
    EXPECT_FALSE(combo->DroppedDown());
    // The choice is reported before the closing, and the popup still exists in both handlers.
    EXPECT_EQ(events, (std::vector<std::string>{"select Banana (popup alive)", "close up (popup alive)"}));
    EXPECT_EQ(freed, 1);
    Pump();
    EXPECT_EQ(freed, 2);
}

TEST_F(Popup6, PagingIsTheSameBothWays)
{
    SetLines(20);
    combo->SetItemIndex(0);
    // With 20 items and pages of 8 the steps are 0, 7, 15 and then 23, cut to 19. At 19 the list
    // shows items 12 to 19, so PgUp goes first to 12, then to 12 - 8 = 4, then to 0.
    TGxStringsPopupControl6* list = DropDown();
    // The keys go to the combo, not to the list: the combo steers its open list.
    const auto page = [&](const char* key) {
        Press(combo, key);
        return combo->ItemIndex();
    };
    EXPECT_EQ(page("PgDn"), 7);  // to the last shown item
    EXPECT_EQ(page("PgDn"), 15); // a page further
    EXPECT_EQ(list->VertScrollBar()->Position(), 8);
    EXPECT_EQ(page("PgDn"), 19);
    EXPECT_EQ(page("PgDn"), 19); // the last item stays chosen
    EXPECT_EQ(page("PgUp"), 12); // to the first shown item
    EXPECT_EQ(page("PgUp"), 4);
    EXPECT_EQ(page("PgUp"), 0);
    EXPECT_EQ(page("PgUp"), 0);
    EXPECT_TRUE(combo->DroppedDown());
}

TEST_F(Popup6, NoPopupIsFreedWhileItsHandlersRun)
{
    // Each entry closes the list by another route and names the events expected from it. Enter,
    // Esc and Tab choose nothing new, so they send no "select".
    const struct
    {
        const char* name;
        std::function<void()> close;
        std::vector<std::string> expected;
    } closings[] = {
        {"page down, the focus moved away in OnSelect",
         [this] {
             combo->OnSelect = [this](TObject*) {
                 events.push_back("select " + combo->Text() + PopupAlive());
                 // Losing the focus closes the list while the key that made the choice is still
                 // being handled. A popup destroyed at this point would be gone before the code
                 // that called OnSelect returns.
                 other->SetFocus();
             };
             Press(combo, "PgDn");
         },
         {"select Banana (popup alive)", "close up (popup alive)"}},
        {"Enter", [this] { Press(combo, "Enter"); }, {"close up (popup alive)"}},
        {"Esc", [this] { Press(combo, "Esc"); }, {"close up (popup alive)"}},
        {"Tab with AutoDropDown",
         [this] {
             combo->SetAutoDropDown(true);
             Press(combo, "Tab");
         },
         {"close up (popup alive)"}},
        {"release on an item, the focus moved away in OnSelect",
         [this] {
             combo->OnSelect = [this](TObject*) {
                 events.push_back("select " + combo->Text() + PopupAlive());
                 other->SetFocus();
             };
             // Looked up when the closure runs, because the list it clicks is opened only after
             // the table has been built.
             auto* list = dynamic_cast<TGxStringsPopupControl6*>(lastPopup);
             Click(list, ItemPoint(list, 1));
         },
         {"select Apricot (popup alive)", "close up (popup alive)"}},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.name);
        // An earlier entry may have left the focus on the other control, and the keys need it on
        // the combo.
        combo->SetFocus();
        combo->SetItemIndex(0);
        DropDown();
        // Cleared after the list has opened, so that only what the closing causes is compared.
        events.clear();
        freed = 0;
        c.close();
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(freed, 0);
        Pump();
        EXPECT_EQ(freed, 1);
        // Puts back the plain logging handler and the option, since some entries replace them and
        // the next one uses the same combo.
        combo->OnSelect = [this](TObject*) { events.push_back("select " + combo->Text() + PopupAlive()); };
        combo->SetAutoDropDown(false);
    }
}

// The list opens wholly on the work area beside an edit near any of its edges: below, above, or shortened to
// whole rows on the side with more room, where its page is the rows it shows; the last of them can be
// clicked.
TEST_F(Popup6, TheListOpensOnTheWorkAreaNearEveryEdge)
{
    constexpr int Lines = 45;
    constexpr int ListWidth = 200;
    SetLines(Lines);
    combo->SetListWidth(ListWidth);
    const TRect area = WorkAreaOf(combo);
    using enum TGxPopupAnchor;
    // Rows is the wanted number of shown rows. The last case asks for all 45 with the edit near
    // the middle of the work area, so the list has to be shortened.
    const struct
    {
        const char* Name;
        TPoint Place;
        TGxPopupAnchor Anchor;
        int Rows;
    } cases[] = {
        {"top left corner", {area.Left, area.Top}, paLeft, 8},
        {"bottom edge", {area.Left + 100, area.Bottom - combo->Height()}, paLeft, 8},
        {"bottom right corner", {area.Right - 40, area.Bottom - combo->Height() - 5}, paLeft, 8},
        {"left edge, the list's right edge at the edit's", {area.Left, area.Top + 100}, paRight, 8},
        {"too tall for either side", {area.Left + 100, area.Top + area.Height() / 2 - 40}, paLeft, Lines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        combo->SetPopupAnchor(c.Anchor);
        combo->SetDropDownCount(c.Rows);
        combo->SetItemIndex(0);
        MoveControlTo(combo, c.Place);
        const TRect edit = ScreenRectOf(combo);
        Click(combo->Button(), Button());
        ASSERT_TRUE(combo->DroppedDown());
        auto* list = dynamic_cast<TGxStringsPopupControl6*>(combo->PopupControl());
        EXPECT_TRUE(OpensBeside(list, edit));
        // The anchor gives the wanted left edge and the work area limits it. An edit 40 pixels
        // from the right edge would let a 200-pixel list stick out by 160, so the list is moved
        // left to area.Right - 200.
        const int wantedLeft = c.Anchor == paLeft ? edit.Left : edit.Right - ListWidth;
        EXPECT_EQ(ScreenRectOf(list).Left, std::clamp(wantedLeft, area.Left, area.Right - ListWidth));
        // The integer division drops a partly shown row, so the product equals the height only for
        // whole rows: with 13-pixel items, 110 pixels would give 8 rows and 104.
        const int shown = list->ClientHeight() / list->ItemHeight();
        EXPECT_EQ(list->ClientHeight(), shown * list->ItemHeight()) << "whole rows";
        EXPECT_EQ(list->PageItemCount(), std::min(shown, c.Rows));
        EXPECT_TRUE(list->VertScrollBar()->Showing());
        // Item 0 is chosen on opening, so the list starts at its top and the last visible row is
        // item shown - 1.
        Click(list, ItemPoint(list, shown - 1));
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_EQ(combo->ItemIndex(), shown - 1);
    }
}

// Esc closes the open list, however it was opened, and goes no further: the form's own Esc command runs only
// for an Esc pressed while no list is open.
TEST_F(Popup6, EscClosesTheOpenListBeforeTheFormsEscCommand)
{
    // Set up once for both rounds, so a single run in either of them would show in the count.
    const TFormEscCommand formEscape(form);
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "opened by a click" : "opened by Alt+Down");
        combo->SetItemIndex(1);
        if (byClick)
            Click(combo->Button(), Button());
        else
            Press(combo, "A-Down");
        ASSERT_TRUE(combo->DroppedDown());
        Press(combo, "Esc");
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_EQ(combo->Text(), "Apricot");
        EXPECT_EQ(formEscape.Runs(), 0);
    }
    // The same key with the list closed does reach the form, which proves that the command was
    // working while the count stayed at 0.
    Press(combo, "Esc");
    EXPECT_EQ(formEscape.Runs(), 1);
}
