/*
 * Paints gradient headers, corner boxes and splitters in colours that are looked up in the colour
 * scheme on each call. DrawHeaderFace and DrawCornerBox ask the virtual GradientTop and
 * GradientBottom for the two ends, so the 2010 class changes the look by overriding these and
 * inherits the drawing. DrawAreaSplitter reads its scheme element directly and therefore does not
 * follow those overrides.
 */
#include "controls/grid/view/office_style_displays.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/paint/color_schemes.h"
#include "controls/grid/paint/gradients.h"
#include "platform/gui/graphics/canvas.h"

namespace {

TColor SchemeColor(int element)
{
    return GetSchemeColor(element, csDefault);
}

constexpr TColor kArrowFill = 0xB5ACA5;

} // namespace

TColor TOffice2007StyleDisplay::GradientTop() const
{
    return clWhite;
}

TColor TOffice2007StyleDisplay::GradientBottom() const
{
    return SchemeColor(11);
}

void TOffice2007StyleDisplay::DrawHeaderFace(TGxCustomColumn* column, const TRect& r)
{
    if (column->Focused())
        DrawGradient(*Canvas(), r, GradientBottom(), GradientTop());
    else
        DrawGradient(*Canvas(), r, GradientTop(), GradientBottom());
    // The divider at the right edge is shortened towards a neighbour: in a header from 0 to 20 it
    // goes from 2 to 17, otherwise from 0 to 19.
    const TColumnLocation location = column->Location();
    if (location == clLeftSide || location == clMiddle)
        Lines(SchemeColor(10), {{r.Right - 1, r.Top + 2}, {r.Right - 1, r.Bottom - 3}});
    else
        Lines(SchemeColor(2), {{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}});
    Lines(SchemeColor(2), {{r.Left, r.Bottom - 1}, {r.Right, r.Bottom - 1}});
}

void TOffice2007StyleDisplay::DrawCornerBox(const TRect& r, TBoxLocation)
{
    DrawGradient(*Canvas(), r, GradientTop(), GradientBottom());
    RightAndBottomLines(r, SchemeColor(2));
}

void TOffice2007StyleDisplay::DrawAreaSplitter(const TRect& r)
{
    Fill(r, SchemeColor(11));
}

TColor TOffice2010StyleDisplay::GradientTop() const
{
    return SchemeColor(6);
}

TColor TOffice2010StyleDisplay::GradientBottom() const
{
    return SchemeColor(7);
}

void TOffice2010StyleDisplay::DrawSortArrow(int x, int y, bool ascending)
{
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(kArrowFill);
    Canvas()->Pen()->SetColor(clBlack);
    // Ascending at (10, 5) gives (10, 9), (14, 5) and (18, 9), point up.
    if (ascending)
        Canvas()->Polygon({{x, y + 4}, {x + 4, y}, {x + 8, y + 4}});
    else
        Canvas()->Polygon({{x, y}, {x + 4, y + 4}, {x + 8, y}});
}
