// The flip panel's looks: the header in its style, the toggle button, the glyph, the captions, the body and
// the border in the frame.

#include "controls/grid/paint/alpha_drawing.h"
#include "controls/grid/paint/clipping.h"
#include "controls/grid/paint/gradients.h"
#include "controls/grid/paint/providers.h"
#include "controls/grid/paint/text_drawing.h"
#include "controls/grid/paint/ux_themes.h"
#include "controls/pack/panels/flip_panel.h"
#include "platform/gui/graphics/gdi.h"

using FlipPanel::THeaderStyle;
using enum FlipPanel::THeaderStyle;
using enum FlipPanel::TFlipKind;

namespace {

// Leaves the canvas with a solid brush in the given colour, so code that needs a clear brush has
// to set it again afterwards.
void FillSolid(TCanvas& canvas, const TRect& rect, TColor color)
{
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(rect);
}

// FrameRect draws with the brush and not with the pen, one pixel wide just inside the rectangle;
// thicker borders come from repeated calls on a shrinking rectangle.
void Frame(TCanvas& canvas, const TRect& rect, TColor color)
{
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FrameRect(rect);
}

// Makes the bitmap's bottom-left colour show through.
void MakeTransparent(TBitmap& bitmap)
{
    bitmap.SetTransparentMode(tmAuto);
    bitmap.SetTransparent(true);
}

// Indexed directly by the TEllipsisPosition value in DrawCaptions, so the entries must stay in the
// order of that enumeration, with one entry for each value.
constexpr unsigned EllipsisFlags[] = {0, DT_PATH_ELLIPSIS, DT_END_ELLIPSIS, DT_WORD_ELLIPSIS};

} // namespace

// Works from back to front: the header first, then the focus frame and the body, and last the
// button, glyph and captions that lie on the header. textX is the running left edge of the
// caption, moved right by whatever is placed before it.
void TKVGxFlipPanel::Paint()
{
    TCanvas& canvas = *Canvas();
    PaintHeader();
    if (Focused())
        TGraphicsProvider::DrawFocused(canvas, HeaderRect(), false);
    PaintBackground();
    // DrawCaptions draws and measures the caption with the font selected here, so this has to come
    // before that call.
    canvas.SetFont(FHeaderFont.get());
    int textX = FIndent;
    if (FShowButtons) {
        const int glyphHeight = FExpandGlyph->Height();
        // Centres the button in the header. With a header of 18, no caption delta and a glyph 9
        // high, the themed branch gives 9 + 0 - 4 - 1 = 4; the plain box, which is 9 high, gives 9
        // + 0 - 5 = 4.
        const int y = Themed() ? FHeaderHeight / 2 + FCaptionDeltaY - glyphHeight / 2 - 1
                               : FHeaderHeight / 2 + FCaptionDeltaY - 5;
        DrawToggleButton(ButtonX(), y);
        // Room is taken from the caption only when drawing runs left to right. The width is that
        // of the expand glyph even when a triangle is drawn in its place.
        if (FDrawDirection == diLeftToRight)
            textX = FIndent + FExpandGlyph->Width() + 4;
    }
    if (!FGlyph->Empty() && FShowGlyph) {
        const int y = FHeaderHeight / 2 - FGlyph->Height() / 2;
        // Left to right, the glyph sits 2 pixels from the right edge and leaves textX alone: in a
        // client width of 200, a glyph 16 wide starts at 182. Otherwise it takes the caption's
        // place and pushes the caption right.
        if (FDrawDirection == diLeftToRight) {
            DrawAlphaBitmap(canvas, ClientWidth() - FGlyph->Width() - 2, y, *FGlyph);
        } else {
            DrawAlphaBitmap(canvas, textX, y, *FGlyph);
            textX += FGlyph->Width() + 2;
        }
    }
    DrawCaptions(textX);
}

void TKVGxFlipPanel::DrawCaptions(int textX)
{
    TCanvas& canvas = *Canvas();
    TRect captionRect{textX + FCaptionDeltaX, FCaptionDeltaY, ClientWidth(), FHeaderHeight};
    if (BorderWidth() > 0)
        --captionRect.Bottom;
    // An empty collapsed caption means none was given, so a folded panel then keeps showing its
    // normal caption.
    const std::string text = !FExpanded && !FCaptionCollapsed.empty() ? FCaptionCollapsed : Caption();
    DrawAlignedText(canvas, captionRect, taLeftJustify, text, true);
    if (!FRightCaptionVisible || FRightCaption.empty())
        return;
    TRect right = captionRect;
    // Must be measured before the right caption's font is selected, since the width belongs to the
    // main caption. With the caption starting at 17 and 60 wide, the right caption may begin at 17
    // + 60 + 8 = 85.
    right.Left += canvas.TextWidth(text) + 8;
    right.Right -= 4;
    canvas.SetFont(FRightCaptionFont.get());
    canvas.Brush()->SetStyle(bsClear);
    DrawText(canvas, FRightCaption, right,
             DT_RIGHT | DT_VCENTER | DT_SINGLELINE | EllipsisFlags[FRightCaptionEllipsis]);
    canvas.Brush()->SetStyle(bsSolid);
}

// The first match decides: the panel's own header colour without adaptive colours, the panel's
// Color when it is nested directly in another flip panel, then the scheme or system colour.
// PaintHeader uses the result for hsAuto and hsWindowsLive.
TColor TKVGxFlipPanel::BaseColor() const
{
    if (!FAdaptiveColors)
        return FHeaderColor;
    if (dynamic_cast<const TKVGxFlipPanel*>(Parent()))
        return Color();
    return Themed() ? GetSchemeColor(18, FColorScheme) : clBtnFace;
}

void TKVGxFlipPanel::PaintHeader()
{
    TCanvas& canvas = *Canvas();
    const bool hot = FMouseInHeader && FMouseInControl && FHeaderHotTrack;
    FHotPainted = hot;
    // The hot pair reaches only the styles that draw with c1 and c2; hsAuto, hsOffice2007,
    // hsTransparent, hsVista and hsWindowsLive show hot tracking just through the border drawn at
    // the end.
    const TColor c1 = hot ? FHeaderHotColor : FHeaderColor;
    const TColor c2 = hot ? FHeaderHotColorTo : FHeaderColorTo;
    const TColor base = BaseColor();
    TRect r = HeaderRect();
    switch (FHeaderStyle) {
    case hsAuto:
        // The plain fill also serves as the fallback when the theme call returns false.
        if (!Themed() || !DrawThemedBackground(canvas, r, "explorerbar", 0, 1))
            FillSolid(canvas, r, base);
        break;
    case hsFadeAway:
        DrawVertGradient(canvas, r, c2, c1);
        break;
    case hsGradient:
        DrawGradient(canvas, r, c1, c2);
        break;
    case hsInverseGradient:
        DrawGradient(canvas, r, c2, c1);
        break;
    case hsOffice2007:
        DrawGlossGradient(canvas, r, GetSchemeColor(4, FColorScheme), GetSchemeColor(3, FColorScheme),
                          FHeaderHeight / 2);
        break;
    case hsSolid:
        FillSolid(canvas, r, c1);
        break;
    case hsTopGradient: {
        // With a header of 18 and a gradient size of 4, rows 0 to 3 hold the gradient and rows 4
        // to 17 are filled with c2, the second colour of the gradient.
        const TRect band{r.Left, r.Top, r.Right, r.Top + FHeaderTopGradientSize};
        DrawVertGradientLines(canvas, band, c1, c2);
        FillSolid(canvas, {r.Left, band.Bottom, r.Right, r.Bottom}, c2);
        break;
    }
    case hsTransparent:
        PaintParentImage(*this, canvas);
        break;
    case hsVista:
        FillSolid(canvas, r, clBlack);
        DrawGlassShine(canvas, r);
        break;
    case hsWindowsLive:
        Frame(canvas, r, base);
        // r itself shrinks by one pixel for each frame, so the glow fills what is left inside
        // both. The bottom line and the hot border below use this smaller r too.
        InflateRect(r, -1, -1);
        Frame(canvas, r, Color());
        InflateRect(r, -1, -1);
        DrawCenterGlowGradient(canvas, r, base, Color(), r.Height() / 2);
        break;
    }
    if (FExpanded && FHeaderExpandedBottomLineColor != clNone) {
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetWidth(1);
        canvas.Pen()->SetColor(FHeaderExpandedBottomLineColor);
        // Bottom and Right are exclusive in a rectangle, hence the - 1 for the last row; LineTo
        // leaves out its end point, so r.Right needs none.
        canvas.MoveTo(r.Left, r.Bottom - 1);
        canvas.LineTo(r.Right, r.Bottom - 1);
    }
    if (hot && FHeaderHotBorderSize > 0) {
        TRect border = r;
        // A folded panel is only as tall as its header, so the top and bottom borders take their
        // share of it: a header of 18 with a border of 1 leaves the hot frame 16 rows.
        if (!FExpanded)
            border.Bottom -= 2 * BorderWidth();
        // Rectangle fills its inside with the brush; a clear one keeps the header just painted.
        canvas.Brush()->SetStyle(bsClear);
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetColor(FHeaderHotBorderColor);
        canvas.Pen()->SetWidth(FHeaderHotBorderSize);
        canvas.Rectangle(border);
        canvas.Pen()->SetWidth(1);
        canvas.Brush()->SetStyle(bsSolid);
    }
}

void TKVGxFlipPanel::DrawToggleButton(int x, int y)
{
    TCanvas& canvas = *Canvas();
    if (FToggleTriangle) {
        DrawToggleTriangle(x, y);
    } else if (Themed()) {
        if (FTransparentButtons) {
            MakeTransparent(*FExpandGlyph);
            MakeTransparent(*FCollapseGlyph);
        }
        // The picture shows what a click will do, so an open panel gets the collapse glyph.
        TDrawProvider::ApplyBitmap(canvas, x, y, FExpanded ? *FCollapseGlyph : *FExpandGlyph);
    } else {
        Frame(canvas, Bounds(x, y, 9, 9), clGrayText);
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetWidth(1);
        canvas.Pen()->SetColor(clBlack);
        // The minus covers x + 2 to x + 6, centred in the box of 9; a folded panel adds the
        // upright stroke that makes it a plus.
        canvas.MoveTo(x + 2, y + 4);
        canvas.LineTo(x + 7, y + 4);
        if (!FExpanded) {
            canvas.MoveTo(x + 4, y + 2);
            canvas.LineTo(x + 4, y + 7);
        }
    }
}

void TKVGxFlipPanel::DrawToggleTriangle(int x, int y)
{
    TCanvas& canvas = *Canvas();
    const int s = FToggleTriangleSize;
    // The triangle lights up over the header whether or not the header does.
    const TColor color = FMouseInControl && FMouseInHeader ? FToggleTriangleHotColor : FToggleTriangleColor;
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.Pen()->SetWidth(1);
    if (FExpanded) {
        x += FExpandedDeltaX;
        y += FExpandedDeltaY;
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetColor(color);
        // A right-angled triangle with its corner at the bottom right: size 9 at (4, 4) gives (4,
        // 12), (12, 12) and (12, 4).
        canvas.Polygon({{x, y + s - 1}, {x + s - 1, y + s - 1}, {x + s - 1, y}});
    } else {
        x += FCollapsedDeltaX;
        // The folded triangle points right and is nearly twice as tall, so it starts higher to
        // stay centred. Size 9 at (4, 4) gives y = 4 - 4 + 0 + 1 = 1 and the points (4, 1), (11,
        // 8) and (4, 15).
        y = y - s / 2 + FCollapsedDeltaY + 1;
        canvas.Pen()->SetStyle(psClear);
        canvas.Polygon({{x, y}, {x + s - 2, y + s - 2}, {x, y + 2 * s - 4}});
        canvas.Pen()->SetStyle(psSolid);
    }
}

void TKVGxFlipPanel::PaintBackground()
{
    TCanvas& canvas = *Canvas();
    const TRect body = BodyRect();
    switch (FBackgroundStyle) {
    case FlipPanel::bsSolid:
        FillSolid(canvas, body, Color());
        break;
    case FlipPanel::bsVertGradient:
        DrawGradient(canvas, body, Color(), FBackgroundColor);
        break;
    case FlipPanel::bsTransparent:
        if (FHeaderStyle == hsTransparent || FHeaderStyle == hsVista || !Parent() ||
            !Parent()->HandleAllocated())
            break;
        {
            const int saved = SaveDC(canvas);
            // Keeps the parent's image off the header, which is already painted. RestoreDC must
            // follow, or the button and captions drawn later would be clipped away.
            IntersectClipRect(canvas, body.Left, body.Top, body.Right, body.Bottom);
            PaintParentImage(*this, canvas);
            RestoreDC(canvas, saved);
        }
        break;
    }
}

void TKVGxFlipPanel::PaintBorder(TCanvas& frame)
{
    const TColor color = FAdaptiveColors ? GetSchemeColor(2, FColorScheme) : FBorderColor;
    // Draws nested one-pixel frames in window coordinates, not client ones. A border of 2 on a
    // panel of 100 by 50 gives {0, 0, 100, 50} and {1, 1, 99, 49}.
    for (int i = 0; i < BorderWidth(); ++i)
        Frame(frame, {i, i, Width() - i, Height() - i}, color);
}
