// What follows the file list's selected row: the window's caption after the rows change under it, and the
// list menus' Open directory entry.

#include "app/kit/program_constants.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/model/explore_directory_text.h"
#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/items/items.h"
#include "main_window_input.h"
#include "manual_clock.h"
#include "platform/gui/standard/panels.h"

namespace {

// Four rows named a.mp4 to d.mp4, added checked to a started window. The tests click in the grid
// and move the clock by hand, then read the caption or the menu entry.
class RowFollowing : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Start();
        // Set before any file is added: the files hold plain text, so the analysis is replaced by
        // one that leaves the file info as it is.
        Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"})
            Files.push_back(Temp.Write(name, "not really a video"));
        for (const std::string& file : Files)
            ASSERT_TRUE(Form->FileAdding().AddToList(file, true));
        Form->InitControls();
        Grid = Form->FileListView().Grid();
        Pump();
    }

    // The middle of the cell, in the grid's coordinates as Click takes them: a cell with Left 40
    // and Width 100 gives x = 90.
    TPoint InCell(TGxCustomColumn* column, int row) const
    {
        const TRect cell = Grid->GetCellRect(column->Index(), row);
        return {cell.Left + cell.Width() / 2, cell.Top + cell.Height() / 2};
    }
    // A click on the row's file name, and the pause after which the window follows it.
    void SelectRow(int row)
    {
        Click(Grid, InCell(Form->FileListView().Columns().colFileName, row));
        Clock.Advance(200);
    }
    void ClickCheckBox(int row)
    {
        Click(Grid, InCell(Form->FileListView().Columns().colActive, row));
        Pump();
    }
    // Opens the list's menu with a right click on the row's file name and chooses the command's entry.
    void ChooseInListMenu(int row, const TBasicAction* command)
    {
        const TPoint onName = InCell(Form->FileListView().Columns().colFileName, row);
        // The right click is handed over as a callable, so that the menu is opened from within the
        // helper that then picks the entry.
        ChooseMenuEntry(Form->popLv->Items(), command, [&] { Click(Grid, onName, mbRight); });
    }
    // Reads the name from the list at the time of the call, so after a removal the row is counted
    // among those left.
    std::string TitleNaming(int row) const
    {
        return std::string(AppTitle) + " - " + Form->FileListView().GetNgFullFileName(row);
    }

    TManualClock Clock;
    std::vector<std::string> Files;
    // Null until SetUp has started the window; the fixture only borrows it.
    TDataGrid* Grid = nullptr;
};

TEST_F(RowFollowing, CaptionFollowsTheSelectedRowWhenRowsAreRemoved)
{
    for (const int row : {0, 3})
        ClickCheckBox(row); // unchecked: they stay
    SelectRow(1);
    ASSERT_EQ(Form->Caption(), std::string(AppTitle) + " - " + Files[1]);
    // b.mp4 and c.mp4 are still checked and go, so d.mp4 moves from row 3 to row 1.
    ChooseInListMenu(1, Form->Actions.actRemoveChecked);

    TFileListView& list = Form->FileListView();
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.GetNgFullFileName(1), Files[3]);
    // Either remaining row may be selected, but it has to be a real one before its name is looked
    // up.
    ASSERT_TRUE(list.IsValidRowIndex(Grid->SelectedRow()));
    EXPECT_EQ(Form->Caption(), TitleNaming(Grid->SelectedRow())) << "no longer the removed b.mp4";

    SelectRow(0);
    ChooseInListMenu(0, Form->Actions.actClearFileList);
    EXPECT_EQ(Form->Caption(), std::string(AppTitle));
    // Well past the 200 that SelectRow waits, so a caption change still pending from that
    // selection would show here.
    Clock.Advance(1000);
    EXPECT_EQ(Form->Caption(), std::string(AppTitle)) << "nothing names a file later on either";
}

// With no row selected the entry reads "Open directory", greyed; with one it names the row's folder.
TEST_F(RowFollowing, OpenDirectoryShowsNoEmptyQuotes)
{
    const TRect body = Grid->GetBodyRect();
    const TPoint belowTheRows{body.Left + 200, body.Bottom - 10};
    // Set up ahead of the right click, because its step has to run while the menu is open.
    TLoopScript script({{[&] {
        ASSERT_EQ(OpenPopups().size(), 1u);
        const TBarCustomItem* entry = MenuEntryOf(Form->popLv->Items(), Form->Actions.actExploreDirectory);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Caption(), "Open directory");
        EXPECT_FALSE(entry->Enabled());
        Click(Form->pnMid, {5, 5}); // a click beside the menu closes it
    }}});
    Click(Grid, belowTheRows, mbRight);
    Pump();
    // Without this count, a menu that never opened would leave the checks inside the step unrun
    // and the test passing.
    EXPECT_EQ(script.StepsTaken(), 1);

    SelectRow(2);
    EXPECT_EQ(Form->Actions.actExploreDirectory->Caption(), "Open directory \"" + Temp.Path() + "\"");
}

TEST(ExploreDirectoryText, ThePlaceholderGoesWithItsQuotesWhenThereIsNoFolder)
{
    // With an empty folder the placeholder goes along with its quotes and the spare space, whether
    // it stands last, in the middle or first. The last case also turns a backslash and an n into a
    // real line break. The German literals are split after \xB6 because a hex escape would
    // otherwise take in the f's that follow.
    const struct
    {
        const char* text;
        const char* folder;
        const char* shown;
    } cases[] = {
        {"Open directory \"%s\"", "/media/clips", "Open directory \"/media/clips\""},
        {"Open directory \"%s\"", "", "Open directory"},
        {"Verzeichnis \xE2\x80\x9E%s\xE2\x80\x9C \xC3\xB6"
         "ffnen",
         "",
         "Verzeichnis \xC3\xB6"
         "ffnen"},
        {"\xC2\xAB%s\xC2\xBB ouvrir", "", "ouvrir"},
        {"Open directory %s", "", "Open directory"},
        {"Open directory", "", "Open directory"},
        {"Open\\ndirectory \"%s\"", "", "Open\ndirectory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExploreDirectoryText(c.text, c.folder), c.shown) << c.text;
}

} // namespace
