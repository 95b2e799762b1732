/*
 * Paints a drop-down button and the thumb and track of a track bar. Each painter first tries the
 * native theme, if the options allow it and it is active, and falls back to classic drawing when
 * that is ruled out or the themed call reports failure. The button flags become a theme state
 * number for the first way, and frame control flags for the button's second way.
 */
#include "controls/grid/paint/style_painters.h"

#include "controls/grid/paint/frames.h"
#include "controls/grid/paint/ux_themes.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/theme.h"

namespace {

// The class library's style would come first; it never runs here (IsPlatformStyleActive), so the
// painters start with the native branch.
bool NativeAllowed(TGxStyleOptions options)
{
    return options.Contains(soNativeStyles) && IsNativeThemeActive();
}

// The first test outranks hover: a button both pressed and hovered gives 3, not 2.
int DropButtonThemeState(TGxButtonState state)
{
    if (state.Contains(bsPressed) || state.Contains(bsChecked) || state.Contains(bsDisabled))
        return 3;
    return state.Contains(bsHover) ? 2 : 0;
}

// The order of the tests is the priority: disabled, then pressed, then hover. A thumb both pressed
// and disabled gives 5; the other flags make no difference.
int ThumbThemeState(TGxButtonState state)
{
    if (state.Contains(bsDisabled))
        return 5;
    if (state.Contains(bsPressed))
        return 3;
    return state.Contains(bsHover) ? 2 : 1;
}

constexpr int ThumbPointingDown = 6;

void PaintClassicThumb(TCanvas& canvas, const TRect& r)
{
    // Half the width is also the height of the point: a 10 by 20 rectangle at (0, 0) has its
    // shoulders at y 15 and its tip at (5, 20). A rectangle lower than h would put the shoulders
    // above the top edge.
    const int h = (r.Right - r.Left) / 2;
    canvas.Brush()->SetColor(clBtnFace);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Pen()->SetColor(clBtnFace);
    // The face goes first, because the edge lines below are drawn over it.
    canvas.Polygon({{r.Left, r.Top},
                    {r.Right, r.Top},
                    {r.Right, r.Bottom - h},
                    {r.Left + h, r.Bottom},
                    {r.Left, r.Bottom - h}});
    canvas.Pen()->SetColor(clBtnHighlight);
    canvas.MoveTo(r.Right - 1, r.Top);
    canvas.LineTo(r.Left, r.Top);
    canvas.LineTo(r.Left, r.Bottom - h);
    canvas.LineTo(r.Left + h, r.Bottom);
    // There is no MoveTo here: the dark edge continues from the tip, where the highlight ended. An
    // extra pen move in between would break the outline.
    canvas.Pen()->SetColor(cl3DDkShadow);
    canvas.LineTo(r.Right, r.Bottom - h);
    canvas.LineTo(r.Right, r.Top - 1);
    // A second outline one pixel further in, again light down to the tip and dark from there up
    // the right side.
    canvas.Pen()->SetColor(cl3DLight);
    canvas.MoveTo(r.Right - 2, r.Top + 1);
    canvas.LineTo(r.Left + 1, r.Top + 1);
    canvas.LineTo(r.Left + 1, r.Bottom - h);
    canvas.LineTo(r.Left + h, r.Bottom - 1);
    canvas.Pen()->SetColor(clBtnShadow);
    canvas.LineTo(r.Right - 1, r.Bottom - h);
    canvas.LineTo(r.Right - 1, r.Top);
}

} // namespace

bool IsNativeThemeActive()
{
    return IsThemeActive();
}

bool IsPlatformStyleActive()
{
    return IsStyleEnabled();
}

bool IsStyleAvailable(TGxStyleOptions options)
{
    return (options.Contains(soPlatformStyles) && IsPlatformStyleActive()) || NativeAllowed(options);
}

void TGxDropButtonStyledView6::Paint(TCanvas& canvas, const TRect& dest, TGxButtonState state,
                                     TGxStyleOptions options)
{
    // The test order matters: the theme is asked to draw only when allowed, and only a successful
    // call skips the classic button.
    if (NativeAllowed(options) &&
        DrawThemedBackground(canvas, dest, "combobox", CP_DROPDOWNBUTTON, DropButtonThemeState(state)))
        return;
    unsigned flags = DFCS_SCROLLCOMBOBOX | DFCS_ADJUSTRECT;
    if (state.Contains(bsPressed))
        flags |= DFCS_PUSHED;
    if (state.Contains(bsDisabled))
        flags |= DFCS_INACTIVE;
    // DFCS_ADJUSTRECT makes the call shrink the rectangle it is given, so it works on a copy of
    // dest.
    TRect r = dest;
    DrawFrameControl(canvas, r, DFC_SCROLL, flags);
}

void TGxTrackBarStyle6::PaintThumb(TCanvas& canvas, const TRect& dest, TGxButtonState state,
                                   TGxStyleOptions options)
{
    if (NativeAllowed(options) &&
        DrawThemedBackground(canvas, dest, "trackbar", ThumbPointingDown, ThumbThemeState(state)))
        return;
    PaintClassicThumb(canvas, dest);
}

void TGxTrackBarStyle6::PaintTrack(TCanvas& canvas, const TRect& trackRect, TGxStyleOptions options)
{
    // The track takes no button state, so its theme state is fixed at 1.
    if (NativeAllowed(options) && DrawThemedBackground(canvas, trackRect, "trackbar", TKP_TRACK, 1))
        return;
    Frame3D(canvas, trackRect, clBtnHighlight, clBtnShadow);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.Brush()->SetStyle(bsSolid);
    // Fills only inside the one-pixel frame just drawn, which would otherwise be painted over.
    canvas.FillRect({trackRect.Left + 1, trackRect.Top + 1, trackRect.Right - 1, trackRect.Bottom - 1});
}
