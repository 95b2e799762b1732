/*
 * Draws a tree cell in layers: the connecting lines, the row's image, the button and last the
 * text. Horizontal positions are counted from the left edge of the row's level, and the lines and
 * button share one centre, so their offsets must be changed together. The lines of rows with a
 * next sibling come from walking up the ancestors through OnParentRow.
 */
#include "controls/grid/column_kinds/tree_column_display.h"

#include "controls/grid/column_kinds/tree_column.h"
#include "controls/grid/paint/ux_themes.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/graphics/png_image.h"
#include "platform/gui/graphics/theme.h"
#include "support/system_colors.h"

#include <cmath>

namespace {

// From the level's left edge: the vertical line, the button's left edge and the end of the connector.
constexpr int LineOffset = 6;
constexpr int ButtonOffset = 2;
constexpr int ConnectorEnd = 15;

} // namespace

const TGxTreeColumn& TTreeColumnDisplay::TreeColumn() const
{
    // The reference cast throws std::bad_cast if this display is used with a column of another
    // kind.
    return dynamic_cast<const TGxTreeColumn&>(*Column());
}

int TTreeColumnDisplay::LevelLeft() const
{
    return ClientRect().Left + Level() * TreeIndent;
}

int TTreeColumnDisplay::Middle() const
{
    const TRect& r = ClientRect();
    // In the default rounding mode halves go to the even neighbour: from a top of 0, a height of
    // 17 gives 8 and a height of 19 gives 10.
    return static_cast<int>(std::nearbyint(r.Top + (r.Bottom - r.Top) / 2.0));
}

TRect TTreeColumnDisplay::GetTextRect() const
{
    TRect r = TColumnDisplay::GetTextRect();
    // At level 1 with images 16 pixels wide, the text starts 19 + 16 + 16 = 51 pixels further
    // right. The list's width is added even for a row with no image of its own, so the texts of a
    // level line up.
    r.Left += Level() * TreeIndent + TreeContentOffset;
    if (TCustomImageList* images = TreeColumn().Images())
        r.Left += images->Width();
    return r;
}

int TTreeColumnDisplay::GetContentWidth()
{
    return TColumnDisplay::GetContentWidth() + Level() * TreeIndent + TreeContentOffset;
}

void TTreeColumnDisplay::Paint()
{
    if (TreeColumn().ShowLines())
        DrawTreeLines();
    if (TreeColumn().Images() && ImageIndex() >= 0)
        DrawRowImage();
    if (ChildCount() > 0)
        DrawButton();
    DrawCellText(AsString(), GetTextRect());
}

void TTreeColumnDisplay::Line(int x1, int y1, int x2, int y2)
{
    Canvas()->MoveTo(x1, y1);
    Canvas()->LineTo(x2, y2);
}

void TTreeColumnDisplay::DrawTreeLines()
{
    Canvas()->Pen()->SetColor(clGrayText);
    const int x = LevelLeft() + LineOffset;
    const int mid = Middle();
    const bool children = ChildCount() > 0;
    // A last row with something above it still needs the line from its top down to the connector.
    // With children the line stops 4 pixels above the middle, to leave room for the button.
    if (IsLast() && !IsFirst())
        Line(x, ClientRect().Top, x, children ? mid - 4 : mid);
    DrawAncestorLines(mid);
    // The connector leaves from the vertical line, or from the button's right side if there are
    // children: from the level's edge it runs from 6 or 10 to 15.
    Line(x + (children ? 4 : 0), mid - 1, LevelLeft() + ConnectorEnd, mid - 1);
}

// One vertical line per level where the row (at its own level) or its ancestor (further left) has a next
// sibling below.
void TTreeColumnDisplay::DrawAncestorLines(int mid)
{
    const TRect& r = ClientRect();
    int row = RowIndex();
    for (int level = Level(); level >= 0; --level) {
        // Reset for each level, so without a handler nothing is drawn. row carries over between
        // steps, so the handler must move it to the parent for the next level to be right.
        int next = -1;
        if (OnParentRow())
            OnParentRow()(row, next);
        if (next == -1)
            continue;
        const int x = r.Left + level * TreeIndent + LineOffset;
        // Only at the row's own level is the button in the way, so the line is split around it: in
        // a row from 0 to 20 with its middle at 10, the parts run from 0 to 6 and from 14 to 20.
        if (level == Level() && ChildCount() > 0) {
            if (!IsFirst())
                Line(x, r.Top, x, mid - 4);
            if (!IsLast())
                Line(x, mid + 4, x, r.Bottom);
        } else if (!IsFirst()) {
            Line(x, r.Top, x, r.Bottom);
        } else {
            // A first row has nothing above it to join, so its line starts at the middle.
            Line(x, mid, x, Canvas()->ClipRect().Bottom);
        }
    }
}

void TTreeColumnDisplay::DrawRowImage()
{
    TCustomImageList& images = *TreeColumn().Images();
    // A 16-pixel image in a 20-pixel row starts 2 pixels down; one taller than the row starts
    // above its top.
    const int y = ClientRect().Top + (ClientRect().Height() - images.Height()) / 2;
    images.Draw(*Canvas(), LevelLeft() + TreeContentOffset, y, ImageIndex(), true);
}

void TTreeColumnDisplay::DrawButton()
{
    const TRect& r = ClientRect();
    // The box is 9 pixels wide from offset 2, so its centre falls on offset 6, where the vertical
    // line runs. In a 20-pixel row it covers rows 5 to 13, centred on 9 like the connector.
    const TRect button = Bounds(LevelLeft() + ButtonOffset, r.Top + (r.Bottom - r.Top) / 2 - 5, 9, 9);
    const TGxTreeColumn& column = TreeColumn();
    if (column.ShowLines())
        Canvas()->Pen()->SetColor(clGrayText);
    if (!column.ShowButtons())
        return;
    if (!UxThemesActive()) {
        DrawClassicButton(button);
        return;
    }
    TPngImage* image = Expanded() ? column.ImageCollapse() : column.ImageExpand();
    // The column's own image goes at the button's corner in its own size; an empty one gives way
    // to the theme's tree-view glyph.
    if (!image->Empty())
        Canvas()->Draw(button.Left, button.Top, image);
    else
        DrawThemedBackground(*Canvas(), button, "treeview", TVP_GLYPH,
                             Expanded() ? GLPS_OPENED : GLPS_CLOSED);
}

void TTreeColumnDisplay::DrawClassicButton(const TRect& button)
{
    TCanvas& canvas = *Canvas();
    const bool highlighted = Selected() && TreeColumn().HighlightButton();
    // Both colours are needed, as FrameRect draws with the brush and Line with the pen.
    canvas.Brush()->SetColor(highlighted ? clHighlightText : clGrayText);
    canvas.Pen()->SetColor(highlighted ? clHighlightText : clBlack);
    canvas.FrameRect(button);
    // LineTo leaves out its end point, so the bar covers offsets 2 to 6 of the 9-pixel box, evenly
    // centred. A collapsed row adds the upright that turns the minus into a plus.
    Line(button.Left + 2, button.Top + 4, button.Right - 2, button.Top + 4);
    if (!Expanded())
        Line(button.Left + 4, button.Top + 2, button.Left + 4, button.Bottom - 2);
}
