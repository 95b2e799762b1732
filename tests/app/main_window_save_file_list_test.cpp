// Save file list (Shift+Ctrl+S) writes a list that Load file list reads back whole, and says what it
// left out.

#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "controls/grid/data_grid/data_grid.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/system/file_io.h"
#include "scripted_file_dialogs.h"

namespace {

class SaveFileList : public MainWindow
{
protected:
    TScriptedFileDialogs Dialogs;
};

// A file whose name holds a line break can be listed, but no line of a list file can hold its name: it is
// left out of the saved list, and the user is told once, as a list load tells of lines it could not add.
TEST_F(SaveFileList, LeavesOutANameWithALineBreakAndSaysSo)
{
    Start();
    Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
    const std::vector<std::string> files = {Temp.Write("first.mp4", "x"), Temp.Write("two\nlines.mp4", "x"),
                                            Temp.Write("last.mp4", "x")};
    for (const std::string& file : files)
        ASSERT_TRUE(Form->FileAdding().AddToList(file, true));
    Form->InitControls();
    TDataGrid* grid = Form->FileListView().Grid();
    grid->SetFocus();
    Pump();

    const std::string list = Temp.Path() + "/saved.lst";
    Dialogs.fileAnswers.push_back(TFileDialogAnswer{{list}});
    Press(grid, "CS-s");
    Pump();
    ASSERT_EQ(Dialogs.fileRequests.size(), 1u) << "Shift+Ctrl+S asked where to save";
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(list, bytes), 0);
    EXPECT_EQ(bytes, files[0] + "\r\n" + files[2] + "\r\n");
    ASSERT_EQ(Services.Boxes.size(), 1u);
    EXPECT_EQ(Services.Boxes[0], "1 file was left out of the file list \"" + list +
                                     "\": its name holds a line break, which a line of the file list cannot "
                                     "hold.");

    Form->FileListView().ClearFileList();
    Dialogs.fileAnswers.push_back(TFileDialogAnswer{{list}});
    Press(grid, "CS-o");
    Pump();
    EXPECT_EQ(Form->FileListView().RowCount(), 2);
    EXPECT_EQ(Form->FileListView().GetNgFullFileName(1), files[2]);
    EXPECT_EQ(Services.Boxes.size(), 1u) << "the list loads back without a word";
}

} // namespace
