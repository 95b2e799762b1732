#include "app/main/settings/settings_panels.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/pack/pages/page_control.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/windows/window_functions.h"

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
