#include "app/main/settings/settings_panels.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/pages/page_control.h"
#include "controls/pack/panels/flip_panel.h"
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/items/items.h"
#include "engine/kit/app_params.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "main_window_input.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/window_functions.h"
#include "recording_shell.h"

#include <typeinfo>

// The settings of the main window reached and changed from the keyboard alone.

namespace {

class MainWindowKeyboard : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Start();
    }
    // The control that has the keyboard.
    static TWinControl* Focused() { return FindControl(GetFocus()); }
    // Gives the control the focus and presses the keys where the focus then is, one after another.
    static void PressFrom(TWinControl* control, const std::vector<std::string>& keys)
    {
        control->SetFocus();
        Pump();
        for (const std::string& key : keys) {
            Press(Focused(), key);
            Pump();
        }
    }
    // Whether the second picture has a dotted line the first does not: in some row, ten changed pixels in a
    // row, each two apart with an unchanged one between.
    static bool HasNewDottedLine(TBitmap& before, TBitmap& after)
    {
        const auto dot = [&](int x, int y) {
            return before.Canvas()->Pixels(x, y) != after.Canvas()->Pixels(x, y) &&
                   before.Canvas()->Pixels(x + 1, y) == after.Canvas()->Pixels(x + 1, y);
        };
        for (int y = 0; y < after.Height(); ++y)
            for (int parity = 0; parity < 2; ++parity)
                for (int x = parity, dots = 0; x + 1 < after.Width(); x += 2)
                    if ((dots = dot(x, y) ? dots + 1 : 0) >= 10)
                        return true;
        return false;
    }
    TOutputFormat OutputFormat() const { return Form->CurrentEncoderSettings().OutputFormat; }
};

} // namespace

// The open page decides the output format: the keys that switch it choose MPG and AVI.
TEST_F(MainWindowKeyboard, TheKeysThatSwitchThePageChooseTheOutputFormat)
{
    TSettingsPanels& p = Form->Panels();
    ASSERT_EQ(OutputFormat(), ofAvi);
    const struct
    {
        TWinControl* From;
        std::vector<std::string> Keys;
        TOutputFormat Format;
    } ways[] = {
        {p.pcVideoFormat, {"Right"}, ofMpg},          {p.pcVideoFormat, {"Left"}, ofAvi},
        {p.cbAviVideoCodec, {"C-Tab"}, ofMpg},        {p.cbMpgVideo, {"CS-Tab"}, ofAvi},
        {p.cbAviVideoCodec, {"C-PgDn"}, ofMpg},       {p.cbMpgVideo, {"C-PgUp"}, ofAvi},
        {p.pcVideoFormat, {"C-Tab", "C-Tab"}, ofAvi},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Keys.front() + " from " + typeid(*way.From).name());
        PressFrom(way.From, way.Keys);
        EXPECT_EQ(OutputFormat(), way.Format);
    }
}

// The controls that the user reached only with the mouse: Tab reaches them from the control before them, and
// their keys do their work.
TEST_F(MainWindowKeyboard, TheBarsButtonsAndTheirKeysDoTheirWork)
{
    TSettingsPanels& p = Form->Panels();
    const auto tabFrom = [](TWinControl* before, TWinControl* reached) {
        PressFrom(before, {"Tab"});
        EXPECT_EQ(Focused(), reached);
    };

    // The volume by the arrows and a page.
    tabFrom(p.cbAudioChannels, p.tbAudioVolume);
    PressFrom(p.tbAudioVolume, {"Right", "Right", "PgUp"});
    EXPECT_EQ(Form->CurrentEncoderSettings().Audio.Volume, 132);

    // Space on the brightness check box enables the bar after it, which End takes to its end.
    tabFrom(p.chBrightness, p.chSaturation); // a disabled bar is passed over
    PressFrom(p.chBrightness, {"Space", "Tab", "End"});
    EXPECT_EQ(Form->CurrentEncoderSettings().Advanced.BrightnessValue, 20);

    // The Info button opens its reference.
    TRecordingShell shell;
    tabFrom(p.cbAudioBitrate, p.btnInfoAudioBitrates);
    PressFrom(p.btnInfoAudioBitrates, {"Enter"});
    EXPECT_EQ(shell.Calls, std::vector<std::string>{"open " + AppParams.AudioBitratesTxt});

    // The "..." button opens its menu, whose command then runs.
    EncoderSettings s = Form->CurrentEncoderSettings();
    s.Avi.Bitrate = ComboText::Typed("1234");
    Form->SetCurrentEncoderSettings(s);
    tabFrom(Form->fpConversionSettings, p.sbtnVideoSettings);
    auto* menu = dynamic_cast<TQvPopupMenu*>(Form->FindComponent("popVideoSettings"));
    ASSERT_NE(menu, nullptr);
    ChooseMenuEntry(menu->Items(), Form->Actions.actDefaultVideoSettings_Avi,
                    [] { Press(Focused(), "Space"); });
    EXPECT_EQ(Form->CurrentEncoderSettings().Avi.Bitrate, DefaultEncoderSettings(0).Avi.Bitrate);

    // The bar of the conversion settings folds and opens them.
    tabFrom(p.rbOutDirIsInDir, Form->fpConversionSettings);
    Press(Focused(), "Space");
    EXPECT_FALSE(Form->fpConversionSettings->Expanded());
    Press(Focused(), "Enter");
    EXPECT_TRUE(Form->fpConversionSettings->Expanded());
}

// Each kind of control that the keyboard reaches shows that it has the focus: a dotted frame appears on it
// as the focus comes, without anything else painting it.
TEST_F(MainWindowKeyboard, AFocusedControlShowsItsFocus)
{
    TSettingsPanels& p = Form->Panels();
    const std::pair<const char*, TWinControl*> controls[] = {
        {"the conversion settings bar", Form->fpConversionSettings},
        {"a \"...\" button", p.sbtnVideoSettings},
        {"the format pages", p.pcVideoFormat},
        {"an Info button", p.btnInfoAudioBitrates},
        {"the volume", p.tbAudioVolume},
        {"a push button", p.btnLoadProfile},
    };
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        p.chKeepDates->SetFocus();
        Pump();
        const std::unique_ptr<TBitmap> before = ScreenBitmap(control);
        control->SetFocus();
        Pump();
        const std::unique_ptr<TBitmap> focused = ScreenBitmap(control);
        SaveScreenshot(*focused, std::string("main_window_focused_") + typeid(*control).name(), 3);
        EXPECT_TRUE(HasNewDottedLine(*before, *focused)) << "a dotted frame shows";
    }
    p.tbAudioVolume->SetFocus();
    Pump();
    SaveScreenshot(*Render(Form), "main_window_focus_on_the_volume");
}
