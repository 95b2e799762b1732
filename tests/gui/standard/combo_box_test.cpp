/*
 * Drives a live combo box on a shown test form through key presses, mouse events, Win32-style
 * messages and property setters, and checks the item, text, events, painting and list window that
 * result. The fixture builds a form with one five-item box for each test, and its four handlers
 * append words to one shared string, so a test checks which events fired and in what order by
 * comparing text. Tests that press keys give the box the focus first and let pending events run,
 * because the focus decides where later keys go and how an edit face scrolls. The later tests move
 * the box around the work area and compare the screen rectangles of the box and its list.
 */
#include "drop_down_checks.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/standard/combo_box.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"
#include "text_input_support.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

namespace {

class ComboBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        form = ShowTestForm(400, 300);
        combo = new TComboBox(form);
        combo->SetBounds(10, 10, 150, 24);
        combo->SetParent(form);
        combo->Items()->SetCommaText("apple,banana,blueberry,cherry,date");
        combo->OnSelect = [this](TObject*) { events += "select "; };
        combo->OnChange = [this](TObject*) { events += "change "; };
        combo->OnDropDown = [this](TObject*) { events += "drop "; };
        combo->OnCloseUp = [this](TObject*) { events += "close "; };
        Pump();
    }
    // Only the form is freed. The combo box, like the extra edits some tests add, is created with
    // the form as its owner and is never freed on its own.
    void TearDown() override { form->Free(); }

    void Focus()
    {
        combo->SetFocus();
        Pump();
    }

    // The colour at a client point of a window painted into an image.
    static TColor PaintedAt(TWinControl* control, TPoint p)
    {
        // The image covers the whole window, frame included, so a client point has to be shifted
        // by the client area's offset within the window before its pixel is read.
        TBitmap image;
        image.SetSize(control->Width(), control->Height());
        control->PaintTo(*image.Canvas(), 0, 0);
        const TRect& client = control->Window().clientInWindow;
        return image.Canvas()->Pixels(client.Left + p.X, client.Top + p.Y);
    }

    TForm* form = nullptr;
    TComboBox* combo = nullptr;
    // Each handler adds its word with a trailing space and nothing clears the string by itself. A
    // test that cares only about later events calls events.clear() first, and expected strings end
    // in a space.
    std::string events;
};

} // namespace

TEST_F(ComboBoxTest, ItemIndexAndTextFollowEachOther)
{
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "banana");
    // The five items have indexes 0 to 4, so 5 is the first index past the end and -7 lies below
    // the valid range. Both clear the selection and the text instead of keeping "banana".
    for (int outside : {5, -7}) {
        combo->SetItemIndex(outside);
        EXPECT_EQ(combo->ItemIndex(), -1) << outside;
        EXPECT_EQ(combo->Text(), "") << outside;
    }
    EXPECT_EQ(combo->Perform(CB_SETCURSEL, 9, 0), CB_ERR);
    // The text is matched against the items without regard to case: "Cherry" finds "cherry" at
    // index 3.
    combo->SetText("Cherry");
    EXPECT_EQ(combo->ItemIndex(), 3);
    combo->SetText("kiwi");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "kiwi") << "a drop-down combo box keeps free text";
    EXPECT_EQ(events, "") << "the program's changes fire no events";

    combo->SetStyle(csDropDownList);
    combo->SetText("kiwi");
    EXPECT_EQ(combo->Text(), "") << "a list face shows items only";
    // Index 4 is "date". Deleting item 0 leaves four items, 0 to 3, so the stored index no longer
    // names an item and becomes -1.
    combo->SetItemIndex(4);
    combo->Items()->Delete(0);
    EXPECT_EQ(combo->ItemIndex(), -1) << "an index past the items is dropped";
    combo->SetItemIndex(0);
    combo->Items()->Insert(0, "zucchini");
    // The items are now zucchini, banana, blueberry, cherry, date. Sorting moves "zucchini" from 0
    // to 4 and puts "blueberry" at 1, where the search below finds it from the prefix "BL" in
    // another case. The start index -1 makes that search begin at the first item.
    combo->SetSorted(true);
    EXPECT_EQ(combo->Items()->Strings(4), "zucchini");
    EXPECT_EQ(combo->Perform(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BL")), 1);
    EXPECT_EQ(combo->Perform(CB_GETCOUNT, 0, 0), 5);
}

TEST_F(ComboBoxTest, KeysMoveTheSelectionAndSearchTheItems)
{
    combo->SetStyle(csDropDownList);
    Focus();
    struct Case
    {
        int start;
        std::vector<std::string> keys;
        int expected;
    };
    // A typed letter searches from the item after the current one: "b" from 0 finds banana (1),
    // and from 1 finds blueberry (2). Letters typed in a row form one prefix, so "bl" from 0 ends
    // on blueberry, not banana. A letter without a match leaves the item alone. The arrows stop at
    // the ends, and from no item at all Down goes to the first.
    const Case cases[] = {
        {0, {"Down"}, 1}, {-1, {"Down"}, 0}, {2, {"Up", "Up", "Up"}, 0},
        {0, {"End"}, 4},  {4, {"Home"}, 0},  {0, {"PgDn"}, 4},
        {0, {"=b"}, 1},   {1, {"=b"}, 2},    {0, {"=bl"}, 2},
        {2, {"=c"}, 3},   {0, {"=x"}, 0},
    };
    for (const Case& c : cases) {
        combo->SetItemIndex(c.start);
        Press(combo, "Home"); // forget the last search
        // Home has moved the selection to item 0, so the start item must be set again. Without
        // this, a case such as {1, "=b"} would start from the wrong item.
        combo->SetItemIndex(c.start);
        PressAll(combo, c.keys);
        EXPECT_EQ(combo->ItemIndex(), c.expected) << c.start << " " << testing::PrintToString(c.keys);
    }
    events.clear();
    combo->SetItemIndex(0);
    Press(combo, "Down");
    EXPECT_EQ(events, "select ");
    // The string still holds the "select " of the first Down, so only the "change " after it comes
    // from this second key.
    combo->OnSelect = nullptr;
    Press(combo, "Down");
    EXPECT_EQ(events, "select change ") << "without OnSelect a selection is a change";
}

TEST_F(ComboBoxTest, TheListDropsDownWithoutTakingTheFocus)
{
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(0);
    Focus();
    Press(combo, "F4");
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->Perform(CB_GETDROPPEDSTATE, 0, 0), 1);
    TWinControl* list = combo->ListControl();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list->Handle()));
    EXPECT_EQ(GetFocus(), combo->Handle());
    TRect listRect;
    TRect comboRect;
    GetWindowRect(list->Handle(), listRect);
    GetWindowRect(combo->Handle(), comboRect);
    // The list touches the box with no gap: the bottom of a rectangle is the first row below it,
    // which is where the list begins.
    EXPECT_EQ(listRect.Top, comboRect.Bottom);
    EXPECT_EQ(listRect.Left, comboRect.Left);

    Press(combo, "Down");
    EXPECT_EQ(combo->ItemIndex(), 1);
    // Down has already selected the item and fired "select " while the list was open. Enter only
    // closes the list, so no second "select " appears in the string.
    Press(combo, "Enter");
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(events, "drop select close ");

    events.clear();
    Press(combo, "A-Down");
    ASSERT_TRUE(combo->DroppedDown());
    list = combo->ListControl();
    // An item height that is not positive gives no usable row height here, so the box is asked by
    // message for the one it really uses.
    const int itemHeight = combo->ItemHeight() > 0 ? combo->ItemHeight()
                                                   : static_cast<int>(combo->Perform(CB_GETITEMHEIGHT, 0, 0));
    // Two pixels below the top of the fourth row, which is index 3. With rows 16 pixels high that
    // is y = 50, inside 48 to 63.
    SendMouse(list, QEvent::MouseMove, {5, itemHeight * 3 + 2});
    SendMouse(list, QEvent::MouseButtonPress, {5, itemHeight * 3 + 2});
    SendMouse(list, QEvent::MouseButtonRelease, {5, itemHeight * 3 + 2});
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(events, "drop select close ");

    combo->SetDroppedDown(true);
    Press(combo, "Esc");
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 3);
}

TEST_F(ComboBoxTest, EscapeGoesBackToTheItemChosenWhenTheListDroppedAndEnterKeepsTheNewOne)
{
    std::vector<unsigned> notes;
    const TWndMethod original = combo->WindowProc;
    combo->WindowProc = [&notes, original](TMessage& message) {
        if (message.Msg == CN_COMMAND)
            notes.push_back(TCommandView(message).NotifyCode);
        original(message);
    };
    struct Case
    {
        TComboBoxStyle style;
        int start;
        const char* end;
        int expected;
        std::vector<unsigned> notes;
    };
    // Two Downs lead from item 1 to 3, from -1 to 1 and from 0 to 2. Esc has to undo that move, so
    // it sends CBN_SELCHANGE before CBN_SELENDCANCEL. Enter keeps the item whose change was
    // already reported and sends only CBN_SELENDOK. CBN_CLOSEUP comes last in both.
    const Case cases[] = {
        {csDropDownList, 1, "Esc", 1, {CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}},
        {csDropDownList, 1, "Enter", 3, {CBN_SELENDOK, CBN_CLOSEUP}},
        {csDropDownList, -1, "Esc", -1, {CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}},
        {csDropDown, 0, "Esc", 0, {CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}},
        {csDropDown, 0, "Enter", 2, {CBN_SELENDOK, CBN_CLOSEUP}},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.style) + " " + std::to_string(c.start) + " " + c.end;
        combo->SetStyle(c.style);
        combo->SetItemIndex(c.start);
        Focus();
        Press(combo, "F4");
        ASSERT_TRUE(combo->DroppedDown()) << name;
        PressAll(combo, {"Down", "Down"});
        // The drop and the two Downs send notifications of their own. They are dropped here so
        // that the comparison covers just those of the closing key.
        notes.clear();
        Press(combo, c.end);
        EXPECT_FALSE(combo->DroppedDown()) << name;
        EXPECT_EQ(combo->ItemIndex(), c.expected) << name;
        EXPECT_EQ(combo->Text(), c.expected >= 0 ? combo->Items()->Strings(c.expected) : "") << name;
        EXPECT_EQ(notes, c.notes) << name;
    }
    // What the program heard last: the item it had before the list dropped.
    events.clear();
    // Up goes from 4 to 3 and fires the first "select ". Esc goes back from 3 to 4 and fires the
    // second, before "close ".
    combo->SetItemIndex(4);
    Press(combo, "F4");
    Press(combo, "Up");
    Press(combo, "Esc");
    EXPECT_EQ(events, "drop select select close ");
}

TEST_F(ComboBoxTest, TheEditFaceTakesFreeTextForTheComboBox)
{
    Focus();
    TCustomEdit* edit = combo->EditControl();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->Focused());
    EXPECT_TRUE(combo->Focused());
    EXPECT_EQ(form->ActiveControl(), combo) << "the form sees the combo box, not its edit";
    // Six characters typed in two calls give six "change " words, so each character counts, not
    // each call. The finished text equals item 3, which becomes the current item without a "select
    // ".
    PressAll(edit, {"=che", "=rry"});
    EXPECT_EQ(combo->Text(), "cherry");
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_EQ(events, "change change change change change change ") << "every character typed is a change";
    events.clear();
    Press(edit, "Down");
    EXPECT_EQ(combo->Text(), "date");
    EXPECT_EQ(events, "select ");

    combo->SetMaxLength(3);
    // Ctrl+A selects the old text so that typing replaces it. The limit of 3 then stops "kiwis" at
    // "kiw", which matches no item.
    PressAll(edit, {"C-a", "=kiwis"});
    EXPECT_EQ(combo->Text(), "kiw");
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, TabGoesRoundAComboBoxThatDroppedItsEditFace)
{
    auto* edit = new TEdit(form);
    edit->SetBounds(10, 50, 150, 24);
    edit->SetParent(form);
    // The focus starts on the edit, so the first Tab reaches the combo box, and four stops make
    // two full rounds. The Tab pass ends on the edit again, and with two controls Shift+Tab visits
    // them in the same order, so one list serves both keys.
    TWinControl* const twiceRound[] = {combo, edit, combo, edit};
    for (TComboBoxStyle style : {csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable}) {
        SCOPED_TRACE(style);
        // Going back to csDropDown gives the box an edit face again, so each style in the loop
        // starts by dropping one.
        combo->SetStyle(csDropDown);
        combo->SetStyle(style); // frees the edit face
        edit->SetFocus();
        Pump();
        for (const char* key : {"Tab", "S-Tab"})
            for (TWinControl* next : twiceRound) {
                Press(TWinControl::FromHandle(GetFocus()), key);
                Pump();
                EXPECT_EQ(GetFocus(), next->Handle()) << key;
            }
    }
}

TEST_F(ComboBoxTest, OwnerDrawnItemsArePaintedByTheOwner)
{
    const TColor colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
    std::vector<std::pair<int, TOwnerDrawState>> calls;
    combo->SetStyle(csOwnerDrawVariable);
    combo->SetItemHeight(12);
    combo->OnMeasureItem = [](TWinControl*, int index, int& height) { height = index == 1 ? 30 : 12; };
    combo->OnDrawItem = [&](TWinControl* control, int index, const TRect& rect, TOwnerDrawState state) {
        calls.push_back({index, state});
        TCanvas* canvas = static_cast<TComboBox*>(control)->Canvas();
        canvas->Brush()->SetColor(colours[index]);
        canvas->FillRect(rect);
    };
    combo->SetItemIndex(2);
    EXPECT_EQ(PaintedAt(combo, {20, combo->ClientHeight() / 2}), colours[2]);
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls.back().second.Contains(odComboBoxEdit));

    combo->SetDroppedDown(true);
    TWinControl* list = combo->ListControl();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ClientHeight(), 12 + 30 + 12 + 12 + 12);
    calls.clear();
    // The heights 12, 30, 12, 12, 12 make the rows start at y = 0, 12, 42, 54 and 66. So 20 and 40
    // both fall in the tall row 1, while 45 is already in row 2.
    for (const auto& [y, index] : {std::pair{5, 0}, {20, 1}, {40, 1}, {45, 2}, {60, 3}, {70, 4}})
        EXPECT_EQ(PaintedAt(list, {10, y}), colours[index]) << y;
    ASSERT_FALSE(calls.empty());
    EXPECT_FALSE(calls.front().second.Contains(odComboBoxEdit));
    // The record was cleared before the list was painted, and rows are painted from the top, so
    // the third call is for item 2, the selected one.
    EXPECT_TRUE(calls[2].second.Contains(odSelected)) << "the selected item is drawn selected";
}

// The list opens wholly on the work area beside a box near any of its edges: below, above, or shortened to
// whole rows on the side with more room, where it scrolls; the last row it shows can be clicked.
TEST_F(ComboBoxTest, TheListOpensOnTheWorkAreaNearEveryEdge)
{
    constexpr int Items = 45;
    constexpr int ListWidth = 200;
    combo->SetStyle(csDropDownList);
    combo->Items()->Clear();
    for (int i = 1; i <= Items; ++i)
        combo->Items()->Add("item " + std::to_string(i));
    combo->Perform(CB_SETDROPPEDWIDTH, ListWidth, 0);
    const int row = static_cast<int>(combo->Perform(CB_GETITEMHEIGHT, 0, 0));
    const TRect area = WorkAreaOf(combo);
    const int middle = area.Top + area.Height() / 2 - 40;
    const struct
    {
        const char* Name;
        TPoint Place;
        int Rows;
    } cases[] = {
        {"top left corner", {area.Left, area.Top}, 16},
        {"bottom edge", {area.Left + 100, area.Bottom - combo->Height()}, 16},
        {"bottom right corner", {area.Right - 40, area.Bottom - combo->Height() - 5}, 16},
        {"right edge", {area.Right - 40, area.Top + 100}, 16},
        {"left edge, too tall for either side", {area.Left, middle}, Items},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        combo->SetDropDownCount(c.Rows);
        // The click of the previous case left another item selected. With item 0 selected the list
        // opens at its top, and the last row shown is then item shown - 1, as checked after the
        // click.
        combo->SetItemIndex(0);
        TWinControl* list = OpenListAt(combo, c.Place);
        ASSERT_NE(list, nullptr);
        const TRect face = ScreenRectOf(combo);
        EXPECT_TRUE(OpensBeside(list, face));
        // The list lines up with the left of the box unless it would pass the right edge of the
        // area. A box 40 pixels from that edge gets its 200-pixel list moved left until it ends at
        // the edge.
        EXPECT_EQ(ScreenRectOf(list).Left, std::min(face.Left, area.Right - ListWidth));
        EXPECT_EQ(list->Width(), ListWidth);
        const int shown = list->ClientHeight() / row;
        EXPECT_EQ(list->ClientHeight(), shown * row) << "whole rows";
        EXPECT_EQ(shown < Items, (GetWindowLong(list->Handle(), GWL_STYLE) & WS_VSCROLL) != 0);
        // Half a row above the bottom is the middle of the last row shown. With 16 rows the click
        // must select item 15.
        Click(list, {10, list->ClientHeight() - row / 2});
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_EQ(combo->ItemIndex(), shown - 1);
    }
}

// Esc closes the open list, however it was opened, back to the item it had, and goes no further: the form's
// own Esc command runs only for an Esc pressed while no list is open.
TEST_F(ComboBoxTest, EscClosesTheOpenListBeforeTheFormsEscCommand)
{
    const TFormEscCommand formEscape(form);
    // Keys go to whatever holds the keyboard: the box itself for csDropDownList, its edit face for
    // csDropDown. Sending them to the box alone would not exercise the edit face.
    const auto focused = [] { return TWinControl::FromHandle(GetFocus()); };
    for (const TComboBoxStyle style : {csDropDownList, csDropDown})
        for (const bool byClick : {false, true}) {
            SCOPED_TRACE(std::to_string(style) + (byClick ? " opened by a click" : " opened by Alt+Down"));
            combo->SetStyle(style);
            combo->SetItemIndex(1);
            Focus();
            if (byClick)
                ClickArrow(combo);
            else
                Press(focused(), "A-Down");
            ASSERT_TRUE(combo->DroppedDown());
            Press(focused(), "Down");
            EXPECT_EQ(combo->ItemIndex(), 2);
            Press(focused(), "Esc");
            Pump();
            EXPECT_FALSE(combo->DroppedDown());
            EXPECT_EQ(combo->ItemIndex(), 1);
            EXPECT_EQ(combo->Text(), "banana");
            EXPECT_EQ(formEscape.Runs(), 0);
        }
    Press(focused(), "Esc");
    EXPECT_EQ(formEscape.Runs(), 1);
}

// An edit face without the keyboard shows the start of its text: after the program selects an item longer
// than the face, and after the user typed to its end and went on to another control. With the keyboard,
// a chosen item is selected whole, its end in view.
TEST_F(ComboBoxTest, AnEditFaceWithoutTheKeyboardShowsTheStartOfItsText)
{
    combo->Items()->Add("a translated item far longer than the box is wide");
    const int longItem = combo->Items()->Count() - 1;
    auto* other = new TEdit(form);
    other->SetBounds(10, 50, 150, 24);
    other->SetParent(form);
    TCustomEdit* edit = combo->EditControl();
    // For a single-line edit this message gives the index of the first visible character, so 0
    // means the text is not scrolled.
    const auto firstShown = [edit] { return edit->Perform(EM_GETFIRSTVISIBLELINE, 0, 0); };

    combo->SetItemIndex(longItem);
    EXPECT_EQ(firstShown(), 0) << "chosen by the program";

    Focus();
    combo->SetItemIndex(longItem);
    EXPECT_EQ(edit->SelLength(), static_cast<int>(combo->Text().size()));
    EXPECT_GT(firstShown(), 0) << "with the keyboard the selected text's end shows";
    // End drops the selection and puts the caret after the last character, the state a user leaves
    // behind after typing to the end.
    Press(edit, "End");
    other->SetFocus();
    Pump();
    EXPECT_EQ(firstShown(), 0) << "the keyboard gone";
    EXPECT_EQ(edit->SelStart(), static_cast<int>(combo->Text().size())) << "the caret stays at the end";
}

// A dropped-down list is as wide as its widest item shows whole, wider than the box; an item wider than the
// work area gets the whole width of the area, no more.
TEST_F(ComboBoxTest, TheListIsAsWideAsItsWidestItemWithinTheWorkArea)
{
    combo->SetStyle(csDropDownList);
    const std::string wide = "an item that is wider than the box it drops from";
    combo->Items()->Add(wide);
    // The bitmap is never drawn on. Its canvas, given the font of the box, just measures text.
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(combo->Font());
    const int textWidth = measure.Canvas()->TextWidth(wide);
    // If the item fitted in the box, a list of plain box width would pass the checks below without
    // showing that the list grows.
    ASSERT_GT(textWidth, combo->Width());
    const TRect area = WorkAreaOf(combo);

    TWinControl* list = OpenListAt(combo, {area.Left + 10, area.Top + 10});
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->ClientWidth(), 2 + textWidth) << "items are drawn 2 pixels in";
    EXPECT_LE(list->Width(), textWidth + 16) << "no wider than the item needs";
    Press(combo, "Esc");

    std::string wider = wide;
    // The item grows until it is at least as wide as the work area. The list must then take the
    // area's full width and start at its left edge, 10 pixels left of the box.
    while (measure.Canvas()->TextWidth(wider) < area.Width())
        wider += " and more";
    combo->Items()->Add(wider);
    list = OpenListAt(combo, {area.Left + 10, area.Top + 10});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ScreenRectOf(list).Left, area.Left);
    EXPECT_EQ(list->Width(), area.Width());
    Press(combo, "Esc");
}
