/*
 * Paints menu marks, check boxes, radio buttons, button faces, edit frames, list items and themed
 * elements in small rectangles, then checks the result by reading single pixels or counting them.
 * The tests call Use before they paint: it selects a skin type, sets the theme painter to match
 * and clears the picture to Marker, so a pixel still showing Marker was not painted. The frame
 * test differs in that it renders a real control on a form instead of painting on the shared
 * picture. The theme setting outlives a test, so TearDown turns it back on.
 */
#include "controls/skins/paint/control_painting.h"
#include "controls/skins/paint/drawing.h"

#include "gui_driver.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/windows/messages.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

namespace {

// The colours of the "Painted" skin.
constexpr TColor MenuHot = 0x0000FF, BoxBody = 0xFFFF00, BoxBorder = 0x800000, BoxMark = 0x008000,
                 RadioBody = 0x00FFFF, RadioRing = 0xFF0000, RadioDot = 0x800080, ButtonBody = 0xC0C0C0,
                 ButtonBorder = 0x000080, ButtonPushed = 0x404040, EditInner1 = 0xFF0000,
                 EditInner2 = 0x00FF00, ListChecked = 0x008080, ListCheckedText = 0xFF00FF;

// A control with a 2-pixel frame that paints it as a skinned edit does.
class TFramedBox : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;
    // Takes over the non-client paint and passes the other messages to the base class. The return
    // matters: without it the base class would handle WM_NCPAINT too, after the frame has been
    // painted.
    void Dispatch(TMessage& message) override
    {
        if (message.Msg == WM_NCPAINT) {
            PaintControlFrame(*this, Hot, false, NoBorder);
            return;
        }
        TCustomControl::Dispatch(message);
    }

    // Both flags are read only while WM_NCPAINT is handled, so setting them shows nothing until
    // the control is painted again.
    bool Hot = false;
    bool NoBorder = false;
};

// Painting under each skin type: a text skin ("Painted"), and the default skin with the theme painter on
// (the platform theme) and off (the classic look).
class SkinTypePainting : public SkinManagerFixture, public TPaintingPicture
{
protected:
    // The picture is 40 x 40 pixels, which is why a completely untouched one counts 1600 Marker
    // pixels below.
    SkinTypePainting() : TPaintingPicture(40, Marker) {}
    void SetUp() override
    {
        SkinManagerFixture::SetUp();
        // The $ colours in this text are repeated as the constants at the top, so a change on one
        // side needs the same change on the other. A result below 0 counts as failure and ends
        // SetUp, as the tests could not select "Painted" then.
        ASSERT_GE(AddTextSkin({"[Skin]",
                               "Name = Painted",
                               "[MenuItem]",
                               "HotTrack.TextColor = $000000FF",
                               "[CheckBox]",
                               "Normal.Body = 0, $00FFFF00",
                               "Normal.Borders = 0, $00800000, $00800000",
                               "Normal.TextColor = $00008000",
                               "[RadioButton]",
                               "Normal.Body = 0, $0000FFFF",
                               "Normal.Borders = 0, $00FF0000",
                               "Normal.TextColor = $00800080",
                               "[Button]",
                               "Normal.Body = 0, $00C0C0C0",
                               "Normal.Borders = 0, $00000080, $00000080",
                               "Pushed.Body = 0, $00404040",
                               "[EditFrame]",
                               "Normal.Body = 0, clWhite",
                               "Normal.Borders = 0, clNone, clNone, $00FF0000, $0000FF00",
                               "[ListItem]",
                               "Checked.Body = 0, $00008080",
                               "Checked.TextColor = $00FF00FF"}),
                  0);
        Clear();
    }
    void TearDown() override
    {
        // Use(sknNone) and Use(sknSkin) leave the theme painter off. Turning it on here keeps that
        // from reaching the next test, whichever type this one used last.
        SetThemesEnabled(true);
        SkinManagerFixture::TearDown();
    }
    // The empty name selects the default skin, whose type depends on the theme setting: sknWindows
    // with it on, sknNone with it off. Both calls must therefore come before the type is checked.
    // Clearing comes last, so that nothing painted under an earlier type can satisfy a later
    // check.
    void Use(TQvSkinType type)
    {
        Manager().SetSkin(type == sknSkin ? "Painted" : "");
        SetThemesEnabled(type == sknWindows);
        ASSERT_EQ(Manager().GetSkinType(), type);
        Clear();
    }
    // Asks the manager anew on each call, because Use changes the current skin. A reference kept
    // across a call to Use could belong to the skin selected before.
    TQvSkinOptions& Skin() { return *Manager().CurrentSkin(); }
};

} // namespace

TEST_F(SkinTypePainting, MenuMarksTakeTheColourOfTheSkinType)
{
    // Menu marks paint no background and are drawn whatever Checked says; (8, 7) lies on the check's
    // stroke and (8, 8) inside the dot, both in a 16 x 16 rectangle.
    const struct
    {
        TQvSkinType type;
        TQvSkinStatesType state;
        TColor color;
    } cases[] = {
        {sknSkin, sknsHotTrack, MenuHot},
        {sknNone, sknsNormal, ColorToRGB(clMenuText)},
    };
    for (const auto& c : cases) {
        Use(c.type);
        // The flags are checked, grayed and menu item, in that order. The radio mark has no grayed
        // flag, so its second one is menu item.
        Skin().PaintMenuCheckMark(canvas(), {0, 0, 16, 16}, false, false, true, c.state);
        Skin().PaintMenuRadioMark(canvas(), {20, 0, 36, 16}, false, true, c.state);
        EXPECT_EQ(At(8, 7), c.color) << c.type;
        EXPECT_EQ(At(1, 1), Marker) << c.type;
        EXPECT_EQ(At(28, 8), c.color) << c.type;
        EXPECT_EQ(At(21, 1), Marker) << c.type;
        ExpectToolsKept();
    }

    // The platform theme's marks: its element centred in the rectangle, the disabled one unlike the other.
    Use(sknWindows);
    Skin().PaintMenuCheckMark(canvas(), {0, 0, 24, 24}, true, false, true, sknsNormal);
    Skin().PaintMenuCheckMark(canvas(), {0, 24, 24, 48}, true, false, true, sknsDisabled);
    // The element is 16 pixels wide in a rectangle of 24, which leaves (24 - 16) / 2 = 4 pixels on
    // each side. The untouched strips at the top and the left are thus 24 * 4 = 96 pixels each,
    // and the element's own square holds 16 * 16 = 256.
    EXPECT_EQ(CountPixels(bitmap, {0, 0, 24, 4}, Marker), 96);
    EXPECT_EQ(CountPixels(bitmap, {0, 0, 4, 24}, Marker), 96);
    EXPECT_LT(CountPixels(bitmap, {4, 4, 20, 20}, Marker), 256);
    bool differs = false;
    // The disabled mark lies 24 rows lower and its rectangle runs past the bottom of the picture.
    // Only the rows up to 15 are compared, since 15 + 24 = 39 is the last row there is.
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 20; ++x)
            differs = differs || At(x, y) != At(x, y + 24);
    EXPECT_TRUE(differs);
    ExpectToolsKept();
}

TEST_F(SkinTypePainting, CheckBoxesAndRadioButtonsPaintTheirBackgroundAndMark)
{
    Use(sknSkin);
    Skin().PaintMenuCheckMark(canvas(), {0, 0, 16, 16}, true, false, false, sknsNormal);
    Skin().PaintMenuCheckMark(canvas(), {20, 0, 36, 16}, false, true, false, sknsNormal);
    Skin().PaintMenuCheckMark(canvas(), {0, 20, 16, 36}, false, false, false, sknsNormal);
    EXPECT_EQ(At(0, 0), BoxBorder);
    EXPECT_EQ(At(1, 1), BoxBody);
    EXPECT_EQ(At(9, 9), BoxMark);  // on the check's long stroke
    // With 3 pixels left free on each side of the 16, the square covers columns 23 to 32 and rows
    // 3 to 12. The two points checked are opposite corners of it, and (22, 2) is the body just
    // outside.
    EXPECT_EQ(At(23, 3), BoxMark); // grayed: a square 3 pixels in
    EXPECT_EQ(At(32, 12), BoxMark);
    EXPECT_EQ(At(22, 2), BoxBody);
    // The same place as (9, 9) in the first box, 20 rows lower: where the check's stroke would be
    // if this box had a mark.
    EXPECT_EQ(At(9, 29), BoxBody); // neither
    ExpectToolsKept();

    // A 13 x 13 button centred in 17 x 17: its body clipped to the ring, the dot only when checked.
    Clear();
    Skin().PaintMenuRadioMark(canvas(), {0, 0, 17, 17}, true, false, sknsNormal);
    Skin().PaintMenuRadioMark(canvas(), {20, 0, 37, 17}, false, false, sknsNormal);
    for (int left : {0, 20}) {
        // The button starts (17 - 13) / 2 = 2 pixels in and ends at 14. These two points are
        // corners of its square, which the round outline leaves out, while the ring touches the
        // square's edges halfway along, at 8.
        EXPECT_EQ(At(left + 2, 2), Marker) << left;
        EXPECT_EQ(At(left + 14, 14), Marker) << left;
        EXPECT_EQ(At(left + 4, 4), RadioBody) << left;
        EXPECT_EQ(At(left + 2, 8), RadioRing) << left;
        EXPECT_EQ(At(left + 8, 2), RadioRing) << left;
    }
    EXPECT_EQ(At(8, 8), RadioDot);
    EXPECT_EQ(At(28, 8), RadioBody);
    ExpectToolsKept();
}

TEST_F(SkinTypePainting, ButtonFacesByType)
{
    Use(sknNone);
    // Of the six flags the second means pushed, the fifth focused and the sixth default. A default
    // or a focused button gets the window frame colour as its outermost line, which moves the
    // pushed or raised edge one pixel in.
    PaintButtonBackground(canvas(), {0, 0, 20, 20}, true, true, false, false, false, true);
    EXPECT_EQ(At(0, 0), ColorToRGB(clWindowFrame)); // defaulted
    EXPECT_EQ(At(1, 1), ColorToRGB(clBtnShadow));   // pushed
    EXPECT_EQ(At(10, 10), ColorToRGB(clBtnFace));
    PaintButtonBackground(canvas(), {20, 0, 40, 20}, true, false, false, false, true, false);
    EXPECT_EQ(At(20, 0), ColorToRGB(clWindowFrame));                           // focused
    EXPECT_NE(At(21, 1), ColorToRGB(clBtnFace));                               // the raised frame
    // The strip is one row of 12 pixels. A count other than 12 means that something crosses the
    // plain face there.
    EXPECT_NE(CountPixels(bitmap, {24, 4, 36, 5}, ColorToRGB(clBtnFace)), 12); // the focus rectangle
    ExpectToolsKept();

    Use(sknSkin);
    PaintButtonBackground(canvas(), {0, 0, 20, 20}, true, false, false, false, false, false);
    PaintButtonBackground(canvas(), {20, 0, 40, 20}, true, true, false, false, false, false);
    EXPECT_EQ(At(0, 0), ButtonBorder);
    EXPECT_EQ(At(10, 10), ButtonBody);
    EXPECT_EQ(At(30, 10), ButtonPushed);

    Use(sknWindows);
    PaintButtonBackground(canvas(), {0, 0, 20, 20}, true, false, false, false, false, false);
    PaintButtonBackground(canvas(), {20, 0, 40, 20}, true, true, false, false, false, false);
    // The theme's colours are not known here, so the faces are only compared with Marker and with
    // each other.
    EXPECT_NE(At(10, 10), Marker);
    EXPECT_NE(At(10, 10), At(30, 10));
    ExpectToolsKept();
}

TEST_F(SkinTypePainting, EditFramesByType)
{
    // The classic frame: button face, with a sunken outer line when hot. Clipping the client leaves the
    // inside (all but the outer line when hot) alone.
    Use(sknNone);
    // The last three flags are hot, clip the client, and draw the inner colours as the outer line.
    // The first two are varied here, the last one with the skin below.
    PaintEditFrame(canvas(), {0, 0, 20, 20}, true, false, true, false);
    PaintEditFrame(canvas(), {20, 0, 40, 20}, true, true, true, false);
    EXPECT_EQ(At(0, 5), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(1, 5), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(2, 5), Marker);
    // Shadow on the left and highlight on the right make the line look sunken.
    EXPECT_EQ(At(20, 5), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(39, 5), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(21, 5), Marker);
    ExpectToolsKept();

    // A skin whose frame has only inner colours: drawn as the outer line when asked, else as the inner ring.
    Use(sknSkin);
    PaintEditFrame(canvas(), {0, 0, 20, 20}, true, false, false, true);
    PaintEditFrame(canvas(), {20, 0, 40, 20}, true, false, false, false);
    EXPECT_EQ(At(0, 5), EditInner1);
    EXPECT_EQ(At(19, 5), EditInner2);
    // The client is not clipped in these two calls, so the skin's white body fills the inside of
    // the frame.
    EXPECT_EQ(At(1, 5), clWhite);
    // The outer border colours are clNone, so the outermost column keeps Marker and the inner ring
    // starts one pixel in, at 20 + 1 = 21 and 39 - 1 = 38.
    EXPECT_EQ(At(20, 5), Marker);
    EXPECT_EQ(At(21, 5), EditInner1);
    EXPECT_EQ(At(38, 5), EditInner2);

    // The theme's combo box border, brighter when hot.
    Use(sknWindows);
    PaintEditFrame(canvas(), {0, 0, 20, 20}, true, false, true, false);
    PaintEditFrame(canvas(), {20, 0, 40, 20}, true, true, true, false);
    EXPECT_NE(At(0, 5), Marker);
    EXPECT_NE(At(0, 5), At(20, 5));
    EXPECT_EQ(At(10, 10), Marker);
    ExpectToolsKept();
}

TEST_F(SkinTypePainting, ListItemsSetTheirTextColour)
{
    const struct
    {
        TQvSkinType type;
        bool checked;
        TColor fill, text;
    } cases[] = {
        {sknNone, true, ColorToRGB(clHighlight), clHighlightText},
        {sknNone, false, clGreen, clBtnText},
        {sknWindows, true, ColorToRGB(clHighlight), clHighlightText},
        {sknSkin, true, ListChecked, ListCheckedText},
        {sknSkin, false, clGreen, clBtnText},
    };
    for (const auto& c : cases) {
        Use(c.type);
        PaintListItemBackground(canvas(), {0, 0, 20, 20}, c.checked, false, true, false, false);
        EXPECT_EQ(At(10, 10), c.fill) << c.type << " " << c.checked;
        // The text colour is left in the canvas font. It is compared as the system colour constant
        // itself, while the fill, read back from the picture, has to be compared as RGB.
        EXPECT_EQ(canvas().Font()->Color(), c.text) << c.type << " " << c.checked;
        ExpectToolsKept();
    }
}

TEST_F(SkinTypePainting, ControlFramesShowTheParentUnderTheEditFrame)
{
    TForm* form = ShowTestForm(100, 60);
    form->SetColor(clYellow);
    auto* box = new TFramedBox(form);
    box->SetParent(form);
    // These 2 pixels are the non-client border that the frame is painted in: column 0 is the outer
    // line and column 1 the inner one, and the client begins at column 2.
    box->SetBorderWidth(2);
    box->SetColor(clAqua);
    box->SetBounds(10, 10, 40, 30);
    // The flags are set before the control is rendered, as the frame is painted from them. Each
    // call gives a new picture, so no case sees pixels of the one before.
    const auto frame = [&](bool hot, bool noBorder) {
        box->Hot = hot;
        box->NoBorder = noBorder;
        Pump();
        return Render(box);
    };
    const struct
    {
        TQvSkinType type;
        bool hot, noBorder;
        TColor outer, inner;
    } cases[] = {
        {sknNone, false, false, ColorToRGB(clBtnFace), ColorToRGB(clBtnFace)},
        {sknNone, true, false, ColorToRGB(clBtnShadow), ColorToRGB(clBtnFace)},
        {sknNone, false, true, clAqua, clAqua},
        // The skin's frame has no outer line: the form shows through there.
        {sknSkin, false, false, clYellow, EditInner1},
    };
    for (const auto& c : cases) {
        Use(c.type);
        const auto picture = frame(c.hot, c.noBorder);
        EXPECT_EQ(picture->Canvas()->Pixels(0, 15), c.outer) << c.type << c.hot << c.noBorder;
        EXPECT_EQ(picture->Canvas()->Pixels(1, 15), c.inner) << c.type << c.hot << c.noBorder;
        EXPECT_EQ(picture->Canvas()->Pixels(20, 15), ColorToRGB(clAqua)) << "the client stays the control's";
    }
    // The form owns the box, so freeing the form frees the box as well.
    form->Free();
}

TEST_F(SkinTypePainting, ThemedElementsNeedAnElementAndTheThemePainter)
{
    Use(sknWindows);
    Skin().PaintThemedElementBackground(canvas(), {0, 0, 20, 20}, skncWindow, sknsNormal);
    EXPECT_EQ(CountPixels(bitmap, {0, 0, 40, 40}, Marker), 1600); // the window has no element
    Skin().PaintThemedElementBackground(canvas(), {0, 0, 20, 20}, skncButton, sknsNormal);
    EXPECT_LT(CountPixels(bitmap, {0, 0, 20, 20}, Marker), 400);
    EXPECT_EQ(CountPixels(bitmap, {20, 0, 40, 40}, Marker), 800);
    ExpectToolsKept();

    Use(sknNone);
    // This overload takes the state as separate flags instead of a state value. The same button
    // that painted above leaves the picture untouched once the theme painter is off.
    Skin().PaintThemedElementBackground(canvas(), {0, 0, 20, 20}, skncButton, true, false, false, false,
                                        false, false, false);
    EXPECT_EQ(CountPixels(bitmap, {0, 0, 40, 40}, Marker), 1600);
}
