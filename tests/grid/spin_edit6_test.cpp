/*
 * Drives number and spin edits with simulated keys, mouse and clipboard and compares their text,
 * value, events and pixels with expected ones. The fixture shows a form with two spin edits and a
 * plain edit, starts both spin values at their minimum and focuses the first; tests then adjust
 * range, precision and options before they act. Timers follow the test's clock, so a held button
 * can be checked to the millisecond: one step at once, a delay, then repeats until a release or an
 * interruption.
 */
#include "controls/grid/edits6/spin_edit6.h"
#include "gui_driver.h"
#include "locale_cases.h"
#include "manual_clock.h"
#include "paint_test_support.h"
#include "theme_switch.h"

#include "platform/gui/services/clipboard.h"
#include "platform/gui/windows/window_functions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The options window's two spin edits (6..20 and 12..50) and a third control to move the focus to; the
// timers run on a clock that the test moves.
class SpinEdit6 : public testing::Test
{
protected:
    void SetUp() override
    {
        form = ShowTestForm(300, 140);
        edit = NewSpinEdit(10, 6, 20);
        second = NewSpinEdit(45, 12, 50);
        other = new TGxEdit6(form);
        other->SetParent(form);
        other->SetBounds(10, 100, 120, 22);
        // Tests count from this start: the first step up takes edit from 6 to 7.
        for (TGxSpinEdit6* spin : {edit, second})
            spin->SetValue(spin->Min());
        edit->OnSpin = [this](TObject*, TGxSpinButton) { ++spins; };
        edit->SetFocus();
        Pump();
    }
    void TearDown() override { form->Free(); }

    TGxSpinEdit6* NewSpinEdit(int top, double min, double max)
    {
        auto* spin = new TGxSpinEdit6(form);
        spin->SetParent(form);
        spin->SetBounds(10, top, 80, 22);
        spin->SetPrecision(0);
        // Neither decimals nor signs; tests that type or paste these set the options themselves.
        spin->SetNumericEditOptions({});
        spin->SetMin(min);
        spin->SetMax(max);
        return spin;
    }
    // Both points are relative to the buttons control, not to the edit, and lie 2 pixels inside
    // its top and bottom edges, one in each half.
    TPoint UpButton() const { return {3, 2}; }
    TPoint DownButton() const { return {3, edit->Buttons()->Height() - 3}; }
    // Looks at the pressed set and at both timer phases, because a cleared button with a timer
    // still running could step again.
    bool AtRest() const
    {
        const TGxSpinButtons6& b = *edit->Buttons();
        return b.PressedButtons().Empty() && !b.Delaying() && !b.Repeating();
    }

    TManualClock clock;
    TForm* form = nullptr;
    TGxSpinEdit6* edit = nullptr;
    TGxSpinEdit6* second = nullptr;
    TGxEdit6* other = nullptr;
    int spins = 0; // OnSpin calls
};

} // namespace

TEST_F(SpinEdit6, NewNumberEditShowsZeroInTheFormat)
{
    auto* number = new TGxNumberEdit6(form);
    EXPECT_EQ(number->Text(), "0.00");
    {
        TFormatSettingsGuard locale(WithSeparator(","));
        number->SetValue(2.5);
        EXPECT_EQ(number->Text(), "2,50");
        EXPECT_EQ(number->Value(), 2.5);
    }
    // The guard has ended, so setting the value again writes the text with the default separator.
    number->SetValue(2.5);
    number->SetTextAfter(" px");
    EXPECT_EQ(number->Text(), "2.50 px");
    // Precision 0 does not round here: 2.50 loses its trailing zero and stays 2.5.
    number->SetPrecision(0);
    EXPECT_EQ(number->Text(), "2.5 px");
    EXPECT_EQ(number->Value(), 2.5);
    EXPECT_EQ(number->AsString(), "2.5");
    // Two halves are needed to pin the rounding: 2.5 to 2 rules out rounding half up, and 3.5 to 4
    // rules out cutting off.
    number->SetValue(2.5);
    EXPECT_EQ(number->AsInteger(), 2); // halves to even
    number->SetValue(3.5);
    EXPECT_EQ(number->AsInteger(), 4);
    // Without ednDecimals the text is a whole number, so 3.5 shows as 4 and keeps its suffix.
    number->SetNumericEditOptions(ednSigns);
    EXPECT_EQ(number->Text(), "4 px");
}

TEST_F(SpinEdit6, LeavingShowsTheValueAgain)
{
    edit->SetNumericEditOptions({ednDecimals, ednSigns});
    edit->SetPrecision(2);
    edit->SetTextAfter(" pt");
    edit->SelectAll();
    // While the edit has the focus, the typed text stays raw; decimals and suffix come back on
    // leaving.
    Press(edit, "7");
    EXPECT_EQ(edit->Text(), "7");
    other->SetFocus();
    EXPECT_EQ(edit->Text(), "7.00 pt");
    edit->SetFocus();
    edit->SelectAll();
    // 25 is above the maximum of 20: Value() is already limited while the text is still being
    // edited, and leaving writes the limited number into the text.
    PressAll(edit, {"2", "5"});
    EXPECT_EQ(edit->Value(), 20);
    other->SetFocus();
    EXPECT_EQ(edit->Text(), "20.00 pt");
    edit->SetAdjustToRange(false);
    edit->SetText("25");
    EXPECT_EQ(edit->Value(), 25);
    edit->SetText("-."); // no number: Min, and leaving does not fail
    // The focus is still on other from the check above, so edit has to take it first in order to
    // lose it.
    edit->SetFocus();
    other->SetFocus();
    EXPECT_EQ(edit->Text(), "6.00 pt");
}

TEST_F(SpinEdit6, TypingAndPastingInBothLocales)
{
    edit->SetNumericEditOptions({ednDecimals, ednSigns});
    // Two limits of 0 mean no range, so numbers such as 435 are not cut down.
    edit->SetMin(0);
    edit->SetMax(0);
    for (const std::string separator : {".", ","}) {
        TFormatSettingsGuard locale(WithSeparator(separator));
        SCOPED_TRACE(separator);
        edit->SetText("45");
        edit->SetSelStart(1);
        // The minus would land behind the 4, where no sign can stand, so only the 3 goes in: 4, 3,
        // 5. The caret stays in front of the pasted digit.
        Clipboard()->SetAsText("-3");
        Press(edit, "C-v");
        EXPECT_EQ(edit->Text(), "435");
        EXPECT_EQ(edit->SelStart(), 1);
        edit->SetText(Localised("2.5", separator));
        edit->SetSelStart(3);
        // The text already has a separator, so the pasted one is dropped and 15 is appended to
        // 2.5.
        Clipboard()->SetAsText(Localised("1.5", separator));
        Press(edit, "C-v");
        EXPECT_EQ(edit->Text(), Localised("2.515", separator));

        edit->SetText("5");
        edit->SetSelStart(1);
        PressAll(edit, {"x", "=-", "=" + separator, "1", "=" + separator});
        EXPECT_EQ(edit->Text(), Localised("5.1", separator)); // no letter, no late sign, one separator
        // With the whole text selected, the minus replaces it and becomes the first character,
        // which makes it valid.
        edit->SelectAll();
        Press(edit, "=-");
        EXPECT_EQ(edit->Text(), "-");
    }
    edit->SetEditOptions({}); // the number edit pastes whatever the paste switch says
    edit->SetText("1");
    edit->SetSelStart(1);
    Clipboard()->SetAsText("2");
    Press(edit, "C-v");
    EXPECT_EQ(edit->Text(), "12");
    // Read-only does block the paste; a second 2 would have made 122.
    edit->SetReadOnly(true);
    Press(edit, "C-v");
    EXPECT_EQ(edit->Text(), "12");
}

// A step that would pass a limit is dropped, not shortened: 19.5 + 1 is over 20, so 19.5 stays,
// while 7 - 1 lands exactly on 6 and counts. With limits 0 and 0 there is no range, but without
// ednSigns a step below zero is dropped too.
TEST_F(SpinEdit6, StepsStopBeforeALimit)
{
    const struct
    {
        double min, max, value;
        bool signs;
        TSpinButton button;
        double expected;
    } cases[] = {
        {6, 20, 20, true, sbUp, 20},     {6, 20, 19.5, true, sbUp, 19.5}, {6, 20, 6, true, sbDown, 6},
        {6, 20, 7, true, sbDown, 6},     {0, 0, 0, false, sbDown, 0},     {0, 0, 0.5, false, sbDown, 0.5},
        {0, 0, 0.5, true, sbDown, -0.5}, {0, 0, 99, false, sbUp, 100},
    };
    edit->SetPrecision(-1);
    for (const auto& c : cases) {
        edit->SetMin(c.min);
        edit->SetMax(c.max);
        edit->SetNumericEditOptions(c.signs ? TGxNumericEditOptions{ednDecimals, ednSigns}
                                            : TGxNumericEditOptions{ednDecimals});
        // The value goes in after the limits and options, so it meets those of its own row; 99
        // would not fit the 6 to 20 of earlier rows.
        edit->SetValue(c.value);
        spins = 0;
        // Setting the pressed button makes the first step at once, without the clock; Release ends
        // the hold before the next row.
        edit->Buttons()->SetPressedButtons(c.button);
        edit->Buttons()->Release();
        EXPECT_EQ(edit->Value(), c.expected) << c.value << (c.button == sbUp ? " up" : " down");
        EXPECT_EQ(spins, 1) << "OnSpin comes before any check";
    }
}

TEST_F(SpinEdit6, StepChangesTheTextAndMarksItModified)
{
    std::vector<std::string> events;
    // Replaces the fixture's counter. Each handler stores the text it sees, which shows that
    // OnSpin runs before the text changes and OnChange after.
    edit->OnSpin = [&](TObject*, TGxSpinButton) { events.push_back("spin " + edit->Text()); };
    edit->OnChange = [&](TObject*) { events.push_back("change " + edit->Text()); };
    edit->SetModified(false);
    Press(edit, "Up");
    EXPECT_EQ(events, (std::vector<std::string>{"spin 6", "change 7"}));
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(edit->SelStart(), 1);

    edit->SetReadOnly(true);
    events.clear();
    Click(edit->Buttons(), UpButton());
    EXPECT_EQ(events, (std::vector<std::string>{"spin 7"})); // read-only: told, but no step
}

TEST_F(SpinEdit6, HeldButtonStepsEveryTwentyMillisecondsAfterTheDelay)
{
    // The default maximum of 20 would stop the hold before the expected 37.
    edit->SetMax(100);
    other->SetFocus();
    MouseDown(edit->Buttons(), UpButton());
    EXPECT_TRUE(edit->Focused()); // a press takes the focus
    EXPECT_EQ(edit->Value(), 7);
    // One millisecond short of the 400 ms delay, so there is still just the step of the press
    // itself.
    clock.Advance(399);
    EXPECT_EQ(edit->Value(), 7);
    clock.Advance(601);
    EXPECT_EQ(edit->Value(), 6 + 31); // 1 + (1000 - 400) / 20 steps in one second
    MouseUp(edit->Buttons(), UpButton());
    EXPECT_TRUE(AtRest());
    clock.Advance(500);
    EXPECT_EQ(edit->Value(), 37);

    // This interval is the delay before repeating: (200 - 100) / 20 gives 5 repeats after the
    // first step.
    edit->SetAccelerationInterval(100);
    MouseDown(edit->Buttons(), DownButton());
    clock.Advance(200);
    MouseUp(edit->Buttons(), DownButton());
    EXPECT_EQ(edit->Value(), 37 - 1 - 5);
}

TEST_F(SpinEdit6, HeldKeyRepeatsByTheTimerOnly)
{
    edit->SetMax(100);
    KeyDown(edit, "Up");
    KeyRepeat(edit, "Up");
    KeyRepeat(edit, "Up"); // the keyboard's repeats press nothing new
    EXPECT_EQ(edit->Value(), 7);
    // 100 ms past the delay make 100 / 20 = 5 steps; the repeated key messages add none and do not
    // restart the delay.
    clock.Advance(500);
    EXPECT_EQ(edit->Value(), 7 + 5);
    KeyUp(edit, "Up");
    EXPECT_TRUE(AtRest());
}

// Each row starts a hold by key or mouse, lets it repeat, interrupts it and then checks for a
// second that nothing moves.
TEST_F(SpinEdit6, InterruptionsLetGoOfTheButtons)
{
    const struct
    {
        const char* name;
        bool byKey;
        std::function<void()> interrupt;
    } interruptions[] = {
        {"focus loss, key held", true, [this] { other->SetFocus(); }},
        {"focus loss, button held", false, [this] { other->SetFocus(); }},
        {"capture taken", false, [this] { SetCapture(other->Handle()); }},
        {"cancel mode", false, [this] { edit->Buttons()->Perform(WM_CANCELMODE, 0, 0); }},
        {"disabling", true, [this] { edit->SetEnabled(false); }},
        {"hiding", false, [this] { edit->Hide(); }},
    };
    edit->SetMax(100);
    for (const auto& i : interruptions) {
        SCOPED_TRACE(i.name);
        edit->SetValue(6);
        if (i.byKey) {
            KeyDown(edit, "Up");
            KeyRepeat(edit, "Up");
        } else {
            MouseDown(edit->Buttons(), UpButton());
        }
        // 50 ms past the delay, so the repeat is running. The assertion below matters: without a
        // repeat to stop, the row would prove nothing.
        clock.Advance(450);
        ASSERT_TRUE(edit->Buttons()->Repeating());
        const double held = edit->Value();
        i.interrupt();
        EXPECT_TRUE(AtRest());
        // Cleared after the interruption, so that just the steps of a timer left running would be
        // counted.
        spins = 0;
        clock.Advance(1000);
        EXPECT_EQ(edit->Value(), held);
        EXPECT_EQ(spins, 0);
        EXPECT_FALSE(edit->Focused() && other->Focused());
        if (std::string(i.name).starts_with("focus")) {
            EXPECT_TRUE(other->Focused()); // a timer never takes the focus back
        }
        if (i.byKey)
            KeyUp(other, "Up");
        else
            MouseUp(edit->Buttons(), UpButton());
        // Undoes the row for the next one. The focus comes last, because a disabled or hidden
        // window cannot take it.
        ReleaseCapture();
        edit->SetEnabled(true);
        edit->Show();
        edit->SetFocus();
    }
}

TEST_F(SpinEdit6, OptionsWindowSpinEdits)
{
    second->SetValue(45);
    edit->SetValue(12);
    auto options = Render(form);
    SaveScreenshot(*options, "spin_edit6_options");
    // Each edit writes its value left of its buttons.
    for (TGxSpinEdit6* spin : {edit, second}) {
        // The buttons are cut off at the right, so their arrows cannot pass for text.
        const TRect text{spin->Left(), spin->Top(), spin->Left() + spin->Width() - spin->Buttons()->Width(),
                         spin->Top() + spin->Height()};
        EXPECT_GT(CountPixels(*options, text, ColorToRGB(clWindowText)), 0) << spin->Text();
    }
    for (const bool themed : {false, true}) {
        TThemeSwitch themes(themed);
        // The first picture has the mouse over the upper button, which leaves the lower one
        // unpressed for the comparison.
        MouseMove(edit->Buttons(), UpButton());
        auto hovered = Render(edit);
        MouseDown(edit->Buttons(), DownButton());
        auto pressed = Render(edit);
        MouseUp(edit->Buttons(), DownButton());
        SaveScreenshot(*pressed, std::string("spin_edit6_down_pressed_") + (themed ? "themed" : "classic"),
                       3);
        // The pressed lower button looks unlike its unpressed self.
        const TPoint origin = edit->ClientToParent({0, 0}, form);
        // The bounds are relative to the edit's client area, but the picture starts at its outer
        // corner; the shift by origin minus Left and Top adds the border between them.
        TRect lower = edit->Buttons()->BoundsRect();
        OffsetRect(lower, origin.X - edit->Left(), origin.Y - edit->Top());
        lower.Top += lower.Height() / 2;
        EXPECT_GT(DifferingPixels(*hovered, *pressed, lower), 0) << themed;
    }
    // The high word of EM_GETMARGINS is the right margin, which keeps the text clear of the
    // buttons and must go when they do.
    edit->SetSpinButtons(false);
    EXPECT_EQ(HIWORD(edit->Perform(EM_GETMARGINS, 0, 0)), 0);
    edit->SetSpinButtons(true);
    EXPECT_EQ(HIWORD(edit->Perform(EM_GETMARGINS, 0, 0)), edit->Buttons()->Width());
}
