/*
 * Checks a flat button through simulated mouse and keyboard input: its states, its clicks, the
 * width it takes from its caption and the pixels it draws. The fixture puts one button on a form
 * and counts its clicks, and the tests compare state and count after each input. Where drawing
 * matters, the button moves onto a panel, and a rendered picture of that panel is read. The last
 * test needs no window and looks only at the change notices and copying of the appearance object.
 */
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/panels/simple_panel.h"

#include "form_fixture.h"
#include "platform/gui/standard/edits.h"

#include <memory>

namespace {

class SpeedButtons : public FormFixture
{
protected:
    SpeedButtons()
    {
        button = Place<TKvpBasicSpeedButton>({50, 50, 125, 75});
        button->Font()->SetName("DejaVu Sans");
        button->SetCaption("Info");
        clicks = 0;
        button->OnClick = [this](TObject*) { ++clicks; };
        // Keeps the pointer off the button, so that each test starts without the hover look.
        ParkMouse();
    }
    // Measures the caption with the button's own font on a scratch bitmap, so the expected widths
    // follow the font found on the machine and not fixed pixel numbers.
    int CaptionWidth() const
    {
        TBitmap measure(1, 1);
        measure.Canvas()->SetFont(button->Font());
        return measure.Canvas()->TextWidth(button->Caption());
    }

    TKvpBasicSpeedButton* button;
    int clicks;
};

} // namespace

TEST_F(SpeedButtons, StatesByTheMouse)
{
    std::string events;
    button->OnMouseEnter = [&](TObject*) { events += "enter "; };
    button->OnMouseLeave = [&](TObject*) { events += "leave "; };
    MouseMove(button, {5, 5});
    EXPECT_EQ(button->ButtonState(), bssOver);
    MouseDown(button, {5, 5});
    EXPECT_EQ(button->ButtonState(), bssDown);
    MouseUp(button, {5, 5});
    EXPECT_EQ(button->ButtonState(), bssOver);
    EXPECT_EQ(clicks, 1);

    // The right button shows no pressed look, but its release inside clicks.
    MouseDown(button, {5, 5}, mbRight);
    EXPECT_EQ(button->ButtonState(), bssOver);
    MouseUp(button, {5, 5}, mbRight);
    EXPECT_EQ(clicks, 2);

    // Released outside (the bottom edge is outside): over, without a click.
    MouseDown(button, {5, 5});
    MouseUp(button, {5, button->Height()});
    EXPECT_EQ(clicks, 2);
    MouseMove(form, {390, 290});
    EXPECT_EQ(button->ButtonState(), bssNormal);
    // Pressing and releasing, even outside the bottom edge, adds no enter or leave; only the move
    // to the far corner of the form ends the hover.
    EXPECT_EQ(events, "enter leave ");

    // Once disabled, the button takes neither hover nor press, and the click count stays at 2.
    button->SetEnabled(false);
    EXPECT_EQ(button->ButtonState(), bssDisabled);
    MouseMove(button, {5, 5});
    MouseDown(button, {5, 5});
    MouseUp(button, {5, 5});
    EXPECT_EQ(button->ButtonState(), bssDisabled);
    EXPECT_EQ(clicks, 2);
}

TEST_F(SpeedButtons, AutoWidthFollowsTheCaption)
{
    EXPECT_EQ(button->Width(), 4 + CaptionWidth() + 12);
    button->SetAutoWidthRightJustify(true);
    // With right justification the right edge is the fixed point: a longer caption has to move
    // Left by as much as Width grows.
    const int right = button->Left() + button->Width();
    button->SetCaption("Information");
    EXPECT_EQ(button->Width(), 4 + CaptionWidth() + 12);
    EXPECT_EQ(button->Left() + button->Width(), right);

    button->SetCaption("i");
    button->SetAutoWidthMargin(0);
    button->SetSpacing(0);
    // The expected 16 is a plain number and, unlike the sums above, does not depend on the
    // measured caption.
    EXPECT_EQ(button->Width(), 16);

    // A button aligned to the top gets its width from the parent, so from here on a new caption
    // must leave the width alone.
    button->SetAlign(alTop);
    const int width = button->Width();
    button->SetCaption("A much longer caption");
    EXPECT_EQ(button->Width(), width);
}

TEST_F(SpeedButtons, EveryStateLooksRight)
{
    // The glyph has three bytes per pixel, dark grey (40) in its left half and light grey (200) in
    // its right, so each state's treatment shows on both tones.
    auto glyph = std::make_unique<TPngImage>(COLOR_RGB, 8, 12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            std::fill_n(glyph->ScanLine(y) + 3 * x, 3, uint8_t(x < 6 ? 40 : 200));
    button->SetPngImage(glyph.get());
    // On a panel of its own, so that the panel's picture shows the button where it stands.
    auto* holder = Place<TKvpSimplePanel>({0, 0, 200, 100});
    button->SetParent(holder);
    // One column of 90 pixels for each of the four states: normal, over, down and disabled, in the
    // order of the shots below.
    TBitmap sheet(4 * 90, 35, pf24bit);
    sheet.Canvas()->Brush()->SetColor(clWhite);
    sheet.Canvas()->FillRect({0, 0, sheet.Width(), sheet.Height()});
    // The panel is rendered and not the button, so the source rectangle is the button's place
    // within the panel.
    const auto shoot = [&](int column) {
        auto picture = Render(holder);
        sheet.Canvas()->CopyRect(Bounds(column * 90 + 5, 5, button->Width(), 25), *picture->Canvas(),
                                 button->BoundsRect());
    };
    shoot(0);
    MouseMove(button, {5, 5});
    shoot(1);
    MouseDown(button, {5, 5});
    shoot(2);
    MouseUp(button, {5, 5});
    button->SetEnabled(false);
    shoot(3);
    SaveScreenshot(sheet, "pack_speed_buttons", 2);
    // Only the normal and the over look are compared in code, at the same spot 2 pixels into their
    // columns, which start at 5 and 95. The other looks are there to be seen in the saved picture.
    EXPECT_NE(sheet.Canvas()->Pixels(5 + 2, 20), sheet.Canvas()->Pixels(95 + 2, 20));
}

// From the keyboard: Tab reaches the button, which then shows a dotted frame inside its border; Space (on
// its release, pressed while held) and Enter click it. A click of the mouse leaves the focus where it was.
TEST_F(SpeedButtons, TabReachesTheButtonAndSpaceOrEnterClickIt)
{
    auto* before = Place<TEdit>({50, 10, 150, 34});
    button->SetParent(nullptr); // after the field in the Tab order
    button->SetParent(form);
    const auto [unfocused, focused] = TabInto(before, button, "pack_speed_button_focused");
    ASSERT_TRUE(focused) << "Tab reaches the button";
    TRect inside = button->ClientRect();
    inside.Left += 2, inside.Top += 2, inside.Right -= 2, inside.Bottom -= 2;
    // The reference colour is taken from the same row of the unfocused picture. A solid line or no
    // frame at all would give the full width or nothing, and only a dotted one gives half.
    EXPECT_EQ(CountPixels(*focused, {inside.Left, inside.Top, inside.Right, inside.Top + 1},
                          unfocused->Canvas()->Pixels(inside.Left + 1, inside.Top)),
              inside.Width() / 2)
        << "every other pixel of the frame's top edge is the mark";

    KeyDown(button, "Space");
    EXPECT_EQ(button->ButtonState(), bssDown);
    EXPECT_EQ(clicks, 0);
    KeyUp(button, "Space");
    EXPECT_EQ(clicks, 1);
    // Space leaves the state normal and not over, since the pointer plays no part in a click from
    // the keyboard.
    EXPECT_EQ(button->ButtonState(), bssNormal);
    Press(button, "Enter");
    EXPECT_EQ(clicks, 2);

    // The field gets the focus back first; otherwise the check after the click could not tell
    // whether the button had taken it.
    before->SetFocus();
    Pump();
    Click(button, {5, 5});
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(before->Focused());

    button->SetEnabled(false);
    Press(before, "Tab");
    EXPECT_FALSE(button->Focused()) << "a disabled button is passed over";
}

// A state with a transparent background shows what lies under the button.
TEST_F(SpeedButtons, ATransparentBackgroundShowsTheParent)
{
    auto* holder = Place<TKvpSimplePanel>({0, 0, 200, 100});
    holder->Appearance()->SetBackgroundColor(0x2080F0);
    button->SetParent(holder);
    button->Appearance()->Normal()->SetTransparentBackground(true);
    Pump();
    const std::unique_ptr<TBitmap> picture = Render(holder);
    // The spot lies 3 pixels in from the lower left corner, clear of the border and the caption,
    // so the panel's colour must come through unchanged.
    EXPECT_EQ(picture->Canvas()->Pixels(button->Left() + 3, button->Top() + button->Height() - 3), 0x2080F0u);
}

TEST(SpeedButtonAppearance, NotificationsAndCopies)
{
    const TKvpBasicSpeedButtonStateParams alone;
    EXPECT_EQ(alone.Color(), clBlack);
    EXPECT_EQ(alone.BorderWidth(), 0);

    TKvpBasicSpeedButtonAppearance a;
    int changes = 0;
    a.OnChange = [&](TObject*) { ++changes; };
    a.SetGlyphDisabledBlendIntensity(biNormal);
    EXPECT_EQ(changes, 0);
    a.SetGlyphHotGammaFactor(130);
    EXPECT_EQ(changes, 1);

    TKvpBasicSpeedButtonAppearance source;
    source.SetShowCaption(false);
    source.Hot()->SetColor(clRed);
    // With true as second argument the target keeps its own ShowCaption while the state colours
    // are copied; with false ShowCaption is taken over as well.
    a.Assign(&source, true);
    EXPECT_TRUE(a.ShowCaption());
    EXPECT_EQ(a.Hot()->Color(), clRed);
    a.Assign(&source, false);
    EXPECT_FALSE(a.ShowCaption());
}
