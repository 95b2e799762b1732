// The file list view: columns found by their components, the check and remove commands, counts and
// footer, and the row that follows the selection found by identity.

#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column_parts.h"
#include "engine/texts/app_strings.h"
#include "file_list_fixture.h"
#include "manual_clock.h"

namespace {

// Builds lists with known names, sizes and checks, and reads the checks back as one string so that
// a whole list is compared at once.
class FileListView : public FileListFixture
{
protected:
    // Rows for a.mkv, b.mkv, ... in that order, all checked, each file as long as its letter's place.
    void AddFiles(const std::string& letters)
    {
        for (size_t i = 0; i < letters.size(); ++i)
            ASSERT_TRUE(adding->AddToList(
                MakeFile(std::string(1, letters[i]) + ".mkv", std::string(i + 1, 'x')), true));
    }
    void Check(int row, bool checked)
    {
        // Sets the cell itself rather than running a check command, so a test can prepare single
        // rows without touching the selection.
        Grid().Cell(view->Columns().colActive->Index(), row)->SetAsBoolean(checked);
    }
    std::string Checks() const
    {
        std::string marks;
        for (int row = 0; row < view->RowCount(); ++row)
            marks += view->IsChecked(row) ? 'x' : '-';
        return marks;
    }
};

TEST_F(FileListView, ColumnsAreFoundByTheirComponentsAfterTheUserMovesThem)
{
    AddFiles("ab");
    const TFileListColumns& c = view->Columns();
    EXPECT_EQ(c.All().size(), 29u);
    // With two columns moved to the front, a lookup by a fixed place would read the wrong cells in
    // the checks that follow.
    c.colStatus->SetPosition(0);
    c.colFileName->SetPosition(1);
    EXPECT_EQ(view->GetNgShortFileName(1), "b.mkv");
    EXPECT_EQ(view->GetNgFullFileName(0), Path("a.mkv"));
    view->SetStatus(0, "Done");
    EXPECT_EQ(CellText(c.colStatus, 0), "Done");

    FileListColumns layout = view->ReadColumnLayout();
    // Entries keep their own order whatever the columns' places are, so index 7 is still colStatus
    // although it is now shown first.
    EXPECT_EQ(layout[7].Name, "colStatus") << "the settings keys' order";
    EXPECT_EQ(layout[7].Position, 0);
    layout[7].Position = 40; // out of range in a hand-edited settings file: the last place
    layout[3].Width = 300;   // colFileName
    layout[3].Visible = false;
    layout[5].Visible = false; // colSize
    view->ApplyColumnLayout(layout);
    EXPECT_EQ(c.colStatus->Position(), 28);
    EXPECT_EQ(c.colFileName->Width(), 300);
    EXPECT_TRUE(c.colFileName->Visible()) << "the file name column is always shown";
    EXPECT_FALSE(c.colSize->Visible());
    const FileListColumns again = view->ReadColumnLayout();
    // Sorted, the places must run from 0 to 28. A duplicate or a gap left by moving the
    // out-of-range column to the end would show up here.
    std::vector<int> positions;
    for (const ColumnLayout& column : again)
        positions.push_back(column.Position);
    std::sort(positions.begin(), positions.end());
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(positions[static_cast<size_t>(i)], i) << "every column has a place of its own";
}

TEST_F(FileListView, HeadersFollowTheLanguage)
{
    // AppStrings is shared by the whole program, so it is put back at the end. Keep the checks in
    // between as EXPECT: a failing ASSERT would return before that.
    std::unique_ptr<TAppStrings> saved = std::move(AppStrings);
    AppStrings = std::make_unique<TAppStrings>();
    AppStrings->Main.colVideoFPS = "Bilder/s";
    view->SetLang();
    EXPECT_EQ(view->Columns().colVideoFPS->Header()->Caption(), "Bilder/s");
    EXPECT_EQ(view->Columns().colVideoBitrate->Header()->Caption(), "Video bitrate [kbit/s]")
        << "no text of its own";
    AppStrings = std::move(saved);
}

TEST_F(FileListView, EmptyList)
{
    EXPECT_FALSE(view->IsValidRowIndex(0));
    // A row that does not exist gives an empty name, so callers get no error for a bad index.
    EXPECT_EQ(view->GetNgFullFileName(0), "");
    view->CalcFooter();
    EXPECT_EQ(view->Columns().colNo->Footer()->Caption(), "");
    EXPECT_EQ(view->GetNgCheckedCount(), 0);
}

TEST_F(FileListView, CheckCommandsCountsAndFooter)
{
    AddFiles("abcd");
    Grid().SetSelected(1, true);
    Grid().SetSelected(2, true);
    // Row 2 is now selected but unchecked and row 1 selected and checked, which gives one of each
    // in the counts below.
    Check(2, false);
    TGridInfo info = view->GetGridInfo();
    EXPECT_EQ(info.RowCount, 4);
    EXPECT_EQ(info.CheckedCount, 3);
    EXPECT_EQ(info.SelectedCount, 2);
    EXPECT_EQ(info.SelectedCheckedCount, 1);
    EXPECT_EQ(info.SelectedUncheckedCount, 1);

    struct Step
    {
        void (TFileListView::*command)();
        const char* checks;
    };
    // Each step starts from the checks the one before it left. The first begins at "xx-x" and ends
    // at "--x-": despite its name, InvertSelection flips the checks of all rows and leaves the
    // selection alone.
    const Step steps[] = {
        {&TFileListView::InvertSelection, "--x-"}, {&TFileListView::CheckSelected, "-xx-"},
        {&TFileListView::UncheckSelected, "----"}, {&TFileListView::CheckAll, "xxxx"},
        {&TFileListView::UncheckAll, "----"},
    };
    for (const Step& step : steps) {
        (view.get()->*step.command)();
        EXPECT_EQ(Checks(), step.checks);
        EXPECT_EQ(Grid().GetSelected(1) && Grid().GetSelected(2), true) << "the selection stays";
    }
    // Five commands ran and the total is five, so a command that reported its change twice would
    // fail here.
    EXPECT_EQ(listChanges, 5);

    Check(0, true);
    Check(3, true);
    view->CalcFooter();
    const TFileListColumns& c = view->Columns();
    // The number column counts all four rows, while the active column counts only the two checked
    // ones.
    EXPECT_EQ(c.colNo->Footer()->Caption(), "4");
    EXPECT_EQ(c.colActive->Footer()->Caption(), "2");
    EXPECT_EQ(c.colSize->Footer()->Caption(), " 5 bytes") << "sizes 1 and 4 of the checked rows";
    EXPECT_EQ(c.colDuration->Footer()->Caption(), "");
}

TEST_F(FileListView, RemoveCheckedRenumbersAndForgetsTheRemovedFiles)
{
    AddFiles("abcd");
    // The checked rows a and c go; b and d stay, and d's number drops from 4 to 2.
    Check(1, false);
    Check(3, false);
    view->RemoveChecked();
    EXPECT_EQ(ShortNames(), (std::vector<std::string>{"b.mkv", "d.mkv"}));
    EXPECT_EQ(CellText(view->Columns().colNo, 1), "2");
    EXPECT_FALSE(view->IsFileOnList(Path("a.mkv")));
    EXPECT_TRUE(view->IsFileOnList(Path("d.mkv")));
    EXPECT_TRUE(adding->AddToList(Path("a.mkv"), true)) << "a removed file can come back";

    // Removing the last rows and clearing the list must both forget the names too, or those files
    // would still count as being on the list.
    view->CheckAll();
    view->RemoveChecked();
    EXPECT_EQ(view->RowCount(), 0);
    EXPECT_FALSE(view->IsFileOnList(Path("b.mkv")));
    AddFiles("e");
    view->ClearFileList();
    EXPECT_EQ(view->RowCount(), 0);
    EXPECT_FALSE(view->IsFileOnList(Path("e.mkv")));
}

TEST_F(FileListView, UncheckedRowsAreGreyedAndSelectionShowsWithoutFocus)
{
    AddFiles("ab");
    Check(1, false);
    TColor cell = clWindow, gridColor = clNone, text = clBlack;
    TFontStyles style;
    // The handlers are called directly, for column 3 of the unchecked row 1, and write their
    // colours into the variables passed in.
    Grid().OnCellColoring(&Grid(), 3, 1, cell, gridColor, {});
    Grid().OnCellFormating(&Grid(), 3, 1, text, style, {});
    EXPECT_EQ(cell, clBtnFace);
    EXPECT_EQ(text, clInactiveCaptionText);
    // Reset first, because for a checked row the handlers are expected to leave the colours as
    // they got them.
    cell = clWindow;
    text = clBlack;
    Grid().OnCellColoring(&Grid(), 3, 0, cell, gridColor, {});
    Grid().OnCellFormating(&Grid(), 3, 0, text, style, {});
    EXPECT_EQ(cell, clWindow);
    EXPECT_EQ(text, clBlack);
    EXPECT_FALSE(Grid().AppearanceOptions().Contains(aoHideSelection));
}

// Selecting rows one after another analyses only the last one, 200 ms after it; the row is found by
// what it holds, so a sort, a move or a removal before the tick does not hand over another file.
TEST_F(FileListView, TheSettledRowIsFoundByIdentity)
{
    TManualClock clock;
    AddFiles("abcde");
    std::vector<std::string> settled;
    // The row number is the one valid at the tick, and a negative one means that the row is gone.
    view->OnSelectedRowSettled = [this, &settled](int row) {
        settled.push_back(row < 0 ? "none" : view->GetNgShortFileName(row));
    };
    // The selections come 100 ms apart, so each restarts the 200 ms wait before it ends. The last
    // pass already waits 100 ms after selecting e, and the advance below completes the 200.
    for (int row = 0; row < 5; ++row) {
        Grid().SetSelectedRow(row);
        clock.Advance(100);
    }
    clock.Advance(100);
    EXPECT_EQ(settled, std::vector<std::string>{"e.mkv"});

    settled.clear();
    Grid().SetSelectedRow(1);
    // Sorting downwards gives e, d, c, b, a, so b moves from row 1 to row 3 while its wait runs.
    Grid().SortColumn(view->Columns().colFileName, false);
    clock.Advance(200);
    Grid().SetSelectedRow(3);
    // Row 3 is b, and moving it to the top gives b, e, d, c, a.
    Grid().MoveRow(3, 0);
    clock.Advance(200);
    Grid().SetSelectedRow(3);
    // Row 3 is now c. Unchecking b and c keeps just these two, so c is found at row 1 after the
    // removal.
    Check(0, false);
    Check(3, false);
    view->RemoveChecked();
    clock.Advance(200);
    Grid().SetSelectedRow(1);
    // Here the awaited row itself is removed, so the handler still runs but gets no row.
    view->CheckAll();
    view->RemoveChecked();
    clock.Advance(200);
    EXPECT_EQ(settled, (std::vector<std::string>{"b.mkv", "b.mkv", "c.mkv", "none"}));
}

} // namespace
