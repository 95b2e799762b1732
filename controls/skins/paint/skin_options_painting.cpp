// A skin's table painted: component backgrounds, the window frame and the platform theme's elements.

#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/skins/paint/entry_painting.h"
#include "platform/gui/windows/style_services.h"

#include <algorithm>

// PaintOwnBackground comes first and, when it returns true, replaces everything else. Otherwise
// the order is body, borders, extras, each over the one before; the extras are called even when
// the entry has neither body nor borders.
void TQvSkinOptions::PaintBackground(TCanvas& canvas, const TRect& rect, TQvSkinComponentsType component,
                                     TQvSkinStatesType state, bool background, bool borders, bool vertical,
                                     unsigned forceRectBorders)
{
    if (PaintOwnBackground(canvas, rect, component, state, background, borders, forceRectBorders)) {
        return;
    }
    const TQvSkinOptionCategory& category = Options(component, state);
    const bool paintBorders = borders && !category.Borders.IsEmpty();
    if (background && !category.Body.IsEmpty()) {
        TRect body = rect;
        // The body gives up one pixel on each side only when borders will really be painted; with
        // an empty border entry it fills the whole rect.
        if (paintBorders) {
            InflateRect(body, -1, -1);
        }
        PaintEntryBody(canvas, body, category, vertical);
    }
    if (paintBorders) {
        PaintEntryBorders(canvas, rect, category, forceRectBorders);
    }
    PaintBackgroundExtras(canvas, rect, component, state);
}

void TQvSkinOptions::PaintWindowFrame(TCanvas& canvas, const TRect& rect, bool /*isActive*/, bool drawBody,
                                      int borderSize)
{
    if (drawBody) {
        // Borders are left out because the rings below are the window's borders.
        PaintBackground(canvas, rect, skncWindow, sknsNormal, true, false);
    }
    const TQvSkinOptionEntry& borders = Options(skncWindow).Borders;
    const TColor ringColors[] = {borders.Color1, borders.Color2, borders.Color3, borders.Color4};
    TSavedCanvasState saved(canvas);
    canvas.Brush()->SetStyle(bsSolid);
    TRect ring = rect;
    // Rings past the middle of the window would have nothing left to frame.
    for (int i = 0; i < borderSize && ring.Width() > 0 && ring.Height() > 0; ++i) {
        // The four border colours go from the outside in, and the fourth serves all further rings:
        // a borderSize of 6 uses entries 0, 1, 2, 3, 3, 3.
        const TColor color = ringColors[std::min(i, 3)];
        if (color != clNone) {
            canvas.Brush()->SetColor(color);
            canvas.FrameRect(ring);
        }
        // Done for clNone as well: such a ring is left unpainted but still takes up its pixel, so
        // the inner rings keep their places.
        InflateRect(ring, -1, -1);
    }
}

// The other two overloads end here once they have found the element. The saved state keeps what
// the style services do to the canvas from reaching the caller.
void TQvSkinOptions::PaintThemedElementBackground(TCanvas& canvas, const TRect& rect,
                                                  const TThemedElementDetails& details) const
{
    TSavedCanvasState saved(canvas);
    ActiveStyleServices().DrawElement(canvas, details, rect);
}

// A component without a themed element paints nothing, and the caller is not told. What the flags
// mean depends on the component; see GetThemedElementDetails.
void TQvSkinOptions::PaintThemedElementBackground(TCanvas& canvas, const TRect& rect,
                                                  TQvSkinComponentsType component, bool enabled, bool pushed,
                                                  bool hotTrack, bool checked, bool focused, bool defaulted,
                                                  bool grayed) const
{
    TThemedElementDetails details;
    if (GetThemedElementDetails(component, enabled, pushed, hotTrack, checked, focused, defaulted, grayed,
                                details)) {
        PaintThemedElementBackground(canvas, rect, details);
    }
}

// Works from a single state, so focused, defaulted and grayed looks cannot be asked for this way.
void TQvSkinOptions::PaintThemedElementBackground(TCanvas& canvas, const TRect& rect,
                                                  TQvSkinComponentsType component,
                                                  TQvSkinStatesType state) const
{
    TThemedElementDetails details;
    if (GetThemedElementDetails(component, state, details)) {
        PaintThemedElementBackground(canvas, rect, details);
    }
}
