/*
 * Tests the memo at both ends of an OLE drag. Incoming drops go through DropData, which takes a
 * client point and returns the resulting effect, or straight through a TVezMemoDropTarget where
 * the single calls or odd data matter. Outgoing drags start with mouse events on a selection,
 * while a runner or a scripted drag set up beforehand plays the desktop's part. The fixture
 * accepts text and files, and tests narrow that with SetOleDropTarget.
 */
#include "controls/memo/editing/memo_drop_target.h"
#include "memo_test_support.h"

#include "block_data_object.h"
#include "platform/gui/core/exception_reporting.h"
#include "platform/gui/services/drop_targets.h"

#include <filesystem>
#include <fstream>

namespace {

// Besides the memo, it looks after two things that would outlast a test: the files written for
// dropping and the replaced desktop drag runner.
class MemoDragDrop : public MemoFixture
{
protected:
    void SetUp() override
    {
        MemoFixture::SetUp();
        memo->Gutter()->SetVisible(false);
        // A new memo accepts no drops at all, so without this call each drop would be refused.
        memo->SetOleDropTarget({odtText, odtFile});
        Pump();
    }
    void TearDown() override
    {
        // Runners installed by tests capture local variables by reference, so none may be left in
        // place once the test body has ended.
        SetDesktopDragRunner(nullptr);
        // A file that is already gone is no problem: remove then just returns false.
        for (const std::string& file : files_)
            std::filesystem::remove(file);
        MemoFixture::TearDown();
    }
    // A point in the middle of a cell of the view.
    TPoint In(int col, int row) const
    {
        const TRect cell = memo->CellRect(col, row);
        // One pixel inside the left edge, so that the position counts as the one before the
        // character in this column.
        return {cell.Left + 1, cell.Top + cell.Height() / 2};
    }
    // Writes a file into the temporary directory, notes it for removal in TearDown and returns its
    // full path, ready to be put into a file URI.
    std::string TextFile(const std::string& name, const std::string& text)
    {
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        // Binary mode keeps the line breaks exactly as given. The stream is a temporary, so the
        // file is closed and complete when the statement ends.
        std::ofstream(path, std::ios::binary) << text;
        files_.push_back(path);
        return path;
    }
    // Presses inside the selection and moves: the memo drags the selection out by OLE.
    void DragSelectionOut(int col)
    {
        // The caller must have selected text around this column in row 0, or the press would not
        // land inside a selection.
        MouseDown(memo, In(col, 0));
        // Four pixels with the left button down are enough to turn the press into a drag.
        MouseMove(memo, {In(col, 0).X + 4, In(col, 0).Y}, {ssLeft});
        MouseUp(memo, {In(col, 0).X + 4, In(col, 0).Y});
        Pump();
    }

private:
    std::vector<std::string> files_;
};

} // namespace

TEST_F(MemoDragDrop, DroppedTextGoesInAtTheDropCellOfTheScrolledView)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back("line" + std::to_string(i));
    SetLines(lines);
    // View row and line number now differ by 10, which shows whether the drop adds the scroll
    // position.
    memo->SetTopLine(10);
    memo->SetOleDropTarget({odtText});
    // Without Ctrl the drop moves, with it the drop copies.
    EXPECT_EQ(DropData(memo, In(2, 1), {{"text/plain", "AB"}}), DROPEFFECT_MOVE);
    EXPECT_EQ(memo->Lines()->Get(11), "liABne11");
    EXPECT_EQ(DropData(memo, In(0, 2), {{"text/plain", "C"}}, {ssCtrl}), DROPEFFECT_COPY);
    EXPECT_EQ(memo->Lines()->Get(12), "Cline12");
    // A read-only memo takes drops as its OleDropTarget says.
    memo->SetReadOnly(true);
    EXPECT_EQ(DropData(memo, In(0, 0), {{"text/plain", "R"}}), DROPEFFECT_MOVE);
    EXPECT_EQ(memo->Lines()->Get(10), "Rline10");
    // Files are not wanted here: dragging one over the memo offers nothing.
    const std::string file = TextFile("qm_memo_drop_unwanted.txt", "unwanted");
    EXPECT_EQ(DropData(memo, In(0, 0), {{"text/uri-list", "file://" + file + "\r\n"}}), DROPEFFECT_NONE);
    // Neither the text drops nor the refused file changed the number of lines.
    EXPECT_EQ(memo->Lines()->Count(), 40);
    // Not wanted at all any more: text is refused too.
    memo->SetOleDropTarget({});
    EXPECT_EQ(DropData(memo, In(0, 0), {{"text/plain", "X"}}), DROPEFFECT_NONE);
    EXPECT_EQ(memo->Lines()->Get(10), "Rline10");
}

TEST_F(MemoDragDrop, OnlyTheFirstDroppedFileIsLoadedAndFilesAreOnlyEverCopied)
{
    SetLines({"old text"});
    memo->SetOleDropTarget({odtFile});
    const std::string first = TextFile("qm_memo_drop_first.txt", "first\r\nfile\r\n");
    const std::string second = TextFile("qm_memo_drop_second.txt", "second\r\n");
    // A URI list has one entry per line, each ended by CR LF.
    const std::string uris = "file://" + first + "\r\nfile://" + second + "\r\n";
    std::vector<std::string> offered;
    // Captured by reference, so changing it between the two drops changes the handler's answer.
    bool allow = false;
    memo->OnOleDropFile = [&](TObject*, int, int, const std::string& name, bool& allowed) {
        offered.push_back(name);
        allowed = allow;
    };
    // Refused by the event: nothing is loaded, and the text that came along is not wanted. A file drag is
    // offered a copy even without Ctrl, so that its source does not delete the files the memo only read.
    EXPECT_EQ(DropData(memo, In(0, 0), {{"text/uri-list", uris}, {"text/plain", "text"}}), DROPEFFECT_COPY);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"old text"}));
    allow = true;
    EXPECT_EQ(DropData(memo, In(0, 0), {{"text/uri-list", uris}}), DROPEFFECT_COPY);
    // The loaded file replaces the old text instead of being inserted into it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first", "file"}));
    // One entry for each drop, both naming the first file; the second file is never even offered
    // to the event.
    EXPECT_EQ(offered, (std::vector<std::string>{first, first}));
}

TEST_F(MemoDragDrop, AFileThatCannotBeLoadedIsReportedAndTheTextAndItsUndoStay)
{
    SetLines({"kept"});
    // Column 4 is the end of "kept". The insertion leaves an undo record, which a failed load must
    // not throw away.
    memo->InsertTextAtXY("!", 4, 0);
    memo->SetOleDropTarget({odtFile});
    std::vector<std::string> reported;
    // Collects the messages in place of the normal reporting. The lambda refers to a local list,
    // so the reporter is reset before the test ends.
    SetExceptionReporter(
        [&](TObject*, const std::exception_ptr& e) { reported.push_back(ExceptionMessage(e)); });
    // Two ways to fail: a path that does not exist, and a directory, which exists but cannot be
    // read as a file.
    for (const char* uri : {"file:///nonexistent/x.txt", "file:///tmp/"}) {
        SCOPED_TRACE(uri);
        reported.clear();
        // The exception must not reach the caller of the drop; it is reported once, and the source
        // hears that nothing was taken.
        EXPECT_EQ(DropData(memo, In(0, 0), {{"text/uri-list", std::string(uri) + "\r\n"}}), DROPEFFECT_NONE);
        EXPECT_EQ(reported.size(), 1u);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"kept!"}));
        EXPECT_TRUE(memo->CanUndo());
        // A row of -1 means that no drop mark is shown; it must go away after a failed drop too.
        EXPECT_EQ(memo->DropMarkCell().Y, -1);
    }
    SetExceptionReporter(nullptr);
}

TEST_F(MemoDragDrop, DataWithTextAndFilesGivesTheTextFirstThenTheFile)
{
    SetLines({""});
    const std::string file = TextFile("qm_memo_drop_both.txt", "loaded");
    std::vector<std::string> events;
    // The handlers leave the last argument alone, so both parts are let through with its initial
    // value.
    memo->OnOleDropText = [&](TObject*, int, int, std::string& text, bool&) {
        events.push_back("text " + text);
    };
    memo->OnOleDropFile = [&](TObject*, int, int, const std::string&, bool&) { events.push_back("file"); };
    // A copy although Ctrl is not held, because files are part of the data.
    EXPECT_EQ(
        DropData(memo, In(0, 0), {{"text/plain", "words"}, {"text/uri-list", "file://" + file + "\r\n"}}),
        DROPEFFECT_COPY);
    EXPECT_EQ(events, (std::vector<std::string>{"text words", "file"}));
    // The file comes last and replaces everything, so only the event list shows that the words
    // were offered.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"loaded"}));
}

// Runs one drag for each effect a foreign target can report and checks the text left, the event
// and the drag source flag.
TEST_F(MemoDragDrop, TheSourceRemovesTheSelectionOnlyWhenTheDropMovedIt)
{
    memo->SetOleDropSource(true);
    struct Case
    {
        uint32_t performed; // the effect the foreign target reports
        bool readOnly;
        std::string left; // what stays in the memo
        // Tells whether the text is still in the memo, not what the target reported: the read-only
        // row reports a move and still expects true.
        bool copyText;    // what OnOleTextDragged hears
    };
    const Case cases[] = {
        {DROPEFFECT_MOVE, false, "one  three", false},
        {DROPEFFECT_COPY, false, "one two three", true},
        {DROPEFFECT_NONE, false, "one two three", false}, // cancelled: no event
        {DROPEFFECT_MOVE, true, "one two three", true},   // a read-only memo keeps its text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.performed << (c.readOnly ? " read-only" : ""));
        memo->SetReadOnly(c.readOnly);
        SetLines({"one two three"});
        // Columns 4 to 7 hold "two". Removing just that leaves the blanks on both sides, hence the
        // two spaces in "one  three".
        memo->SetSelectionEnds(4, 0, 7, 0);
        std::vector<std::pair<std::string, bool>> dragged;
        memo->OnOleTextDragged = [&](TObject*, const std::string& text, bool copy) {
            dragged.emplace_back(text, copy);
        };
        std::vector<uint32_t> okEffects;
        // Takes the place of the desktop's drag loop: it notes the effects on offer, gives
        // feedback once and returns the effect as if a target had accepted it.
        SetDesktopDragRunner(
            [&](QMimeData&, uint32_t allowed, const std::function<void(uint32_t)>& feedback) {
                okEffects.push_back(allowed);
                // The flag must be on while the drag runs and, as checked after it, off again at
                // the end.
                EXPECT_TRUE(memo->IsDragSource());
                feedback(c.performed);
                return c.performed;
            });
        // Column 5 lies inside the selection from 4 to 7.
        DragSelectionOut(5);
        // Comparing the whole list also proves that there was exactly one drag. Even a read-only
        // memo offers a move.
        EXPECT_EQ(okEffects, (std::vector<uint32_t>{DROPEFFECT_COPY | DROPEFFECT_MOVE}));
        EXPECT_FALSE(memo->IsDragSource());
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.left}));
        if (c.performed == DROPEFFECT_NONE)
            EXPECT_TRUE(dragged.empty());
        else
            EXPECT_EQ(dragged, (std::vector<std::pair<std::string, bool>>{{"two", c.copyText}}));
    }
}

TEST_F(MemoDragDrop, AnOleDragWithinOneMemoCopies)
{
    memo->SetOleDropSource(true);
    // With and without Ctrl the result must be the same. From a foreign source, a text drop
    // without Ctrl would be a move.
    for (const TShiftState shift : {TShiftState{}, TShiftState{ssCtrl}}) {
        SetLines({"one two three"});
        memo->SetSelectionEnds(4, 0, 7, 0);
        {
            // Column 13 is the end of "one two three", outside the selection, so the dropped copy
            // lands behind the last word.
            TScriptedDrag drag(memo, In(13, 0), shift);
            DragSelectionOut(5);
            EXPECT_EQ(drag.Drags, 1);
            EXPECT_EQ(drag.Carried["text/plain"], "two");
        }
        // The selected word is still in its place and its copy stands at the end.
        EXPECT_EQ(Lines(), (std::vector<std::string>{"one two threetwo"}));
        EXPECT_EQ(memo->DropMarkCell().Y, -1);
    }
}

TEST_F(MemoDragDrop, UnterminatedDataIsReadToTheEndOfItsBlock)
{
    SetLines({"[]"});
    TVezMemoDropTarget target(*memo);
    // No zero byte at the end, unlike the text in the tests that follow. The block's size is then
    // the only thing that limits reading.
    TBlockData data({{CF_UNICODETEXT, "unterminated"}});
    // A drop target gets screen coordinates, so the client point has to be converted first.
    const TPoint at = memo->ClientToScreen(In(1, 0));
    uint32_t effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target.DragEnter(&data, 0, at, effect);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    // The effect goes in as what the source allows and comes out as what was chosen, so it must be
    // filled again before each call.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target.Drop(&data, 0, at, effect);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[unterminated]"}));
}

TEST_F(MemoDragDrop, DataWithoutAFormatEnumeratorIsRefusedQuietly)
{
    SetLines({"kept"});
    TVezMemoDropTarget target(*memo);
    // The explicit length 5 keeps the zero byte in the string; the second argument makes the data
    // object one without an enumerator.
    TBlockData data({{CF_UNICODETEXT, std::string("text\0", 5)}}, false);
    const TPoint at = memo->ClientToScreen(In(0, 0));
    uint32_t effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_NO_THROW(target.DragEnter(&data, 0, at, effect));
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    // Set back to copy and move each time, so that a call that leaves the value untouched fails
    // the next check.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_NO_THROW(target.DragOver(0, at, effect));
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Dropped although entering was refused: the target has to refuse again on its own and leave
    // the text as it is.
    EXPECT_NO_THROW(target.Drop(&data, 0, at, effect));
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"kept"}));
}

TEST_F(MemoDragDrop, TheDropMarkIsPaintedWhileDataIsOverTheMemoAndGoneWhenItLeaves)
{
    SetLines({"alpha", "beta"});
    TVezMemoDropTarget target(*memo);
    TBlockData data({{CF_UNICODETEXT, std::string("x\0", 2)}});
    // Past the line's end, where the row shows only the background.
    const TPoint at = memo->ClientToScreen(In(8, 1));
    uint32_t effect = DROPEFFECT_MOVE;
    target.DragEnter(&data, 0, at, effect);
    effect = DROPEFFECT_MOVE;
    target.DragOver(0, at, effect);
    // ASSERT, because the rectangle examined below is only right if the mark is in this cell.
    // Column 8 is kept, although "beta" ends at 4.
    ASSERT_EQ(memo->DropMarkCell().X, 8);
    ASSERT_EQ(memo->DropMarkCell().Y, 1);
    const TRect cell = memo->CellRect(8, 1);
    // The mark is looked for in the two leftmost pixel columns of the cell, over its full height.
    const TRect mark = Rect(cell.Left, cell.Top, cell.Left + 2, cell.Bottom);
    std::unique_ptr<TBitmap> shown = Render(memo);
    SaveScreenshot(*shown, "memo_ole_drop_mark", 3);
    const int marked = CountPixels(*shown, mark, clBlack);
    // The rectangle holds twice the cell height in pixels, and a quarter of them being black is
    // enough, so the mark need not be solid.
    EXPECT_GE(marked, cell.Height() / 2);
    // The rest of the row beside the mark keeps the background.
    EXPECT_EQ(CountPixels(*shown, Rect(mark.Right, cell.Top, mark.Right + 1, cell.Bottom), clBlack), 0);

    // Leaving without a drop has to clear the cell and also the painted mark, which is why the
    // memo is rendered again.
    target.DragLeave();
    EXPECT_EQ(memo->DropMarkCell().Y, -1);
    EXPECT_EQ(CountPixels(*Render(memo), mark, clBlack), 0);
}
