/*
 * Exercises in-place editing: an editor is opened by a call, a click, a typed character or the
 * input row, and closed by keys, lost focus, size and scroll messages, or by moving to another
 * cell. The fixture builds two editable columns and four rows and writes the editing events into
 * one log, so tests can compare their order as well as the cell texts. Closing with acceptance
 * raises accept and after before end and exit; a plain EndEditing raises only the last two. Tests
 * that need another answer replace a handler on their own grid.
 */
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/editors/cell_edit.h"
#include "grid_fixture.h"

#include "platform/gui/windows/scroll_bars.h"

#include <functional>

using Log = std::vector<std::string>;

namespace {

// A text column whose cells keep Enter for themselves.
class TReturnsColumn : public TGxTextColumn
{
public:
    using TGxTextColumn::TGxTextColumn;
    // The flag is added to the inherited style, so apart from Enter the column behaves like the
    // plain text column beside it.
    TColumnStyle GetColumnStyle() const override { return TGxTextColumn::GetColumnStyle() + csWantReturns; }
};

// Two editable text columns (the program's grids have none: these paths are tested with them) in cell
// mode, and every editing event in a log.
class GridEditing : public GridFixture
{
protected:
    void SetUp() override
    {
        // The base creates the form and the grid, so it must run before anything else here.
        GridFixture::SetUp();
        grid->SetOptions({goHeader, goGrid});
        // The order of these calls fixes the column numbers used in the log: Name is 0 and Notes
        // is 1.
        AddEditableColumn<TGxTextColumn>("Name");
        AddEditableColumn<TReturnsColumn>("Notes");
        for (int row = 0; row < 4; ++row) {
            grid->AddRow(1);
            grid->Cell(0, row)->SetAsString("name" + std::to_string(row));
            grid->Cell(1, row)->SetAsString("note" + std::to_string(row));
        }
        Pump();
        grid->SetFocus();
        // Handlers are attached last, so filling the cells leaves nothing in the log.
        LogEditing();
    }
    template <typename Column> void AddEditableColumn(const std::string& caption)
    {
        // The form is the owner and frees the column with itself in TearDown, so nothing here
        // deletes it.
        auto* column = new Column(form);
        column->Header()->SetCaption(caption);
        column->SetWidth(120);
        column->SetOptions(column->Options() + coEditing);
        grid->Columns()->AddColumn(column);
    }
    void LogEditing()
    {
        // Yields a text with a leading space, such as " 0,1", ready to follow an event name.
        auto cell = [](int col, int row) { return " " + std::to_string(col) + "," + std::to_string(row); };
        // The handlers outlive this method, so they hold a copy of the local cell helper. None of
        // them changes its reference arguments, which leaves the grid's own decisions in force.
        grid->OnBeforeEdit = [=, this](TObject*, int col, int row, bool&) {
            log.push_back("before" + cell(col, row));
        };
        grid->OnApplyEditText = [=, this](TObject*, int col, int row, std::string&) {
            log.push_back("apply text" + cell(col, row));
        };
        grid->OnEditEnter = [this](TObject*) { log.push_back("enter"); };
        grid->OnEdit = [=, this](TObject*, int col, int row, const std::string& text) {
            log.push_back("edit" + cell(col, row) + " " + text);
        };
        grid->OnEditAccept = [=, this](TObject*, int col, int row, const std::string& value, bool&) {
            log.push_back("accept" + cell(col, row) + " " + value);
        };
        grid->OnAfterEdit = [=, this](TObject*, int col, int row, const std::string& value) {
            log.push_back("after" + cell(col, row) + " " + value);
        };
        grid->OnEndEditing = [=, this](TObject*, int col, int row, std::string&, bool&) {
            log.push_back("end" + cell(col, row));
        };
        grid->OnEditExit = [this](TObject*) { log.push_back("exit"); };
    }
    TGxCustomEdit* Editor() const { return grid->InplaceEdit(); }
    // The pointer is null when no editor exists, and an existing editor can be hidden, as when its
    // row has scrolled away; both count as not shown.
    bool EditorShown() const { return Editor() && Editor()->Showing(); }
};

} // namespace

TEST_F(GridEditing, OpeningWritesBackAndClosesTheOpenEditorFirst)
{
    grid->EditCell(0, 1, "");
    EXPECT_EQ(log, (Log{"before 0,1", "apply text 0,1", "enter"})); // the cell's own text is no edit
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->Text(), "name1");
    // The caret stands behind the five characters of name1, so typed text is appended.
    EXPECT_EQ(Editor()->SelStart(), 5);
    EXPECT_TRUE(Editor()->Focused());
    TRect cell = grid->GetCellRect(0, 1);
    // Column 0 spans 0 to 120. The grid line takes the last pixel and the inset one more on each
    // side, so the editor runs from 1 to 118.
    grid->ExcludeGrid(cell);
    InflateRect(cell, -1, -1);
    EXPECT_EQ(Editor()->BoundsRect(), cell);

    // The picture of a cell being edited, its text selected.
    Press(Editor(), "x");
    Editor()->SelectAll();
    const auto picture = Render(grid);
    SaveScreenshot(*picture, "grid_cell_editing", 2);
    // The selected text is highlighted over its cell, and nowhere else.
    TRect editor = Editor()->BoundsRect();
    const TPoint offset = ClientOffset(*grid);
    // The editor's bounds are client coordinates of the grid, while the picture starts at the
    // window's corner, so they are moved by the border.
    OffsetRect(editor, offset.X, offset.Y);
    const int highlighted = CountPixels(*picture, editor, ColorToRGB(clHighlight));
    EXPECT_GT(highlighted, 0);
    EXPECT_EQ(CountPixels(*picture, {0, 0, picture->Width(), picture->Height()}, ColorToRGB(clHighlight)),
              highlighted);
    // Puts the caret behind the six characters of name1x, undoing the selection made for the
    // picture.
    Editor()->SetSelStart(6);
    log.clear();
    grid->EditCell(0, 1, "");
    EXPECT_TRUE(log.empty()); // already the editing cell

    grid->EditCell(1, 2, "");
    // The new cell is asked for permission before the old one is written and closed, so a handler
    // for "before 1,2" still finds 0,1 being edited.
    EXPECT_EQ(log, (Log{"before 1,2", "accept 0,1 name1x", "after 0,1 name1x", "end 0,1", "exit",
                        "apply text 1,2", "enter"}));
    EXPECT_EQ(grid->GetCells(0, 1), "name1x");
    EXPECT_EQ(grid->EditingCell(), (TPoint{1, 2}));
}

// A click on a cell opens its editor; with goSecondClickEdit only a click on the cell already selected does.
TEST_F(GridEditing, AClickOpensTheEditorOrWithSecondClickEditOnlyOnTheSelectedCell)
{
    for (const bool secondClick : {false, true}) {
        SCOPED_TRACE(secondClick ? "goSecondClickEdit" : "without goSecondClickEdit");
        grid->SetOptions(secondClick ? TGridOptions{goHeader, goGrid, goSecondClickEdit}
                                     : TGridOptions{goHeader, goGrid});
        // Both passes must start away from cell 1,2; otherwise the second pass would find it
        // already selected by the first.
        grid->SetSelectedColumn(0);
        grid->SetSelectedRow(0);
        const TRect cell = grid->GetCellRect(1, 2);
        const TPoint middle{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
        Click(grid, middle);
        EXPECT_EQ(grid->SelectedCell(), (TPoint{1, 2}));
        EXPECT_EQ(EditorShown(), !secondClick);
        // Closes the editor the first pass opened, so the next click reaches the grid's cell and
        // not the editor lying over it.
        grid->EndEditing();
        Click(grid, middle);
        EXPECT_TRUE(EditorShown());
        EXPECT_EQ(grid->EditingCell(), (TPoint{1, 2}));
        grid->EndEditing();
    }
}

// An editor whose row went up out of the view is hidden when it is placed again, never laid over another row.
TEST_F(GridEditing, AnEditorWhoseRowScrolledAboveTheBodyIsHidden)
{
    // With 44 rows the bar has enough range to put row 5 at the top, which leaves row 1 above the
    // body.
    grid->AddRow(40);
    grid->EditCell(0, 1, "");
    ASSERT_TRUE(EditorShown());
    grid->VertScrollBar()->SetPosition(5);
    // Changing the header size makes the grid place its editor again; the test does not count on
    // scrolling alone for that.
    grid->SetHeaderSize(grid->HeaderSize() + 2);
    // The edit itself goes on while the editor is hidden, so it can come back with the row.
    EXPECT_TRUE(grid->Editing());
    EXPECT_FALSE(Editor()->Visible());
    grid->VertScrollBar()->SetPosition(1); // back in view: placed over its cell again
    grid->SetHeaderSize(grid->HeaderSize() - 2);
    EXPECT_TRUE(EditorShown());
    TRect cell = grid->GetCellRect(0, 1);
    grid->ExcludeGrid(cell);
    InflateRect(cell, -1, -1);
    EXPECT_EQ(Editor()->BoundsRect(), cell);
}

TEST_F(GridEditing, ATypedCharacterStartsTheEditorWithIt)
{
    grid->SetSelectedColumn(1);
    grid->SetSelectedRow(3);
    // The key goes to the grid, not to an editor. The character replaces the cell's text, so the
    // editor holds q and not note3q, and no "apply text" is raised.
    Press(grid, "q");
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->Text(), "q");
    EXPECT_EQ(log, (Log{"before 1,3", "edit 1,3 q", "enter"}));
    // Text given to start with is an edit; the grid's own is not.
    log.clear();
    grid->EndEditing();
    grid->EditCell(0, 0, "start");
    EXPECT_EQ(log, (Log{"end 1,3", "exit", "before 0,0", "apply text 0,0", "edit 0,0 start", "enter"}));
}

TEST_F(GridEditing, EnterAndEscapeInTheEditor)
{
    // Each case types z behind the cell's text and then presses the key, so an accepted value
    // reads name0z. Where the editor stays open, the cell keeps its old text.
    const struct
    {
        const char* what;
        TGridOptions extra;
        int col;
        std::string key;
        bool open;           // the editor is open afterwards
        std::string written; // the edited cell's text afterwards
        TPoint selected;
    } cases[] = {
        {"Enter writes and closes", {}, 0, "Enter", false, "name0z", {0, 0}},
        {"Enter stays in a column that wants it", {}, 1, "Enter", true, "note0", {1, 0}},
        {"Esc closes without writing", {}, 0, "Esc", false, "name0", {0, 0}},
        {"Esc empties the editor with goEscClearEdit", {goEscClearEdit}, 0, "Esc", true, "name0", {0, 0}},
    };
    for (const auto& c : cases) {
        // Options and cell texts are set afresh for each case, since an earlier one may have
        // written name0z or added an option.
        grid->SetOptions(TGridOptions{goHeader, goGrid} + c.extra);
        grid->Cell(0, 0)->SetAsString("name0");
        grid->Cell(1, 0)->SetAsString("note0");
        grid->SetSelectedColumn(c.col);
        grid->SetSelectedRow(0);
        grid->EditCell(c.col, 0, "");
        Press(Editor(), "z");
        Press(Editor(), c.key);
        EXPECT_EQ(EditorShown(), c.open) << c.what;
        EXPECT_EQ(grid->GetCells(c.col, 0), c.written) << c.what;
        EXPECT_EQ(grid->SelectedCell(), c.selected) << c.what;
        // With no extra option the first half is already true, so the empty text is required only
        // of goEscClearEdit. A closed editor must be gone altogether, with the focus back on the
        // grid.
        if (c.open)
            EXPECT_TRUE(c.extra.Empty() || Editor()->Text().empty()) << c.what;
        else
            EXPECT_TRUE(grid->Focused() && !Editor()) << c.what;
        // Cases that leave the editor open would otherwise hand it on to the next one.
        grid->EndEditing();
    }
}

TEST_F(GridEditing, TabWritesAndMovesOnWithWantTabs)
{
    grid->SetWantTabs(true);
    grid->SetSelectedRow(1);
    grid->EditCell(0, 1, "");
    Press(Editor(), "t");
    Press(Editor(), "Tab");
    EXPECT_EQ(grid->GetCells(0, 1), "name1t");
    // Tab goes from column 0 to column 1 of the same row, and no editor opens there.
    EXPECT_EQ(grid->SelectedCell(), (TPoint{1, 1}));
    EXPECT_FALSE(grid->Editing());
}

// With goArrowKeyExitEditing an arrow key writes the value, closes the editor and moves the selection;
// without it the key stays in the editor.
TEST_F(GridEditing, ArrowKeysLeaveTheEditorOnlyWhenTheGridSaysSo)
{
    grid->SetSelectedRow(1);
    grid->EditCell(0, 1, "");
    Press(Editor(), "Down");
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(grid->SelectedRow(), 1);
    // The option is switched on while the editor is open and holds for that same editor: the next
    // Down writes name1a and moves from row 1 to row 2.
    grid->SetOptions(grid->Options() + goArrowKeyExitEditing);
    Press(Editor(), "a");
    Press(Editor(), "Down");
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(grid->GetCells(0, 1), "name1a");
    EXPECT_EQ(grid->SelectedRow(), 2);
}

TEST_F(GridEditing, ARefusedEndKeepsTheEditorOpen)
{
    bool allow = false;
    // This takes the place of the logging handler. Its changed value is put into the editor even
    // when the end is refused, so name2 becomes name2! there.
    grid->OnEndEditing = [&](TObject*, int, int, std::string& value, bool& accept) {
        value += "!";
        accept = allow;
    };
    grid->EditCell(0, 2, "");
    grid->EndEditing();
    EXPECT_TRUE(grid->Editing());
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->Text(), "name2!");
    // The handler holds allow by reference, so this alone changes its next answer.
    allow = true;
    grid->EndEditing();
    EXPECT_FALSE(grid->Editing());
}

// A size or scroll message closes an open editor after writing its value, as leaving the grid does.
TEST_F(GridEditing, SizeAndScrollMessagesWriteTheValueBeforeClosing)
{
    // A second control is needed to take the focus. It sits at 292, just below the grid, which
    // ends at 290.
    auto* other = new TDataGrid(form);
    other->SetParent(form);
    other->SetBounds(10, 292, 100, 6);
    const struct
    {
        const char* what;
        std::function<void()> message;
    } cases[] = {
        {"focus leaving", [&] { other->SetFocus(); }},
        {"size", [&] { grid->SetBounds(10, 10, 380, 260); }},
        {"vertical scroll", [&] { grid->Perform(WM_VSCROLL, SB_LINEDOWN, 0); }},
        {"horizontal scroll", [&] { grid->Perform(WM_HSCROLL, SB_LINEDOWN, 0); }},
    };
    int row = 0;
    for (const auto& c : cases) {
        // Each case edits a row of its own, so the four cases use up the four rows of SetUp; a
        // fifth case needs another row.
        grid->EditCell(0, row, "");
        Press(Editor(), "s");
        c.message();
        EXPECT_FALSE(grid->Editing()) << c.what;
        EXPECT_EQ(grid->GetCells(0, row), "name" + std::to_string(row) + "s") << c.what;
        ++row;
    }
}

TEST_F(GridEditing, TheInputRowAddsTypedRowsWithTheColumnsDefaults)
{
    grid->SetOptions(grid->Options() + goInput);
    // Only Name accepts typing in the input row; Notes gets its value from the default set next.
    grid->Columns()->GetItem(0)->SetOptions(grid->Columns()->GetItem(0)->Options() + coCanInput);
    grid->Columns()->GetItem(1)->SetDefaultValue("none");
    int added = 0;
    grid->OnInputAdded = [&](TObject*) { ++added; };
    const TRect input = grid->GetInputCellRect(0);
    Click(grid, {input.Left + 10, input.Top + 5});
    ASSERT_TRUE(EditorShown());
    EXPECT_TRUE(grid->InputSelected());
    EXPECT_EQ(grid->InputingColumn(), 0);
    PressAll(Editor(), {"n", "e", "w"});
    Press(Editor(), "Enter");
    // Enter in the input cell appends a row behind the four of SetUp, at index 4, made of the
    // typed text and the default.
    ASSERT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->GetCells(0, 4), "new");
    EXPECT_EQ(grid->GetCells(1, 4), "none");
    EXPECT_TRUE(Editor() && Editor()->Text().empty()); // the input cell starts over
    grid->EndEditing();
    // Called directly with nothing typed, this still adds a row: an empty name and the default
    // note. Both ways raise OnInputAdded, hence the count of 2.
    grid->AddRowFromInput();
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(grid->GetCells(0, 5), "");
    EXPECT_EQ(grid->GetCells(1, 5), "none");
    EXPECT_EQ(added, 2);
}
