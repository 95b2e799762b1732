/*
 * Builds frame-shaped regions and inverts pixels through them, and makes small bitmaps from bits.
 * An outline is erased by inverting it again, so a drag passes each call's rectangle and size as
 * the old ones of the next call, and ends with an empty new rectangle.
 */
#include "controls/toolbars/kit/frame_outlines.h"

#include "platform/gui/graphics/gdi.h"

TRegion CreateFrameRegion(const TRect& r, TSize size)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return TRegion();
    TRegion frame = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    TRect inner = r;
    InflateRect(inner, -size.cx, -size.cy);
    // For 0,0,100,50 and a size of 4 x 4 the hole is 4,4,96,46. A rectangle only 6 wide would give
    // left 4 and right 2, so no hole is cut.
    if (inner.Right > inner.Left && inner.Bottom > inner.Top)
        CombineRgn(frame, frame, CreateRectRgn(inner.Left, inner.Top, inner.Right, inner.Bottom), RGN_XOR);
    return frame;
}

void InvertFrameOutline(TCanvas& canvas, const TRect& newR, const TRect& oldR, TSize newSize, TSize oldSize,
                        const TBrush& brush)
{
    TRegion outline = CreateFrameRegion(newR, newSize);
    // XOR drops the pixels both frames share; equal frames leave nothing, and the function returns
    // without drawing.
    CombineRgn(outline, outline, CreateFrameRegion(oldR, oldSize), RGN_XOR);
    if (outline.Empty())
        return;
    const int saved = SaveDC(canvas);
    SelectClipRgn(canvas, &outline);
    canvas.SetBrush(&brush);
    TRect box;
    GetClipBox(canvas, box);
    PatBlt(canvas, box.Left, box.Top, box.Width(), box.Height(), PATINVERT);
    RestoreDC(canvas, saved);
}

THalftoneBrush::THalftoneBrush() : pattern_(8, 8)
{
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern_.Canvas()->SetPixels(x, y, (x + y) % 2 == 0 ? clBlack : clWhite);
    // The brush is made from pattern_, which is declared first and therefore destroyed after it.
    brush_.SetBitmap(&pattern_);
}

void InvertHalftoneOutline(TCanvas& canvas, const TRect& newR, const TRect& oldR, TSize newSize,
                           TSize oldSize)
{
    const THalftoneBrush halftone;
    InvertFrameOutline(canvas, newR, oldR, newSize, oldSize, halftone.Brush());
}

std::unique_ptr<TBitmap> CreateMonoBitmap(int width, int height, std::span<const uint8_t> bits)
{
    auto bitmap = std::make_unique<TBitmap>(width, height, pf1bit);
    // Rows are padded to whole 16-bit words: width 8 takes 2 bytes, width 17 takes 4.
    const size_t rowBytes = static_cast<size_t>((width + 15) / 16 * 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t byte = static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x / 8);
            // Pixels beyond the end of bits count as clear.
            const bool set = byte < bits.size() && (bits[byte] & (0x80 >> (x % 8)));
            bitmap->Canvas()->SetPixels(x, y, set ? clWhite : clBlack);
        }
    return bitmap;
}
