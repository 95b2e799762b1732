/*
 * Paints header cells, corner boxes, the area splitter and the indicator column as one plain fill,
 * followed, except for the splitter, by thin lines along the edges. Colours other than the header
 * face come through CustomColor, which is given a pointer to the grid's property and a system
 * colour as the alternative.
 */
#include "controls/grid/view/flat_style_display.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/view/grid_control.h"
#include "support/system_colors.h"

void TFlatStyleDisplay::DrawHeaderFace(TGxCustomColumn* column, const TRect& r)
{
    Fill(r, column->Header()->Color());
    const TColor grid = CustomColor(&TGxCustomGridControl::KV_HeaderGrid, clGrayText);
    // With the option set, the last column gets no right-hand line, just a bottom line that starts
    // one pixel left of the cell.
    if (column->Last() && Grid() && Grid()->KV_DontDrawHeaderVertGridOnLastCol())
        Lines(grid, {{r.Left - 1, r.Bottom - 1}, {r.Right, r.Bottom - 1}});
    else
        RightAndBottomLines(r, grid);
}

void TFlatStyleDisplay::DrawCornerBox(const TRect& r, TBoxLocation)
{
    // The position decides, not the location argument: a top of 0 takes the top colours, 24 the
    // bottom ones.
    const bool top = r.Top <= 4;
    Fill(r,
         CustomColor(top ? &TGxCustomGridControl::KV_CornerBoxTop : &TGxCustomGridControl::KV_CornerBoxBottom,
                     clBtnFace));
    RightAndBottomLines(r, CustomColor(top ? &TGxCustomGridControl::KV_CornerBoxTopBorder
                                           : &TGxCustomGridControl::KV_CornerBoxBottomBorder,
                                       clGrayText));
}

void TFlatStyleDisplay::DrawAreaSplitter(const TRect& r)
{
    Fill(r, CustomColor(&TGxCustomGridControl::KV_FooterAreaSplitter, clBtnFace));
}

void TFlatStyleDisplay::DrawIndicator(const TRect& r, int, bool selected, bool highlighted)
{
    Fill(r, CustomColor(&TGxCustomGridControl::KV_IndicatorColumnBackground, clBtnFace));
    // Selection and highlight change the line colour alone; the background stays the same.
    RightAndBottomLines(r, CustomColor(selected || highlighted
                                           ? &TGxCustomGridControl::KV_IndicatorColumnGridSelected
                                           : &TGxCustomGridControl::KV_IndicatorColumnGrid,
                                       clGrayText));
}
