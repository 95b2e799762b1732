/*
 * Paints the buttons inside an edit or combo box, choosing at each call between the classic look,
 * the skin's and the platform theme's by the manager's current skin type. The enabled, pushed and
 * hot flags are first reduced to one state: a skin state for the classic and skinned branches, an
 * offset into a run of themed elements for the others. The face is painted first and the arrow
 * over it, while the themed branches leave the whole picture to the element. Nothing is kept
 * between calls, so a change of skin shows at the next painting.
 */
#include "controls/skins/paint/edit_painting.h"

#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/skins/paint/skin_glyphs.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/themed_elements.h"

namespace {

// The last argument, the checked flag, is fixed at false, so an edit button never takes a checked
// look.
TQvSkinStatesType ButtonState(bool enabled, bool pushed, bool hot)
{
    return TQvSkinOptions::GetState(enabled, pushed, hot, false);
}

TColor EditButtonTextColor(TQvSkinStatesType state)
{
    return GetCurrentSkin()->GetTextColor(skncEditButton, state);
}

// A themed element's state: disabled, else pressed, else hot, else normal (in that order of the enum).
template <typename TElement> TElement ThemedState(TElement normal, bool enabled, bool pushed, bool hot)
{
    // The normal element must be followed in its enum by hot, pressed and disabled. A button both
    // disabled and pushed gets offset 3, because enabled is tested first.
    int offset = 0;
    if (!enabled)
        offset = 3;
    else if (pushed)
        offset = 2;
    else if (hot)
        offset = 1;
    return static_cast<TElement>(normal + offset);
}

void PaintThemed(TCanvas& canvas, const TRect& rect, const TThemedElementDetails& details)
{
    GetCurrentSkin()->PaintThemedElementBackground(canvas, rect, details);
}

// The centre of r, a pixel up: where the arrows of the edit buttons point from.
TPoint ArrowPoint(const TRect& r)
{
    // For a rectangle from (0, 0) to (17, 20) the point is (8, 9), since the integer division
    // drops the half.
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 - 1};
}

void PaintSkinnedSpinHalf(TCanvas& canvas, TRect rect, bool enabled, bool editHot, bool hot, bool pushed,
                          bool onRightSide, bool up)
{
    // A hot edit counts as hot here just as it does in PaintEditButtonBackground, so the arrow's
    // colour matches the face under it.
    const TQvSkinStatesType state = ButtonState(enabled, pushed, hot || editHot);
    // Taken before the trimming below, so the arrow does not move when the edit turns hot.
    const TRect arrowRect = rect;
    // Both halves share the middle line; a hot edit's halves keep a line of their own.
    if (editHot) {
        // PaintEditButtonBackground grows a hot face by a pixel, and this trim makes up for it at
        // the middle. With halves 0..11 and 10..20 the trim gives 0..10 and 11..20, which grow to
        // -1..11 and 10..21, so they still overlap in row 10 alone.
        if (up)
            rect.Bottom -= 1;
        else
            rect.Top += 1;
    }
    PaintEditButtonBackground(canvas, rect, enabled, editHot, hot, pushed, onRightSide);
    const TPoint tip = ArrowPoint(arrowRect);
    DrawArrowTriangle(canvas, tip.X, tip.Y, EditButtonTextColor(state), true, up, 2);
}

} // namespace

bool EditFrameHotLookDiffers(bool borderStyleOn)
{
    if (!borderStyleOn || GetSkinManager().GetSkinType() == sknNone)
        return false;
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    return !skin->Options(skncEditFrame, sknsNormal)
                .Borders.IsEqual(skin->Options(skncEditFrame, sknsHotTrack).Borders);
}

void PaintEditButtonBackground(TCanvas& canvas, const TRect& rect, bool enabled, bool editHot, bool buttonHot,
                               bool pushed, bool onRightSide)
{
    TRect r = rect;
    if (editHot) {
        // Grows over the frame on all four sides, then takes the text side back: on the right,
        // (100, 2, 116, 20) becomes (99, 1, 117, 21) and finally (100, 1, 117, 21).
        InflateRect(r, 1, 1);
        if (onRightSide)
            r.Left += 1;
        else
            r.Right -= 1;
    }
    GetCurrentSkin()->PaintBackground(canvas, r, skncEditButton,
                                      ButtonState(enabled, pushed, editHot || buttonHot), true, true);
}

void PaintDropDownArrowButton(TCanvas& canvas, const TRect& rect, bool enabled, bool editHot, bool buttonHot,
                              bool pushed, bool onRightSide)
{
    TRect r = rect;
    TColor arrowColor;
    switch (GetSkinManager().GetSkinType()) {
    case sknNone: {
        // The arrow is centred in the narrowed rectangle too, so it moves about two pixels right
        // with the face.
        r.Left += 4;
        FillRectColors(canvas, r, clBtnFace, clWindow);
        TRect edge = r;
        if (pushed)
            DrawEdge(canvas, edge, BDR_SUNKENOUTER, BF_RECT);
        else if (editHot || buttonHot)
            DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_RECT);
        arrowColor = EditButtonTextColor(ButtonState(enabled, pushed, buttonHot));
        break;
    }
    case sknSkin:
        // Uses whatever brush the canvas holds at the call, so the caller's brush colour shows
        // wherever the skin's face leaves pixels uncovered.
        canvas.FillRect(r);
        PaintEditButtonBackground(canvas, r, enabled, editHot, buttonHot, pushed, onRightSide);
        arrowColor = EditButtonTextColor(ButtonState(enabled, pushed, editHot));
        break;
    default:
        // This branch must return before the arrow code below, as arrowColor has no value here.
        PaintThemed(canvas, r,
                    GetElementDetails(ThemedState(tcDropDownButtonNormal, enabled, pushed, buttonHot)));
        return;
    }
    const TPoint tip = ArrowPoint(r);
    DrawArrowTriangle(canvas, tip.X, tip.Y, arrowColor, true, false, 2);
}

void PaintSpinButtons(TCanvas& canvas, const TRect& rect, bool enabled, bool editHot, bool upHot,
                      bool downHot, bool upPushed, bool downPushed, bool onRightSide)
{
    const int mid = (rect.Top + rect.Bottom) / 2;
    switch (GetSkinManager().GetSkinType()) {
    case sknNone: {
        // The halves overlap by one row: for 0..21 mid is 10, giving 0..10 and 9..21, and the
        // lower button, drawn second, takes row 9.
        TRect upper{rect.Left, rect.Top, rect.Right, mid};
        TRect lower{rect.Left, mid - 1, rect.Right, rect.Bottom};
        DrawFrameControl(canvas, upper, DFC_SCROLL, DFCS_SCROLLUP | (upPushed ? DFCS_PUSHED : 0));
        DrawFrameControl(canvas, lower, DFC_SCROLL, DFCS_SCROLLDOWN | (downPushed ? DFCS_PUSHED : 0));
        break;
    }
    case sknSkin:
        PaintSkinnedSpinHalf(canvas, {rect.Left, rect.Top, rect.Right, mid + 1}, enabled, editHot, upHot,
                             upPushed, onRightSide, true);
        PaintSkinnedSpinHalf(canvas, {rect.Left, mid, rect.Right, rect.Bottom}, enabled, editHot, downHot,
                             downPushed, onRightSide, false);
        break;
    default: {
        // Grown by a pixel on every side, whether the edit is hot or not, and split at the middle
        // of the grown rectangle, so that these halves meet without overlapping.
        TRect r = rect;
        InflateRect(r, 1, 1);
        const int middle = (r.Top + r.Bottom) / 2;
        PaintThemed(canvas, {r.Left, r.Top, r.Right, middle},
                    GetElementDetails(ThemedState(tsUpNormal, enabled, upPushed, upHot)));
        PaintThemed(canvas, {r.Left, middle, r.Right, r.Bottom},
                    GetElementDetails(ThemedState(tsDownNormal, enabled, downPushed, downHot)));
    }
    }
}
