/*
 * Paints single cells through the columns' display objects into a bitmap and judges them by their
 * pixels. Fixture helpers replace the bitmap for each painting, load the value into the display
 * and find the box around the drawn pixels, so a box must be taken before the next cell is
 * painted. Some checks compare with fixed positions, others with text drawn or measured directly
 * with DrawText. The check box tests first choose between classic and themed drawing, since the
 * box differs in size.
 */
#include "cell_painting.h"
#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/column_kinds/check_box_display.h"
#include "controls/grid/column_kinds/image_column.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "paint_test_support.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/image_list.h"
#include "theme_switch.h"

#include "support/system_colors.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Cells painted into a bitmap of window colour, in a fixed font.
class ColumnDisplays : public testing::Test
{
protected:
    // A fixed font keeps the text's size independent of the defaults. A negative height asks for
    // the character height without the internal leading.
    template <typename Column> Column* Make()
    {
        auto* column = new Column(&owner);
        column->Font()->SetName("DejaVu Sans");
        column->Font()->SetHeight(-13);
        column->Font()->SetColor(clBlack);
        return column;
    }

    // A fresh bitmap with one cell painted at cell.
    TColumnDisplay& Paint(TGxCustomColumn& column, const TRect& cell,
                          const std::function<void(TColumnDisplay&)>& load)
    {
        // The yellow strip of 10 pixels to the right and below shows paint that strays out of the
        // cell. The old bitmap is destroyed here, so pixels needed later must be read or moved
        // away first.
        bitmap = FilledBitmap(cell.Right + 10, cell.Bottom + 10, clYellow);
        return PaintCell(column, *bitmap->Canvas(), cell, load);
    }
    TColumnDisplay& PaintText(TGxCustomColumn& column, const TRect& cell, const std::string& text)
    {
        return Paint(column, cell, [&](TColumnDisplay& display) { display.SetAsString(text); });
    }

    // The smallest rectangle around the pixels inside rect that have the colour, or (for clNone) that are
    // neither the window colour nor the bitmap's yellow: the text's.
    TRect InkBox(const TRect& rect, TColor color = clNone) const
    {
        const auto ink = [&](TColor pixel) {
            return color == clNone ? pixel != ColorToRGB(clWindow) && pixel != clYellow : pixel == color;
        };
        // The box starts inside out, so the first matching pixel sets all four sides. Right and
        // bottom are exclusive, hence the + 1 below. With no match at all the box is returned
        // still inside out.
        TRect box{10000, 10000, -1, -1};
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x)
                if (ink(PixelAt(*bitmap, x, y)))
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                           std::max(box.Bottom, y + 1)};
        return box;
    }
    int Count(const TRect& rect, TColor color) const { return CountPixels(*bitmap, rect, ColorToRGB(color)); }

    TComponent owner{nullptr};
    std::unique_ptr<TBitmap> bitmap;
};

} // namespace

TEST_F(ColumnDisplays, TextFollowsTheColumnsAlignmentsWithoutPrefixes)
{
    auto* column = Make<TGxTextColumn>();
    const TRect cell{0, 0, 100, 40};
    PaintText(*column, cell, "ab");
    const TRect left = InkBox(cell);
    EXPECT_GE(left.Left, 2);
    EXPECT_LE(left.Left, 4);
    EXPECT_NEAR((left.Top + left.Bottom) / 2, 20, 3);
    EXPECT_EQ(Count({0, 0, 1, 40}, clWindow), 40); // the background in the column's colour

    column->SetAlignment(taRightJustify);
    column->SetVerticalAlignment(taAlignBottom);
    PaintText(*column, cell, "ab");
    const TRect right = InkBox(cell);
    EXPECT_LE(right.Right, 98);
    EXPECT_GE(right.Right, 95);
    EXPECT_GT(right.Top, 20);

    // "&&" is two ampersands, not an escaped one.
    column->SetAlignment(taLeftJustify);
    PaintText(*column, cell, "&");
    const int one = InkBox(cell).Width();
    PaintText(*column, cell, "&&");
    SaveScreenshot(*bitmap, "cell_text_ampersands", 3);
    // Read as an escape, "&&" would draw one ampersand as wide as the first; two must be clearly
    // wider, by more than half as much again.
    EXPECT_GT(InkBox(cell).Width(), one * 3 / 2);
}

TEST_F(ColumnDisplays, WrappedTextIsCentredAsABlock)
{
    auto* column = Make<TGxTextColumn>();
    column->SetWrapKind(wkWordWrap);
    const TRect cell{0, 0, 70, 120};
    const std::string text = "converts every file there";
    std::map<TVerticalAlignment, TRect> ink;
    for (const TVerticalAlignment alignment : {taAlignTop, taVerticalCenter, taAlignBottom}) {
        column->SetVerticalAlignment(alignment);
        PaintText(*column, cell, text);
        ink[alignment] = InkBox(cell);
    }
    SaveScreenshot(*bitmap, "cell_text_wrapped_bottom", 2);
    // The cell less 2 pixels on either side, the width the wrapping is expected to use.
    // DT_CALCRECT only measures, in whatever font the canvas has after the last painting.
    TRect measure{2, 0, 68, 120};
    const int textHeight =
        DrawText(*bitmap->Canvas(), text, measure, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_CALCRECT);
    // A single line could not show that the lines move together as a block, so the test stops
    // unless there are at least two.
    ASSERT_GE(textHeight, 2 * bitmap->Canvas()->TextHeight("A")); // several lines
    const int room = 120 - textHeight;
    EXPECT_LT(ink[taAlignTop].Top, 5);
    // Comparing with the top-aligned ink cancels the gap between a line's top and its letters, so
    // the shifts are half the free height and all of it.
    EXPECT_NEAR(ink[taVerticalCenter].Top - ink[taAlignTop].Top, room / 2, 1);
    EXPECT_NEAR(ink[taAlignBottom].Top - ink[taAlignTop].Top, room, 1);
}

TEST_F(ColumnDisplays, PathEllipsisShortensThePaintingButNotTheMeasure)
{
    auto* column = Make<TGxTextColumn>();
    column->SetWrapKind(wkPathEllipsis);
    const std::string path = "/home/user/videos/holiday/clip.mp4";
    const TRect cell{0, 0, 90, 20};
    TColumnDisplay& display = PaintText(*column, cell, path);
    // The limit is the cell's 90 less the margin of 2. The measures below still give the width of
    // the whole path, and a height of 0.
    EXPECT_LE(InkBox({0, 0, 100, 30}).Right, 88);
    display.SetClientRect(cell);
    EXPECT_EQ(display.GetTextSize().cx, bitmap->Canvas()->TextWidth(path));
    EXPECT_EQ(display.GetContentWidth(), bitmap->Canvas()->TextWidth(path));
    EXPECT_EQ(display.GetContentHeight(), 0);
}

TEST_F(ColumnDisplays, MultiLineTextColumnShowsEveryLine)
{
    auto* column = Make<TGxTextColumn>();
    const TRect cell{0, 0, 80, 60};
    PaintText(*column, cell, "ab\ncd");
    const int single = InkBox(cell).Height();
    column->SetMultiLine(true);
    PaintText(*column, cell, "ab\ncd");
    EXPECT_GT(InkBox(cell).Height(), single * 2);
}

TEST_F(ColumnDisplays, HintMarkAndBackground)
{
    auto* column = Make<TGxTextColumn>();
    column->SetColor(clAqua);
    const TRect cell{10, 10, 50, 30};
    TColumnDisplay& display = PaintText(*column, cell, "");
    display.SetClientRect(cell);
    display.DrawHintMark();
    EXPECT_EQ(PixelAt(*bitmap, 48, 11), ColorToRGB(clRed));
    EXPECT_EQ(PixelAt(*bitmap, 46, 10), ColorToRGB(clRed));
    EXPECT_EQ(PixelAt(*bitmap, 45, 12), ColorToRGB(clAqua)); // below the slope
    EXPECT_EQ(PixelAt(*bitmap, 49, 15), ColorToRGB(clAqua));
    EXPECT_EQ(PixelAt(*bitmap, 9, 9), clYellow);

    display.PaintBackground(clNavy, false);
    EXPECT_EQ(PixelAt(*bitmap, 10, 20), ColorToRGB(clNavy));
    // With false as the second argument the colour reaches the left edge of the cell but not x =
    // 20, which keeps the column's colour.
    EXPECT_EQ(PixelAt(*bitmap, 20, 20), ColorToRGB(clAqua));
}

TEST_F(ColumnDisplays, NumberCellsShowTheColumnsText)
{
    auto* column = Make<TGxNumberColumn>();
    column->SetFormatMask("0.00");
    column->SetTextAfter(" s");
    const TRect cell{0, 0, 100, 20};
    Paint(*column, cell, [](TColumnDisplay& display) { display.SetAsFloat(2.5); });
    const TRect shown = InkBox(cell);
    EXPECT_LE(shown.Right, 98); // right-aligned
    // The same text is drawn directly, in the column's font and with margins of 2. The bitmap is
    // replaced, which is why the cell's box was taken before. Filled with the window colour, it
    // counts as empty for InkBox.
    bitmap = FilledBitmap(110, 30, clWindow);
    bitmap->Canvas()->Font()->Assign(column->Font());
    TRect expected{2, 0, 98, 20};
    DrawText(*bitmap->Canvas(), "2.50 s", expected, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(InkBox(cell), shown);
}

TEST_F(ColumnDisplays, ClassicCheckBoxIsPixelExact)
{
    TThemeSwitch themes(false);
    auto* column = Make<TGxCheckBoxColumn>();
    const TRect cell{0, 0, 40, 20};
    TColumnDisplay& display = Paint(*column, cell, [](TColumnDisplay& d) { d.SetAsBoolean(true); });
    SaveScreenshot(*bitmap, "cell_check_box_classic", 4);
    // An 11 x 11 box at (2, 5): the frame in the button shadow, the inside in the window colour.
    const TRect box{2, 5, 13, 16};
    // The frame of an 11 x 11 box has 4 * 11 - 4 = 40 pixels, which leaves 9 x 9 = 81 inside.
    EXPECT_EQ(Count(box, clBtnShadow), 40);
    EXPECT_EQ(PixelAt(*bitmap, 2, 5), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelAt(*bitmap, 12, 15), ColorToRGB(clBtnShadow));
    // The mark: three polylines (4, 9)-(6, 11)-(11, 6) stacked, 7 pixels each.
    EXPECT_EQ(Count(box, clWindowText), 21);
    for (const TPoint p : {TPoint{4, 9}, {5, 10}, {6, 11}, {6, 13}, {10, 7}, {10, 9}})
        EXPECT_EQ(PixelAt(*bitmap, p.X, p.Y), ColorToRGB(clWindowText)) << p.X << "," << p.Y;
    // GDI leaves out the last point of a line, so (11, 6) stays unpainted and the mark has 3 + 4 =
    // 7 pixels per polyline.
    EXPECT_EQ(PixelAt(*bitmap, 11, 6), ColorToRGB(clWindow));
    EXPECT_EQ(display.GetContentWidth(), 11);

    Paint(*column, cell, [](TColumnDisplay& d) { d.SetAsBoolean(false); });
    EXPECT_EQ(Count(box, clWindowText), 0);
    EXPECT_EQ(Count(box, clWindow), 81);

    // Pressed boxes are filled with the button face; centred columns centre the box.
    column->SetAlignment(taCenter);
    auto& checkBox = dynamic_cast<TCheckBoxColumnDisplay&>(*column->Display());
    checkBox.DrawCheckBox(cell, false, true, true);
    EXPECT_EQ(PixelAt(*bitmap, 20, 10), ColorToRGB(clBtnFace));
    // Centring puts the left edge at (40 - 11) / 2 = 14.5; the pixel at x = 15 belongs to the top
    // edge of the frame whichever way that is rounded.
    EXPECT_EQ(PixelAt(*bitmap, 15, 5), ColorToRGB(clBtnShadow));
}

TEST_F(ColumnDisplays, ThemedCheckBoxStaysInItsBox)
{
    TThemeSwitch themes(true);
    auto* column = Make<TGxCheckBoxColumn>();
    const TRect cell{0, 0, 40, 20};
    const TRect box{2, 4, 15, 17}; // 13 x 13
    Paint(*column, cell, [](TColumnDisplay& d) { d.SetAsBoolean(true); });
    SaveScreenshot(*bitmap, "cell_check_box_themed", 4);
    // Moved aside, since the next Paint destroys the bitmap the member holds.
    auto checked = std::move(bitmap);
    TColumnDisplay& display = Paint(*column, cell, [](TColumnDisplay& d) { d.SetAsBoolean(false); });
    EXPECT_EQ(display.GetContentWidth(), 13);
    // A pixel that differs inside the box counts 1, one outside 1000. The box has only 13 x 13 =
    // 169 pixels, so a total below 1000 proves that nothing outside changed.
    int differing = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inBox = PtInRect(box, {x, y});
            if (PixelAt(*checked, x, y) != PixelAt(*bitmap, x, y))
                differing += inBox ? 1 : 1000;
            if (!inBox) {
                EXPECT_EQ(PixelAt(*bitmap, x, y), ColorToRGB(clWindow)) << x << "," << y;
            }
        }
    EXPECT_GT(differing, 5);
    EXPECT_LT(differing, 1000); // only inside the box

    // A hot box looks different.
    const TColor normal = PixelAt(*bitmap, 8, 10);
    dynamic_cast<TCheckBoxColumnDisplay&>(display).DrawCheckBox(cell, false, true, false);
    EXPECT_NE(PixelAt(*bitmap, 8, 10), normal);
}

TEST_F(ColumnDisplays, ImageCellsDrawOnlyIndexesOfTheList)
{
    auto* column = Make<TGxImageColumn>();
    TImageList images(&owner);
    for (const TColor color : {clRed, clBlue}) {
        TBitmap image(16, 16, pf24bit);
        image.Canvas()->Brush()->SetColor(color);
        image.Canvas()->FillRect({0, 0, 16, 16});
        images.Add(&image, nullptr);
    }
    const TRect cell{0, 0, 40, 24};
    const auto paintIndex = [&](int index) {
        Paint(*column, cell, [index](TColumnDisplay& d) { d.SetAsInteger(index); });
    };
    paintIndex(1);
    EXPECT_EQ(Count(cell, clBlue), 0) << "no list, no image";
    EXPECT_EQ(column->Display()->GetContentWidth(), 0);

    column->SetImages(&images);
    paintIndex(1);
    EXPECT_EQ(InkBox(cell, ColorToRGB(clBlue)), (TRect{2, 4, 18, 20}));
    EXPECT_EQ(column->Display()->GetContentWidth(), 16);
    // The list holds indexes 0 and 1, so these are the nearest values outside it on either side.
    // Such a cell shows background only.
    for (const int outside : {-1, 2}) {
        paintIndex(outside);
        EXPECT_EQ(Count(cell, clWindow), 40 * 24) << outside;
    }
    column->SetAlignment(taRightJustify);
    column->SetVerticalAlignment(taAlignBottom);
    paintIndex(0);
    SaveScreenshot(*bitmap, "cell_image_right_bottom", 3);
    // The margin of 2 holds at the bottom too: left is 40 - 2 - 16 = 22 and top 24 - 2 - 16 = 6.
    EXPECT_EQ(InkBox(cell, ColorToRGB(clRed)), (TRect{22, 6, 38, 22}));
}
