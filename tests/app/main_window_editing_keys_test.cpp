#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "app/options/form_options.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/grid/edits6/spin_edit6.h"
#include "controls/skins/controls/spin_edit.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/windows/window_functions.h"

// Ctrl+A is Check all in the main window, and the select-all key of every text field: in a field it selects
// the field's text and leaves the file list's check marks alone, whichever window the field is in.

namespace {

class MainWindowEditingKeys : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Start();
        // The program's main window, whose menu bar takes its shortcuts in the other windows as well.
        Application->SetMainForm(Form);
        Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
            ASSERT_TRUE(Form->FileAdding().AddToList(Temp.Write(name, "x"), name[0] != 'b'));
        // The output folder's field is enabled only for a folder of the user's own.
        RunOptions options = ReadRunOptions(Form->Panels());
        options.OutDirIsInDir = false;
        WriteRunOptions(Form->Panels(), options);
        Form->InitControls();
        Pump();
    }
    void TearDown() override
    {
        if (Application->MainForm() == Form)
            Application->SetMainForm(nullptr);
        MainWindow::TearDown();
    }
    std::string Marks() const
    {
        std::string marks;
        for (int row = 0; row < Form->FileListView().RowCount(); ++row)
            marks += Form->FileListView().IsChecked(row) ? 'x' : '.';
        return marks;
    }
    // Gives the control the focus and answers the window that has it: an editable list's edit part.
    static TWinControl* Focus(TWinControl* control)
    {
        control->SetFocus();
        Pump();
        return FindControl(GetFocus());
    }
    // Replaces a field's text as the user does: select all, then type.
    static void SelectAllAndType(TWinControl* field, const std::string& text)
    {
        Press(field, "C-a");
        for (char c : text)
            Press(field, std::string(1, c));
        Pump();
    }
};

} // namespace

TEST_F(MainWindowEditingKeys, CtrlAInATextFieldSelectsItsTextAndLeavesTheCheckMarks)
{
    TSettingsPanels& p = Form->Panels();
    ASSERT_EQ(Marks(), "x.x");
    const struct
    {
        const char* Name;
        TWinControl* Field;
        std::function<std::string()> Text;
    } fields[] = {
        {"the bitrate box", p.cbAviVideoBitrate, [&] { return p.cbAviVideoBitrate->Text(); }},
        {"the output folder", p.edOutDir, [&] { return p.edOutDir->Text(); }},
        {"the extra parameters", p.meParams, [&] { return p.meParams->Text(); }},
        {"a spin edit", p.spedCropTop, [&] { return p.spedCropTop->Text(); }},
    };
    p.meParams->SetText("-old");
    p.edOutDir->SetText("/old/folder");
    for (const auto& f : fields) {
        SCOPED_TRACE(f.Name);
        TWinControl* focused = Focus(f.Field);
        ASSERT_NE(focused, nullptr);
        SelectAllAndType(focused, "1500");
        EXPECT_EQ(f.Text(), "1500");
        EXPECT_EQ(Marks(), "x.x") << "Check all ran";
    }

    // Where no field has the keyboard, Ctrl+A is Check all.
    TWinControl* grid = Focus(Form->FileListView().Grid());
    Press(grid, "C-a");
    Pump();
    EXPECT_EQ(Marks(), "xxx");
}

// A field of another window keeps Ctrl+A as well: it selects the field's text there.
TEST_F(MainWindowEditingKeys, AFieldOfAnotherWindowKeepsCtrlAFromTheMainWindowsMenu)
{
    TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    windows.Options->Show();
    Pump();
    TWinControl* field = Focus(windows.Options->edFileListFontSize);
    ASSERT_NE(field, nullptr);
    SelectAllAndType(field, "12");
    EXPECT_EQ(windows.Options->edFileListFontSize->Text(), "12");
    EXPECT_EQ(Marks(), "x.x") << "Check all ran";
}
