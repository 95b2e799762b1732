#include "app/about/form_about.h"
#include "app/check_update/form_check_update.h"
#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/options/form_options.h"
#include "app/text_windows/form_cmd_line.h"
#include "app/text_windows/form_tools_info.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/memo/ready/vez_memo.h"
#include "controls/pack/buttons/png_button.h"
#include "engine/forms/form_progress.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "main_window_input.h"
#include "platform/gui/services/clipboard.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/windows/actions.h"
#include "reads_beside_windows.h"
#include "scripted_file_dialogs.h"

#include <filesystem>

// The buttons and keys of the secondary windows, each run as the user runs it (a click on the button that
// reads so, a key in the window) and checked by its effect.

namespace {

namespace fs = std::filesystem;

// One button or key of a window: what is set up first and the effect it must have.
struct TWindowCommandRow
{
    TCustomForm* Window;
    std::string Button; // the caption of the button clicked; empty: Key is pressed in the window
    std::string Key;
    std::function<void()> Prepare;
    std::function<void()> Expect;
};

class SecondaryWindowCommandEffects : public MainWindow
{
protected:
    void StartProgram()
    {
        Start();
        Windows = CreateSecondaryWindows(*Form);
    }
    void RunRows(const std::vector<TWindowCommandRow>& rows)
    {
        for (const TWindowCommandRow& row : rows) {
            SCOPED_TRACE(row.Window->Name() + ": " + (row.Button.empty() ? row.Key : row.Button));
            row.Window->Show();
            if (row.Prepare)
                row.Prepare();
            Pump();
            if (row.Button.empty()) {
                Press(row.Window, row.Key);
            } else if (TKvpPngButton* button = ButtonReading(row.Window, row.Button)) {
                ASSERT_TRUE(button->Visible() && button->Enabled());
                Click(button, {button->Width() / 2, button->Height() / 2});
            }
            Pump();
            row.Expect();
        }
    }
    std::function<void()> Hidden(TCustomForm* window)
    {
        return [window] { EXPECT_FALSE(window->Visible()); };
    }

    TSecondaryWindows Windows;
    TScriptedFileDialogs Dialogs;
};

TEST_F(SecondaryWindowCommandEffects, EachButtonAndKeyHasItsEffect)
{
    StartProgram();
    TFormErrors* errors = Windows.Errors;
    TFormFileInfo* info = Windows.FileInfo;
    const std::string savedLog = Temp / "saved log.log"; // the text filter's extension
    const std::string savedInfo = Temp / "saved info.txt";
    const std::string clip = Temp / "clip.mp4";
    fs::copy_file(test_media::TwoSecondClip(), clip);
    const auto logged = [errors] {
        errors->ErrorLog().Clear();
        errors->ErrorLog().Add("the encoder failed on clip.mp4");
    };
    // The media window showing the clip, as F10 on its row shows it.
    const auto clipShown = [&] {
        info->Hide();
        Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
        Form->FileListView().ClearFileList();
        ASSERT_TRUE(Form->FileAdding().AddToList(clip, true));
        Form->FileListView().Grid()->SetSelectedRow(0);
        Form->actShowHideFileInfoExecute(nullptr);
        ASSERT_TRUE(info->Visible());
        ASSERT_TRUE(WaitForFileInfoRead(*info));
    };

    RunRows({
        {errors, "Clear log", "", logged, [errors] { EXPECT_EQ(errors->Memo()->Lines()->Count(), 0); }},
        {errors, "Save log...", "",
         [&] {
             logged();
             Dialogs.fileAnswers.push_back(TFileDialogAnswer{{savedLog}, 1});
         },
         [&] {
             EXPECT_NE(test_media::ReadAll(savedLog).find("the encoder failed on clip.mp4"),
                       std::string::npos);
             EXPECT_TRUE(errors->Visible());
         }},
        {errors, "Close", "", nullptr, Hidden(errors)},
        {errors, "", "Esc", nullptr, Hidden(errors)},
        {info, "Copy", "",
         [&] {
             clipShown();
             Clipboard()->SetAsText("");
         },
         [] {
             EXPECT_NE(Clipboard()->AsText().find("clip.mp4"), std::string::npos) << Clipboard()->AsText();
         }},
        {info, "Save...", "",
         [&] {
             clipShown();
             Dialogs.fileAnswers.push_back(TFileDialogAnswer{{savedInfo}, 1});
         },
         [&] { EXPECT_NE(test_media::ReadAll(savedInfo).find("clip.mp4"), std::string::npos); }},
        {info, "Close", "", nullptr, Hidden(info)},
        {info, "", "Esc", nullptr, Hidden(info)},
        {Windows.ToolsInfo, "", "C-a", [&] { Windows.ToolsInfo->ShowToolsReport(); },
         [&] {
             TMemo& memo = *Windows.ToolsInfo->Memo();
             EXPECT_FALSE(memo.Text().empty());
             EXPECT_EQ(memo.SelText(), memo.Text());
         }},
        {Windows.ToolsInfo, "Close", "", nullptr, Hidden(Windows.ToolsInfo)},
        {Windows.ToolsInfo, "", "Esc", nullptr, Hidden(Windows.ToolsInfo)},
        {Windows.CmdLine, "", "Esc", nullptr, Hidden(Windows.CmdLine)},
        {Windows.About, "", "Esc", nullptr, Hidden(Windows.About)},
        // The key that shows the about window closes it again.
        {Windows.About, "", "CS-F1", nullptr, Hidden(Windows.About)},
        {Windows.CheckUpdate, "Check now", "", nullptr,
         [&] {
             // The program has no address to ask: the check ends at once and says so.
             EXPECT_FALSE(Windows.CheckUpdate->Checking());
             EXPECT_EQ(Windows.CheckUpdate->StatusBox()->Lines()->Strings(0),
                       "Cannot connect to the server.");
         }},
        {Windows.CheckUpdate, "Close", "", nullptr, Hidden(Windows.CheckUpdate)},
        {Windows.CheckUpdate, "", "Esc", nullptr, Hidden(Windows.CheckUpdate)},
        {Windows.Options, "Close", "", nullptr, Hidden(Windows.Options)},
        {Windows.Options, "", "Esc", nullptr, Hidden(Windows.Options)},
        // The key that shows the options closes them again.
        {Windows.Options, "", "F12", nullptr, Hidden(Windows.Options)},
        // Without a run, F8 and Esc put the progress window away.
        {Windows.Progress, "", "F8", nullptr, Hidden(Windows.Progress)},
        {Windows.Progress, "", "Esc", nullptr, Hidden(Windows.Progress)},
    });
    EXPECT_TRUE(Services.Boxes.empty()) << Services.Boxes.front();
}

} // namespace
