/*
 * Drives the completion list with simulated keys and clicks, and checks the list's contents, the
 * resulting line and the caret. The fixture gives the memo a styler with a small fixed set of
 * entries. Its clock moves only when a test advances it, so the pause before the list opens takes
 * no real time. A list opens by Ctrl+Space or after a start character, is narrowed by what is
 * typed, and ends by inserting an entry or by being cancelled. The auto-correct tests build on the
 * same fixture, because replacement also happens while typing.
 */
#include "memo_test_support.h"

#include "controls/memo/parts/popups.h"
#include "controls/memo/ready/pascal_styler.h"
#include "manual_clock.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/standard/edits.h"

// The completion list (opening, filtering, choosing, its place on the screen) and auto-correct.

namespace {

// The text begins with a word for the kind, which the helpers below strip before comparing; an
// entry of kind 0 has no such word.
struct TEntry
{
    const char* Text;
    int Kind;
};

// The names overlap on purpose: "lin" begins three of them and stands inside AddLine, and
// TList.Insert has a qualifier. The tests also rely on this order, since filtering keeps it and
// the first entry left is the chosen one.
const std::vector<TEntry> Entries = {
    {"procedure AddLine(S: string)", 6},
    {"function Max(A, B: Integer): Integer", 5},
    {"var Lines", 1},
    {"property LineCount", 2},
    {"event OnChange", 3},
    {"method TList.Insert(Index: Integer)", 4},
    {"Linear", 0},
};

class MemoCompletion : public MemoFixture
{
protected:
    // The styler's own entries are cleared first, so that the lists expected below can be
    // complete. The memo needs the focus before keys are sent to it.
    void SetUp() override
    {
        MemoFixture::SetUp();
        styler = new TVezPascalMemoStyler(form);
        styler->AutoCompletion()->Clear();
        for (const TEntry& entry : Entries)
            styler->AutoCompletion()->AddObject(entry.Text, CompletionKindObject(entry.Kind));
        memo->SetSyntaxStyles(styler);
        memo->SetFocus();
        Pump();
    }
    // The caret at the end of line y.
    void AtEndOf(int y)
    {
        memo->SetCurY(y);
        // The byte length serves as the column only because the lines used here are plain ASCII.
        memo->SetCurX(static_cast<int>(memo->Lines()->Get(y).size()));
        memo->ClearSelection();
    }
    // A missing list and an open list without entries both give an empty result, so tests that
    // care about the difference ask ListOpen as well.
    std::vector<std::string> ListItems() const
    {
        std::vector<std::string> items;
        if (TAutoCompletionListBox* list = memo->CompletionList())
            for (int i = 0; i < list->Count(); ++i)
                items.push_back(WithoutKindWord(list->Items()->Get(i)));
        return items;
    }
    // Gives an empty string when there is no list or no chosen row, which is also what filtering
    // down to nothing must lead to.
    std::string Chosen() const
    {
        TAutoCompletionListBox* list = memo->CompletionList();
        return list && list->ItemIndex() >= 0 ? WithoutKindWord(list->Items()->Get(list->ItemIndex())) : "";
    }
    bool ListOpen() const { return memo->CompletionForm() && memo->CompletionForm()->Visible(); }
    // The application offers members after a full stop (the styler's entries begin with a name, never with
    // the token before a start character).
    void OfferMembersAfterDot()
    {
        // For a token without a final full stop the handler returns early and leaves the styler's
        // entries in the list, so Ctrl+Space on a plain word still works in the same test.
        memo->OnGetAutoCompletionList = [](TObject*, const std::string& token, TStringList* list) {
            if (!token.ends_with("."))
                return;
            list->Clear();
            list->AddObject("procedure AddLine(S: string)", CompletionKindObject(6));
            list->AddObject("property Count", CompletionKindObject(2));
        };
    }

    // Both overrides are members, so they are in place before SetUp runs and remain until TearDown
    // is over. The large work area keeps the real monitor from moving the list.
    TManualClock clock;
    TWorkAreaOverride workArea{[](TPoint) { return Rect(0, 0, 4000, 3000); }};
    TVezPascalMemoStyler* styler = nullptr;
};

// A memo whose descendant accepts ";" as a character that inserts the chosen entry and is typed after it.
class TSemicolonMemo : public TVezMemo
{
public:
    using TVezMemo::TVezMemo;
    bool IsCompletionAcceptChar(char32_t ch) const override { return ch == U';'; }
};

} // namespace

TEST_F(MemoCompletion, AStartCharacterOpensTheListAfterThePauseUnlessAKeyComesFirst)
{
    OfferMembersAfterDot();
    SetLines({"Obj"});
    AtEndOf(0);
    Press(memo, ".");
    // The pause is 500 ms, so one millisecond less must not open the list. The second half of the
    // test checks the other side of that limit.
    clock.Advance(499);
    EXPECT_FALSE(ListOpen());
    Press(memo, "Left"); // any key stops the timer
    clock.Advance(1000);
    EXPECT_FALSE(ListOpen());

    AtEndOf(0);
    // The first full stop is still in the line; it is removed and typed again because typing it is
    // what starts the timer.
    Press(memo, "BS");
    Press(memo, ".");
    clock.Advance(500);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"AddLine(S: string)", "Count"}));
    EXPECT_EQ(Chosen(), "AddLine(S: string)");
    Application->ProcessMessages();
    EXPECT_TRUE(ListOpen());
    EXPECT_TRUE(memo->Focused()); // the list never takes the focus
}

TEST_F(MemoCompletion, TheTimerOpensTheListOnlyAfterAStartCharacter)
{
    // Something types a letter after the start character: the caret no longer follows "." when the timer
    // fires.
    OfferMembersAfterDot();
    SetLines({"Obj"});
    AtEndOf(0);
    Press(memo, ".");
    // InsertChar changes the text without a key press. A key would stop the timer, and then the
    // check made when it fires would not be reached.
    memo->InsertChar(U'x');
    clock.Advance(500);
    EXPECT_FALSE(ListOpen());
}

TEST_F(MemoCompletion, AReadOnlyOrInactiveMemoNeverOpensTheList)
{
    SetLines({"Obj"});
    AtEndOf(0);
    memo->SetReadOnly(true);
    // Both ways in are tried, the key and the direct call, since each could open the list on its
    // own.
    Press(memo, "C-Space");
    memo->ShowAutoCompletion();
    EXPECT_FALSE(ListOpen());
    memo->SetReadOnly(false);
    memo->AutoCompletion()->SetActive(false);
    Press(memo, "C-Space");
    EXPECT_FALSE(ListOpen());
}

TEST_F(MemoCompletion, FilteringKeepsTheEntriesWhoseNameBeginsWithOrHoldsTheWord)
{
    struct Case
    {
        bool FromFirstChar;
        const char* Token;
        std::vector<std::string> Kept;
    };
    // The tokens are in upper case and match names written in mixed case. "LIN" from the first
    // character leaves out AddLine, which returns when it may stand anywhere in the name; an empty
    // token keeps everything.
    const std::vector<Case> cases = {
        {true, "LIN", {"Lines", "LineCount", "Linear"}},
        {false, "LIN", {"AddLine(S: string)", "Lines", "LineCount", "Linear"}},
        {true, "MAX", {"Max(A, B: Integer): Integer"}},
        {true, "INS", {"TList.Insert(Index: Integer)"}}, // the qualifier before "." is not matched
        {true, "TLIST", {}},
        {true,
         "",
         {"AddLine(S: string)", "Max(A, B: Integer): Integer", "Lines", "LineCount", "OnChange",
          "TList.Insert(Index: Integer)", "Linear"}},
    };
    SetLines({""});
    for (const Case& c : cases) {
        memo->AutoCompletion()->SetFromFirstChar(c.FromFirstChar);
        Press(memo, "C-Space");
        ASSERT_TRUE(ListOpen()) << c.Token;
        // The token is passed directly, so the line stays empty and every case starts from the
        // full list.
        memo->UpdateAutoCompletion(c.Token);
        EXPECT_EQ(ListItems(), c.Kept) << c.Token << (c.FromFirstChar ? " from the first character" : "");
        EXPECT_EQ(Chosen(), c.Kept.empty() ? "" : c.Kept.front()) << c.Token;
        EXPECT_TRUE(ListOpen()) << "an empty list stays open";
        Press(memo, "Esc");
    }
}

TEST_F(MemoCompletion, TypingFiltersTheOpenListAndOtherCharactersCancelIt)
{
    SetLines({"x := "});
    AtEndOf(0);
    int cancels = 0;
    memo->OnCancelAutoCompletion = [&cancels](TObject*) { ++cancels; };
    Press(memo, "C-Space");
    ASSERT_TRUE(ListOpen());
    // Each letter goes into the memo and narrows the list at once: "line" leaves three entries and
    // "linec" only LineCount. The backspace below brings the other two back, so filtering works
    // from the full set and not from what the last step left.
    PressAll(memo, {"l", "i", "n", "e", "c"});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"x := linec"}));
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"LineCount"}));
    Press(memo, "BS");
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Lines", "LineCount", "Linear"}));
    Press(memo, "Down");
    EXPECT_EQ(Chosen(), "LineCount");
    Press(memo, ";"); // not a word character: the list closes, the character goes nowhere
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"x := line"}));
    Press(memo, "C-Space");
    Press(memo, "Esc");
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"x := line"}));
}

TEST_F(MemoCompletion, TheChosenEntryReplacesTheWordWithItsNameAndParenthesesForRoutines)
{
    struct Case
    {
        const char* Line;
        int CaretX;
        std::vector<std::string> Keys;
        const char* Expected;
        int ExpectedCaretX;
    };
    // The caret ends between the parentheses of a routine: "a := Max()" has 10 characters and the
    // caret stands at 9. A variable gets no parentheses, so the caret ends behind the name, at 10
    // for "a := Lines". In the last case Tab closes the list and inserts nothing, even though Down
    // had moved to another entry.
    const std::vector<Case> cases = {
        {"a := Ma", 7, {"C-Space", "Enter"}, "a := Max()", 9},
        {"a := Ma + 1", 7, {"C-Space", "Space"}, "a := Max() + 1", 9},
        {"a := Li", 7, {"C-Space", "Enter"}, "a := Lines", 10},
        {"x Lin)", 4, {"C-Space", "Down", "Enter"}, "x LineCount)", 11},   // the word around the caret goes
        {"Obj", 3, {".", "wait", "a", "d", "Enter"}, "Obj.AddLine()", 12}, // what was typed after the "."
        {"Obj", 3, {".", "wait", "Down", "Tab"}, "Obj.", 4},
    };
    OfferMembersAfterDot();
    for (const Case& c : cases) {
        SetLines({c.Line});
        memo->SetCurY(0);
        memo->SetCurX(c.CaretX);
        memo->ClearSelection();
        // "wait" is not a key: it lets the pause after the full stop pass, so that the keys after
        // it meet an open list.
        for (const std::string& key : c.Keys)
            if (key == "wait")
                clock.Advance(500);
            else
                Press(memo, key);
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.Expected})) << c.Line;
        EXPECT_EQ(memo->CurX(), c.ExpectedCaretX) << c.Line;
        EXPECT_FALSE(ListOpen()) << c.Line;
    }
}

TEST_F(MemoCompletion, AnAcceptedCharacterInsertsTheNameAloneAndIsTypedAfterIt)
{
    auto* accepting = new TSemicolonMemo(form);
    accepting->SetParent(form);
    accepting->SetBounds(10, 220, 300, 100);
    accepting->SetSyntaxStyles(styler);
    accepting->Lines()->SetText("a := Ma");
    accepting->SetFocus();
    Pump();
    accepting->SetCurX(7);
    Press(accepting, "C-Space");
    ASSERT_TRUE(accepting->CompletionForm());
    // Enter would insert "Max()"; an accepted character leaves the parentheses out, so the
    // semicolon follows the name directly.
    Press(accepting, ";");
    EXPECT_EQ(LinesOf(*accepting->Lines()), (std::vector<std::string>{"a := Max;"}));
    EXPECT_FALSE(accepting->CompletionForm());
}

TEST_F(MemoCompletion, AnEntryChangedByTheApplicationIsInsertedAsItStands)
{
    // The handler's text goes in unchanged: its own parentheses and final space stay and no others
    // are added. The caret ends behind all 17 characters, and a single undo brings the typed word
    // back.
    memo->OnInsertAutoCompletionEntry = [](TObject*, std::string& entry) {
        if (entry.find("Max") != std::string::npos)
            entry = "Max(Left; Right) ";
    };
    SetLines({"Ma"});
    AtEndOf(0);
    Press(memo, "C-Space");
    Press(memo, "Enter");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Max(Left; Right) "}));
    EXPECT_EQ(memo->CurX(), 17);
    memo->Undo();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Ma"}));
}

TEST_F(MemoCompletion, TheApplicationsEventsFillTheListAndChooseTheEntry)
{
    std::vector<std::string> order;
    memo->OnBeforeAutoCompletion = [&order](TObject*, const std::string& token, bool&) {
        order.push_back("before " + token);
    };
    // "Extra" does not begin with "ma" and still shows, so what the handler adds is not filtered
    // out when the list opens. The check with IndexOf keeps it from being added twice to the same
    // list.
    memo->OnGetAutoCompletionList = [&order](TObject*, const std::string&, TStringList* list) {
        order.push_back("list");
        if (list->IndexOf("Extra") < 0)
            list->Add("Extra");
    };
    // Row 1 is "Extra"; without this handler the first row would be chosen and Enter would insert
    // Max.
    memo->OnGetAutoCompletionListIndex = [](TObject*, const std::string&, TStringList*, int& index) {
        index = 1;
    };
    memo->OnStartAutoCompletion = [&order](TObject*) { order.push_back("start"); };
    memo->OnAutoCompletion = [&order](TObject*) { order.push_back("insert"); };
    SetLines({"ma"});
    AtEndOf(0);
    Press(memo, "C-Space");
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Max(A, B: Integer): Integer", "Extra"}));
    EXPECT_EQ(Chosen(), "Extra");
    Press(memo, "Enter");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Extra"}));
    // The token reaches the handlers in upper case although "ma" was typed. The start event comes
    // once the list is filled, and the insert event only after Enter.
    EXPECT_EQ(order, (std::vector<std::string>{"before MA", "list", "start", "insert"}));

    memo->OnBeforeAutoCompletion = [](TObject*, const std::string&, bool& show) { show = false; };
    Press(memo, "C-Space");
    EXPECT_FALSE(ListOpen());
}

TEST_F(MemoCompletion, AClickOnAnEntryInsertsItAndTheMemoKeepsTheFocus)
{
    SetLines({"Li"});
    AtEndOf(0);
    Press(memo, "C-Space");
    ASSERT_TRUE(ListOpen());
    TAutoCompletionListBox* list = memo->CompletionList();
    // "Li" leaves Lines, LineCount and Linear, so row 1 is LineCount.
    const TRect second = list->ItemRect(1);
    Click(list, {second.Left + 5, second.Top + 3});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"LineCount"}));
    EXPECT_TRUE(memo->Focused());
    EXPECT_FALSE(ListOpen());
}

TEST_F(MemoCompletion, TheListClosesAsCancelledWhenTheUserTurnsElsewhere)
{
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 300, 100, 24);
    int cancels = 0;
    memo->OnCancelAutoCompletion = [&cancels](TObject*) { ++cancels; };
    SetLines({"Li"});
    AtEndOf(0);
    Press(memo, "C-Space");
    ASSERT_TRUE(ListOpen());
    other->SetFocus();
    EXPECT_FALSE(ListOpen());
    EXPECT_TRUE(other->Focused()); // the focus stays where the user put it
    memo->SetFocus();
    Press(memo, "C-Space");
    ASSERT_TRUE(ListOpen());
    // A click into the memo moves no focus, so it has to close the list by another path than the
    // focus change above; both count as a cancel.
    Click(memo, {40, 40});
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Li"}));
}

TEST_F(MemoCompletion, KeepLastSizeOpensTheNextListAtTheSizeTheUserLeft)
{
    memo->AutoCompletion()->SetKeepLastSize(true);
    SetLines({""});
    Press(memo, "C-Space");
    ASSERT_TRUE(ListOpen());
    TVezAutoform* form1 = memo->CompletionForm();
    form1->SetBounds(form1->Left(), form1->Top(), 321, 123);
    Press(memo, "Esc");
    // Keeping the size turns the automatic width off; otherwise the next list would be fitted to
    // its entries again and lose the width of 321.
    EXPECT_FALSE(memo->AutoCompletion()->AutoWidth());
    Application->ProcessMessages(); // the closed window goes
    Press(memo, "C-Space");
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(memo->CompletionForm()->Width(), 321);
    EXPECT_EQ(memo->CompletionForm()->Height(), 123);
}

TEST_F(MemoCompletion, TheListStaysInsideTheWorkAreaOfTheNearestMonitor)
{
    SetLines({"a very long line of text for the caret to stand far Li", "second"});
    AtEndOf(0);
    // Without the automatic width the list has its set size of 200 by 100, which the expected
    // position is computed from.
    memo->AutoCompletion()->SetAutoWidth(false);
    const TPoint below = memo->ClientToScreen({0, 0});
    // A monitor whose work area ends left of and above where the list would open.
    const TRect area = Rect(below.X - 50, below.Y - 50, below.X + 100, below.Y + 60);
    std::vector<TPoint> asked;
    // This override takes the place of the fixture's large area for the rest of the test and notes
    // the points it is asked about.
    TWorkAreaOverride monitor([&](TPoint at) {
        asked.push_back(at);
        return area;
    });
    Press(memo, "C-Space");
    ASSERT_TRUE(ListOpen());
    const TVezAutoform& list = *memo->CompletionForm();
    // The list's right and bottom edges end 10 pixels before those of the work area, so its size
    // and that margin are taken off each.
    EXPECT_EQ(list.Left(), area.Right - 200 - 10);
    EXPECT_EQ(list.Top(), area.Bottom - 100 - 10);
    EXPECT_EQ(list.Width(), 200);
    EXPECT_EQ(list.Height(), 100);
    ASSERT_EQ(asked.size(), 1u); // for the point below the caret line
    EXPECT_EQ(asked[0].Y, below.Y + memo->CellSize().H + 2);
}

TEST_F(MemoCompletion, PictureOfTheOpenListWithKindImages)
{
    memo->AutoCompletion()->SetShowImages(true);
    memo->AutoCompletion()->Font()->SetName("DejaVu Sans");
    SetLines({""});
    Press(memo, "C-Space");
    ASSERT_TRUE(ListOpen());
    TAutoCompletionListBox* list = memo->CompletionList();
    // This holds exactly when the row height is at least 16, the height a kind image needs.
    EXPECT_EQ(list->ItemHeight(), std::max(16, list->ItemHeight()));
    memo->AutoCompletion()->SetColor(clInfoBk); // the open list takes a new colour at once
    EXPECT_EQ(list->Color(), clInfoBk);
    std::unique_ptr<TBitmap> picture = Render(memo->CompletionForm());
    SaveScreenshot(*picture, "memo_completion_list_kinds", 2);
    // The image of a variable (row 2) is drawn, its lime background left out.
    const TRect varRow = list->ItemRect(2);
    std::unique_ptr<TBitmap> listPicture = Render(list);
    EXPECT_GT(CountPixels(*listPicture, Rect(0, varRow.Top, 16, varRow.Top + 16), 0xFF8060), 10);
    EXPECT_EQ(CountPixels(*listPicture, Rect(0, 0, 20, listPicture->Height()), clLime), 0);
    // The kind word of a property in its colour.
    const TRect propRow = list->ItemRect(3);
    EXPECT_GT(CountPixels(*listPicture, Rect(20, propRow.Top, 80, propRow.Bottom), clTeal), 5);
}

TEST_F(MemoCompletion, TheApplicationsImageListReplacesTheKindImages)
{
    // Images 0 to 4: variable, property, event, procedure, method; each a plain colour.
    const std::vector<TColor> colours = {clRed, clGreen, clBlue, clFuchsia, clOlive};
    auto* images = new TImageList(form);
    images->SetWidth(16);
    images->SetHeight(16);
    // The position in the image list is not the kind number: kinds 1 to 4 use images 0, 1, 2 and
    // 4, while functions and procedures, kinds 5 and 6, share image 3.
    for (const TColor colour : colours) {
        TBitmap image(16, 16);
        image.Canvas()->Brush()->SetColor(colour);
        image.Canvas()->FillRect(Rect(0, 0, 16, 16));
        images->Add(&image, nullptr);
    }
    memo->SetAutoCompletionListImages(images);
    memo->AutoCompletion()->SetShowImages(true);
    memo->AutoCompletion()->SetHeight(200); // every row shows
    SetLines({""});
    Press(memo, "C-Space");
    ASSERT_TRUE(ListOpen());
    TAutoCompletionListBox* list = memo->CompletionList();
    std::unique_ptr<TBitmap> picture = Render(list);
    // Rows: procedure, function, variable, property, event, method.
    const std::vector<std::pair<int, TColor>> rows = {{0, clFuchsia}, {1, clFuchsia}, {2, clRed},
                                                      {3, clGreen},   {4, clBlue},    {5, clOlive}};
    for (const auto& [row, colour] : rows) {
        const TRect item = list->ItemRect(row);
        // 256 is 16 by 16, so each pixel of the image must have its colour, also in row 0, which
        // is the chosen one.
        EXPECT_EQ(CountPixels(*picture, Rect(0, item.Top, 16, item.Top + 16), colour), 256) << "row " << row;
    }
}

// --- auto-correct

class MemoAutoCorrect : public MemoCompletion
{
protected:
    // The two lists are paired by position: the first old word gives way to the first new one. The
    // second list may be shorter, which leaves the remaining old words without a partner.
    void Correct(const std::vector<std::string>& from, const std::vector<std::string>& to)
    {
        TStringList oldValue, newValue;
        for (const std::string& s : from)
            oldValue.Add(s);
        for (const std::string& s : to)
            newValue.Add(s);
        memo->AutoCorrect()->SetOldValue(&oldValue);
        memo->AutoCorrect()->SetNewValue(&newValue);
    }
};

TEST_F(MemoAutoCorrect, AFinishedWordIsReplacedBeforeTheEndingCharacter)
{
    struct Case
    {
        const char* Typed;
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {"teh ", "the "},   {"Teh ", "Teh "}, // case-sensitive
        {"teh,", "the,"},   {"teh(", "the("},
        {"tehx ", "tehx "}, {"adn ", "adn "}, // an entry without a partner corrects nothing
    };
    Correct({"teh", "adn"}, {"the"});
    for (const Case& c : cases) {
        SetLines({""});
        memo->SetCurY(0);
        memo->SetCurX(0);
        // The leading "=" tells Press to type the text that follows character by character; it
        // does not reach the line itself.
        Press(memo, std::string("=") + c.Typed);
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.Expected})) << c.Typed;
        EXPECT_EQ(memo->CurX(), static_cast<int>(std::string(c.Expected).size())) << c.Typed;
    }
}

TEST_F(MemoAutoCorrect, UndoBringsTheTypedWordBack)
{
    Correct({"teh"}, {"the"});
    SetLines({"say "});
    AtEndOf(0);
    Press(memo, "=teh");
    Press(memo, "Space");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"say the "}));
    // The ending character and the correction are separate undo steps, so a user can take back the
    // correction and keep the word as typed.
    memo->Undo(); // the space
    EXPECT_EQ(Lines(), (std::vector<std::string>{"say the"}));
    memo->Undo(); // the correction
    EXPECT_EQ(Lines(), (std::vector<std::string>{"say teh"}));
}

TEST_F(MemoAutoCorrect, TheWordCompleteHandlerHasTheLastWord)
{
    Correct({"teh"}, {"the"});
    // The handler gets the word as typed, "teh" and not "the", and what it puts into the
    // replacement wins over the entry in the lists.
    memo->OnWordComplete = [](TObject*, const std::string& word, std::string& replacement) {
        if (word == "teh")
            replacement = "THE";
    };
    SetLines({""});
    Press(memo, "=teh.");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"THE."}));
}
