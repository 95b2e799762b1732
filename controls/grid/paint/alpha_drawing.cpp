/*
 * Lays a 32-bit bitmap over a canvas pixel by pixel. Both entry points share a template that
 * copies the canvas area, mixes the bitmap into the copy and draws the copy back in one call; they
 * differ only in the mixing function they hand over.
 */
#include "controls/grid/paint/alpha_drawing.h"

#include "controls/grid/paint/color_blend.h"
#include "controls/grid/paint/pixel_cursors.h"

#include <algorithm>
#include <cmath>

namespace {

int Rounded(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

TColor ComposeOver(TColor source, TColor background, uint8_t alpha)
{
    const double a = alpha / 255.0;
    TColor result = 0;
    for (const int shift : {0, 8, 16}) {
        const int s = (source >> shift) & 0xFF;
        const int d = (background >> shift) & 0xFF;
        // With alpha 128 a channel of 200 over 100 gives Rounded(100.4) + Rounded(49.8) = 100 + 50
        // = 150.
        result |= static_cast<TColor>(std::clamp(Rounded(s * a) + Rounded(d * (1 - a)), 0, 255)) << shift;
    }
    return result;
}

// Mixes every pixel of a 32-bit bitmap with a copy of the canvas area under it and draws the result.
template <typename Mix> void DrawMixed(TCanvas& canvas, int x, int y, TBitmap& bitmap, Mix mix)
{
    if (bitmap.PixelFormat() != pf32bit) {
        canvas.Draw(x, y, &bitmap);
        return;
    }
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    TBitmap background(width, height, pf24bit);
    background.Canvas()->CopyRect({0, 0, width, height}, canvas, Bounds(x, y, width, height));
    for (int row = 0; row < height; ++row) {
        const uint8_t* source = bitmap.ScanLine(row);
        uint8_t* p = background.ScanLine(row);
        // Reads and writes share one scan line: both cursors step three bytes, and each pixel is
        // read before it is overwritten.
        const uint8_t* under = p;
        for (int column = 0; column < width; ++column) {
            uint8_t alpha = 0;
            // A statement of its own, so that alpha is filled before mix receives it.
            const TColor color = ReadPixelAlpha32(source, alpha);
            WritePixel24(p, mix(color, ReadPixel24(under), alpha));
        }
    }
    canvas.Draw(x, y, &background);
}

} // namespace

void ApplyBitmap(TCanvas& canvas, int x, int y, TBitmap& bitmap)
{
    DrawMixed(canvas, x, y, bitmap, ComposeOver);
}

// Alpha 255 still loses a little here: a channel of 200 becomes 200 * 255 / 256 = 199, where
// ApplyBitmap keeps 200.
void DrawAlphaBitmap(TCanvas& canvas, int x, int y, TBitmap& bitmap)
{
    DrawMixed(canvas, x, y, bitmap, MixColors);
}
