/*
 * Works out where a caption goes beside a control and how an aligned control's bounds change to
 * leave room for it. The horizontal and vertical coordinates are found independently, each by
 * sorting the position into groups that share a rule. The remaining helpers supply font weight,
 * caption width and screen scale.
 */
#include "controls/edits/base/label_position.h"

#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/gdi.h"

namespace {

bool IsOneOf(TLabelPosition position, std::initializer_list<TLabelPosition> positions)
{
    for (TLabelPosition p : positions)
        if (p == position)
            return true;
    return false;
}

// Leaves out lpLeftTopLeft and its two siblings: their label starts just one margin left of the
// control, and no side room is reserved for them.
bool LeftOfControl(TLabelPosition p)
{
    return IsOneOf(p, {lpLeftTop, lpLeftCenter, lpLeftBottom});
}

bool RightOfControl(TLabelPosition p)
{
    return IsOneOf(p, {lpRightTop, lpRightCenter, lpRighBottom});
}

// Centres a length inside another from start; integer division truncates toward zero either way round.
int Centred(int start, int outer, int inner)
{
    return start + (outer - inner) / 2;
}

int LabelTop(TLabelPosition p, const TRect& c, const TLabelMetrics& label)
{
    const int height = label.Size.cy;
    if (IsOneOf(p, {lpLeftTop, lpLeftTopLeft, lpRightTop}))
        return c.Top;
    // With top 10, height 24, BorderTrim 2 and a label 13 high, this gives 10 + (22 - 13) / 2 =
    // 14.
    if (IsOneOf(p, {lpLeftCenter, lpLeftCenterLeft, lpRightCenter}))
        return Centred(c.Top, c.Height() - label.BorderTrim, height);
    if (IsOneOf(p, {lpLeftBottom, lpLeftBottomLeft, lpRighBottom}))
        return c.Bottom - height;
    if (IsOneOf(p, {lpTopLeft, lpTopCenter, lpTopRight}))
        return c.Top - height - label.Margin;
    return c.Bottom + label.Margin;
}

int LabelLeft(TLabelPosition p, const TRect& c, const TLabelMetrics& label)
{
    if (LeftOfControl(p))
        return c.Left - label.TextWidth - label.Margin;
    if (IsOneOf(p, {lpLeftTopLeft, lpLeftCenterLeft, lpLeftBottomLeft}))
        return c.Left - label.Margin;
    if (IsOneOf(p, {lpTopLeft, lpBottomLeft}))
        return c.Left;
    if (IsOneOf(p, {lpTopCenter, lpBottomCenter}))
        return Centred(c.Left, c.Width(), label.Size.cx);
    if (RightOfControl(p))
        return c.Right + label.Margin;
    // Reached by the positions no test above caught, which line up the right edges.
    return c.Right - label.Size.cx;
}

} // namespace

TPoint LabelPlace(TLabelPosition position, const TRect& control, const TLabelMetrics& label)
{
    return {LabelLeft(position, control, label), LabelTop(position, control, label)};
}

TRect BoundsWithRoomForLabel(TRect bounds, TAlign align, TLabelPosition position, TSize label, int margin,
                             bool topRightToo)
{
    const bool acrossTheParent = align == alTop || align == alBottom || align == alClient;
    // Moving one edge narrows the control: bounds 0 to 200 with a label of 50 and margin 4 become
    // 54 to 200.
    if (acrossTheParent && LeftOfControl(position))
        bounds.Left += label.cx + margin;
    if (acrossTheParent && RightOfControl(position))
        bounds.Right -= label.cx + margin;
    const bool above =
        position == lpTopLeft || position == lpTopCenter || (topRightToo && position == lpTopRight);
    // Here the whole rectangle moves down by the label's height, without the margin, and keeps its
    // size.
    if (above && (align == alTop || align == alLeft || align == alRight || align == alClient))
        OffsetRect(bounds, 0, label.cy);
    return bounds;
}

void SetBold(TFont& font, bool bold)
{
    // Changing a copy of the current set keeps the other styles, and SetStyle then applies it.
    TFontStyles style = font.Style();
    if (bold)
        style.Include(fsBold);
    else
        style.Exclude(fsBold);
    font.SetStyle(style);
}

int LabelTextWidth(const std::string& caption, const TFont& font)
{
    TBitmap scratch(1, 1);
    scratch.Canvas()->SetFont(&font);
    TRect measured{0, 0, 1000, 255};
    // DT_CALCRECT writes the text's extent into the rectangle instead of painting, so a one-pixel
    // bitmap is enough; DT_HIDEPREFIX keeps an accelerator's "&" out of the width.
    DrawText(*scratch.Canvas(), caption, measured, DT_CALCRECT | DT_HIDEPREFIX);
    return measured.Width();
}

double DpiScaleFactor()
{
    // Fonts scale with the pixels per inch, and so does the height of their "0".
    return Screen->PixelsPerInch() / 96.0;
}
