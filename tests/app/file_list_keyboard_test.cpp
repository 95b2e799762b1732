// The file list from the keyboard alone: reached with Tab it shows where the focus is, the arrow keys start
// at its first row, and Space checks and unchecks the current row.

#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/data_grid/data_grid.h"
#include "grid_focus_mark.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/windows/actions.h"

namespace {

class FileListKeyboard : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Start();
        Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
            ASSERT_TRUE(Form->FileAdding().AddToList(Temp.Write(name, "not really a video"), true));
        Form->InitControls();
        Grid = Form->FileListView().Grid();
        Pump();
    }

    bool TabToTheList() { return TabUntilFocused(*Form, *Grid); }

    TDataGrid* Grid = nullptr;
};

TEST_F(FileListKeyboard, TabShowsTheFocusOnTheFirstRowWhereTheArrowKeysStart)
{
    ASSERT_EQ(Grid->SelectedRow(), -1) << "nothing is selected before the user picks a row";
    ASSERT_TRUE(TabToTheList());
    std::unique_ptr<TBitmap> picture = Render(Grid);
    SaveScreenshot(*picture, "file_list_reached_with_tab");
    EXPECT_GT(FocusDotsOnRow(*Grid, *picture, 0), 100) << "the focus mark goes round the first row";
    EXPECT_EQ(FocusDotsOnRow(*Grid, *picture, 1), 0);

    Press(Grid, "Down");
    EXPECT_EQ(Grid->SelectedRow(), 0) << "Down starts at the first row";
    Press(Grid, "Down");
    EXPECT_EQ(Grid->SelectedRow(), 1);
    Pump();
    picture = Render(Grid);
    SaveScreenshot(*picture, "file_list_second_row_current");
    EXPECT_EQ(FocusDotsOnRow(*Grid, *picture, 0), 0) << "the mark left the first row";
    EXPECT_GT(FocusDotsOnRow(*Grid, *picture, 1), 100) << "and follows the current row";

    Press(Grid, "Tab"); // on to the next control: the list shows no focus mark then
    Pump();
    ASSERT_NE(Form->ActiveControl(), Grid);
    picture = Render(Grid);
    EXPECT_EQ(FocusDotsOnRow(*Grid, *picture, 1), 0);
}

TEST_F(FileListKeyboard, UpAlsoStartsAtTheFirstRow)
{
    ASSERT_TRUE(TabToTheList());
    Press(Grid, "Up");
    EXPECT_EQ(Grid->SelectedRow(), 0);
}

// Space toggles the current row's check mark whatever cell the list takes for the selected one; the commands
// and the footer follow, as after a click on the check box.
TEST_F(FileListKeyboard, SpaceTogglesTheCurrentRowsCheckMark)
{
    ASSERT_TRUE(TabToTheList());
    PressAll(Grid, {"Down", "Down", "Space"});
    Pump();
    TFileListView& list = Form->FileListView();
    EXPECT_TRUE(list.IsChecked(0));
    EXPECT_FALSE(list.IsChecked(1)) << "Space unchecked the current row";
    EXPECT_TRUE(list.IsChecked(2));
    EXPECT_TRUE(Form->Actions.actCheckSelected->Enabled()) << "the commands follow the check mark";
    EXPECT_EQ(list.Columns().colActive->Footer()->Caption(), "2");

    Press(Grid, "Space");
    EXPECT_TRUE(list.IsChecked(1)) << "a second Space checks it again";

    const int fileNameCell = list.Columns().colFileName->Index();
    Click(Grid, {Grid->GetCellRect(fileNameCell, 2).Left + 5, Grid->GetCellRect(fileNameCell, 2).Top + 5});
    Press(Grid, "Space");
    EXPECT_FALSE(list.IsChecked(2)) << "also after a click on the row's file name";
}

} // namespace
