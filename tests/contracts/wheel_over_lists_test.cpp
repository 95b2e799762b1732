/*
 * Runs one parameterised test over a table of list and spin controls. For each row the fixture
 * opens a form with a scroll box, has Make put the control into it, adds tall content so that the
 * box can scroll, and places a second focusable panel outside the box. The test sends one notch
 * while that panel has the focus and one while the control has it, comparing what Value reads with
 * the reading taken at the start. A further kind of control needs only another row.
 */
#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/scroll_box.h"
#include "controls/grid/editors/spin_cell_edit.h"
#include "controls/grid/edits6/combo_box6.h"
#include "controls/grid/edits6/font_combo_box6.h"
#include "controls/grid/edits6/spin_edit6.h"
#include "controls/skins/controls/skin_combo_box.h"
#include "controls/skins/controls/spin_edit.h"
#include "gui_driver.h"
#include "platform/gui/standard/combo_box.h"
#include "platform/gui/standard/panels.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

// The wheel steps only a control that has the keyboard or its list open. Every list and spin edit of the
// windows, in a scroll box the user scrolls with the wheel: a control the pointer only passes over keeps its
// value and the box scrolls on under it; given the keyboard, a control that steps with the wheel steps.

namespace {

// The test sends it negated, towards the user: a box at position 0 and a list on item 0 can both
// move that way.
constexpr int Notch = 120; // one notch, away from the user

struct WheelCase
{
    const char* Name;
    // Makes the control in the box; what it shows is its value.
    std::function<TWinControl*(TWinControl* box)> Make;
    std::function<std::string(TWinControl*)> Value;
    // A false row is still tested with the keyboard, and its value must then stay the same.
    bool StepsWhenFocused;
};

// At y 40 and 22 or 24 high, the control ends by 64, inside the box's 150 and above the panel that
// starts at 100.
template <typename T> T* Place(TWinControl* box, int height = 22)
{
    auto* control = new T(box);
    control->SetParent(box);
    control->SetBounds(10, 40, 200, height);
    return control;
}

template <typename Combo> TWinControl* ListOfThree(TWinControl* box)
{
    auto* combo = Place<Combo>(box);
    combo->SetStyle(csDropDownList);
    for (const char* item : {"Auto", "5", "10"})
        combo->Items()->Add(item);
    combo->SetItemIndex(0);
    return combo;
}

// The cast gives null for a control that is not a TCustomComboBox, so the 6-series rows read their
// index through TGxComboBox6 instead.
std::string ItemOf(TWinControl* control)
{
    return std::to_string(dynamic_cast<TCustomComboBox*>(control)->ItemIndex());
}

std::string TextOf(TWinControl* control)
{
    return control->Text();
}

const WheelCase Cases[] = {
    {"the platform's list", ListOfThree<TComboBox>, ItemOf, true},
    {"the skinned list", ListOfThree<TQvComboBox>, ItemOf, true},
    {"the list with a label", ListOfThree<TVezComboBox>, ItemOf, true},
    {"the 6-series list",
     [](TWinControl* box) -> TWinControl* {
         auto* combo = Place<TGxComboBox6>(box);
         combo->Items()->SetText("Auto\r\n5\r\n10");
         combo->SetItemIndex(0);
         return combo;
     },
     [](TWinControl* c) { return std::to_string(dynamic_cast<TGxComboBox6*>(c)->ItemIndex()); }, true},
    {"the font list",
     [](TWinControl* box) -> TWinControl* {
         // No items are added here; the expected step relies on the control bringing at least two
         // of its own.
         auto* combo = Place<TGxFontComboBox6>(box);
         combo->SetItemIndex(0);
         return combo;
     },
     [](TWinControl* c) { return std::to_string(dynamic_cast<TGxComboBox6*>(c)->ItemIndex()); }, true},
    {"the cell spin editor",
     [](TWinControl* box) -> TWinControl* {
         auto* edit = Place<TGxSpinEdit>(box, 24);
         edit->SetText("8");
         return edit;
     },
     TextOf, true},
    {"the skinned spin edit",
     [](TWinControl* box) -> TWinControl* {
         auto* edit = Place<TQvSpinEdit>(box);
         edit->SpinOptions()->SetMaxValue(100);
         edit->SetValue(8);
         return edit;
     },
     TextOf, false},
    {"the 6-series spin edit",
     [](TWinControl* box) -> TWinControl* {
         auto* edit = Place<TGxSpinEdit6>(box);
         edit->SetValue(8);
         return edit;
     },
     TextOf, false},
};

class WheelOverLists : public testing::TestWithParam<WheelCase>
{
protected:
    void SetUp() override
    {
        form = ShowTestForm(320, 200);
        box = new TVezScrollBox(form);
        box->SetParent(form);
        box->SetBounds(10, 10, 260, 150);
        // Content three times the box's height below the control.
        auto* tall = new TPanel(form);
        tall->SetParent(box);
        // Reaches down to 550 in a box 150 high, which leaves about 400 to scroll.
        tall->SetBounds(0, 100, 220, 450);
        control = GetParam().Make(box);
        other = new TPanel(form);
        other->SetParent(form);
        other->SetBounds(280, 10, 30, 30);
        other->SetTabStop(true);
        Pump();
    }
    void TearDown() override { form->Free(); }
    // The screen point at the middle of the control, where the pointer stands.
    TPoint OverControl() const
    {
        // Worked out afresh on each call, because the control's place on the screen moves as the
        // box scrolls.
        return control->ClientToScreen({control->Width() / 2, control->Height() / 2});
    }
    int Scrolled() const { return box->VertScrollBar()->Position(); }

    TForm* form = nullptr;
    TVezScrollBox* box = nullptr;
    TWinControl* control = nullptr;
    TPanel* other = nullptr;
};

} // namespace

TEST_P(WheelOverLists, APassingPointerScrollsTheBoxAndTheKeyboardStepsTheControl)
{
    const WheelCase& c = GetParam();
    const std::string before = c.Value(control);
    other->SetFocus();
    Pump();
    ASSERT_FALSE(control->Focused());
    ASSERT_GT(box->VertScrollBar()->Range(), box->ClientHeight()) << "the box scrolls";
    ASSERT_EQ(Scrolled(), 0);

    WheelAtScreenPoint(control, OverControl(), -Notch);
    Pump();
    EXPECT_EQ(c.Value(control), before) << "the wheel stepped a control the pointer only passed over";
    EXPECT_GT(Scrolled(), 0) << "the box did not scroll under the control";

    // The first notch moved the control along with the content; going back to 0 returns it to
    // where it was placed, in view for the second notch.
    box->VertScrollBar()->SetPosition(0);
    control->SetFocus();
    Pump();
    ASSERT_TRUE(control->Focused());
    WheelAtScreenPoint(control, OverControl(), -Notch);
    Pump();
    if (c.StepsWhenFocused)
        EXPECT_NE(c.Value(control), before) << "the wheel did not step the control that has the keyboard";
    else
        EXPECT_EQ(c.Value(control), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WheelOverLists, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<WheelCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique, so "the 6-series list" becomes
                             // the6serieslist. Two rows must differ in more than spaces and
                             // punctuation.
                             std::string name;
                             for (const char* p = info.param.Name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });
