/*
 * Checks the parts a column is built from: header, footer and slide bounds. Changes to a part
 * inside a grid's column end up as text entries in the fake grid's log, and TakeLog returns and
 * empties it, so a test discards what its setup caused before it looks at a change. Parts
 * constructed on nullptr stand alone and serve for testing Assign.
 */
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/slide_bounds.h"
#include "fake_columns_grid.h"
#include "platform/gui/graphics/bitmap.h"

#include <gtest/gtest.h>

TEST(ColumnParts, AGlyphTakesItsBottomLeftPixelAsTransparentColour)
{
    TComponent form(nullptr);
    auto* grid = new FakeColumnsGrid(&form);
    TGxCustomColumn* column = grid->Add("A");
    grid->TakeLog();

    TBitmap glyph(4, 3, pf24bit);
    // With a height of 3 the bottom row is y 2, so 0,2 is the bottom left pixel.
    glyph.Canvas()->SetPixels(0, 2, clFuchsia);
    column->Header()->SetGlyph(&glyph);
    EXPECT_TRUE(column->Header()->Glyph()->Transparent());
    EXPECT_EQ(column->Header()->Glyph()->TransparentColor(), clFuchsia);
    EXPECT_EQ(grid->TakeLog(), std::vector<std::string>({"A ccUndefined -1"}));

    // A change of the bitmap itself is taken up too: a taller glyph has a new, white bottom row.
    column->Header()->Glyph()->SetHeight(4);
    EXPECT_EQ(column->Header()->Glyph()->TransparentColor(), clWhite);
    // Just some report is required here; their number isn't fixed.
    EXPECT_FALSE(grid->TakeLog().empty());
}

TEST(ColumnParts, AssigningCopiesWhatEachKindOfPartHolds)
{
    TColumnHeader header(nullptr);
    header.SetCaption("Name");
    header.SetColor(clNavy);
    header.SetAlignment(taCenter);
    header.SetHint("the file's name");
    header.SetParentFont(false);
    // Differs from the default, to show below that a header doesn't pass its drawing options on,
    // whereas a footer does.
    header.SetDrawingOptions(doCustom);
    TColumnFooter footer(nullptr);
    footer.SetCaption("3 files");
    footer.SetFormulaKind(fkCount);
    footer.SetFormatMask("0");
    footer.SetFormatMaskKind(mkFloat);
    footer.SetDrawingOptions(doCustomOnly);

    TColumnHeader headerCopy(nullptr);
    headerCopy.Assign(&header);
    EXPECT_EQ(headerCopy.Caption(), "Name");
    EXPECT_EQ(headerCopy.Color(), clNavy);
    EXPECT_EQ(headerCopy.Alignment(), taCenter);
    EXPECT_EQ(headerCopy.Hint(), "the file's name");
    EXPECT_FALSE(headerCopy.ParentFont());
    EXPECT_EQ(headerCopy.DrawingOptions(), doNormal);

    TColumnFooter footerCopy(nullptr);
    footerCopy.Assign(&footer);
    EXPECT_EQ(footerCopy.FormulaKind(), fkCount);
    EXPECT_EQ(footerCopy.FormatMask(), "0");
    EXPECT_EQ(footerCopy.DrawingOptions(), doCustomOnly);
    EXPECT_EQ(footerCopy.Caption(), "");            // the footer's value is not copied
    EXPECT_EQ(footerCopy.FormatMaskKind(), mkText); // nor its mask kind

    // Across kinds only the part's own settings travel.
    TColumnFooter fromHeader(nullptr);
    fromHeader.Assign(&header);
    EXPECT_EQ(fromHeader.Caption(), "Name");
    EXPECT_EQ(fromHeader.Color(), clNavy);
    // The source holds taCenter; alignment is kept by each kind of part itself and so stays at the
    // default.
    EXPECT_EQ(fromHeader.Alignment(), taLeftJustify);
}

TEST(ColumnParts, RightAnchoredSlidesFollowTheGridsWidth)
{
    TComponent form(nullptr);
    auto* grid = new FakeColumnsGrid(&form);
    TGxCustomColumn* stretched = grid->Add("S");
    TGxCustomColumn* moved = grid->Add("M");
    TGxCustomColumn* kept = grid->Add("K");
    stretched->SetSlideAnchors({akLeft, akRight});
    moved->SetSlideAnchors({akTop, akRight});
    grid->TakeLog();

    // The width grows by 40. From 8..88, S keeps its left edge and ends at 128, M shifts whole to
    // 48..128, and K, left at its default anchors, stays.
    grid->Columns()->AnchorSlides(300, 340);
    EXPECT_EQ(stretched->SlideRect(), (TRect{8, 8, 128, 24}));
    EXPECT_EQ(moved->SlideRect(), (TRect{48, 8, 128, 24}));
    EXPECT_EQ(kept->SlideRect(), (TRect{8, 8, 88, 24}));
    EXPECT_EQ(stretched->SlideWidth(), 120);
    EXPECT_EQ(grid->TakeLog(), std::vector<std::string>({"S ccSlideChanged -1", "M ccSlideChanged -1"}));
}
