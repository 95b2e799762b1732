/*
 * Works out where a button's glyph and caption go. One set of formulas serves all four layouts,
 * because Along and Across pick x or y according to the direction of the layout. Sizes come first,
 * then automatic margin and spacing are resolved, and the places, computed from a zero origin, are
 * finally moved to the client rectangle. The canvas overload only supplies the measuring function.
 */
#include "controls/pack/drawing/glyph_caption_layout.h"

#include "platform/gui/graphics/gdi.h"

namespace {

// The coordinate of a point along the layout axis (x for horizontal layouts, y for vertical ones) and
// across it.
int& Along(TPoint& p, bool horizontal)
{
    return horizontal ? p.X : p.Y;
}
int& Across(TPoint& p, bool horizontal)
{
    return horizontal ? p.Y : p.X;
}
int Along(TSize s, bool horizontal)
{
    return horizontal ? s.cx : s.cy;
}
int Across(TSize s, bool horizontal)
{
    return horizontal ? s.cy : s.cx;
}

} // namespace

TGlyphAndCaptionPlaces PlaceGlyphAndCaption(const TCaptionMeasure& measure, const TGraphic* glyph,
                                            const TRect& client, bool pressedOffset, bool downOffset,
                                            const std::string& caption, TButtonLayout layout, int margin,
                                            int spacing, unsigned biDiFlags)
{
    if (biDiFlags & DT_RIGHT) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const TSize clientSize{client.Width(), client.Height()};
    const TSize glyphSize = glyph && !glyph->Empty() ? TSize{glyph->Width(), glyph->Height()} : TSize{};
    const TSize textSize =
        caption.empty() ? TSize{} : measure(caption, clientSize.cx, biDiFlags | DT_CALCRECT);
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;

    TGlyphAndCaptionPlaces places;
    // The added 1 rounds an odd remainder up, while the caption below rounds down: in a height of
    // 25, a 16 pixel glyph starts at 5 and a 16 pixel text at 4.
    Across(places.GlyphPos, horizontal) =
        (Across(clientSize, horizontal) - Across(glyphSize, horizontal) + 1) / 2;
    // With one part missing there is nothing to separate. This also clears an automatic spacing of
    // -1, so an automatic margin then centres the remaining part.
    if (textSize.cx == 0 || glyphSize.cx == 0)
        spacing = 0;
    const int room = Along(clientSize, horizontal), glyphLength = Along(glyphSize, horizontal),
              textLength = Along(textSize, horizontal);
    if (margin == -1 && spacing == -1) {
        // Equal gaps before, between and after: room 100, glyph 16 and text 54 give 10 each.
        margin = (room - (glyphLength + textLength)) / 3;
        spacing = margin;
    } else if (margin == -1) {
        // Fixed spacing, with the pair centred as a block: spacing 4 in the same example gives a
        // margin of 13.
        margin = (room - (glyphLength + spacing + textLength)) / 2;
    } else if (spacing == -1) {
        // Fixed margin, with the text centred in what remains after the glyph: margin 5 gives a
        // spacing of 12.
        spacing = (room - margin - glyphLength - textLength) / 2;
    }
    const bool glyphFirst = layout == blGlyphLeft || layout == blGlyphTop;
    int& glyphAlong = Along(places.GlyphPos, horizontal);
    // When the glyph comes last, the margin counts from the far edge: with margin and spacing 10
    // the glyph starts at 74 and the text at 10.
    glyphAlong = glyphFirst ? margin : room - margin - glyphLength;
    Across(places.TextPos, horizontal) = (Across(clientSize, horizontal) - Across(textSize, horizontal)) / 2;
    Along(places.TextPos, horizontal) =
        glyphFirst ? glyphAlong + glyphLength + spacing : glyphAlong - spacing - textLength;

    // Both flags together still move the content by a single pixel.
    const int offset = pressedOffset || downOffset ? 1 : 0;
    for (TPoint* p : {&places.GlyphPos, &places.TextPos})
        *p = {p->X + client.Left + offset, p->Y + client.Top + offset};
    return places;
}

TGlyphAndCaptionPlaces PlaceGlyphAndCaption(TCanvas& canvas, const TGraphic* glyph, const TRect& client,
                                            bool pressedOffset, bool downOffset, const std::string& caption,
                                            TButtonLayout layout, int margin, int spacing, unsigned biDiFlags)
{
    // The lambda refers to the canvas, whose current font decides the size, so the font must be
    // selected before this call.
    const TCaptionMeasure measure = [&canvas](const std::string& text, int width, unsigned flags) {
        TRect r{0, 0, width, 0};
        DrawText(canvas, text, r, flags);
        return TSize{r.Width(), r.Height()};
    };
    return PlaceGlyphAndCaption(measure, glyph, client, pressedOffset, downOffset, caption, layout, margin,
                                spacing, biDiFlags);
}
