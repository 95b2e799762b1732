// The bodies of popups and status bars, caption bars and frames of floating windows in the look in force.

#include "controls/skins/bars/bar_painting.h"

#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/skins/paint/item_painting.h"
#include "controls/skins/paint/skin_glyphs.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/forms/system_parameters.h"
#include "platform/gui/graphics/canvas.h"

namespace {

// The skin type the popup body is painted for: the theme's popup parts came with the newer platforms.
TQvSkinType PopupSkinType()
{
    const TQvSkinType type = GetSkinManager().GetSkinType();
    // Before Vista a themed popup falls back to the classic look; a skin is used on every
    // platform. Only popups go through this function, while the other routines below switch on the
    // manager's type directly.
    return type == sknWindows && !IsVistaOrLater() ? sknNone : type;
}

void PaintClassicPopup(TCanvas& canvas, const TRect& rect)
{
    if (AreFlatMenusEnabled()) {
        FillRectColors(canvas, rect, clMenu, clBtnShadow);
        return;
    }
    TSavedCanvasState saved(canvas);
    TRect inside = rect;
    // BF_ADJUST shrinks inside to the area within the edge, so the fill that follows leaves the
    // edge intact. The copy is needed because rect itself must not change.
    DrawEdge(canvas, inside, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FillRectColors(canvas, inside, clBtnFace, clNone);
}

// The image column of a skinned menu, as wide as the entries' margins make it.
void PaintSkinnedPopupGutter(TQvSkinOptions& skin, TCanvas& canvas, const TRect& rect, int imageWidth)
{
    if (skin.Options(skncGutter).IsEmpty())
        return;
    TQvMenuItemMarginsInfo margins;
    skin.GetMenuItemMargins(canvas, imageWidth <= 0 ? 16 : imageWidth, margins);
    TRect gutter = rect;
    // The gutter stays one pixel inside the popup so that it doesn't cover the border.
    InflateRect(gutter, -1, -1);
    // The width is counted from the left side already moved in by one. For a popup starting at 0,
    // a GutterSize of 24 and a LeftCaptionMargin of 3 the gutter runs from 1 to 29.
    gutter.Right = gutter.Left + margins.GutterSize + margins.LeftCaptionMargin + 1;
    PaintMenuGutter(canvas, gutter);
}

void PaintSkinnedPopup(TQvSkinOptions& skin, TCanvas& canvas, const TRect& rect, const TRect& openViewerRect)
{
    // The rectangle is in the popup's coordinates, so only a negative Top means that the opening
    // item begins above the popup. An empty rectangle at 0, 0 therefore gets the full border.
    if (openViewerRect.Top >= 0) {
        skin.PaintBackground(canvas, rect, skncPopup, sknsNormal, true, true);
        return;
    }
    // The opening button lies above: the top border stays open where the two meet, less a pixel at
    // either end so that the corners are closed.
    const TRect gap{openViewerRect.Left + 1, rect.Top, openViewerRect.Right - 1, rect.Top + 1};
    // The body is painted whole and without borders first, then the borders alone with the gap
    // clipped out, so the body shows through the gap. A button from 10 to 60 leaves the top row
    // open from 11 to 59.
    skin.PaintBackground(canvas, rect, skncPopup, sknsNormal, true, false);
    TSavedCanvasState saved(canvas);
    ExcludeClipRect(canvas, gap.Left, gap.Top, gap.Right, gap.Bottom);
    skin.PaintBackground(canvas, rect, skncPopup, sknsNormal, false, true);
}

void PaintThemedPopup(TQvSkinOptions& skin, TCanvas& canvas, const TRect& rect)
{
    TSavedCanvasState saved(canvas);
    skin.PaintThemedElementBackground(canvas, rect, skncPopup, sknsNormal);
    // Only a ring two pixels wide stays open for the border part, which would otherwise paint over
    // the body just drawn.
    ExcludeClipRect(canvas, rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
    skin.PaintThemedElementBackground(canvas, rect, GetElementDetails(tmPopupBorders));
}

// Three rows of grip dots in the bottom-right corner, each row one dot shorter than the one below.
void PaintSkinnedStatusGrip(TQvSkinOptions& skin, TCanvas& canvas, const TRect& grip)
{
    constexpr int row = 4;
    const TQvSkinOptionEntry& body = skin.Options(skncStatusBarGrip).Body;
    for (int i = 0; i < 3; ++i) {
        // The rows go from the bottom up and all end at the right side. For a grip whose
        // bottom-right corner is 100, 100 they start at 88, 92 and 96, with their tops at 96, 92
        // and 88.
        const TRect dots{grip.Right - 3 * row + i * row, grip.Bottom - (i + 1) * row, grip.Right,
                         grip.Bottom - i * row};
        DrawGripDots(canvas, dots, body.Color1, body.Color2);
    }
}

void PaintClassicStatusBar(TCanvas& canvas, const TRect& barRect, const TRect& gripRect)
{
    if (!IsRectEmpty(barRect)) {
        FillRectColors(canvas, barRect, clBtnFace, clNone);
        DrawRoundedFrame(canvas, barRect, 0, clBtnShadow, clWindow, clNone, clNone, 0);
    }
    if (!IsRectEmpty(gripRect)) {
        TSavedCanvasState saved(canvas);
        TRect grip = gripRect;
        // One pixel less at the top and bottom keeps the grip off the bar's frame lines when it is
        // as high as the bar.
        InflateRect(grip, 0, -1);
        DrawFrameControl(canvas, grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
}

// The classic caption colours, running into their gradient partner when the desktop asks for it.
void PaintClassicTitleBar(TCanvas& canvas, const TRect& rect, bool isActive)
{
    // Starts at 0 so that the caption is painted flat if the query fails and leaves the variable
    // alone.
    int gradient = 0;
    SystemParametersInfo(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
    const TColor face = isActive ? clActiveCaption : clInactiveCaption;
    if (gradient) {
        TSavedCanvasState saved(canvas);
        // System colour constants are resolved to real RGB values first, because a gradient mixes
        // the colour channels.
        GradientFill(canvas, rect, ColorToRGB(face),
                     ColorToRGB(isActive ? clGradientActiveCaption : clGradientInactiveCaption),
                     GRADIENT_FILL_RECT_H);
    } else {
        FillRectColors(canvas, rect, face, clNone);
    }
}

// Fills with the brush the canvas already has, so the caller chooses the colour before the call.
// The raised edge goes on last, over the fill.
void PaintClassicWindowFrame(TCanvas& canvas, const TRect& rect, TPoint borderSize, bool fillBackground)
{
    TSavedCanvasState saved(canvas);
    // With fillBackground the whole rectangle is filled before the inside is clipped out. Without
    // it the fill waits until after the clipping and reaches only the frame, leaving the inside as
    // it was.
    if (fillBackground)
        canvas.FillRect(rect);
    ExcludeClipRect(canvas, rect.Left + borderSize.X, rect.Top + borderSize.Y, rect.Right - borderSize.X,
                    rect.Bottom - borderSize.Y);
    if (!fillBackground)
        canvas.FillRect(rect);
    TRect edge = rect;
    DrawEdge(canvas, edge, EDGE_RAISED, BF_RECT);
}

// The theme has no frame parts of its own for small windows: the four bands take the small caption's look,
// active or not, as the caption bar above them does.
void PaintThemedWindowFrame(TQvSkinOptions& skin, TCanvas& canvas, const TRect& rect, bool isActive,
                            TPoint borderSize)
{
    const TThemedElementDetails band =
        GetElementDetails(isActive ? twSmallCaptionActive : twSmallCaptionInactive);
    // The side bands stop short of the top and bottom ones, so each corner is painted once, by a
    // horizontal band. For a frame of 100 by 60 with borders of 4, the left band is {0, 4, 4, 56}
    // and the bottom one {0, 56, 100, 60}.
    const TRect bands[] = {
        {rect.Left, rect.Top + borderSize.Y, rect.Left + borderSize.X, rect.Bottom - borderSize.Y},
        {rect.Right - borderSize.X, rect.Top + borderSize.Y, rect.Right, rect.Bottom - borderSize.Y},
        {rect.Left, rect.Bottom - borderSize.Y, rect.Right, rect.Bottom},
        {rect.Left, rect.Top, rect.Right, rect.Top + borderSize.Y}};
    for (const TRect& r : bands) {
        // A border of zero width or height gives empty bands, which are skipped.
        if (!IsRectEmpty(r))
            skin.PaintThemedElementBackground(canvas, r, band);
    }
}

} // namespace

void PaintPopupBackground(TCanvas& canvas, const TRect& rect, const TRect& openViewerRect, bool paintGutter,
                          int imageWidth)
{
    // Holding the shared pointer keeps this skin alive until painting ends, even if another one
    // becomes current meanwhile.
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    switch (PopupSkinType()) {
    case sknNone:
        PaintClassicPopup(canvas, rect);
        break;
    case sknSkin:
        PaintSkinnedPopup(*skin, canvas, rect, openViewerRect);
        // The gutter comes after the body, which would otherwise cover it. Only the skinned look
        // paints one; paintGutter and imageWidth have no effect in the other two.
        if (paintGutter)
            PaintSkinnedPopupGutter(*skin, canvas, rect, imageWidth);
        break;
    case sknWindows:
        PaintThemedPopup(*skin, canvas, rect);
        break;
    }
}

// The bar and the grip are tested separately in each look, so a caller can repaint one of them by
// passing an empty rectangle for the other. The bar goes first because the grip lies on top of it.
void PaintStatusBarBackground(TCanvas& canvas, const TRect& barRect, const TRect& gripRect)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        PaintClassicStatusBar(canvas, barRect, gripRect);
        break;
    case sknSkin:
        if (!IsRectEmpty(barRect))
            skin->PaintBackground(canvas, barRect, skncStatusBar, sknsNormal, true, true);
        if (!IsRectEmpty(gripRect))
            PaintSkinnedStatusGrip(*skin, canvas, gripRect);
        break;
    case sknWindows:
        if (!IsRectEmpty(barRect))
            skin->PaintThemedElementBackground(canvas, barRect, skncStatusBar, true, false, false, false,
                                               false, false, false);
        if (!IsRectEmpty(gripRect))
            skin->PaintThemedElementBackground(canvas, gripRect, skncStatusBarGrip, true, false, false, false,
                                               false, false, false);
        break;
    }
}

// The looks use different parameters: the classic and themed ones follow isActive and ignore
// drawBorders, while the skinned one follows drawBorders and paints the normal state whether the
// window is active or not.
void PaintTitleBarBackground(TCanvas& canvas, const TRect& rect, bool isActive, bool drawBorders)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        PaintClassicTitleBar(canvas, rect, isActive);
        break;
    case sknSkin:
        skin->PaintBackground(canvas, rect, skncWindowTitleBar, sknsNormal, true, drawBorders);
        break;
    case sknWindows:
        skin->PaintThemedElementBackground(canvas, rect, skncWindowTitleBar, isActive, false, false, false,
                                           false, false, false);
        break;
    }
}

void PaintSkinnedWindowFrame(TCanvas& canvas, const TRect& rect, bool isActive, TPoint borderSize,
                             bool fillBackground)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        PaintClassicWindowFrame(canvas, rect, borderSize, fillBackground);
        break;
    case sknSkin:
        // The skin takes a single border width, the horizontal one; borderSize.Y counts only in
        // the classic and themed frames.
        skin->PaintWindowFrame(canvas, rect, isActive, fillBackground, borderSize.X);
        break;
    case sknWindows:
        PaintThemedWindowFrame(*skin, canvas, rect, isActive, borderSize);
        break;
    }
}
