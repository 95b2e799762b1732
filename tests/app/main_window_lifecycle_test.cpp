#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/inputs/browse_dialog.h"
#include "controls/pack/panels/flip_panel.h"
#include "engine/kept/enabling_rules.h"
#include "engine/kept/profile_files.h"
#include "engine/test_media.h"
#include "engine/texts/app_strings.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/standard/panels.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/window_functions.h"
#include "scripted_file_dialogs.h"
#include "support/files.h"
#include "support/scratch_folder.h"

#include <filesystem>
#include <fstream>

namespace {

// The pixels of a picture dark enough to be text.
int DarkPixels(TBitmap& picture)
{
    int dark = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor c = picture.Canvas()->Pixels(x, y);
            dark += (c & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && ((c >> 16) & 0xFF) < 0x60;
        }
    return dark;
}

TEST_F(MainWindow, FirstStartMakesTheProfilesFolderAndShowsTheDefaults)
{
    Start();

    EXPECT_TRUE(DirExists(ProgramFile("profiles")));
    // The first size is 998 x 712; on a work area smaller than that (the test screen's) the window is fitted
    // onto it, as a stored size would be.
    const TRect area = Screen->WorkAreaRect();
    if (area.Width() > 1000 && area.Height() > 750) {
        EXPECT_EQ(Form->Width(), 998);
        EXPECT_EQ(Form->Height(), 712);
    } else {
        const TRect window = Form->BoundsRect();
        EXPECT_TRUE(window.Left >= area.Left && window.Top >= area.Top && window.Right <= area.Right &&
                    window.Bottom <= area.Bottom)
            << window.Left << "," << window.Top << " " << window.Width() << "x" << window.Height();
        EXPECT_EQ(Form->Width() < 998, area.Width() < 998);
    }
    EXPECT_EQ(Form->Caption(), "Quillmark 1.10 [64-bit]");
    EXPECT_TRUE(ChooseLangBySystem);
    EXPECT_EQ(Form->CurrentEncoderSettings(), DefaultEncoderSettings(0));
    EXPECT_FALSE(Form->Actions.actConvert->Enabled()) << "no file to convert";
    EXPECT_TRUE(Services.Boxes.empty());
    // The editable lists show the texts the settings gave them before their windows were made.
    for (TVezComboBox* combo : {Form->Panels().cbAviVideoBitrate, Form->Panels().cbAudioBitrate}) {
        EXPECT_EQ(combo->Text(), "Auto");
        EXPECT_GT(DarkPixels(*Render(combo)), 20) << combo->Name() << " shows no text";
    }
    const std::unique_ptr<TBitmap> picture = Render(Form);
    SaveScreenshot(*picture, "main_window_empty");
    // The empty file list: no text below its header, only the footer's.
    TDataGrid& grid = *Form->FileListView().Grid();
    const TPoint origin = Form->ScreenToClient(grid.ClientToScreen({0, 0}));
    const TRect header = grid.GetHeaderRect();
    const TRect body{origin.X, origin.Y + header.Bottom, origin.X + grid.ClientWidth(),
                     origin.Y + grid.ClientHeight() - 2 * header.Height()};
    auto rows = std::make_unique<TBitmap>(body.Width(), body.Height());
    rows->Canvas()->CopyRect({0, 0, body.Width(), body.Height()}, *picture->Canvas(), body);
    EXPECT_EQ(DarkPixels(*rows), 0) << "the list shows no row";
    EXPECT_GT(DarkPixels(*picture), 2000) << "the window shows its texts";
}

// The program's secondary windows come once its window has painted. A command that shows one before then
// (by its key, menu entry or button, which all run its action) shows it at once, and that window is the
// program's only one of its kind: none is made again, nor shown twice, and nothing is said.
TEST_F(MainWindow, AWindowShownBeforeTheFirstPaintIsTheOnlyOneOfItsKind)
{
    const struct
    {
        TAction* TMainActions::*command;
        std::string window;
    } cases[] = {{&TMainActions::actShowOptions, "FormOptions"},
                 {&TMainActions::actShowHideFormErrors, "FormErrors"},
                 {&TMainActions::actShowHideFileInfo, "FormFileInfo"},
                 {&TMainActions::actShowCmdLine, "FormCmdLine"},
                 {&TMainActions::actShowProgressWindow, "FormProgress"},
                 {&TMainActions::actAbout, "FormAbout"}};
    const std::vector<std::string> secondary = {"FormAbout",     "FormProgress",   "FormOptions",
                                                "FormFileInfo",  "FormErrors",     "FormCmdLine",
                                                "FormToolsInfo", "FormCheckUpdate"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        CreateAsTheProgramDoes();
        Form->FileAdding().AddCommandLineFiles({test_media::TwoSecondClip()}); // for the media window
        Form->Show();
        (Form->Actions.*c.command)->Execute();
        Pump();
        for (const std::string& name : secondary) {
            std::vector<TCustomForm*> found;
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (Screen->Forms(i)->Name() == name)
                    found.push_back(Screen->Forms(i));
            ASSERT_EQ(found.size(), 1u) << name;
            EXPECT_EQ(found[0]->Visible(), name == c.window) << name;
        }
        EXPECT_TRUE(Services.Boxes.empty()) << ::testing::PrintToString(Services.Boxes);
        Services.Boxes.clear();
        Form->Free();
        Form = nullptr;
        Pump();
    }
}

TEST_F(MainWindow, ClosingSavesWhatTheNextStartShows)
{
    Start();
    // A place that lies on the test screen (800 x 800) with the frame: one beyond it would be brought onto
    // it.
    Form->SetBounds(30, 40, 700, 600);
    EncoderSettings changed = Form->CurrentEncoderSettings();
    changed.Avi.Codec = ItemIndex::AviCodecMotionJpeg;
    changed.Audio.Volume = 150;
    Form->SetCurrentEncoderSettings(changed);
    RunOptions options = ReadRunOptions(Form->Panels());
    options.OutputExists = oeSkip;
    WriteRunOptions(Form->Panels(), options);
    Form->fpConversionSettings->SetExpanded(false);
    const EncoderSettings closedWith = Form->CurrentEncoderSettings();
    CloseAndFree();

    EXPECT_TRUE(FileExists(ProgramFile("quillconv.ini")));
    EXPECT_TRUE(FileExists(ProgramFile("profiles/__Last.ini")));
    EXPECT_TRUE(Services.Boxes.empty()) << Services.Boxes.front();

    Start();
    EXPECT_EQ(Form->Width(), 700);
    EXPECT_EQ(Form->Height(), 600);
    EXPECT_EQ(Form->CurrentEncoderSettings(), closedWith);
    EXPECT_EQ(ReadRunOptions(Form->Panels()).OutputExists, oeSkip);
    EXPECT_FALSE(Form->fpConversionSettings->Expanded());
}

// A place in the settings file that lies off the screen or beyond it (a hand-edited file, another screen's
// place): the window comes onto the screen, no larger than the screen. (Its frame follows once the window
// manager has framed it: the desktop suite shows that.)
TEST_F(MainWindow, APlaceFromTheSettingsFileComesWhollyOntoTheScreen)
{
    ASSERT_EQ(Screen->MonitorCount(), 1);
    const TRect area = Screen->WorkAreaRect();
    const struct
    {
        const char* Name;
        TRect Stored;
        TRect Expected;
    } cases[] = {
        {"a hundred thousand pixels square", Bounds(0, 0, 100000, 100000), area},
        {"a corner left on the screen", Bounds(area.Left - 600, area.Bottom - 100, 700, 500),
         Bounds(area.Left, area.Bottom - 500, 700, 500)},
        {"beyond the right edge", Bounds(area.Right - 100, area.Top + 100, 700, 500),
         Bounds(area.Right - 700, area.Top + 100, 700, 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::ofstream(ProgramFile("quillconv.ini"))
            << "[MAIN]\nLeft=" << c.Stored.Left << "\nTop=" << c.Stored.Top << "\nWidth=" << c.Stored.Width()
            << "\nHeight=" << c.Stored.Height() << "\n";
        // The bounds the window asks for before it shows (the platform may then add its own frame).
        TMainStartup startup;
        startup.ExecutablePath = ProgramDir + "/quillmark";
        startup.Storage.ConfigHome = ConfigHome;
        auto* form = new TFormMain(nullptr, startup);
        EXPECT_EQ(form->BoundsRect(), c.Expected);
        form->Free();
    }
}

TEST_F(MainWindow, SettingsThatCannotBeWrittenAreReported)
{
    // Names taken by folders: neither file can be written.
    std::filesystem::create_directories(ProgramFile("quillconv.ini"));
    std::filesystem::create_directories(ProgramFile("profiles/__Last.ini"));
    Start();
    CloseAndFree();

    ASSERT_EQ(Services.Boxes.size(), 2u);
    EXPECT_NE(Services.Boxes[0].find("quillconv.ini"), std::string::npos) << Services.Boxes[0];
    EXPECT_NE(Services.Boxes[1].find("__Last.ini"), std::string::npos) << Services.Boxes[1];
}

TEST_F(MainWindow, DisableAllGreysEveryCommandUntilEnableAll)
{
    Start();
    Form->DisableAll();
    int enabled = 0;
    ForEachMainAction(Form->Actions,
                      [&](TAction* action, const TMainActionSpec&) { enabled += action->Enabled(); });
    EXPECT_EQ(enabled, 0);
    EXPECT_FALSE(Form->pnMid->Enabled());

    Form->EnableAll();
    EXPECT_TRUE(Form->Actions.actExit->Enabled());
    EXPECT_TRUE(Form->pnMid->Enabled());
    EXPECT_FALSE(Form->Actions.actConvert->Enabled()) << "the enabling rules run again: no file";
    EXPECT_FALSE(Form->Actions.actSaveBat->Enabled());
    EXPECT_FALSE(Form->Actions.actRemoveChecked->Enabled());
}

} // namespace

namespace {

TEST_F(MainWindow, ArgumentFilesAndADroppedFileJoinTheList)
{
    const std::string first = Temp.Write("in/first.mp4");
    const std::string second = Temp.Write("in/second.mkv");
    const std::string dropped = Temp.Write("in/dropped.avi");
    const std::string missing = Temp.Path() + "/in/missing.mp4";
    const std::string folder = Temp.MakeDir("in/folder");
    Start({first, "", missing, "--fullscreen", folder, second});
    ASSERT_EQ(Form->FileListView().RowCount(), 2) << "only the arguments that name existing files";
    EXPECT_EQ(Services.Boxes,
              std::vector<std::string>{"2 files were not added:\n\nNot found:\n    " + missing +
                                       "\n\nFolders (Add folder adds the files in a folder):\n    " + folder})
        << "an option is no file";
    Services.Boxes.clear();

    EXPECT_EQ(DropData(Form, TPoint{200, 300}, {{"text/uri-list", "file://" + dropped + "\r\n"}}), 1u);
    Pump();

    const TFileListView& files = Form->FileListView();
    ASSERT_EQ(files.RowCount(), 3);
    EXPECT_EQ(files.GetNgFullFileName(0), first);
    EXPECT_EQ(files.GetNgFullFileName(1), second);
    EXPECT_EQ(files.GetNgFullFileName(2), dropped);
    for (int32_t row = 0; row < 3; ++row)
        EXPECT_TRUE(files.IsChecked(row)) << row;
    EXPECT_TRUE(Services.Boxes.empty()) << "a drop of files taken needs no word";
}

TEST_F(MainWindow, AddFolderAsksTheFolderDialogThatBrowseUses)
{
    const std::string folder = Temp.MakeDir("clips");
    Temp.Write("clips/one.mp4");
    Temp.Write("clips/deeper/two.mkv");
    Temp.Write("clips/notes.txt");
    Start();
    TScriptedFileDialogs dialogs;
    using Step = TScriptedFileDialogs::TBrowseStep;
    dialogs.browseScripts.push_back({{Step::Type, folder}, {Step::Ok, ""}});
    Form->Actions.actAddFolder->Execute();

    ASSERT_EQ(dialogs.browseRequests.size(), 1u);
    EXPECT_EQ(dialogs.browseRequests[0].Headline, "Folder to add:");
    EXPECT_TRUE(dialogs.browseRequests[0].EditBox);
    EXPECT_EQ(Form->FileListView().RowCount(), 2) << "the folder's video files, also below it";
    EXPECT_EQ(Form->dlgFolder->FolderName(), folder) << "the next dialog starts there";
}

// The folder dialog starts, for Add folder and for the output folder's Browse, in the user's home folder on
// a new profile, never in the program's folder; in the last folder used where the settings keep one that
// still exists. Its headline says what the folder is for.
TEST_F(MainWindow, TheFolderDialogStartsAtHomeOrInTheLastFolderUsed)
{
    const std::string home = Temp.MakeDir("home");
    const std::string videos = Temp.MakeDir("videos");
    const ScopedEnvironment homeVariable("HOME", home);
    const struct
    {
        const char* Case;
        std::string Settings;
        std::string Start;
    } cases[] = {
        {"a new profile", "", home},
        {"the last folder used", "[MAIN]\nLastDir=" + videos + "\n", videos},
        {"a last folder gone since", "[MAIN]\nLastDir=" + Temp.Path() + "/gone\n", home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        std::filesystem::remove(ProgramFile("quillconv.ini"));
        if (!c.Settings.empty())
            std::ofstream(ProgramFile("quillconv.ini")) << c.Settings;
        Start();
        const std::vector<TFolderBrowseRequest> shown = FolderDialogsShown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].Selected, c.Start);
        EXPECT_EQ(shown[0].Headline, "Folder to add:");
        EXPECT_EQ(shown[1].Selected, c.Start) << "Browse without an output folder";
        EXPECT_EQ(shown[1].Headline, "Output directory:");
        CloseAndFree();
    }
}

// Save BAT's dialog starts in the folder of the file added last, as the open dialog does, also when the
// files came from a list kept elsewhere.
TEST_F(MainWindow, SaveBatStartsWhereTheLastFileAddedIs)
{
    const std::string clip = Temp.Write("clips/one.mp4");
    const std::string clips = std::filesystem::path(clip).parent_path().string();
    const std::string list = Temp.Write("lists/clips.lst", clip + "\r\n");
    Start();
    TScriptedFileDialogs dialogs;
    dialogs.fileAnswers.push_back(TFileDialogAnswer{{list}, 1});
    Form->Actions.actLoadFileList->Execute();
    ASSERT_EQ(Form->FileListView().RowCount(), 1);
    dialogs.fileAnswers.push_back(std::nullopt);
    Form->Actions.actSaveBat->Execute();

    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_TRUE(dialogs.fileRequests[1].Saving);
    EXPECT_EQ(dialogs.fileRequests[1].InitialDir, clips);
    EXPECT_EQ(Form->FileAdding().OpenDialog()->InitialDir(), clips);
}

TEST_F(MainWindow, EscClosesOnlyWhenTheOptionSaysSo)
{
    for (const bool escExit : {false, true}) {
        SCOPED_TRACE(escExit ? "Esc closes" : "Esc does nothing");
        Start();
        AppParams.EscExit = escExit;
        Form->Actions.actEsc->Execute();
        EXPECT_EQ(Form->Visible(), !escExit);
        EXPECT_EQ(FileExists(ProgramFile("quillconv.ini")), escExit) << "closing saves the settings";
        Form->Free();
        Form = nullptr;
        std::filesystem::remove(ProgramFile("quillconv.ini"));
    }
}

// With Esc closing the program, Esc in an open list closes only the list, keeping its value.
TEST_F(MainWindow, EscInAnOpenListClosesOnlyTheList)
{
    Start();
    AppParams.EscExit = true;
    TVezComboBox* fps = Form->Panels().cbAviVideoFPS;
    fps->SetFocus();
    Pump();
    const std::string before = fps->Text();
    TWinControl* focused = TWinControl::FromHandle(GetFocus());
    ASSERT_NE(focused, nullptr);
    Press(focused, "A-Down");
    ASSERT_TRUE(fps->DroppedDown());
    Press(focused, "Down");
    Press(focused, "Esc");
    Pump();
    EXPECT_FALSE(fps->DroppedDown());
    EXPECT_EQ(fps->Text(), before);
    EXPECT_TRUE(Form->Visible());
    EXPECT_FALSE(FileExists(ProgramFile("quillconv.ini"))) << "the program did not close";
}

} // namespace
