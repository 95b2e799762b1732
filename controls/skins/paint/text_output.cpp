/*
 * Draws and measures caption text for skinned controls and works out where a caption and its
 * glyphs go. CalcCaptionLayout measures the caption through MeasureCaption, places it as if it
 * stood alone, then shifts it by what PlaceGlyph answers. DrawSkinText puts glow copies under the
 * text and hands turned lines to DrawRotatedText, which removes the "&" marks, shortens and
 * underlines by itself. DrawGlowText takes another way: the theme paints on a transparent bitmap,
 * which is then blended onto the canvas. Measuring runs through the drawing functions with
 * DT_CALCRECT, so both follow the same flags.
 */
#include "controls/skins/paint/text_output.h"

#include "controls/skins/paint/drawing.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/theme.h"
#include "support/utf8.h"

#include <algorithm>
#include <array>

namespace {

// Works on its own copy of r, so a shifted drawing leaves the caller's rectangle alone.
TRect Moved(TRect r, int dx, int dy)
{
    OffsetRect(r, dx, dy);
    return r;
}

// A line without its "&" marks, and the position of the marked character (-1 for none).
struct TMarkedLine
{
    // UTF-32, so that an index counts code points and a cut or an erased mark can't split a
    // character.
    std::u32string Text;
    int Mnemonic = -1;
};

// Erasing a mark moves the next character to i, and the loop's step then skips it. That keeps the
// second "&" of a pair: "a&&b" gives "a&b" and no mnemonic. With several marks the last one wins:
// "A&B&C" gives "ABC" with Mnemonic 2. A mark at the very end is removed and marks nothing.
TMarkedLine RemoveMarks(const std::u32string& text)
{
    TMarkedLine line{text};
    for (size_t i = 0; i < line.Text.size(); ++i) {
        if (line.Text[i] != U'&')
            continue;
        line.Text.erase(i, 1);
        if (i < line.Text.size() && line.Text[i] != U'&')
            line.Mnemonic = static_cast<int>(i);
    }
    return line;
}

int Width(TCanvas& canvas, const std::u32string& text)
{
    return canvas.TextWidth(Utf32ToUtf8(text));
}

// A line longer than room is cut to fit with "..." after it; a mark on a cut character is dropped.
void ShortenToFit(TCanvas& canvas, TMarkedLine& line, int room)
{
    // A single character is left as it is, even when it is wider than room.
    if (line.Text.size() <= 1 || Width(canvas, line.Text) <= room)
        return;
    // With next to no room the measuring is skipped and the first character stays. In both
    // branches at least one character remains before the dots, so the result can still be wider
    // than room.
    if (room < 3) {
        line.Text.resize(1);
    } else {
        line.Text.pop_back();
        while (line.Text.size() > 1 && Width(canvas, line.Text + U"...") > room)
            line.Text.pop_back();
    }
    // Checked before the dots are added, while the size still counts only kept characters:
    // "Settings" cut to "Set" keeps a mark at 2 and drops one at 3.
    if (line.Mnemonic >= static_cast<int>(line.Text.size()))
        line.Mnemonic = -1;
    line.Text += U"...";
}

// The underline of the marked character of a turned line drawn at (x, y), along the line's bottom edge.
void UnderlineMnemonic(TCanvas& canvas, const TMarkedLine& line, int x, int y, TQvTextRotationAngle angle)
{
    const TTextMetric metrics = canvas.TextMetrics();
    // Needs a Mnemonic of 0 or more; -1 would become a huge position and make substr throw.
    const int before = Width(canvas, line.Text.substr(0, static_cast<size_t>(line.Mnemonic)));
    const int length = Width(canvas, line.Text.substr(static_cast<size_t>(line.Mnemonic), 1));
    int column = x + metrics.tmDescent - 2;
    int top = y + before;
    if (angle == tra90) {
        // Upwards the line starts at its bottom and its base line lies on the right.
        column = x + metrics.tmAscent + 1;
        top = y + Width(canvas, line.Text) - before - length;
    }
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(GetTextColor(canvas));
    canvas.MoveTo(column, top);
    canvas.LineTo(column, top + length);
}

bool HasEllipsisFlag(unsigned flags)
{
    return flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS);
}

// Text that may wrap or be shortened is measured in the room the glyphs leave it.
bool FitsItsRoom(unsigned flags)
{
    return (flags & DT_WORDBREAK) || HasEllipsisFlag(flags);
}

// Swaps the two axes, so a second call gives the first rectangle back: {10, 20, 110, 40} becomes
// {20, 10, 40, 110} and returns. CalcCaptionLayout relies on this to do its sums for horizontal
// text only.
TRect Transposed(const TRect& r)
{
    return {r.Top, r.Left, r.Bottom, r.Right};
}

// Colours times alpha, as blending with the source's own alpha takes them.
void Premultiply(TBitmap& bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        uint8_t* line = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            uint8_t* bgra = line + 4 * x;
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
            // Alpha 255 keeps a colour and alpha 0 makes it 0. To be run once per picture, as a
            // second pass would darken it again.
            for (int c = 0; c < 3; ++c)
                bgra[c] = static_cast<uint8_t>((bgra[c] * bgra[3] + 127) / 255);
        }
    }
}

} // namespace

int DrawSkinText(TCanvas& canvas, const std::string& text, TRect& r, unsigned flags, TQvGlowDirection glow,
                 TColor glowColor, TQvTextRotationAngle angle)
{
    // This holds for measuring too, so a caller that only wants the extent must still pass a
    // rectangle of at least 1 by 1.
    if (r.IsEmpty())
        return 0;
    TSavedCanvasState saved(canvas);
    canvas.Brush()->SetStyle(bsClear);
    const bool measuring = flags & DT_CALCRECT;
    // The glow is painted before the text so that the text covers it. Measuring skips it, and the
    // extent therefore doesn't include the glow's extra pixel.
    if (glow != gldNone && !measuring) {
        static constexpr std::array<TPoint, 4> around = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
        static constexpr std::array<TPoint, 1> topLeft = {{{-1, -1}}};
        static constexpr std::array<TPoint, 1> bottomRight = {{{1, 1}}};
        const std::span<const TPoint> offsets = glow == gldAll       ? std::span<const TPoint>(around)
                                                : glow == gldTopLeft ? std::span<const TPoint>(topLeft)
                                                                     : std::span<const TPoint>(bottomRight);
        const TColor textColor = canvas.Font()->Color();
        canvas.Font()->SetColor(glowColor);
        for (const TPoint offset : offsets) {
            // A fresh copy for each offset, since the drawing functions take the rectangle by
            // reference and r must reach the last pass unchanged.
            TRect moved = Moved(r, offset.X, offset.Y);
            if (angle == tra0)
                DrawText(canvas, text, moved, flags);
            else
                DrawRotatedText(canvas, text, moved, flags, angle);
        }
        // Set back here because the text itself is still to be drawn with this font.
        canvas.Font()->SetColor(textColor);
    }
    const int height =
        angle == tra0 ? DrawText(canvas, text, r, flags) : DrawRotatedText(canvas, text, r, flags, angle);
    // Slanted letters lean out past their measured width. The division comes first and drops its
    // remainder: size 12 adds 1 * 2 + 1 = 3 pixels, size 16 adds 5.
    if (measuring && canvas.Font()->Style().Contains(fsItalic))
        r.Right += canvas.Font()->Size() / 8 * 2 + 1;
    return height;
}

// The canvas keeps its own font; the caller owns the turned copy.
std::unique_ptr<TFont> CreateRotatedFont(const TCanvas& canvas, int escapement)
{
    auto font = std::make_unique<TFont>();
    font->Assign(canvas.Font());
    font->SetOrientation(escapement);
    return font;
}

int DrawRotatedText(TCanvas& canvas, const std::string& text, TRect& r, unsigned flags,
                    TQvTextRotationAngle angle)
{
    if (text.empty())
        return 0;
    TSavedCanvasState saved(canvas);
    // The turned font belongs to a temporary that ends with this statement, so its pointer must
    // not be used afterwards.
    canvas.SetFont(CreateRotatedFont(canvas, angle == tra90 ? 900 : 2700).get());
    const int lineHeight = canvas.TextMetrics().tmHeight;
    const int x = (r.Width() - lineHeight) / 2 + r.Left;
    TMarkedLine line =
        (flags & DT_NOPREFIX) ? TMarkedLine{Utf8ToUtf32(text)} : RemoveMarks(Utf8ToUtf32(text));
    // Done before measuring, so that DT_CALCRECT answers the extent of the shortened line. The
    // length of a turned line runs along r's height, which is why that is the room.
    if (flags & DT_END_ELLIPSIS)
        ShortenToFit(canvas, line, r.Height());
    const std::string shown = Utf32ToUtf8(line.Text);
    const TSize size = GetTextSize(canvas, shown, false);
    if (flags & DT_CALCRECT) {
        r.Right = r.Left + size.cy;
        r.Bottom = r.Top + size.cx;
        return size.cy;
    }
    const int y = (flags & DT_CENTER) ? (r.Height() - size.cx) / 2 + r.Top : r.Top;
    // Even a shortened line can be longer than r, as ShortenToFit leaves one character and the
    // dots.
    if (!(flags & DT_NOCLIP))
        IntersectClipRect(canvas, r.Left, r.Top, r.Right, r.Bottom);
    // Makes (x, y) the top left corner of the turned text in both directions. Running upwards, the
    // line ends at the top, so its right end is the reference; running downwards, its bottom edge
    // lies on the left. UnderlineMnemonic counts from the same corner.
    SetTextAlign(canvas, angle == tra90 ? TA_RIGHT : TA_BOTTOM);
    canvas.TextOut(x, y, shown);
    if (line.Mnemonic >= 0 && !(flags & DT_HIDEPREFIX))
        UnderlineMnemonic(canvas, line, x, y, angle);
    return size.cy;
}

namespace {

// A caption's extent; 0 x 0 without one. room is the width that wrapping and shortening may use.
TSize MeasureCaption(TCanvas& canvas, const std::string& caption, unsigned flags, int room, bool rotated)
{
    if (caption.empty())
        return {};
    // A bold caption that fits is measured as one line without its marks.
    if (!rotated && canvas.Font()->Style().Contains(fsBold) && HasEllipsisFlag(flags)) {
        const TSize line = GetTextSize(canvas, caption, true);
        if (line.cx <= room)
            return line;
    }
    // One pixel high so that DrawSkinText doesn't take it for empty. The angle is tra0 even for a
    // rotated caption, because the layout is done on a transposed area where the text lies flat.
    TRect calc{0, 0, room, 1};
    const int height = DrawSkinText(canvas, caption, calc, flags | DT_CALCRECT, gldNone, clNone, tra0);
    return {calc.Width(), height};
}

// The caption's rectangle in area, by its own alignment.
TRect PlaceCaption(const TRect& area, TSize text, TAlignment alignment, unsigned flags, bool rotated)
{
    TRect r;
    r.Top = (area.Height() - text.cy) / 2 + area.Top;
    r.Left = alignment == taLeftJustify    ? area.Left
             : alignment == taRightJustify ? area.Right - text.cx
                                           : (area.Width() - text.cx) / 2 + area.Left;
    r.Right = r.Left + text.cx;
    r.Bottom = r.Top + text.cy;
    // Up to here the rectangle is exactly as long as the measured text. DrawRotatedText shortens a
    // line longer than its rectangle, so 8 spare pixels, given only where the area has them, keep
    // a line that measures slightly longer when turned from being cut.
    if (rotated && HasEllipsisFlag(flags) && r.Left + text.cx + 8 < area.Right)
        r.Right = r.Left + text.cx + 8;
    return r;
}

// The glyph's rectangle in area, and how far the caption moves to make room for it.
struct TGlyphPlace
{
    TRect Glyph;
    TPoint TextShift;
};

// Expects the caption to have been placed by PlaceCaption with the same alignment, as TextShift is
// relative to that place. With ghlGlyphTop the caller passes taCenter; the edge alignments would
// also push the caption sideways.
TGlyphPlace PlaceGlyph(const TRect& area, TSize glyph, TSize text, TAlignment alignment,
                       TQvGlyphLayout layout, int gap, int gapDown)
{
    TGlyphPlace place;
    TRect& g = place.Glyph;
    if (alignment == taLeftJustify) {
        g.Left = area.Left;
        place.TextShift.X = glyph.cx + gap;
    } else if (alignment == taRightJustify) {
        g.Left = area.Right - glyph.cx;
        place.TextShift.X = -(gap + glyph.cx);
    } else if (layout == ghlGlyphTop) {
        g.Left = (area.Width() - glyph.cx) / 2 + area.Left;
    } else {
        // Glyph, gap and text are centred as one group. In an area 100 wide with a glyph of 16, a
        // gap of 4 and a text of 40, the glyph starts at 20; the text, centred alone at 30, moves
        // by 10 to 40, just behind glyph and gap.
        g.Left = (area.Width() - glyph.cx - gap - text.cx) / 2 + area.Left;
        place.TextShift.X = (glyph.cx + gap) / 2;
    }
    if (layout == ghlGlyphTop) {
        // The same sum downwards: height 50, glyph 15, gap 1 and text 14 put the glyph at 10 and
        // move the text from 18 to 26.
        g.Top = (area.Height() - glyph.cy - gapDown - text.cy) / 2 + area.Top;
        place.TextShift.Y = (glyph.cy + gapDown) / 2;
    } else {
        g.Top = (area.Height() - glyph.cy) / 2 + area.Top;
    }
    g.Right = g.Left + glyph.cx;
    g.Bottom = g.Top + glyph.cy;
    return place;
}

bool HasSize(TSize size)
{
    return size.cx > 0 && size.cy > 0;
}

} // namespace

int CalcCaptionLayout(TCanvas& canvas, const TRect& r, const std::string& caption, TAlignment alignment,
                      unsigned flags, TSize glyphSize, TSize rightGlyphSize, TQvGlyphLayout layout,
                      bool pushedCaption, TRect& textRect, TRect& glyphRect, TRect& rightGlyphRect,
                      bool rotated)
{
    textRect = glyphRect = rightGlyphRect = {};
    const bool hasText = !caption.empty();
    // A gap separates two things, so it is 0 when either the caption or the glyph is missing.
    const int gap = hasText && HasSize(glyphSize) ? 4 : 0;
    const int gapDown = hasText && HasSize(glyphSize) ? 1 : 0;
    const int rightGap = hasText && HasSize(rightGlyphSize) ? 4 : 0;
    flags &= ~(DT_CENTER | DT_VCENTER);
    if (alignment == taRightJustify)
        flags |= DT_RIGHT;
    const TRect area = rotated ? Transposed(r) : r;

    // A line that neither wraps nor is shortened is measured from a width of 1. Otherwise the
    // glyphs and gaps are taken off: an area of 120 with glyphs of 16 and 8 leaves 120 - 16 - 4 -
    // 8 - 4 + 2 = 90. A glyph on top takes no width.
    int room = 1;
    if (FitsItsRoom(flags))
        room = layout == ghlGlyphTop ? area.Width() + 2
                                     : area.Width() - glyphSize.cx - gap - rightGlyphSize.cx - rightGap + 2;
    const TSize text = MeasureCaption(canvas, caption, flags, room, rotated);
    if (hasText) {
        textRect = PlaceCaption(area, text, alignment, flags, rotated);
        if (pushedCaption)
            OffsetRect(textRect, 1, 1);
    }
    if (HasSize(glyphSize)) {
        // This also decides the right glyph below: with a glyph on top the alignment is no longer
        // taLeftJustify, so rightGlyphRect stays empty.
        if (layout == ghlGlyphTop)
            alignment = taCenter;
        const TGlyphPlace place = PlaceGlyph(area, glyphSize, text, alignment, layout, gap, gapDown);
        glyphRect = place.Glyph;
        if (pushedCaption)
            OffsetRect(glyphRect, 1, 1);
        if (hasText)
            OffsetRect(textRect, place.TextShift.X, place.TextShift.Y);
    }
    if (HasSize(rightGlyphSize) && alignment == taLeftJustify) {
        rightGlyphRect =
            Bounds(area.Right - rightGlyphSize.cx, (area.Height() - rightGlyphSize.cy) / 2 + area.Top,
                   rightGlyphSize.cx, rightGlyphSize.cy);
        // The caption isn't moved for the right glyph, only cut off before it, and only when it
        // would reach that far.
        if (hasText)
            textRect.Right = std::min(textRect.Right, area.Right - (rightGlyphSize.cx + rightGap));
    }
    // Must come last, as everything above is in the coordinates of the transposed area.
    if (rotated) {
        textRect = Transposed(textRect);
        glyphRect = Transposed(glyphRect);
        rightGlyphRect = Transposed(rightGlyphRect);
    }
    return text.cy;
}

int DrawThemedGlowText(TCanvas& canvas, const std::string& text, TRect& r, unsigned flags, int glowSize)
{
    HTHEME theme = OpenThemeData("Window");
    if (!theme)
        return DrawText(canvas, text, r, flags);
    DTTOPTS options;
    // The wish to measure travels in the options as DTT_CALCRECT, and DT_CALCRECT is taken out of
    // the text flags below. r then comes back as the measured extent, from which the height is
    // read.
    options.dwFlags =
        DTT_TEXTCOLOR | DTT_GLOWSIZE | DTT_COMPOSITED | ((flags & DT_CALCRECT) ? DTT_CALCRECT : 0);
    options.crText = ColorToRGB(canvas.Font()->Color());
    options.iGlowSize = glowSize;
    constexpr int WP_CAPTION = 1, CS_ACTIVE = 1;
    DrawThemeTextEx(theme, canvas, WP_CAPTION, CS_ACTIVE, text, flags & ~DT_CALCRECT, r, &options);
    CloseThemeData(theme);
    return r.Height();
}

int DrawGlowText(TCanvas& canvas, const std::string& text, TRect& r, unsigned flags, int glowSize)
{
    if (flags & DT_CALCRECT)
        return DrawThemedGlowText(canvas, text, r, flags, glowSize);
    if (r.IsEmpty())
        return 0;
    // Drawn on a see-through picture of its own first, so that the glow blends with what lies under it.
    TBitmap picture(r.Width(), r.Height(), pf32bit);
    // All bytes zero means fully transparent, so pixels the text and glow don't touch leave the
    // canvas as it was.
    for (int y = 0; y < picture.Height(); ++y)
        std::fill_n(picture.ScanLine(y), 4 * picture.Width(), 0);
    picture.Canvas()->SetFont(canvas.Font());
    TRect inside{0, 0, r.Width(), r.Height()};
    const int height = DrawThemedGlowText(*picture.Canvas(), text, inside, flags, glowSize);
    // After the drawing and before the blending: only now are the final colours and alphas in the
    // picture.
    Premultiply(picture);
    AlphaBlendRect(*picture.Canvas(), canvas, {0, 0, r.Width(), r.Height()}, r, 255, true);
    return height;
}

TSize GetTextSize(TCanvas& canvas, const std::string& text, bool stripPrefix)
{
    return canvas.TextExtent(stripPrefix ? StripAmpersands(text) : text);
}

TSize GetControlTextSize(const TControl*, const TFont& font, const std::string& text)
{
    // Only lends a canvas to measure with, so one pixel is enough. The "&" marks are counted as
    // characters here.
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(&font);
    return GetTextSize(*measure.Canvas(), text, false);
}

int GetFontTextHeight(const TControl* control, const TFont& font)
{
    return GetControlTextSize(control, font, "WQqJ").cy;
}

// Shares RemoveMarks with the turned drawing, so both agree on which "&" stays.
std::string StripAmpersands(const std::string& text)
{
    return Utf32ToUtf8(RemoveMarks(Utf8ToUtf32(text)).Text);
}

std::string StripAfterTab(const std::string& text)
{
    // Without a tab find answers npos, and substr then returns the whole text.
    return text.substr(0, text.find('\t'));
}

std::string StripCaptionEnding(const std::string& text)
{
    // The length is in characters and the cut in bytes, which fits because both endings are ASCII.
    // A text that is nothing but the ending stays. Only one ending goes: "Wait...:" becomes
    // "Wait...".
    const size_t length = Utf8Length(text);
    if (length > 1 && text.ends_with(':'))
        return text.substr(0, text.size() - 1);
    if (length > 3 && text.ends_with("..."))
        return text.substr(0, text.size() - 3);
    return text;
}
