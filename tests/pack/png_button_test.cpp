/*
 * Puts a button with a PNG glyph through its states and checks the look of each one in rendered
 * bitmaps. PngButtons gives every state a flat fill of its own, so one pixel read by FillOf names
 * the state, and BorderOf does the same for the frame. Appearance holds the settings for the
 * states, colour maps write a set of colours into it, and the glyph comes from the button itself
 * or from its action. The pointer, the focus and the themes setting affect what is painted, so the
 * tests set them before rendering.
 */
#include "controls/pack/buttons/button_color_maps.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/images/png_image_list.h"

#include "form_fixture.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/windows/actions.h"
#include "png_test_files.h"
#include "test_style.h"

#include <memory>
#include <string>

namespace {

// A 16 x 16 glyph: a blue square with a transparent border of 2 pixels.
std::unique_ptr<TPngImage> Glyph()
{
    auto png = std::make_unique<TPngImage>(COLOR_RGBALPHA, 8, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = png->ScanLine(y) + 3 * x;
            // Each pixel is stored as blue, green, red, so these bytes make the colour RGB (20,
            // 60, 200) that the glyph test looks for.
            p[0] = 200, p[1] = 60, p[2] = 20;
            // Alpha is kept in a row of its own, one byte per pixel. Columns and rows 2 to 13 are
            // opaque, a square of 12 by 12.
            png->AlphaScanline(y)[x] = x >= 2 && x < 14 && y >= 2 && y < 14 ? 255 : 0;
        }
    return png;
}

// Flat looks: each state's fill is one colour without gradients, so that a pixel names the state.
constexpr TColor NormalFill = 0xE0E0E0, HotFill = 0xF0D0A0, DownFill = 0xC08040, FocusedFill = 0xD0F0D0,
                 DisabledFill = 0xF8F8F8;

class PngButtons : public FormFixture
{
protected:
    TKvpPngButton* Button(TRect bounds, const std::string& caption)
    {
        auto* button = Place<TKvpPngButton>(bounds);
        button->SetCaption(caption);
        // A fixed font and size keep the captions the same from one rendering to the next.
        SetPngButtonFonts(*button, "DejaVu Sans", 8);
        TKvpButtonAppearance& a = *button->Appearance();
        const std::pair<TKvpItemStateParams*, TColor> fills[] = {{a.Normal(), NormalFill},
                                                                 {a.Hot(), HotFill},
                                                                 {a.Down(), DownFill},
                                                                 {a.Focused(), FocusedFill},
                                                                 {a.Disabled(), DisabledFill}};
        for (auto [state, fill] : fills) {
            // A gradient would mix other colours into the face, and the pixel would no longer
            // equal the fill.
            state->SetGradientEnabled(false);
            state->SetColor(fill);
        }
        return button;
    }
    // The pixel is near the top left corner, inside the border and away from a centred caption.
    // Each call renders the button anew, so it shows the state of that moment.
    TColor FillOf(TKvpPngButton* button) { return Render(button)->Canvas()->Pixels(5, 3); }
    // Row 0 is the top edge of the frame, and column 20 is clear of the corners.
    TColor BorderOf(TKvpPngButton* button) { return Render(button)->Canvas()->Pixels(20, 0); }
};

} // namespace

TEST_F(PngButtons, StatesFollowTheMouseAndTheKeys)
{
    auto* button = Button({20, 20, 95, 45}, "Close");
    auto* other = Button({120, 20, 195, 45}, "Other");
    // The focus goes to the other button first, as a focused button would show FocusedFill and not
    // NormalFill.
    other->SetFocus();
    std::string events;
    button->OnMouseEnter = [&](TObject*) { events += "enter "; };
    button->OnMouseLeave = [&](TObject*) { events += "leave "; };
    EXPECT_EQ(FillOf(button), NormalFill);
    MouseMove(button, {10, 10});
    EXPECT_EQ(FillOf(button), HotFill);
    MouseDown(button, {10, 10});
    EXPECT_EQ(FillOf(button), DownFill); // pressed under the pointer: down, not hot
    // The button is still held while the pointer leaves. The press is not lost, since moving back
    // shows the button down again and the release there clicks.
    MouseMove(button, {200, 10}, {ssLeft});
    EXPECT_EQ(FillOf(button), FocusedFill); // it took the focus and pops up outside
    MouseMove(button, {10, 10}, {ssLeft});
    EXPECT_EQ(FillOf(button), DownFill);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    MouseUp(button, {10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(FillOf(button), HotFill); // focused under the pointer: hot

    // Held down by Space and left by the pointer: still down.
    KeyDown(button, "Space");
    // Leaving raises OnMouseLeave but does not end a press made by the keyboard. The click comes
    // when Space is released, wherever the pointer is.
    MouseMove(other, {5, 5});
    EXPECT_EQ(FillOf(button), DownFill);
    KeyUp(button, "Space");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(FillOf(button), FocusedFill);
    // The two pairs come from the first move in, the drag out, the drag back in and the move to
    // the other button.
    EXPECT_EQ(events, "enter leave enter leave ") << "on every enter and leave";

    button->SetEnabled(false);
    EXPECT_EQ(FillOf(button), DisabledFill);
}

TEST_F(PngButtons, TheDefaultButtonsBorderWhileAnotherControlHasTheFocus)
{
    auto* edit = Place<TEdit>({20, 60, 120, 80});
    auto* first = Button({20, 20, 95, 45}, "First");
    auto* second = Button({120, 20, 195, 45}, "Second");
    auto* save = Button({220, 20, 295, 45}, "Save");
    save->SetDefault(true);
    ParkMouse();
    // Red, navy and green stand for default, normal and focused, so the top edge shows which
    // border the button chose.
    for (TKvpPngButton* b : {first, second, save}) {
        b->Appearance()->BorderWhenDefault()->SetColor(clRed);
        b->Appearance()->Normal()->Border()->SetColor(clNavy);
        b->Appearance()->Focused()->Border()->SetColor(clGreen);
    }
    edit->SetFocus();
    Pump();
    EXPECT_EQ(BorderOf(save), clRed);
    EXPECT_EQ(BorderOf(first), clNavy);

    // While a button has the focus, it takes the default role over from Save, which then falls
    // back to its normal border. The focused button shows the focused border and not the red one.
    Press(edit, "Tab");
    EXPECT_TRUE(first->Focused());
    EXPECT_EQ(BorderOf(first), clGreen);
    EXPECT_EQ(BorderOf(save), clNavy);
    Press(first, "Tab");
    EXPECT_TRUE(second->Focused());
    EXPECT_EQ(BorderOf(second), clGreen);
    EXPECT_EQ(BorderOf(first), clNavy);
}

TEST_F(PngButtons, GlyphEffectsOnCopies)
{
    auto* button = Button({20, 20, 95, 45}, "");
    // The picture returned by Glyph is destroyed at the end of this statement, so the button has
    // to keep a copy and not the pointer.
    button->SetPngImage(Glyph().get());
    button->SetPngOptions({});
    ParkMouse();
    // Glyph alone: centred at (29 + 8, 5 + 8).
    EXPECT_EQ(Render(button)->Canvas()->Pixels(37, 12), RGBToColor(20, 60, 200));
    button->SetEnabled(false);
    const TColor disabled = Render(button)->Canvas()->Pixels(37, 12);
    // Red and green of the glyph are 20 and 60, so they can only be equal after the glyph has been
    // turned grey.
    EXPECT_EQ(GetRValue(disabled), GetGValue(disabled)); // grey even with no options
    EXPECT_NE(disabled, RGBToColor(20, 60, 200));
    // Index 24 is 3 * 8, the blue byte of pixel 8. The effect has to work on a copy, or the glyph
    // would stay grey once the button is enabled again.
    EXPECT_EQ(button->PngImage()->ScanLine(8)[24], 200); // the stored glyph stays

    // The default drawing follows PngOptions: none leaves the disabled glyph as it is.
    button->Appearance()->SetDefaultDrawing(true);
    EXPECT_EQ(Render(button)->Canvas()->Pixels(37, 12), RGBToColor(20, 60, 200));
}

TEST_F(PngButtons, EveryStateLooksRight)
{
    // One sheet per kind of drawing and theme setting: normal, hot, down, focused, disabled side by side,
    // each rendered while its button is in that state.
    for (bool themed : {true, false}) {
        // The setting is shared by the whole process, so it is switched on again after the loops
        // for the tests that follow.
        SetThemesEnabled(themed);
        for (bool defaultDrawing : {false, true}) {
            // Each of the five cells is 90 wide and holds a button of 85 by 25, placed 5 pixels in
            // from the left and the top.
            TBitmap sheet(5 * 90, 35, pf24bit);
            sheet.Canvas()->Brush()->SetColor(clWhite);
            // The buttons do not cover their cells fully, so the sheet needs a background before
            // the copies are made.
            sheet.Canvas()->FillRect({0, 0, sheet.Width(), sheet.Height()});
            const std::string captions[] = {"Normal", "Hot", "Down", "Focused", "Disabled"};
            for (int state = 0; state < 5; ++state) {
                // The second button exists to hold the focus, so that the first one has it only in
                // the states that call for it.
                auto* other = Place<TKvpPngButton>({10, 60, 95, 85});
                auto* b = Place<TKvpPngButton>({10, 10, 95, 35});
                b->SetCaption(captions[state]);
                b->SetPngImage(Glyph().get());
                b->Appearance()->SetDefaultDrawing(defaultDrawing);
                b->Appearance()->SetMoveWhenDown(true);
                SetPngButtonFonts(*b, "DejaVu Sans", 8);
                other->SetFocus();
                ParkMouse();
                // Down needs the pointer on the button as well as the press, so state 2 goes
                // through both steps.
                if (state == 1 || state == 2)
                    MouseMove(b, {10, 10});
                if (state == 2)
                    MouseDown(b, {10, 10});
                if (state == 3)
                    b->SetFocus();
                if (state == 4)
                    b->SetEnabled(false);
                auto picture = Render(b);
                sheet.Canvas()->CopyRect(Bounds(state * 90 + 5, 5, 85, 25), *picture->Canvas(),
                                         {0, 0, 85, 25});
                // The press is ended before the button is freed, so that no button is still held
                // when the next pair is made.
                if (state == 2)
                    MouseUp(b, {10, 10});
                b->Free();
                other->Free();
            }
            SaveScreenshot(sheet,
                           std::string("pack_png_buttons_") + (defaultDrawing ? "default" : "custom") +
                               (themed ? "_themed" : "_classic"),
                           2);
            // The hot and the normal look differ, but for the classic face, which has no hot look.
            if (themed || !defaultDrawing) {
                // Both pixels are at (3, 15) within their buttons, the first in the normal cell
                // and the second in the hot one.
                EXPECT_NE(sheet.Canvas()->Pixels(5 + 3, 20), sheet.Canvas()->Pixels(95 + 3, 20))
                    << themed << defaultDrawing;
            }
        }
    }
    SetThemesEnabled(true);
}

TEST_F(PngButtons, ACustomStylePaintsThroughTheHook)
{
    TTestStyleInUse style;
    auto* button = Place<TKvpPngButton>({20, 20, 95, 45});
    button->SetCaption("Styled");
    button->SetPngImage(Glyph().get());
    ParkMouse();
    auto picture = Render(button);
    SaveScreenshot(*picture, "pack_png_button_custom_style", 3);
    // The pixel near the corner has the style's own fill, so the style has painted the face; the
    // fill follows the button's state when it is disabled.
    EXPECT_EQ(picture->Canvas()->Pixels(1, 1), TTestStyle::Fill(tbPushButtonNormal));
    button->SetEnabled(false);
    EXPECT_EQ(Render(button)->Canvas()->Pixels(1, 1), TTestStyle::Fill(tbPushButtonDisabled));
}

TEST_F(PngButtons, AnActionsImageOnlyWhenTheButtonHasNone)
{
    auto* images = new TPngImageList(form);
    images->AddPng(Glyph().get());
    auto* actions = new TActionList(form);
    actions->SetImages(images);
    auto* action = new TAction(form);
    action->SetActionList(actions);
    // The index refers to the image list of the action list, which is why the action is attached
    // to the list first.
    action->SetImageIndex(0);
    action->SetCaption("Convert");
    auto* button = Place<TKvpPngButton>({20, 20, 95, 45});
    button->SetAction(action);
    EXPECT_TRUE(button->ImageFromAction());
    EXPECT_EQ(button->PngImage()->Width(), 16);
    EXPECT_EQ(button->Caption(), "Convert");

    // Setting an image, even a null one, ends the link to the action's image.
    button->SetPngImage(nullptr);
    EXPECT_FALSE(button->ImageFromAction());
    // The sizes tell the two pictures apart: 8 for the button's own and 16 for the action's.
    auto own = std::make_unique<TPngImage>(COLOR_RGB, 8, 8, 8);
    button->SetPngImage(own.get());
    action->SetImageIndex(0);
    // Changing the action makes it update its button, and that update must not replace the
    // button's own glyph.
    action->SetCaption("Again");
    EXPECT_EQ(button->PngImage()->Width(), 8); // its own glyph stays
}

TEST_F(PngButtons, ColourImagesLoseTheirGammaChunk)
{
    auto* button = Place<TKvpPngButton>({20, 20, 95, 45});
    // A PNG row starts with a filter byte, 0 for no filter, followed by the pixels. One RGB pixel
    // takes three bytes and one grey pixel a single one.
    const std::string rgbRow = std::string(1, '\0') + std::string(3, char(0x80));
    button->SetPngImage(LoadPng(PngFile(1, 8, COLOR_RGB, rgbRow, 1, true)).get());
    EXPECT_FALSE(button->PngImage()->HasChunk("gAMA"));
    const std::string greyRow = std::string(1, '\0') + std::string(1, char(0x80));
    auto grey = LoadPng(PngFile(1, 8, COLOR_GRAYSCALE, greyRow, 1, true));
    // This proves that loading keeps the chunk, so its loss in the colour image above is the
    // button's work. On a greyscale image the button leaves it in place.
    ASSERT_TRUE(grey->HasChunk("gAMA"));
    button->SetPngImage(grey.get());
    EXPECT_TRUE(button->PngImage()->HasChunk("gAMA"));
}

TEST(ButtonAppearance, StartsAsTheAeroMapAndNotifiesEveryChange)
{
    // The appearance works without an owner, so no form is needed here.
    TKvpButtonAppearance a(nullptr);
    EXPECT_EQ(a.Normal()->Color(), TColor(0xF3F3F3));
    EXPECT_EQ(a.Down()->Border()->Color(), TColor(0x59401E));
    EXPECT_EQ(a.Disabled()->Font()->Color(), TColor(0xA0A0A0));
    EXPECT_EQ(a.Focused()->Border()->Color(), TColor(0xD0AA24));
    EXPECT_EQ(a.Down()->UpperGradientPercent(), 52);
    a.Normal()->SetColor(clRed);
    // The states have separate objects: changing the normal colour leaves the focused one as it
    // was.
    EXPECT_EQ(a.Focused()->Color(), TColor(0xF3F3F3));

    int changes = 0;
    // Setting the handler calls it once straight away, so the count starts at 1. Changing
    // BorderWhenDefault adds nothing, while a change to the hot state's font does.
    a.SetOnChange([&](TObject*) { ++changes; });
    EXPECT_EQ(changes, 1); // at once
    a.BorderWhenDefault()->SetColor(clBlue);
    EXPECT_EQ(changes, 1);
    a.Hot()->Font()->SetColor(clRed);
    EXPECT_EQ(changes, 2);

    TKvpButtonAppearance copy(nullptr);
    // Assign does copy BorderWhenDefault, although changing it is not reported.
    copy.Assign(&a);
    EXPECT_EQ(copy.Normal()->Color(), clRed);
    EXPECT_EQ(copy.BorderWhenDefault()->Color(), clBlue);
    EXPECT_EQ(copy.Hot()->Font()->Color(), clRed);
}

TEST_F(PngButtons, ColourMapsWriteOnlyColours)
{
    auto* button = Place<TKvpPngButton>({20, 20, 95, 45});
    TKvpButtonAppearance& a = *button->Appearance();
    button->SetColorMapType(cmtAero); // the colours a new button has
    EXPECT_EQ(a.Normal()->Color(), TColor(0xF3F3F3));
    EXPECT_EQ(a.Hot()->BottomGradient()->ColorTo(), TColor(0xF5D9A7));

    button->SetColorMapType(cmtBlack);
    // cmtCustom writes no colours, so those of the black map stay.
    button->SetColorMapType(cmtCustom);
    EXPECT_EQ(a.Normal()->Color(), TColor(0x1E1E1E));
    EXPECT_EQ(a.FocusRect()->Pen()->Color(), TColor(0x4B4B4B));
    a.Normal()->SetColor(clRed);
    // Choosing a predefined map again writes over colours that were changed by hand.
    button->SetColorMapType(cmtBlack);
    EXPECT_EQ(a.Normal()->Color(), TColor(0x1E1E1E));
    // The percentages and the margin are not part of a map and stay as they were.
    EXPECT_EQ(a.Normal()->UpperGradientPercent(), 46);
    EXPECT_EQ(a.Down()->UpperGradientPercent(), 52);
    EXPECT_EQ(a.Normal()->BorderToGradientMargin(), 2);

    // Every predefined map is a full set of plain colours, its font readable on its background.
    for (int type = cmtAero; type <= cmtPlatformTurquoiseGray; ++type) {
        // The map starts zeroed. If its normal colours were not filled in, both brightness values
        // would be 0 and the check would fail.
        TKvpPngButtonColorMap map{};
        FillPredefinedColorMap(TKvpPngButtonColorMapType(type), map);
        // The sum of the three channels runs from 0 to 765. The black map's 0x1E1E1E gives 90, so
        // its font has to reach at least 291.
        const auto brightness = [](TColor c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
        EXPECT_GT(std::abs(brightness(map.Normal.FontColor) - brightness(map.Normal.Color)), 200) << type;
        // A system colour would change with the desktop's settings, while a map has to look the
        // same everywhere.
        EXPECT_FALSE(IsSystemColor(map.Disabled.Color)) << type;
    }
}
