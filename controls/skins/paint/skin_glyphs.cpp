/*
 * Paints small marks from coordinates and bit patterns, keeping nothing between calls. A caption
 * button's kind selects a pattern from a constant table, and the general pattern painter turns its
 * bits into a black and white mask through which the brush colour is copied. Arrows and grip dots
 * are built directly from shapes in the colours given. The drop mark alone relies on the pen and
 * brush already in the canvas, so its caller has to set them first.
 */
#include "controls/skins/paint/skin_glyphs.h"

#include "controls/skins/paint/drawing.h"
#include "platform/gui/graphics/bitmap.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct TGlyphPattern
{
    int Width;
    int Height;
    std::array<uint8_t, 9> Rows;
};

// Indexed by TQvCaptionButtonGlyph, so the order here must match the enum's. Patterns of 8 rows
// leave the ninth at zero.
constexpr std::array<TGlyphPattern, 4> CaptionButtonGlyphs = {{
    {8, 8, {0xC6, 0xEE, 0x7C, 0x38, 0x7C, 0xEE, 0xC6, 0x00}},       // close
    {8, 8, {0xFF, 0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF}},       // maximize
    {8, 8, {0x00, 0x00, 0x00, 0x00, 0x00, 0x7E, 0x7E, 0x00}},       // minimize
    {8, 9, {0x3F, 0x3F, 0x21, 0xFD, 0xFD, 0x87, 0x84, 0x84, 0xFC}}, // restore
}};

} // namespace

// For up and left (x, y) is the tip; for down and right it is the middle of the base, and the tip
// lies size pixels further on. Pointing down from (10, 5) with size 3 gives a base from (7, 5) to
// (13, 5) and the tip at (10, 8).
void DrawArrowTriangle(TCanvas& canvas, int x, int y, TColor color, bool vertical, bool upOrLeft, int size)
{
    if (color == clNone)
        return;
    std::vector<TPoint> points;
    if (vertical && upOrLeft)
        points = {{x, y}, {x - size, y + size}, {x + size, y + size}};
    else if (vertical)
        points = {{x - size, y}, {x + size, y}, {x, y + size}};
    else if (upOrLeft)
        points = {{x, y}, {x + size, y + size}, {x + size, y - size}};
    else
        points = {{x, y - size}, {x, y + size}, {x + size, y}};
    TSavedCanvasState saved(canvas);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetColor(color);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.Polygon(points);
}

void DrawDropMark(TCanvas& canvas, const TRect& r)
{
    if (r.IsEmpty())
        return;
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    // Two overlapping rectangles make each serif three rows high with its outermost row narrower.
    // In a mark 20 high the serifs take rows 0 to 2 and 17 to 19 and the bar rows 4 to 15, one row
    // free at each end.
    canvas.Rectangle(L + 1, T, R - 1, T + 2);
    canvas.Rectangle(L + 1, B - 2, R - 1, B);
    canvas.Rectangle(L, T + 1, R, T + 3);
    canvas.Rectangle(L, B - 3, R, B - 1);
    canvas.Rectangle(L + 1, T + 4, R - 1, B - 4);
}

void DrawFocusRectBW(TCanvas& canvas, const TRect& r)
{
    if (r.IsEmpty())
        return;
    TSavedCanvasState saved(canvas);
    SetTextColor(canvas, clBlack);
    SetBkColor(canvas, clWhite);
    // The rectangle is drawn by XOR, so a second call with the same r removes it.
    DrawFocusRect(canvas, r);
}

void DrawMonoGlyph(TCanvas& canvas, const TRect& r, int width, int height, std::span<const uint8_t> rows,
                   TColor color)
{
    if (color == clNone || width <= 0 || height <= 0)
        return;
    // The pattern's painted pixels black on white: the brush shows through the black ones.
    TBitmap mask(std::max(width, 8), std::max(height, 8), pfDevice);
    for (int y = 0; y < mask.Height(); ++y) {
        uint8_t* line = mask.ScanLine(y);
        // Rows beyond the given span count as empty, and so do columns from 8 on, so no read goes
        // past the pattern.
        const uint8_t bits = static_cast<size_t>(y) < rows.size() ? rows[static_cast<size_t>(y)] : 0;
        for (int x = 0; x < mask.Width(); ++x) {
            const bool painted = x < 8 && (bits & (0x80 >> x));
            std::fill_n(line + 4 * x, 3, painted ? 0 : 0xFF);
            line[4 * x + 3] = 0xFF;
        }
    }
    TSavedCanvasState saved(canvas);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    // The operation puts the brush where the mask is black and keeps the canvas where it is white.
    // The + 1 sends an odd pixel to the left and top margin: 8 pixels in a width of 15 start at 4.
    BitBlt(canvas, (r.Left + r.Right - width + 1) / 2, (r.Top + r.Bottom - height + 1) / 2, width, height,
           *mask.Canvas(), 0, 0, ROP_DSPDXAX);
}

void DrawCaptionButtonGlyph(TCanvas& canvas, const TRect& r, int kind, TColor color)
{
    // kind is a plain int and indexes the table directly, so it has to be checked first.
    if (kind < cbgClose || kind > cbgRestore)
        return;
    const TGlyphPattern& glyph = CaptionButtonGlyphs[static_cast<size_t>(kind)];
    DrawMonoGlyph(canvas, r, glyph.Width, glyph.Height, std::span(glyph.Rows).first(glyph.Height), color);
}

void DrawGripDots(TCanvas& canvas, const TRect& r, TColor color, TColor shadowColor)
{
    // A width of 10 gives two columns, their shadows at offsets 1 and 5 and their dots at 0 and 4.
    // The shadow goes first because the dot overlaps it.
    const int columns = std::max(r.Width() / 4, 1);
    const int rows = std::max(r.Height() / 4, 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const TRect dot = Bounds(r.Left + 4 * j + 1, r.Top + 4 * i + 1, 2, 2);
            FillRectColors(canvas, dot, shadowColor, clNone);
            FillRectColors(canvas, {dot.Left - 1, dot.Top - 1, dot.Right - 1, dot.Bottom - 1}, color, clNone);
        }
}
