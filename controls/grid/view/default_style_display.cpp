/*
 * Draws column headers, corner boxes and inactive headers either with the system's themed header
 * parts or as classic raised faces made of highlight, shadow and face colours. UseThemes() is
 * asked at paint time rather than remembered, so the choice follows the current state at the next
 * repaint. Themed drawing goes through DrawHeaderPart, while the bottom corner box has the classic
 * look either way. The drawing goes to Canvas(), so the grid must have set a canvas before it
 * calls in here.
 */
#include "controls/grid/view/default_style_display.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/paint/frames.h"
#include "controls/grid/paint/providers.h"
#include "controls/grid/paint/ux_themes.h"
#include "support/system_colors.h"

TStyleDisplayAttributes TDefaultStyleDisplay::GetStyleDisplayAttributes() const
{
    return UseThemes() ? TStyleDisplayAttributes{sdaHoverEnabled} : TStyleDisplayAttributes{sdaInvertFocus};
}

void TDefaultStyleDisplay::DrawHeaderPart(int part, int state, const TRect& rect)
{
    if (Theme())
        DrawThemeBackground(Theme(), *Canvas(), part, state, rect, &rect);
    else
        DrawThemedBackground(*Canvas(), rect, "header", part, state);
}

void TDefaultStyleDisplay::DrawHeaderBackground(TGxCustomColumn* column, const TRect& rect)
{
    if (UseThemes())
        DrawThemedHeaderFace(column, rect);
    else
        DrawHeaderFace(column, rect);
}

void TDefaultStyleDisplay::DrawThemedHeaderFace(TGxCustomColumn* column, const TRect& rect)
{
    // Focus wins over hover: a column that has both gets state 3, not 2.
    const int state = column->Focused() ? 3 : column->Hover() ? 2 : 1;
    DrawHeaderPart(HP_HEADERITEM, state, rect);
}

// A raised face; neighbouring headers show a short etched separator.
void TDefaultStyleDisplay::DrawHeaderFace(TGxCustomColumn* column, const TRect& r)
{
    TCanvas& c = *Canvas();
    const TColor face = column->Header()->Color();
    // Leaves a one-pixel ring for the edge lines: {0, 0, 100, 20} gives a fill of {1, 1, 99, 19},
    // with the bottom line at y 19.
    Fill({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, face);
    if (column->IsAlone()) {
        Frame3D(c, r, clBtnHighlight, clBtnShadow);
        return;
    }
    const TColumnLocation location = column->Location();
    Lines(clBtnHighlight, {{r.Left, r.Top}, {r.Right, r.Top}});
    if (location == clLeftSide) {
        Lines(clBtnHighlight, {{r.Left, r.Top + 1}, {r.Left, r.Bottom - 1}});
    } else {
        Lines(clBtnHighlight, {{r.Left, r.Top + 2}, {r.Left, r.Bottom - 2}});
        // The fill begins at r.Left + 1, so without these two pixels the ends of the shortened
        // line would keep what was on the canvas before.
        c.SetPixels(r.Left, r.Top + 1, face);
        c.SetPixels(r.Left, r.Bottom - 2, face);
    }
    Lines(clBtnShadow, {{r.Left, r.Bottom - 1}, {r.Right, r.Bottom - 1}});
    if (location == clRightSide) {
        Lines(clBtnShadow, {{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}});
    } else {
        Lines(clBtnShadow, {{r.Right - 1, r.Top + 2}, {r.Right - 1, r.Bottom - 2}});
        c.SetPixels(r.Right - 1, r.Top + 1, face);
        c.SetPixels(r.Right - 1, r.Bottom - 2, face);
    }
}

void TDefaultStyleDisplay::DrawCornerBox(const TRect& rect, TBoxLocation location)
{
    if (location == bpAlone) {
        if (UseThemes())
            DrawHeaderPart(HP_HEADERITEM, 1, rect);
        else
            TGraphicsProvider::DrawButton(*Canvas(), rect, false);
    } else if (location == bpBottom) {
        DrawBottomCornerBox(rect);
    }
}

void TDefaultStyleDisplay::DrawBottomCornerBox(const TRect& r)
{
    TCanvas& c = *Canvas();
    // The left side uses fixed x positions 0 to 2 instead of r.Left, so the box has to start at
    // the control's left edge.
    Fill({1, r.Top + 1, r.Right - 1, r.Bottom}, clBtnFace);
    Lines(clBtnHighlight, {{0, r.Top}, {0, r.Bottom}});
    c.SetPixels(1, r.Top + 1, clBtnFace);
    c.SetPixels(r.Right - 2, r.Top + 1, clBtnFace);
    Lines(clBtnHighlight, {{2, r.Top + 1}, {r.Right - 2, r.Top + 1}});
    c.SetPixels(1, r.Top, clBtnFace);
    c.SetPixels(r.Right - 2, r.Top, clBtnFace);
    RightAndBottomLines(r, clBtnShadow);
    Lines(clBtnShadow, {{2, r.Top}, {r.Right - 2, r.Top}});
}

void TDefaultStyleDisplay::DrawInactiveHeader(const TRect& rect)
{
    if (UseThemes())
        DrawHeaderPart(HP_HEADERITEMLEFT, 1, rect);
    else
        TStyleDisplay::DrawInactiveHeader(rect);
}
