/*
 * Starts the main window and checks its commands from the table of actions out to what the user
 * meets: key presses, tool bar buttons, open menus and the references that some buttons open.
 * Expected names, categories and shortcuts stand in one table, which is compared with the actions
 * the window really holds. Pictures are checked by rendering a bar or popup and counting pixels of
 * the colour belonging to the action's image. What would be opened outside the program goes to a
 * recording shell, and message boxes are read from the services' list. Most tests call Start
 * first, because Form and its actions are used only after it.
 */
#include "app/kit/program_constants.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/frame/main_actions.h"
#include "app/main/frame/web_links.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_panels.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/images/png_image_list.h"
#include "controls/skins/bars/skin_toolbar.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/view.h"
#include "engine/kit/app_params.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "main_window_input.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/keys.h"
#include "platform/gui/windows/window_functions.h"
#include "recording_shell.h"
#include "support/files.h"
#include "support/system_colors.h"
#include "toolbars/menu_test_support.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

// The window's commands: their names, categories and shortcuts, the keys that reach them, their pictures on
// the tool bar and in the menus, and the commands that open references.

namespace {

// One row of the table below. ShortCut is written as ShortCutToText spells it, and an empty text
// stands for no shortcut or no category.
struct TExpectedMainAction
{
    const char* Name;
    const char* Category;
    const char* ShortCut;
};

// Every command but the column and settings-group ones, as the user knows them.
const TExpectedMainAction ExpectedMainActions[] = {
    {"actConvert", "File", "Ctrl+E"},
    {"actSaveBat", "File", ""},
    {"actShowOptions", "File", "F12"},
    {"actStayOnTop", "File", ""},
    {"actMinimizeToTray", "File", "Shift+Ctrl+M"},
    {"actExit", "File", ""},
    {"actShowProgressWindow", "View", "F8"},
    {"actShowHideFileInfo", "View", "F10"},
    {"actShowHideFormErrors", "View", "F11"},
    {"actAddFiles", "File list", "Ctrl+O"},
    {"actAddFolder", "File list", "Ctrl+F"},
    {"actRemoveChecked", "File list", ""},
    {"actClearFileList", "File list", ""},
    {"actCheckAll", "File list", "Ctrl+A"},
    {"actUncheckAll", "File list", ""},
    {"actInvertSelection", "File list", "Ctrl+I"},
    {"actCheckSelected", "File list", ""},
    {"actUncheckSelected", "File list", ""},
    {"actLoadFileList", "File list", "Shift+Ctrl+O"},
    {"actSaveFileList", "File list", "Shift+Ctrl+S"},
    {"actExploreDirectory", "File list", ""},
    {"actLoadProfile", "Encoder", "Ctrl+P"},
    {"actSaveProfile", "Encoder", "Ctrl+S"},
    {"actSetDefaultEncoderSettings", "Encoder", ""},
    {"actShowCmdLine", "Encoder", "F2"},
    {"actToolsInfo", "Encoder", "Shift+Ctrl+I"},
    {"actHelp", "Help", "F1"},
    {"actGoToHomePage", "Help", ""},
    {"actGoToDonation", "Help", ""},
    {"actGoToFacebook", "Help", ""},
    {"actGoToTwitter", "Help", ""},
    {"actCheckUpdate", "Help", "Shift+Ctrl+U"},
    {"actAbout", "Help", "Shift+Ctrl+F1"},
    {"actBrowseOutDir", "", ""},
    {"actExploreOutDir", "", ""},
    {"actShowHideMainWindow", "", ""},
    {"actLoadSelectedProfile", "", ""},
    {"actEsc", "", "Esc"},
    {"actShowHideBottomPanel", "", "F9"},
};

// Null for an item without an action, such as one that only groups or separates, as well as for an
// action of another kind; the loops below skip such items.
TCustomAction* ItemActionOf(const TBarCustomItem* item)
{
    return dynamic_cast<TCustomAction*>(item->Action());
}

// Adds to the main window's fixture a way to look at a menu while it is open.
class MainActions : public MainWindow
{
protected:
    // The menu bar's submenu of that name, opened by its Alt key; while it is open, look runs with the
    // submenu's popup window.
    void WithMenuOpen(const std::string& name, const std::string& altKey,
                      const std::function<void(TBarPopupWindow*, TBarCustomItem*)>& look)
    {
        auto* submenu = dynamic_cast<TBarCustomItem*>(Form->FindComponent(name));
        ASSERT_TRUE(submenu) << name;
        // The keys go to the file list's grid, where the focus would be in use, so the test also
        // covers the way from there to the menu bar.
        TWinControl* focused = Form->FileListView().Grid();
        // The steps are set up before the key is pressed, because they have to run while the menu
        // is open. A failed ASSERT in the first step leaves only that lambda, so the two Esc steps
        // can still close the menu.
        TLoopScript script({{[&] {
                                ASSERT_EQ(OpenPopups().size(), 1u) << name;
                                look(OpenPopups()[0], submenu);
                            }},
                            {[focused] { Press(focused, "Esc"); }},
                            {[focused] { Press(focused, "Esc"); }}});
        Press(focused, altKey);
        Pump();
        // Three steps taken means that look had its turn and both Esc presses were sent; with
        // fewer, the checks inside look might not have run at all.
        EXPECT_EQ(script.StepsTaken(), 3) << name;
        EXPECT_TRUE(OpenPopups().empty());
    }
};

TEST_F(MainActions, NamesAreUniqueAndCategoriesAndShortcutsAreTheKnownOnes)
{
    Start();
    std::set<std::string> names;
    int columns = 0;
    int settingsGroups = 0;
    ForEachMainAction(Form->Actions, [&](TAction* action, const TMainActionSpec& spec) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(names.insert(action->Name()).second) << action->Name() << " twice";
        EXPECT_EQ(action->Name(), spec.Name);
        const std::string& name = action->Name();
        // The settings groups have no mark of their own in the spec, so they are told by the start
        // of their names, as in actCopyAudioSettings. A new command starting with one of these
        // words would be counted here as well.
        const bool groupCommand =
            name.starts_with("actCopy") || name.starts_with("actPaste") || name.starts_with("actDefault");
        // Column commands are taken first, so one of them could not be counted as a settings group
        // too. An action in neither branch is left to the table.
        if (!spec.Column.empty()) {
            ++columns;
            EXPECT_EQ(action->Category(), "Columns") << action->Name();
            EXPECT_EQ(action->ShortCut(), 0) << action->Name();
        } else if (groupCommand) {
            ++settingsGroups;
            EXPECT_EQ(action->Category(), "Encoder") << action->Name();
            EXPECT_EQ(action->ShortCut(), 0) << action->Name();
        }
    });
    // The three counts belong together: 27 column commands, 12 settings-group commands and the 39
    // rows of ExpectedMainActions make 78. A new command has to change the total and either its
    // group's count or the table.
    EXPECT_EQ(names.size(), 78u);
    EXPECT_EQ(columns, 27);
    EXPECT_EQ(settingsGroups, 12);

    for (const TExpectedMainAction& expected : ExpectedMainActions) {
        // Looked up by name among the form's components rather than through Form->Actions, so the
        // command must be findable there as well.
        auto* action = dynamic_cast<TCustomAction*>(Form->FindComponent(expected.Name));
        ASSERT_TRUE(action) << expected.Name;
        EXPECT_EQ(action->Category(), expected.Category) << expected.Name;
        // A shortcut of 0 means none and is compared as an empty text without asking for its
        // spelling.
        EXPECT_EQ(action->ShortCut() ? ShortCutToText(action->ShortCut()) : "", expected.ShortCut)
            << expected.Name;
    }
}

TEST_F(MainActions, EachShortcutRunsItsCommandByAKeyPressButNotWhileTheWindowIsGreyed)
{
    Start();
    CreateSecondaryWindows(*Form); // the windows some commands show are bound with them
    std::map<std::string, int> ran;
    std::vector<std::pair<TAction*, std::string>> keyed;
    ForEachMainAction(Form->Actions, [&](TAction* action, const TMainActionSpec& spec) {
        if (spec.ShortCut.empty())
            return;
        // Every key has its command's work behind it, but F9 (the window has no bottom panel to show or
        // hide) and the keys of web pages the program has no address for (their commands are hidden).
        const bool idle = action == Form->Actions.actShowHideBottomPanel || !action->Visible();
        // This has to come before the handler is replaced below, as afterwards every keyed action
        // has one.
        EXPECT_EQ(static_cast<bool>(action->OnExecute), !idle) << action->Name() << " has a handler";
        // Counted instead of carried out: the commands' own work is tested by its effect elsewhere.
        action->OnExecute = [&ran, name = action->Name()](TObject*) { ++ran[name]; };
        // The key is made from the spec's text, not from the action's own ShortCut value, so a
        // press reaches the command only if the two agree.
        keyed.emplace_back(action, ShortCutAsDriverKey(std::string(spec.ShortCut)));
    });
    // The 21 rows with a shortcut in ExpectedMainActions. The count keeps the two loops below from
    // passing on a list that came out short.
    ASSERT_EQ(keyed.size(), 21u);
    TWinControl* focused = Form->FileListView().Grid();

    for (const auto& [action, key] : keyed) {
        // A command may be disabled in a window that has just started; enabling it leaves the key
        // alone to decide whether it runs.
        action->SetEnabled(true);
        Press(focused, key);
        // Exactly one run: 0 means that the key did not arrive, 2 that it was handled twice.
        // Reading with [] also adds an entry of 0 for a command that did not run.
        EXPECT_EQ(ran[action->Name()], 1) << key << " for " << action->Name();
    }

    // The check after the greyed presses asks whether the map is empty, so the entries of the
    // first pass have to go. From here on only a handler adds one.
    ran.clear();
    Form->DisableAll();
    for (const auto& [action, key] : keyed) {
        // A key no command takes goes on: F10 then enters the menu bar's keyboard mode, as it does anywhere.
        if (key != "F10")
            Press(focused, key);
    }
    // The window is restored before the result is judged, so it does not stay greyed for what
    // follows.
    Form->EnableAll();
    // The text after << is evaluated only when the check fails, and then the map has a first
    // entry.
    EXPECT_TRUE(ran.empty()) << ran.begin()->first << " ran while the window was greyed";
}

TEST_F(MainActions, ToolBarButtonsShowTheirActionsPictures)
{
    Start();
    TBarView* view = Form->tbMain->View();
    int probed = 0;
    for (int i = 0; i < Form->tbMain->Items()->Count(); ++i) {
        TBarCustomItem* button = Form->tbMain->Items()->Items(i);
        if (TCustomAction* action = ItemActionOf(button))
            action->SetEnabled(true); // a greyed picture is drawn faded
    }
    // The changes of state are worked through before the bar is painted.
    Pump();
    std::unique_ptr<TBitmap> bar = Render(Form->tbMain);
    SaveScreenshot(*bar, "main_tool_bar", 2);
    for (int i = 0; i < Form->tbMain->Items()->Count(); ++i) {
        TBarCustomItem* button = Form->tbMain->Items()->Items(i);
        TCustomAction* action = ItemActionOf(button);
        if (!action || !action->Visible())
            continue;
        // An assertion, not an expectation, since the index is used below to look up the picture's
        // colour.
        ASSERT_GE(action->ImageIndex(), 0) << button->Name();
        TBarItemViewer* viewer = view->Find(button);
        ASSERT_TRUE(viewer && viewer->Show()) << button->Name();
        const TColor colour = ActionPictureColour(*Form->ilActions, action->ImageIndex());
        // Only pixels inside this button's own rectangle count, so a neighbour's picture cannot
        // stand in for a missing one. The bound is low because a picture has other colours and
        // soft edges besides this one.
        EXPECT_GE(CountPixels(*bar, viewer->BoundsRect(), colour), 8)
            << button->Name() << " shows its picture";
        ++probed;
    }
    // Without a lower bound the test would pass if the loop had skipped all the buttons.
    EXPECT_GE(probed, 6);
}

TEST_F(MainActions, ToolBarButtonsKeepTheirShortCaptionsAfterARunGreyedTheWindow)
{
    Start();
    auto* pin = dynamic_cast<TBarCustomItem*>(Form->FindComponent("btnStayOnTop"));
    auto* add = dynamic_cast<TBarCustomItem*>(Form->FindComponent("btnAdd"));
    ASSERT_TRUE(pin && add);
    // Positions are brought up to date first; otherwise the width could be that of an earlier
    // layout and a changed caption would go unnoticed.
    const auto width = [&] {
        Form->tbMain->View()->ValidatePositions();
        return Form->tbMain->View()->Find(pin)->BoundsRect().Width();
    };
    // The pin button has an empty caption, so taking over its action's caption would make it wider
    // at once.
    const int before = width();
    const std::unique_ptr<TBitmap> beforeRun = Render(Form->tbMain);
    // Greying and restoring change every action's state; the buttons keep the captions the window gave them.
    Form->DisableAll();
    Form->EnableAll();
    Pump();
    EXPECT_EQ(width(), before);
    // The captions are checked by text as well, since btnAdd is deliberately shorter than the
    // command behind it.
    EXPECT_EQ(add->Caption(), "Add");
    EXPECT_EQ(dynamic_cast<TBarCustomItem*>(Form->FindComponent("btnConvert"))->Caption(), "Convert");
    const std::unique_ptr<TBitmap> afterRun = Render(Form->tbMain);
    SaveScreenshot(*afterRun, "main_tool_bar_after_a_run");
    // Not a single pixel may differ, which also covers pictures that stayed faded and buttons that
    // moved.
    EXPECT_EQ(PixelsThatDiffer(*beforeRun, *afterRun), 0) << "the bar looks as it did before the run";
}

TEST_F(MainActions, MenusShowTheirCommandsWithPictures)
{
    Start();
    const std::pair<const char*, const char*> menus[] = {
        {"mnuFile", "A-f"}, {"mnuFileList", "A-l"}, {"mnuEncoder", "A-e"}, {"mnuHelp", "A-h"}};
    for (const auto& [name, altKey] : menus) {
        const std::string menu = name;
        WithMenuOpen(menu, altKey, [&](TBarPopupWindow* popup, TBarCustomItem* submenu) {
            std::unique_ptr<TBitmap> picture = RenderPopups();
            SaveScreenshot(*picture, "main_menu_" + menu);
            int pictures = 0;
            for (int i = 0; i < submenu->Count(); ++i) {
                TBarCustomItem* item = submenu->Items(i);
                TCustomAction* action = ItemActionOf(item);
                // A disabled command is passed over because its picture is drawn faded and the
                // colour would not be found.
                if (!action || !action->Visible() || !action->Enabled() || action->ImageIndex() < 0)
                    continue;
                const TRect entry = EntryInPicture(popup, item);
                // The picture sits in a square at the entry's left end, as wide as the entry is
                // high. For an entry 22 pixels high that is its first 22 columns, so the caption's
                // pixels do not count.
                const TRect square{entry.Left, entry.Top, entry.Left + entry.Height(), entry.Bottom};
                const TColor colour = ActionPictureColour(*Form->ilActions, action->ImageIndex());
                EXPECT_GT(PixelCount(*picture, square, colour), 0) << action->Name() << " in " << menu;
                ++pictures;
            }
            // At least one picture has to have been looked at, or the menu proves nothing.
            EXPECT_GT(pictures, 0) << menu;
        });
    }
}

TEST_F(MainActions, WebLinksWithoutAnAddressAreHiddenAndTheOthersOpenTheirPage)
{
    // opened lists the calls the shell should have received, so the empty list in the first row
    // says that nothing is opened.
    const struct
    {
        const char* address;
        bool visible;
        std::vector<std::string> opened;
    } table[] = {
        {"", false, {}},
        {"https://example.org/quick-start", true, {"open https://example.org/quick-start"}},
    };
    for (const auto& row : table) {
        // A new recorder for each row, so its calls are those of this row alone.
        TRecordingShell shell;
        auto action = std::make_unique<TAction>(nullptr);
        BindWebLink(*action, row.address);
        EXPECT_EQ(action->Visible(), row.visible) << row.address;
        // The action is run even when hidden: it must open nothing by itself, not merely be out of
        // sight.
        action->Execute();
        EXPECT_EQ(shell.Calls, row.opened) << row.address;
    }

    // The program's own links: a link without an address shows nowhere.
    Start();
    // The test compares visibility with whether the address is empty, so it holds whichever
    // addresses the program is built with.
    const TWebAddresses& web = WebAddresses();
    const std::pair<TAction*, std::string_view> links[] = {{Form->Actions.actHelp, web.QuickStartGuide},
                                                           {Form->Actions.actGoToHomePage, web.HomePage},
                                                           {Form->Actions.actGoToDonation, web.Donation},
                                                           {Form->Actions.actGoToFacebook, web.Facebook},
                                                           {Form->Actions.actGoToTwitter, web.Twitter}};
    for (const auto& [action, address] : links)
        EXPECT_EQ(action->Visible(), !address.empty()) << action->Name();
    // The button and the panel's info button are checked apart from the actions, because a hidden
    // action is of little use if a control for it still shows.
    auto* homeButton = dynamic_cast<TBarCustomItem*>(Form->FindComponent("btnHomePage"));
    ASSERT_TRUE(homeButton);
    EXPECT_EQ(homeButton->Visible(), !web.HomePage.empty());
    EXPECT_EQ(Form->Panels().btnInfoFourcc->Visible(), !web.VideoTagReference.empty());
}

TEST_F(MainActions, AudioBitrateInfoWritesTheTableAndOpensIt)
{
    Start();
    TRecordingShell shell;
    ClickControl(Form->Panels().btnInfoAudioBitrates);

    const std::string fileName = AppParams.AudioBitratesTxt;
    EXPECT_EQ(shell.Calls, std::vector<std::string>{"open " + fileName});
    // If the file is missing, getline leaves first empty and the check below fails, so no separate
    // test of its existence is needed.
    std::ifstream written(fileName);
    std::string first;
    std::getline(written, first);
    EXPECT_FALSE(first.empty()) << "the table was written";
    EXPECT_TRUE(Services.Boxes.empty());
}

TEST_F(MainActions, AudioBitrateInfoThatCannotBeWrittenIsReportedAndOpensNothing)
{
    // The start comes before the folder is made, so the path read from AppParams is the one the
    // click will use.
    Start();
    TRecordingShell shell;
    // A folder where the file would go: the table cannot be written.
    std::filesystem::create_directories(AppParams.AudioBitratesTxt);
    ClickControl(Form->Panels().btnInfoAudioBitrates);

    // Asserted, because the next line reads the first box.
    ASSERT_EQ(Services.Boxes.size(), 1u) << "the failure is reported";
    EXPECT_NE(Services.Boxes[0].find(AppParams.AudioBitratesTxt), std::string::npos) << Services.Boxes[0];
    EXPECT_TRUE(shell.Calls.empty());
}

TEST_F(MainActions, EncoderHelpOpensTheLongHelpBesideTheEncoderWhenThereIsOne)
{
    Start();
    const std::string folder = Temp.MakeDir("encoder");
    const std::string encoder = folder + "/ffmpeg";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // its permissions are set.
    std::ofstream(encoder) << "#!/bin/sh\n";
    std::filesystem::permissions(encoder, std::filesystem::perms::owner_all);
    // The help file is named after the encoder: "ffmpeg" gives "ffmpeg_HELP_long.txt" in the same
    // folder.
    const std::string help = folder + "/ffmpeg_HELP_long.txt";

    // The pass without the file has to come first, as the file written in the second pass stays
    // there.
    for (const bool present : {false, true}) {
        if (present)
            std::ofstream(help) << "options\n";
        TRecordingShell shell;
        AppParams.ffmpeg = encoder;
        // The button lies below the advanced settings' visible part: its handler, as its click runs it.
        Form->btnFFParamsClick(Form->Panels().btnFFParams);
        EXPECT_EQ(shell.Calls,
                  present ? std::vector<std::string>{"open " + help} : std::vector<std::string>{})
            << (present ? "with" : "without") << " the help file";
    }
}

} // namespace

// The menu bar and the tool bar are made before the window first shows; they must reach the screen with it,
// not only a picture painted of the window.
TEST_F(MainActions, BarsReachTheScreenWithTheWindow)
{
    Start();
    // Read from the screen, where Render would paint the window anew and show the bars even if
    // they had never appeared.
    const std::unique_ptr<TBitmap> screen = ScreenBitmap(Form);
    TCanvas& canvas = *screen->Canvas();
    for (TQvToolbar* bar : {Form->tbMainMenu, Form->tbMain}) {
        SCOPED_TRACE(bar->Name());
        EXPECT_TRUE(IsWindowVisible(bar->Handle()));
        // The captions' dark text along the bar's middle row.
        const TPoint origin = Form->ScreenToClient(bar->ClientToScreen({0, 0}));
        const int y = origin.Y + bar->Height() / 2;
        int dark = 0;
        for (int x = 0; x < 300; ++x) {
            // A pixel counts as dark when red, green and blue are all below 100: 0x202020 has 32
            // in each and counts, while 0x0000FF has 255 in its lowest byte and does not.
            // ColorToRGB comes first so that the bytes really are colour parts.
            const TColor c = ColorToRGB(canvas.Pixels(x, y));
            dark += (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100;
        }
        // A few dark pixels are enough for text, while a bar left blank on a light background has
        // none.
        EXPECT_GT(dark, 5);
    }
}
