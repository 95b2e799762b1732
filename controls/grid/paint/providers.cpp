/*
 * Draws the classic button and the focus mark with plain canvas and device context calls.
 */
#include "controls/grid/paint/providers.h"

#include "controls/grid/paint/frames.h"
#include "platform/gui/graphics/gdi.h"

void TGraphicsProvider::DrawButton(TCanvas& canvas, const TRect& rect, bool oldStyle)
{
    canvas.Brush()->SetColor(clBtnFace);
    canvas.Brush()->SetStyle(bsSolid);
    // Leaves the outermost pixel on each side to Frame3D.
    canvas.FillRect({rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1});
    Frame3D(canvas, rect, clBtnHighlight, oldStyle ? clWindowFrame : clBtnShadow);
}

void TGraphicsProvider::DrawFocused(TCanvas& canvas, const TRect& rect, bool xpStyle)
{
    if (xpStyle) {
        canvas.Brush()->SetColor(clHighlight);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.FrameRect(rect);
        return;
    }
    // The focus pattern depends on the device context's two colours, so they are fixed for the
    // call; each setter returns the former colour, which is put back afterwards.
    const TColor background = SetBkColor(canvas, clBlack);
    const TColor text = SetTextColor(canvas, clWhite);
    ::DrawFocusRect(canvas, rect);
    SetBkColor(canvas, background);
    SetTextColor(canvas, text);
}
