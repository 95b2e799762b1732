/*
 * Exercises the rows of the data grid: adding, inserting, deleting, sorting, hiding and nesting
 * them, and what each does to the selection, the footer and the events. The fixture gives the grid
 * a text column 0 and an integer column 1 and records each data change as a pair of kind and row
 * index. Most tests fill rows through FillNumbers, act on the grid, and then compare Names(), the
 * selected row or the recorded changes. The last test adds a check-box column and edits cells
 * through its play.
 */
#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/column_kinds/check_box_play.h"
#include "grid_fixture.h"

#include <stdexcept>

namespace {

using Rows = std::vector<int>;

class DataGrid : public GridFixture
{
protected:
    void SetUp() override
    {
        // The base setup has to come first, as the grid used below must exist. OnDataChange is set
        // after the columns, so the list of changes begins with the rows.
        GridFixture::SetUp();
        AddColumn("Name");
        AddColumn("Size", 60, ctInteger);
        grid->OnDataChange = [this](TObject*, TDataChange change, int index) {
            changes.push_back({change, index});
        };
    }
    // Rows holding the numbers in the Size column.
    void FillNumbers(const std::vector<int>& numbers)
    {
        // Adds below the rows already there and names each row after its number, so 5 gives "n5".
        // A row can thus still be recognised after it has moved.
        for (int number : numbers) {
            const int row = grid->AddRow(1);
            grid->Cell(1, row)->SetAsInteger(number);
            grid->Cell(0, row)->SetAsString("n" + std::to_string(number));
        }
        // Drops the changes that the filling itself caused; tests then see only their own.
        changes.clear();
    }
    // Reads column 0 of all rows in grid order, hidden ones included.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int row = 0; row < grid->RowCount(); ++row)
            names.push_back(grid->GetCells(0, row));
        return names;
    }

    std::vector<std::pair<TDataChange, int>> changes;
};

} // namespace

TEST_F(DataGrid, AddingRowsAndTheirDefaultValues)
{
    EXPECT_EQ(grid->AddRow(0), 0);
    EXPECT_EQ(grid->AddRow(-1), 0);
    EXPECT_TRUE(changes.empty());
    // The result is the index of the last new row, and the three rows are told as one change with
    // that index.
    EXPECT_EQ(grid->AddRow(3), 2);
    EXPECT_EQ(changes, (std::vector<std::pair<TDataChange, int>>{{dcAddRow, 2}}));
    EXPECT_EQ(grid->LastVisibleRow(), 2);
    grid->Columns()->GetItem(0)->SetDefaultValue("new");
    grid->SetOptions(grid->Options() + TGridOptions{goUseDefaultValues});
    grid->AddRow(1);
    grid->InsertRow(0, 1);
    grid->ReserveRows(1);
    // From the top: the inserted row, the three rows older than the default value, the added row,
    // the reserved row. Only AddRow wrote the default.
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "", "", "", "new", ""}));
}

TEST_F(DataGrid, CellsOutsideTheGridRaiseAndChangeNothing)
{
    grid->AddRow(2);
    // With two columns and two rows, 2 is the first index past the end and -1 the last one before
    // the start, tried on each axis.
    const struct
    {
        int col, row;
        const char* message;
    } cases[] = {{2, 0, "Cell out of bounds (2, 0)"},
                 {0, 2, "Cell out of bounds (0, 2)"},
                 {-1, 0, "Cell out of bounds (-1, 0)"},
                 {0, -1, "Cell out of bounds (0, -1)"}};
    for (const auto& c : cases) {
        // Written out instead of EXPECT_THROW because the message is compared too; ADD_FAILURE is
        // reached only when nothing was thrown.
        try {
            grid->SetCells(c.col, c.row, "x");
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_THROW(grid->GetCells(c.col, c.row), std::runtime_error);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"", ""}));
}

TEST_F(DataGrid, ClearingAndDeletingKeepTheSelectionOnRows)
{
    FillNumbers({1, 2, 3, 4});
    grid->SetSelectedRow(3);
    // Logging starts after the selection is made, so the log holds only what the deletion causes.
    LogEvents();
    grid->DeleteRow(3);
    EXPECT_EQ(log, (std::vector<std::string>{"deselect 0,3"}));
    EXPECT_EQ(grid->SelectedRow(), 2); // the new last visible row, without further events
    grid->SetSelectedRow(0);
    // Row 2 lies below the selected row 0, so the selection has no reason to move.
    grid->DeleteRow(2);
    EXPECT_EQ(grid->SelectedRow(), 0);
    EXPECT_EQ(changes.back(), (std::pair<TDataChange, int>{dcDeleteRow, 2}));
    grid->ClearRows();
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_EQ(grid->SelectedRow(), -1);
    // Clearing concerns no single row, so its index is -1.
    EXPECT_EQ(changes.back(), (std::pair<TDataChange, int>{dcClearRows, -1}));
}

// The selected row moves with an insertion only when it lies at or below the place of the insertion.
TEST_F(DataGrid, InsertingRowsMovesTheSelectionOnlyFromThePlaceOn)
{
    FillNumbers({1, 2, 3, 4, 5});
    const struct
    {
        // With five rows: 1 lies above place 3 and stays; 3 lies at the place and moves by two to
        // 5; 4 moves by one to 5; an insertion at 5, just past the last row, leaves 0 alone.
        int selected, pos, count, expected;
    } cases[] = {{1, 3, 2, 1}, {3, 3, 2, 5}, {4, 0, 1, 5}, {0, 5, 1, 0}};
    for (const auto& c : cases) {
        grid->SetSelectedRow(c.selected);
        grid->InsertRow(c.pos, c.count);
        EXPECT_EQ(grid->SelectedRow(), c.expected) << c.selected << " insert at " << c.pos;
        // The index is that of the first inserted row, even when several go in.
        EXPECT_EQ(grid->LastAddedRow(), c.pos);
        EXPECT_EQ(grid->LastVisibleRow(), grid->RowCount() - 1);
        // Takes the inserted rows out again, so that the next case starts from the same five rows.
        for (int i = 0; i < c.count; ++i)
            grid->DeleteRow(c.pos);
    }
    // The first change of the whole loop, hence the insertion at 3 of the first case; the
    // deletions come after it.
    EXPECT_EQ(changes.front(), (std::pair<TDataChange, int>{dcInsertRow, 3}));
}

// Every formula walks the rows that take part in the same way; the average divides by their number.
TEST_F(DataGrid, FooterFormulasOverTheRowsThatTakePart)
{
    TColumnFooter& footer = *grid->Columns()->GetItem(1)->Footer();
    // The order counts: the kind is set, the footer is calculated, and only then is the caption
    // read. The false asks for all rows, not just the visible ones.
    auto calculate = [&](TFormulaKind kind) {
        footer.SetFormulaKind(kind);
        grid->CalculateFooter(false);
        return footer.Caption();
    };
    footer.SetFormulaKind(fkSum);
    grid->CalculateFooter(false);
    EXPECT_EQ(footer.Caption(), "0");
    // The first row holds the largest number, so a maximum that started from it unasked would show.
    FillNumbers({5, 1, 3});
    // For 5, 1, 3 the sum is 9 and the average 9 / 3 = 3. Without the 5 the sum is 4 and the
    // average 4 / 2 = 2; dividing by all three rows would not give that.
    const struct
    {
        TFormulaKind kind;
        const char* all;
        const char* withoutFirst;
    } cases[] = {{fkSum, "9", "4"},     {fkAverage, "3", "2"}, {fkMaximum, "5", "3"},
                 {fkMinimum, "1", "1"}, {fkCount, "3", "2"},   {fkDistinct, "3", "2"}};
    for (const auto& c : cases) {
        grid->OnCalculateRow = nullptr;
        EXPECT_EQ(calculate(c.kind), c.all) << c.kind;
        // Leaves row 0 out by its index, whatever its cell holds.
        grid->OnCalculateRow = [](TObject*, int index, bool& accept) { accept = index != 0; };
        EXPECT_EQ(calculate(c.kind), c.withoutFirst) << c.kind;
    }
    grid->Cell(1, 0)->SetAsInteger(0); // now the smallest, and still left out
    EXPECT_EQ(calculate(fkMinimum), "1");
    grid->Cell(1, 0)->SetAsInteger(2);
    grid->OnCalculateRow = nullptr;
    // The rows now hold 2, 1 and 3; with the 3 hidden, the largest visible number is 2.
    grid->SetRowVisible(2, false); // only visible rows: 2 and 1
    footer.SetFormulaKind(fkMaximum);
    grid->CalculateFooter(true);
    EXPECT_EQ(footer.Caption(), "2");
    EXPECT_EQ(footer.FormulaValue(), 2);
    grid->ClearRows();
    grid->AddRow(3);
    const char* texts[] = {"a", "A", "b"};
    for (int row = 0; row < 3; ++row)
        grid->SetCells(0, row, texts[row]);
    TColumnFooter& names = *grid->Columns()->GetItem(0)->Footer();
    names.SetFormulaKind(fkDistinct);
    grid->OnFooterCalculate = [](TObject*, int, double& value) { value *= 10; };
    grid->CalculateFooter(false);
    // "a" and "A" count as one, so there are 2 distinct texts; the handler's tenfold value is what
    // the caption shows.
    EXPECT_EQ(names.Caption(), "20");
}

TEST_F(DataGrid, SortingKeepsTheSelectedRowAndItsFlags)
{
    FillNumbers({5, 3, 9, 1, 7});
    TGxCustomColumn* size = grid->Columns()->GetItem(1);
    size->SetSortType(stNumeric);
    grid->SetOptions(grid->Options() + TGridOptions{goSelectFullRow, goMultiSelect});
    // A plain selection followed by two with Ctrl, which add to it. The last one also becomes the
    // selected row.
    grid->SelectCell(0, 2, {}, true, false);       // n9
    grid->SelectCell(0, 0, {ssCtrl}, true, false); // n5
    grid->SelectCell(0, 4, {ssCtrl}, true, false); // n7, the selected row
    int sorted = -1;
    grid->OnAfterSort = [&](TObject*, int ACol) { sorted = ACol; };
    grid->SortColumn(size, true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"n1", "n3", "n5", "n7", "n9"}));
    // In the sorted order n7 stands at 3, and the flagged n5, n7 and n9 at 2 to 4: the selection
    // follows the rows, not the old indexes.
    EXPECT_EQ(grid->SelectedRow(), 3);
    EXPECT_EQ(SelectedRows(), (Rows{2, 3, 4}));
    EXPECT_EQ(grid->SortedColumn(), size);
    // The handler gets the index of the column; -1 before a sort stands for "not called".
    EXPECT_EQ(sorted, 1);
    // A column that may not sort: nothing at all.
    sorted = -1;
    TGxCustomColumn* name = grid->Columns()->GetItem(0);
    name->SetOptions(name->Options() - TColumnOptions{coCanSort});
    grid->SortColumn(name, false);
    EXPECT_EQ(sorted, -1);
    EXPECT_EQ(grid->SortedColumn(), size);
}

TEST_F(DataGrid, LoweringStartRowCountDeletesFromTheTop)
{
    grid->SetStartRowCount(4);
    EXPECT_EQ(grid->RowCount(), 4);
    for (int row = 0; row < 4; ++row)
        grid->SetCells(0, row, "s" + std::to_string(row));
    // Three of the four rows have to go and they are taken from the top, so "s3" alone is left.
    grid->SetStartRowCount(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"s3"}));
    // A negative count is refused and the old value of 1 stays.
    grid->SetStartRowCount(-1);
    EXPECT_EQ(grid->StartRowCount(), 1);
}

TEST_F(DataGrid, HidingARowTellsAndRowHeightsAreTheRowsOwn)
{
    FillNumbers({1, 2, 3});
    std::vector<std::string> shown;
    grid->KV_OnAfterRowShow = [&](int index, int height, bool show) {
        shown.push_back(std::to_string(index) + " " + std::to_string(height) + (show ? " shown" : " hidden"));
    };
    grid->SetRowVisible(1, false);
    // The row is hidden already, so this second call tells nothing and the list below has one
    // entry.
    grid->SetRowVisible(1, false);
    EXPECT_EQ(grid->VisibleRows(), 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"1 16 hidden"}));
    grid->SetRowVisible(1, true);
    EXPECT_EQ(grid->VisibleRows(), 3);
    grid->SetRowSize(20);
    grid->AddRow(1);
    EXPECT_EQ(grid->GetRowHeight(0), 16); // existing rows keep their heights
    EXPECT_EQ(grid->GetRowHeight(3), 20);
    std::vector<int> heights;
    grid->OnChangeRowHeight = [&](TObject*, int index, int height) {
        // Packs index and height into one number: row 0 with height 30 gives 30, while row 1 would
        // give 130.
        heights.push_back(index * 100 + height);
    };
    grid->SetRowHeight(0, 30);
    // The same height again raises no second event.
    grid->SetRowHeight(0, 30);
    EXPECT_EQ(heights, std::vector<int>{30});
    EXPECT_EQ(grid->GetRowTop(1), grid->GetRowTop(0) + 30);
    int expanded = 0;
    grid->OnExpand = [&](TObject*, int) { ++expanded; };
    grid->SetExpanded(0, true); // unchanged
    EXPECT_EQ(expanded, 0);
}

TEST_F(DataGrid, ChildRowsCollapseAndExpand)
{
    FillNumbers({1, 2});
    grid->AddChildRow(0, crLast);
    grid->AddChildRow(0, crLast);
    // The rows are now: 0 the first number, 1 its first child, 2 the child of that, 3 its second
    // child, 4 the second number. The next sibling of 1 is therefore 3, past the nested row.
    grid->AddChildRow(1, crFirst); // a child of the first child
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->GetParent(2), 1);
    EXPECT_EQ(grid->GetNextSibling(1), 3);
    // True counts the nested row as well, false only the direct children.
    EXPECT_EQ(grid->GetChildCount(0, true), 3);
    EXPECT_EQ(grid->GetChildCount(0, false), 2);
    grid->SetExpanded(1, false);
    EXPECT_EQ(grid->VisibleRows(), 4);
    // Hides rows 1 to 3. The last visible row is still 4, because it is an index among all rows
    // and not a count of visible ones.
    grid->SetExpanded(0, false);
    EXPECT_EQ(grid->VisibleRows(), 2);
    EXPECT_EQ(grid->LastVisibleRow(), 4);
    grid->SetExpanded(0, true); // the collapsed child keeps its own child hidden
    EXPECT_EQ(grid->VisibleRows(), 4);
    EXPECT_FALSE(grid->GetRowVisible(2));
}

// A check-box cell toggled through its play: the grid asks OnEditAccept, writes the cell, then OnAfterEdit.
TEST_F(DataGrid, CheckBoxPlayWritesTheCellThroughTheEditEvents)
{
    auto* active = new TGxCheckBoxColumn(form);
    // Becomes column 2, after Name and Size.
    grid->Columns()->AddColumn(active);
    grid->AddRow(2);
    std::vector<std::string> events;
    grid->OnEditAccept = [&](TObject*, int ACol, int ARow, const std::string& value, bool&) {
        events.push_back("accept " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + value);
    };
    grid->OnAfterEdit = [&](TObject*, int, int ARow, const std::string& value) {
        // Reads the cell while the event runs, so "cell True" proves that the value was written
        // before OnAfterEdit.
        events.push_back("after " + std::to_string(ARow) + " " + value + " cell " + grid->GetCells(2, ARow));
    };
    char32_t space = U' ';
    grid->LoadPlay(2, 1)->KeyPress(space);
    EXPECT_TRUE(grid->Cell(2, 1)->AsBoolean());
    EXPECT_EQ(events, (std::vector<std::string>{"accept 2,1 True", "after 1 True cell True"}));
    // A release in the box counts only while the column allows clicks.
    TColumnPlay* play = grid->LoadPlay(2, 0);
    // Kept for the later releases as well, which all go to this same cell; 2 pixels in from its
    // corner lies inside the box.
    const TRect box = static_cast<TCheckBoxColumnPlay*>(play)->GetCheckBoxRect();
    active->SetOptions(active->Options() - coCanClick);
    play->MouseUp(mbLeft, {}, box.Left + 2, box.Top + 2);
    EXPECT_FALSE(grid->Cell(2, 0)->AsBoolean());
    active->SetOptions(active->Options() + coCanClick);
    // Clicks are allowed again, so here only the handler's refusal keeps the cell false.
    grid->OnEditAccept = [](TObject*, int, int, const std::string&, bool& accept) { accept = false; };
    grid->LoadPlay(2, 0)->MouseUp(mbLeft, {}, box.Left + 2, box.Top + 2);
    EXPECT_FALSE(grid->Cell(2, 0)->AsBoolean()); // refused
    grid->OnEditAccept = nullptr;
    grid->LoadPlay(2, 0)->MouseUp(mbLeft, {}, box.Left + 2, box.Top + 2);
    EXPECT_TRUE(grid->Cell(2, 0)->AsBoolean());
    EXPECT_EQ(grid->LoadPlay(0, 0), nullptr); // a column without a play
}
