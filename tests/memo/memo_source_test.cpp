/*
 * Checks that a memo can show a document held by a separate source object and that it calls an
 * attached checker at the right keys. SetMemoSource swaps what ActiveLines, the undo list, the
 * bookmarks and the caret refer to, while Lines() stays the memo's own store; passing null returns
 * to that store. The checker tests attach a recording subclass, press Enter or Space, and compare
 * the calls it logged with the text that results. Other tests free a styler, a source or a memo
 * while it is still attached and expect the pointers to it to become null.
 */
#include "memo_test_support.h"

#include "controls/memo/exports/memo_source.h"
#include "controls/memo/exports/memo_source_checker.h"
#include "controls/memo/ready/pascal_styler.h"

// Documents kept apart from the memo (memo sources), and the checker the memo calls while the user types.

namespace {

class MemoSource : public MemoFixture
{
protected:
    void SetUp() override
    {
        MemoFixture::SetUp();
        memo->SetFocus();
        Pump();
    }
    // Lines go straight into the source's store before a memo is attached, so tabs in them are
    // still tabs until SetMemoSource expands them.
    TVezMemoSource* SourceWith(const std::vector<std::string>& lines)
    {
        auto* source = new TVezMemoSource(form);
        for (const std::string& line : lines)
            source->Lines()->Add(line);
        return source;
    }
    static std::vector<std::string> Numbered(int count, const std::string& prefix)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(prefix + std::to_string(i));
        return lines;
    }
};

} // namespace

TEST_F(MemoSource, SwitchingDocumentsKeepsEachOnesCaretUndoAndBookmarks)
{
    SetLines({"own text"});
    TVezMemoSource* a = SourceWith(Numbered(30, "a"));
    TVezMemoSource* b = SourceWith(Numbered(5, "b"));
    memo->SetMemoSource(a);
    EXPECT_EQ(memo->ActiveLines(), a->Lines());
    memo->SetCursor(2, 10);
    // The leading = makes Press type what follows as characters: the X goes in at column 2 of
    // "a10", giving "a1X0" with the caret at column 3.
    Press(memo, "=X");
    memo->BookmarkList()->SetInteger(3, 7);
    EXPECT_TRUE(a->Modified());

    memo->SetMemoSource(b);
    EXPECT_EQ(memo->ActiveLines()->Get(0), "b0");
    EXPECT_EQ(Caret(), (std::pair<int, int>{0, 0}));
    EXPECT_FALSE(memo->CanUndo());
    // The same bookmark number is set in both documents; a list shared between them would give 1
    // instead of 7 once the first document is back.
    memo->BookmarkList()->SetInteger(3, 1);

    memo->SetMemoSource(a);
    EXPECT_EQ(Caret(), (std::pair<int, int>{3, 10}));
    EXPECT_EQ(memo->BookmarkList()->GetInteger(3), 7);
    EXPECT_EQ(a->Lines()->Get(10), "a1X0");
    // The undo steps came back with the document, so this takes the X out of the first document
    // although another one was shown in between.
    memo->Undo();
    EXPECT_EQ(a->Lines()->Get(10), "a10");
    EXPECT_EQ(b->Lines()->Get(0), "b0");

    memo->SetMemoSource(nullptr);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"own text"})); // the memo's own lines stayed as they were
    EXPECT_EQ(memo->CurY(), 0);
}

TEST_F(MemoSource, AttachingExpandsTabsAndStartsAtTheTopOfAShortDocument)
{
    SetLines(Numbered(50, "own"));
    // The memo is scrolled and its caret moved to a row the three-line document does not have, so
    // neither position may carry over.
    memo->SetTopLine(5);
    memo->SetCursor(4, 8);
    memo->SetTabSize(3);
    TVezMemoSource* source = SourceWith({"\tx", "a\tb\t", "plain"});
    memo->SetMemoSource(source);
    // Each tab becomes a fixed three spaces wherever it stands. Filling up to the next tab stop
    // would put only two after the a.
    EXPECT_EQ(LinesOf(*source->Lines()), (std::vector<std::string>{"   x", "a   b   ", "plain"}));
    EXPECT_EQ(memo->TopLine(), 0);
    EXPECT_EQ(Caret(), (std::pair<int, int>{0, 0}));
}

TEST_F(MemoSource, ADetachedDocumentKeepsItsReadOnlyAndModifiedState)
{
    TVezMemoSource* source = SourceWith({"text"});
    source->SetReadOnly(true);
    memo->SetMemoSource(source);
    EXPECT_TRUE(memo->ReadOnly());
    // Setting it on the memo while the document is attached also changes what the source reports
    // after it is detached. It has to come before the key press, as the memo is read-only until
    // then.
    memo->SetReadOnly(false);
    memo->SetCursor(4, 0);
    Press(memo, "=!");
    memo->SetMemoSource(nullptr);
    EXPECT_FALSE(source->ReadOnly());
    EXPECT_TRUE(source->Modified()); // its history holds a step
    // Clearing the modified state also empties the undo history.
    source->SetModified(false);      // saved: nothing left to undo
    EXPECT_FALSE(source->Modified());
    EXPECT_EQ(source->UndoList()->Count(), 0);
}

TEST_F(MemoSource, SettingTheUndoListMovesTheRecordsSoThatOneListOwnsThem)
{
    SetLines({""});
    Press(memo, "=abc");
    TVezUndoList& own = *memo->UndoList();
    const int steps = own.Count();
    ASSERT_GT(steps, 0);
    // The records describe the typing of "abc", so the source needs the same text for undoing them
    // to make sense.
    TVezMemoSource* source = SourceWith({"abc"});
    source->SetUndoList(&own);
    EXPECT_EQ(own.Count(), 0);
    EXPECT_EQ(source->UndoList()->Count(), steps);
    memo->SetMemoSource(source);
    memo->SetCursor(3, 0);
    // A single undo takes back all three typed letters.
    memo->Undo();
    EXPECT_EQ(source->Lines()->Get(0), "");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abc"})); // the memo's own text is not touched
}

TEST_F(MemoSource, TheDocumentsStylerColoursTheMemoAndALostSourceLeavesTheMemoWhole)
{
    auto* styler = new TVezPascalMemoStyler(form);
    TVezMemoSource* source = SourceWith({"begin end"});
    source->SetSyntaxStyler(styler);
    memo->SetMemoSource(source);
    EXPECT_EQ(memo->ActiveStyler(), styler);
    // The styler goes first, while the source still refers to it and the memo still shows the
    // source; then the source goes while attached.
    styler->Free();
    EXPECT_EQ(source->SyntaxStyler(), nullptr);
    source->Free();
    EXPECT_EQ(memo->MemoSource(), nullptr);
    EXPECT_EQ(memo->ActiveLines(), memo->Lines());
    Render(memo); // paints without the lost document
}

// --- the checker

namespace {

// Logs each call with its arguments so that a test can compare the sequence, and makes one
// recognisable correction per kind: a semicolon added to the line, or "wrod" turned into "word".
class TRecordingChecker : public TVezMemoChecker
{
public:
    using TVezMemoChecker::TVezMemoChecker;
    void CheckLine(int lineNo) override { Calls.push_back("CheckLine " + std::to_string(lineNo)); }
    void CheckWord(int lineNo, int linePos, const std::string& s) override
    {
        Calls.push_back("CheckWord " + std::to_string(lineNo) + " " + std::to_string(linePos) + " " + s);
    }
    void CorrectLine(int lineNo) override
    {
        Calls.push_back("CorrectLine " + std::to_string(lineNo));
        // Writes to the memo's own store, not to ActiveLines(), so this checker fits tests that
        // attach no source.
        Memo->Lines()->Put(lineNo, Memo->Lines()->Get(lineNo) + ";");
    }
    void CorrectWord(int lineNo, int linePos, std::string& s) override
    {
        Calls.push_back("CorrectWord " + std::to_string(lineNo) + " " + std::to_string(linePos) + " " + s);
        // The correction is handed back through the reference. Any other word is left as it is,
        // which the memo treats as nothing to correct.
        if (s == "wrod")
            s = "word";
    }
    std::vector<std::string> Calls;
};

} // namespace

TEST_F(MemoSource, TheCheckerIsCalledWithTheLineOrTheWordBeforeTheCaret)
{
    struct Case
    {
        TAutoCorrectType Type;
        const char* Key;
        std::vector<std::string> Calls;
        std::vector<std::string> Lines;
    };
    // The position passed with a word is the caret column just after it: "wrod" fills columns 5 to
    // 8 of "some wrod", so 9 is reported. A space triggers the word modes but not acLineCorrect,
    // which acts on Enter.
    const std::vector<Case> cases = {
        {acLineCheck, "Enter", {"CheckLine 1"}, {"first", "some wrod", ""}},
        {acWordCheck, "Space", {"CheckWord 1 9 wrod"}, {"first", "some wrod "}},
        {acWordCheck, "Enter", {"CheckWord 1 9 wrod"}, {"first", "some wrod", ""}},
        {acWordCorrect, "Space", {"CorrectWord 1 9 wrod"}, {"first", "some word "}},
        {acLineCorrect, "Space", {}, {"first", "some wrod "}},
        {acNone, "Enter", {}, {"first", "some wrod", ""}},
    };
    auto* checker = new TRecordingChecker(form);
    memo->SetMemoChecker(checker);
    EXPECT_EQ(checker->Memo, memo);
    for (const Case& c : cases) {
        SetLines({"first", "some wrod"});
        memo->SetCursor(9, 1);
        checker->AutoCorrectType = c.Type;
        // Cleared after the text and caret are set, so that only calls caused by the key are
        // compared.
        checker->Calls.clear();
        Press(memo, c.Key);
        EXPECT_EQ(checker->Calls, c.Calls) << c.Type << " " << c.Key;
        EXPECT_EQ(Lines(), c.Lines) << c.Type << " " << c.Key;
    }
}

TEST_F(MemoSource, ALineCorrectedOnEnterIsSplitAtItsEnd)
{
    auto* checker = new TRecordingChecker(form);
    checker->AutoCorrectType = acLineCorrect;
    memo->SetMemoChecker(checker);
    SetLines({"x := 1", "next"});
    // The caret stands inside the line, yet the break goes after the corrected text: "x := 1;"
    // stays whole and an empty line follows. Splitting at column 2 would cut the statement apart.
    memo->SetCursor(2, 0);
    Press(memo, "Enter");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"x := 1;", "", "next"}));
    EXPECT_EQ(Caret(), (std::pair<int, int>{0, 1}));
}

TEST_F(MemoSource, AWordCorrectionIsOneUndoStepAndAnUnchangedWordNone)
{
    auto* checker = new TRecordingChecker(form);
    checker->AutoCorrectType = acWordCorrect;
    memo->SetMemoChecker(checker);
    SetLines({"a wrod"});
    memo->SetCursor(6, 0);
    // Emptied after the setup, so the undo calls below meet only the steps this key press
    // recorded.
    memo->ClearUndoList();
    Press(memo, "Space");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a word "}));
    memo->Undo(); // the space
    memo->Undo(); // the correction
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a wrod"}));

    SetLines({"a fine"});
    memo->SetCursor(6, 0);
    memo->ClearUndoList();
    Press(memo, "Space");
    memo->Undo(); // the space is the only step
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a fine"}));
    EXPECT_FALSE(memo->CanUndo());
}

// A checker whose memo is freed forgets it; the operations over the whole text then reach no line.
TEST_F(MemoSource, WithoutAMemoTheWholeTextOperationsDoNothing)
{
    auto* checker = new TRecordingChecker(form);
    auto* other = new TVezMemo(form);
    other->SetParent(form);
    // The line gives the checker something to visit, so an empty log at the end comes from the
    // lost memo and not from an empty text.
    other->Lines()->Add("a line");
    other->SetMemoChecker(checker);
    ASSERT_EQ(checker->Memo, other);
    other->Free();
    EXPECT_EQ(checker->Memo, nullptr);
    checker->CheckAllLines();
    checker->CorrectAllLines();
    checker->AddCorrectUndo(0, "text");
    EXPECT_EQ(checker->Calls, std::vector<std::string>{});
    TVezMemoChecker(nullptr).CheckLine(0); // the base's line check finds no marks to clear
}

TEST_F(MemoSource, TheBaseCheckerClearsTheErrorMarksOfTheLinesItChecks)
{
    auto* checker = new TVezMemoChecker(form);
    memo->SetMemoChecker(checker);
    SetLines({"one", "two"});
    TLineProp* prop = memo->Lines()->GetLineProp(1);
    ASSERT_NE(prop, nullptr);
    // The two lists run in parallel, one start and one length per mark: 0 and 3 cover the whole of
    // "two". The mark sits on the second line, so checking just the first would leave it.
    prop->FErrStart = std::make_unique<TIntList>();
    prop->FErrLen = std::make_unique<TIntList>();
    prop->FErrStart->Add(0);
    prop->FErrLen->Add(3);
    checker->CheckAllLines();
    // The lists are emptied but stay in place, so prop can still be read through here.
    EXPECT_EQ(prop->FErrStart->Count(), 0);
    EXPECT_EQ(prop->FErrLen->Count(), 0);
}
