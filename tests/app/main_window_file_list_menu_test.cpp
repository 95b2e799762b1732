#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/items/items.h"
#include "gui_driver.h"
#include "loop_script.h"
#include "main_window_fixture.h"
#include "platform/gui/windows/actions.h"
#include "toolbars/menu_test_support.h"

// The file list's popup menu: its commands are brought up to date as it opens.

namespace {

class MainWindowFileListMenu : public MainWindow
{
protected:
    void ListFiles(const std::vector<std::pair<std::string, bool>>& files)
    {
        Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
        for (const auto& [name, checked] : files)
            ASSERT_TRUE(Form->FileAdding().AddToList(Temp.Write(name, "not really a video"), checked));
    }
    TBarCustomItem* EntryOf(TAction* command) { return MenuEntryOf(Form->popLv->Items(), command); }
};

// The first row is selected and checked; a right click on the unchecked second row selects it, and the menu
// that opens offers Check selected files, not Uncheck: choosing it checks the second row.
TEST_F(MainWindowFileListMenu, RightClickOnAnotherRowOffersWhatThatRowNeeds)
{
    Start();
    ListFiles({{"first.mp4", true}, {"second.mp4", false}});
    TDataGrid* grid = Form->FileListView().Grid();
    grid->SetSelectedRow(0);
    Form->InitControls(); // as the grid's selection event does
    ASSERT_TRUE(Form->Actions.actUncheckSelected->Enabled());
    ASSERT_FALSE(Form->Actions.actCheckSelected->Enabled());

    const TRect second = grid->GetRowRect(1);
    const TPoint onSecond{second.Left + 120, (second.Top + second.Bottom) / 2};
    TLoopScript script({{[&] {
        ASSERT_EQ(OpenPopups().size(), 1u) << "the right click opened no menu";
        TBarPopupWindow* popup = OpenPopups().front();
        std::unique_ptr<TBitmap> picture = RenderPopups();
        SaveScreenshot(*picture, "main_window_file_list_popup");
        EXPECT_GT(DarkTextPixels(*picture, EntryInPicture(popup, EntryOf(Form->Actions.actCheckSelected))),
                  30)
            << "Check selected files shows enabled";
        EXPECT_EQ(DarkTextPixels(*picture, EntryInPicture(popup, EntryOf(Form->Actions.actUncheckSelected))),
                  0)
            << "Uncheck selected files shows greyed";
        const TPoint centre = EntryCentre(popup, EntryOf(Form->Actions.actCheckSelected));
        MouseMove(popup, centre);
        Click(popup, centre);
    }}});
    Click(grid, onSecond, mbRight);
    Pump();
    EXPECT_EQ(script.StepsTaken(), 1);

    EXPECT_EQ(grid->SelectedRow(), 1);
    EXPECT_TRUE(Form->FileListView().IsChecked(0));
    EXPECT_TRUE(Form->FileListView().IsChecked(1)) << "Check selected files checked the row clicked";
}

} // namespace
