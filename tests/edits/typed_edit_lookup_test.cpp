/*
 * Exercises the list of suggestions that opens while text is typed into an edit: matching,
 * placement, keys, accepting, history and the handler that adds rows. Typing goes through real key
 * presses, since these are what open the list, and Rows() reads back what it shows. Accepting an
 * entry with Enter, Tab or a click writes it into the edit; Esc hides the list first and acts on
 * the value or the form only when pressed again. Each test starts from the same three entries and
 * adds the settings it needs.
 */
#include "drop_down_checks.h"
#include "platform/gui/windows/window_functions.h"
#include "typed_edit_fixture.h"

namespace {

class TypedEditLookup : public TypedEdits
{
protected:
    void SetUp() override
    {
        // The base fixture creates the edit, so it must run before the lookup is set up. The
        // entries differ in the case of their first letters to let the matching tests tell case
        // apart.
        TypedEdits::SetUp();
        TLookupSettings* lookup = edit->Lookup();
        lookup->SetEnabled(true);
        lookup->DisplayList()->SetCommaText("Apple,apricot,Banana");
    }
    // The rows the lookup list shows, in order.
    std::vector<std::string> Rows() const
    {
        // A hidden list gives no rows, so an expected {} stands for "not shown". The window is
        // read only once the list is known to be visible.
        std::vector<std::string> rows;
        if (!edit->LookupVisible())
            return rows;
        TStrings* items = edit->LookupWindow()->ListControl()->Items();
        for (int i = 0; i < items->Count(); ++i)
            rows.push_back(items->Strings(i));
        return rows;
    }
    void Typed(const std::string& text)
    {
        // The focus comes before the clearing, so the value an Esc would restore is the one from
        // before this call. The text must then arrive as key presses to bring up the list.
        Focus(edit);
        edit->SetText("");
        Type(edit, text);
    }
    using Rows_ = std::vector<std::string>;
};

TEST_F(TypedEditLookup, EntriesMatchAsTheyAreTyped)
{
    const struct
    {
        bool caseSensitive;
        // Matches inside an entry as well as at its start: "an" finds "Banana" only with this set.
        bool fullText;
        const char* typed;
        std::vector<std::string> rows;
    } cases[] = {
        {false, false, "ap", {"Apple", "apricot"}},
        {true, false, "ap", {"apricot"}},
        {false, true, "an", {"Banana"}},
        {false, false, "an", {}},
        {false, false, "b", {}}, // fewer than NumChars characters
        {false, false, "ba", {"Banana"}},
    };
    for (const auto& c : cases) {
        edit->Lookup()->SetCaseSensitive(c.caseSensitive);
        edit->SetFullTextSearch(c.fullText);
        Typed(c.typed);
        EXPECT_EQ(Rows(), c.rows) << c.typed << c.caseSensitive << c.fullText;
    }
    // Deleting back below NumChars hides the list again.
    Typed("ap");
    EXPECT_TRUE(edit->LookupVisible());
    // One character is left of "ap", one fewer than the two the lookup needs.
    Press(edit, "BS");
    EXPECT_FALSE(edit->LookupVisible());
    edit->Lookup()->SetNumChars(0); // ignored
    EXPECT_EQ(edit->Lookup()->NumChars(), 2);
}

TEST_F(TypedEditLookup, ThePopUpSitsUnderTheEditAndFitsItsRows)
{
    edit->Lookup()->DisplayList()->SetCommaText("ab1,ab2,ab3,ab4,ab5,ab6");
    edit->Lookup()->SetDisplayCount(4);
    Typed("ab");
    TListHintWindow* popup = edit->LookupWindow();
    ASSERT_TRUE(edit->LookupVisible());
    const int row = popup->ListControl()->ItemHeight();
    // The window is four rows high for six entries, plus 4 pixels beyond the rows.
    EXPECT_EQ(popup->Height(), row * 4 + 4);
    const TPoint origin = edit->ClientOrigin();
    EXPECT_EQ(popup->Top(), origin.Y + edit->Height() - 4);
    EXPECT_GE(popup->Left(), origin.X + 8);
    EXPECT_GE(popup->Width(), 58);
    EXPECT_EQ(popup->ListControl()->ItemIndex(), 0);
    Press(edit, "Down");
    Press(edit, "Down");
    EXPECT_EQ(popup->ListControl()->ItemIndex(), 2);
    Press(edit, "End");
    EXPECT_EQ(popup->ListControl()->ItemIndex(), 5);
    // A page is as long as the four rows shown: from 5 up to 1, and later from 0 down to 4.
    Press(edit, "PgUp");
    EXPECT_EQ(popup->ListControl()->ItemIndex(), 1);
    Press(edit, "Home");
    EXPECT_EQ(popup->ListControl()->ItemIndex(), 0);
    Press(edit, "PgDn");
    EXPECT_EQ(popup->ListControl()->ItemIndex(), 4);
    const auto shot = Render(popup);
    SaveScreenshot(*shot, "typed_edit_lookup_list", 2);
    // The chosen entry, the last of the four rows shown, in the highlight colour.
    int highlightTop = -1, highlightBottom = -1;
    // Finds the first and the last pixel line with more than 10 highlighted pixels, which bound
    // the chosen row.
    for (int y = 0; y < shot->Height(); ++y)
        if (CountPixels(*shot, {0, y, shot->Width(), y + 1}, ColorToRGB(clHighlight)) > 10) {
            highlightTop = highlightTop < 0 ? y : highlightTop;
            highlightBottom = y;
        }
    EXPECT_NEAR(highlightBottom + 1 - highlightTop, row, 1);
    // Entry 4 is shown as the last of the four rows, so its band starts below the first two.
    EXPECT_GT(highlightTop, 2 * row);
    // Its bottom-right corner sizes it.
    TRect window;
    GetWindowRect(popup->Handle(), window);
    // A point 3 pixels in from the corner, in screen coordinates, must count as the sizing corner.
    EXPECT_EQ(popup->Perform(WM_NCHITTEST, 0, MAKELPARAM(window.Right - 3, window.Bottom - 3)),
              HTBOTTOMRIGHT);
    // Alt and the focus moving elsewhere hide it.
    Press(edit, "Alt");
    EXPECT_FALSE(edit->LookupVisible());
    Typed("ab");
    Focus(other);
    EXPECT_FALSE(edit->LookupVisible());
}

TEST_F(TypedEditLookup, AcceptingTakesTheEntryOrItsValue)
{
    TLookupSettings* lookup = edit->Lookup();
    // Values belong to display entries by position: A1 to Apple, A2 to apricot, B1 to Banana.
    lookup->ValueList()->SetCommaText("A1,A2,B1");
    lookup->SetShowValue(true);
    std::vector<std::string> events;
    edit->OnLookupSelect = [&](TObject*, std::string& value) { events.push_back("select " + value); };
    edit->OnLookupIndexSelect = [&](TObject*, int index, std::string& value) {
        events.push_back("index " + std::to_string(index) + " " + value);
    };
    Typed("ap");
    EXPECT_EQ(Rows(), (Rows_{"Apple (A1)", "apricot (A2)"}));
    Press(edit, "Down");
    Press(edit, "Enter");
    // The edit receives the entry's value and not the text of the row, and the value ends up
    // selected.
    EXPECT_EQ(Shown(edit), "A2");
    EXPECT_EQ(edit->SelText(), "A2");
    EXPECT_FALSE(edit->LookupVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"select A2", "index 1 A2"}));

    lookup->SetValueSeparator(vsSquareBracket);
    // No display entry starts with "b1", so the row found must come from a match on the values,
    // again without regard to case.
    lookup->SetSearchValue(true);
    Typed("b1");
    EXPECT_EQ(Rows(), (Rows_{"Banana [B1]"}));
}

TEST_F(TypedEditLookup, AMultiValueCompletesItsLastPart)
{
    edit->Lookup()->SetMulti(true);
    edit->Lookup()->DisplayList()->SetCommaText("green,grey");
    Focus(edit);
    // Sets the first part without typing it; the caret then goes to 4, behind the separator.
    static_cast<TControl*>(edit)->SetText("red;");
    CaretAt(edit, 4);
    Type(edit, "gr");
    EXPECT_EQ(Rows(), (Rows_{"green", "grey"}));
    Press(edit, "Enter");
    // Only the part after the last separator is replaced, and a new separator follows. The text is
    // 4 + 6 = 10 long, so the caret at 10 is ready for another part.
    EXPECT_EQ(Shown(edit), "red;green;");
    EXPECT_EQ(edit->SelStart(), 10);
    EXPECT_EQ(edit->SelLength(), 0);
}

TEST_F(TypedEditLookup, TheFirstEscapeOnlyHidesTheList)
{
    // Set before the focus comes, so "x" is what the second Esc restores. Clearing the text
    // afterwards doesn't change that.
    edit->SetText("x");
    Focus(edit);
    edit->SetText("");
    Type(edit, "ap");
    ASSERT_TRUE(edit->LookupVisible());
    Press(edit, "Esc");
    EXPECT_FALSE(edit->LookupVisible());
    EXPECT_EQ(Shown(edit), "ap");
    Press(edit, "Esc");
    EXPECT_EQ(Shown(edit), "x"); // the value it had when it got the focus
    EXPECT_EQ(edit->SelText(), "x");
}

// Esc with the list shown hides the list and goes no further, with the undo on or off: the form's own Esc
// command runs only for an Esc pressed while no list is shown.
TEST_F(TypedEditLookup, EscHidesTheListBeforeTheFormsEscCommand)
{
    const TFormEscCommand formEscape(form);
    for (const bool canUndo : {true, false}) {
        SCOPED_TRACE(canUndo ? "with the undo" : "without the undo");
        edit->SetCanUndo(canUndo);
        Typed("ap");
        ASSERT_TRUE(edit->LookupVisible());
        Press(edit, "Esc");
        // Gives an Esc that was passed on by message the chance to reach the form, so that a count
        // of 0 means something.
        Pump();
        EXPECT_FALSE(edit->LookupVisible());
        EXPECT_EQ(Shown(edit), "ap");
        EXPECT_EQ(formEscape.Runs(), 0);
    }
    // The list is hidden and the undo is still off from the last round, so this Esc goes on to the
    // form.
    Press(edit, "Esc");
    EXPECT_EQ(formEscape.Runs(), 1);
}

// The list opens wholly on the work area under (or over) an edit near any of its edges; one too tall for
// either side is shortened to whole rows and scrolls, and the last row it shows can be clicked.
TEST_F(TypedEditLookup, TheListOpensOnTheWorkAreaNearEveryEdge)
{
    constexpr int Entries = 60;
    TStringList* entries = edit->Lookup()->DisplayList();
    entries->Clear();
    // The numbers run from 10 to 69, all with two digits, so that sorting them as text keeps their
    // numeric order.
    for (int i = 10; i < 10 + Entries; ++i)
        entries->Add("ab" + std::to_string(i));
    const TRect area = WorkAreaOf(edit);
    const struct
    {
        const char* Name;
        TPoint Place;
        // The number of rows asked for; in the last case this is all 60, more than fit above or
        // below the edit.
        int Rows;
    } cases[] = {
        {"bottom edge", {area.Left + 100, area.Bottom - edit->Height()}, 8},
        {"right edge", {area.Right - 30, area.Top + 100}, 8},
        {"too tall for either side", {area.Left + 100, area.Top + area.Height() / 2 - 40}, Entries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        edit->Lookup()->SetDisplayCount(c.Rows);
        // The edit has to be in place before the typing, as the list takes its position when it
        // opens.
        MoveControlTo(edit, c.Place);
        Typed("ab");
        ASSERT_TRUE(edit->LookupVisible());
        // It reaches 4 pixels into the edit from below.
        TRect box = ScreenRectOf(edit);
        box.Bottom = edit->ClientOrigin().Y + edit->Height() - 4;
        EXPECT_TRUE(OpensBeside(edit->LookupWindow(), box));
        TListBoxTab* list = edit->LookupWindow()->ListControl();
        const int row = list->ItemHeight();
        const int shown = list->ClientHeight() / row;
        EXPECT_EQ(list->ClientHeight(), shown * row) << "whole rows";
        EXPECT_TRUE(list->ClientWidth() < list->Width()) << "a scroll bar";
        // Aims at the middle of the last row shown: its bottom edge less half a row.
        Click(list, {10, shown * row - row / 2});
        EXPECT_FALSE(edit->LookupVisible());
        // The list shows "ab10" first, so with 8 rows the last one is 10 + 8 - 1, "ab17".
        EXPECT_EQ(Shown(edit), "ab" + std::to_string(10 + shown - 1));
    }
}

TEST_F(TypedEditLookup, HistoryKeepsEachValueOnce)
{
    edit->Lookup()->SetHistory(true);
    // The same value is entered twice; the second round must not add it again. Leaving the edit is
    // what records it, without the spaces around it.
    for (int i = 0; i < 2; ++i) {
        Focus(edit);
        static_cast<TControl*>(edit)->SetText(" pear ");
        Focus(other);
    }
    TStringList* entries = edit->Lookup()->DisplayList();
    EXPECT_EQ(entries->CommaText(), "Apple,apricot,Banana,pear");
}

// The row the handler chooses stays chosen after the rows are sorted.
TEST_F(TypedEditLookup, TheRowTheHandlerChoosesStaysChosenThroughTheSort)
{
    // "za" matches "zap" and "zany", in that order, so index 0 means "zap" when the handler runs.
    edit->Lookup()->DisplayList()->SetCommaText("zest,zap,zany");
    std::string asked;
    edit->OnLookupNeedData = [&](TObject*, const std::string& value, TStrings* list, int& index) {
        asked = value;
        list->Add("za-extra");
        index = 0; // "zap", first as the rows come
    };
    Typed("za");
    EXPECT_EQ(asked, "za");
    EXPECT_EQ(Rows(), (Rows_{"za-extra", "zany", "zap"}));
    TListBoxTab* list = edit->LookupWindow()->ListControl();
    ASSERT_GE(list->ItemIndex(), 0);
    // Sorting moves "zap" from the first row to the last, so the choice is checked by its text and
    // not by its index.
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "zap");
    Press(edit, "Enter");
    EXPECT_EQ(Shown(edit), "zap");
}

TEST_F(TypedEditLookup, AListThatWantsTabWhenAcceptingOnTab)
{
    edit->Lookup()->SetAcceptOnTab(true);
    Typed("ap");
    TListBoxTab* list = edit->LookupWindow()->ListControl();
    EXPECT_TRUE(list->HandleTab());
    // This reply keeps a Tab for the list itself, where the dialog's navigation would otherwise
    // use it to move the focus.
    EXPECT_TRUE(list->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
    list->SetItemIndex(1);
    // The handler takes the character by reference, so it needs a variable and not a literal.
    char32_t tab = U'\t';
    list->OnKeyPress(list, tab);
    EXPECT_EQ(Shown(edit), "apricot");
}

} // namespace
