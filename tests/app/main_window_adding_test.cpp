#include "analyses_watch.h"
#include "answering_window.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/options/form_options.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/data_grid/data_grid.h"
#include "engine/gvfs_share.h"
#include "engine/kit/app_params.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/timers.h"
#include "scripted_file_dialogs.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>

// Every way of adding files to the main window's list lists them checked, ready to be converted.

namespace {

// F12 pressed on the list once the first of the files coming in is being analysed, and whether the options
// window showed before the analysis of the last of them began.
struct F12AtTheFirstFile
{
    TAnalysesWatch Analyses;
    bool OptionsShownBeforeTheLast = false;

    F12AtTheFirstFile(TFormMain& form, const TSecondaryWindows& windows, int fileCount)
        : Analyses(form.FileAdding())
    {
        Analyses.When(1, [&form] { Press(form.FileListView().Grid(), "F12"); });
        Analyses.OnTurn = [this, &windows, fileCount](int begun) {
            OptionsShownBeforeTheLast =
                OptionsShownBeforeTheLast || (windows.Options->Visible() && begun < fileCount);
        };
    }
};

// The files of the list, top to bottom.
std::vector<std::string> Rows(const TFileListView& files)
{
    std::vector<std::string> rows;
    for (int32_t row = 0; row < files.RowCount(); ++row)
        rows.push_back(files.GetNgFullFileName(row));
    return rows;
}

// Lets the window live until done() holds and no files come in, or the seconds given have passed.
void PumpUntil(TFormMain& form, int seconds, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while ((form.FileAdding().IsAdding() || !done()) && std::chrono::steady_clock::now() < deadline)
        Pump();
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
    PumpUntil(*Form, 60, [this] { return Form->FileListView().RowCount() >= FileCount; });
    EXPECT_EQ(watch.Analyses.Begun(), FileCount);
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

// Where TMPDIR names no folder, a file whose name is not UTF-8 named on the command line is listed with the
// encoder's facts (the MediaInfo library reads such a name through a link in the temporary folder), and the
// file named after it comes in too; nothing is said.
TEST_F(MainWindow, ANameThatIsNotUtf8ComesInWhereTheTemporaryFolderIsMissing)
{
    const std::string rip = test_media::XvidRip();
    const std::string probe = "ffprobe -v error -of csv=p=0 -show_entries ";
    ASSERT_EQ(test_media::Capture(probe + "stream=codec_name " + test_media::Quote(rip)), "mpeg4\nmp3\n");
    ASSERT_NEAR(std::stod(test_media::Capture(probe + "format=duration " + test_media::Quote(rip))), 2, 0.1);
    std::filesystem::create_directories(Temp / "in");
    const std::vector<std::string> names = {Temp / "in/caf\xE9.avi", Temp / "in/plain.avi"};
    for (const std::string& name : names)
        std::filesystem::copy_file(rip, name);
    const ScopedEnvironment tmpdir("TMPDIR", "/nonexistent");
    Start(names);
    PumpUntil(*Form, 60, [this] { return Form->FileListView().RowCount() == 2; });
    EXPECT_EQ(Rows(Form->FileListView()), names);
    const TFileListColumns& columns = Form->FileListView().Columns();
    for (int row = 0; row < Form->FileListView().RowCount(); ++row) {
        EXPECT_EQ(Form->FileListView().Grid()->GetDrawText(columns.colVideoResolution->Index(), row),
                  "160 x 120")
            << names[static_cast<size_t>(row)];
        EXPECT_EQ(Form->FileListView().Grid()->GetDrawText(columns.colStatus->Index(), row), "Ready");
    }
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// Files dropped while files named on the command line still come in (two drops, which arrive at one of their
// pumps) are taken, and their rows follow theirs, each drop's after the drop before; nothing is said.
TEST_F(MainWindow, FilesDroppedWhileCommandLineFilesComeInFollowThemInTurn)
{
    constexpr int FileCount = 20;
    const std::vector<std::string> names = TransportStreamsNamed(Temp, FileCount);
    std::filesystem::create_directories(Temp / "dragged");
    // Dropped in the other order than their names'.
    const std::vector<std::string> dropped = {Temp / "dragged/z dropped first.avi",
                                              Temp / "dragged/a dropped second.avi"};
    for (const std::string& name : dropped)
        std::filesystem::copy_file(test_media::Generated("mpeg4.avi", "-f lavfi -i "
                                                                      "testsrc=size=96x64:rate=10:duration=1 "
                                                                      "-c:v mpeg4"),
                                   name);
    Create(names);
    std::vector<bool> comingIn;
    std::vector<uint32_t> dropAnswers;
    TAnalysesWatch analyses(Form->FileAdding());
    analyses.When(3, [&] {
        for (const std::string& name : dropped) {
            comingIn.push_back(Form->FileAdding().IsAdding() && Form->FileListView().RowCount() < FileCount);
            dropAnswers.push_back(DropData(Form, TPoint{200, 300},
                                           {{"text/uri-list", "file://" + PercentEncoded(name) + "\r\n"}}));
        }
    });
    Form->Show();
    PumpUntil(*Form, 60, [&] { return Form->FileListView().RowCount() >= FileCount + 2; });
    ASSERT_EQ(comingIn, std::vector<bool>(2, true)) << "a drop came once the files had come in";
    EXPECT_EQ(dropAnswers, std::vector<uint32_t>(2, 1u)) << "each drop was taken";
    std::vector<std::string> expected = names;
    expected.insert(expected.end(), dropped.begin(), dropped.end());
    EXPECT_EQ(Rows(Form->FileListView()), expected);
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// Commands on the list given while the files handed over at start come in wait for them and are done in their
// order once all are in: Invert selection pressed while it is greyed, before the first row shows, and Remove
// checked chosen once rows show, which would else take the rows in so far.
TEST_F(MainWindow, CommandsGivenWhileFilesComeInAreDoneOnceTheyAreIn)
{
    constexpr int FileCount = 6;
    const std::vector<std::string> names = TransportStreamsNamed(Temp, FileCount);
    Create(names);
    std::optional<bool> greyed;
    std::optional<int32_t> rowsAtTheRemoval;
    TAnalysesWatch analyses(Form->FileAdding());
    analyses.When(1, [&] {
        greyed = !Form->Actions.actInvertSelection->Enabled();
        Press(Form->FileListView().Grid(), "C-i");
    });
    analyses.When(4, [&] {
        rowsAtTheRemoval = Form->FileListView().RowCount();
        Form->Actions.actRemoveChecked->Execute();
    });
    Form->Show();
    PumpUntil(*Form, 60, [this] { return Form->FileListView().RowCount() >= FileCount; });

    EXPECT_EQ(greyed, true) << "Invert selection was pressed with rows to take";
    ASSERT_TRUE(rowsAtTheRemoval);
    EXPECT_GT(*rowsAtTheRemoval, 0) << "Remove checked was chosen before a row showed";
    EXPECT_EQ(Rows(Form->FileListView()), names);
    EXPECT_EQ(Marks(Form->FileListView()), std::string(FileCount, '.'));
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// Files numbered in a row that a launcher hands over at start (Open With), each of whose analyses takes 0.3 s
// longer than usual, as on a slow share: the window shows and answers while they come in. Its timer fires
// while each file is analysed, Alt+F4 asks its question at once (answered "No", the files go on coming in), a
// file dropped meanwhile is taken and follows them, the rows show as their analyses come, and each file is
// analysed once, alone, by one start of the encoder at most.
TEST_F(MainWindow, FilesHandedOverAtStartComeInWhileTheWindowAnswers)
{
    constexpr int FileCount = 40;
    const std::string clip = test_media::Generated(
        "h264 aac.ts",
        "-f lavfi -i testsrc=size=64x48:rate=25:duration=1 -f lavfi -i "
        "sine=frequency=440:sample_rate=44100:duration=1 -c:v libx264 -preset ultrafast -c:a aac");
    // A transport stream lists its streams under its program too.
    ASSERT_EQ(test_media::Capture("ffprobe -v error -show_entries format=format_name:stream=codec_name -of "
                                  "csv=p=0 " +
                                  test_media::Quote(clip) + " | grep ."),
              "h264\naac\nh264\naac\nmpegts\n");
    std::vector<std::string> names;
    for (int i = 1; i <= FileCount; ++i)
        names.push_back(Temp / ("handed/clip " + std::to_string(i) + ".ts"));
    std::filesystem::create_directories(Temp / "handed");
    for (const std::string& name : names)
        std::filesystem::copy_file(clip, name);
    const std::string dropped = Temp / "dragged/dropped.avi";
    std::filesystem::create_directories(Temp / "dragged");
    std::filesystem::copy_file(
        test_media::Generated("mpeg4.avi", "-f lavfi -i testsrc=size=96x64:rate=10:duration=1 -c:v mpeg4"),
        dropped);
    // The encoder of the program's tools folder: the real one, after it has noted its start and waited.
    const std::string starts = Temp / "encoder starts.txt";
    const std::string encoder = Temp.Write(
        "program/tools/ffmpeg", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> " + test_media::Quote(starts) +
                                    "\nsleep 0.3\nexec " + test_media::FFmpegPath() + " \"$@\"\n");
    std::filesystem::permissions(encoder, std::filesystem::perms::owner_all);
    Services.YesNoAnswer = IDNO;
    Create(names);

    // At each turn of the window's loop while the files come in.
    int turns = 0;
    std::set<int32_t> rowsShown;
    std::optional<size_t> boxesAtTheClose;
    std::optional<uint32_t> dropAnswer;
    bool dropMade = false;
    TTimer watch(nullptr);
    watch.SetInterval(20);
    watch.OnTimer = [&](TObject*) {
        if (!Form->FileAdding().IsAdding())
            return;
        ++turns;
        const int32_t rows = Form->FileListView().RowCount();
        // The count under the list is set only where the rows added so far are shown, and stays until the
        // next showing: a showing is seen by the next tick, however short it was.
        if (const std::string shown = Form->FileListView().Columns().colNo->Footer()->Caption();
            !shown.empty())
            rowsShown.insert(std::stoi(shown));
        if (rows >= 2 && !boxesAtTheClose) {
            Press(Form->FileListView().Grid(), "A-F4");
            boxesAtTheClose = Services.Boxes.size();
        }
        // The drop's looks at its files turn the window's loop, and this timer with it: one drop is made.
        if (rows >= 3 && !dropMade) {
            dropMade = true;
            dropAnswer = DropData(Form, TPoint{200, 300}, {{"text/uri-list", "file://" + dropped + "\r\n"}});
        }
    };
    watch.UpdateTimer();
    Form->Show();
    ASSERT_EQ(AppParams.ffmpeg, encoder) << "the encoder of the program's tools folder";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while ((Form->FileAdding().IsAdding() || Form->FileListView().RowCount() <= FileCount) &&
           std::chrono::steady_clock::now() < deadline)
        Pump();

    EXPECT_GE(turns, FileCount) << "the window turned its loop while each file was analysed";
    EXPECT_EQ(boxesAtTheClose, 1u) << "Alt+F4 asked at once";
    ASSERT_FALSE(Services.Boxes.empty());
    EXPECT_NE(Services.Boxes.front().find("close"), std::string::npos) << Services.Boxes.front();
    EXPECT_EQ(Services.Boxes.size(), 1u) << ::testing::PrintToString(Services.Boxes);
    EXPECT_EQ(dropAnswer, 1u) << "the drop was taken";
    for (int32_t rows = 1; rows < FileCount; ++rows)
        EXPECT_TRUE(rowsShown.contains(rows)) << rows << " rows were never shown while the files came in";
    std::vector<std::string> expected = names;
    expected.push_back(dropped);
    EXPECT_EQ(Rows(Form->FileListView()), expected);
    const std::string started = test_media::ReadAll(starts);
    for (const std::string& name : expected) {
        size_t count = 0;
        for (size_t at = started.find(name); at != std::string::npos; at = started.find(name, at + 1))
            ++count;
        EXPECT_LE(count, 1u) << name << " was analysed by " << count << " starts of the encoder";
    }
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
    PumpUntil(*Form, 60, [this] { return !Services.Boxes.empty(); });

    EXPECT_EQ(Rows(Form->FileListView()), (std::vector<std::string>{notUtf8, plain}));
    EXPECT_EQ(
        Services.Boxes,
        std::vector<std::string>{
            "3 files were not added:\n\nIn the Trash (restore them to convert them):\n    trash:///trashed "
            "clip.avi\n\nNot on this computer's file system (open the share in the file manager, or copy "
            "them "
            "here):\n    http://example.org/web clip.avi\n    smb://127.0.0.1:1/qm/share clip.avi"});
}

// What a drop names that no file has: a file address whose path holds a zero byte (a name ends at such a
// byte wherever names are handed on), or an address of another computer (never a path, whatever its decoded
// path makes of the working folder). Each is named in the drop's message, and the drop's other files are
// taken; the file dialogs then start in their folder, and an address moves them nowhere. A drop of addresses
// the desktop is asked about is taken at once, before its answer comes.
TEST_F(MainWindow, ADroppedAddressThatNamesNoFileIsSaidAndTheOthersAreTaken)
{
    const std::string in = Temp.MakeDir("d/in");
    for (const char* name : {"a.avi", "a", "b.avi", "c.avi", "private.avi"})
        std::filesystem::copy_file(test_media::XvidRip(), in + "/" + name);
    const std::string notLocal = "Not on this computer's file system (open the share in the file manager, or "
                                 "copy them here):";
    const struct
    {
        const char* Name;
        std::string UriList;
        uint32_t DropAnswer;
        std::vector<std::string> Rows;
        std::string Said;
        bool DialogsMove; // to the folder of the files taken
    } cases[] = {
        {"a zero byte after a name",
         "file://" + in + "/a.avi%00\r\nfile://" + in + "/b.avi\r\nfile://" + in + "/c.avi\r\n",
         1,
         {in + "/b.avi", in + "/c.avi"},
         "1 file was not added:\n\nNot found:\n    file://" + in + "/a.avi%00",
         true},
        {"a zero byte in a name",
         "file://" + in + "/a%00b.avi\r\nfile://" + in + "/c.avi\r\n",
         1,
         {in + "/c.avi"},
         "1 file was not added:\n\nNot found:\n    file://" + in + "/a%00b.avi",
         true},
        {"an address climbing out of its path",
         "sftp://nas.example/..%2F..%2Fin%2Fprivate.avi\r\n",
         1,
         {},
         "1 file was not added:\n\n" + notLocal + "\n    sftp://nas.example/../../in/private.avi",
         false},
        {"a file of a share not opened",
         "smb://127.0.0.1:1/qm/share%20clip.avi\r\n",
         1,
         {},
         "1 file was not added:\n\n" + notLocal + "\n    smb://127.0.0.1:1/qm/share clip.avi",
         false},
    };
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(Temp / "d");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Start();
        const std::string dialogsBefore = Form->FileAdding().OpenDialog()->InitialDir();
        EXPECT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", c.UriList}}), c.DropAnswer);
        PumpUntil(*Form, 60, [this] { return !Services.Boxes.empty(); });
        EXPECT_EQ(Rows(Form->FileListView()), c.Rows);
        EXPECT_EQ(Services.Boxes, std::vector<std::string>{c.Said});
        EXPECT_EQ(Form->FileAdding().OpenDialog()->InitialDir(), c.DialogsMove ? in : dialogsBefore);
        Services.Boxes.clear();
        CloseAndFree();
    }
    std::filesystem::current_path(workingFolder);
}

// The desktop is asked for the local paths of a drop's share addresses only, never of its web addresses; a
// lookup that hangs (a share that does not answer) ends at its bound of ten seconds, and the drop's files
// come in, its addresses named in the message.
TEST_F(MainWindow, ADropsLookupAsksOfSharesOnlyAndEndsAtItsBound)
{
    const std::string clip = Temp.MakeDir("in") + "/clip.avi";
    const std::string onTheShare = Temp.MakeDir("mounted") + "/share clip.avi";
    for (const std::string& name : {clip, onTheShare})
        std::filesystem::copy_file(test_media::XvidRip(), name);
    // The desktop's tool answers after forty seconds, with a path: a lookup without its bound takes it.
    const std::string asked = Temp / "asked";
    Temp.Write("bin/gio", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + test_media::Quote(asked) +
                              "\ni=0\nwhile [ $i -lt 400 ]; do sleep 0.1; i=$((i + 1)); done\n"
                              "printf 'uri: smb://nas.example/qm/share%%20clip.avi\\nlocal path: %s\\n' " +
                              test_media::Quote(onTheShare) + "\n");
    std::filesystem::permissions(Temp / "bin/gio", std::filesystem::perms::owner_all);
    const ScopedEnvironment path("PATH", Temp / "bin" + ":" + std::getenv("PATH"));
    Start();
    const std::string uriList = "file://" + PercentEncoded(clip) +
                                "\r\nsmb://nas.example/qm/share%20clip.avi\r\n"
                                "https://example.org/web%20clip.avi\r\n";
    EXPECT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", uriList}}), 1u);
    PumpUntil(*Form, 30, [this] { return !Services.Boxes.empty(); });
    EXPECT_EQ(Rows(Form->FileListView()), std::vector<std::string>{clip});
    EXPECT_EQ(Services.Boxes,
              std::vector<std::string>{
                  "2 files were not added:\n\nNot on this computer's file system (open the "
                  "share in the file manager, or copy them here):\n    "
                  "https://example.org/web clip.avi\n    smb://nas.example/qm/share clip.avi"});
    const std::string askedOf = test_media::ReadAll(asked);
    EXPECT_NE(askedOf.find("smb://nas.example/qm/share%20clip.avi\n"), std::string::npos) << askedOf;
    EXPECT_EQ(askedOf.find("example.org"), std::string::npos) << askedOf;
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
    PumpUntil(*Form, 60, [this] { return Form->FileListView().RowCount() > 0 || !Services.Boxes.empty(); });

    ASSERT_EQ(Form->FileListView().RowCount(), 1) << ::testing::PrintToString(Services.Boxes);
    EXPECT_EQ(Form->FileListView().GetNgFullFileName(0), local);
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// A drop of a file of a share that the desktop knows by its address alone ("smb://..."), between two files,
// while a drop's files come in: the desktop's file tool (a stand-in first on the search path, which asks
// the window three times before it answers) is asked about it while the window answers. The drop is taken
// at once, before the tool has answered, and its files follow those coming in, as a drop's files come in. A
// tool that never answers is ended after 10 s: the address is said not added, the drop's files come in.
TEST_F(MainWindow, ADropOfAnAddressIsTakenAtOnceAndTheDesktopAskedWhileTheWindowAnswers)
{
    const std::string clip =
        test_media::Generated("mpeg4.avi", "-f lavfi -i testsrc=size=96x64:rate=10:duration=1 -c:v mpeg4");
    const std::string before = Temp / "dragged/before.avi";
    const std::string after = Temp / "dragged/after.avi";
    const std::string shared = Temp / "share/share clip.avi";
    for (const std::string& file : {before, after, shared}) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::filesystem::copy_file(clip, file);
    }
    const std::string address = "smb://127.0.0.1:1/qm/share%20clip.avi";
    const std::string uriList = "file://" + PercentEncoded(before) + "\r\n" + address + "\r\nfile://" +
                                PercentEncoded(after) + "\r\n";
    const std::vector<std::string> comingIn = TransportStreamsNamed(Temp, 3);
    const ScopedEnvironment path("PATH", Temp / "bin:" + std::string(std::getenv("PATH")));
    const struct
    {
        const char* Name;
        bool Answers;
    } cases[] = {{"the desktop answers", true}, {"the desktop never answers", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string talk = Temp / ("talk/" + std::string(c.Name));
        TAnsweringWindow window(talk, 3);
        const std::string answer =
            c.Answers ? "printf 'uri: %s\\nlocal path: %s\\n' '" + address + "' '" + shared + "'\n"
                      : "sleep 60; : > '" + talk + "/slept'\n";
        const std::string tool = Temp.Write("bin/gio", "#!/bin/sh\n" + window.AskingLines() + answer);
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        Services.Boxes.clear();
        Start();
        TAnalysesWatch analyses(Form->FileAdding());
        std::string dropList;
        for (const std::string& name : comingIn)
            dropList += "file://" + PercentEncoded(name) + "\r\n";
        std::optional<uint32_t> answeredAtOnce;
        analyses.When(1, [&] {
            answeredAtOnce = DropData(Form, TPoint{200, 300}, {{"text/uri-list", uriList}});
            EXPECT_EQ(window.Answered(), 0) << "the drop was answered once the tool had";
        });
        EXPECT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", dropList}}), 1u);
        const int32_t expectedRows = static_cast<int32_t>(comingIn.size()) + (c.Answers ? 3 : 2);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((Form->FileAdding().IsAdding() || Form->FileListView().RowCount() < expectedRows ||
                (!c.Answers && Services.Boxes.empty())) &&
               std::chrono::steady_clock::now() < deadline)
            Pump();

        EXPECT_EQ(answeredAtOnce, 1u) << "the drop was taken";
        EXPECT_EQ(window.Answered(), 3) << "the window answered while the tool ran";
        // A drop's files come in in the order of their names.
        std::vector<std::string> dropped = {before, after};
        if (c.Answers)
            dropped.push_back(shared);
        std::sort(dropped.begin(), dropped.end());
        std::vector<std::string> expected = comingIn;
        expected.insert(expected.end(), dropped.begin(), dropped.end());
        EXPECT_EQ(Rows(Form->FileListView()), expected);
        if (c.Answers) {
            EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
        } else {
            ASSERT_EQ(Services.Boxes.size(), 1u) << ::testing::PrintToString(Services.Boxes);
            EXPECT_NE(Services.Boxes.front().find("smb://127.0.0.1:1/qm/share clip.avi"), std::string::npos)
                << Services.Boxes.front();
            EXPECT_FALSE(std::filesystem::exists(talk + "/slept")) << "the tool was ended";
        }
        CloseAndFree();
    }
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
    EXPECT_EQ(watch.Analyses.Begun(), 0) << "the drop was answered once its files had been analysed";
    PumpUntil(*Form, 120, [this] { return Form->FileListView().RowCount() >= FileCount; });
    EXPECT_TRUE(watch.OptionsShownBeforeTheLast) << "F12 waited for the last file";
    EXPECT_EQ(Rows(Form->FileListView()), names);
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

} // namespace
