#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "app/text_windows/form_cmd_line.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/skins/controls/spin_edit.h"
#include "engine/kit/app_params.h"
#include "engine/test_media.h"
#include "main_window_fixture.h"
#include "main_window_input.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/window_functions.h"
#include "platform/system/ini_file.h"
#include "reads_beside_windows.h"
#include "scripted_file_dialogs.h"

#include <filesystem>
#include <functional>
#include <string>

// A number typed into a spin edit of the settings, its field still focused, is the one every command reads:
// the run by its key and by the tool bar's button (which takes no focus), the command-line preview, the
// shell script, the profile saved and the last session kept at the close.

namespace {

namespace fs = std::filesystem;
using test_media::Capture;
using test_media::Quote;

// What a command wrote, and where the typed number must show in it.
struct TTypedNumberCase
{
    const char* Name;
    TQvSpinEdit* Field;
    int Before;                           // the field's value, taken before the user typed
    std::string Typed;                    // typed over it, the field keeping the focus
    std::function<void()> Give;           // the command, given at once
    std::function<std::string()> Reached; // what the command wrote: the encoder's arguments, the preview...
    std::string Expected;                 // found in it
    std::string OutputSize;               // "width,height" of the output a run wrote, when the command runs
};

class MainWindowTypedNumbers : public MainWindow
{
protected:
    // A 2 s 640x480 clip listed, its row selected; the real encoder behind a script that notes the arguments
    // of each start; the outputs into a folder of the test, overwritten.
    void SetUp() override
    {
        MainWindow::SetUp();
        Clip = Temp.Write("in/clip.mp4", "");
        fs::copy_file(test_media::TwoSecondVgaClip(), Clip, fs::copy_options::overwrite_existing);
        ASSERT_EQ(Probe(Clip, "stream=width,height"), "640,480\n");
        ASSERT_NEAR(std::stod(Probe(Clip, "format=duration")), 2, 0.1);
        Starts = Temp / "encoder_starts.txt";
        const std::string encoder = NotingEncoder(Starts);
        Start({Clip});
        AppParams.ffmpeg = encoder;
        Windows = CreateSecondaryWindows(*Form);
        ASSERT_EQ(Form->FileListView().RowCount(), 1);
        RunOptions options = ReadRunOptions(Form->Panels());
        options.OutDirIsInDir = false;
        options.OutDir = Temp.MakeDir("out");
        options.OutputExists = oeOverwrite;
        WriteRunOptions(Form->Panels(), options);
        Output = options.OutDir + "/clip.avi";
        Form->FileListView().Grid()->SetSelectedRow(0);
        Form->InitControls(); // as the grid's selection event does
        Pump();
    }

    // The field holding before, clicked into and the text typed over its number, nothing else done: the
    // state at the moment of the command.
    void TypeOver(TQvSpinEdit* field, int before, const std::string& typed)
    {
        field->SetValue(before);
        Click(field, {6, field->Height() / 2}); // on the text, away from the spin button at the right
        Pump();
        ASSERT_EQ(FindControl(GetFocus()), field) << "the field has the focus";
        Press(field, "C-a");
        for (char c : typed)
            Press(field, std::string(1, c));
        Pump();
        ASSERT_EQ(field->Text(), typed);
        ASSERT_EQ(field->Value(), before) << "typed, not yet taken by the field";
        ASSERT_EQ(FindControl(GetFocus()), field);
    }

    static std::string Probe(const std::string& file, const std::string& entries)
    {
        return Capture("ffprobe -v error -select_streams v:0 -show_entries " + entries + " -of csv=p=0 " +
                       Quote(file));
    }
    std::string EncoderStarts() const { return test_media::ReadAll(Starts); }
    std::string OutputSize() const { return Probe(Output, "stream=width,height"); }
    std::string Preview()
    {
        EXPECT_TRUE(Windows.CmdLine->Visible());
        EXPECT_TRUE(WaitForCommandLineRead(*Windows.CmdLine));
        return Windows.CmdLine->CommandLineText();
    }

    std::string Clip;
    std::string Starts;
    std::string Output;
    TSecondaryWindows Windows;
    TScriptedFileDialogs Dialogs;
};

TEST_F(MainWindowTypedNumbers, EveryCommandReadsTheNumberTheFieldShows)
{
    TSettingsPanels& p = Form->Panels();
    TMainActions& a = Form->Actions;
    const std::string script = Temp / "convert.sh";
    const std::string profile = Temp / "typed.ini";
    const auto fileMenu = dynamic_cast<TBarCustomItem*>(Form->FindComponent("mnuFile"));
    ASSERT_NE(fileMenu, nullptr);
    const auto press = [](TQvSpinEdit* field, const char* key) {
        return [field, key] { Press(field, key); };
    };
    const auto preview = [this] { return Preview(); };
    const auto customSize = [&] {
        p.cbResolution->SetItemIndex(ItemIndex::ResolutionCustom);
        Form->InitControls(); // as the list's change does
        Pump();
    };
    const TTypedNumberCase cases[] = {
        {"Ctrl+E", p.spedCropTop, 0, "64", press(p.spedCropTop, "C-e"), [this] { return EncoderStarts(); },
         "-vf crop=640:416:0:64", "640,416"},
        {"the tool bar's Convert", p.spedCropTop, 64, "32", [&] { ClickToolBarButton(*Form, a.actConvert); },
         [this] { return EncoderStarts(); }, "-vf crop=640:448:0:32", "640,448"},
        {"F2", p.spedCropTop, 32, "64", press(p.spedCropTop, "F2"), preview, "-vf crop=640:416:0:64", ""},
        {"Save BAT from the File menu", p.spedCropTop, 0, "64",
         [&] {
             Dialogs.fileAnswers.push_back(TFileDialogAnswer{{script}});
             ChooseMenuEntry(fileMenu, a.actSaveBat, [&] { Press(p.spedCropTop, "A-f"); });
         },
         [&] { return test_media::ReadAll(script); }, "crop=640:416:0:64", ""},
        {"Ctrl+S", p.spedCropBottom, 8, "24",
         [&] {
             Dialogs.fileAnswers.push_back(TFileDialogAnswer{{profile}});
             Press(p.spedCropBottom, "C-s");
         },
         [&] { return "CropBottom=" + TIniFile(profile).ReadString("ADVANCED", "CropBottom", "none"); },
         "CropBottom=24", ""},
        // Text that is no number, or one out of bounds, is refused as leaving the field refuses it: the
        // value stays, and the field shows it again.
        {"F2 after text that is no number", p.spedCropTop, 32, "6a", press(p.spedCropTop, "F2"), preview,
         "-vf crop=640:448:0:32", ""},
        {"F2 after a number out of bounds", p.spedCropLeft, 16, "6000", press(p.spedCropLeft, "F2"), preview,
         "-vf crop=624:480:16:0", ""},
        {"F2 after the custom width", p.spedResWidth, 854, "320", press(p.spedResWidth, "F2"), preview,
         "scale=320:480", ""},
    };
    for (const TTypedNumberCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->SetCurrentEncoderSettings(DefaultEncoderSettings(0)); // no crop but the case's
        if (c.Field == p.spedResWidth)
            customSize();
        fs::remove(Starts);
        fs::remove(Output);
        Windows.CmdLine->Hide();
        TypeOver(c.Field, c.Before, c.Typed);
        if (HasFatalFailure())
            return;

        c.Give();
        Pump();

        EXPECT_NE(c.Reached().find(c.Expected), std::string::npos) << c.Reached();
        if (!c.OutputSize.empty()) {
            EXPECT_EQ(OutputSize(), c.OutputSize + "\n") << "the output as ffprobe reads it";
        }
        EXPECT_EQ(c.Field->Text(), std::to_string(static_cast<int>(c.Field->Value())))
            << "the field shows the number read";
        EXPECT_TRUE(Services.Boxes.empty()) << Services.Boxes.front();
    }
}

// The close keeps in the last session what the field shows, and the next start shows it again.
TEST_F(MainWindowTypedNumbers, TheCloseKeepsTheNumberTheFieldShows)
{
    TypeOver(Form->Panels().spedCropTop, 16, "8");

    PostMessage(Form->Handle(), WM_CLOSE, 0, 0); // as the window manager asks it to close
    Pump();

    ASSERT_FALSE(Form->Visible()) << "the window closed";
    EXPECT_EQ(TIniFile(ProgramFile("profiles/__Last.ini")).ReadInteger("ADVANCED", "CropTop", -1), 8);
    Form->Free();
    Form = nullptr;
    Start();
    EXPECT_EQ(Form->Panels().spedCropTop->Text(), "8");
}

} // namespace
