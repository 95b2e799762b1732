#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/options/form_options.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/data_grid/data_grid.h"
#include "engine/gvfs_share.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/timers.h"
#include "scripted_file_dialogs.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

// Every way of adding files to the main window's list lists them checked, ready to be converted.

namespace {

// F12 pressed on the list once the first of the files coming in is analysed, and whether the options window
// showed before the last of them was.
struct F12AtTheFirstFile
{
    int Analysed = 0;
    bool OptionsShownBeforeTheLast = false;
    TTimer KeyLater{nullptr};

    F12AtTheFirstFile(TFormMain& form, const TSecondaryWindows& windows, int fileCount)
    {
        KeyLater.SetEnabled(false);
        KeyLater.SetInterval(1);
        KeyLater.OnTimer = [this, &form](TObject*) {
            KeyLater.SetEnabled(false);
            Press(form.FileListView().Grid(), "F12");
        };
        form.FileAdding().SetAnalyzer(
            [this, &windows, fileCount](const std::string& name, TFileAnalysis mode, TVideoFileInfo& info) {
                if (++Analysed == 1)
                    KeyLater.SetEnabled(true);
                if (Analysed == fileCount)
                    OptionsShownBeforeTheLast = windows.Options->Visible();
                AnalyzeAddedFile(name, mode, info);
            });
    }
};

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
    F12AtTheFirstFile watch(*Form, windows, FileCount);
    Form->Show();
    EXPECT_EQ(Form->FileListView().RowCount(), 0) << "files were analysed before the window showed";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((Form->FileAdding().IsAdding() || Form->FileListView().RowCount() < FileCount) &&
           std::chrono::steady_clock::now() < deadline)
        Pump();
    EXPECT_EQ(watch.Analysed, FileCount);
    EXPECT_TRUE(watch.OptionsShownBeforeTheLast) << "F12 waited for the last file";
    ASSERT_EQ(Form->FileListView().RowCount(), FileCount);
    const TFileListColumns& columns = Form->FileListView().Columns();
    for (int row = 0; row < FileCount; ++row) {
        EXPECT_EQ(Form->FileListView().GetNgFullFileName(row), names[row]);
        EXPECT_EQ(Form->FileListView().Grid()->GetDrawText(columns.colVideoResolution->Index(), row),
                  "64 x 48")
            << names[row];
    }
}

// A file dropped while files named on the command line still come in (the drop arrives at one of their
// pumps) is taken, and its row follows theirs; nothing is said.
TEST_F(MainWindow, AFileDroppedWhileCommandLineFilesComeInFollowsThem)
{
    constexpr int FileCount = 20;
    const std::vector<std::string> names = TransportStreamsNamed(Temp, FileCount);
    std::filesystem::create_directories(Temp / "dragged");
    const std::string dropped = Temp / "dragged/dropped.avi";
    std::filesystem::copy_file(test_media::Generated("mpeg4.avi", "-f lavfi -i "
                                                                  "testsrc=size=96x64:rate=10:duration=1 "
                                                                  "-c:v mpeg4"),
                               dropped);
    Create(names);
    bool comingIn = false;
    uint32_t dropAnswer = 0;
    TTimer dropLater(nullptr);
    dropLater.SetEnabled(false);
    dropLater.SetInterval(1);
    dropLater.OnTimer = [&](TObject*) {
        dropLater.SetEnabled(false);
        comingIn = Form->FileAdding().IsAdding() && Form->FileListView().RowCount() < FileCount;
        dropAnswer = DropData(Form, TPoint{200, 300}, {{"text/uri-list", "file://" + dropped + "\r\n"}});
    };
    int analysed = 0;
    Form->FileAdding().SetAnalyzer([&](const std::string& name, TFileAnalysis mode, TVideoFileInfo& info) {
        if (++analysed == 3)
            dropLater.SetEnabled(true);
        AnalyzeAddedFile(name, mode, info);
    });
    Form->Show();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((Form->FileAdding().IsAdding() || Form->FileListView().RowCount() <= FileCount) &&
           std::chrono::steady_clock::now() < deadline)
        Pump();
    ASSERT_TRUE(comingIn) << "the drop came once the files had come in";
    EXPECT_EQ(dropAnswer, 1u) << "the drop was taken";
    std::vector<std::string> expected = names;
    expected.push_back(dropped);
    std::vector<std::string> rows;
    for (int32_t row = 0; row < Form->FileListView().RowCount(); ++row)
        rows.push_back(Form->FileListView().GetNgFullFileName(row));
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// A path as file managers put it in a URI list: every byte but letters, digits and "/._-" percent-encoded,
// whatever the bytes make.
std::string PercentEncoded(const std::string& path)
{
    std::string encoded;
    for (const char c : path) {
        if (std::isalnum(static_cast<unsigned char>(c)) ||
            std::string_view("/._-").find(c) != std::string::npos) {
            encoded += c;
            continue;
        }
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
        encoded += escape;
    }
    return encoded;
}

// A drop as file managers send it: a file whose name is not UTF-8, its bytes percent-encoded; a file under
// "file://localhost/"; and addresses the desktop shows at no local path (a share it has not opened, the
// Trash, the web). The files are added, and one message names each address with its reason.
TEST_F(MainWindow, ADropTakesItsFilesAndSaysWhyEachAddressWasNot)
{
    std::filesystem::create_directories(Temp / "dragged");
    const std::string clip =
        test_media::Generated("mpeg4.avi", "-f lavfi -i testsrc=size=96x64:rate=10:duration=1 "
                                           "-c:v mpeg4");
    const std::string notUtf8 = Temp / "dragged/08 bad\xFF\xFE utf8.avi";
    const std::string plain = Temp / "dragged/plain clip.avi";
    std::filesystem::copy_file(clip, notUtf8);
    std::filesystem::copy_file(clip, plain);
    const std::string uriList = "file://" + PercentEncoded(notUtf8) + "\r\nfile://localhost" +
                                PercentEncoded(plain) +
                                "\r\nsmb://127.0.0.1:1/qm/share%20clip.avi\r\ntrash:///trashed%20clip.avi\r\n"
                                "http://example.org/web%20clip.avi\r\n";
    ASSERT_NE(uriList.find("/08%20bad%FF%FE%20utf8.avi\r\n"), std::string::npos) << uriList;
    Start();
    EXPECT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", uriList}}), 1u);
    Pump();

    std::vector<std::string> rows;
    for (int32_t row = 0; row < Form->FileListView().RowCount(); ++row)
        rows.push_back(Form->FileListView().GetNgFullFileName(row));
    EXPECT_EQ(rows, (std::vector<std::string>{notUtf8, plain}));
    EXPECT_EQ(
        Services.Boxes,
        std::vector<std::string>{
            "3 files were not added:\n\nIn the Trash (restore them to convert them):\n    trash:///trashed "
            "clip.avi\n\nNot on this computer's file system (open the share in the file manager, or copy "
            "them "
            "here):\n    http://example.org/web clip.avi\n    smb://127.0.0.1:1/qm/share clip.avi"});
}

// A file of a share the desktop has opened, dropped from the file manager as its address ("smb://..."), is
// taken by the local path the desktop shows it at in its FUSE view, as the desktop's own launchers hand it
// over.
TEST_F(MainWindow, AFileDroppedFromAnOpenedShareIsTakenByItsLocalPath)
{
    const TGvfsShare share(Temp.MakeDir("share"));
    if (!share.Failure().empty())
        GTEST_SKIP() << "this machine cannot serve and open an SMB share through gvfs: " << share.Failure();
    std::filesystem::copy_file(test_media::Generated("mpeg4.avi", "-f lavfi -i "
                                                                  "testsrc=size=96x64:rate=10:duration=1 "
                                                                  "-c:v mpeg4"),
                               share.Served() + "/share clip.avi");
    const std::string local = share.Path() + "/share clip.avi";
    ASSERT_TRUE(std::filesystem::exists(local)) << "the FUSE view shows the file";
    const ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", share.Bus());
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", share.Runtime());
    Start();
    EXPECT_EQ(
        DropData(Form, TPoint{200, 300}, {{"text/uri-list", share.Location() + "/share%20clip.avi\r\n"}}),
        1u);
    Pump();

    ASSERT_EQ(Form->FileListView().RowCount(), 1) << ::testing::PrintToString(Services.Boxes);
    EXPECT_EQ(Form->FileListView().GetNgFullFileName(0), local);
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// A big drop is taken at once: its source hears the drop was taken before any file is analysed, and the
// files come in afterwards as a folder's do, in the order of their names, the window answering meanwhile (a
// key pressed as they come in, F12 for Options, does its work before the last is analysed).
TEST_F(MainWindow, ABigDropIsTakenAtOnceAndItsFilesComeInAfterwards)
{
    constexpr int FileCount = 30;
    std::vector<std::string> names = TransportStreamsNamed(Temp, FileCount);
    std::string uriList;
    for (const std::string& name : names)
        uriList += "file://" + PercentEncoded(name) + "\r\n";
    std::sort(names.begin(), names.end());
    Start();
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    F12AtTheFirstFile watch(*Form, windows, FileCount);

    EXPECT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", uriList}}), 1u);
    EXPECT_EQ(watch.Analysed, 0) << "the drop was answered once its files had been analysed";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((Form->FileAdding().IsAdding() || Form->FileListView().RowCount() < FileCount) &&
           std::chrono::steady_clock::now() < deadline)
        Pump();
    EXPECT_TRUE(watch.OptionsShownBeforeTheLast) << "F12 waited for the last file";
    std::vector<std::string> rows;
    for (int32_t row = 0; row < Form->FileListView().RowCount(); ++row)
        rows.push_back(Form->FileListView().GetNgFullFileName(row));
    EXPECT_EQ(rows, names);
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

} // namespace
