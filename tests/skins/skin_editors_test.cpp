/*
 * Checks how a spin edit turns steps and typed text into a value and shows that value again.
 * TQvSpinEditOptions holds the rules on bounds, snapping, number format, prefix and postfix, and
 * reaches its text only through two callbacks, so the first tests can run it with a plain string.
 * The later tests drive real edits on a form with the mouse, keys and focus changes, and with a
 * clock advanced by hand. A value or text that is refused leaves the old value in place.
 */
#include "controls/skins/built_in/built_in_skins.h"
#include "controls/skins/controls/edit_button.h"
#include "controls/skins/controls/spin_edit.h"
#include "controls/skins/paint/edit_painting.h"
#include "gui_driver.h"
#include "manual_clock.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/theme.h"
#include "skin_form_fixture.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The skinned spin edit: its value rules without a window, then the main window's spin edits with their
// keys, buttons, commits and pictures.

namespace {

// The crop values of the main window: 0 to 5000 in steps of 8.
void MakeCropOptions(TQvSpinEditOptions& options)
{
    options.SetIncrement(8);
    // The minimum stays at its default of 0. The maximum is itself a multiple of the step, 625 * 8
    // = 5000, so snapping can land exactly on it.
    options.SetMaxValue(5000);
}

TEST(SpinEditOptions, SnappingStepsOntoTheNextMultipleInsideTheBounds)
{
    struct TCase
    {
        double start;
        bool up;
        double expected;
    };
    // With snapping, 5 goes up to 8 and not to 13, while 8, already a multiple, goes a full step
    // to 16. From 5000 the next multiple would be 5008 and from 0 it would be -8. Both lie outside
    // the bounds, so the value stays.
    const TCase cases[] = {{5, true, 8},       {8, true, 16}, {5, false, 0}, {4998, true, 5000},
                           {5000, true, 5000}, {0, false, 0}, {16, false, 8}};
    for (const TCase& c : cases) {
        TQvSpinEditOptions options;
        MakeCropOptions(options);
        options.SetValue(c.start);
        c.up ? options.ValueInc() : options.ValueDec();
        EXPECT_EQ(options.Value(), c.expected) << c.start << (c.up ? " up" : " down");
    }
}

TEST(SpinEditOptions, AValueOutsideTheBoundsIsIgnoredNotClamped)
{
    TQvSpinEditOptions width;
    width.SetMaxValue(30000);
    width.SetMinValue(2);
    // The default value of 0 falls below the new minimum and moves to 2. The handler is attached
    // after this, so the move is not counted in changes.
    EXPECT_EQ(width.Value(), 2) << "a raised minimum takes the value with it";
    int changes = 0;
    width.OnValueChanged = [&](TObject* sender) {
        EXPECT_EQ(sender, &width);
        ++changes;
    };
    width.SetValue(1);
    width.SetValue(30001);
    EXPECT_EQ(width.Value(), 2);
    EXPECT_EQ(changes, 0);
    width.SetValue(640);
    EXPECT_EQ(width.Value(), 640);
    EXPECT_EQ(changes, 1);
    // Unlike a value set from outside, which is refused, the value already held is pulled to the
    // bound when the bound passes it: 640 becomes 320.
    width.SetMaxValue(320);
    EXPECT_EQ(width.Value(), 320) << "a lowered maximum takes the value with it";

    TQvSpinEditOptions free;
    free.SetValue(-1e6);
    EXPECT_EQ(free.Value(), -1e6) << "equal bounds accept any value";
    // Even with no bounds in force, NaN and infinity are refused and the last real number is kept.
    free.SetValue(NAN);
    free.SetValue(INFINITY);
    EXPECT_EQ(free.Value(), -1e6) << "no number is no value";
}

TEST(SpinEditOptions, AnIncrementOfZeroOrLessStepsNothingAndLargeValuesStepIn64Bits)
{
    for (double increment : {0.0, -8.0}) {
        for (bool snap : {true, false}) {
            TQvSpinEditOptions options;
            // Float is selected first because a switch to the integer type raises an increment
            // that rounds to 0 up to 1, and a zero increment could then not be tried.
            options.SetValueType(spnFloat);
            options.SetIncrement(increment);
            options.SetValueSnap(snap);
            options.SetValue(5);
            options.ValueInc();
            options.ValueDec();
            EXPECT_EQ(options.Value(), 5) << increment << (snap ? " snapping" : "");
        }
    }
    TQvSpinEditOptions large;
    large.SetValue(2147483647);
    // The default increment is 1, so this goes from the largest 32-bit signed integer to the one
    // after it. The step down below does the same at the negative end.
    large.ValueInc();
    EXPECT_EQ(large.Value(), 2147483648.0) << "past the 32-bit range";
    EXPECT_EQ(large.ValueAsInteger(), 2147483648LL);
    large.SetValue(-2147483648.0);
    large.ValueDec();
    EXPECT_EQ(large.Value(), -2147483649.0);
    large.SetValue(1e300);
    large.ValueInc();
    EXPECT_EQ(large.Value(), 1e300) << "a multiple beyond 64 bits is not stepped to";
}

// The options with their text held in a string, as the edit holds it.
struct TTextHolder
{
    // The callbacks capture this, so a holder must stay where it was built: a copy's callbacks
    // would still use the text of the first one.
    TTextHolder()
    {
        options.OnSetText = [this](TObject*, const std::string& value) { text = value; };
        options.OnGetText = [this](TObject*, std::string& value, bool&) { value = text; };
    }
    // Replaces the whole text and has the options read it. They then write the text again in their
    // own format, which is why a test can compare text after this call.
    void Type(const std::string& typed)
    {
        text = typed;
        options.UpdateValueFromText(true);
    }
    TQvSpinEditOptions options;
    std::string text;
};

TEST(SpinEditOptions, TextReadsAndShowsIntegersFixedPointAndHexBetweenPrefixAndPostfix)
{
    struct TCase
    {
        TQvSpinType type;
        std::string prefix, postfix, typed;
        double value;
        std::string shown;
    };
    // Spaces around the number and before the prefix are accepted but not shown again. Text that
    // does not fit the type, such as 12.5 for an integer, ends at 0, where fresh options start.
    // For floats only the display is rounded: 23.976 is kept as the value and shown as 23.98.
    const TCase cases[] = {
        {spnInteger, "", "", "12 ", 12, "12"},
        {spnInteger, "", "px", "12px", 12, "12px"},
        {spnInteger, "w=", "px", " w=640 px", 640, "w=640px"},
        {spnInteger, "", "", "12.5", 0, "0"},
        {spnInteger, "", "", "twelve", 0, "0"},
        {spnInteger, "", "", "", 0, "0"},
        {spnHex, "", "", "ff", 255, "FF"},
        {spnHex, "", "", "xyz", 0, "0"},
        {spnFloat, "", " fps", "23.976 fps", 23.976, "23.98 fps"},
    };
    for (const TCase& c : cases) {
        TTextHolder holder;
        holder.options.SetValueType(c.type);
        holder.options.SetPrefix(c.prefix);
        holder.options.SetPostfix(c.postfix);
        holder.Type(c.typed);
        EXPECT_DOUBLE_EQ(holder.options.Value(), c.value) << c.typed;
        EXPECT_EQ(holder.text, c.shown) << c.typed;
    }
}

TEST(SpinEditOptions, ChangingTheTypeOrDecimalsKeepsTheRules)
{
    TTextHolder holder;
    TQvSpinEditOptions& options = holder.options;
    options.SetValueType(spnFloat);
    options.SetIncrement(0.25);
    options.SetValueType(spnInteger);
    EXPECT_EQ(options.Increment(), 1) << "0.25 rounds to 0 and is raised to 1";
    options.SetDecimal(12);
    // Decimals are limited to 0 to 10, so 12 becomes 10 and -1 becomes 0. This differs from Value,
    // where a number out of range is ignored.
    EXPECT_EQ(options.Decimal(), 10);
    options.SetDecimal(-1);
    EXPECT_EQ(options.Decimal(), 0);
    options.SetValue(255);
    options.SetValueType(spnHex);
    EXPECT_EQ(holder.text, "FF");
    // The fraction is set while the type is hex, and the switch to integer then rounds it. Half to
    // even gives 2, where rounding half up would give 3.
    options.SetValue(2.5);
    options.SetValueType(spnInteger);
    EXPECT_EQ(holder.text, "2") << "rounded half to even";
}

// The main window's spin edits on a form: four crop values and the width and height.
class MainWindowSpinEdits : public SkinFormFixture
{
protected:
    void SetUp() override
    {
        SkinFormFixture::SetUp();
        ShowForm(330, 110);
        for (int i = 0; i < 4; ++i) {
            // The edits are 70 wide and start every 80 pixels, so the last one covers 250 to 320
            // and fits the form's width of 330.
            crops[i] = AddSpinEdit(10 + 80 * i, 10);
            MakeCropOptions(*crops[i]->SpinOptions());
        }
        width = AddSpinEdit(10, 50);
        height = AddSpinEdit(90, 50);
        for (TQvSpinEdit* size : {width, height}) {
            // The crop edits keep a minimum of 0 but these two start at 2, so the tests below can
            // type 1 as a number that is too small.
            size->SpinOptions()->SetMinValue(2);
            size->SpinOptions()->SetMaxValue(30000);
            size->SetValue(2);
        }
        Pump();
    }
    TQvSpinEdit* AddSpinEdit(int left, int top)
    {
        // The form is passed as the owner and frees the edit, so the pointers kept in the fixture
        // must not be deleted.
        auto* edit = new TQvSpinEdit(form);
        edit->SetParent(form);
        edit->SetBounds(left, top, 70, 22);
        edit->SetAlignment(taCenter);
        return edit;
    }
    // A point in the upper or lower half of the edit's spin button.
    static TPoint SpinPoint(TQvSpinEdit* edit, bool up)
    {
        // The point is relative to the button, not to the edit or the form, so it has to be used
        // with mouse calls aimed at the button.
        const TQvSpinButton* button = edit->SpinButton();
        return {button->Width() / 2, up ? 3 : button->Height() - 3};
    }

    TQvSpinEdit* crops[4] = {};
    TQvSpinEdit* width = nullptr;
    TQvSpinEdit* height = nullptr;
};

TEST_F(MainWindowSpinEdits, TheSpinButtonSitsInsideTheRightEdgeAndTheTextKeepsClearOfIt)
{
    TQvSpinButton* button = crops[0]->SpinButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Width(), 14);
    EXPECT_EQ(button->Left() + button->Width(), crops[0]->ClientWidth());
    EXPECT_EQ(button->Name(), "SubEditButton0");
    // The message packs both margins into one result, the left one in the low word and the right
    // one in the high word. The button takes 14 pixels on the right, and 14 + 2 = 16.
    const LRESULT margins = crops[0]->Perform(EM_GETMARGINS, 0, 0);
    EXPECT_EQ(LOWORD(margins), 0);
    EXPECT_EQ(HIWORD(margins), 16) << "the button's width and 2 pixels";

    // The number in the name counts the edit's buttons from 0 and is given on construction, before
    // the button has a parent.
    auto* second = new TQvEditButton(crops[0]);
    EXPECT_EQ(second->Name(), "SubEditButton1");
    second->SetParent(crops[0]);
    second->SetAlign(alLeft);
    second->SetWidth(18);
    // Makes the margins follow the new button, which is aligned to the left: 18 + 2 = 20 in the
    // low word.
    crops[0]->UpdateEditMargins();
    EXPECT_EQ(LOWORD(crops[0]->Perform(EM_GETMARGINS, 0, 0)), 20);
}

TEST_F(MainWindowSpinEdits, UpDownKeysAndTheSpinButtonStepTheValue)
{
    TQvSpinEdit* crop = crops[0];
    // Focus starts on another edit, so that only the click can have brought it to the crop edit.
    width->SetFocus();
    TQvSpinButton* button = crop->SpinButton();
    MouseMove(button, SpinPoint(crop, true));
    Click(button, SpinPoint(crop, true));
    EXPECT_TRUE(crop->Focused()) << "a click on the button focuses its edit";
    // The click has already stepped the value from 0 to 8, so this key takes it to 16.
    Press(crop, "Up");
    EXPECT_EQ(crop->Value(), 16);
    EXPECT_EQ(crop->Text(), "16");
    Press(crop, "Down");
    EXPECT_EQ(crop->Value(), 8);
    MouseMove(button, SpinPoint(crop, false));
    Click(button, SpinPoint(crop, false));
    EXPECT_EQ(crop->Value(), 0);
}

TEST_F(MainWindowSpinEdits, AHeldSpinButtonRepeatsAfter400AndEvery100Milliseconds)
{
    // Created before the button is pressed, so that the repeats run on this clock and no real time
    // has to pass.
    TManualClock clock;
    TQvSpinEdit* crop = crops[1];
    TQvSpinButton* button = crop->SpinButton();
    MouseMove(button, SpinPoint(crop, true));
    MouseDown(button, SpinPoint(crop, true));
    EXPECT_EQ(crop->Value(), 8);
    clock.Advance(400);
    EXPECT_EQ(crop->Value(), 16);
    // Two repeats of 100 milliseconds, from 16 over 24 to 32. The press itself gave the first step
    // at once, and the wait of 400 the second.
    clock.Advance(200);
    EXPECT_EQ(crop->Value(), 32);
    MouseUp(button, SpinPoint(crop, true));
    clock.Advance(500);
    EXPECT_EQ(crop->Value(), 32);
}

TEST_F(MainWindowSpinEdits, EnterAndLeavingTheEditCommitTheTextAndARefusedValueShowsTheOldOne)
{
    width->SetValue(640);
    width->SetFocus();
    width->SelectAll();
    // The characters after the equals sign are typed into the edit, here over the selected text.
    Press(width, "=1");
    EXPECT_EQ(width->Value(), 640) << "typing alone commits nothing";
    Press(width, "Enter");
    EXPECT_EQ(width->Value(), 640) << "below the minimum";
    EXPECT_EQ(width->Text(), "640") << "the old value's text is back";

    width->SelectAll();
    Press(width, "=720");
    Press(width, "Enter");
    EXPECT_EQ(width->Value(), 720);

    width->SelectAll();
    Press(width, "=480");
    height->SetFocus();
    EXPECT_EQ(width->Value(), 480) << "leaving the edit commits";

    height->SelectAll();
    // Text that is no number is treated like a refused one when the focus leaves: the value stays
    // at 2 and its text comes back.
    Press(height, "=abc");
    width->SetFocus();
    EXPECT_EQ(height->Value(), 2);
    EXPECT_EQ(height->Text(), "2");
}

TEST_F(MainWindowSpinEdits, SettingValueOutsideTheBoundsChangesNothing)
{
    width->SetValue(1);
    EXPECT_EQ(width->Value(), 2);
    EXPECT_EQ(width->Text(), "2");
    crops[2]->SetValue(5001);
    EXPECT_EQ(crops[2]->Value(), 0);
}

TEST_F(MainWindowSpinEdits, PicturesInTheDefaultSkinThemedAndClassicAndInBuiltInSkins)
{
    crops[0]->SetValue(16);
    crops[1]->SetValue(5000);
    crops[3]->SetEnabled(false);
    width->SetValue(720);
    ForEachPictureLook([&](const TSkinLook& look) {
        // This point lies outside the edits. Going there first takes the pointer off the button,
        // where the look before this one left it, so that the edit is entered afresh.
        MouseMove(form, {300, 100});
        height->SetFocus();
        MouseMove(crops[2]->SpinButton(), SpinPoint(crops[2], true));
        Pump();
        auto picture = Render(form);
        SaveScreenshot(*picture, "skin_spin_edits_" + look.name, 2);
        // A skin whose hot frame looks different shows it on the edit under the pointer.
        if (EditFrameHotLookDiffers(true)) {
            // Row 11 is the middle of an edit 22 pixels high. The edit under the pointer is
            // compared with an idle one that is also enabled, so only the hot state can make their
            // frames differ.
            EXPECT_NE(picture->Canvas()->Pixels(crops[2]->Left(), crops[2]->Top() + 11),
                      picture->Canvas()->Pixels(crops[0]->Left(), crops[0]->Top() + 11))
                << look.name;
        }
        // The edits' own backgrounds, not the form's, lie inside their frames.
        EXPECT_NE(picture->Canvas()->Pixels(crops[0]->Left() + 6, crops[0]->Top() + 11),
                  picture->Canvas()->Pixels(5, 5))
            << look.name;
    });
}

TEST_F(MainWindowSpinEdits, WithoutBorderStyleTheFrameTakesTheEditsColour)
{
    // The built-in skins have to be registered before one of them can be selected by name.
    RegisterBuiltInSkins();
    Manager().SetSkin("Aluminum");
    crops[0]->SetColor(clYellow);
    MouseMove(form, {300, 100});
    Pump();
    // Renders the edit again on each call, so a pixel is read after the border style has changed
    // and not from an earlier picture.
    const auto framePixel = [&] { return Render(crops[0])->Canvas()->Pixels(0, 11); };
    EXPECT_NE(framePixel(), clYellow);
    crops[0]->SetBorderStyle(bsNone);
    Pump();
    EXPECT_EQ(framePixel(), clYellow);
    crops[0]->SetBorderStyle(bsSingle);
    Pump();
    EXPECT_NE(framePixel(), clYellow);
}

} // namespace
