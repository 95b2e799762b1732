#include "analyses_watch.h"
#include "answering_window.h"
#include "app/errors/form_errors.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_binder.h"
#include "app/options/form_options.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/buttons/png_button.h"
#include "dialog_keys.h"
#include "engine/forms/form_progress.h"
#include "engine/gvfs_share.h"
#include "engine/kept/encoder_settings.h"
#include "engine/kit/app_params.h"
#include "engine/progress/run_state.h"
#include "engine/test_media.h"
#include "engine/texts/app_strings.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/timers.h"
#include "scripted_file_dialogs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// What the user gives while the window is busy (a run, files coming in): a run converts the files it was
// given at its start, once; what comes meanwhile waits its turn and changes nothing of it; Abort and the
// close are heard at once.

namespace {

namespace fs = std::filesystem;

// The files of the list, top to bottom.
std::vector<std::string> ListedNames(const TFileListView& files)
{
    std::vector<std::string> rows;
    for (int32_t row = 0; row < files.RowCount(); ++row)
        rows.push_back(files.GetNgFullFileName(row));
    return rows;
}

std::string RowStatus(const TFileListView& files, int32_t row)
{
    return files.Grid()->GetDrawText(files.Columns().colStatus->Index(), row);
}

// The names of the files of a folder, sorted.
std::set<std::string> NamesInFolder(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string DroppedUriList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += "file://" + name + "\r\n";
    return list;
}

// The commands of the main window that are enabled, by name.
std::vector<std::string> CommandsEnabled(const TMainActions& actions)
{
    std::vector<std::string> enabled;
    ForEachMainAction(actions, [&](TAction* action, const TMainActionSpec&) {
        if (action->Enabled())
            enabled.push_back(action->Name());
    });
    return enabled;
}

// Looks at each turn of the window's loop while a run goes on: at the commands enabled, and at whatever else
// the test gives.
class TRunWatch
{
public:
    explicit TRunWatch(const TMainActions& actions, std::function<void()> alsoLook = {})
        : FActions(actions), FAlsoLook(std::move(alsoLook))
    {
        FTimer.SetInterval(20);
        FTimer.OnTimer = [this](TObject*) { Look(); };
        FTimer.UpdateTimer();
    }
    // The commands seen enabled during a run, by name.
    const std::set<std::string>& Enabled() const { return FEnabled; }

private:
    void Look()
    {
        if (!ConversionRunning)
            return;
        for (const std::string& name : CommandsEnabled(FActions))
            FEnabled.insert(name);
        if (FAlsoLook)
            FAlsoLook();
    }

    const TMainActions& FActions;
    std::function<void()> FAlsoLook;
    std::set<std::string> FEnabled;
    TTimer FTimer{nullptr};
};

// The codecs of a file's streams and its length in seconds, as ffprobe reads them.
std::string StreamCodecs(const std::string& file)
{
    // A transport stream lists its streams under its program too: each codec once.
    return test_media::Capture("ffprobe -v error -show_entries stream=codec_name -of csv=p=0 " +
                               test_media::Quote(file) + " | tr -d , | grep . | awk '!seen[$0]++'");
}

double LengthInSeconds(const std::string& file)
{
    return std::atof(test_media::Capture("ffprobe -v error -show_entries format=duration -of csv=p=0 " +
                                         test_media::Quote(file))
                         .c_str());
}

// A clip of MPEG-4 Part 2 pictures (176x144) and AAC sound, 2.55 s long, as a phone of some years ago
// records it.
std::string Mpeg4AacClip()
{
    return test_media::Generated("mpeg4 aac 176x144.mkv",
                                 "-f lavfi -i testsrc2=s=176x144:r=25:d=2.55 -f lavfi -i "
                                 "sine=frequency=330:sample_rate=44100:d=2.55 -c:v mpeg4 -q:v 4 -c:a aac");
}

// A clip of H.264 pictures and AAC sound in a transport stream, one second long: its analysis asks the
// encoder, as the library finds no rate of its pictures.
std::string H264TransportStream()
{
    return test_media::Generated(
        "h264 aac.ts",
        "-f lavfi -i testsrc=size=64x48:rate=25:duration=1 -f lavfi -i "
        "sine=frequency=440:sample_rate=44100:duration=1 -c:v libx264 -preset ultrafast -c:a aac");
}

// A share's view paused until Resume, or for 20 s at most: where the window never gets to resume it, the test
// goes on all the same.
class TPausedView
{
public:
    explicit TPausedView(TGvfsShare& share) : FShare(share)
    {
        FShare.PauseView(true);
        FLastResort = std::thread([this] {
            std::unique_lock lock(FMutex);
            FEnded.wait_for(lock, std::chrono::seconds(20), [this] { return FDone; });
            lock.unlock();
            Resume();
        });
    }
    ~TPausedView()
    {
        {
            const std::lock_guard lock(FMutex);
            FDone = true;
        }
        FEnded.notify_all();
        FLastResort.join();
    }
    TPausedView(const TPausedView&) = delete;
    TPausedView& operator=(const TPausedView&) = delete;

    void Resume()
    {
        if (FPaused.exchange(false))
            FShare.PauseView(false);
    }

private:
    TGvfsShare& FShare;
    std::atomic<bool> FPaused = true;
    std::mutex FMutex;              // guards FDone
    std::condition_variable FEnded; // FDone set
    bool FDone = false;             // the test is done with the view
    std::thread FLastResort;        // last: it starts once the rest is in place
};

class MainWindowBusy : public MainWindow
{
protected:
    // The encoder of the program's tools folder: the real one, but for the check of the copied sound's
    // packet times, which runs the lines given first.
    void EncoderCheckingSoundWith(const std::string& lines)
    {
        const std::string encoder = Temp.Write(
            "program/tools/ffmpeg", "#!/bin/sh\ncase \" $* \" in *' 0:V:0? '*' framecrc '*)\n" + lines +
                                        " ;;\nesac\nexec " + test_media::FFmpegPath() + " \"$@\"\n");
        fs::permissions(encoder, fs::perms::owner_all);
    }
    // The encoder of the program's tools folder: the real one, but a file's analysis runs the lines first.
    void EncoderAnalysingWith(const std::string& lines)
    {
        const std::string encoder = Temp.Write(
            "program/tools/ffmpeg", "#!/bin/sh\ncase \" $* \" in *' -f null '*|*' framecrc '*) ;; *)\n" +
                                        lines + " ;;\nesac\nexec " + test_media::FFmpegPath() + " \"$@\"\n");
        fs::permissions(encoder, fs::perms::owner_all);
    }
    // AVI with the sound copied (and the pictures, where asked), outputs beside their inputs, the rule for an
    // existing output given.
    void ConvertIntoAviCopyingTheSound(int32_t outputExists, bool copyPictures = false)
    {
        EncoderSettings settings = ReadEncoderSettings(Form->Panels());
        settings.OutputFormat = ofAvi;
        if (copyPictures)
            settings.Avi.Codec = ItemIndex::AviCodecCopy;
        settings.Audio.Codec = ItemIndex::AudioCodecCopy;
        WriteEncoderSettings(Form->Panels(), settings);
        RunOptions options = ReadRunOptions(Form->Panels());
        options.OutDirIsInDir = true;
        options.OutputExists = outputExists;
        WriteRunOptions(Form->Panels(), options);
    }
    // Lets the window live until done() holds, no files come in and no run goes on, or the seconds given
    // have passed.
    void PumpUntil(int seconds, const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while ((Form->FileAdding().IsAdding() || ConversionRunning || !done()) &&
               std::chrono::steady_clock::now() < deadline)
            Pump();
    }
    // Copies of a clip in a folder of the test, named as given.
    std::vector<std::string> CopiesOf(const std::string& clip, const std::string& folder,
                                      const std::vector<std::string>& names)
    {
        fs::create_directories(Temp / folder);
        std::vector<std::string> copies;
        for (const std::string& name : names) {
            copies.push_back(Temp / (folder + "/" + name));
            fs::copy_file(clip, copies.back());
        }
        return copies;
    }
};

// "If output file exists: Overwrite", AVI with the sound copied: while the sound of clip.mkv is checked, the
// user drops clip.avi, another recording, on the list, or a list file naming it, or the folder that holds
// both. The drop is taken, and clip.avi comes in once the run has ended: the run converts the one file it was
// given, its title never counts past it, and its output goes beside the recording dropped, which stays byte
// for byte as it was.
TEST_F(MainWindowBusy, AFileDroppedDuringARunIsNeitherConvertedNorWrittenOver)
{
    const std::string clip = Mpeg4AacClip();
    const std::string recordingClip = test_media::Generated(
        "mpeg4 mp3 60s.avi", "-f lavfi -i testsrc2=s=176x144:r=25:d=60 -f lavfi -i "
                             "sine=frequency=550:sample_rate=44100:d=60 -c:v mpeg4 -c:a libmp3lame");
    ASSERT_EQ(StreamCodecs(clip), "mpeg4\naac\n");
    ASSERT_NEAR(LengthInSeconds(clip), 2.55, 0.05);
    ASSERT_EQ(StreamCodecs(recordingClip), "mpeg4\nmp3\n");
    ASSERT_NEAR(LengthInSeconds(recordingClip), 60, 0.1);
    const std::string recorded = test_media::ReadAll(recordingClip);
    const struct
    {
        const char* Name;
        std::function<std::string(const std::string& recording)> Dropped; // what is dropped
        bool OutputComesIn; // the run's output comes in after the recording, as a file of the folder
    } cases[] = {
        {"the recording", [](const std::string& recording) { return recording; }, false},
        {"a list file naming it",
         [this](const std::string& recording) {
             return Temp.Write("lists/recordings.lst", recording + "\r\n");
         },
         false},
        {"its folder",
         [](const std::string& recording) { return fs::path(recording).parent_path().string(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string folder = std::string("clips ") + c.Name;
        const std::vector<std::string> inputs = CopiesOf(clip, folder, {"clip.mkv"});
        const std::string recording = CopiesOf(recordingClip, folder, {"clip.avi"}).front();
        const std::string dropped = c.Dropped(recording);
        std::vector<std::string> rows{inputs[0], recording};
        if (c.OutputComesIn)
            rows.push_back(Temp / (folder + "/clip_001.avi"));

        TAnsweringWindow window(Temp / ("talk " + std::to_string(&c - cases)), 2);
        EncoderCheckingSoundWith(window.AskingLines());
        Start(inputs);
        PumpUntil(60, [this] { return Form->FileListView().RowCount() == 1; });
        ConvertIntoAviCopyingTheSound(oeOverwrite);
        AppParams.DragAcceptDirectories = true;
        std::optional<uint32_t> dropAnswer;
        window.OnAllAnswered = [&] {
            dropAnswer = DropData(Form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList({dropped})}});
        };
        std::set<std::string> titles;
        TTimer watch(nullptr);
        watch.SetInterval(20);
        watch.OnTimer = [&](TObject*) {
            if (ConversionRunning)
                titles.insert(Application->Title());
        };
        watch.UpdateTimer();

        Form->RunConversion(Form->FileListView());
        const std::vector<std::string> rowsAtTheEnd = ListedNames(Form->FileListView());
        PumpUntil(60, [&] { return ListedNames(Form->FileListView()).size() == rows.size(); });

        EXPECT_EQ(window.Answered(), 2) << "the sound was checked";
        EXPECT_EQ(dropAnswer, 1u) << "the drop was taken";
        EXPECT_EQ(rowsAtTheEnd, inputs) << "the file dropped came in during the run";
        EXPECT_EQ(ListedNames(Form->FileListView()), rows);
        EXPECT_TRUE(test_media::ReadAll(recording) == recorded) << "the recording dropped was written over";
        EXPECT_EQ(RowStatus(Form->FileListView(), 0), "OK - Renamed");
        EXPECT_EQ(RowStatus(Form->FileListView(), 1), "Ready");
        EXPECT_EQ(NamesInFolder(Temp / folder),
                  (std::set<std::string>{"clip.avi", "clip.mkv", "clip_001.avi"}));
        EXPECT_NEAR(LengthInSeconds(Temp / (folder + "/clip_001.avi")), 2.55, 0.1);
        const std::regex count(R"(^\((\d+)/(\d+)\) )");
        for (const std::string& title : titles) {
            std::smatch numbers;
            if (std::regex_search(title, numbers, count)) {
                EXPECT_LE(std::stoi(numbers[1]), std::stoi(numbers[2])) << title;
            }
        }
        EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
        CloseAndFree();
    }
}

// A run of four files, run1.avi (60 s) first, each converted into AVI with its pictures and sound copied, so
// that each file's sound is checked. As run1.avi's is, the user drops b01.mkv on the list as a file manager
// drops it, then presses Ctrl+E. The file dropped waits: no row comes in and no command comes back while the
// run goes on; b01.mkv comes in once the run has ended, once, after the four; and the Ctrl+E given meanwhile
// is not kept: no second run converts the list once b01.mkv is in.
TEST_F(MainWindowBusy, AFileDroppedAsASoundIsCheckedWaitsForTheRunsEnd)
{
    const std::string longClip = test_media::Generated(
        "mpeg4 mp3 60s.avi", "-f lavfi -i testsrc2=s=176x144:r=25:d=60 -f lavfi -i "
                             "sine=frequency=550:sample_rate=44100:d=60 -c:v mpeg4 -c:a libmp3lame");
    const std::string clip = Mpeg4AacClip();
    ASSERT_EQ(StreamCodecs(longClip), "mpeg4\nmp3\n");
    ASSERT_NEAR(LengthInSeconds(longClip), 60, 0.1);
    ASSERT_EQ(StreamCodecs(clip), "mpeg4\naac\n");
    std::vector<std::string> inputs = CopiesOf(longClip, "clips", {"run1.avi"});
    for (const std::string& name : CopiesOf(clip, "clips", {"a01.mkv", "a02.mkv", "a03.mkv"}))
        inputs.push_back(name);
    const std::string dropped = CopiesOf(clip, "dragged", {"b01.mkv"}).front();
    TAnsweringWindow window(Temp / "talk", 2);
    EncoderCheckingSoundWith(window.AskingLines());
    Start(inputs);
    PumpUntil(60, [this] { return Form->FileListView().RowCount() == 4; });
    ConvertIntoAviCopyingTheSound(oeRename, true);
    TDataGrid* grid = Form->FileListView().Grid();
    std::vector<std::string> statusesAtTheDrop;
    std::optional<uint32_t> dropAnswer;
    window.OnAllAnswered = [&] {
        for (int32_t row = 0; row < Form->FileListView().RowCount(); ++row)
            statusesAtTheDrop.push_back(RowStatus(Form->FileListView(), row));
        dropAnswer = DropData(Form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList({dropped})}});
        Press(grid, "C-e");
    };
    int32_t mostRowsDuringTheRun = 0;
    const TRunWatch watch(Form->Actions, [&] {
        mostRowsDuringTheRun = std::max(mostRowsDuringTheRun, Form->FileListView().RowCount());
    });
    grid->SetFocus();

    Press(grid, "C-e");
    PumpUntil(120, [this] { return Form->FileListView().RowCount() == 5; });

    EXPECT_EQ(statusesAtTheDrop, (std::vector<std::string>{"Converting", "Ready", "Ready", "Ready"}))
        << "the drop came as run1.avi's sound was checked";
    EXPECT_EQ(dropAnswer, 1u) << "the drop was taken";
    EXPECT_EQ(mostRowsDuringTheRun, 4) << "the file dropped came in during the run";
    EXPECT_TRUE(watch.Enabled().empty()) << ::testing::PrintToString(watch.Enabled());
    std::vector<std::string> expected = inputs;
    expected.push_back(dropped);
    EXPECT_EQ(ListedNames(Form->FileListView()), expected);
    EXPECT_EQ(RowStatus(Form->FileListView(), 4), "Ready");
    EXPECT_EQ(NamesInFolder(Temp / "clips"),
              (std::set<std::string>{"run1.avi", "a01.mkv", "a02.mkv", "a03.mkv", "run1_001.avi", "a01.avi",
                                     "a02.avi", "a03.avi"}));
    EXPECT_EQ(NamesInFolder(Temp / "dragged"), std::set<std::string>{"b01.mkv"});
    EXPECT_EQ(StreamCodecs(Temp / "clips/run1_001.avi"), "mpeg4\nmp3\n");
    EXPECT_NEAR(LengthInSeconds(Temp / "clips/run1_001.avi"), 60, 0.1);
    EXPECT_EQ(StreamCodecs(Temp / "clips/a03.avi"), "mpeg4\naac\n");
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// Files named on the command line, one-second clips: Ctrl+E pressed twice as the window shows, while they
// come in and Convert is greyed. The presses are kept once: one run converts each file once, once all are in.
TEST_F(MainWindowBusy, ConvertPressedTwiceWhileFilesComeInConvertsEachFileOnce)
{
    constexpr int FileCount = 8;
    const std::vector<std::string> names = TransportStreamsNamed(Temp, FileCount);
    ASSERT_EQ(StreamCodecs(names[0]), "mpeg2video\nmp2\n");
    ASSERT_NEAR(LengthInSeconds(names[0]), 1, 0.1);
    Create(names);
    std::vector<bool> greyed;
    TAnalysesWatch analyses(Form->FileAdding());
    for (const int begun : {1, 3})
        analyses.When(begun, [&] {
            greyed.push_back(!Form->Actions.actConvert->Enabled());
            Press(Form->FileListView().Grid(), "C-e");
        });
    Form->Show();
    PumpUntil(120, [&] { return Form->FileListView().RowCount() == FileCount && greyed.size() == 2; });

    EXPECT_EQ(greyed, std::vector<bool>(2, true)) << "Ctrl+E was pressed while the files came in";
    std::set<std::string> expected;
    for (const std::string& name : names)
        expected.insert(fs::path(name).filename().string());
    for (const std::string& name : names)
        expected.insert(fs::path(name).stem().string() + ".avi");
    EXPECT_EQ(NamesInFolder(Temp / "named"), expected);
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// Ctrl+E held down on a list of two files: the key's first press converts them, and its auto-repeat, during
// the run and once it has ended, starts no other.
TEST_F(MainWindowBusy, ConvertHeldDownConvertsOnce)
{
    const std::vector<std::string> names = TransportStreamsNamed(Temp, 2);
    Start(names);
    PumpUntil(60, [this] { return Form->FileListView().RowCount() == 2; });
    int repeatsDuringTheRun = 0;
    TTimer repeat(nullptr);
    repeat.SetInterval(30);
    repeat.OnTimer = [&](TObject*) {
        if (!ConversionRunning)
            return;
        ++repeatsDuringTheRun;
        KeyRepeat(Form->FileListView().Grid(), "C-e");
    };
    repeat.UpdateTimer();

    Press(Form->FileListView().Grid(), "C-e");
    repeat.SetEnabled(false);
    for (int i = 0; i < 10; ++i) {
        KeyRepeat(Form->FileListView().Grid(), "C-e");
        Pump();
    }
    PumpUntil(60, [] { return true; });

    EXPECT_GT(repeatsDuringTheRun, 0) << "the key repeated during the run";
    EXPECT_EQ(NamesInFolder(Temp / "named"),
              (std::set<std::string>{"clip_1.ts", "clip_2.ts", "clip_1.avi", "clip_2.avi"}));
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// The files handed over at start come in checked; a file listed before them is unchecked, to be left out.
// While they come in, the user presses Invert selection, then Ctrl+E: the commands are done in that order
// once the files are in, and only the file unchecked before is converted.
TEST_F(MainWindowBusy, CommandsKeptWhileFilesComeInAreDoneInTheOrderGiven)
{
    const std::vector<std::string> listed = TransportStreamsNamed(Temp, 1);
    const std::vector<std::string> comingIn =
        CopiesOf(H264TransportStream(), "dragged", {"d1.ts", "d2.ts", "d3.ts"});
    EncoderAnalysingWith("sleep 0.3");
    Start(listed);
    PumpUntil(60, [this] { return Form->FileListView().RowCount() == 1; });
    Form->FileListView().UncheckAll();
    std::optional<bool> pressedWhileComingIn;
    TAnalysesWatch analyses(Form->FileAdding());
    analyses.When(1, [&] {
        pressedWhileComingIn = Form->FileAdding().IsAdding() && Form->FileListView().RowCount() < 4;
        Press(Form->FileListView().Grid(), "C-i");
        Press(Form->FileListView().Grid(), "C-e");
    });
    ASSERT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList(comingIn)}}), 1u);
    PumpUntil(120, [&] { return Form->FileListView().RowCount() == 4 && pressedWhileComingIn; });

    EXPECT_EQ(pressedWhileComingIn, true);
    std::vector<std::string> expected = listed;
    expected.insert(expected.end(), comingIn.begin(), comingIn.end());
    EXPECT_EQ(ListedNames(Form->FileListView()), expected);
    EXPECT_EQ(NamesInFolder(Temp / "named"), (std::set<std::string>{"clip_1.ts", "clip_1.avi"}));
    EXPECT_EQ(NamesInFolder(Temp / "dragged"), (std::set<std::string>{"d1.ts", "d2.ts", "d3.ts"}));
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// A file comes in, handed over at start or dropped on the list. As it is analysed the user presses Ctrl+I
// (Invert selection), which waits for it; Ctrl+O (Add files) comes in the very turn of the window's loop that
// takes the file in, as a key queued with the file's end does, before the Invert kept is done. The commands
// are done in the order given: Invert unchecks the file that came in, then the file chosen comes in checked.
TEST_F(MainWindowBusy, ACommandGivenAsTheFilesComeInComesAfterThoseKeptMeanwhile)
{
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "handed over at start");
        const std::string folder = dropped ? "dropped" : "handed";
        const std::string comingIn = CopiesOf(H264TransportStream(), folder, {"coming in.ts"}).front();
        const std::string chosen = CopiesOf(H264TransportStream(), folder + " chosen", {"chosen.ts"}).front();
        TScriptedFileDialogs dialogs;
        dialogs.fileAnswers.push_back(TFileDialogAnswer{{chosen}});
        Create(dropped ? std::vector<std::string>{} : std::vector<std::string>{comingIn});
        TDataGrid* grid = Form->FileListView().Grid();
        // Ctrl+O's timer is due, each time it is started, together with the adding's next turn, and fires
        // after it: of two timers due together, the one started first fires first. Started again after each
        // turn that leaves the adding going, it fires right after the turn that ends it.
        std::optional<bool> inWhenPressed;
        std::optional<bool> invertDoneWhenPressed;
        TTimer pressAddFiles(nullptr);
        pressAddFiles.SetInterval(1);
        pressAddFiles.SetEnabled(false);
        const auto dueWithTheNextTurn = [&] {
            pressAddFiles.SetEnabled(false);
            pressAddFiles.SetEnabled(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        pressAddFiles.OnTimer = [&](TObject*) {
            if (inWhenPressed)
                return;
            if (Form->FileAdding().IsAdding()) {
                dueWithTheNextTurn();
                return;
            }
            pressAddFiles.SetEnabled(false);
            inWhenPressed = Form->FileListView().RowCount() == 1;
            invertDoneWhenPressed = !Form->FileListView().IsChecked(0);
            Press(grid, "C-o");
        };
        std::mutex mutex;
        std::condition_variable letGo;
        bool goOn = false;
        std::atomic<bool> analysed = false;
        const auto letTheAnalysisGo = [&] {
            {
                const std::lock_guard lock(mutex);
                goOn = true;
            }
            letGo.notify_all();
        };
        // The file coming in: as its analysis begins, Ctrl+I; the analysis ends once the key was kept.
        Form->FileAdding().SetAnalyzer(
            [&](const std::string& name, TFileAnalysis mode, TVideoFileInfo& info) {
                if (name != comingIn) {
                    AnalyzeAddedFile(name, mode, info);
                    return;
                }
                PostToWindowsThread([&] {
                    Press(grid, "C-i");
                    letTheAnalysisGo();
                    while (!analysed)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    dueWithTheNextTurn();
                });
                std::unique_lock lock(mutex);
                letGo.wait_for(lock, std::chrono::seconds(30), [&] { return goOn; });
                lock.unlock();
                AnalyzeAddedFile(name, mode, info);
                analysed = true;
            });

        Form->Show();
        if (dropped) {
            Pump();
            ASSERT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList({comingIn})}}), 1u);
        }
        PumpUntil(60, [&] { return Form->FileListView().RowCount() == 2; });
        letTheAnalysisGo();

        ASSERT_EQ(inWhenPressed, true) << "Ctrl+O came once the file coming in was in";
        ASSERT_EQ(invertDoneWhenPressed, false) << "Ctrl+O came after the Invert kept was done";
        EXPECT_EQ(ListedNames(Form->FileListView()), (std::vector<std::string>{comingIn, chosen}));
        EXPECT_FALSE(Form->FileListView().IsChecked(0)) << "Invert selection left the file coming in checked";
        EXPECT_TRUE(Form->FileListView().IsChecked(1)) << "Invert selection was done after Add files";
        EXPECT_TRUE(dialogs.fileAnswers.empty()) << "Add files was not done";
        EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
        CloseAndFree();
    }
}

// A file listed, checked. The user drops another file on the list and, as soon as the drop is taken (its
// names looked at, its file to come in once the window's loop takes it), presses Ctrl+I (Invert selection),
// then Ctrl+O (Add files). Both wait for the file dropped, and are done in the order given once it is in:
// Invert unchecks the two files, then the file chosen comes in checked, after them.
TEST_F(MainWindowBusy, CommandsGivenAsADropIsTakenWaitForItsFiles)
{
    const std::vector<std::string> listed = TransportStreamsNamed(Temp, 1);
    const std::string dropped = CopiesOf(H264TransportStream(), "dragged", {"dropped.ts"}).front();
    const std::string chosen = CopiesOf(H264TransportStream(), "chosen", {"chosen.ts"}).front();
    TScriptedFileDialogs dialogs;
    dialogs.fileAnswers.push_back(TFileDialogAnswer{{chosen}});
    Start(listed);
    PumpUntil(60, [this] { return Form->FileListView().RowCount() == 1; });
    ASSERT_TRUE(Form->FileListView().IsChecked(0));

    ASSERT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList({dropped})}}), 1u);
    ASSERT_TRUE(Form->FileAdding().DropsWaiting()) << "the drop was not taken";
    ASSERT_FALSE(Form->FileAdding().IsAdding()) << "the dropped file came in at once";
    ASSERT_EQ(Form->FileListView().RowCount(), 1);
    Press(Form->FileListView().Grid(), "C-i");
    Press(Form->FileListView().Grid(), "C-o");
    PumpUntil(60, [this] { return Form->FileListView().RowCount() == 3; });

    EXPECT_EQ(ListedNames(Form->FileListView()), (std::vector<std::string>{listed[0], dropped, chosen}));
    EXPECT_FALSE(Form->FileListView().IsChecked(0)) << "Invert selection left the file listed checked";
    EXPECT_FALSE(Form->FileListView().IsChecked(1))
        << "Invert selection was done before the file dropped came in";
    EXPECT_TRUE(Form->FileListView().IsChecked(2)) << "Invert selection was done after Add files";
    EXPECT_TRUE(dialogs.fileAnswers.empty()) << "Add files was not done";
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// Three files chosen with Add files, or named in a list file loaded, come in slowly. As the first is
// analysed, the user drops another file on the list and presses Ctrl+E. The file dropped comes in once the
// three are in, after them; the Ctrl+E kept meanwhile then converts all four.
TEST_F(MainWindowBusy, AFileDroppedWhileChosenFilesComeInComesInAfterThem)
{
    const std::string clip = H264TransportStream();
    ASSERT_EQ(StreamCodecs(clip), "h264\naac\n");
    EncoderAnalysingWith("sleep 0.3");
    TScriptedFileDialogs dialogs;
    const struct
    {
        const char* Way;
        std::function<void(const std::vector<std::string>& chosen)> Add;
    } ways[] = {
        {"Add files",
         [&](const std::vector<std::string>& chosen) {
             dialogs.fileAnswers.push_back(TFileDialogAnswer{chosen});
             Form->Actions.actAddFiles->Execute();
         }},
        {"Load file list",
         [&](const std::vector<std::string>& chosen) {
             std::string lines;
             for (const std::string& name : chosen)
                 lines += name + "\r\n";
             dialogs.fileAnswers.push_back(TFileDialogAnswer{{Temp.Write("lists/chosen.lst", lines)}});
             Form->Actions.actLoadFileList->Execute();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        const std::string chosenFolder = std::string("chosen by ") + way.Way;
        const std::string droppedFolder = std::string("dragged during ") + way.Way;
        const std::vector<std::string> chosen = CopiesOf(clip, chosenFolder, {"c1.ts", "c2.ts", "c3.ts"});
        const std::string dropped = CopiesOf(clip, droppedFolder, {"d1.ts"}).front();
        Start();
        std::optional<bool> droppedWhileComingIn;
        TAnalysesWatch analyses(Form->FileAdding());
        analyses.When(1, [&] {
            droppedWhileComingIn = Form->FileAdding().IsAdding() && Form->FileListView().RowCount() < 3;
            EXPECT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList({dropped})}}), 1u);
            Press(Form->FileListView().Grid(), "C-e");
        });

        way.Add(chosen);
        PumpUntil(120, [&] { return NamesInFolder(Temp / droppedFolder).size() == 2; });

        EXPECT_EQ(droppedWhileComingIn, true);
        std::vector<std::string> expected = chosen;
        expected.push_back(dropped);
        EXPECT_EQ(ListedNames(Form->FileListView()), expected);
        EXPECT_EQ(NamesInFolder(Temp / chosenFolder),
                  (std::set<std::string>{"c1.ts", "c2.ts", "c3.ts", "c1.avi", "c2.avi", "c3.avi"}));
        EXPECT_EQ(NamesInFolder(Temp / droppedFolder), (std::set<std::string>{"d1.ts", "d1.avi"}));
        EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
        CloseAndFree();
    }
    EXPECT_TRUE(dialogs.fileAnswers.empty()) << "every dialog was asked";
}

// Three ways in which something ends in the middle of a run, each while the sound of the first of three
// files is checked: a drop's files come in, the language is picked in the options window left open, the
// selection moved just before Ctrl+E settles. The window's commands stay greyed until the run has ended,
// the progress window keeps its caption, and each of the three files is converted.
TEST_F(MainWindowBusy, NothingEndingDuringARunGivesItsCommandsBack)
{
    const std::string clip = Mpeg4AacClip();
    const std::string dropped = CopiesOf(clip, "dragged", {"dropped.mkv"}).front();
    fs::create_directories(ProgramFile("lang"));
    fs::copy_file(std::string(QM_SOURCE_DIR) + "/tests/app/lang/German.ini", ProgramFile("lang/German.ini"));
    fs::copy_file(std::string(QM_SOURCE_DIR) + "/resources/lang/English.ini",
                  ProgramFile("lang/English.ini"));
    const struct
    {
        const char* Name;
        std::function<void(TFormMain&, const TSecondaryWindows&)> Before; // before Ctrl+E
        std::function<void(TFormMain&, const TSecondaryWindows&)> During; // as the first file is checked
    } cases[] = {
        {"a drop's files come in", nullptr,
         [&](TFormMain& form, const TSecondaryWindows&) {
             EXPECT_EQ(DropData(&form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList({dropped})}}), 1u);
         }},
        {"the language is picked in the options window",
         [](TFormMain& form, const TSecondaryWindows&) { Press(form.FileListView().Grid(), "F12"); },
         [](TFormMain&, const TSecondaryWindows& windows) {
             TVezComboBox* languages = windows.Options->cbLanguage;
             const int german = languages->Items()->IndexOf("Deutsch");
             ASSERT_GE(german, 0);
             languages->SetFocus();
             Press(languages, "Home");
             for (int i = 0; i < german; ++i)
                 Press(languages, "Down");
             EXPECT_EQ(AppParams.LanguageIni, "German.ini");
         }},
        {"the selection settles",
         [](TFormMain& form, const TSecondaryWindows&) { Press(form.FileListView().Grid(), "Down"); },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string folder = std::string("clips ") + c.Name;
        const std::vector<std::string> inputs = CopiesOf(clip, folder, {"a.mkv", "b.mkv", "c.mkv"});
        TAnsweringWindow window(Temp / ("talk " + std::to_string(&c - cases)), 2);
        EncoderCheckingSoundWith(window.AskingLines());
        Start(inputs);
        const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
        PumpUntil(60, [this] { return Form->FileListView().RowCount() == 3; });
        ConvertIntoAviCopyingTheSound(oeRename);
        std::optional<std::string> captionBefore;
        window.OnAllAnswered = [&] {
            captionBefore = windows.Progress->Caption();
            if (c.During)
                c.During(*Form, windows);
        };
        std::optional<std::string> captionAfter;
        const TRunWatch watch(Form->Actions, [&] {
            if (captionBefore && !captionAfter)
                captionAfter = windows.Progress->Caption();
        });
        Form->FileListView().Grid()->SetFocus();
        if (c.Before)
            c.Before(*Form, windows);

        Press(Form->FileListView().Grid(), "C-e");
        const size_t rows = c.During && !c.Before ? 4 : 3;
        PumpUntil(60, [&] { return ListedNames(Form->FileListView()).size() == rows; });

        EXPECT_EQ(window.Answered(), 2) << "the first file's sound was checked";
        EXPECT_TRUE(watch.Enabled().empty()) << ::testing::PrintToString(watch.Enabled());
        EXPECT_EQ(captionAfter, captionBefore) << "the progress window's caption";
        EXPECT_EQ(ListedNames(Form->FileListView()).size(), rows);
        EXPECT_EQ(NamesInFolder(Temp / folder),
                  (std::set<std::string>{"a.mkv", "b.mkv", "c.mkv", "a.avi", "b.avi", "c.avi"}));
        EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
        if (windows.Options->Visible())
            windows.Options->Close();
        CloseAndFree();
    }
}

// Six files dropped while the sound of a run's file is checked, each analysed slowly, then Abort: the check
// is ended at once, before the first of them comes in, and they come in after the run.
TEST_F(MainWindowBusy, AbortDuringARunIsHeardWhileItsDroppedFilesWait)
{
    const std::vector<std::string> inputs = CopiesOf(Mpeg4AacClip(), "clips", {"clip.mkv"});
    const std::string talk = Temp / "talk";
    TAnsweringWindow window(talk, 2);
    // The check asks the window, then takes its time; every other start of the encoder (an analysis of a
    // file dropped) takes a second.
    const std::string encoder =
        Temp.Write("program/tools/ffmpeg", "#!/bin/sh\ncase \" $* \" in *' 0:V:0? '*' framecrc '*)\n" +
                                               window.AskingLines() + "  sleep 60; : > '" + talk +
                                               "/slept' ;;\n*) sleep 1 ;;\nesac\nexec " +
                                               test_media::FFmpegPath() + " \"$@\"\n");
    fs::permissions(encoder, fs::perms::owner_all);
    const std::vector<std::string> dropped =
        CopiesOf(H264TransportStream(), "dragged", {"d1.ts", "d2.ts", "d3.ts", "d4.ts", "d5.ts", "d6.ts"});
    Start(inputs);
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    PumpUntil(60, [this] { return Form->FileListView().RowCount() == 1; });
    ConvertIntoAviCopyingTheSound(oeRename);
    TTimer abort(nullptr);
    abort.SetInterval(1000);
    abort.SetEnabled(false);
    abort.OnTimer = [&](TObject*) {
        abort.SetEnabled(false);
        Click(windows.Progress->btnAbort, {20, 10});
    };
    std::optional<uint32_t> dropAnswer;
    window.OnAllAnswered = [&] {
        dropAnswer = DropData(Form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList(dropped)}});
        abort.SetEnabled(true);
    };

    Form->RunConversion(Form->FileListView());
    const int32_t rowsAtTheEnd = Form->FileListView().RowCount();
    PumpUntil(120, [this] { return Form->FileListView().RowCount() == 7; });

    EXPECT_EQ(dropAnswer, 1u) << "the drop was taken";
    EXPECT_EQ(rowsAtTheEnd, 1) << "the check went on while the files dropped came in";
    EXPECT_FALSE(fs::exists(talk + "/slept")) << "the check was ended at once";
    EXPECT_EQ(RowStatus(Form->FileListView(), 0), "Aborted");
    std::vector<std::string> expected = inputs;
    expected.insert(expected.end(), dropped.begin(), dropped.end());
    EXPECT_EQ(ListedNames(Form->FileListView()), expected);
}

// The user opens the error log's Save log as the sound of the run's first file is checked, and leaves its
// dialog open: the run goes on beside it and converts every file it was given, the dialog open all along.
TEST_F(MainWindowBusy, ARunGoesOnUnderADialogOpenedDuringIt)
{
    const std::vector<std::string> inputs = CopiesOf(Mpeg4AacClip(), "clips", {"a.mkv", "b.mkv", "c.mkv"});
    ASSERT_EQ(StreamCodecs(inputs[0]), "mpeg4\naac\n");
    TAnsweringWindow window(Temp / "talk", 1);
    EncoderCheckingSoundWith(window.AskingLines());
    Start(inputs);
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    PumpUntil(60, [this] { return Form->FileListView().RowCount() == 3; });
    ConvertIntoAviCopyingTheSound(oeRename);
    // Clicked as a user clicks: the dialog is opened from the window's loop, between two turns of the run.
    TTimer saveLog(nullptr);
    saveLog.SetInterval(1);
    saveLog.SetEnabled(false);
    saveLog.OnTimer = [&](TObject*) {
        saveLog.SetEnabled(false);
        windows.Errors->SaveLogAction()->Execute();
    };
    window.OnAllAnswered = [&] { saveLog.SetEnabled(true); };
    // Cancelled once the run has ended, or failed at the deadline where it never ends under the dialog.
    const TDialogKeys keys({{"Esc"}}, std::chrono::seconds(120), [] { return !ConversionRunning; });

    Form->RunConversion(Form->FileListView());

    // The log's own save dialog, named by the name it proposes: its title is in the toolkit's language.
    ASSERT_EQ(keys.Shown().size(), 1u);
    EXPECT_EQ(keys.Shown()[0].Text, TFormErrors::DefaultLogFileName);
    for (int32_t row = 0; row < 3; ++row)
        EXPECT_EQ(RowStatus(Form->FileListView(), row), "Done") << inputs[row];
    for (const char* output : {"a.avi", "b.avi", "c.avi"})
        EXPECT_EQ(StreamCodecs(Temp / ("clips/" + std::string(output))), "mpeg4\naac\n") << output;
}

// Three files handed over at start, each analysed slowly; as the first is, the user opens Load encoder
// settings and leaves its dialog open: the files come in beside it, all three while it is open.
TEST_F(MainWindowBusy, FilesComeInUnderADialogOpenedMeanwhile)
{
    const std::vector<std::string> names =
        CopiesOf(H264TransportStream(), "handed", {"h1.ts", "h2.ts", "h3.ts"});
    TAnsweringWindow window(Temp / "talk", 1);
    EncoderAnalysingWith(window.AskingLines());
    Create(names);
    TTimer loadSettings(nullptr);
    loadSettings.SetInterval(1);
    loadSettings.SetEnabled(false);
    loadSettings.OnTimer = [&](TObject*) {
        loadSettings.SetEnabled(false);
        Form->Actions.actLoadProfile->Execute();
    };
    window.OnAllAnswered = [&] { loadSettings.SetEnabled(true); };
    // Cancelled once the files are in, or failed at the deadline where they never come in under the dialog.
    const TDialogKeys keys({{"Esc"}}, std::chrono::seconds(120),
                           [this] { return Form->FileListView().RowCount() == 3; });

    Form->Show();
    PumpUntil(150, [&] { return keys.Shown().size() == 1 && Form->FileListView().RowCount() == 3; });

    ASSERT_EQ(keys.Shown().size(), 1u);
    EXPECT_EQ(ListedNames(Form->FileListView()), names);
}

// The language is switched while a file handed over at start is analysed: its row comes in in the new
// language.
TEST_F(MainWindowBusy, AFileAnalysedAsTheLanguageIsSwitchedComesInInTheNewLanguage)
{
    const std::vector<std::string> names = CopiesOf(H264TransportStream(), "handed", {"h1.ts"});
    TAnsweringWindow window(Temp / "talk", 1);
    EncoderAnalysingWith(window.AskingLines());
    Create(names);
    window.OnAllAnswered = [this] {
        Form->SwitchLanguage(std::string(QM_SOURCE_DIR) + "/tests/app/lang/German.ini");
    };
    Form->Show();
    PumpUntil(60, [this] { return Form->FileListView().RowCount() == 1; });

    EXPECT_EQ(window.Answered(), 1) << "the file was analysed";
    EXPECT_EQ(RowStatus(Form->FileListView(), 0), "Bereit");
}

// Three files dropped from a share that does not answer, as one over a slow link: first while the drop is
// looked at (whether any of its files may be taken), then once it is taken, while its files are (whether
// each exists, which file it is, its size). The window answers meanwhile each time, and the files come in
// once the share answers again.
TEST_F(MainWindowBusy, ADropsFilesAreLookedAtWhileTheWindowAnswers)
{
    TGvfsShare share(Temp.MakeDir("share"));
    if (!share.Failure().empty())
        GTEST_SKIP() << "this machine cannot serve and open an SMB share through gvfs: " << share.Failure();
    const std::string clip = test_media::XvidRip();
    ASSERT_EQ(StreamCodecs(clip), "mpeg4\nmp3\n");
    std::vector<std::string> dropped;
    for (const char* name : {"a.avi", "b.avi", "c.avi"}) {
        fs::copy_file(clip, share.Served() + "/" + name);
        dropped.push_back(share.Path() + "/" + name);
    }
    Start();
    // The share answers again once the window has answered ten times; where the window does not answer, after
    // 20 s all the same.
    std::atomic<bool> paused = false;
    int answeredWhilePaused = 0;
    TTimer watch(nullptr);
    watch.SetInterval(50);
    watch.OnTimer = [&](TObject*) {
        if (paused && ++answeredWhilePaused == 10 && paused.exchange(false))
            share.PauseView(false);
    };
    watch.UpdateTimer();
    std::atomic<bool> done = false;
    std::thread lastResort([&] {
        while (!done) {
            for (int i = 0; i < 200 && paused && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (paused.exchange(false))
                share.PauseView(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const auto pauseTheShare = [&] {
        answeredWhilePaused = 0;
        share.PauseView(true);
        paused = true;
    };

    pauseTheShare();
    EXPECT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList(dropped)}}), 1u);
    const int answeredAsTheDropWasLookedAt = answeredWhilePaused;
    pauseTheShare();
    PumpUntil(90, [this] { return Form->FileListView().RowCount() == 3; });
    const int answeredAsItsFilesWereLookedAt = answeredWhilePaused;
    if (paused.exchange(false))
        share.PauseView(false);
    done = true;
    lastResort.join();

    EXPECT_GE(answeredAsTheDropWasLookedAt, 10) << "the window did not answer as the drop was looked at";
    EXPECT_GE(answeredAsItsFilesWereLookedAt, 10) << "the window did not answer as its files were looked at";
    EXPECT_EQ(ListedNames(Form->FileListView()), dropped);
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

// Two drops whose looks at their names overlap: the first, of files on a share that does not answer for a
// while, is still being looked at when the second, of a file on the local disk, is dropped and looked at.
// Both are taken, and their files come in in the order given: the first drop's, then the second's.
TEST_F(MainWindowBusy, DropsWhoseLooksOverlapComeInInTheOrderGiven)
{
    TGvfsShare share(Temp.MakeDir("share"));
    if (!share.Failure().empty())
        GTEST_SKIP() << "this machine cannot serve and open an SMB share through gvfs: " << share.Failure();
    const std::string clip = Mpeg4AacClip();
    std::vector<std::string> first;
    for (const char* name : {"s1.mkv", "s2.mkv"}) {
        fs::copy_file(clip, share.Served() + "/" + name);
        first.push_back(share.Path() + "/" + name);
    }
    const std::vector<std::string> second = CopiesOf(clip, "dragged", {"d1.mkv"});
    Start();
    bool firstReturned = false;
    std::optional<bool> secondWhileTheFirstIsLookedAt;
    std::optional<uint32_t> secondAnswer;
    std::optional<TPausedView> paused;
    TTimer dropAgain(nullptr);
    dropAgain.SetInterval(20);
    dropAgain.SetEnabled(false);
    dropAgain.OnTimer = [&](TObject*) {
        dropAgain.SetEnabled(false);
        secondWhileTheFirstIsLookedAt = !firstReturned && Form->FileAdding().IsAdding();
        secondAnswer = DropData(Form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList(second)}});
        paused->Resume();
    };

    paused.emplace(share);
    dropAgain.SetEnabled(true);
    const uint32_t firstAnswer = DropData(Form, TPoint{200, 300}, {{"text/uri-list", DroppedUriList(first)}});
    firstReturned = true;
    PumpUntil(90, [this] { return Form->FileListView().RowCount() == 3; });
    paused.reset();

    EXPECT_EQ(secondWhileTheFirstIsLookedAt, true) << "the second drop came after the first was looked at";
    EXPECT_EQ(firstAnswer, 1u);
    EXPECT_EQ(secondAnswer, 1u);
    std::vector<std::string> expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(ListedNames(Form->FileListView()), expected);
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

} // namespace
