#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/edits/boxes/scroll_box.h"
#include "gui_driver.h"
#include "main_window_fixture.h"

// The wheel over the settings panels scrolls them and chooses nothing: a closed list the pointer comes over
// while the user scrolls keeps its choice, and what the next run reads is what the user chose. A list the
// user gave the keyboard to steps with the wheel.

namespace {

constexpr int NotchDown = -120;
constexpr int Notches = 8;

class WheelOverSettings : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Start();
        FitToScreen();
    }
    static void ExpectClosedAndUnfocused(TVezComboBox* list)
    {
        ASSERT_FALSE(list->Focused());
        ASSERT_FALSE(list->DroppedDown());
    }
};

} // namespace

// Eight notches from the advanced settings' "Resolution" caption: the first brings the Resolution list under
// the pointer, and the other seven, which would have stepped it to "320 x 240 - QVGA", scroll on past it; the
// list keeps "Auto".
TEST_F(WheelOverSettings, ScrollingTheAdvancedPanelPastTheResolutionListKeepsItsChoice)
{
    TSettingsPanels& p = Form->Panels();
    const EncoderSettings chosen = ReadEncoderSettings(p);
    ASSERT_EQ(p.cbResolution->Text(), "Auto");
    ASSERT_EQ(p.gbResolution->Caption(), "Resolution");
    ASSERT_NO_FATAL_FAILURE(ExpectClosedAndUnfocused(p.cbResolution));
    TControlScrollBar& bar = *p.sboxAdvanced->VertScrollBar();
    ASSERT_EQ(p.cbResolution->Items()->IndexOf("320 x 240 - QVGA"), 7);
    ASSERT_GT(bar.Range(), p.sboxAdvanced->ClientHeight() + Notches * 24) << "the panel scrolls far enough";
    ASSERT_EQ(bar.Position(), 0);
    // The pointer on the caption, in the group's frame above its list.
    const TPoint pointer = p.gbResolution->ClientToScreen({30, 5});
    ASSERT_LT(pointer.Y, p.cbResolution->ClientToScreen({0, 0}).Y);

    const TPoint listBefore = p.cbResolution->ClientToScreen({0, 0});
    WheelAtScreenPoint(Form, pointer, NotchDown);
    Pump();
    const TPoint list = p.cbResolution->ClientToScreen({0, 0});
    ASSERT_LT(list.Y, listBefore.Y) << "the first notch scrolled the panel";
    ASSERT_TRUE(list.Y <= pointer.Y && pointer.Y < list.Y + p.cbResolution->Height())
        << "the list is under the pointer";
    const int scrolledByOne = bar.Position();
    for (int notch = 2; notch <= Notches; ++notch) {
        WheelAtScreenPoint(Form, pointer, NotchDown);
        Pump();
    }
    EXPECT_EQ(p.cbResolution->Text(), "Auto") << "the list took the notches it was scrolled past with";
    EXPECT_EQ(bar.Position(), Notches * scrolledByOne) << "the panel stopped scrolling under the list";
    EXPECT_TRUE(ReadEncoderSettings(p) == chosen) << "the next run converts other settings";

    // Given the keyboard, the list steps with the wheel.
    p.cbResolution->SetFocus();
    Pump();
    WheelAtScreenPoint(Form, p.cbResolution->ClientToScreen({40, 10}), NotchDown);
    Pump();
    EXPECT_EQ(p.cbResolution->ItemIndex(), 1);
}

// One notch over the video's Frames/sec list, which the user never clicked: it keeps "Auto".
TEST_F(WheelOverSettings, ANotchOverFramesPerSecondKeepsAuto)
{
    TSettingsPanels& p = Form->Panels();
    const EncoderSettings chosen = ReadEncoderSettings(p);
    ASSERT_TRUE(p.cbAviVideoFPS->Showing());
    ASSERT_EQ(p.cbAviVideoFPS->Text(), "Auto");
    ASSERT_NO_FATAL_FAILURE(ExpectClosedAndUnfocused(p.cbAviVideoFPS));

    WheelAtScreenPoint(Form, p.cbAviVideoFPS->ClientToScreen({20, 10}), NotchDown);
    Pump();
    EXPECT_EQ(p.cbAviVideoFPS->Text(), "Auto");
    EXPECT_TRUE(ReadEncoderSettings(p) == chosen) << "the next run converts other settings";
}
