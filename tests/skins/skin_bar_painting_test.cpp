/*
 * Paints the backgrounds of popups, status bars, captions, window frames, docks and toolbars into
 * pictures and compares single pixels with the colours written in the skin text. BarPainting adds
 * the text skins "Bars" and "Hollow", and each test selects its look before it paints.
 * PopupPicture calls the paint functions directly on a canvas, so nothing but the rectangles and
 * flags passed in decides the result. DockedToolbar builds a live form with a dock and a toolbar
 * and renders those controls, which needs a Pump after a change of skin or layout and before the
 * rendering.
 */
#include "controls/skins/bars/bar_painting.h"

#include "controls/skins/bars/skin_dock.h"
#include "controls/skins/bars/skin_toolbar.h"
#include "controls/skins/items/items.h"
#include "gui_driver.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/theme.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The backgrounds of popups, bars, docks and frames in a skin whose every part has a colour of its own,
// and in the classic look.

namespace {

// These values repeat the $00 numbers in the skin text of SetUp, so a change in one place needs
// the same change in the other. A TColor keeps blue in the highest of its three bytes and red in
// the lowest: DockTop, 0xFF0000, is pure blue and DockBottom, 0x0000FF, pure red.
constexpr TColor PopupBody = 0xF0F0F0, PopupBorder = 0x800000, Gutter = 0x00C000, DockTop = 0xFF0000,
                 DockBottom = 0x0000FF, ToolbarBody = 0x00FFFF, ToolbarLight = 0xFFFFFF,
                 ToolbarDark = 0x404040, GripDot = 0x008080, StatusBody = 0xA0A0A0, TitleBody = 0x600060,
                 FrameOuter = 0x006000;

class BarPainting : public SkinManagerFixture
{
protected:
    void SetUp() override
    {
        SkinManagerFixture::SetUp();
        // The toolbar's two border colours differ so that its light left edge can be told from its
        // dark right edge, and the dock's two colours differ so that the first and last rows of
        // its gradient can be told apart. The popup's borders share one colour, so a probe on any
        // of its edges expects PopupBorder.
        AddTextSkin({"[Skin]",
                     "Name = Bars",
                     "FloatingWindowBorderSize = 2",
                     "[Popup]",
                     "Normal.Body = 0, $00F0F0F0",
                     "Normal.Borders = 0, $00800000, $00800000",
                     "[Gutter]",
                     "Normal.Body = 0, $0000C000",
                     "[Dock]",
                     "Normal.Body = 1, $00FF0000, $000000FF",
                     "[Toolbar]",
                     "Normal.Body = 0, $0000FFFF",
                     "Normal.Borders = 0, $00FFFFFF, $00404040",
                     "[ToolbarGrip]",
                     "Normal.Body = 0, $00008080, $00FFFFFF",
                     "[StatusBar]",
                     "Normal.Body = 0, $00A0A0A0",
                     "[StatusBarGrip]",
                     "Normal.Body = 0, $00008080, $00FFFFFF",
                     "[WindowTitleBar]",
                     "Normal.Body = 0, $00600060",
                     "[Window]",
                     "Normal.Body = 0, $00F0F0F0",
                     "Normal.Borders = 0, $00006000, $00006000, $00006000"});
        // The same bars with nothing of their own: the dock shows through.
        AddTextSkin({"[Skin]", "Name = Hollow", "[Dock]", "Normal.Body = 1, $00FF0000, $000000FF"});
    }
    void TearDown() override
    {
        // Some tests end in the classic look. Themes go back on here so that the next test starts
        // from the themed state whatever the last one did.
        SetThemesEnabled(true);
        SkinManagerFixture::TearDown();
    }
};

// --- popups ---

class PopupPicture : public BarPainting, public TPaintingPicture
{
protected:
    PopupPicture() : TPaintingPicture(60, Marker) {}
};

// The opener covers x 10 to 29, as right edges are exclusive, and its bottom at y 0 touches the
// popup's top. The border stays at 10 and 29 and is left out from 11 to 28, so a 20-pixel button
// gives an 18-pixel gap. The other three edges stay closed.
TEST_F(PopupPicture, ASkinnedPopupOpensItsTopBorderTowardsTheButtonAbove)
{
    Manager().SetSkin("Bars");
    const TRect popup{0, 0, 50, 40};
    // The button lies above the popup, from x 10 to 30.
    PaintPopupBackground(canvas(), popup, {10, -20, 30, 0}, false, 0);
    EXPECT_EQ(At(9, 0), PopupBorder);
    EXPECT_EQ(At(10, 0), PopupBorder) << "the gap is a pixel narrower at either end";
    for (int x = 11; x < 29; ++x)
        EXPECT_EQ(At(x, 0), PopupBody) << "x " << x;
    EXPECT_EQ(At(29, 0), PopupBorder);
    EXPECT_EQ(At(0, 20), PopupBorder);
    EXPECT_EQ(At(25, 39), PopupBorder);
    ExpectToolsKept();

    // Without an opener above, the border is closed all round.
    for (const TRect& opener : {TRect{}, TRect{10, 0, 30, 20}}) {
        // An empty rectangle and one that starts inside the popup both count as no opener above.
        // The probe at x 20 lay in the middle of the gap before, and Clear makes sure that it
        // reads this painting and not the previous one.
        Clear();
        PaintPopupBackground(canvas(), popup, opener, false, 0);
        EXPECT_EQ(At(20, 0), PopupBorder);
    }
}

// Both calls pass 16 and differ just in the flag, which shows that the flag and not the number
// decides whether there is an image column. The probe at x 2 lies just inside the left border, the
// one at x 45 well to the right of the column.
TEST_F(PopupPicture, AMenuPopupHasItsImageColumn)
{
    Manager().SetSkin("Bars");
    PaintPopupBackground(canvas(), {0, 0, 50, 40}, {}, true, 16);
    EXPECT_EQ(At(0, 20), PopupBorder);
    EXPECT_EQ(At(2, 20), Gutter);
    EXPECT_EQ(At(45, 20), PopupBody);
    Clear();
    PaintPopupBackground(canvas(), {0, 0, 50, 40}, {}, false, 16);
    EXPECT_EQ(At(2, 20), PopupBody) << "no column for a tool-box popup";
}

// The opener is the one that opened the skinned popup's border, and the image column is asked for
// as well; the classic look is expected to ignore both. Pixels read back as plain RGB, so the
// system colours go through ColorToRGB before they are compared.
TEST_F(PopupPicture, AClassicPopupIsARaisedFaceInEveryCase)
{
    SetThemesEnabled(false);
    PaintPopupBackground(canvas(), {0, 0, 50, 40}, {10, -20, 30, 0}, true, 16);
    EXPECT_EQ(At(25, 20), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(20, 0), ColorToRGB(cl3DLight)) << "the edge is closed above the opener";
    EXPECT_EQ(At(49, 39), ColorToRGB(cl3DDkShadow));
    ExpectToolsKept();
}

// --- status bars, caption bars and frames ---

TEST_F(PopupPicture, StatusBarsCaptionBarsAndFramesTakeTheSkinsColours)
{
    Manager().SetSkin("Bars");
    PaintStatusBarBackground(canvas(), {0, 0, 50, 20}, {30, 0, 50, 20});
    EXPECT_EQ(At(5, 10), StatusBody);
    // Three rows of grip dots, each a dot shorter towards the top.
    EXPECT_EQ(At(38, 16), GripDot) << "bottom row, first dot";
    // The probes step by 4 pixels both ways: the rows at y 16, 12 and 8 have their first dots at x
    // 38, 42 and 46. A plain square of dots would also have one at 38, 12, so this check is what
    // tells the staircase from a square.
    EXPECT_NE(At(38, 12), GripDot) << "the middle row starts a dot further right";
    EXPECT_EQ(At(42, 12), GripDot);
    EXPECT_EQ(At(46, 8), GripDot);

    Clear();
    PaintTitleBarBackground(canvas(), {0, 0, 50, 16}, true, false);
    EXPECT_EQ(At(25, 8), TitleBody);

    Clear();
    // With a border of 2 the columns 0 and 1 belong to the frame. The last argument chooses what
    // happens inside it: false leaves the canvas as it was, true, as in the classic call below,
    // fills it.
    PaintSkinnedWindowFrame(canvas(), {0, 0, 50, 50}, true, {2, 2}, false);
    EXPECT_EQ(At(0, 25), FrameOuter);
    EXPECT_EQ(At(1, 25), FrameOuter);
    EXPECT_EQ(At(25, 25), Marker) << "the inside is left alone";
    ExpectToolsKept();

    SetThemesEnabled(false);
    Manager().SetSkin("");
    Clear();
    PaintTitleBarBackground(canvas(), {0, 0, 50, 16}, false, false);
    EXPECT_EQ(At(25, 8), ColorToRGB(clInactiveCaption));
    PaintSkinnedWindowFrame(canvas(), {0, 0, 50, 50}, true, {3, 3}, true);
    EXPECT_EQ(At(25, 25), canvas().Brush()->Color()) << "filled with the canvas's brush";
}

// --- docks and toolbars ---

// A dock across a form with one toolbar on it, not full-size.
class DockedToolbar : public BarPainting
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first because it adds the skins that the tests choose from.
        BarPainting::SetUp();
        form = ShowTestForm(300, 80);
        dock = new TQvDock(form);
        dock->SetParent(form);
        toolbar = new TQvToolbar(form);
        // The offset leaves bare dock to the left of the bar, which the tests read at x -1 as the
        // colour to compare with.
        toolbar->SetDockPos(40);
        for (const char* caption : {"One", "Two"}) {
            auto* item = new TQvItem(form);
            item->SetCaption(caption);
            toolbar->Items()->Add(item);
        }
        toolbar->SetParent(dock);
        Pump();
    }
    void TearDown() override
    {
        // The form owns the dock, the toolbar and the items, so freeing it frees them all. It goes
        // before the base TearDown so that no control outlives the fixture's skin set-up.
        form->Free();
        Pump();
        BarPainting::TearDown();
    }
    // Translates a point in the toolbar's coordinates into the dock's, so the picture must be a
    // rendering of the dock and not of the toolbar. A negative X reaches the dock beside the bar.
    TColor DockPixel(TBitmap& picture, TPoint toolbarPoint)
    {
        return picture.Canvas()->Pixels(toolbar->Left() + toolbarPoint.X, toolbar->Top() + toolbarPoint.Y);
    }

    TForm* form = nullptr;
    TQvDock* dock = nullptr;
    TQvToolbar* toolbar = nullptr;
};

// The gradient runs from top to bottom, so a row of the dock has one colour across its width. Each
// toolbar pixel is therefore compared with the dock pixel in the same row just left of the bar,
// which avoids working out the gradient's steps.
TEST_F(DockedToolbar, TheDocksGradientRunsOnUnderABarWithoutABodyOfItsOwn)
{
    Manager().SetSkin("Hollow");
    Pump();
    const auto picture = Render(dock);
    EXPECT_EQ(picture->Canvas()->Pixels(5, 0), DockTop);
    EXPECT_EQ(picture->Canvas()->Pixels(5, dock->ClientHeight() - 1), DockBottom);
    for (int y = 0; y < toolbar->Height(); ++y) {
        const TColor dockColor = DockPixel(*picture, {-1, y});
        EXPECT_EQ(DockPixel(*picture, {0, y}), dockColor) << "frame, row " << y;
        EXPECT_EQ(DockPixel(*picture, {toolbar->Width() - 1, y}), dockColor) << "frame, row " << y;
    }
    // Between the items, in the client area.
    const TRect two = toolbar->View()->Viewers(1)->BoundsRect();
    // The viewer's rectangle is counted from the client area, which starts 2 pixels inside the
    // bar, hence the 2; the 1 steps past the item's edge. If the second item reaches the client's
    // right end there is no free column, and the check is skipped.
    const int between = 2 + two.Right + 1;
    if (between < toolbar->Width() - 2) {
        for (int y = 2; y < toolbar->Height() - 2; ++y)
            EXPECT_EQ(DockPixel(*picture, {between, y}), DockPixel(*picture, {-1, y})) << "client, row " << y;
    }
}

// The columns Width - 1 and Width - 2 are the frame, so Width - 3 is the last client column.
// Without a border style there is no frame, and column 0 becomes body.
TEST_F(DockedToolbar, ASingleBorderedBarHasATwoPixelFrameOfTheSkinsBorders)
{
    Manager().SetSkin("Bars");
    Pump();
    const auto picture = Render(toolbar);
    const int middle = toolbar->Height() / 2;
    EXPECT_EQ(picture->Canvas()->Pixels(0, middle), ToolbarLight);
    EXPECT_EQ(picture->Canvas()->Pixels(toolbar->Width() - 1, middle), ToolbarDark);
    EXPECT_EQ(picture->Canvas()->Pixels(1, middle), ToolbarBody) << "the frame's inner ring is body";
    EXPECT_EQ(picture->Canvas()->Pixels(toolbar->Width() - 3, middle), ToolbarBody) << "client area";

    toolbar->SetBorderStyle(bsNone);
    Pump();
    const auto plain = Render(toolbar);
    EXPECT_EQ(plain->Canvas()->Pixels(0, middle), ToolbarBody);
}

TEST_F(DockedToolbar, DrawEventsComeBeforeAndAfterAndMayTakeThePaintingOver)
{
    Manager().SetSkin("Bars");
    std::vector<std::string> seen;
    const auto record = [&seen](const std::string& who, bool suppress) {
        return [&seen, who, suppress](TObject*, TCanvas&, const TRect&, TQvPaintStage stage,
                                      bool& paintDefault) {
            // The flag arrives true in the post-paint stage too, even when the same handler
            // cleared it in the pre-paint stage. Clearing it there suppresses the body but not the
            // second event.
            EXPECT_TRUE(paintDefault);
            seen.push_back(who + (stage == pstPrePaint ? " pre" : " post"));
            if (suppress && stage == pstPrePaint)
                paintDefault = false;
        };
    };
    toolbar->OnDrawBackground = record("toolbar", true);
    dock->OnDrawBackground = record("dock", false);
    const auto picture = Render(toolbar);
    // This must be an ASSERT, as the next line reads four elements. More than four may be
    // recorded, and just the first four have a fixed order here.
    ASSERT_GE(seen.size(), 4u);
    // The dock paints behind the toolbar first, then the toolbar's own event wraps its body.
    EXPECT_EQ(std::vector(seen.begin(), seen.begin() + 4),
              (std::vector<std::string>{"dock pre", "dock post", "toolbar pre", "toolbar post"}));
    EXPECT_NE(picture->Canvas()->Pixels(toolbar->Width() - 3, toolbar->Height() / 2), ToolbarBody)
        << "the toolbar's body was left to the handler";
}

// A grip shows in every look once the dock lets the bar be dragged; with a close button the band is wider.
TEST_F(DockedToolbar, AGripShowsOnlyWhereTheDockAllowsDragging)
{
    struct TLook
    {
        std::string skin;
        bool themes;
    };
    toolbar->SetDragHandleStyle(dhDouble);
    for (const TLook& look : {TLook{"", false}, TLook{"", true}, TLook{"Bars", true}}) {
        SCOPED_TRACE(look.skin + (look.themes ? " themed" : " classic"));
        SetThemesEnabled(look.themes);
        Manager().SetSkin(look.skin);
        dock->SetAllowDrag(true);
        Pump();
        const auto picture = Render(toolbar);
        // The bottom right corner of the client area is far from the grip, so its colour serves as
        // the bare face in every look. The band is 9 pixels wide and is expected to hold more than
        // 4 pixels unlike that face.
        const TColor face = picture->Canvas()->Pixels(toolbar->Width() - 3, toolbar->Height() - 3);
        const TRect band{2, 4, 11, toolbar->Height() - 4};
        EXPECT_GT(band.Width() * band.Height() - CountPixels(*picture, band, face), 4);
        SaveScreenshot(*picture,
                       "skin_toolbar_grip_" + (look.skin.empty() ? "default" : look.skin) +
                           (look.themes ? "_themed" : "_classic"),
                       4);
        // Without dragging the non-client width is just the frame, 2 pixels on each side. The next
        // pass allows dragging again before it renders.
        dock->SetAllowDrag(false);
        Pump();
        EXPECT_EQ(toolbar->NonClientWidth(), 4) << "no band for a grip";
    }
}

} // namespace
