/*
 * Records the order in which the keyboard focus moves through the program's windows and compares
 * it with written lists. Walk() sends the key presses, Focused() tells where the focus went, and
 * Describe() turns that control into a string, so a mismatch prints as readable names. The
 * TabOrder fixture starts the main window and creates the secondary ones before a test begins. A
 * window has to be shown and its messages pumped before it is walked, as the focus is real and not
 * simulated.
 */
#include "app/about/form_about.h"
#include "app/check_update/form_check_update.h"
#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "app/options/form_options.h"
#include "app/text_windows/form_cmd_line.h"
#include "app/text_windows/form_tools_info.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/pages/page_control.h"
#include "controls/pack/panels/flip_panel.h"
#include "controls/skins/controls/spin_edit.h"
#include "engine/forms/form_progress.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/standard/combo_box.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/windows/window_functions.h"

#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <memory>
#include <typeinfo>

// Tab goes round every window as a user reads it, from the top down and from left to right. Each window's
// cycle is walked with Tab presses and its controls named in order: by their names in the window where the
// test knows them, else by their kind and caption.

namespace {

using TNames = std::map<const TWinControl*, std::string>;
using TCycle = std::vector<std::string>;

// The class name of the control's actual type, since typeid on a reference to a polymorphic object
// looks at the object and not at the declared type.
std::string KindOf(const TWinControl& control)
{
    const char* mangled = typeid(control).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer frees it with std::free rather
    // than delete. If it fails the pointer is null and the deleter is not called.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 ? name.get() : mangled;
}

// The name the test gives the control: an editable list's edit part goes by the list's name.
std::string Describe(const TWinControl* control, const TNames& names)
{
    if (!control)
        return "(nothing)";
    // In an editable list the focus sits on the inner edit, whose parent is the list. This step
    // must come before the lookup, because the map holds the list and not its edit.
    if (const auto* combo = dynamic_cast<const TCustomComboBox*>(control->Parent()))
        control = combo;
    if (const auto name = names.find(control); name != names.end())
        return name->second;
    std::string text = KindOf(*control);
    // Buttons need their caption to be told apart, as a window may have several of one class:
    // TKvpPngButton "Copy" and TKvpPngButton "Close". Other controls go by their class alone.
    if (dynamic_cast<const TButtonControl*>(control) || dynamic_cast<const TKvpBasicSpeedButton*>(control))
        text += " \"" + control->Caption() + "\"";
    return text;
}

// The control that holds the keyboard focus, or null, which Describe() reports as "(nothing)".
TWinControl* Focused()
{
    return FindControl(GetFocus());
}

// The controls that the key (Tab or Shift+Tab) visits in the shown window, from the one it reaches first from
// the window itself until the focus comes back to that one; at most limit presses.
TCycle Walk(TCustomForm& window, const TNames& names, const std::string& key = "Tab", int limit = 80)
{
    // Takes the focus off whatever control had it and gives it to the window itself. The walk then
    // starts at the same place however the window was left before, and Shift+Tab starts from the
    // last control.
    window.SetActiveControl(nullptr);
    SetFocus(window.Handle());
    Press(&window, key);
    Pump();
    TWinControl* first = Focused();
    TCycle cycle{Describe(first, names)};
    for (int i = 0; i < limit; ++i) {
        // The key goes to the focused control, as a real key press would. If nothing has the focus
        // it goes to the window, so the walk can go on.
        Press(Focused() ? Focused() : &window, key);
        Pump();
        // Compares the controls and not their names, since two may share a name, such as the spin
        // edits in the options window. With controls A, B and C the presses add B and C, and the
        // third press returns to A and ends the walk.
        if (Focused() == first)
            return cycle;
        cycle.push_back(Describe(Focused(), names));
    }
    // Reached if the focus gets stuck or circles among later controls without the first. The limit
    // must be at least the length of the cycle: the main window's has 52 stops, so 80 leaves room.
    ADD_FAILURE() << "the focus never came back to " << cycle.front();
    return cycle;
}

class TabOrder : public MainWindow
{
protected:
    // The order matters: Start() brings up the main window, and the secondary windows are then
    // created from that form.
    void SetUp() override
    {
        MainWindow::SetUp();
        Start();
        Windows = CreateSecondaryWindows(*Form);
    }
    // Shows the window, walks its cycle and hides it again.
    static TCycle CycleOf(TCustomForm& window)
    {
        window.Show();
        Pump();
        // The names are left empty, so the controls of these windows are described by class and
        // caption.
        TCycle cycle = Walk(window, {});
        window.Hide();
        Pump();
        return cycle;
    }
    // The main window's settings controls by their names.
    TNames MainWindowNames() const
    {
        // A control may be named here without being a stop. "threads", "output in input folder"
        // and "video tags info" are not in the expected cycle; should Tab reach one of them, the
        // mismatch would show its name. A control added to the window but not to this map appears
        // by its class.
        TSettingsPanels& p = Form->Panels();
        return {
            {Form->FileListView().Grid(), "file list"},
            {p.cbOutputExists, "if output exists"},
            {p.cbAfterConversion, "after conversion"},
            {p.chKeepDates, "keep dates"},
            {p.rbOutDirIsInDir, "output in input folder"},
            {p.rbOutDir, "own output folder"},
            {p.edOutDir, "output folder"},
            {p.btnBrowseOutDir, "browse"},
            {p.btnExplore, "explore"},
            {Form->fpConversionSettings, "conversion settings bar"},
            {p.sbtnVideoSettings, "video menu"},
            {p.pcVideoFormat, "format pages"},
            {p.cbAviVideoCodec, "codec"},
            {p.cbAviVideoBitrate, "bitrate"},
            {p.cbAviVideoFPS, "frame rate"},
            {p.cbAviVideoThreads, "threads"},
            {p.cbAviVideoAspect, "aspect"},
            {p.chAviVideo2Pass, "2-pass"},
            {p.chAviVideoDontCopy, "don't copy video"},
            {p.sbtnAudioSettings, "audio menu"},
            {p.cbAudioCodec, "audio codec"},
            {p.cbAudioBitrate, "audio bitrate"},
            {p.btnInfoAudioBitrates, "audio bitrates info"},
            {p.cbAudioSampling, "sampling"},
            {p.cbAudioChannels, "channels"},
            {p.tbAudioVolume, "volume"},
            {p.chAudioDontCopy, "don't copy audio"},
            {p.cbProfileNew, "profile"},
            {p.btnLoadProfile, "load"},
            {p.sbtnAdvancedSettings, "advanced menu"},
            {p.cbAudioTrackNo, "audio track"},
            {p.cbInterlacing, "interlacing"},
            {p.cbResolution, "resolution"},
            {p.spedResWidth, "width"},
            {p.spedResHeight, "height"},
            {p.spedCropTop, "crop top"},
            {p.spedCropBottom, "crop bottom"},
            {p.spedCropLeft, "crop left"},
            {p.spedCropRight, "crop right"},
            {p.chVideoFourcc, "video tag"},
            {p.cbVideoTag, "tag"},
            {p.btnInfoFourcc, "video tags info"},
            {p.chConvertColors, "convert colours"},
            {p.cbConvertColors, "colours"},
            {p.chBrightness, "brightness"},
            {p.tbBrightness, "brightness bar"},
            {p.chSaturation, "saturation"},
            {p.tbSaturation, "saturation bar"},
            {p.chFlipHorizontal, "flip horizontal"},
            {p.chFlipVertical, "flip vertical"},
            {p.chNegative, "negative"},
            {p.chRotate, "rotate"},
            {p.cbRotate, "degrees"},
            {p.btnFFParams, "parameters info"},
            {p.meParams, "parameters"},
        };
    }

    TSecondaryWindows Windows;
};

} // namespace

// Every control of the main window that takes input, with every setting enabled that enables one: the file
// list, the output options, the bar of the conversion settings, the video settings with their format pages,
// the audio settings, the profile row under both, then the advanced settings.
TEST_F(TabOrder, TheMainWindowFromTheTopDown)
{
    // Starts from the current settings and changes just what opens up further controls.
    EncoderSettings s = Form->CurrentEncoderSettings();
    // The custom resolution brings "width" and "height" into the cycle.
    s.Advanced.Resolution = ItemIndex::ResolutionCustom;
    // These four switches come with a control of their own: the tag list, the colour list and the
    // two filter bars.
    s.Advanced.ForceVideoTag = s.Advanced.ConvertColors = s.Advanced.Brightness = s.Advanced.Saturation =
        true;
    // Brings the list of degrees into the cycle.
    s.Advanced.Rotate = true;
    Form->SetCurrentEncoderSettings(s);
    RunOptions options = ReadRunOptions(Form->Panels());
    // With an own output folder chosen, the folder's edit and its "browse" button take part. Of
    // the two radio buttons Tab then stops at the chosen one, so "output in input folder" is
    // missing from the list below.
    options.OutDirIsInDir = false;
    WriteRunOptions(Form->Panels(), options);
    // Comes after both writes, so that it works on the new settings and options, and before the
    // walk, which needs the controls in their final state.
    Form->InitControls();
    Pump();

    const TCycle expected = {"file list",
                             "if output exists",
                             "after conversion",
                             "keep dates",
                             "own output folder",
                             "output folder",
                             "browse",
                             "explore",
                             "conversion settings bar",
                             "video menu",
                             "format pages",
                             "codec",
                             "bitrate",
                             "frame rate",
                             "aspect",
                             "2-pass",
                             "don't copy video",
                             "audio menu",
                             "audio codec",
                             "audio bitrate",
                             "audio bitrates info",
                             "sampling",
                             "channels",
                             "volume",
                             "don't copy audio",
                             "profile",
                             "load",
                             "advanced menu",
                             "audio track",
                             "interlacing",
                             "resolution",
                             "width",
                             "height",
                             "crop top",
                             "crop bottom",
                             "crop left",
                             "crop right",
                             "video tag",
                             "tag",
                             "convert colours",
                             "colours",
                             "brightness",
                             "brightness bar",
                             "saturation",
                             "saturation bar",
                             "flip horizontal",
                             "flip vertical",
                             "negative",
                             "rotate",
                             "degrees",
                             "parameters info",
                             "parameters"};
    const TNames names = MainWindowNames();
    EXPECT_EQ(Walk(*Form, names), expected);

    // Shift+Tab goes the same way back, from the last.
    TCycle back = Walk(*Form, names, "S-Tab");
    // Walking back starts at "parameters" and ends at "file list", so the reversed list must equal
    // the forward one. This catches a control that is reachable in one direction only.
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, expected);
}

// The secondary windows: what they show first, then their buttons from left to right.
TEST_F(TabOrder, TheOtherWindowsFromTheTopDownAndTheirButtonsFromLeftToRight)
{
    // Gives the media information window a file to show before it is walked. The file names no
    // streams, so the cycle expected below begins at the grid without the stream choosers.
    Windows.FileInfo->UpdateList(
        [] {
            TVideoFileInfo file;
            file.FileName = "/media/clip.mp4";
            return file;
        }(),
        1, 1);
    // Short names for the two memo classes, which several rows share. They are class names as
    // KindOf() gives them, so renaming a class changes the expected lists too.
    const std::string memo = "TVezMemo", text = "TMemo";
    const struct
    {
        const char* Window;
        TCustomForm* Form;
        TCycle Expected;
    } windows[] = {
        {"progress",
         Windows.Progress,
         {"TCheckBox \"Hide encoder output\"", "TCheckBox \"Close this window after conversion\"", memo,
          "TKvpPngButton \"Close\""}},
        {"errors",
         Windows.Errors,
         {memo, "TKvpPngButton \"Clear log\"", "TKvpPngButton \"Save log...\"", "TKvpPngButton \"Close\""}},
        {"media information",
         Windows.FileInfo,
         {"TDataGrid", "TKvpPngButton \"Copy\"", "TKvpPngButton \"Save...\"", "TKvpPngButton \"Close\""}},
        {"command line", Windows.CmdLine, {"TKvpMemoEx"}},
        {"tools info", Windows.ToolsInfo, {text, "TKvpPngButton \"Close\""}},
        {"update check",
         Windows.CheckUpdate,
         {text, "TKvpPngButton \"Check now\"", "TKvpPngButton \"Close\""}},
        {"options",
         Windows.Options,
         {"TVezComboBox", "TVezComboBox", "TKvpPngButton \"Create shortcut on the Desktop\"",
          "TGxFontComboBox6", "TGxSpinEdit6", "TGxSpinEdit6", "TVezComboBox", "TCheckBox \"Show grid lines\"",
          "TCheckBox \"Show table footer\"", "TCheckBox \"Show row indicator\"",
          "TCheckBox \"Allow row moving\"", "TCheckBox \"Allow column moving\"",
          "TCheckBox \"Open a file by clicking its icon\"", "TKvpPngButton \"Close\""}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Window);
        // A window with one stop, such as the command line, works as well: the first press in the
        // loop leaves the focus where it was, and the walk ends with that single name.
        EXPECT_EQ(CycleOf(*w.Form), w.Expected);
    }
}

// The media information window on a file with streams to choose from: the video and the audio chooser, left
// to right in the stream panels' headers, come before the stream list below them.
TEST_F(TabOrder, TheMediaInformationWindowWithStreamsToChoose)
{
    TVideoFileInfo file;
    file.FileName = "/media/two of each.mkv";
    // Two streams of each kind give both choosers something to choose from; the codecs filled in
    // below tell what the streams are.
    file.NumberOfVideoStreams = file.NumberOfAudioStreams = 2;
    for (size_t i = 0; i < 2; ++i) {
        file.VideoStreams[i].Codec = "mpeg4";
        file.AudioStreams[i].Codec = "mp2";
    }
    TFormFileInfo& window = *Windows.FileInfo;
    window.UpdateList(file, 1, 1);
    // Tab passes over a disabled control. Stopping here shows that the choosers were not enabled,
    // instead of reporting a confusing difference in the order.
    ASSERT_TRUE(window.VideoStreamChooser()->Enabled());
    ASSERT_TRUE(window.AudioStreamChooser()->Enabled());
    window.Show();
    Pump();
    // The two choosers would otherwise be described by their class, and a swapped pair could go
    // unnoticed. The buttons are left out because their captions already tell them apart.
    const TNames names = {{window.VideoStreamChooser(), "video stream"},
                          {window.AudioStreamChooser(), "audio stream"},
                          {window.StreamGrid(), "stream list"}};
    const TCycle expected = {"video stream",
                             "audio stream",
                             "stream list",
                             "TKvpPngButton \"Copy\"",
                             "TKvpPngButton \"Save...\"",
                             "TKvpPngButton \"Close\""};
    EXPECT_EQ(Walk(window, names), expected);
    // The second walk can follow at once, because Walk() first puts the focus back on the window
    // itself.
    TCycle back = Walk(window, names, "S-Tab");
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, expected);
}

// Each window starts with the keyboard in its first control, as the desktop's own dialogs do: its keys work
// at once, without a Tab first.
TEST_F(TabOrder, EachWindowStartsWithTheKeyboardInItsFirstControl)
{
    TVideoFileInfo file;
    file.FileName = "/media/clip.mp4";
    Windows.FileInfo->UpdateList(file, 1, 1);
    const std::string memo = "TVezMemo", text = "TMemo";
    const struct
    {
        const char* Window;
        TCustomForm* Form;
        std::string First;
    } windows[] = {
        {"progress", Windows.Progress, "TCheckBox \"Hide encoder output\""},
        {"errors", Windows.Errors, memo},
        {"media information", Windows.FileInfo, "TDataGrid"},
        {"command line", Windows.CmdLine, "TKvpMemoEx"},
        {"tools info", Windows.ToolsInfo, text},
        {"update check", Windows.CheckUpdate, text},
        {"options", Windows.Options, "TVezComboBox"},
    };
    // Checked before another window is shown, while the keyboard is still where the start of the
    // program put it.
    EXPECT_EQ(Describe(Focused(), MainWindowNames()), "file list");
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Window);
        w.Form->Show();
        Pump();
        // Reads the focus without a key press and without Walk(), which would clear the active
        // control and so hide what the window chose by itself.
        EXPECT_EQ(Describe(Focused(), {}), w.First);
        // Hidden again before the next round, so that the next window does not have to take the
        // keyboard from this one.
        w.Form->Hide();
        Pump();
    }
}
