#include "app/check_update/form_check_update.h"
#include "app/errors/form_errors.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_panels.h"
#include "app/text_windows/form_cmd_line.h"
#include "app/text_windows/form_tools_info.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/memo/ready/vez_memo.h"
#include "controls/pack/inputs/memo_ex.h"
#include "engine/forms/form_progress.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/services/clipboard.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/windows/window_functions.h"
#include "scripted_file_dialogs.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// A key acts in the window where it is pressed. The main window's File list commands have the keys Ctrl+A
// (Check all), Ctrl+I (Invert selection) and Ctrl+F (Add folder); pressed in another window of the program
// they leave the file list's rows and checks as they are, and in a text view Ctrl+A selects its text.

namespace {

namespace fs = std::filesystem;

class KeysOfOtherWindows : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Start();
        Windows = CreateSecondaryWindows(*Form);
        // The program's main window, whose menu bar takes the shortcuts of its commands.
        Application->SetMainForm(Form);
    }
    void TearDown() override
    {
        if (Application->MainForm() == Form)
            Application->SetMainForm(nullptr);
        MainWindow::TearDown();
    }
    TDataGrid* Grid() { return Form->FileListView().Grid(); }
    // Rows added as the user adds them, the window's commands enabled for them.
    void AddRows(const std::vector<std::pair<std::string, bool>>& files)
    {
        for (const auto& [file, checked] : files)
            ASSERT_TRUE(Form->FileAdding().AddToList(file, checked)) << file;
        Form->InitControls();
        Pump();
    }
    // Ctrl+E in the main window's file list, as the user converts.
    void ConvertWithCtrlE()
    {
        Grid()->SetFocus();
        Pump();
        Press(Grid(), "C-e");
        Pump();
    }
    // The check marks of the rows in their order: x checked, . unchecked.
    std::string Marks() const
    {
        std::string marks;
        for (int row = 0; row < Form->FileListView().RowCount(); ++row)
            marks += Form->FileListView().IsChecked(row) ? 'x' : '.';
        return marks;
    }
    // Ctrl+A, Ctrl+I and Ctrl+F pressed where the keyboard is: the rows keep their checks and no folder
    // browser opens.
    void ExpectFileListCommandKeysStayHere(const std::string& where)
    {
        SCOPED_TRACE(where);
        const std::string marks = Marks();
        TScriptedFileDialogs dialogs;
        dialogs.browseScripts = {{{TScriptedFileDialogs::TBrowseStep::Cancel, ""}}};
        for (const char* key : {"C-a", "C-i", "C-f"}) {
            PressFocused(key);
            Pump();
            EXPECT_EQ(Marks(), marks) << key << " changed the file list's checks";
        }
        EXPECT_TRUE(dialogs.browseRequests.empty()) << "Ctrl+F opened Add folder's browser";
        EXPECT_EQ(Form->FileListView().RowCount(), static_cast<int>(marks.size()));
    }
    // The user clicks into a log window's text: the window is active and the text has the keyboard.
    void ClickInto(TForm* window, TVezMemo* text)
    {
        Click(text, {text->ClientWidth() / 2, text->ClientHeight() / 2});
        Pump();
        ASSERT_TRUE(window->Visible());
        ASSERT_EQ(GetActiveWindow(), window->Handle()) << "the log window is active";
        ASSERT_EQ(FindControl(GetFocus()), text) << "its text has the keyboard";
    }
    // Ctrl+A selects the whole text of a log, and Ctrl+C copies it; the rows keep their checks.
    void ExpectSelectAllAndCopy(TVezMemo* text)
    {
        const std::string marks = Marks();
        // The author's lines, whatever rows the window wraps them into.
        std::string whole = text->WrappedText();
        while (!whole.empty() && (whole.back() == '\n' || whole.back() == '\r'))
            whole.pop_back();
        ASSERT_FALSE(whole.empty());
        ASSERT_EQ(text->Selection(), "") << "nothing selected before the key";
        PressFocused("C-a");
        Pump();
        EXPECT_EQ(text->Selection(), whole) << "Ctrl+A selected the whole log";
        EXPECT_EQ(Marks(), marks) << "Ctrl+A changed the file list's checks";
        Clipboard()->SetAsText("");
        PressFocused("C-c");
        Pump();
        EXPECT_EQ(Clipboard()->AsText(), whole) << "Ctrl+C copied it";
    }

    TSecondaryWindows Windows;
};

} // namespace

// a2.avi unchecked, a run of a1.avi with the progress window kept open: keys pressed in its encoder output
// act there, and the next Ctrl+E in the main window converts a1 again, not a2.
TEST_F(KeysOfOtherWindows, InTheProgressWindowAfterARunTheyLeaveTheUncheckedFileOut)
{
    const std::string folder = Temp.MakeDir("in");
    for (const char* name : {"a1.avi", "a2.avi"})
        fs::copy_file(test_media::XvidRip(), folder + "/" + name);
    ASSERT_NO_FATAL_FAILURE(AddRows({{folder + "/a1.avi", true}, {folder + "/a2.avi", false}}));
    TFormProgress* progress = Windows.Progress;
    progress->chCloseAfterConversion->SetChecked(false);
    const auto outputsOf = [&folder](const std::string& stem) {
        int count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            count +=
                entry.path().stem().string().starts_with(stem) && entry.path().filename() != stem + ".avi";
        return count;
    };

    ConvertWithCtrlE();
    ASSERT_EQ(outputsOf("a1"), 1) << "the run converted a1";
    ASSERT_EQ(outputsOf("a2"), 0);
    ASSERT_NE(progress->me->Lines()->Text().find("Stream #0:0"), std::string::npos)
        << "the window shows the encoder's output";
    ASSERT_NO_FATAL_FAILURE(ClickInto(progress, progress->me));
    ASSERT_EQ(Marks(), "x.");

    ExpectSelectAllAndCopy(progress->me);
    ExpectFileListCommandKeysStayHere("the encoder's output");

    ConvertWithCtrlE();
    EXPECT_EQ(outputsOf("a1"), 2) << "the next run converted a1 again";
    EXPECT_EQ(outputsOf("a2"), 0) << "the next run converted the unchecked a2";
}

// 300 unchecked rows and a checked file the encoder cannot read: the error log the run shows keeps the
// keys pressed in it, and the rows stay unchecked.
TEST_F(KeysOfOtherWindows, InTheErrorLogTheyLeaveThreeHundredUncheckedRows)
{
    Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
    const std::string folder = Temp.MakeDir("in");
    const std::string unreadable = folder + "/x.mp4";
    std::ofstream(unreadable) << "Not a video, only text.\n";
    std::vector<std::pair<std::string, bool>> rows = {{unreadable, true}};
    for (int n = 1; n <= 300; ++n)
        rows.emplace_back(Temp.Write("in/f" + std::to_string(n) + ".mp4", "x"), false);
    ASSERT_NO_FATAL_FAILURE(AddRows(rows));
    const std::string marks = "x" + std::string(300, '.');
    ASSERT_EQ(Marks(), marks);
    Windows.Progress->chCloseAfterConversion->SetChecked(true);

    ConvertWithCtrlE();
    TFormErrors* errors = Windows.Errors;
    ASSERT_TRUE(errors->Visible()) << "the run shows its error log";
    ASSERT_EQ(errors->Caption(), "Errors (1)");
    ASSERT_NO_FATAL_FAILURE(ClickInto(errors, errors->Memo()));
    ASSERT_EQ(Marks(), marks);

    ExpectSelectAllAndCopy(errors->Memo());
    ExpectFileListCommandKeysStayHere("the error log");
}

// The other windows' text views (the command line, the tools report, the update check's status): Ctrl+A
// selects the text, so that Ctrl+C copies it, and the file list keeps its checks.
TEST_F(KeysOfOtherWindows, TheOtherTextViewsSelectTheirTextWithCtrlA)
{
    Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
    ASSERT_NO_FATAL_FAILURE(AddRows({{Temp.Write("a.mp4", "x"), true}, {Temp.Write("b.mp4", "x"), false}}));
    const struct
    {
        const char* Name;
        TForm* Window;
        TCustomMemo* Text;
    } views[] = {
        {"command line", Windows.CmdLine, Windows.CmdLine->Memo()},
        {"tools report", Windows.ToolsInfo, Windows.ToolsInfo->Memo()},
        {"update check", Windows.CheckUpdate, Windows.CheckUpdate->StatusBox()},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.Name);
        view.Text->SetText("first line\r\nsecond line");
        view.Window->Show();
        view.Text->SetFocus();
        Pump();
        ASSERT_EQ(FindControl(GetFocus()), view.Text);
        Clipboard()->SetAsText("");
        PressFocused("C-a");
        PressFocused("C-c");
        Pump();
        EXPECT_EQ(Clipboard()->AsText(), "first line\r\nsecond line");
        EXPECT_EQ(Marks(), "x.");
        view.Window->Hide();
        Pump();
    }
}

// Wherever the keyboard is in the other windows, the keys leave the file list alone; in the main window, on
// its file list and on its other controls, they are its commands.
TEST_F(KeysOfOtherWindows, EveryOtherWindowKeepsTheKeysAndTheMainWindowTakesThem)
{
    Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
    ASSERT_NO_FATAL_FAILURE(AddRows({{Temp.Write("a.mp4", "x"), true},
                                     {Temp.Write("b.mp4", "x"), false},
                                     {Temp.Write("c.mp4", "x"), true}}));
    ASSERT_EQ(Marks(), "x.x");
    for (const auto& [name, window] : EveryWindow(Windows)) {
        if (window == Form)
            continue;
        SCOPED_TRACE(name);
        window->Show();
        Pump();
        // Each control the keyboard reaches with Tab; the window itself where none does.
        std::vector<TWinControl*> controls;
        window->GetTabOrderList(controls);
        std::erase_if(controls, [](TWinControl* c) { return !c->CanFocus() || !c->TabStop(); });
        if (controls.empty())
            controls.push_back(window);
        for (TWinControl* control : controls) {
            control->SetFocus();
            Pump();
            TWinControl* focused = FindControl(GetFocus());
            ASSERT_NE(focused, nullptr);
            ASSERT_EQ(GetParentForm(focused), window) << "the window has the keyboard";
            ExpectFileListCommandKeysStayHere(focused->Name().empty() ? "a control" : focused->Name());
        }
        window->Hide();
        Pump();
    }

    const auto inMainWindow = [this](TWinControl* control) {
        SCOPED_TRACE(control->Name());
        control->SetFocus();
        Pump();
        ASSERT_EQ(GetParentForm(FindControl(GetFocus())), Form);
        std::string inverted = Marks();
        for (char& mark : inverted)
            mark = mark == 'x' ? '.' : 'x';
        PressFocused("C-i");
        Pump();
        EXPECT_EQ(Marks(), inverted) << "Ctrl+I inverted the checks";
        PressFocused("C-a");
        Pump();
        EXPECT_EQ(Marks(), "xxx") << "Ctrl+A checked all";
        TScriptedFileDialogs dialogs;
        dialogs.browseScripts = {{{TScriptedFileDialogs::TBrowseStep::Cancel, ""}}};
        PressFocused("C-f");
        Pump();
        EXPECT_EQ(dialogs.browseRequests.size(), 1u) << "Ctrl+F opened Add folder's browser";
    };
    inMainWindow(Grid());
    inMainWindow(Form->Panels().chAudioDontCopy);
}
