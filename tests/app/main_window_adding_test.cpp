#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/options/form_options.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/data_grid/data_grid.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/timers.h"
#include "scripted_file_dialogs.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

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

// Files named and not taken are said in one message after the adding, whichever way they came; the
// message comes once the main window shows, and once a drop is answered. A drop of nothing the program
// takes is refused; Add folder says nothing of a folder's other files.
TEST_F(MainWindow, FilesNotTakenAreSaidOnceWhicheverWayTheyCame)
{
    const std::string clip = Temp.Write("in/clip.mp4");
    const std::string notes = Temp.Write("in/notes.txt");
    const std::string missing = Temp / "in/missing.mkv";
    const std::string list = Temp.Write("lists/three.lst", clip + "\r\n" + notes + "\r\n" + missing + "\r\n");
    TScriptedFileDialogs dialogs;
    using Step = TScriptedFileDialogs::TBrowseStep;
    const std::string said = "2 files were not added:\n\nNot found:\n    " + missing +
                             "\n\nNot of a type Quillmark converts:\n    " + notes;
    const auto uris = [](const std::vector<std::string>& names) {
        std::string list;
        for (const std::string& name : names)
            list += "file://" + name + "\r\n";
        return std::map<std::string, std::string>{{"text/uri-list", list}};
    };
    const struct
    {
        const char* Way;
        std::vector<std::string> Arguments;
        std::function<void()> Add;
        const char* Marks;
        std::string Said;
    } ways[] = {
        {"Add files",
         {},
         [&] {
             dialogs.fileAnswers.push_back(TFileDialogAnswer{{clip, notes, missing}});
             Form->Actions.actAddFiles->Execute();
         },
         "x",
         said},
        {"Load file list",
         {},
         [&] {
             dialogs.fileAnswers.push_back(TFileDialogAnswer{{list}});
             Form->Actions.actLoadFileList->Execute();
         },
         "x",
         said},
        {"the command line", {clip, notes, missing}, [] {}, "x", said},
        {"a drop",
         {},
         [&] {
             EXPECT_EQ(DropData(Form, TPoint{200, 300}, uris({clip, notes, missing})), 1u);
             EXPECT_TRUE(Services.Boxes.empty()) << "the drop is answered first";
         },
         "x",
         said},
        {"a drop of nothing taken",
         {},
         [&] {
             EXPECT_EQ(DropData(Form, TPoint{200, 300}, uris({notes, missing})), 0u) << "refused";
         },
         "",
         said},
        {"Add folder",
         {},
         [&] {
             dialogs.browseScripts.push_back({{Step::Type, Temp / "in"}, {Step::Ok, ""}});
             Form->Actions.actAddFolder->Execute();
         },
         "x",
         ""},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        Services.Boxes.clear();
        bool shownFirst = false;
        Services.OnBox = [&](const std::string&) { shownFirst = Form && Form->Visible(); };
        Start(way.Arguments);
        way.Add();
        Pump();
        EXPECT_EQ(Marks(Form->FileListView()), way.Marks);
        EXPECT_EQ(Services.Boxes, way.Said.empty() ? std::vector<std::string>{} : std::vector{way.Said});
        if (!way.Said.empty()) {
            EXPECT_TRUE(shownFirst) << "the main window shows before the message";
        }
        Services.OnBox = nullptr;
        CloseAndFree();
    }
    EXPECT_TRUE(dialogs.fileAnswers.empty() && dialogs.browseScripts.empty()) << "every dialog was asked";
}

// Files named on the command line, as a file manager names every file the user opened with the program,
// come in as a folder's do: none is analysed before the window shows, a key pressed while they come in (F12,
// Options) does its work before the last is analysed, and the rows follow in the order named, each with its
// facts.
TEST_F(MainWindow, FilesNamedOnTheCommandLineComeInOnceTheWindowShows)
{
    constexpr int FileCount = 40;
    std::filesystem::create_directories(Temp / "in");
    std::vector<std::string> names;
    for (int i = FileCount; i >= 1; --i) { // named out of the order of their names: the order named stays
        char name[32];
        std::snprintf(name, sizeof name, "in/clip_%02d.mkv", i);
        names.push_back(Temp / name);
        std::filesystem::copy_file(test_media::VideoWithThreeAudio(), names.back());
    }
    Create(names);
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    int analysed = 0;
    bool optionsShownBeforeTheLast = false;
    TTimer keyLater(nullptr);
    keyLater.SetEnabled(false);
    keyLater.SetInterval(1);
    keyLater.OnTimer = [&](TObject*) {
        keyLater.SetEnabled(false);
        Press(Form->FileListView().Grid(), "F12");
    };
    Form->FileAdding().SetAnalyzer([&](const std::string& name, TFileAnalysis mode, TVideoFileInfo& info) {
        if (++analysed == 1)
            keyLater.SetEnabled(true);
        if (analysed == FileCount)
            optionsShownBeforeTheLast = windows.Options->Visible();
        AnalyzeAddedFile(name, mode, info);
    });
    Form->Show();
    EXPECT_EQ(Form->FileListView().RowCount(), 0) << "files were analysed before the window showed";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((Form->FileAdding().IsAdding() || Form->FileListView().RowCount() < FileCount) &&
           std::chrono::steady_clock::now() < deadline)
        Pump();
    EXPECT_EQ(analysed, FileCount);
    EXPECT_TRUE(optionsShownBeforeTheLast) << "F12 waited for the last file";
    ASSERT_EQ(Form->FileListView().RowCount(), FileCount);
    const TFileListColumns& columns = Form->FileListView().Columns();
    for (int row = 0; row < FileCount; ++row) {
        EXPECT_EQ(Form->FileListView().GetNgFullFileName(row), names[row]);
        EXPECT_EQ(Form->FileListView().Grid()->GetDrawText(columns.colVideoResolution->Index(), row),
                  "64 x 48")
            << names[row];
    }
}

} // namespace
