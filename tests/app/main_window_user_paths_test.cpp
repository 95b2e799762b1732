#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_columns.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "app/options/form_options.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/column_kinds/image_column.h"
#include "controls/grid/columns/column.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/items/items.h"
#include "engine/kit/app_params.h"
#include "engine/texts/app_strings.h"
#include "engine/progress/run_state.h"
#include "engine/test_media.h"
#include "main_window_fixture.h"
#include "main_window_input.h"
#include "manual_clock.h"
#include "platform/gui/forms/application.h"
#include "recording_shell.h"
#include "scripted_file_dialogs.h"
#include "support/files.h"

#include <filesystem>
#include <fstream>

// The ways through the window that no command table reaches: closing the program by its commands, the
// picture of a row that opens its file, a cancelled script, the language of the last session, the media
// window without an encoder.

namespace {

namespace fs = std::filesystem;

class MainWindowUserPaths : public MainWindow
{
protected:
    // The program as it runs: its main window (whose close ends it) and the secondary windows; notes when
    // the main window goes.
    void StartProgram()
    {
        Start();
        Windows = CreateSecondaryWindows(*Form);
        Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
        Application->SetMainForm(Form);
        TNotifyEvent destroy = Form->OnDestroy;
        Form->OnDestroy = [this, destroy](TObject* sender) {
            destroy(sender);
            Destroyed = true;
        };
    }
    void TearDown() override
    {
        if (Destroyed)
            Form = nullptr; // it freed itself
        if (Application->MainForm() == Form)
            Application->SetMainForm(nullptr);
        AppParams.EscExit = false;
        AppParams.OpenFileAfterIconClick = false;
        MainWindow::TearDown();
    }
    TDataGrid* Grid() { return Form->FileListView().Grid(); }

    TSecondaryWindows Windows;
    bool Destroyed = false;
};

// File > Exit, the tray menu's Exit and Esc (when the options let it close the program) end the program, and
// the settings are written as it goes.
TEST_F(MainWindowUserPaths, ExitAndEscCloseTheProgramAndSaveTheSettings)
{
    const struct
    {
        const char* How;
        std::function<void(TFormMain*)> Close;
    } ways[] = {
        {"File > Exit",
         [](TFormMain* form) {
             auto* file = dynamic_cast<TBarCustomItem*>(form->FindComponent("mnuFile"));
             ChooseMenuEntry(file, form->Actions.actExit,
                             [form] { Press(form->FileListView().Grid(), "A-f"); });
         }},
        {"the tray menu's Exit",
         [](TFormMain* form) {
             ChooseMenuEntry(form->popTi->Items(), form->Actions.actExit,
                             [form] { form->popTi->Popup(300, 100); });
         }},
        {"Esc",
         [](TFormMain* form) {
             AppParams.EscExit = true;
             Press(form->FileListView().Grid(), "Esc");
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.How);
        Destroyed = false;
        StartProgram();
        fs::remove(AppParams.IniName);
        way.Close(Form);
        Pump();
        EXPECT_TRUE(Destroyed) << "the program has ended";
        EXPECT_TRUE(fs::exists(AppParams.IniName)) << "the settings were written";
        if (!Destroyed) {
            Application->SetMainForm(nullptr);
            Form->Free();
            Pump();
        }
        Form = nullptr;
        Application->SetMainForm(nullptr);
        AppParams.EscExit = false;
    }
}

// A click on a row's picture opens its file when the options say so, and only then.
TEST_F(MainWindowUserPaths, AClickOnARowsPictureOpensItsFileWhenTheOptionsSaySo)
{
    StartProgram();
    const std::string clip = Temp.Write("clip.mp4", "x");
    ASSERT_TRUE(Form->FileAdding().AddToList(clip, true));
    TGxCustomColumn* icon = Form->FileListView().Columns().colIcon;
    icon->SetVisible(true);
    Pump();
    const TRect cell = Grid()->GetCellRect(icon->Index(), 0);
    const TPoint centre{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
    for (const bool opens : {false, true}) {
        SCOPED_TRACE(opens ? "opening" : "not opening");
        AppParams.OpenFileAfterIconClick = opens;
        TRecordingShell shell;
        Click(Grid(), centre);
        Pump();
        EXPECT_EQ(shell.Calls, opens ? std::vector<std::string>{"open " + clip} : std::vector<std::string>{});
    }
}

// Save BAT cancelled writes nothing and leaves the next Convert converting.
TEST_F(MainWindowUserPaths, ACancelledScriptLeavesConvertConverting)
{
    StartProgram();
    TScriptedFileDialogs dialogs;
    const std::string clip = Temp.Write("in/clip.mp4", "");
    fs::copy_file(test_media::TwoSecondClip(), clip, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Form->FileAdding().AddToList(clip, true));
    RunOptions options = ReadRunOptions(Form->Panels());
    options.OutDirIsInDir = false;
    options.OutDir = Temp.MakeDir("out");
    WriteRunOptions(Form->Panels(), options);
    Form->InitControls();

    dialogs.fileAnswers.push_back(std::nullopt);
    auto* file = dynamic_cast<TBarCustomItem*>(Form->FindComponent("mnuFile"));
    ChooseMenuEntry(file, Form->Actions.actSaveBat, [&] { Press(Grid(), "A-f"); });
    ASSERT_EQ(dialogs.fileRequests.size(), 1u) << "the dialog was shown";
    EXPECT_FALSE(BatchOnlyMode);
    EXPECT_TRUE(fs::is_empty(options.OutDir));

    Press(Grid(), "C-e");
    Pump();
    EXPECT_TRUE(fs::exists(options.OutDir + "/clip.avi")) << "Convert converted";
    EXPECT_TRUE(Services.Boxes.empty()) << Services.Boxes.front();
}

// F10 without an encoder shows the window empty and says that the encoder is missing.
TEST_F(MainWindowUserPaths, MediaInformationWithoutAnEncoderWarns)
{
    TManualClock clock;
    StartProgram();
    ASSERT_TRUE(Form->FileAdding().AddToList(Temp.Write("clip.mp4", "x"), true));
    Grid()->SetSelectedRow(0);
    Form->InitControls();
    clock.Advance(200); // the selection has settled while the media window was hidden
    const ScopedEnvironment noEncoder("PATH", Temp.MakeDir("empty"));
    AppParams.ffmpeg.clear();

    // A key no command took would open the menu bar: that fails here instead of waiting.
    TLoopScript noMenuOpens({}, std::chrono::seconds(5));
    Press(Grid(), "F10");
    Pump();
    EXPECT_TRUE(Windows.FileInfo->Visible());
    ASSERT_EQ(Services.Boxes.size(), 1u);
    EXPECT_NE(Services.Boxes[0].find("FFmpeg"), std::string::npos) << Services.Boxes[0];
    EXPECT_EQ(Windows.FileInfo->Caption(), AppStrings->FileInfo.Caption) << "no file shown";
}

// The language picked in the options window is the one of the next start.
TEST_F(MainWindowUserPaths, TheLanguagePickedComesBackAtTheNextStart)
{
    fs::create_directories(ProgramFile("lang"));
    std::ofstream(ProgramFile("lang/English.ini"))
        << "[INFO]\nLangName_InEnglish=English\nLangName_Native=English\n";
    std::ofstream(ProgramFile("lang/German.ini"))
        << "[INFO]\nLangName_InEnglish=German\nLangName_Native=German\n"
           "[MAIN]\nactConvert=Konvertieren\n";
    StartProgram();
    ASSERT_EQ(Form->Actions.actConvert->Caption(), "Convert checked files");
    Windows.Options->Show();
    TVezComboBox* languages = Windows.Options->cbLanguage;
    const int german = languages->Items()->IndexOf("German");
    ASSERT_GE(german, 0);
    languages->SetFocus();
    Press(languages, "Home");
    for (int i = 0; i < german; ++i)
        Press(languages, "Down");
    Pump();
    ASSERT_EQ(Form->Actions.actConvert->Caption(), "Konvertieren");
    Form->Close();
    Pump();
    ASSERT_TRUE(Destroyed);
    Destroyed = false;
    Application->SetMainForm(nullptr);
    AppParams.LanguageIni.clear();

    StartProgram();
    EXPECT_EQ(AppParams.LanguageIni, "German.ini");
    EXPECT_EQ(Form->Actions.actConvert->Caption(), "Konvertieren");
}

} // namespace
