#include "app/main/file_list/file_list_view.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/windows/actions.h"
#include "scripted_file_dialogs.h"

#include <functional>

// Every way of adding files to the main window's list lists them checked, ready to be converted.

namespace {

// The rows' check marks, top to bottom: 'x' checked, '.' not.
std::string Marks(const TFileListView& files)
{
    std::string marks;
    for (int32_t row = 0; row < files.RowCount(); ++row)
        marks += files.IsChecked(row) ? 'x' : '.';
    return marks;
}

TEST_F(MainWindow, EveryWayOfAddingListsTheFilesChecked)
{
    const std::string first = Temp.Write("in/first.mp4");
    const std::string second = Temp.Write("in/second.mkv");
    const std::string list = Temp.Write("lists/two.lst", first + "\r\n" + second + "\r\n");
    TScriptedFileDialogs dialogs;
    using Step = TScriptedFileDialogs::TBrowseStep;
    const struct
    {
        const char* Way;
        std::vector<std::string> Arguments;
        std::function<void()> Add;
    } ways[] = {
        {"Add files",
         {},
         [&] {
             dialogs.fileAnswers.push_back(TFileDialogAnswer{{first, second}});
             Form->Actions.actAddFiles->Execute();
         }},
        {"Add folder",
         {},
         [&] {
             dialogs.browseScripts.push_back({{Step::Type, Temp / "in"}, {Step::Ok, ""}});
             Form->Actions.actAddFolder->Execute();
         }},
        {"Load file list",
         {},
         [&] {
             dialogs.fileAnswers.push_back(TFileDialogAnswer{{list}});
             Form->Actions.actLoadFileList->Execute();
         }},
        {"the command line", {first, second}, [] {}},
        {"a drop",
         {},
         [&] {
             EXPECT_EQ(DropData(Form, TPoint{200, 300},
                                {{"text/uri-list", "file://" + first + "\r\nfile://" + second + "\r\n"}}),
                       1u);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        Start(way.Arguments);
        way.Add();
        Pump();
        EXPECT_EQ(Marks(Form->FileListView()), "xx");
        CloseAndFree();
    }
    EXPECT_TRUE(dialogs.fileAnswers.empty() && dialogs.browseScripts.empty()) << "every dialog was asked";
}

} // namespace
