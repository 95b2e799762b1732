#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_panels.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/panels/flip_panel.h"
#include "controls/pack/panels/panel.h"
#include "controls/skins/bars/skin_dock.h"
#include "controls/skins/bars/skin_toolbar.h"
#include "controls_in_view.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/standard/panels.h"
#include "platform/gui/standard/scroll_box.h"

// The main window from its minimum size up: the tool bar and three rows of the file list stay in view, and
// every setting can be brought into view.

namespace {

class MainWindowSizes : public MainWindow
{
protected:
    // Rows for three files, as adding them makes them.
    void ListThreeFiles()
    {
        for (const char* name : {"first.avi", "second.avi", "third.avi"}) {
            TNewFileRow row;
            row.FileName = ProgramDir + "/" + name;
            row.Identity = row.FileName;
            Form->FileListView().AppendFileRow(row);
        }
    }
    // Where a control lies in the window's client area.
    TRect PlaceInWindow(TControl& control) const
    {
        const TPoint origin = control.Parent()->ClientToParent({control.Left(), control.Top()}, Form);
        return Bounds(origin.X, origin.Y, control.Width(), control.Height());
    }
};

TEST_F(MainWindowSizes, ToolBarThreeRowsAndEverySettingShowFromTheMinimumSizeUp)
{
    Start();
    ListThreeFiles();
    TDataGrid& grid = *Form->FileListView().Grid();
    const TFileListColumns& columns = Form->FileListView().Columns();
    const auto& settingsBox = dynamic_cast<TScrollingWinControl&>(*Form->Panels().pnLeft->Parent()->Parent());
    for (const TSize size : {TSize{650, 400}, TSize{800, 560}, TSize{800, 712}, TSize{998, 712}}) {
        const std::string name = std::to_string(size.cx) + "x" + std::to_string(size.cy);
        SCOPED_TRACE(name);
        Form->SetBounds(0, 0, size.cx, size.cy);
        Pump();
        const std::unique_ptr<TBitmap> picture = Render(Form);
        SaveScreenshot(*picture, "main_window_sized_" + name);

        // The tool bar shows in the window's picture as it draws itself, nothing over it.
        const TRect bar = PlaceInWindow(*Form->tbMain);
        ASSERT_EQ(WhatHidesControl(*Form->tbMain, *Form), "");
        auto shown = std::make_unique<TBitmap>(bar.Width(), bar.Height());
        shown->Canvas()->CopyRect({0, 0, bar.Width(), bar.Height()}, *picture->Canvas(), bar);
        EXPECT_EQ(PixelsThatDiffer(*shown, *Render(Form->tbMain)), 0);
        // Three whole rows (each with the grid line under it) between the header and the footer, each
        // showing its file's name.
        const int rowPitch = grid.RowSize() + grid.GetGridSpace(lpTopBottom);
        EXPECT_GE(grid.GetBodyRect().Height(), 3 * rowPitch);
        const TRect gridPlace = PlaceInWindow(grid);
        for (int row = 0; row < 3; ++row) {
            const TRect cell = grid.GetCellRect(columns.colFileName->Index(), row);
            EXPECT_GT(DarkTextPixels(*picture, Bounds(gridPlace.Left + cell.Left, gridPlace.Top + cell.Top,
                                                      cell.Width(), cell.Height())),
                      20)
                << "row " << row;
        }
        // As high as the first size, the settings show their whole height (a narrower window scrolls them
        // sideways only).
        if (size.cy == 712) {
            EXPECT_FALSE(settingsBox.VertScrollBar()->IsScrollBarVisible());
            EXPECT_EQ(settingsBox.HorzScrollBar()->IsScrollBarVisible(), size.cx < 998);
        }
        for (TWinControl* area :
             {static_cast<TWinControl*>(Form->fpConversionSettings), static_cast<TWinControl*>(Form->pnMid)})
            for (TControl* control : ShowingLeafControls(*area))
                EXPECT_EQ(WhatHidesControl(*control, *Form), "")
                    << control->ClassName() << " " << control->Name() << " \"" << control->Text() << "\"";
    }
}

// Folded in a large window and opened again once the window is at its minimum: the settings open only as
// far as the window leaves them room.
TEST_F(MainWindowSizes, SettingsOpenedInALowWindowLeaveTheListItsRows)
{
    Start();
    Form->SetBounds(0, 0, 998, 712);
    Form->fpConversionSettings->SetExpanded(false);
    Form->SetBounds(0, 0, 650, 400);
    Form->fpConversionSettings->SetExpanded(true);
    Pump();
    const TDataGrid& grid = *Form->FileListView().Grid();
    EXPECT_GE(grid.GetBodyRect().Height(), 3 * (grid.RowSize() + grid.GetGridSpace(lpTopBottom)));
    EXPECT_LT(Form->fpConversionSettings->Height(), 302);
}

} // namespace
