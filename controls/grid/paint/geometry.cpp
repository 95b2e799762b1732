/*
 * Integer arithmetic on points, rectangles and lengths, kept free of drawing. The functions hold
 * no state; the one outside value read is the screen's pixels per inch, when a caller gives none.
 */
#include "controls/grid/paint/geometry.h"

#include "platform/gui/forms/screen.h"

#include <utility>

void SwapIntegers(int& a, int& b)
{
    std::swap(a, b);
}

// With minimum above maximum the maximum wins: 5 with limits 10 and 3 is raised to 10, then
// lowered to 3.
void ClampInteger(int& value, int minimum, int maximum)
{
    if (value < minimum)
        value = minimum;
    if (value > maximum)
        value = maximum;
}

bool IsNoCell(TPoint cell)
{
    return cell.X == -1 || cell.Y == -1;
}

bool IsPointFarFrom(TPoint a, TPoint b, int distance)
{
    // A difference equal to distance is still near: with distance 4, an offset of 4 gives false
    // and 5 gives true.
    return a.X < b.X - distance || a.X > b.X + distance || a.Y < b.Y - distance || a.Y > b.Y + distance;
}

bool IsRectInRect(const TRect& guestRect, const TRect& hostRect)
{
    return guestRect.Right >= hostRect.Left && guestRect.Left <= hostRect.Right &&
           guestRect.Bottom >= hostRect.Top && guestRect.Top <= hostRect.Bottom;
}

TPoint PosInRect(int width, int height, int margin, const TRect& rect, TAlignment alignment,
                 TVerticalAlignment verticalAlignment)
{
    // The margin has no effect on a centred axis. A box larger than rect is not held back and
    // sticks out past its edges.
    const TPoint centre{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    const int x = alignment == taLeftJustify    ? rect.Left + margin
                  : alignment == taRightJustify ? rect.Right - width - margin
                                                : centre.X - width / 2;
    const int y = verticalAlignment == taAlignTop      ? rect.Top + margin
                  : verticalAlignment == taAlignBottom ? rect.Bottom - height - margin
                                                       : centre.Y - height / 2;
    return {x, y};
}

TRect ResizeRect(const TRect& rect, int deltaLeft, int deltaTop, int deltaRight, int deltaBottom)
{
    return {rect.Left + deltaLeft, rect.Top + deltaTop, rect.Right + deltaRight, rect.Bottom + deltaBottom};
}

TRect CenterRect(const TRect& host, const TRect& rect)
{
    // The halves are rounded separately, so a width of 5 in a host of 10 starts at 5 - 2 = 3, not
    // at (10 - 5) / 2 = 2.
    const int left = host.Left + host.Width() / 2 - rect.Width() / 2;
    const int top = host.Top + host.Height() / 2 - rect.Height() / 2;
    return Bounds(left, top, rect.Width(), rect.Height());
}

TRect ApplyPadding(const TRect& rect, const TPadding& padding)
{
    // ResizeRect adds to every edge, so the right and bottom paddings are negated to move those
    // edges inwards.
    return ResizeRect(rect, padding.Left(), padding.Top(), -padding.Right(), -padding.Bottom());
}

int ScaleToDpi(int length, int pixelsPerInch)
{
    // The bracketed integer division comes first: a length of 10 stays 10 at 96 (factor 1) and
    // becomes 20 at 144 (factor 2).
    return length * (pixelsPerInch / 72);
}

int ScaleToDpi(int length)
{
    return ScaleToDpi(length, Screen->PixelsPerInch());
}

TPoint ScalePointToDpi(TPoint point)
{
    return {ScaleToDpi(point.X), ScaleToDpi(point.Y)};
}
