/*
 * Drives the memo through simulated key presses and checks the text, caret, selection, clipboard
 * and events that result. Press sends one key and PressAll a sequence; a name such as "C-c" is a
 * key with its modifiers, and a leading "=" types the characters after it. The memo needs the
 * focus, which SetUp gives it, and a test places the caret with At or sets a selection before
 * pressing. The last two tests put a default button and window shortcuts beside the memo to see
 * which of them gets a key.
 */
#include "memo_test_support.h"

#include "platform/gui/services/clipboard.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/windows/actions.h"

namespace {

class MemoKeys : public MemoFixture
{
protected:
    void SetUp() override
    {
        MemoFixture::SetUp();
        memo->SetFocus();
        Pump();
    }
    // Puts the caret at column x of row y and drops any selection, so that the next Shift key
    // selects from this place and the next edit replaces nothing.
    void At(int x, int y)
    {
        memo->SetCurY(y);
        memo->SetCurX(x);
        memo->ClearSelection();
    }
};

} // namespace

TEST_F(MemoKeys, AReadOnlyMemoMovesSelectsCopiesAndUndoesOnly)
{
    SetLines({"abc", "def"});
    At(3, 0);
    Press(memo, "=x"); // an edit to undo later
    memo->SetReadOnly(true);
    int presses = 0;
    memo->OnKeyPress = [&presses](TObject*, char32_t&) { ++presses; };
    At(0, 0);
    PressAll(memo, {"S-Right", "S-Right"});
    EXPECT_EQ(memo->Selection(), "ab");
    // Emptied between the two copies, so that the second key has to fill the clipboard by itself.
    Clipboard()->SetAsText("");
    Press(memo, "C-c");
    EXPECT_EQ(Clipboard()->AsText(), "ab");
    Clipboard()->SetAsText("");
    Press(memo, "C-Ins");
    EXPECT_EQ(Clipboard()->AsText(), "ab");
    Press(memo, "C-a"); // selecting all reads the text: a read-only memo does it too
    EXPECT_EQ(memo->Selection(), "abcx\r\ndef");
    // Everything is still selected from Ctrl+A, so if one of these keys did edit, it would replace
    // or remove the whole text.
    PressAll(memo, {"=typed", "Enter", "BS", "Del", "C-v", "C-x", "S-Ins", "S-Del", "Tab", "C-y"});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abcx", "def"}));
    EXPECT_EQ(presses, 0);
    Press(memo, "C-z");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "def"}));
    Press(memo, "C-y"); // redo needs an editable memo
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "def"}));
    memo->SetReadOnly(false);
    // Alt+Shift+Backspace redoes. The refused Ctrl+Y above left the undone edit available, so the
    // x comes back once the memo is editable.
    Press(memo, "AS-BS");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abcx", "def"}));
    memo->SetReadOnly(true);
    Press(memo, "A-BS");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "def"}));
}

TEST_F(MemoKeys, TypingEnterBackspaceAndDelete)
{
    SetLines({"zero", "one", "two", "three", "four", "five"});
    At(0, 5);
    Press(memo, "BS"); // column 0 joins the line to the one above
    EXPECT_EQ(memo->Lines()->Get(4), "fourfive");
    // The caret stands at the join: column 4, the length of "four", on row 4.
    EXPECT_EQ(Caret(), std::make_pair(4, 4));
    At(2, 0);
    // "zero" becomes "zeABro", Enter splits it into "zeAB" and "ro", and Del then takes the "r".
    PressAll(memo, {"=AB", "Enter", "Del"});
    EXPECT_EQ(Lines()[0], "zeAB");
    EXPECT_EQ(Lines()[1], "o");
    // Beyond the end of a line Backspace fills the gap and takes the last blank.
    memo->SetCurY(2);
    // "one" is three long and the caret is at column 6: three blanks fill the gap and Backspace
    // takes one, which leaves two.
    memo->SetCurX(6);
    memo->ClearSelection();
    Press(memo, "BS");
    EXPECT_EQ(Lines()[2], "one  ");
    memo->SetCurX(3);
    Press(memo, "C-BS"); // the word left of the caret
    EXPECT_EQ(Lines()[2], "  ");
}

// Column 0 of a continuation row is the place right after the row above: Backspace takes one character.
TEST_F(MemoKeys, BackspaceAtTheStartOfAContinuationTakesOneCharacter)
{
    SetLines({"aaaa bbbb cccc"});
    memo->SetRightMargin(5);
    memo->SetWordWrap(wwRightMargin);
    ASSERT_EQ(Lines(), (std::vector<std::string>{"aaaa ", "bbbb ", "cccc"}));
    At(0, 1);
    Press(memo, "BS");
    EXPECT_EQ(AuthorLines(*memo), (std::vector<std::string>{"aaaabbbb cccc"}));
}

TEST_F(MemoKeys, TabIndentsTheLinesOfASelectionAndShiftTabTakesItBack)
{
    SetLines({"l0", "l1", "line2", "l3", "l4", "l5"});
    // The selection ends at column 0 of row 5, so no character of that row is in it and "l5" keeps
    // its place. Row 2 is indented from its start, although the selection begins at column 3.
    memo->SetSelectionEnds(3, 2, 0, 5);
    Press(memo, "Tab");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"l0", "l1", "    line2", "    l3", "    l4", "l5"}));
    memo->SetSelectionEnds(3, 2, 0, 5);
    Press(memo, "S-Tab");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"l0", "l1", "line2", "l3", "l4", "l5"}));
    // Without a selection Tab inserts the blanks at the caret.
    At(0, 0);
    Press(memo, "Tab");
    EXPECT_EQ(Lines()[0], "    l0");
}

TEST_F(MemoKeys, InsertTogglesOverwriteWhenAllowedAndAlwaysTellsTheStatus)
{
    SetLines({"abc"});
    int statusChanges = 0;
    bool allow = false;
    memo->OnStatusChange = [&statusChanges](TObject*) { ++statusChanges; };
    // The handler decides through its reference parameter: while allow is false the mode stays as
    // it was, yet OnStatusChange is still raised.
    memo->OnOverwriteToggle = [&allow](TObject*, bool& allowed) { allowed = allow; };
    Press(memo, "Ins");
    EXPECT_FALSE(memo->Overwrite());
    EXPECT_GE(statusChanges, 1);
    allow = true;
    statusChanges = 0;
    Press(memo, "Ins");
    EXPECT_TRUE(memo->Overwrite());
    EXPECT_GE(statusChanges, 1);
    At(0, 0);
    Press(memo, "=X");
    EXPECT_EQ(Lines()[0], "Xbc");
}

TEST_F(MemoKeys, CtrlShiftEndSelectsFromTheAnchorToTheEnd)
{
    SetLines({"a", "b", "c", "d", "last"});
    At(0, 3);
    Press(memo, "CS-End");
    EXPECT_EQ(memo->Selection(), "d\r\nlast");
    At(0, 2);
    Press(memo, "CS-Home");
    // The caret starts at column 0 of row 2, so the selection includes the line break after "b".
    EXPECT_EQ(memo->Selection(), "a\r\nb\r\n");
}

TEST_F(MemoKeys, OnKeyDownCanTakeTheKey)
{
    SetLines({"abc"});
    At(1, 0);
    memo->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
        // Setting the key to 0 consumes it, so the memo does not delete; other keys pass through
        // unchanged.
        if (key == VK_DELETE)
            key = 0;
    };
    Press(memo, "Del");
    EXPECT_EQ(Lines()[0], "abc");
    Press(memo, "Right");
    EXPECT_EQ(Caret(), std::make_pair(2, 0));
}

// Enter and Tab are the memo's, not the form's; Ctrl+Tab types nothing.
TEST_F(MemoKeys, TheMemoKeepsEnterFromTheDefaultButtonAndTabUnlessCtrl)
{
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(320, 10, 80, 25);
    button->SetDefault(true);
    int clicks = 0;
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    Pump();
    SetLines({"ab"});
    At(1, 0);
    memo->SetFocus();
    Pump();
    Press(memo, "Enter");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "b"}));
    Press(memo, "Tab");
    EXPECT_TRUE(memo->Focused());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "    b"}));
    Press(memo, "C-Tab");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "    b"}));
    // Masking leaves just these two bits, so further flags in the answer do not matter. Both have
    // to be set.
    EXPECT_EQ(memo->Perform(WM_GETDLGCODE, 0, 0) & (DLGC_WANTARROWS | DLGC_WANTCHARS),
              DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// The memo's editing keys come before the window's shortcuts of the same keys; a read-only memo keeps those
// it acts on (select all, copy, Home, End) and leaves those that would change its text to the window.
TEST_F(MemoKeys, TheEditingKeysItActsOnComeBeforeTheWindowsShortcuts)
{
    auto* actions = new TActionList(form);
    std::vector<std::string> ran;
    for (const char* key : {"Ctrl+A", "Ctrl+C", "Ctrl+V", "Del", "End", "Ctrl+E"}) {
        auto* action = new TAction(form);
        action->SetActionList(actions);
        action->SetShortCut(TextToShortCut(key));
        // The key is captured by value: it points to a string literal, which outlives the loop.
        // Capturing ran by reference collects the runs in order.
        action->OnExecute = [&ran, key](TObject*) { ran.push_back(key); };
    }
    SetLines({"abc"});
    At(0, 0);
    Clipboard()->SetAsText("xy");
    // "abc" is selected and replaced by "xy", Left goes between the two letters and Del takes the
    // "y". Only Ctrl+E, which the memo does not use, reaches its action.
    PressAll(memo, {"C-a", "C-v", "Left", "Del", "End", "C-e"});
    EXPECT_EQ(Lines()[0], "x");
    EXPECT_EQ(ran, std::vector<std::string>{"Ctrl+E"});

    SetLines({"abc"});
    memo->SetReadOnly(true);
    At(0, 0);
    ran.clear();
    PressAll(memo, {"C-a", "C-c", "C-v", "Del", "End", "C-e"});
    EXPECT_EQ(Caret(), std::make_pair(3, 0));
    EXPECT_EQ(ran, (std::vector<std::string>{"Ctrl+V", "Del", "Ctrl+E"}));
}
