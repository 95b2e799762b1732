#include "app/about/form_about.h"
#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "app/options/form_options.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/progress_bar.h"
#include "controls/grid/data_grid/custom_grid.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/grid/edits6/font_combo_box6.h"
#include "controls/grid/edits6/popup_control6.h"
#include "controls/memo/control/vez_custom_memo.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/labels/html_text_label.h"
#include "controls/pack/labels/link_label.h"
#include "controls/pack/pages/page_control.h"
#include "controls/pack/panels/flip_panel.h"
#include "controls/skins/controls/spin_edit.h"
#include "engine/forms/form_progress.h"
#include "engine/kept/run_options.h"
#include "engine/tools/work_beside_windows.h"
#include "gui_driver.h"
#include "loop_script.h"
#include "main_window_fixture.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/window_functions.h"
#include "recording_shell.h"
#include "screen_reader.h"
#include "scripted_file_dialogs.h"

#include <filesystem>
#include <functional>
#include <typeinfo>

// The program's windows read as a screen reader reads them, through the toolkit's accessibility: every
// control a user sees is named, with its role, states and value, and what a reader asks of a control is done
// as a click does it. The file lists and the logs are drawn by the program itself and stay as they are.

namespace {

class ScreenReader : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Start();
        Windows = CreateSecondaryWindows(*Form);
    }
    TForm* Window(const std::string& name) const
    {
        for (const auto& [windowName, form] : EveryWindow(Windows))
            if (windowName == name)
                return form;
        ADD_FAILURE() << "no window " << name;
        return Form;
    }
    // The part of the shown window a reader finds by that name and role; an empty node, and a failure, when
    // there is none.
    static TReaderNode Part(TWinControl& window, const std::string& name, int role = 0)
    {
        const TReaderNode tree = ReadWindow(window);
        const TReaderNode* part = tree.Find(name, role);
        EXPECT_NE(part, nullptr) << "no part named \"" << name << "\" of role " << role;
        return part ? *part : TReaderNode{};
    }
    static void ShowWindow(TForm& window)
    {
        if (!window.Visible()) {
            window.Show();
            Pump();
        }
    }

    TSecondaryWindows Windows;
};

// What the program draws itself and leaves as it is: the file lists and the logs.
bool OwnDrawing(TWinControl& control)
{
    return dynamic_cast<TGxCustomGrid*>(&control) || dynamic_cast<TVezCustomMemo*>(&control);
}

// What a sighted user meets in a window below its menu bar and tool bar, and how much of it a reader meets:
// the controls and the parts a control draws itself (page tabs, links), those a reader finds named with a
// role of their own, those a user can use now (enabled, taking a click, keys or a number) and those of them
// a reader can press, toggle, set or type into.
struct TWindowCensus
{
    int Seen = 0;
    int Named = 0;
    int Usable = 0;
    int Operated = 0;
    std::vector<std::string> Missed; // what a reader misses, for the failure's message

    // A control, or a part of one, a user sees; node is what a reader finds of it (nullptr for nothing).
    void Count(const std::string& what, const TReaderNode* node, bool usable)
    {
        ++Seen;
        const bool named = node && !node->Name.empty() && node->Role != ROLE_SYSTEM_CLIENT;
        Named += named;
        if (!named)
            Missed.push_back(what + " unnamed");
        if (!usable)
            return;
        ++Usable;
        const bool operated =
            node && (!node->Actions.empty() || (node->Role == ROLE_SYSTEM_TEXT && node->Focusable));
        Operated += operated;
        if (!operated)
            Missed.push_back(what + " not operable");
    }
    // The parts of that role under a reader's node of a control, as many as the user sees.
    void CountParts(const std::string& what, const TReaderNode* node, int role, int seen, bool usable)
    {
        std::vector<const TReaderNode*> parts;
        for (const TReaderNode* part : node ? node->All() : std::vector<const TReaderNode*>{})
            if (part->Role == role)
                parts.push_back(part);
        for (int i = 0; i < seen; ++i)
            Count(what + " part " + std::to_string(i),
                  i < static_cast<int>(parts.size()) ? parts[i] : nullptr, usable);
    }
};

// Walks the controls under window that show: the windowed ones a user reaches with Tab or clicks (a radio
// button Tab passes by), the windowless ones but the plain texts, with the page tabs and the links a control
// draws counted one by one. A spin edit's arrows, which a reader reaches through the spin edit, are left out,
// and so are the file lists and the logs the program draws itself.
void TakeCensus(TWinControl& window, const TReaderNode& tree, TWindowCensus& census)
{
    for (int i = 0; i < window.ControlCount(); ++i) {
        TControl& child = *window.Controls(i);
        if (!child.Showing() || child.AccessibleHidden())
            continue;
        const std::string what = typeid(child).name() + (" " + child.Name());
        const TReaderNode* node = tree.FindId(ReaderId(child));
        const bool enabled = child.EffectiveEnabled();
        TWinControl* inner = child.AsWinControl();
        if (auto* pages = dynamic_cast<TKVGxPageControl6*>(&child))
            census.CountParts(what, node, ROLE_SYSTEM_PAGETAB,
                              static_cast<int>(pages->PagesWithTabs().size()), enabled);
        else if (auto* text = dynamic_cast<TVhHTMLText2*>(&child))
            census.CountParts(what, node, ROLE_SYSTEM_LINK, static_cast<int>(text->Links().size()), enabled);
        else if (inner && OwnDrawing(*inner))
            continue;
        else if (inner && (inner->TabStop() || dynamic_cast<TRadioButton*>(inner)))
            census.Count(what, node, enabled);
        else if (!inner && !dynamic_cast<TCustomLabel*>(&child))
            census.Count(what, node, enabled && !dynamic_cast<TVezProgressBar*>(&child));
        else if (auto* link = dynamic_cast<TKvpCustomLinkLabel*>(&child))
            census.Count(what, node, enabled && !link->URL().empty());
        if (inner)
            TakeCensus(*inner, tree, census);
    }
}

// Every window: each control a user sees is in the reader's tree with a name and a role of its own, each one
// a user can use now a reader can operate, and every part a reader can act on has a name. The counts are
// recorded with the test's results.
TEST_F(ScreenReader, EveryControlOfEveryWindowIsNamedAndOperable)
{
    TVideoFileInfo file; // the media window's links go to the file and its folder
    file.FileName = "/media/clip.mp4";
    Windows.FileInfo->UpdateList(file, 1, 1);
    for (const auto& [name, window] : EveryWindow(Windows)) {
        SCOPED_TRACE(name);
        ShowWindow(*window);
        const TReaderNode tree = ReadWindow(*window);
        EXPECT_EQ(tree.Role, ROLE_SYSTEM_WINDOW);
        EXPECT_EQ(tree.Name, window->Caption());
        TWindowCensus census;
        TakeCensus(*window, tree, census);
        EXPECT_GT(census.Seen, 0);
        EXPECT_EQ(census.Named, census.Seen) << testing::PrintToString(census.Missed);
        EXPECT_EQ(census.Operated, census.Usable) << testing::PrintToString(census.Missed);
        RecordProperty(name, std::to_string(census.Seen) + " seen, " + std::to_string(census.Named) +
                                 " named, " + std::to_string(census.Usable) + " usable, " +
                                 std::to_string(census.Operated) + " operated");
        for (const TReaderNode* node : tree.All()) {
            if (!node->Actions.empty()) {
                EXPECT_NE(node->Name, "") << "a part of role " << node->Role << " a reader can act on";
            }
        }
        if (window != Form)
            window->Hide();
    }
}

// A control of each kind as a reader reads it: role, name, value and states.
TEST_F(ScreenReader, ControlsReadWithTheirRolesValuesAndStates)
{
    const struct
    {
        const char* window;
        int role;
        const char* name;
        const char* value; // nullptr: any
        const char* states;
    } parts[] = {
        {"main", ROLE_SYSTEM_PUSHBUTTON, "Stay on top", "", ""}, // named by its hint
        {"main", ROLE_SYSTEM_GROUPING, "Conversion settings", "", "expanded"},
        {"main", ROLE_SYSTEM_COMBOBOX, "Profile:", "The last session settings", ""},
        {"main", ROLE_SYSTEM_PAGETABLIST, "AVI", "", ""},
        {"main", ROLE_SYSTEM_PAGETAB, "AVI", "", "selected"},
        {"main", ROLE_SYSTEM_PAGETAB, "MPG", "", ""},
        {"main", ROLE_SYSTEM_COMBOBOX, "Codec:", "Xvid", ""},
        {"main", ROLE_SYSTEM_TEXT, "Bitrate:", "Auto", ""}, // the edit of an editable list
        {"main", ROLE_SYSTEM_CHECKBUTTON, "2-pass encoding", "", ""},
        {"main", ROLE_SYSTEM_SLIDER, "Volume:", "100", ""},
        {"main", ROLE_SYSTEM_COMBOBOX, "Resolution", "Auto", ""},
        {"main", ROLE_SYSTEM_SPINBUTTON, "Width:", "854", "disabled"},
        {"main", ROLE_SYSTEM_SPINBUTTON, "Top:", "0", ""},
        {"main", ROLE_SYSTEM_SLIDER, "Brightness", "0", "disabled"},
        {"main", ROLE_SYSTEM_COMBOBOX, "Rotate", "180", "disabled"},
        {"main", ROLE_SYSTEM_TEXT, "Additional FFmpeg parameters:", "", ""},
        {"main", ROLE_SYSTEM_RADIOBUTTON, "Output directory = Input directory", "", "checked"},
        {"main", ROLE_SYSTEM_RADIOBUTTON, "Output directory", "", ""},
        {"main", ROLE_SYSTEM_TEXT, "Output directory", nullptr, "disabled"},
        {"main", ROLE_SYSTEM_PUSHBUTTON, "Browse...", "", "disabled"},
        {"main", ROLE_SYSTEM_PUSHBUTTON, "Advanced settings", "", ""}, // the panel's menu button
        {"options", ROLE_SYSTEM_COMBOBOX, "Language", "English", ""},
        {"options", ROLE_SYSTEM_COMBOBOX, "Font name:", "DejaVu Sans", ""},
        {"options", ROLE_SYSTEM_SPINBUTTON, "Font size:", "8", ""},
        {"options", ROLE_SYSTEM_CHECKBUTTON, "Show grid lines", "", "checked"},
        {"options", ROLE_SYSTEM_STATICTEXT, "File analysis:", "", ""},
        {"media", ROLE_SYSTEM_COMBOBOX, "Video stream", "", ""},
        {"media", ROLE_SYSTEM_PUSHBUTTON, "Save...", "", "disabled"},
        {"error_log", ROLE_SYSTEM_PUSHBUTTON, "Clear log", "", ""},
        {"about", ROLE_SYSTEM_LINK, "https://ffmpeg.org", "https://ffmpeg.org", ""},
        {"progress", ROLE_SYSTEM_PROGRESSBAR, "Progress:", "0", ""},
        {"progress", ROLE_SYSTEM_CHECKBUTTON, "Close this window after conversion", "", "checked"},
        {"progress", ROLE_SYSTEM_CHECKBUTTON, "Hide encoder output", "", ""},
        {"tools_info", ROLE_SYSTEM_TEXT, "Tools info", nullptr, "read-only"},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(std::string(part.window) + ": " + part.name);
        TForm& window = *Window(part.window);
        ShowWindow(window);
        const TReaderNode node = Part(window, part.name, part.role);
        if (part.value) {
            EXPECT_EQ(node.Value, part.value);
        }
        EXPECT_EQ(node.States(), part.states);
    }
}

// What a reader asks of a control is what a click does, and a control that takes no click refuses it.
TEST_F(ScreenReader, ActionsDoWhatTheClickDoes)
{
    TSettingsPanels& p = Form->Panels();
    TRecordingShell shell;
    const struct
    {
        const char* window;
        int role;
        const char* name;
        std::string action; // "=N" sets the number N
        std::function<bool()> done;
    } asks[] = {
        {"main", ROLE_SYSTEM_CHECKBUTTON, "2-pass encoding", "Toggle",
         [&] { return p.chAviVideo2Pass->Checked(); }},
        {"main", ROLE_SYSTEM_PAGETAB, "MPG", "Press",
         [&] { return p.pcVideoFormat->ActivePage() == p.tsMpg; }},
        {"main", ROLE_SYSTEM_PAGETAB, "AVI", "Press",
         [&] { return p.pcVideoFormat->ActivePage() == p.tsAvi; }},
        {"main", ROLE_SYSTEM_SPINBUTTON, "Top:", "Increase",
         [&] { return p.spedCropTop->Value() == p.spedCropTop->SpinOptions()->Increment(); }},
        {"main", ROLE_SYSTEM_SLIDER, "Volume:", "=150",
         [&] { return p.lblAudioVolume->Caption() == "1.50x"; }},
        {"main", ROLE_SYSTEM_RADIOBUTTON, "Output directory", "Toggle",
         [&] { return p.rbOutDir->Checked() && p.edOutDir->Enabled(); }},
        {"main", ROLE_SYSTEM_GROUPING, "Conversion settings", "Toggle",
         [&] { return !Form->fpConversionSettings->Expanded(); }},
        {"options", ROLE_SYSTEM_CHECKBUTTON, "Show grid lines", "Toggle",
         [&] { return !Windows.Options->chFileListGridLines->Checked(); }},
        {"about", ROLE_SYSTEM_LINK, "https://zlib.net", "Press",
         [&] { return shell.Calls == std::vector<std::string>{"open https://zlib.net"}; }},
        {"error_log", ROLE_SYSTEM_PUSHBUTTON, "Close", "Press", [&] { return !Windows.Errors->Visible(); }},
        {"media", ROLE_SYSTEM_PUSHBUTTON, "Close", "Press", [&] { return !Windows.FileInfo->Visible(); }},
        {"progress", ROLE_SYSTEM_CHECKBUTTON, "Hide encoder output", "Toggle",
         [&] { return Windows.Progress->chHideEncoderOutput->Checked(); }},
    };
    for (const auto& ask : asks) {
        SCOPED_TRACE(std::string(ask.window) + ": " + ask.name + " " + ask.action);
        TForm& window = *Window(ask.window);
        ShowWindow(window);
        const TReaderNode part = Part(window, ask.name, ask.role);
        if (ask.action.starts_with("="))
            EXPECT_TRUE(SetReaderValue(part, std::stod(ask.action.substr(1))));
        else
            EXPECT_TRUE(DoReaderAction(part, ask.action));
        EXPECT_TRUE(PumpUntil(ask.done));
    }

    // Refused: a disabled control, and an action the control does not offer.
    EXPECT_FALSE(DoReaderAction(Part(*Form, "Width:", ROLE_SYSTEM_SPINBUTTON), "Increase"));
    SetReaderValue(Part(*Form, "Brightness", ROLE_SYSTEM_SLIDER), 5);
    Pump();
    EXPECT_EQ(p.tbBrightness->Position(), 0);
    EXPECT_FALSE(DoReaderAction(Part(*Form, "2-pass encoding", ROLE_SYSTEM_CHECKBUTTON), "Press"));
}

// A list a reader drops down is read item by item, and the item a reader presses is chosen as a click chooses
// it: a combo box's of the main window, the font list's of Options.
TEST_F(ScreenReader, DroppedDownListsAreReadAndChosenFrom)
{
    TVezComboBox* codec = Form->Panels().cbAviVideoCodec;
    TGxFontComboBox6* font = Windows.Options->cbFileListFont;
    const struct
    {
        TForm* window;
        const char* name;
        std::function<TWinControl*()> list;
        const char* item;
        std::function<std::string()> chosen;
    } lists[] = {
        {Form, "Codec:", [&] { return codec->ListControl(); }, "DivX 3 Low-Motion",
         [&] { return codec->Text(); }},
        {Windows.Options, "Font name:", [&]() -> TWinControl* { return font->PopupControl(); },
         "DejaVu Sans Mono", [&] { return font->Text(); }},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        ShowWindow(*list.window);
        ASSERT_TRUE(DoReaderAction(Part(*list.window, list.name, ROLE_SYSTEM_COMBOBOX), "ShowMenu"));
        ASSERT_TRUE(PumpUntil([&] { return list.list() && list.list()->Visible(); }));
        const TReaderNode items = ReadWindow(*list.list());
        EXPECT_EQ(items.Role, ROLE_SYSTEM_LIST);
        EXPECT_EQ(items.Name, list.name);
        const TReaderNode* item = items.Find(list.item, ROLE_SYSTEM_LISTITEM);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(DoReaderAction(*item, "Press"));
        EXPECT_TRUE(PumpUntil([&] { return list.chosen() == list.item; }));
        EXPECT_TRUE(PumpUntil([&] { return !list.list() || !list.list()->Visible(); })) << "the list closed";
    }
}

// A press is done once the reader's call has returned, as a click is: a dialog it opens keeps no reader
// waiting for its answer.
TEST_F(ScreenReader, APressIsDoneAfterTheReadersCallReturned)
{
    Form->Panels().rbOutDir->SetChecked(true);
    TScriptedFileDialogs dialogs;
    dialogs.browseScripts = {{{TScriptedFileDialogs::TBrowseStep::Cancel, ""}}};
    EXPECT_TRUE(DoReaderAction(Part(*Form, "Browse...", ROLE_SYSTEM_PUSHBUTTON), "Press"));
    EXPECT_TRUE(dialogs.browseRequests.empty()) << "the dialog came within the reader's call";
    EXPECT_TRUE(PumpUntil([&] { return dialogs.browseRequests.size() == 1; }));
}

// A reader's toggle of a check box, done once the reader's call has returned, comes after a run has greyed
// the window meanwhile: it does nothing, as a click would not, and the run's settings stay as they were. Once
// the run has ended, the same toggle is done.
TEST_F(ScreenReader, AnActionOnAControlGreyedMeanwhileDoesNothing)
{
    RunOptions options = ReadRunOptions(Form->Panels());
    options.OutDirIsInDir = false;
    options.OutDir = Temp.MakeDir("converted");
    WriteRunOptions(Form->Panels(), options);
    ASSERT_TRUE(Form->FileAdding().AddToList(TransportStreamsNamed(Temp, 1).front(), true));
    Form->InitControls();
    TCheckBox* twoPass = Form->Panels().chAviVideo2Pass;
    ASSERT_FALSE(twoPass->Checked());
    const auto toggle = [this] {
        EXPECT_TRUE(DoReaderAction(Part(*Form, "2-pass encoding", ROLE_SYSTEM_CHECKBUTTON), "Toggle"));
    };

    toggle();
    Form->RunConversion(Form->FileListView());
    Pump();
    EXPECT_TRUE(std::filesystem::exists(Temp / "converted/clip_1.avi")) << "the run converted nothing";
    EXPECT_FALSE(twoPass->Checked()) << "the toggle was done";

    toggle();
    EXPECT_TRUE(PumpUntil([&] { return twoPass->Checked(); }));
}

// A reader hears where the focus goes as Tab moves it, and what changes in the control that has it.
TEST_F(ScreenReader, FocusAndChangesAreHeardWithTheControlsNames)
{
    TSettingsPanels& p = Form->Panels();
    TReaderEvents events;
    TWinControl* list = Form->FileListView().Grid();
    list->SetFocus();
    Pump();
    events.Clear();
    Press(list, "Tab");
    Press(p.cbOutputExists, "Down");
    Press(p.cbOutputExists, "Tab");
    Press(p.cbAfterConversion, "Tab");
    Press(p.chKeepDates, "Space");
    Pump();
    std::vector<std::string> heard;
    for (const TReaderEvents::TEvent& event : events.Events())
        if (event.Kind != "other")
            heard.push_back(event.Kind + " " + std::to_string(event.Part.Role) + " " + event.Part.Name + " " +
                            event.Part.Value + (event.Part.Checked ? " checked" : ""));
    const std::vector<std::string> expected = {
        "focus 46 If output file exists: Rename file", "value 46 If output file exists: Overwrite it",
        "focus 46 After conversion: Do nothing", "focus 44 Keep file dates ",
        "state 44 Keep file dates  checked"};
    EXPECT_EQ(heard, expected);
}

// A reader's press on a tool bar button while the menu bar holds the keyboard (Alt+F, then Esc) closes the
// menu bar, as a click on the button does, and then does what the button does.
TEST_F(ScreenReader, APressWhileTheMenuBarHoldsTheKeyboardIsDone)
{
    TWinControl* list = Form->FileListView().Grid();
    bool answered = false;
    TLoopScript script({{[list] { Press(list, "Esc"); }}, // the File menu closes; the menu bar keeps the keys
                        {[&] { answered = DoReaderAction(Part(*Form, "Options"), "Press"); }}});
    Press(list, "A-f");
    EXPECT_TRUE(answered);
    EXPECT_TRUE(PumpUntil([this] { return Windows.Options->Visible(); })) << "the press opened no Options";
}

// A reader's calls while a work runs beside the window (a file's analysis, a run) are answered as they come,
// within the window's wait, and not one at each turn of it: the work lasts until 40 calls were answered, and
// most of them were answered between the turns.
TEST_F(ScreenReader, CallsAreAnsweredAsTheyComeWhileAWorkRunsBesideTheWindow)
{
    TReaderCalls reader(*Form);
    int answeredInTurns = 0;
    const std::optional<bool> answered =
        WorkBesideWindows<bool>([&] { return reader.WaitForAnswers(40, std::chrono::seconds(30)); },
                                [&] {
                                    const int before = reader.Answered();
                                    Form->ProcessMessages();
                                    answeredInTurns += reader.Answered() - before;
                                },
                                [] { return false; });
    ASSERT_TRUE(answered);
    EXPECT_TRUE(*answered) << "40 calls were not answered within 30 s";
    EXPECT_TRUE(reader.EveryAnswerNamed());
    EXPECT_LT(answeredInTurns, 20) << "the calls waited for the window's turns";
}

} // namespace
