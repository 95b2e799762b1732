#include "answering_window.h"
#include "app/about/form_about.h"
#include "app/check_update/form_check_update.h"
#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_panels.h"
#include "app/options/form_options.h"
#include "app/text_windows/form_cmd_line.h"
#include "app/text_windows/form_tools_info.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/skins/controls/spin_edit.h"
#include "controls/toolbars/items/item.h"
#include "engine/forms/form_progress.h"
#include "engine/kit/app_params.h"
#include "engine/progress/run_state.h"
#include "engine/test_media.h"
#include "grid_focus_mark.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/services/tray_icon.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/windows/actions.h"
#include "reads_beside_windows.h"
#include "recording_shell.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The commands that show and hide the windows, stack them, put the main window into the tray and open
// folders in the file manager.

namespace {

namespace fs = std::filesystem;

class TTopmostRecorder : public TRecordingWindowServices
{
public:
    bool SetWindowTopmost(TWindowHandle window, bool topmost) override
    {
        Requests.emplace_back(window, topmost);
        return true;
    }
    std::vector<std::pair<TWindowHandle, bool>> Requests;
};

class MainWindowCommands : public MainWindow
{
protected:
    // The main window with its secondary windows, each owned by it as the program makes them.
    void StartWithWindows(std::vector<std::string> arguments = {})
    {
        Start(std::move(arguments));
        const TWindowLooks looks = Form->WindowLooks();
        Windows.Progress = new TFormProgress(Form, looks);
        Windows.Progress->SetOwnerForm(Form);
        Windows.Errors = new TFormErrors(Form, looks);
        Windows.Errors->SetOwnerForm(Form);
        Windows.CmdLine = new TFormCmdLine(Form, looks);
        Windows.CmdLine->SetOwnerForm(Form);
        Windows.ToolsInfo = new TFormToolsInfo(Form, looks);
        Windows.ToolsInfo->SetOwnerForm(Form);
        Windows.About = new TFormAbout(Form, looks);
        Windows.About->SetOwnerForm(Form);
        Windows.Options = new TFormOptions(Form, looks, Form->OptionsWindowHost());
        Windows.Options->SetOwnerForm(Form);
        Windows.FileInfo = new TFormFileInfo(Form, looks);
        Windows.FileInfo->SetOwnerForm(Form);
        Windows.CheckUpdate = new TFormCheckUpdate(Form, looks);
        Windows.CheckUpdate->SetOwnerForm(Form);
        Form->SetSecondaryWindows(Windows);
    }
    void TearDown() override
    {
        ConversionRunning = false;
        StayOnTopActive = false;
        MainWindow::TearDown();
    }
    std::vector<TCustomForm*> AllWindows() const
    {
        return {Windows.Options,  Windows.CmdLine,  Windows.Errors,    Windows.About,
                Windows.FileInfo, Windows.Progress, Windows.ToolsInfo, Windows.CheckUpdate};
    }
    // The windows that go away with the main window.
    std::vector<TCustomForm*> PutAway() const
    {
        return {Windows.Progress, Windows.About, Windows.ToolsInfo, Windows.Options};
    }
    // Three seconds of MPEG-4 pictures and AAC sound in MP4, as a share holds a clip.
    static std::string ThreeSecondClip()
    {
        return test_media::Generated("mpeg4 aac 3s.mp4",
                                     "-f lavfi -i testsrc2=s=176x144:r=25:d=3 -f lavfi -i "
                                     "sine=frequency=440:sample_rate=44100:d=3 -c:v mpeg4 -c:a aac");
    }
    // Adds a file of the scratch folder to the file list and selects its row.
    void ListAndSelect(const std::string& fileName)
    {
        Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
        ASSERT_TRUE(Form->FileAdding().AddToList(fileName, true));
        Form->FileListView().Grid()->SetSelectedRow(Form->FileListView().RowCount() - 1);
        Form->InitControls(); // as the grid's selection event does
        Pump();
    }

    TSecondaryWindows Windows;
};

TEST_F(MainWindowCommands, ViewCommandsShowOrToggleTheirWindows)
{
    StartWithWindows();
    TMainActions& a = Form->Actions;

    a.actShowHideFormErrors->Execute();
    EXPECT_TRUE(Windows.Errors->Visible());
    a.actShowHideFormErrors->Execute();
    EXPECT_FALSE(Windows.Errors->Visible()) << "the error log toggles";

    a.actShowProgressWindow->Execute();
    a.actShowProgressWindow->Execute();
    EXPECT_TRUE(Windows.Progress->Visible()) << "the progress window is only shown";

    a.actToolsInfo->Execute();
    EXPECT_TRUE(Windows.ToolsInfo->Visible());
    EXPECT_NE(Windows.ToolsInfo->Memo()->Lines()->Text().find("ffmpeg"), std::string::npos)
        << Windows.ToolsInfo->Memo()->Lines()->Text();

    a.actShowCmdLine->Execute();
    EXPECT_TRUE(Windows.CmdLine->Visible());
    // The first preview of an encoder asks it what it takes, beside the window.
    ASSERT_TRUE(WaitForCommandLineRead(*Windows.CmdLine));
    EXPECT_NE(Windows.CmdLine->CommandLineText().find("<input_file>"), std::string::npos)
        << "without a selected row the input stays a placeholder: " << Windows.CmdLine->CommandLineText();
}

// The selected row of several, neither the first nor the last.
TEST_F(MainWindowCommands, TheCommandLineShowsTheSelectedRowsFile)
{
    StartWithWindows();
    for (const char* name : {"first clip.mp4", "my clip.mp4", "last clip.mp4"})
        ListAndSelect(Temp.Write(name, "not really a video"));
    Form->FileListView().Grid()->SetSelectedRow(1);
    Form->InitControls(); // as the grid's selection event does

    Form->Actions.actShowCmdLine->Execute();

    ASSERT_TRUE(WaitForCommandLineRead(*Windows.CmdLine));
    const std::string text = Windows.CmdLine->CommandLineText();
    EXPECT_NE(text.find("my clip.mp4"), std::string::npos) << text;
    EXPECT_EQ(text.find("first clip.mp4"), std::string::npos) << text;
    EXPECT_EQ(text.find("last clip.mp4"), std::string::npos) << text;
}

// Started with a file named on the command line, the list shows the focus frame on the file's row, which is
// not selected: F2 previews the settings for no file. The crop is written for the encoder to reckon the size
// left from the picture it gets, so that the preview holds a command that runs.
TEST_F(MainWindowCommands, TheCommandLineWithoutASelectedRowCropsWhatTheEncoderGets)
{
    const std::string clip = test_media::TwoSecondVgaClip();
    StartWithWindows({clip});
    TDataGrid* grid = Form->FileListView().Grid();
    ASSERT_EQ(Form->FileListView().RowCount(), 1);
    ASSERT_EQ(Form->FileListView().SelectedRow(), -1) << "the row is not selected";
    ASSERT_GT(FocusDotsOnRow(*grid, *Render(grid), 0), 100) << "the row shows the focus frame";
    Form->Panels().spedCropTop->SetValue(64);

    Press(grid, "F2");

    ASSERT_TRUE(Windows.CmdLine->Visible());
    ASSERT_TRUE(WaitForCommandLineRead(*Windows.CmdLine));
    const std::string text = Windows.CmdLine->CommandLineText();
    EXPECT_NE(text.find(" -i <input_file> "), std::string::npos) << text;
    const std::string crop = "-vf crop=iw:ih-64:0:64";
    const size_t chainAt = text.find(crop);
    ASSERT_NE(chainAt, std::string::npos) << text;
    // The filters as the preview shows them, run on the clip: its picture 64 rows lower.
    const size_t chainFrom = chainAt + 4;
    const std::string chain = text.substr(chainFrom, text.find(' ', chainFrom) - chainFrom);
    const std::string frame = Temp / "frame.png";
    ASSERT_EQ(test_media::CommandFailure("ffmpeg -v error -i " + test_media::Quote(clip) + " -vf " +
                                         test_media::Quote(chain) + " -frames:v 1 " +
                                         test_media::Quote(frame)),
              "");
    EXPECT_EQ(test_media::Capture("ffprobe -v error -show_entries stream=width,height -of csv=p=0 " +
                                  test_media::Quote(frame)),
              "640,416\n");
}

// F2 on a three-second clip of a share slow to answer: the encoder's read of the file for its command line
// takes its time, asking the window for two answers first. The window shows at once and answers meanwhile,
// and a key pressed meanwhile is taken once, in its order: Down in the list selects the next row, once, and
// the command line shown is that file's; Esc closes the window, and the read's end shows nothing, its
// encoder ended.
TEST_F(MainWindowCommands, TheCommandLineReadsItsFileWhileTheWindowAnswers)
{
    const std::string clip = ThreeSecondClip();
    ASSERT_EQ(test_media::Capture("ffprobe -v error -show_entries stream=codec_name -of csv=p=0 " +
                                  test_media::Quote(clip)),
              "mpeg4\naac\n");
    ASSERT_EQ(test_media::Capture("ffprobe -v error -show_entries format=duration -of csv=p=0 " +
                                  test_media::Quote(clip))
                  .substr(0, 3),
              "3.0");
    StartWithWindows();
    TDataGrid& grid = *Form->FileListView().Grid();
    const std::string encoder = AppParams.ffmpeg;
    const struct
    {
        const char* Key;
        TWinControl* Target; // where it is pressed as the first file is read
        bool Shown;          // the window at the end
        int32_t Row;         // the row selected at the end
    } cases[] = {{"Down", &grid, true, 1}, {"Esc", Windows.CmdLine, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        const std::string share = Temp / (std::string("share ") + c.Key);
        fs::create_directories(share);
        const std::vector<std::string> files{share + "/first.mp4", share + "/second.mp4",
                                             share + "/third.mp4"};
        AppParams.ffmpeg = encoder;
        for (const std::string& file : files) {
            fs::copy_file(clip, file);
            ListAndSelect(file);
        }
        // The first row selected, and read for its audio tracks, as the user comes to it.
        grid.SetSelectedRow(0);
        ASSERT_TRUE(PumpWhileWaitingFor([&] {
            return Form->Caption().find(files[0]) != std::string::npos &&
                   !Form->Panels().ReadingAudioTracks();
        }));
        TAnsweringWindow asks(share + "/talk", 2);
        const std::string reads = share + "/reads";
        // The encoder the settings name: the real one, but for the reads of the first file, which note their
        // process and ask first.
        AppParams.ffmpeg =
            Temp.Write(std::string("slow tools ") + c.Key + "/ffmpeg",
                       "#!/bin/sh\ncase \" $* \" in *first.mp4*)\n  echo $$ >> '" + reads + "'\n" +
                           asks.AskingLines() + " ;;\nesac\nexec " + test_media::FFmpegPath() + " \"$@\"\n");
        fs::permissions(AppParams.ffmpeg, fs::perms::owner_all);
        std::optional<bool> readingWhenAnswered;
        asks.OnAllAnswered = [&] {
            readingWhenAnswered = Windows.CmdLine->Visible() && Windows.CmdLine->Reading();
            c.Target->SetFocus();
            Press(c.Target, c.Key);
        };

        Press(Form, "F2");
        ASSERT_TRUE(PumpWhileWaitingFor([&] { return readingWhenAnswered || !Windows.CmdLine->Reading(); }));
        ASSERT_EQ(readingWhenAnswered, true)
            << "the window answered " << asks.Answered() << " of 2 times while the file was read";
        const std::string shownFile = files[static_cast<size_t>(c.Row)];
        ASSERT_TRUE(PumpWhileWaitingFor([&] {
            return !Windows.CmdLine->Reading() && grid.SelectedRow() == c.Row &&
                   (!c.Shown || Windows.CmdLine->CommandLineText().find(shownFile) != std::string::npos);
        })) << Windows.CmdLine->CommandLineText();
        EXPECT_EQ(Windows.CmdLine->Visible(), c.Shown);
        if (!c.Shown) {
            const std::vector<pid_t> read = NotedProcesses(reads);
            ASSERT_EQ(read.size(), 1u);
            EXPECT_TRUE(PumpWhileWaitingFor([&] { return Gone(read[0]); }))
                << "the read goes on once the window is closed";
            Pump();
            EXPECT_FALSE(Windows.CmdLine->Visible());
            EXPECT_EQ(Windows.CmdLine->CommandLineText(), "");
        }
        Windows.CmdLine->Hide();
        Form->FileListView().ClearFileList();
    }
    AppParams.ffmpeg = encoder;
}

// F2 on a clip of a share slow to answer, whose read for its command line is still under way when the user
// clears the list and presses F2 again: the command line of no file shows at once, and the clip's read, let
// end afterwards, ends unseen: that command line stays.
TEST_F(MainWindowCommands, TheCommandLineOfNoFileStaysWhenAnEarlierFilesReadEnds)
{
    const std::string clip = ThreeSecondClip();
    StartWithWindows();
    const std::string encoder = AppParams.ffmpeg;
    const std::string share = Temp / "share";
    fs::create_directories(share);
    const std::string file = share + "/first.mp4";
    fs::copy_file(clip, file);
    const std::string reads = share + "/reads";
    const std::string letEnd = share + "/let the read end";
    // The encoder the settings name: the real one, but for the reads of the file, which note their process
    // and wait until the test lets them go on.
    const std::string slow = Temp.Write(
        "slow tools/ffmpeg", "#!/bin/sh\ncase \" $* \" in *first.mp4*)\n  echo $$ >> '" + reads +
                                 "'\n  while [ ! -e '" + letEnd + "' ]; do sleep 0.05; done ;;\nesac\nexec " +
                                 test_media::FFmpegPath() + " \"$@\"\n");
    fs::permissions(slow, fs::perms::owner_all);
    // Asked once what it takes, the encoder's command line of no file is shown at once.
    AppParams.ffmpeg = slow;
    Press(Form, "F2");
    ASSERT_TRUE(PumpWhileWaitingFor([&] { return !Windows.CmdLine->Reading(); }));
    ASSERT_NE(Windows.CmdLine->CommandLineText().find("<input_file>"), std::string::npos);
    // The file listed and selected, read for its audio tracks, as the user comes to it, by the real encoder.
    AppParams.ffmpeg = encoder;
    ListAndSelect(file);
    ASSERT_TRUE(PumpWhileWaitingFor([&] {
        return Form->Caption().find(file) != std::string::npos && !Form->Panels().ReadingAudioTracks() &&
               !Windows.CmdLine->Reading();
    }));
    AppParams.ffmpeg = slow;
    Press(Form, "F2");
    ASSERT_TRUE(PumpWhileWaitingFor([&] { return fs::exists(reads); })) << "the file was not read";
    ASSERT_TRUE(Windows.CmdLine->Reading());

    Form->Actions.actClearFileList->Execute();
    Press(Form, "F2");
    EXPECT_NE(Windows.CmdLine->CommandLineText().find("<input_file>"), std::string::npos)
        << "the command line of no file did not show at once: " << Windows.CmdLine->CommandLineText();
    std::ofstream(letEnd) << "";
    const std::vector<pid_t> read = NotedProcesses(reads);
    ASSERT_EQ(read.size(), 1u);
    ASSERT_TRUE(PumpWhileWaitingFor([&] { return Gone(read[0]) && !Windows.CmdLine->Reading(); }));
    Pump();
    EXPECT_NE(Windows.CmdLine->CommandLineText().find("<input_file>"), std::string::npos)
        << Windows.CmdLine->CommandLineText();
    EXPECT_EQ(Windows.CmdLine->CommandLineText().find("first.mp4"), std::string::npos)
        << Windows.CmdLine->CommandLineText();
    AppParams.ffmpeg = encoder;
}

// F2 as the settings name an encoder not yet asked what it takes (its encoders, its command line's options),
// which asks the window for two answers before it lists its encoders: the window shows at once and answers
// meanwhile, and the command line of no selected row follows once the encoder has answered.
TEST_F(MainWindowCommands, TheCommandLineAsksANewEncoderWhatItTakesWhileTheWindowAnswers)
{
    StartWithWindows();
    const std::string encoder = AppParams.ffmpeg;
    TAnsweringWindow asks(Temp / "talk", 2);
    AppParams.ffmpeg =
        Temp.Write("new tools/ffmpeg", "#!/bin/sh\ncase \" $* \" in *' -encoders '*)\n" + asks.AskingLines() +
                                           " ;;\nesac\nexec " + test_media::FFmpegPath() + " \"$@\"\n");
    fs::permissions(AppParams.ffmpeg, fs::perms::owner_all);
    std::optional<bool> readingWhenAnswered;
    asks.OnAllAnswered = [&] {
        readingWhenAnswered = Windows.CmdLine->Visible() && Windows.CmdLine->Reading();
    };

    Press(Form, "F2");
    ASSERT_TRUE(PumpWhileWaitingFor([&] { return readingWhenAnswered || !Windows.CmdLine->Reading(); }));
    EXPECT_EQ(readingWhenAnswered, true)
        << "the window answered " << asks.Answered() << " of 2 times while the encoder was asked";
    EXPECT_TRUE(PumpWhileWaitingFor([&] { return !Windows.CmdLine->Reading(); }));
    EXPECT_NE(Windows.CmdLine->CommandLineText().find("<input_file>"), std::string::npos)
        << Windows.CmdLine->CommandLineText();
    AppParams.ffmpeg = encoder;
}

TEST_F(MainWindowCommands, StayOnTopRaisesTheMainWindowAndLinksEverySecondaryWindowAboveIt)
{
    TTopmostRecorder services;
    SetWindowServices(&services);
    StartWithWindows();
    auto* button = dynamic_cast<TBarCustomItem*>(Form->FindComponent("btnStayOnTop"));
    ASSERT_NE(button, nullptr);

    Form->Actions.actStayOnTop->Execute();
    Pump();
    ASSERT_EQ(services.Requests.size(), 1u);
    EXPECT_EQ(services.Requests[0], std::make_pair(WindowHandleOf(*Form), true));
    EXPECT_TRUE(StayOnTopActive);
    EXPECT_TRUE(Form->Actions.actStayOnTop->Checked());
    EXPECT_TRUE(button->Checked());
    for (TCustomForm* window : AllWindows()) {
        EXPECT_EQ(window->OwnerForm(), Form) << window->Name();
        EXPECT_EQ(window->FormStyle(), fsStayOnTop) << window->Name();
    }

    Form->Actions.actStayOnTop->Execute();
    Pump();
    ASSERT_EQ(services.Requests.size(), 2u);
    EXPECT_EQ(services.Requests[1], std::make_pair(WindowHandleOf(*Form), false));
    EXPECT_FALSE(StayOnTopActive);
    EXPECT_EQ(Form->FormStyle(), fsNormal);
    EXPECT_FALSE(Form->Actions.actStayOnTop->Checked());
    EXPECT_FALSE(button->Checked());
    for (TCustomForm* window : AllWindows()) {
        EXPECT_EQ(window->OwnerForm(), Form) << window->Name();
        EXPECT_EQ(window->FormStyle(), fsStayOnTop) << "still above the main window: " << window->Name();
    }
}

// The test platform has no tray: putting the window away minimises it, and the tray click (or the
// command again) brings it back.
TEST_F(MainWindowCommands, TheMainWindowGoesAwayWithItsWindowsAndComesBackWithoutATray)
{
    ASSERT_FALSE(TrayAvailable());
    StartWithWindows();
    for (TCustomForm* window : PutAway())
        window->Show();
    Windows.Errors->Show();
    ConversionRunning = true;

    Form->Actions.actShowHideMainWindow->Execute();
    Pump();
    EXPECT_TRUE(FormInTray(Form));
    EXPECT_EQ(Form->WindowState(), wsMinimized) << "minimised, so that the task bar brings it back";
    for (TCustomForm* window : PutAway())
        EXPECT_FALSE(window->Visible()) << window->Name();
    EXPECT_TRUE(Windows.Errors->Visible()) << "the error log stays as it was";

    Form->ti->OnClick(Form->ti);
    Pump();
    EXPECT_FALSE(FormInTray(Form));
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Form->WindowState(), wsNormal);
    EXPECT_FALSE(Form->ti->Visible());
    EXPECT_TRUE(Windows.Progress->Visible()) << "a running conversion brings its progress back";
    EXPECT_FALSE(Windows.About->Visible());
}

TEST_F(MainWindowCommands, MinimizeToTrayAndATrayClickWhileShownDoesNothing)
{
    StartWithWindows();
    Form->ti->OnClick(Form->ti);
    Pump();
    EXPECT_FALSE(FormInTray(Form)) << "a click while the window is shown";

    Form->Actions.actMinimizeToTray->Execute();
    Pump();
    EXPECT_TRUE(FormInTray(Form));
    EXPECT_TRUE(Form->ti->Visible());

    Form->ti->OnClick(Form->ti);
    Pump();
    EXPECT_FALSE(FormInTray(Form));
    EXPECT_EQ(Form->WindowState(), wsNormal);
}

TEST_F(MainWindowCommands, ExploreOpensTheOutputFolderOrTheProgramFolder)
{
    StartWithWindows();
    TRecordingShell shell;
    const std::string out = Temp.MakeDir("out put");

    Form->Panels().edOutDir->SetText(out);
    Form->actExploreOutDirExecute(nullptr);
    Form->Panels().edOutDir->SetText(Temp / "gone");
    Form->actExploreOutDirExecute(nullptr);

    EXPECT_EQ(shell.Calls, (std::vector<std::string>{"open " + out, "open " + ProgramDir}));
    EXPECT_TRUE(Services.Boxes.empty());
}

TEST_F(MainWindowCommands, ExploreDirectoryShowsTheFileOrItsFolderOrWarns)
{
    StartWithWindows();
    TRecordingShell shell;
    const std::string folder = Temp.MakeDir("videos");
    const std::string clip = Temp.Write("videos/clip.mp4", "x");
    ListAndSelect(clip);

    Form->Actions.actExploreDirectory->Execute();
    std::filesystem::remove(clip);
    Form->Actions.actExploreDirectory->Execute();
    EXPECT_EQ(shell.Calls, (std::vector<std::string>{"show " + clip, "open " + folder}));

    std::filesystem::remove_all(folder);
    Form->Actions.actExploreDirectory->Execute();
    EXPECT_EQ(shell.Calls.size(), 2u) << "nothing opens for a folder that is gone";
    ASSERT_EQ(Services.Boxes.size(), 1u);
    EXPECT_EQ(Services.Boxes[0], "The directory \"" + folder + "\" does not exist.");
}

} // namespace
