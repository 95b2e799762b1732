/*
 * Drives commands of the main window through the ways a user has and checks what each one did. A
 * test calls StartProgram, then mostly hands RunRows a table of TCommandRow; for each way of a
 * row, Prepare sets the scene, RunBy presses the key, clicks the button or chooses the menu entry,
 * and Expect looks at the result. The rows of a test share one window, one scratch folder, the
 * queued dialog answers and the recorded shell calls, so Prepare has to reset what its Expect
 * relies on. The column test and the do-nothing test call RunBy directly and compare the window
 * before and after.
 */
#include "app/about/form_about.h"
#include "app/check_update/form_check_update.h"
#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "app/options/form_options.h"
#include "app/text_windows/form_cmd_line.h"
#include "app/text_windows/form_tools_info.h"
#include "column_headers.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/items/items.h"
#include "engine/forms/form_progress.h"
#include "engine/kit/app_params.h"
#include "engine/progress/run_state.h"
#include "engine/test_media.h"
#include "main_window_fixture.h"
#include "main_window_input.h"
#include "platform/gui/services/tray_icon.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/memo.h"
#include "reads_beside_windows.h"
#include "recording_shell.h"
#include "scripted_file_dialogs.h"
#include "support/files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

// Every command of the main window, run as the user runs it (its key, its menu entry, its button), each with
// the effect it must have. A command bound to the wrong work, or to none, fails here.

namespace {

namespace fs = std::filesystem;

// How the user reaches a command.
enum class TWay
{
    Key,           // its shortcut, pressed in the file list
    MenuBar,       // its entry in the menu bar's menu of its category
    ToolBar,       // its tool bar button
    FileListPopup, // its entry in the file list's popup menu
    HeaderPopup,   // its entry in the popup menu of the file list's header
    TrayPopup,     // its entry in the tray icon's popup menu
    PanelButton,   // its button on the settings panels
    SettingsMenu,  // its entry in the menu of the "..." button in the header of a settings panel
};

// The word for a way in the trace of RunRows, so that a failure tells which of a row's ways went
// wrong.
const char* WayName(TWay way)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a way is added.
    switch (way) {
    case TWay::Key:
        return "key";
    case TWay::MenuBar:
        return "menu bar";
    case TWay::ToolBar:
        return "tool bar";
    case TWay::FileListPopup:
        return "file list popup";
    case TWay::HeaderPopup:
        return "header popup";
    case TWay::TrayPopup:
        return "tray popup";
    case TWay::PanelButton:
        return "panel button";
    case TWay::SettingsMenu:
        return "settings menu";
    }
    // Reached only by a value outside the enumerators; it keeps the function from ending without a
    // return.
    return "?";
}

// Every group of the encoder settings away from what a first start shows.
EncoderSettings EveryGroupChanged()
{
    // Fields not set below keep their defaults. Each group needs at least one value that differs
    // from the first start, or a command that did nothing to that group would still pass its
    // check.
    EncoderSettings s = DefaultEncoderSettings(0);
    s.Avi.Bitrate = ComboText::Typed("1234");
    s.Avi.TwoPass = true;
    s.Mpg.Preset = ItemIndex::MpgPresetCustom;
    s.Mpg.Bitrate = ComboText::Typed("5000");
    s.Audio.Codec = ItemIndex::AudioCodecAc3;
    s.Audio.Volume = 150;
    s.Advanced.CropTop = 8;
    // The switch and its text are set together, so the advanced group carries a ticked option with
    // its value as well as a plain number.
    s.Advanced.Rotate = true;
    s.Advanced.RotateText = "90";
    return s;
}

// The settings group by group, so that a failure names the group that differs.
void ExpectSettingsGroups(const EncoderSettings& actual, const EncoderSettings& expected)
{
    // Compared apart from the groups, since a command for a video group may also change which page
    // is shown.
    EXPECT_EQ(actual.OutputFormat, expected.OutputFormat) << "the video page shown";
    EXPECT_EQ(actual.Avi, expected.Avi) << "the AVI video group";
    EXPECT_EQ(actual.Mpg, expected.Mpg) << "the MPG video group";
    EXPECT_EQ(actual.Audio, expected.Audio) << "the audio group";
    EXPECT_EQ(actual.Advanced, expected.Advanced) << "the advanced group";
}

// One command's row: how the user reaches it, what is set up before each way, and the effect it must have.
struct TCommandRow
{
    // Its name also heads the trace of a failure.
    TAction* Action;
    // Tried in this order, in the same window, each after a fresh Prepare.
    std::vector<TWay> Ways;
    // May be empty, in which case the way starts from whatever the one before left.
    std::function<void()> Prepare;
    // Must be set: RunRows calls it without a check, and calling an empty std::function throws.
    std::function<void()> Expect;
};

// The fixture of the command tests: it starts the program with its secondary windows, reaches a
// command by any TWay, and reads the file list and the columns back as short strings and flags
// that are easy to compare.
class MainWindowCommandEffects : public MainWindow
{
protected:
    // Call this first in each test: the helpers work on Form, and the rows on Windows and
    // FirstStart, which are filled here.
    void StartProgram()
    {
        Start();
        Windows = CreateSecondaryWindows(*Form);
        // The analyzer is replaced by one that does nothing, so that files holding just "x" can be
        // listed without being read as video.
        Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
        // Taken before a test changes a setting, as this is what the commands that restore
        // defaults are measured against.
        FirstStart = Form->CurrentEncoderSettings();
        RunOptions options = ReadRunOptions(Form->Panels());
        // Output goes to a folder of its own and not beside the input, so the conversion test
        // knows where to look for its file.
        options.OutDirIsInDir = false;
        options.OutDir = Temp.MakeDir("out");
        WriteRunOptions(Form->Panels(), options);
    }
    void TearDown() override
    {
        // Both flags are cleared before the base class tears the window down, because a test may
        // end with stay-on-top switched on or stop early at a failed assertion.
        ConversionRunning = false;
        StayOnTopActive = false;
        MainWindow::TearDown();
    }

    TDataGrid* Grid() { return Form->FileListView().Grid(); }
    TFileListView& List() { return Form->FileListView(); }

    // Runs the command the way the user reaches it.
    void RunBy(TWay way, TAction* action)
    {
        // The main window is the active one, its file list focused, as after a click into it.
        Grid()->SetFocus();
        // Lets the focus change take effect before a key is sent or a menu is opened.
        Pump();
        switch (way) {
        case TWay::Key:
            // A failed assertion leaves only RunBy. RunRows goes on to Expect, so one missing
            // shortcut can show up as two failures.
            ASSERT_NE(action->ShortCut(), 0);
            // The key is taken from the command itself, by way of its text form, so the tables
            // need not repeat shortcuts.
            Press(Grid(), ShortCutAsDriverKey(ShortCutToText(action->ShortCut())));
            break;
        case TWay::MenuBar: {
            // Pairs a command's category with the component name of its menu. The category must
            // match the first string exactly, so a renamed or new category needs a change here.
            const std::pair<std::string, std::string> menus[] = {{"File", "mnuFile"},
                                                                 {"View", "mnuView"},
                                                                 {"File list", "mnuFileList"},
                                                                 {"Encoder", "mnuEncoder"},
                                                                 {"Help", "mnuHelp"}};
            // Searches by the first string of each pair; menu->second then names the component to
            // look up.
            auto menu =
                std::ranges::find(menus, action->Category(), &std::pair<std::string, std::string>::first);
            ASSERT_NE(menu, std::end(menus));
            auto* submenu = dynamic_cast<TBarCustomItem*>(Form->FindComponent(menu->second));
            ASSERT_NE(submenu, nullptr);
            // Alt with the menu's first letter in lower case: "View" gives "A-v". "File list"
            // would give "A-f", the same as "File", hence its own key below. The cast to unsigned
            // char is needed because tolower is undefined for negative values.
            const std::string altKey =
                "A-" +
                std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(menu->first[0]))));
            // "File list" opens with its L.
            ChooseMenuEntry(submenu, action,
                            [&] { Press(Grid(), menu->first == "File list" ? "A-l" : altKey); });
            break;
        }
        case TWay::ToolBar:
            ClickToolBarButton(*Form, action);
            break;
        case TWay::FileListPopup:
            // A right click on the selected row, or below the rows when none is.
            ChooseMenuEntry(Form->popLv->Items(), action, [&] {
                // A negative row means that none is selected. The rectangle then spans from 40 to
                // 20 pixels above the bottom edge, so in a grid 300 pixels high the click lands at
                // y = 270, below the short lists used here.
                const int32_t row = List().SelectedRow();
                const TRect r = row >= 0 ? Grid()->GetRowRect(row)
                                         : TRect{0, Grid()->ClientHeight() - 40, Grid()->ClientWidth(),
                                                 Grid()->ClientHeight() - 20};
                // The click is 60 pixels in from the left edge of the row and halfway down its
                // height.
                Click(Grid(), {r.Left + 60, (r.Top + r.Bottom) / 2}, mbRight);
            });
            break;
        case TWay::HeaderPopup: {
            const TRect header = Grid()->GetHeaderRect();
            const TPoint inHeader{header.Left + 40, (header.Top + header.Bottom) / 2};
            // Press and release are handed over as separate steps at the same point, since it is
            // the press that brings the header's menu up.
            ChooseMenuEntry(
                Form->popColumns->Items(), action, [&] { MouseDown(Grid(), inHeader, mbRight); },
                [&] { MouseUp(Grid(), inHeader, mbRight); });
            break;
        }
        case TWay::TrayPopup:
            // The tray icon's right click opens its menu where the mouse is.
            ChooseMenuEntry(Form->popTi->Items(), action, [&] { Form->popTi->Popup(300, 100); });
            break;
        case TWay::PanelButton: {
            // Only these buttons are searched, so a row that uses PanelButton for another command
            // needs its button added here.
            TControl* buttons[] = {Form->Panels().btnBrowseOutDir, Form->Panels().btnExplore,
                                   Form->Panels().btnLoadProfile};
            // The button is found by the command it carries; one wired to the wrong command
            // therefore fails the assertion below or the row's effect.
            auto button = std::ranges::find_if(buttons, [&](TControl* b) { return b->Action() == action; });
            ASSERT_NE(button, std::end(buttons));
            ClickControl(*button);
            break;
        }
        // The row does not say which panel it belongs to: the menu that holds the command is found
        // first, and the button paired with that menu is then clicked.
        case TWay::SettingsMenu: {
            TSettingsPanels& p = Form->Panels();
            const std::pair<const char*, TControl*> menus[] = {
                {"popVideoSettings", p.sbtnVideoSettings},
                {"popAudioSettings", p.sbtnAudioSettings},
                {"popAdvancedSettings", p.sbtnAdvancedSettings}};
            const auto holder = std::ranges::find_if(menus, [&](const auto& menu) {
                auto* popup = dynamic_cast<TQvPopupMenu*>(Form->FindComponent(menu.first));
                // A menu that cannot be found counts as not holding the command, so the search
                // goes on to the next.
                return popup && MenuEntryOf(popup->Items(), action);
            });
            ASSERT_NE(holder, std::end(menus)) << "no settings menu has the command";
            auto* popup = dynamic_cast<TQvPopupMenu*>(Form->FindComponent(holder->first));
            ChooseMenuEntry(popup->Items(), action, [&] { ClickControl(holder->second); });
            break;
        }
        }
        // Lets work that was put off until the menu or the key press is over run before Expect
        // looks.
        Pump();
    }

    // Every row of the table, each way in turn, the row's preparation before each.
    void RunRows(const std::vector<TCommandRow>& rows)
    {
        // State carries over from way to way and from row to row, since the window is not
        // restarted in between. A failed Expect does not stop the table.
        for (const TCommandRow& row : rows) {
            for (TWay way : row.Ways) {
                // Gives a trace such as the command's name followed by "by menu bar".
                SCOPED_TRACE(row.Action->Name() + " by " + WayName(way));
                if (row.Prepare)
                    row.Prepare();
                // What Prepare set in motion is finished before the command runs, so it cannot be
                // taken for the command's effect.
                Pump();
                RunBy(way, row.Action);
                row.Expect();
            }
        }
    }

    // The file list holds these files of the scratch folder, checked as marks says ('x' checked, '.' not),
    // with the rows of selected selected.
    void ListFiles(const std::string& names, const std::string& marks, std::vector<int> selected = {})
    {
        // Rows left by the previous way would otherwise stay in front of the new ones.
        List().ClearFileList();
        // Names and marks are read by the same index, so marks must be at least as long as names.
        // "abcd" with "xx.." lists a.mp4 to d.mp4 with a and b checked; two empty strings leave
        // the list empty.
        for (size_t i = 0; i < names.size(); ++i)
            ASSERT_TRUE(Form->FileAdding().AddToList(Temp.Write(std::string(1, names[i]) + ".mp4", "x"),
                                                     marks[i] == 'x'));
        if (!selected.empty())
            Grid()->SetSelectedRow(selected.front());
        // Rows count from zero, so {1, 2} selects b and c. The first of them has already been made
        // the grid's selected row, which is the one SelectedRow and the popup's right click go by.
        for (int row : selected)
            Grid()->SetSelected(row, true);
        Form->InitControls(); // as the list's change does
    }
    // The files of the rows, by their first letter, and their check marks.
    std::string Names()
    {
        // One letter for each row, in row order, so this checks the order as well as the content.
        // An empty list gives an empty string.
        std::string names;
        for (int row = 0; row < List().RowCount(); ++row)
            names += List().GetNgShortFileName(row).substr(0, 1);
        return names;
    }
    std::string Marks()
    {
        // Uses the same alphabet as the marks given to ListFiles, and lines up with Names letter
        // by letter.
        std::string marks;
        for (int row = 0; row < List().RowCount(); ++row)
            marks += List().IsChecked(row) ? 'x' : '.';
        return marks;
    }
    // One flag for each column at the column's index, hidden ones included, so that two calls can
    // be compared as a whole.
    std::vector<bool> ColumnsShown()
    {
        std::vector<bool> shown;
        for (int i = 0; i < Grid()->Columns()->Count(); ++i)
            shown.push_back(Grid()->Columns()->Items(i)->Visible());
        return shown;
    }
    void Hide(TCustomForm* window)
    {
        // The window is really gone before the command is run, so a visible window afterwards is
        // the command's doing.
        window->Hide();
        Pump();
    }

    // Filled by StartProgram.
    TSecondaryWindows Windows;
    // The settings as the program showed them at its start. Rows hold references to it, so a test
    // must not change it.
    EncoderSettings FirstStart;
    // Answers the file and folder dialogs from queues: Prepare pushes an answer for each run of a
    // command that asks.
    TScriptedFileDialogs Dialogs;
    // Keeps the requests to the desktop as text, such as "open " or "show " followed by a path.
    // Rows clear the list before they compare it.
    TRecordingShell Shell;
};

// Covers the commands that check, add, remove, load and save rows. Their dialogs are answered from
// the script, and the result is read back through Names and Marks.
TEST_F(MainWindowCommandEffects, FileListCommandsChangeTheRowsAndTheirChecks)
{
    StartProgram();
    TMainActions& a = Form->Actions;
    using enum TWay;
    // Also asserts that the rows themselves stayed, as a check command must not add, drop or
    // reorder files. Only the pointer is kept, which is fine for string literals.
    const auto checks = [this](const char* expected) {
        return [this, expected] {
            EXPECT_EQ(Names(), "abcd");
            EXPECT_EQ(Marks(), expected);
        };
    };
    // Rows a and b are checked while b and c are selected. The overlap tells the commands apart:
    // checking the selection gives "xxx.", unchecking it "x...", and inverting the checks "..xx".
    const auto fourRows = [this] { ListFiles("abcd", "xx..", {1, 2}); };
    // The first and the last row checked, an unchecked one between them.
    const auto firstAndLastChecked = [this] { ListFiles("abcd", "x.xx", {1, 2}); };
    const std::string added = Temp.MakeDir("added");
    // Writing the list also creates h.mp4 in the "added" folder, which the row for actAddFolder
    // counts on.
    const std::string listFile = Temp.Write("list.lst", Temp.Write("added/h.mp4", "x") + "\n");
    const std::string savedList = Temp / "saved.lst";

    RunRows({
        {a.actCheckAll, {Key, MenuBar, FileListPopup}, fourRows, checks("xxxx")},
        {a.actUncheckAll, {MenuBar, FileListPopup}, fourRows, checks("....")},
        {a.actInvertSelection, {Key, MenuBar}, fourRows, checks("..xx")},
        {a.actCheckSelected, {MenuBar}, fourRows, checks("xxx.")},
        {a.actUncheckSelected, {MenuBar}, fourRows, checks("x...")},
        {a.actRemoveChecked,
         {MenuBar, ToolBar, FileListPopup},
         firstAndLastChecked,
         [this] {
             // Rows a, c and d were checked, so b alone remains, still unchecked.
             EXPECT_EQ(Names(), "b");
             EXPECT_EQ(Marks(), ".");
         }},
        {a.actClearFileList, {MenuBar, FileListPopup}, fourRows, [this] { EXPECT_EQ(Names(), ""); }},
        {a.actAddFiles,
         {Key, MenuBar, ToolBar, FileListPopup},
         [&] {
             fourRows();
             // This also puts e.mp4 and f.mp4 into the "added" folder, where the row for
             // actAddFolder later finds them.
             Dialogs.fileAnswers.push_back(
                 TFileDialogAnswer{{Temp.Write("added/e.mp4", "x"), Temp.Write("added/f.mp4", "x")}});
         },
         [this] { EXPECT_EQ(Names(), "abcdef"); }},
        {a.actAddFolder,
         {Key, MenuBar, ToolBar, FileListPopup},
         [&] {
             // Must come after the row for actAddFiles, because e and f exist only once that row
             // has run; h was written with the list file.
             ListFiles("", "");
             Dialogs.browseScripts.push_back({{TScriptedFileDialogs::TBrowseStep::Select, added},
                                              {TScriptedFileDialogs::TBrowseStep::Ok, ""}});
         },
         [this] {
             std::string names = Names();
             // Sorted because the order in which a folder yields its files is not fixed.
             std::ranges::sort(names);
             EXPECT_EQ(names, "efh");
         }},
        {a.actLoadFileList,
         {Key, MenuBar, FileListPopup},
         [&] {
             fourRows();
             // The check asks only that h is listed, and leaves open whether the loaded files
             // replace the four rows or join them.
             Dialogs.fileAnswers.push_back(TFileDialogAnswer{{listFile}});
         },
         [this] { EXPECT_NE(Names().find('h'), std::string::npos) << Names(); }},
        {a.actSaveFileList,
         {Key, MenuBar, FileListPopup},
         [&] {
             fourRows();
             // Without this, a second way that saved nothing would pass on the file written by the
             // first.
             fs::remove(savedList);
             Dialogs.fileAnswers.push_back(TFileDialogAnswer{{savedList}});
         },
         [&] {
             // One full path to a line in row order, with CR LF endings, unchecked rows included.
             // The slash binds tighter than the plus, so each term is a whole path with its line
             // ending.
             EXPECT_EQ(test_media::ReadAll(savedList),
                       Temp / "a.mp4\r\n" + Temp / "b.mp4\r\n" + Temp / "c.mp4\r\n" + Temp / "d.mp4\r\n");
         }},
        {a.actExploreDirectory,
         {MenuBar, FileListPopup},
         [&] {
             fourRows();
             // Moves from the selection of b and c to row 2, so that the path expected is c.mp4.
             Grid()->SetSelectedRow(2);
             Form->InitControls();
             Shell.Calls.clear();
         },
         [this] { EXPECT_EQ(Shell.Calls, std::vector<std::string>{"show " + Temp / "c.mp4"}); }},
    });
    // Holds for the whole table: no row may have raised a message box. The text after the check is
    // evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(Services.Boxes.empty()) << Services.Boxes.front();
}

// Each window is hidden before each way and must be visible after it; where the window has content
// to show, that is checked too.
TEST_F(MainWindowCommandEffects, WindowCommandsShowTheirWindows)
{
    StartProgram();
    TMainActions& a = Form->Actions;
    using enum TWay;
    // The optional second step runs only after the visibility check, and looks at what the window
    // shows.
    const auto shows = [](TCustomForm* window, const std::function<void()>& more = {}) {
        return [window, more] {
            EXPECT_TRUE(window->Visible()) << window->Name();
            if (more)
                more();
        };
    };
    const auto hidden = [this](TCustomForm* window) {
        return [this, window] {
            // The file is listed and selected because the file information and command line
            // windows are expected to show a.mp4.
            ListFiles("a", "x", {0});
            Hide(window);
        };
    };

    RunRows({
        {a.actShowOptions, {Key, MenuBar, ToolBar}, hidden(Windows.Options), shows(Windows.Options)},
        {a.actShowProgressWindow, {Key, MenuBar}, hidden(Windows.Progress), shows(Windows.Progress)},
        {a.actShowHideFormErrors, {Key, MenuBar}, hidden(Windows.Errors), shows(Windows.Errors)},
        {a.actShowHideFileInfo,
         {Key, MenuBar, ToolBar, FileListPopup},
         hidden(Windows.FileInfo),
         shows(Windows.FileInfo,
               [this] {
                   // The file is read while the window is already up, so the caption is checked
                   // only once that reading has ended.
                   ASSERT_TRUE(WaitForFileInfoRead(*Windows.FileInfo));
                   EXPECT_NE(Windows.FileInfo->Caption().find("a.mp4"), std::string::npos)
                       << Windows.FileInfo->Caption();
               })},
        {a.actShowCmdLine,
         {Key, MenuBar},
         hidden(Windows.CmdLine),
         shows(Windows.CmdLine,
               [this] {
                   // The command line too arrives after the window is shown; it must hold the full
                   // path of the listed file.
                   ASSERT_TRUE(WaitForCommandLineRead(*Windows.CmdLine));
                   EXPECT_NE(Windows.CmdLine->CommandLineText().find(Temp / "a.mp4"), std::string::npos)
                       << Windows.CmdLine->CommandLineText();
               })},
        {a.actToolsInfo,
         {Key, MenuBar},
         hidden(Windows.ToolsInfo),
         shows(Windows.ToolsInfo,
               [this] {
                   EXPECT_NE(Windows.ToolsInfo->Memo()->Lines()->Text().find("ffmpeg"), std::string::npos);
               })},
        {a.actCheckUpdate, {Key, MenuBar}, hidden(Windows.CheckUpdate), shows(Windows.CheckUpdate)},
        {a.actAbout, {Key, MenuBar}, hidden(Windows.About), shows(Windows.About)},
        {a.actMinimizeToTray,
         {Key, MenuBar},
         [this] {
             // Brings the window back if the previous way left it in the tray, as each way has to
             // start from a window on the screen.
             if (FormInTray(Form))
                 Form->actShowHideMainWindowExecute(nullptr);
         },
         [this] { EXPECT_TRUE(FormInTray(Form)); }},
        {a.actShowHideMainWindow,
         {TrayPopup},
         [this] {
             // The reverse of the row above: the window must be in the tray, or the command would
             // have nothing to bring back.
             if (!FormInTray(Form))
                 Form->actMinimizeToTrayExecute(nullptr);
         },
         [this] {
             EXPECT_FALSE(FormInTray(Form));
             EXPECT_TRUE(Form->Visible());
         }},
        {a.actStayOnTop,
         {MenuBar, ToolBar},
         [this] {
             // The command is a toggle. If the way before left it on, it is switched off here, so
             // that each way must turn it on.
             if (StayOnTopActive)
                 Form->actStayOnTopExecute(nullptr);
         },
         [this] {
             EXPECT_TRUE(StayOnTopActive);
             // The flag and the command's check mark are separate state and have to agree.
             EXPECT_TRUE(Form->Actions.actStayOnTop->Checked());
         }},
    });
}

// Covers profiles and the default, copy and paste commands of the settings groups. The fixed
// points are FirstStart and changed: a row starts from one of them and expects all or part of the
// other.
TEST_F(MainWindowCommandEffects, EncoderCommandsChangeTheSettingsOrWriteThem)
{
    StartProgram();
    TMainActions& a = Form->Actions;
    using enum TWay;
    const EncoderSettings changed = EveryGroupChanged();
    const std::string profile = Temp / "changed.ini";
    SaveProfile(profile, changed);
    const std::string saved = Temp / "saved.ini";
    const std::string selectable = AppParams.ProfilesDir + "/Selectable.ini";
    // Written before GetProfiles runs, so that the selector offers it under the name the row for
    // actLoadSelectedProfile looks up.
    SaveProfile(selectable, changed);
    Form->GetProfiles();
    const auto atFirstStart = [this] { Form->SetCurrentEncoderSettings(FirstStart); };

    // A group command touches its group only: the settings prepared before it (before) with its group taken
    // from expectedFrom, and a video group's page shown.
    const auto groupRow = [&](TAction* action, auto EncoderSettings::*group, const auto& prepare,
                              const EncoderSettings& before, const EncoderSettings& expectedFrom,
                              std::optional<TOutputFormat> page = std::nullopt) {
        // The settings are held by reference and read only when the row runs, so they must outlive
        // the table: pass changed or FirstStart, not a temporary.
        return TCommandRow{
            action, {MenuBar, SettingsMenu}, prepare, [this, group, &before, &expectedFrom, page] {
                // For the AVI defaults row, before is changed and expectedFrom is FirstStart: the
                // result must be changed with its Avi group from FirstStart and the AVI page
                // shown.
                EncoderSettings expected = before;
                expected.*group = expectedFrom.*group;
                // Audio and advanced rows give no page, so the page shown before must still be
                // shown.
                expected.OutputFormat = page.value_or(before.OutputFormat);
                ExpectSettingsGroups(Form->CurrentEncoderSettings(), expected);
            }};
    };
    const auto changedSettings = [&] { Form->SetCurrentEncoderSettings(changed); };
    // A copy, then a change: the paste brings the copy back.
    const auto copiedThenFirstStart = [&](TSettingsGroup group) {
        // The group is captured by value because it is a parameter of the outer lambda, which has
        // returned by the time the row runs.
        return [&, group] {
            changedSettings();
            // The order matters: the copy is taken while the changed settings are on screen, and
            // going back to the first start then makes the paste visible.
            Form->CopySettingsGroup(group);
            atFirstStart();
        };
    };
    const auto copied = [this](TSettingsGroup group, auto EncoderSettings::*part,
                               const EncoderSettings& from) {
        return [this, group, part, &from] {
            // The copy is pasted into a local settings object and not into the window, so the copy
            // commands are tested without relying on the paste commands.
            EncoderSettings pasted = FirstStart;
            EXPECT_TRUE(Form->SettingsGroupCopies.Paste(group, pasted)) << "the group was copied";
            EXPECT_EQ(pasted.*part, from.*part);
        };
    };
    const auto freshCopies = [&] {
        // Drops copies made by earlier rows and ways; one left over would hide a copy command that
        // does nothing.
        Form->SettingsGroupCopies = TSettingsGroupCopies();
        changedSettings();
    };
    using S = EncoderSettings;
    using G = TSettingsGroup;

    RunRows({
        {a.actLoadProfile,
         {Key, MenuBar},
         [&] {
             atFirstStart();
             Dialogs.fileAnswers.push_back(TFileDialogAnswer{{profile}});
         },
         [&] { EXPECT_EQ(Form->CurrentEncoderSettings(), changed); }},
        {a.actSaveProfile,
         {Key, MenuBar},
         [&] {
             changedSettings();
             // A profile left by the previous way must not be read back as this one's.
             fs::remove(saved);
             Dialogs.fileAnswers.push_back(TFileDialogAnswer{{saved}});
         },
         [&] {
             // Loading starts from the first-start values, so equality with changed has to come
             // from what the file holds.
             EncoderSettings read = FirstStart;
             ASSERT_TRUE(LoadProfile(saved, read, Form->ProfileContext())) << "the profile was written";
             EXPECT_EQ(read, changed);
         }},
        {a.actLoadSelectedProfile,
         {PanelButton},
         [&] {
             atFirstStart();
             TVezComboBox& selector = *Form->Panels().cbProfileNew;
             // The position is looked up by name, since it depends on the other entries in the
             // list.
             selector.SetItemIndex(selector.Items()->IndexOf("Selectable"));
         },
         [&] { EXPECT_EQ(Form->CurrentEncoderSettings(), changed); }},
        groupRow(a.actDefaultVideoSettings_Avi, &S::Avi, changedSettings, changed, FirstStart, ofAvi),
        groupRow(a.actDefaultVideoSettings_Mpg, &S::Mpg, changedSettings, changed, FirstStart, ofMpg),
        groupRow(a.actDefaultAudioSettings, &S::Audio, changedSettings, changed, FirstStart),
        groupRow(a.actDefaultAdvancedSettings, &S::Advanced, changedSettings, changed, FirstStart),
        groupRow(a.actPasteVideoSettings_Avi, &S::Avi, copiedThenFirstStart(G::AviVideo), FirstStart, changed,
                 ofAvi),
        groupRow(a.actPasteVideoSettings_Mpg, &S::Mpg, copiedThenFirstStart(G::MpgVideo), FirstStart, changed,
                 ofMpg),
        groupRow(a.actPasteAudioSettings, &S::Audio, copiedThenFirstStart(G::Audio), FirstStart, changed),
        groupRow(a.actPasteAdvancedSettings, &S::Advanced, copiedThenFirstStart(G::Advanced), FirstStart,
                 changed),
        {a.actCopyVideoSettings_Avi,
         {MenuBar, SettingsMenu},
         freshCopies,
         copied(G::AviVideo, &S::Avi, changed)},
        {a.actCopyVideoSettings_Mpg,
         {MenuBar, SettingsMenu},
         freshCopies,
         copied(G::MpgVideo, &S::Mpg, changed)},
        {a.actCopyAudioSettings, {MenuBar, SettingsMenu}, freshCopies, copied(G::Audio, &S::Audio, changed)},
        {a.actCopyAdvancedSettings,
         {MenuBar, SettingsMenu},
         freshCopies,
         copied(G::Advanced, &S::Advanced, changed)},
        {a.actSetDefaultEncoderSettings,
         {MenuBar},
         changedSettings,
         [&] {
             // Unlike the rows for single groups, this compares the settings as a whole, page
             // included.
             EXPECT_EQ(Form->CurrentEncoderSettings(), FirstStart);
             EXPECT_EQ(Form->Panels().cbProfileNew->ItemIndex(), 1) << "the defaults item is selected";
         }},
    });
    EXPECT_TRUE(Services.Boxes.empty()) << Services.Boxes.front();
}

// Runs a real conversion of a short clip, writes a script in place of converting, and chooses and
// opens the output folder.
TEST_F(MainWindowCommandEffects, OutputCommandsConvertWriteAScriptAndChooseTheFolder)
{
    StartProgram();
    TMainActions& a = Form->Actions;
    using enum TWay;
    // The empty file is written to create the "in" folder. The clip is then copied over it, which
    // needs overwrite_existing, as copy_file otherwise fails on an existing target.
    const std::string clip = Temp.Write("in/clip.mp4", "");
    fs::copy_file(test_media::TwoSecondClip(), clip, fs::copy_options::overwrite_existing);
    const std::string out = ReadRunOptions(Form->Panels()).OutDir;
    // The clip's own name with the extension .avi, in the folder StartProgram set.
    const std::string output = out + "/clip.avi";
    const std::string script = Temp / "convert.sh";
    const std::string chosen = Temp.MakeDir("chosen");
    // ListFiles will not do here, because it writes files that hold only "x" and a conversion
    // needs a real clip.
    const auto clipListed = [&] {
        List().ClearFileList();
        ASSERT_TRUE(Form->FileAdding().AddToList(clip, true));
        Form->InitControls();
    };

    RunRows({
        {a.actConvert,
         {Key, MenuBar, ToolBar, FileListPopup},
         [&] {
             clipListed();
             // Each way must write the file anew. Expect looks for it without a wait of its own,
             // so the conversion has to be over when RunBy returns.
             fs::remove(output);
         },
         [&] { EXPECT_TRUE(fs::exists(output) && fs::file_size(output) > 0) << "the output was written"; }},
        {a.actSaveBat,
         {MenuBar},
         [&] {
             clipListed();
             // The conversions of the row above left this file behind; only after its removal does
             // its absence show that nothing was converted.
             fs::remove(output);
             fs::remove(script);
             Dialogs.fileAnswers.push_back(TFileDialogAnswer{{script}});
         },
         [&] {
             EXPECT_NE(test_media::ReadAll(script).find(clip), std::string::npos)
                 << "the script converts the clip";
             EXPECT_FALSE(fs::exists(output)) << "nothing converted";
             // The mode must not stay on after the script is written.
             EXPECT_FALSE(BatchOnlyMode);
         }},
        {a.actBrowseOutDir,
         {PanelButton},
         [&] {
             // Starts from another folder, so that the chosen one can only have come from the
             // dialog.
             Form->Panels().edOutDir->SetText(out);
             Dialogs.browseScripts.push_back({{TScriptedFileDialogs::TBrowseStep::Select, chosen},
                                              {TScriptedFileDialogs::TBrowseStep::Ok, ""}});
         },
         [&] { EXPECT_EQ(Form->Panels().edOutDir->Text(), chosen); }},
        {a.actExploreOutDir,
         {PanelButton},
         [&] {
             // Set here and not taken over from the row above, so this row stands on its own.
             Form->Panels().edOutDir->SetText(chosen);
             Shell.Calls.clear();
         },
         [&] { EXPECT_EQ(Shell.Calls, std::vector<std::string>{"open " + chosen}); }},
    });
    EXPECT_TRUE(Services.Boxes.empty()) << Services.Boxes.front();
}

// Each column command shows or hides its own column of the grid, found by the header the user reads, and
// no other.
TEST_F(MainWindowCommandEffects, EachColumnCommandTogglesItsOwnColumn)
{
    StartProgram();
    int commands = 0;
    ForEachMainAction(Form->Actions, [&](TAction* action, const TMainActionSpec& spec) {
        // Skips the commands that belong to no column; the return leaves only this call of the
        // lambda, and the walk goes on.
        if (spec.Column.empty())
            return;
        ++commands;
        SCOPED_TRACE(action->Name());
        TGxCustomColumn* column = ColumnOfCommand(*Grid(), action->Name());
        // On failure this too leaves only the lambda, so the remaining columns are still tested.
        ASSERT_NE(column, nullptr);
        // Twice: hidden if shown, then shown again.
        for (int turn = 0; turn < 2; ++turn) {
            // Taken afresh on each turn and flipped at one index. Comparing all the flags catches
            // a command that also moves another column; the second turn brings the column back to
            // where it began.
            std::vector<bool> expected = ColumnsShown();
            expected[column->Index()] = !expected[column->Index()];
            RunBy(TWay::HeaderPopup, action);
            EXPECT_EQ(ColumnsShown(), expected);
        }
    });
    // Guards against a walk that finds no or too few column commands and so passes with nothing
    // tested. Adding or removing a column command means changing this number.
    EXPECT_EQ(commands, 27);
}

// The commands that do nothing on purpose, with the reason.
TEST_F(MainWindowCommandEffects, CommandsThatDoNothingOnPurpose)
{
    StartProgram();
    TMainActions& a = Form->Actions;
    // Gives the commands something to disturb: one checked and selected row, and one unchecked.
    ListFiles("ab", "x.", {0});
    const std::vector<bool> columns = ColumnsShown();
    const EncoderSettings settings = Form->CurrentEncoderSettings();
    // Compares the list, the columns and the settings with the state taken above, and asserts that
    // no window, message box or shell request came up. It runs after each key, so the trace names
    // the key to blame.
    const auto nothingChanged = [&](const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Names(), "ab");
        EXPECT_EQ(Marks(), "x.");
        EXPECT_EQ(ColumnsShown(), columns);
        EXPECT_EQ(Form->CurrentEncoderSettings(), settings);
        EXPECT_TRUE(Form->Visible());
        // The calls are not cleared in this test, so this covers everything since the start.
        EXPECT_TRUE(Shell.Calls.empty());
        EXPECT_TRUE(Services.Boxes.empty());
        // The casts give the entries one common type, which a braced list in a range-based for
        // needs.
        for (TCustomForm* window :
             {static_cast<TCustomForm*>(Windows.Options), static_cast<TCustomForm*>(Windows.Errors),
              static_cast<TCustomForm*>(Windows.About)})
            EXPECT_FALSE(window->Visible()) << window->Name();
    };

    // F9 names a bottom panel that this window does not have: the key is taken, and nothing happens.
    RunBy(TWay::Key, a.actShowHideBottomPanel);
    nothingChanged("F9");

    // The web pages the program has no address for: their commands are hidden in every menu and on the tool
    // bar, and F1 opens nothing.
    for (TAction* link :
         {a.actHelp, a.actGoToHomePage, a.actGoToDonation, a.actGoToFacebook, a.actGoToTwitter})
        EXPECT_FALSE(link->Visible()) << link->Name();
    // A hidden command can still be reached by its key, so the key is tried as well.
    RunBy(TWay::Key, a.actHelp);
    nothingChanged("F1");

    // Esc closes the program only when the options say so.
    AppParams.EscExit = false;
    // The main window has to be visible still, which nothingChanged checks along with the rest.
    RunBy(TWay::Key, a.actEsc);
    nothingChanged("Esc");
}

} // namespace
