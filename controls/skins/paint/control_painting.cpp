/*
 * Paints button faces, edit frames and list item backgrounds, choosing at each call between
 * classic drawing, the platform theme and the current skin. The look is asked of the skin manager
 * at paint time, so nothing here needs updating when it changes. Painting a window control's frame
 * first prepares the ground on the window's own canvas, then hands over to the edit frame code,
 * which branches by look. Pen, brush and clipping changes sit inside saved-state scopes, while the
 * list item's font colour is set outside one because the caller draws text with it.
 */
#include "controls/skins/paint/control_painting.h"

#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/skins/paint/skin_glyphs.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/windows/win_control.h"
#include "platform/gui/windows/window_functions.h"

namespace {

// FrameRect draws its one-pixel border with the brush, not the pen, so the colour goes there.
void FrameInColor(TCanvas& canvas, const TRect& rect, TColor color)
{
    TSavedCanvasState saved(canvas);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FrameRect(rect);
}

// Shrinks the caller's rectangle by one pixel on each side when it draws the dark outer line, so
// that what follows, including the caller's focus rectangle, lands inside that line.
void PaintClassicButton(TCanvas& canvas, TRect& rect, bool pushed, bool checked, bool focused, bool defaulted)
{
    FillRectColors(canvas, rect, clBtnFace, clNone);
    if (defaulted || focused) {
        FrameInColor(canvas, rect, clWindowFrame);
        InflateRect(rect, -1, -1);
    }
    // A pushed or checked button is flat with a shadow-coloured line; the raised platform edge is
    // for the resting state.
    if (pushed || checked) {
        FrameInColor(canvas, rect, clBtnShadow);
    } else {
        TSavedCanvasState saved(canvas);
        // A copy, so the frame call cannot alter the rectangle that goes back to the caller.
        TRect face = rect;
        DrawFrameControl(canvas, face, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

// The platform theme's combo box border: the newer platforms' edit-like border part, else the whole box.
void PaintThemedEditFrame(TCanvas& canvas, const TRect& rect, bool enabled, bool hotTrack)
{
    HTHEME theme = OpenThemeData("combobox");
    // Without theme data nothing is drawn, and there is no handle to close.
    if (!theme) {
        return;
    }
    if (IsVistaOrLater()) {
        // Disabled is tested before hot, so a disabled box under the mouse does not light up.
        DrawThemeBackground(theme, canvas, CP_BORDER, !enabled ? 4 : hotTrack ? 2 : 1, rect);
    } else {
        DrawThemeBackground(theme, canvas, 0, 0, rect);
    }
    CloseThemeData(theme);
}

void PaintSkinnedEditFrame(TQvSkinOptions& skin, TCanvas& canvas, const TRect& rect, bool enabled,
                           bool hotTrack, bool innerColoursOnly)
{
    const TQvSkinStatesType state = TQvSkinOptions::GetState(enabled, false, hotTrack, false);
    const TQvSkinOptionEntry& borders = skin.Options(skncEditFrame, state).Borders;
    // True when the skin sets both inner border colours and neither outer one. A skin with even
    // one outer colour takes the ordinary path below.
    const bool innerOnly = borders.Color1 == clNone && borders.Color2 == clNone && borders.Color3 != clNone &&
                           borders.Color4 != clNone;
    if (innerColoursOnly && innerOnly) {
        // The background is painted without borders, then the inner colours are passed as the
        // outer pair. DrawRoundedFrame skips the inner ring because its colours are clNone, so the
        // line moves out by one pixel.
        skin.PaintBackground(canvas, rect, skncEditFrame, state, true, false);
        DrawRoundedFrame(canvas, rect, borders.SkinType, borders.Color3, borders.Color4, clNone, clNone, 0);
        return;
    }
    skin.PaintBackground(canvas, rect, skncEditFrame, state, true, true);
}

} // namespace

void PaintButtonBackground(TCanvas& canvas, const TRect& rect, bool enabled, bool pushed, bool hotTrack,
                           bool checked, bool focused, bool defaulted)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    // A working copy, as the classic painter may shrink it. A focused classic button 40 wide has
    // its face at 1 to 39 and its focus rectangle at 4 to 36.
    TRect face = rect;
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        PaintClassicButton(canvas, face, pushed, checked, focused, defaulted);
        break;
    case sknSkin:
        skin->PaintBackground(canvas, face, skncButton,
                              TQvSkinOptions::GetState(enabled, pushed, hotTrack, checked), true, true);
        break;
    case sknWindows:
        skin->PaintThemedElementBackground(canvas, face, skncButton, enabled, pushed, hotTrack, checked,
                                           focused, defaulted, false);
        break;
    }
    if (focused) {
        InflateRect(face, -3, -3);
        DrawFocusRectBW(canvas, face);
    }
}

void PaintEditFrame(TCanvas& canvas, const TRect& rect, bool enabled, bool hotTrack, bool clipClient,
                    bool innerColoursOnly)
{
    TSavedCanvasState saved(canvas);
    if (clipClient) {
        // For a box from 0,0 to 100,20 the excluded area is 1,1 to 99,19 when hot and 2,2 to 98,18
        // otherwise.
        const int ring = hotTrack ? 1 : 2;
        ExcludeClipRect(canvas, rect.Left + ring, rect.Top + ring, rect.Right - ring, rect.Bottom - ring);
    }
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        if (hotTrack) {
            // Shadow above and left with highlight below and right makes the box look sunken. The
            // other branch paints both rings in the face colour, which wipes that edge once the
            // mouse has left.
            DrawRoundedFrame(canvas, rect, 0, clBtnShadow, clBtnHighlight, clBtnFace, clBtnFace, 0);
        } else {
            DrawRoundedFrame(canvas, rect, 0, clBtnFace, clBtnFace, clBtnFace, clBtnFace, 0);
        }
        break;
    case sknSkin:
        PaintSkinnedEditFrame(*GetCurrentSkin(), canvas, rect, enabled, hotTrack, innerColoursOnly);
        break;
    case sknWindows:
        PaintThemedEditFrame(canvas, rect, enabled, hotTrack);
        break;
    }
}

void PaintControlFrame(TWinControl& control, bool hotTrack, bool innerColoursOnly, bool noBorder)
{
    TCanvas* dc = GetWindowDC(control.Handle());
    if (!dc) {
        return;
    }
    const TRect rect = Rect(0, 0, control.Width(), control.Height());
    TSavedCanvasState saved(*dc);
    // Keeps the fill and the parent's background off the client area: in a control of 100 by 20,
    // just the pixels outside 2,2 to 98,18 can change. That is why PaintEditFrame is called with
    // clipClient false.
    ExcludeClipRect(*dc, rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
    if (noBorder) {
        FillRectColors(*dc, rect, control.Color(), clNone);
    } else {
        // Must come before the frame, whose rounded corners and unset colours leave pixels showing
        // what lies beneath.
        DrawParentBackground(control, *dc, rect);
        PaintEditFrame(*dc, rect, control.Enabled(), hotTrack, false, innerColoursOnly);
    }
    ReleaseDC(control.Handle(), dc);
}

void PaintListItemBackground(TCanvas& canvas, const TRect& rect, bool checked, bool hotTrack, bool drawFocus,
                             bool forceRect, bool borders)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    const TQvSkinStatesType state = TQvSkinOptions::GetState(true, false, hotTrack, checked);
    // Set before any state is saved, so the colour is still on the canvas when the caller draws
    // the text.
    canvas.Font()->SetColor(skin->GetTextColor(skncListItem, state));
    if (GetSkinManager().GetSkinType() == sknSkin) {
        // Uses the brush the caller has set. A hot or checked item gets the skin's background on
        // top, and drawFocus has no effect on this path.
        canvas.FillRect(rect);
        if (hotTrack || checked) {
            skin->PaintBackground(canvas, rect, skncListItem, state, true, borders, false,
                                  forceRect ? BF_RECT : 0);
        }
        return;
    }
    {
        TSavedCanvasState saved(canvas);
        // Hot items look like resting ones here; checked alone changes the fill. The inner scope
        // gives the caller's brush back before the focus rectangle is drawn.
        if (checked) {
            canvas.Brush()->SetColor(clHighlight);
        }
        canvas.FillRect(rect);
    }
    if (drawFocus) {
        DrawFocusRectBW(canvas, rect);
    }
}
