/*
 * Draws the basic shapes of skin painting: fills, lines, double frames, gradient bands, image
 * shadows and the parent's background behind a control. Solid fills and lines skip their work when
 * given clNone, so callers can pass a skin's unset colours straight in; gradients do not skip on
 * it. Pen and brush changes happen under a saved canvas state, held by the public function and not
 * by the small pen helpers it calls. Frame corners rely on the platform's rule that a line leaves
 * out its end point.
 */
#include "controls/skins/paint/drawing.h"

#include "platform/gui/forms/forms.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/windows/win_control.h"
#include "platform/gui/windows/window_theme.h"

#include <algorithm>
#include <vector>

void FillRectColors(TCanvas& canvas, const TRect& r, TColor brushColor, TColor penColor)
{
    // An unset brush colour means nothing at all is drawn, even when a pen colour is given.
    if (brushColor == clNone)
        return;
    TSavedCanvasState saved(canvas);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(brushColor);
    // Without a pen colour the fill covers the whole rectangle; Rectangle would draw an outline
    // with whatever pen the canvas holds.
    if (penColor == clNone) {
        canvas.FillRect(r);
        return;
    }
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetColor(penColor);
    canvas.Rectangle(r);
}

namespace {

// Leaves the pen changed, so callers need a saved canvas state around it. Mode and width are set
// too, since the canvas may arrive with others.
void SolidPen(TCanvas& canvas, TColor color)
{
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetMode(pmCopy);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(color);
}

void PolylineColor(TCanvas& canvas, const std::vector<TPoint>& points, TColor color)
{
    if (color == clNone)
        return;
    SolidPen(canvas, color);
    canvas.Polyline(points);
}

} // namespace

// The end point is not painted: a line from 0,0 to 5,0 colours x from 0 to 4.
void DrawLineColor(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor color)
{
    if (color == clNone)
        return;
    TSavedCanvasState saved(canvas);
    SolidPen(canvas, color);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// color1 is the outer line's left and top, color2 its right and bottom; color3 and color4 do the
// same for the ring one pixel inside. A pair left at clNone leaves its pixels alone.
void DrawRoundedFrame(TCanvas& canvas, const TRect& r, int roundness, TColor color1, TColor color2,
                      TColor color3, TColor color4, unsigned forceRectBorders)
{
    roundness = std::clamp(roundness, 0, 2);
    // A corner is squared when either side meeting in it is forced: BF_LEFT alone squares both
    // left corners, BF_RECT all four.
    const auto corner = [&](unsigned side1, unsigned side2) {
        return (forceRectBorders & (side1 | side2)) ? 0 : roundness;
    };
    const int tl = corner(BF_LEFT, BF_TOP), tr = corner(BF_RIGHT, BF_TOP);
    const int bl = corner(BF_LEFT, BF_BOTTOM), br = corner(BF_RIGHT, BF_BOTTOM);
    // Inclusive corners of the outer line and of the inner ring.
    const int L = r.Left, T = r.Top, R = r.Right - 1, B = r.Bottom - 1;
    const int iL = L + 1, iT = T + 1, iR = R - 1, iB = B - 1;
    TSavedCanvasState saved(canvas);
    // The inner ring goes first because a corner of roundness 2 cuts through it: with the top left
    // at 0,0 the outer diagonal runs 0,2 then 1,1 then 2,0, and 1,1 is the ring's own corner.
    PolylineColor(canvas, {{iL, iB}, {iL, iT}, {iR, iT}}, color3);
    // Ends one pixel above the ring so that its top right pixel, left out by the line before, is
    // painted. The shared bottom left pixel also ends up in color4.
    PolylineColor(canvas, {{iL, iB}, {iR, iB}, {iR, iT - 1}}, color4);
    PolylineColor(canvas, {{L + bl, B}, {L, B - bl}, {L, T + tl}, {L + tl, T}, {R - tr, T}, {R, T + tr}},
                  color1);
    // Starts on the pixel where the color1 line stopped short and aims one pixel past its first
    // one, so the outline closes without a gap.
    PolylineColor(canvas, {{R, T + tr}, {R, B - br}, {R - br, B}, {L + bl - 1, B}}, color2);
}

// Both from and to are offsets within r and both are included, hence the + 1. With r.Top at 10, a
// vertical band from 0 to 4 fills rows 10 to 14. The colours run across the band, not across the
// whole of r.
void GradientFillBand(TCanvas& canvas, const TRect& r, int from, int to, TColor color1, TColor color2,
                      bool vertical)
{
    // The entry colours as the gradient takes them: RGB, and clNone's low bytes as they stand.
    const TColor first = ColorToRGB(color1) & 0xFFFFFF;
    const TColor last = ColorToRGB(color2) & 0xFFFFFF;
    if (vertical)
        GradientFill(canvas, {r.Left, r.Top + from, r.Right, r.Top + to + 1}, first, last,
                     GRADIENT_FILL_RECT_V);
    else
        GradientFill(canvas, {r.Left + from, r.Top, r.Left + to + 1, r.Bottom}, first, last,
                     GRADIENT_FILL_RECT_H);
}

// Stretches when the two rectangles differ in size. With useSourceAlpha the platform expects
// source colours already multiplied by their alpha, and the constant alpha then scales the result
// further.
void AlphaBlendRect(TCanvas& source, TCanvas& dest, const TRect& sourceRect, const TRect& destRect,
                    uint8_t alpha, bool useSourceAlpha)
{
    TBlendFunction blend;
    blend.SourceConstantAlpha = alpha;
    blend.AlphaFormat = useSourceAlpha ? AC_SRC_ALPHA : 0;
    AlphaBlend(dest, destRect.Left, destRect.Top, destRect.Width(), destRect.Height(), source,
               sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height(), blend);
}

// An odd pixel goes to the right or bottom: 7 in a width of 20 leaves 6 before and 7 after. A size
// larger than the rectangle sticks out on both sides instead of being cut.
TRect CenterSizeInRect(const TRect& r, int width, int height)
{
    return Bounds(r.Left + (r.Width() - width) / 2, r.Top + (r.Height() - height) / 2, width, height);
}

TRect CenterRectHorizontally(const TRect& r, int width)
{
    return {r.Left + (r.Width() - width) / 2, r.Top, r.Left + (r.Width() - width) / 2 + width, r.Bottom};
}

TRect CenterRectVertically(const TRect& r, int height)
{
    return {r.Left, r.Top + (r.Height() - height) / 2, r.Right, r.Top + (r.Height() - height) / 2 + height};
}

void DrawImageListImage(TCanvas& canvas, const TRect& r, TCustomImageList* images, int index, bool enabled,
                        bool disabledIconCorrection)
{
    // A missing list or an index such as -1 draws nothing, so callers need not test for items
    // without an image.
    if (!images || index < 0 || index >= images->Count())
        return;
    if (enabled || !disabledIconCorrection)
        images->Draw(canvas, r.Left, r.Top, index, enabled);
    else
        DrawImageShadow(canvas, r, *images, index);
}

void DrawImageShadow(TCanvas& canvas, const TRect& r, TCustomImageList& images, int index)
{
    // Cut to the smaller of rectangle and image, so the shadow stays inside r. The background is
    // read back from the canvas, which therefore must be painted before this call.
    const int width = std::min(r.Width(), images.Width());
    const int height = std::min(r.Height(), images.Height());
    if (width <= 0 || height <= 0)
        return;
    // The background twice: once to darken, once with the image on it to find the image's shape.
    TBitmap background(width, height, pfDevice), withImage(width, height, pfDevice);
    BitBlt(*background.Canvas(), 0, 0, width, height, canvas, r.Left, r.Top, SRCCOPY);
    BitBlt(*withImage.Canvas(), 0, 0, width, height, canvas, r.Left, r.Top, SRCCOPY);
    images.Draw(*withImage.Canvas(), 0, 0, index, true);
    for (int y = 0; y < height; ++y) {
        uint8_t* dark = background.ScanLine(y);
        const uint8_t* image = withImage.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            uint8_t* d = dark + 4 * x;
            const uint8_t* s = image + 4 * x;
            // An unchanged pixel counts as outside the image, so image pixels that happen to match
            // the background get no shadow.
            if (d[0] == s[0] && d[1] == s[1] && d[2] == s[2])
                continue;
            // Bytes are blue, green, red: a light image pixel leaves a lighter shadow.
            const int level = (29 * s[2] + 150 * s[1] + 76 * s[0]) / 768 + 170;
            // The level runs from 170 for a black image pixel to 84 + 170 = 254 for a white one. A
            // background byte of 200 becomes 200 * 170 / 256 = 132 under black and 198 under
            // white.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(d[c] * level / 256);
        }
    }
    BitBlt(canvas, r.Left, r.Top, width, height, *background.Canvas(), 0, 0, SRCCOPY);
}

TQvLunaScheme GetLunaScheme()
{
    return lusUnknown;
}

bool IsVistaOrLater()
{
    return true;
}

bool IsGlassPainting(const TControl& control)
{
    if (!control.ControlState().Contains(csGlassPaint))
        return false;
    // Looks for the nearest double-buffered ancestor. Glass counts when there is none or when it
    // is the form itself; a buffered container in between makes the answer false.
    TWinControl* parent = control.Parent();
    while (parent && !parent->DoubleBuffered())
        parent = parent->Parent();
    return !parent || dynamic_cast<TCustomForm*>(parent);
}

void DrawParentBackground(TControl& control, TCanvas& dc, const TRect& r)
{
    // Without a parent the button face colour stands in. A parent that has no window handle yet
    // cannot paint, so the canvas is left as it is.
    TWinControl* parent = control.Parent();
    if (!parent) {
        TSavedCanvasState saved(dc);
        dc.Brush()->SetStyle(bsSolid);
        dc.Brush()->SetColor(clBtnFace);
        dc.FillRect(r);
        return;
    }
    if (!parent->HandleAllocated())
        return;
    auto* window = dynamic_cast<TWinControl*>(&control);
    // The theme call needs a window handle, so controls without a window of their own take the
    // message path below even when themes are on.
    if (!parent->DoubleBuffered() && ThemesEnabled() && window) {
        DrawThemeParentBackground(window->Handle(), &dc, &r);
        return;
    }
    // The parent paints in its own coordinates; whatever it changes on the canvas is given back.
    TSavedCanvasState saved(dc);
    // For a control at 10,20 this puts the parent's point 10,20 at the canvas's 0,0. The parent is
    // not told about r, so the canvas's clipping alone limits what it paints.
    MoveWindowOrg(dc, -control.Left(), -control.Top());
    parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
}
