/*
 * Paints header and indicator cells in two steps: DrawSideLines draws the edge lines and returns
 * the rectangle between them, and the caller fills only that, so the lines stay visible.
 */
#include "controls/grid/view/vista_style_display.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/paint/gradients.h"
#include "platform/gui/graphics/canvas.h"
#include "support/system_colors.h"

namespace {

constexpr TColor kFace = 0xF0F0F0;
constexpr TColor kSortedStrip = 0xF0DCAF; // light blue
constexpr int kStripRows = 6;

} // namespace

TRect TVistaStyleDisplay::DrawSideLines(const TRect& r)
{
    Lines(clWhite, {{r.Left, r.Top}, {r.Left, r.Bottom}});
    // Right lies just outside the cell, so its last pixel column is Right - 1.
    Lines(clBtnFace, {{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}});
    return {r.Left + 1, r.Top, r.Right - 1, r.Bottom};
}

void TVistaStyleDisplay::DrawHeaderFace(TGxCustomColumn* column, const TRect& r)
{
    const TRect inside = DrawSideLines(r);
    if (!column->Sorted()) {
        Fill(inside, kFace);
        return;
    }
    DrawGradient(*Canvas(), {inside.Left, inside.Top, inside.Right, inside.Top + kStripRows}, kSortedStrip,
                 clWhite);
    Fill({inside.Left, inside.Top + kStripRows, inside.Right, inside.Bottom}, clWhite);
    // The arrow spans x to x + 6, so starting 3 left of the middle centres it: edges 100 and 180
    // give x = 137, tip at 140.
    const int x = (r.Right - r.Left) / 2 + r.Left - 3;
    const int y = 0;
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->Pen()->SetColor(clWhite);
    // Unsorted columns have already returned, so any kind but skAscending points down.
    if (column->SortKind() == skAscending)
        Canvas()->Polygon({{x + 3, y}, {x + 6, y + 3}, {x, y + 3}});
    else
        Canvas()->Polygon({{x, y}, {x + 3, y + 3}, {x + 6, y}});
}

void TVistaStyleDisplay::DrawIndicator(const TRect& r, int, bool, bool)
{
    Fill(DrawSideLines(r), kFace);
}
