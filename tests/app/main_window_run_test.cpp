#include "analyses_watch.h"
#include "answering_window.h"
#include "app/errors/form_errors.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_binder.h"
#include "controls/edits/markup/markup_label.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/memo/ready/vez_memo.h"
#include "controls/pack/buttons/png_button.h"
#include "engine/fake_file_list.h"
#include "engine/forms/form_progress.h"
#include "engine/kept/encoder_settings.h"
#include "engine/kit/app_params.h"
#include "engine/progress/run_state.h"
#include "engine/test_media.h"
#include "engine/texts/app_strings.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/core/strings.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/system/ini_file.h"
#include "scripted_file_dialogs.h"
#include "support/power_off.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

// Conversion runs with the main window as their host.

namespace {

class TCountingPowerOff : public IPowerOff
{
public:
    bool PowerOff(std::string&) override
    {
        ++Requests;
        if (OnPowerOff)
            OnPowerOff();
        return true;
    }
    int Requests = 0;
    std::function<void()> OnPowerOff;
};

class MainWindowRun : public MainWindow
{
protected:
    // The window as the program's main window, converting into a folder of the test; notes when it goes.
    void StartAsMainWindow()
    {
        Start();
        AsMainWindow();
        RunOptions options = ReadRunOptions(Form->Panels());
        options.OutDirIsInDir = false;
        options.OutDir = Temp.MakeDir("out");
        WriteRunOptions(Form->Panels(), options);
    }
    // The window made the program's main window, noting when it goes.
    void AsMainWindow()
    {
        Application->SetMainForm(Form);
        TNotifyEvent destroy = Form->OnDestroy;
        Form->OnDestroy = [this, destroy](TObject* sender) {
            destroy(sender);
            Destroyed = true;
            DestroyedDuringRun = ConversionRunning;
        };
    }
    // The error log window, the only secondary window made.
    TFormErrors* WithErrorWindow()
    {
        auto* errors = new TFormErrors(Form, Form->WindowLooks());
        TSecondaryWindows windows;
        windows.Errors = errors;
        Form->SetSecondaryWindows(windows);
        return errors;
    }
    void SetAfterConversion(int32_t action)
    {
        RunOptions options = ReadRunOptions(Form->Panels());
        options.AfterConversion = action;
        WriteRunOptions(Form->Panels(), options);
    }
    void TearDown() override
    {
        if (Destroyed)
            Form = nullptr; // it freed itself
        if (Application->MainForm() == Form)
            Application->SetMainForm(nullptr);
        MainWindow::TearDown();
    }

    bool Destroyed = false;
    bool DestroyedDuringRun = false;
};

struct CloseCase
{
    const char* Name;
    bool UserCloses;         // the window's close box while the encoder runs
    int32_t AfterConversion; // cbAfterConversion
};

// Closing while a run handles messages: the window asks in its language and goes once the run has unwound,
// never beneath it.
TEST_F(MainWindowRun, ClosingDuringARunWaitsUntilTheRunHasEnded)
{
    const std::string question = "Dateien werden verarbeitet. Anhalten und schlie\xC3\x9F"
                                 "en?";
    const CloseCase cases[] = {
        {"the user closes the window", true, acDoNothing},
        {"the run closes the program afterwards", false, acCloseProgram},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Destroyed = DestroyedDuringRun = false;
        Services.Boxes.clear();
        SetWindowServices(&Services);
        StartAsMainWindow();
        SetAfterConversion(c.AfterConversion);
        AppStrings->Main.CloseWhileProcessing = question;
        FakeFileList rows;
        rows.Add(test_media::TwoSecondClip());
        if (c.UserCloses)
            PostMessage(Form->Handle(), WM_CLOSE, 0, 0);

        Form->RunConversion(rows);
        Pump();

        EXPECT_FALSE(DestroyedDuringRun);
        EXPECT_TRUE(Destroyed) << "closed once the run had ended";
        if (c.UserCloses) {
            ASSERT_FALSE(Services.Boxes.empty());
            EXPECT_EQ(Services.Boxes.front(), question) << "asked in the window's language";
        }
        TearDown();
        Form = nullptr;
    }
}

// Closing while a folder is added, answered "stop and close": the adding stops at its next pump and the
// program closes once the command has unwound, not at the end of some later command.
TEST_F(MainWindowRun, ClosingDuringAddFolderClosesOnceTheAddingHasStopped)
{
    const std::string folder = Temp.MakeDir("clips");
    for (int i = 0; i < 25; ++i)
        Temp.Write("clips/clip" + std::to_string(i) + ".mkv");
    StartAsMainWindow();
    SetAfterConversion(acDoNothing);
    TScriptedFileDialogs dialogs;
    using Step = TScriptedFileDialogs::TBrowseStep;
    dialogs.browseScripts.push_back({{Step::Type, folder}, {Step::Ok, ""}});
    PostMessage(Form->Handle(), WM_CLOSE, 0, 0);

    Form->Actions.actAddFolder->Execute();
    Pump();

    ASSERT_EQ(Services.Boxes.size(), 1u) << "the close came while the folder was being added";
    EXPECT_NE(Services.Boxes.front().find("close"), std::string::npos) << Services.Boxes.front();
    EXPECT_TRUE(Destroyed) << "closed once the adding had stopped";
}

// Closing while files named on the command line come in, answered "stop and close": the adding stops and
// the program closes once it has unwound, not at the end of the user's next command.
TEST_F(MainWindowRun, ClosingWhileCommandLineFilesComeInClosesOnceTheAddingHasStopped)
{
    constexpr int FileCount = 20;
    Create(TransportStreamsNamed(Temp, FileCount));
    AsMainWindow();
    TAnalysesWatch analyses(Form->FileAdding());
    analyses.When(3, [&] { PostMessage(Form->Handle(), WM_CLOSE, 0, 0); });
    Form->Show();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Destroyed && (analyses.Begun() == 0 || Form->FileAdding().IsAdding()) &&
           std::chrono::steady_clock::now() < deadline)
        Pump();
    Pump();

    ASSERT_EQ(Services.Boxes.size(), 1u) << "the close came while the files came in";
    EXPECT_NE(Services.Boxes.front().find("close"), std::string::npos) << Services.Boxes.front();
    EXPECT_LT(analyses.Begun(), FileCount) << "the adding stopped";
    EXPECT_TRUE(Destroyed) << "closed once the adding had stopped";
}

// Files handed over at start, the first of whose analyses takes a minute, as on a share that does not
// answer: the user closes the window (and answers Yes), or the system asks the program to end. The analysis
// under way is ended, and the window goes at once.
TEST_F(MainWindowRun, TheCloseEndsTheAnalysisUnderWay)
{
    const std::string clip = test_media::Generated(
        "h264 aac.ts",
        "-f lavfi -i testsrc=size=64x48:rate=25:duration=1 -f lavfi -i "
        "sine=frequency=440:sample_rate=44100:duration=1 -c:v libx264 -preset ultrafast -c:a aac");
    std::filesystem::create_directories(Temp / "handed");
    std::vector<std::string> names;
    for (const char* name : {"h1.ts", "h2.ts", "h3.ts"}) {
        names.push_back(Temp / ("handed/" + std::string(name)));
        std::filesystem::copy_file(clip, names.back());
    }
    const struct
    {
        const char* Name;
        std::function<void(TFormMain&)> Close;
    } cases[] = {
        {"the user closes the window", [](TFormMain& form) { Press(form.FileListView().Grid(), "A-F4"); }},
        {"the system asks the program to end", [](TFormMain& form) { form.CloseAtSystemRequest(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string talk = Temp / ("talk/" + std::to_string(&c - cases));
        TAnsweringWindow window(talk, 1);
        // The encoder of the program's tools folder, which the analysis of a transport stream asks: it asks
        // the window, then takes its time.
        const std::string encoder = Temp.Write(
            "program/tools/ffmpeg", "#!/bin/sh\n" + window.AskingLines() + "sleep 60; : > '" + talk +
                                        "/slept'\nexec " + test_media::FFmpegPath() + " \"$@\"\n");
        std::filesystem::permissions(encoder, std::filesystem::perms::owner_all);
        Destroyed = false;
        Create(names);
        AsMainWindow();
        window.OnAllAnswered = [&] { c.Close(*Form); };
        Form->Show();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (!Destroyed && std::chrono::steady_clock::now() < deadline)
            Pump();

        EXPECT_EQ(window.Answered(), 1) << "the first file was analysed";
        EXPECT_TRUE(Destroyed) << "the window stayed";
        EXPECT_FALSE(std::filesystem::exists(talk + "/slept")) << "the analysis ran to its end";
        if (Destroyed)
            Form = nullptr;
        Application->SetMainForm(nullptr);
    }
}

// The switch-off may end the program before its window closes: the settings and the last session are
// written before it is asked for.
TEST_F(MainWindowRun, ShutDownAfterConversionSavesFirstAndAsksThePowerOffOnce)
{
    TCountingPowerOff powerOff;
    SetPowerOff(&powerOff);
    StartAsMainWindow();
    SetAfterConversion(acShutDown);
    Form->SetBounds(37, 41, 700, 500);
    std::string leftSaved, outDirSaved;
    bool lastSessionSaved = false;
    powerOff.OnPowerOff = [&] {
        const TIniFile ini(AppParams.IniName);
        leftSaved = ini.ReadString("MAIN", "Left", "");
        outDirSaved = ini.ReadString("MAIN", "OutDir", "");
        lastSessionSaved = std::filesystem::exists(AppParams.LastProfileFile);
    };
    FakeFileList rows;
    rows.Add(test_media::TwoSecondClip());

    Form->RunConversion(rows);
    Pump();
    SetPowerOff(nullptr);

    EXPECT_EQ(powerOff.Requests, 1);
    EXPECT_EQ(leftSaved, "37");
    EXPECT_EQ(outDirSaved, Temp.Path() + "/out");
    EXPECT_TRUE(lastSessionSaved);
    EXPECT_TRUE(Destroyed) << "the program closes after the request";
}

} // namespace

namespace {

TEST_F(MainWindowRun, AFailedFileShowsItsRecordInTheErrorWindow)
{
    StartAsMainWindow();
    TFormErrors* errors = WithErrorWindow();
    const std::string notAVideo = Temp.Write("not a video.mp4", "only text");
    FakeFileList rows;
    rows.Add(notAVideo);

    Form->RunConversion(rows);
    Pump();

    EXPECT_TRUE(errors->Visible());
    EXPECT_NE(errors->Caption().find("(1)"), std::string::npos) << errors->Caption();
    // The record names the file and holds what the encoder said of it.
    const std::string record = errors->Memo()->Lines()->Text();
    EXPECT_NE(record.find("Input file: \"" + notAVideo + "\""), std::string::npos) << record;
    EXPECT_NE(record.find("ExitCode: 1"), std::string::npos) << record;
    EXPECT_NE(record.find("moov atom not found"), std::string::npos) << record;
    EXPECT_FALSE(Destroyed);
}

// The first Convert of a session, with an encoder slow to say which encoders it has (as on a slow disk): it
// waits for the test's word before it answers. The window takes its turns meanwhile: the progress window
// already stands, saying to wait, and the main window's commands are greyed, before the encoder has answered.
// The run then converts the file.
TEST_F(MainWindowRun, ConvertShowsAtOnceThatItWasTakenWhileTheEncoderIsAsked)
{
    const std::string talk = Temp / "talk";
    TAnsweringWindow window(talk, 1);
    const std::string encoder =
        Temp.Write("program/tools/ffmpeg", "#!/bin/sh\ncase \" $* \" in *' -encoders '*)\n"
                                           "  if mkdir '" +
                                               talk + "/asked' 2>/dev/null; then\n" + window.AskingLines() +
                                               "    : > '" + talk +
                                               "/answered in time'\n"
                                               "  fi ;;\n"
                                               "esac\n"
                                               "exec " +
                                               test_media::FFmpegPath() + " \"$@\"\n");
    std::filesystem::permissions(encoder, std::filesystem::perms::owner_all);
    StartAsMainWindow();
    ASSERT_EQ(AppParams.ffmpeg, encoder) << "the encoder of the program's tools folder";
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    bool progressShown = false;
    bool convertGreyed = false;
    std::string status;
    window.OnAllAnswered = [&] {
        progressShown = windows.Progress->Visible();
        convertGreyed = !Form->Actions.actConvert->Enabled();
        status = windows.Progress->lblStatus->HTMLText()->Text();
    };
    FakeFileList rows;
    rows.Add(test_media::TwoSecondClip());

    Form->RunConversion(rows);
    Pump();

    EXPECT_TRUE(std::filesystem::exists(talk + "/answered in time"))
        << "the window took its turns while the encoder was asked";
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(convertGreyed);
    EXPECT_NE(status.find("Please wait"), std::string::npos) << status;
    EXPECT_EQ(rows.Statuses[0], "Done");
}

// A text file under a video's name, checked and converted: the encoder takes it for AVI on a low score and
// cannot open it. The saved log's record says that the input could not be read, and why.
TEST_F(MainWindowRun, AnUnreadableInputsRecordSaysWhy)
{
    StartAsMainWindow();
    TFormErrors* errors = WithErrorWindow();
    const std::string notes = Temp.Write("notes.avi", "These are my notes.\nNothing to see here.\n");
    const std::string probed = test_media::Capture(test_media::Quote(test_media::FFmpegPath()) +
                                                   " -hide_banner -i " + test_media::Quote(notes) + " 2>&1");
    ASSERT_NE(probed.find("Format avi detected only with low score"), std::string::npos) << probed;
    ASSERT_NE(probed.find("Invalid data found when processing input"), std::string::npos) << probed;
    FakeFileList rows;
    rows.Add(notes);

    Form->RunConversion(rows);
    Pump();

    const std::string saved = Temp / "errors.log";
    TScriptedFileDialogs dialogs;
    dialogs.fileAnswers.push_back(TFileDialogAnswer{{saved}, 1});
    errors->actSaveLogExecute(nullptr);
    const std::string log = test_media::ReadAll(saved);
    EXPECT_NE(log.find("Input file: \"" + notes + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("Unreadable input: the encoder could not open it: Invalid data found when processing "
                       "input"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("ExitCode: 1"), std::string::npos) << log;
}

} // namespace

namespace {

// A transport stream whose clock jumps an hour ahead after the first 3 s of its 6 s, as a recorder whose
// clock was set anew leaves it: its analysis reads its packets laid end to end. While the read runs, the
// window answers: its timer fires, and Alt+F4 asks its question at once; answered "stop and close", the
// read's encoder is ended there, the row is Aborted with nothing written, and the program closes.
TEST_F(MainWindowRun, AClockThatJumpsIsReadWhileTheWindowAnswersAndTheCloseEndsTheRead)
{
    const std::string clip = test_media::Generated(
        "small jumping clock.ts",
        "-f lavfi -i testsrc2=s=160x120:r=25:d=6 -f lavfi -i sine=r=48000:d=6 -vf "
        "\"setpts='PTS+gte(T\\,3)*3600/TB'\" -af \"asetpts='PTS+gte(T\\,3)*3600/TB'\" -c:v mpeg2video "
        "-c:a mp2 -fps_mode passthrough");
    const std::string probed = test_media::Capture(
        "ffprobe -v error -show_entries format=format_name,duration -of csv=p=0 " + test_media::Quote(clip));
    ASSERT_EQ(probed.substr(0, probed.find(',')), "mpegts");
    ASSERT_NEAR(std::atof(probed.substr(probed.find(',') + 1).c_str()), 3606, 1)
        << "the clock states an hour";

    const std::string talk = Temp / "talk";
    TAnsweringWindow window(talk, 4);
    // The encoder of the program's tools folder: the real one, but for the read of the packets laid end to
    // end, which asks the window, then takes its time.
    const std::string encoder = Temp.Write(
        "program/tools/ffmpeg", "#!/bin/sh\ncase \" $* \" in *' -t 600 '*)\n" + window.AskingLines() +
                                    "  sleep 60; : > '" + talk + "/slept' ;;\nesac\nexec " +
                                    test_media::FFmpegPath() + " \"$@\"\n");
    std::filesystem::permissions(encoder, std::filesystem::perms::owner_all);
    StartAsMainWindow();
    ASSERT_EQ(AppParams.ffmpeg, encoder) << "the encoder of the program's tools folder";
    window.OnAllAnswered = [&] { Press(Form, "A-F4"); };
    FakeFileList rows;
    rows.Add(clip);

    Form->RunConversion(rows);
    Pump();

    EXPECT_EQ(window.Answered(), 4) << "the window answered while the read ran";
    ASSERT_EQ(Services.Boxes.size(), 1u) << ::testing::PrintToString(Services.Boxes);
    EXPECT_NE(Services.Boxes.front().find("close"), std::string::npos) << Services.Boxes.front();
    EXPECT_FALSE(std::filesystem::exists(talk + "/slept")) << "the read was ended at once";
    EXPECT_EQ(rows.Statuses[0], "Aborted");
    EXPECT_TRUE(std::filesystem::is_empty(Temp / "out")) << "nothing was written";
    EXPECT_TRUE(Destroyed) << "closed once the run had ended";
}

} // namespace

namespace {

// A clip of H.264 pictures and AAC sound converted into AVI with its sound copied: before the encoder
// starts, the run reads the sound's packet times, which decodes the whole sound of a long clip. While the
// read runs, the window answers: its timer fires, and the progress window's Abort is taken at once; the
// read's encoder is ended there, the row is Aborted with nothing written, and nothing is asked.
TEST_F(MainWindowRun, CopiedSoundIsCheckedWhileTheWindowAnswersAndAbortEndsTheCheck)
{
    const std::string clip =
        test_media::Generated("small phone clip.mp4", "-f lavfi -i testsrc2=s=160x120:r=30:d=3 -f lavfi -i "
                                                      "sine=r=44100:d=3 -c:v libx264 -preset ultrafast "
                                                      "-pix_fmt yuv420p -c:a aac");
    ASSERT_EQ(test_media::Capture("ffprobe -v error -show_entries stream=codec_name -of csv=p=0 " +
                                  test_media::Quote(clip)),
              "h264\naac\n");

    const std::string talk = Temp / "talk";
    TAnsweringWindow window(talk, 4);
    // The encoder of the program's tools folder: the real one, but for the read of the sound's packets
    // beside the first picture stream's, which asks the window, then takes its time.
    const std::string encoder = Temp.Write(
        "program/tools/ffmpeg", "#!/bin/sh\ncase \" $* \" in *' 0:V:0? '*' framecrc '*)\n" +
                                    window.AskingLines() + "  sleep 60; : > '" + talk +
                                    "/slept' ;;\nesac\nexec " + test_media::FFmpegPath() + " \"$@\"\n");
    std::filesystem::permissions(encoder, std::filesystem::perms::owner_all);
    StartAsMainWindow();
    ASSERT_EQ(AppParams.ffmpeg, encoder) << "the encoder of the program's tools folder";
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    EncoderSettings settings = ReadEncoderSettings(Form->Panels());
    settings.OutputFormat = ofAvi;
    settings.Audio.Codec = ItemIndex::AudioCodecCopy;
    WriteEncoderSettings(Form->Panels(), settings);
    window.OnAllAnswered = [&] { Click(windows.Progress->btnAbort, {20, 10}); };
    FakeFileList rows;
    rows.Add(clip);

    Form->RunConversion(rows);
    Pump();

    EXPECT_EQ(window.Answered(), 4) << "the window answered while the check ran";
    EXPECT_FALSE(std::filesystem::exists(talk + "/slept")) << "the check was ended at once";
    EXPECT_EQ(rows.Statuses[0], "Aborted");
    EXPECT_TRUE(std::filesystem::is_empty(Temp / "out")) << "nothing was written";
    EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
}

} // namespace
