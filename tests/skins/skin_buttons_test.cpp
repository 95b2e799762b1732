/*
 * Drives the skinned push and speed buttons with simulated pointer moves, presses and keys, then
 * checks clicks, checked states and painted pixels. Buttons made by AddButton record themselves in
 * a shared list when they click, and ClicksOf counts one button's entries there. The repeat tests
 * make their manual clock before the press, so that the repeat runs on it. SettingsButton adds an
 * image list and a drop-down menu. An open menu runs its own loop inside the button's Click, so
 * whatever must happen meanwhile goes into a TLoopScript made before that call.
 */
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/built_in/built_in_skins.h"
#include "controls/skins/controls/speed_button.h"
#include "controls/skins/items/items.h"
#include "gui_driver.h"
#include "loop_script.h"
#include "manual_clock.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/standard/edits.h"
#include "skin_form_fixture.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

// The skinned push and speed buttons: repeat while held, Enter and Escape, groups, state bitmaps, and the
// drop-down menu of the main window's settings buttons.

namespace {

class SkinButtons : public SkinFormFixture
{
protected:
    void SetUp() override
    {
        SkinFormFixture::SetUp();
        ShowForm(240, 120);
    }
    template <typename T = TQvSpeedButton> T* AddButton(int left, int top, int width = 75, int height = 25)
    {
        // The form owns the button, so tests don't free it. The default type is TQvSpeedButton;
        // tests that need a push button or another class for a group name the type themselves.
        auto* button = new T(form);
        button->SetParent(form);
        button->SetBounds(left, top, width, height);
        button->OnClick = [this](TObject* sender) { clicked.push_back(sender); };
        return button;
    }
    // A repeating button under the pointer, pressed.
    TQvSpeedButton* PressRepeatingButton()
    {
        // Returns with the mouse button still down, so the caller decides how the hold ends. A
        // caller that counts repeats has to make its manual clock first.
        auto* button = AddButton(10, 10);
        button->SetRepeating(true);
        Pump();
        MouseMove(button, {5, 5});
        MouseDown(button, {5, 5});
        return button;
    }
    int ClicksOf(TObject* button) const
    {
        // The list keeps the order and the repeats of clicks, so a button that clicked three times
        // appears three times.
        return static_cast<int>(std::count(clicked.begin(), clicked.end(), button));
    }

    std::vector<TObject*> clicked;
};

TEST_F(SkinButtons, ARepeatingButtonClicksAtOnceThenAfter400AndEvery100MillisecondsWhileHeld)
{
    TManualClock clock;
    auto* button = PressRepeatingButton();
    EXPECT_EQ(ClicksOf(button), 1) << "the press clicks at once";
    // 399 and then 1 pin the delay from both sides: a repeat that came early would show in the
    // first check, a late one in the second.
    clock.Advance(399);
    EXPECT_EQ(ClicksOf(button), 1);
    clock.Advance(1);
    EXPECT_EQ(ClicksOf(button), 2) << "the first repeat after 400 ms";
    // Another 300 ms cover the repeats at 500, 600 and 700 ms after the press: 2 + 3 = 5.
    clock.Advance(300);
    EXPECT_EQ(ClicksOf(button), 5) << "then every 100 ms";
    MouseUp(button, {5, 5});
    EXPECT_EQ(ClicksOf(button), 5) << "the release does not click again";
    clock.Advance(1000);
    EXPECT_EQ(ClicksOf(button), 5) << "the release stops the repeat";
}

// The point 150, 60 lies outside the 75 by 25 button, and ssLeft says that the mouse button is
// still held. Over the button, 600 ms would have brought clicks at 400, 500 and 600 ms. They are
// not made up for later: 100 ms after the return there is exactly one more.
TEST_F(SkinButtons, AHoldOutsideTheButtonPausesTheRepeatAndCancellingTheMouseStopsIt)
{
    TManualClock clock;
    auto* button = PressRepeatingButton();
    MouseMove(button, {150, 60}, {ssLeft});
    clock.Advance(600);
    EXPECT_EQ(ClicksOf(button), 1) << "no click while the pointer is off the held button";
    MouseMove(button, {5, 5}, {ssLeft});
    clock.Advance(100);
    EXPECT_EQ(ClicksOf(button), 2) << "back over the button the repeat goes on";
    // No release is sent here, so the cancel message alone has to end the hold, together with the
    // button's idea that the pointer is over it.
    button->Perform(WM_CANCELMODE, 0, 0);
    clock.Advance(1000);
    EXPECT_EQ(ClicksOf(button), 2);
    EXPECT_FALSE(button->MouseInControl());
}

TEST_F(SkinButtons, EnterClicksTheDefaultButtonAndEscapeTheCancelButtonOnlyWithoutModifiers)
{
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 80, 100, 22);
    auto* ok = AddButton<TQvCustomButton>(10, 10);
    ok->SetDefault(true);
    auto* cancel = AddButton<TQvCustomButton>(100, 10);
    cancel->SetCancel(true);
    Pump();
    // The edit has the focus so that neither button gets the key as the focused control; a click
    // can then come only from its default or cancel role.
    edit->SetFocus();
    struct TCase
    {
        std::string key;
        int okClicks;
        int cancelClicks;
    };
    const TCase cases[] = {{"Enter", 1, 0},   {"Esc", 0, 1},     {"S-Enter", 0, 0},
                           {"C-Enter", 0, 0}, {"A-Enter", 0, 0}, {"S-Esc", 0, 0}};
    for (const TCase& c : cases) {
        clicked.clear();
        Press(edit, c.key);
        EXPECT_EQ(ClicksOf(ok), c.okClicks) << c.key;
        EXPECT_EQ(ClicksOf(cancel), c.cancelClicks) << c.key;
    }
}

// The focused button is neither default nor cancel. Its click and the missing click of the default
// button together show that the focus takes precedence and that one key does not click both.
TEST_F(SkinButtons, EnterClicksTheFocusedButtonRatherThanTheDefaultOne)
{
    auto* ok = AddButton<TQvCustomButton>(10, 10);
    ok->SetDefault(true);
    auto* other = AddButton<TQvCustomButton>(100, 10);
    Pump();
    other->SetFocus();
    Press(other, "Enter");
    EXPECT_EQ(ClicksOf(other), 1);
    EXPECT_EQ(ClicksOf(ok), 0);
}

// The stranger has the base class of the other two and shares their form and group index 1. It
// stays checked beside them, so membership goes by the exact class and not by inheritance.
TEST_F(SkinButtons, CheckingAGroupedSpeedButtonUnchecksTheOthersOfItsClassOnly)
{
    auto* video = AddButton(10, 10, 32, 20);
    auto* audio = AddButton(50, 10, 32, 20);
    auto* stranger = AddButton<TQvCustomSpeedButton>(90, 10, 32, 20);
    // The casts give the list one element type; without them the compiler cannot deduce it from
    // two different pointer types.
    for (TQvCustomSpeedButton* b :
         {static_cast<TQvCustomSpeedButton*>(video), static_cast<TQvCustomSpeedButton*>(audio), stranger})
        b->SetGroupIndex(1);
    Pump();
    Click(video, {5, 5});
    stranger->SetChecked(true);
    EXPECT_TRUE(video->Checked());
    Click(audio, {5, 5});
    EXPECT_TRUE(audio->Checked());
    EXPECT_FALSE(video->Checked()) << "one checked button per group and class";
    EXPECT_TRUE(stranger->Checked()) << "a button of another class is no member";
    Click(audio, {5, 5});
    EXPECT_TRUE(audio->Checked()) << "without AllowAllUp a click keeps it down";

    // The property is set on one member and read from the other, which shows that it spreads
    // through the group. After the next click no button of that class is checked, a state the
    // group refused before.
    video->SetAllowAllUp(true);
    EXPECT_TRUE(audio->AllowAllUp()) << "the group shares AllowAllUp";
    Click(audio, {5, 5});
    EXPECT_FALSE(audio->Checked()) << "with AllowAllUp a second click lets it up";
    EXPECT_FALSE(video->Checked());
}

// A bitmap of four 8-pixel bands, top to bottom red, green, blue and grey.
std::unique_ptr<TBitmap> FourStateBitmap(int height = 32)
{
    // With the default height the bands begin at 0, 8, 16 and 24. A height of 30 gives 0, 7, 15
    // and 22, bands of unequal height, which is the case the test wants refused.
    auto bitmap = std::make_unique<TBitmap>(20, height);
    const TColor bands[] = {clRed, clLime, clBlue, clGray};
    for (int i = 0; i < 4; ++i) {
        bitmap->Canvas()->Brush()->SetColor(bands[i]);
        bitmap->Canvas()->FillRect({0, i * height / 4, 20, (i + 1) * height / 4});
    }
    return bitmap;
}

// The pointer starts away from the button to give the normal state, then stays over it for the
// rest of the test. Checked is therefore seen to win over hot, and disabled over both. Each
// reading renders the button afresh and takes the pixel at its centre.
TEST_F(SkinButtons, AStateBitmapPaintsTheBandOfTheButtonsState)
{
    auto* button = AddButton<TQvCustomButton>(10, 10, 40, 20);
    auto bitmap = FourStateBitmap();
    button->SetBitmap(bitmap.get());
    button->SetBitmapTransparent(false);
    MouseMove(form, {200, 100});
    Pump();
    const auto faceColour = [&] { return Render(button)->Canvas()->Pixels(20, 10); };
    EXPECT_EQ(button->GetSkinStateRect(), (TRect{0, 0, 20, 8}));
    EXPECT_EQ(faceColour(), clRed) << "normal";
    MouseMove(button, {5, 5});
    EXPECT_EQ(button->GetSkinStateRect(), (TRect{0, 8, 20, 16}));
    EXPECT_EQ(faceColour(), clLime) << "hot";
    button->SetChecked(true);
    EXPECT_EQ(faceColour(), clBlue) << "checked";
    button->SetEnabled(false);
    EXPECT_EQ(faceColour(), clGray) << "disabled, checked or not";

    button->SetEnabled(true);
    button->SetChecked(false);
    // 30 leaves a remainder of 2 when divided by 4, so the bitmap is not taken for a state bitmap:
    // the state rectangle is empty and neither the red nor the green band shows.
    auto odd = FourStateBitmap(30);
    button->SetBitmap(odd.get());
    EXPECT_FALSE(button->HasStateBitmap()) << "a height that does not divide by 4";
    EXPECT_EQ(button->GetSkinStateRect(), TRect{});
    const TColor face = faceColour();
    EXPECT_NE(face, clRed);
    EXPECT_NE(face, clLime) << "the skin's face instead";
}

// The main window's settings button: a flat speed button with image 29 of the main image list, no caption
// and a skinned drop-down menu.
class SettingsButton : public SkinButtons
{
protected:
    // The base SetUp makes the form that owns everything added here, so nothing needs freeing by
    // hand.
    void SetUp() override
    {
        SkinButtons::SetUp();
        RegisterBuiltInSkins();
        images = new TImageList(form);
        images->SetSize(16, 16);
        TBitmap strip(16 * 30, 16);
        strip.Canvas()->Brush()->SetColor(clWhite);
        strip.Canvas()->FillRect({0, 0, 16 * 30, 16});
        strip.Canvas()->Brush()->SetColor(0x00B06020);
        strip.Canvas()->Pen()->SetColor(0x00603010);
        // Image 29 starts at x 29 * 16 = 464, and the ellipse keeps 2 pixels clear inside it. The
        // other 29 images are plain white, which AddMasked turns transparent, so a wrong index
        // would show no picture at all.
        strip.Canvas()->Ellipse(29 * 16 + 2, 2, 29 * 16 + 14, 14);
        images->AddMasked(&strip, clWhite);
        menu = new TQvPopupMenu(form);
        for (const char* caption : {"Copy settings", "Paste settings"}) {
            auto* item = new TQvItem(form);
            item->SetCaption(caption);
            menu->Items()->Add(item);
        }
        menu->OnPopup = [this](TObject*) { ++menuOpenings; };
        button = AddButton(20, 20, 38, 20);
        button->SetFlat(true);
        button->SetImages(images);
        button->SetImageIndex(29);
        button->SetDropDownMenu(menu);
        Pump();
    }
    TImageList* images = nullptr;
    TQvPopupMenu* menu = nullptr;
    TQvSpeedButton* button = nullptr;
    int menuOpenings = 0;
};

TEST_F(SettingsButton, StaysPushedUntilItsMenuHasClosedAndTheClosingClickDoesNotReopenIt)
{
    MouseMove(button, {5, 5});
    bool pushedWhileOpen = false;
    // This step runs while the outer Click below is still inside the menu's loop. Its own Click is
    // the one that closes the menu and must not open it again.
    TLoopScript script({{[&] {
        pushedWhileOpen = button->IsDroppedDown() && button->Pushed();
        // The user closes the menu with a click on its button.
        Click(button, {5, 5});
    }}});
    Click(button, {5, 5});
    EXPECT_EQ(script.StepsTaken(), 1);
    EXPECT_TRUE(pushedWhileOpen) << "the open menu's button looks pushed";
    // Click has returned, so the menu is closed, but the posted message still waits in the queue.
    // The button counts as dropped down until Pump delivers it.
    EXPECT_TRUE(button->IsDroppedDown()) << "until CM_POPUPCLOSED arrives";
    Pump();
    EXPECT_FALSE(button->IsDroppedDown());
    EXPECT_FALSE(button->Pushed());
    EXPECT_EQ(menuOpenings, 1) << "the closing click does not open the menu again";
    EXPECT_EQ(ClicksOf(button), 0) << "a button with a menu opens it instead of clicking";
}

TEST_F(SettingsButton, AMenuThatRaisesAsItOpensLeavesTheButtonUpAndReadyToOpenAgain)
{
    // The exception leaves through the menu and the button's Click, so the button has to undo its
    // pushed state on the way out instead of waiting for a message.
    menu->SetOnInitPopup([](TObject*, TBarView*) { throw std::runtime_error("the menu cannot open"); });
    EXPECT_THROW(button->Click(), std::runtime_error);
    EXPECT_FALSE(button->IsDroppedDown()) << "at once, not only when the posted close arrives";
    Pump();
    EXPECT_FALSE(button->Pushed());

    menu->SetOnInitPopup(nullptr);
    TLoopScript script({{[&] { Press(form, "Esc"); }}});
    button->Click();
    // The count includes the attempt that failed: OnPopup ran once for it and once for the menu
    // that opened. A button still taken for dropped down would have left the count at 1.
    EXPECT_EQ(menuOpenings, 2);
    Pump();
    EXPECT_FALSE(button->IsDroppedDown());
}

// The margin covers x 21 to 37 of the 38-pixel button, so its middle is 29, the centre of the
// arrow rectangle from 26 to 32. The corner pixel stands for the bare background: the top three
// rows must match it while the button is not hot, and it must change once the pointer is over the
// button.
TEST_F(SettingsButton, AFlatButtonShowsItsImageAndArrowAndPaintsItsFaceOnlyWhileHot)
{
    MouseMove(form, {230, 110});
    auto plain = Render(button);
    const TColor corner = plain->Canvas()->Pixels(1, 1);
    // The arrow's tip sits in the middle of the 17-pixel right margin.
    const TRect arrow{26, 6, 32, 12};
    EXPECT_GE(arrow.Width() * arrow.Height() - CountPixels(*plain, arrow, corner), 5) << "the arrow";
    EXPECT_EQ(CountPixels(*plain, {0, 0, 38, 3}, corner), 38 * 3) << "no face while not hot";
    EXPECT_GT(CountPixels(*plain, {4, 2, 22, 18}, 0x00B06020), 20) << "image 29";
    MouseMove(button, {5, 5});
    EXPECT_NE(Render(button)->Canvas()->Pixels(1, 1), corner) << "the face while hot";
}

TEST_F(SettingsButton, PicturesInTheDefaultSkinThemedAndClassicAndInBuiltInSkins)
{
    auto* push = AddButton<TQvCustomButton>(80, 20, 90, 25);
    push->SetCaption("&Convert");
    push->SetDefault(true);
    ForEachPictureLook([&](const TSkinLook& look) {
        SCOPED_TRACE(look.name);
        // Parks the pointer off both buttons, as the previous look left it over the settings
        // button.
        MouseMove(form, {230, 110});
        Pump();
        const auto whole = Render(form);
        SaveScreenshot(*whole, "skin_buttons_" + look.name, 2);
        EXPECT_GT(CountPixels(*whole, button->BoundsRect(), 0x00B06020), 20) << "image 29";
        const auto plain = Render(button);
        // The push button's caption stands out from its face: pixels unlike the face's left end in their row.
        const TRect face = push->BoundsRect();
        int caption = 0;
        // Each pixel is compared with one near the left end of its own row because a face may
        // change colour from top to bottom. The margins, 3 rows and 20 columns, keep borders out
        // of the count.
        for (int y = face.Top + 3; y < face.Bottom - 3; ++y)
            for (int x = face.Left + 20; x < face.Right - 20; ++x)
                caption += whole->Canvas()->Pixels(x, y) != whole->Canvas()->Pixels(face.Left + 4, y) ? 1 : 0;
        EXPECT_GT(caption, 20) << "the caption";
        MouseMove(button, {5, 5});
        Pump();
        const auto hot = Render(button);
        SaveScreenshot(*hot, "skin_settings_button_" + look.name + "_hot", 4);
        EXPECT_GT(PixelsThatDiffer(*plain, *hot), 20) << "a face while hot";
        // Made anew for each look, so that a script that did not run leaves it null and is caught
        // by the ASSERT below instead of passing with the last look's picture.
        std::unique_ptr<TBitmap> dropped;
        TLoopScript script({{[&] {
            dropped = Render(button);
            SaveScreenshot(*dropped, "skin_settings_button_" + look.name + "_dropped", 4);
            // The key closes the menu; until it does, the Click that started the script does not
            // return.
            Press(form, "Esc");
        }}});
        button->Click();
        Pump();
        ASSERT_NE(dropped, nullptr);
        EXPECT_GT(PixelsThatDiffer(*hot, *dropped), 20) << "pushed while its menu is open";
    });
}

} // namespace
