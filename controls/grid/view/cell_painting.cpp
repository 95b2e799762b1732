// One cell: its colours and state, grid lines, background and content, in a clip that is put back on
// every path; empty cells past the last row, and the focus rectangle.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_display.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/paint/color_blend.h"
#include "controls/grid/paint/providers.h"
#include "controls/grid/paint/saved_clip.h"
#include "controls/grid/view/grid_control.h"
#include "support/system_colors.h"

#include <algorithm>

namespace {

// Resets the painting cell when the cell's painting ends, also when a handler raises.
class TPaintingCellReset
{
public:
    // Keeps a reference to the caller's point, which must outlive this object; {-1, -1} stands for
    // no cell being painted.
    explicit TPaintingCellReset(TPoint& cell) : cell_(cell) {}
    ~TPaintingCellReset() { cell_ = {-1, -1}; }
    TPaintingCellReset(const TPaintingCellReset&) = delete;
    TPaintingCellReset& operator=(const TPaintingCellReset&) = delete;

private:
    TPoint& cell_;
};

} // namespace

// The cell's rectangle widened by the grid spaces, never left of the scrolling area for a scrolling
// column (fixed columns are never overdrawn) and never below the body.
TRect TGxCustomGridControl::ClipCellRect(TGxCustomColumn* column, const TRect& cellRect) const
{
    TRect clip = cellRect;
    // With a scrolling area that starts at 100 and no left grid space, a scrolling cell from 80 to
    // 160 is clipped to 100 to 160.
    if (!IsFixed(column))
        clip.Left = std::max(clip.Left, GetScrollRect().Left);
    clip.Left -= FGridSpace[lpLeft];
    clip.Top -= FGridSpace[lpTop];
    clip.Right += FGridSpace[lpRight];
    // The limit is applied after the widening, so the bottom line of a cell that ends at the
    // body's edge is cut off too.
    clip.Bottom = std::min(clip.Bottom + FGridSpace[lpBottom], GetBodyRect().Bottom);
    return clip;
}

void TGxCustomGridControl::PaintCell(int ACol, int ARow, const TRect& cellRect)
{
    TGxCustomColumn* column = FColumns->GetItem(ACol);
    TCanvas& canvas = *Canvas();
    // Cells outside the area being painted end here, before any handler is called for them.
    if (!column->Visible() || !RectVisible(canvas, cellRect))
        return;
    canvas.SetFont(column->Font());
    TColor cellColor = GetActualCellColor(ACol, ARow);
    TColor gridColor = FGridLinesColor;
    bool defaultDrawing = true;
    // Taken from SelectionState and not from GetCellState, which would raise OnCellColoring a
    // second time for the same cell.
    TCellState state = SelectionState(ACol, ARow);
    Raise(OnCellColoring, ACol, ARow, cellColor, gridColor, state);
    // Comes after the handler, so the state it leaves decides whether the sorted shade is used.
    if (column->Sorted() && !state.Contains(csSelected))
        cellColor = SortedShade(cellColor);
    TRect rect = cellRect;
    {
        // The inner block ends the clip before KV_AfterDrawCell is raised, so that handler is not
        // held to the cell's area.
        TSavedClip clip(canvas);
        clip.Intersect(ClipCellRect(column, cellRect));
        canvas.Pen()->SetColor(clBlack);
        if (FOptions.Contains(goGrid) && FGridStyle == gsReport)
            DrawCellGrid(ACol, ARow, rect, gridColor);
        // The lines are drawn along the full rectangle first; then their room is taken off rect,
        // so that background and content leave them standing.
        ExcludeGrid(rect);
        // Set before OnDrawCellBackground, so its handler sees this choice and has the last word
        // on it.
        if (FAppearanceOptions.Contains(aoDontFillCells) || column->DrawingOptions() == doCustomOnly)
            defaultDrawing = false;
        // Declared after the clip and so destroyed before it: FPaintingCell is back at {-1, -1} by
        // the time KV_AfterDrawCell runs.
        TPaintingCellReset reset(FPaintingCell);
        FPaintingCell = {ACol, ARow};
        Raise(OnDrawCellBackground, ACol, ARow, rect, state, defaultDrawing);
        PaintCellContent(ACol, ARow, column, rect, state, cellColor, defaultDrawing);
        // Painted last so that the cell's background cannot cover it. In full-row mode the mark
        // spans several cells, so no single cell paints it here.
        if (!FOptions.Contains(goSelectFullRow) && ACol == FSelectedColumn && ARow == FocusMarkRow())
            PaintFocusRect();
    }
    if (!ComponentState().Contains(csDesigning))
        Raise(KV_AfterDrawCell, ACol, ARow, rect, state);
}

// What the column's display paints: the background, the content, the hint mark, the custom drawing.
void TGxCustomGridControl::PaintCellContent(int ACol, int ARow, TGxCustomColumn* column, TRect cellRect,
                                            TCellState state, TColor cellColor, bool defaultDrawing)
{
    TCanvas& canvas = *Canvas();
    TColumnDisplay* display = column->Display();
    // The display belongs to the column and serves its cells in turn, so whatever differs from
    // cell to cell must be set again here, or the previous cell's values would show.
    if (display) {
        display->SetHandle(Handle());
        display->SetCanvas(&canvas);
        display->SetClientRect(cellRect);
        display->SetImageIndex(GetRowImageIndex(ARow));
        display->SetHighlightedTextColor(FHighlightedTextColor);
        display->SetHighlighted(state.Contains(csSelected));
        PrepareDisplay(ACol, ARow, display);
    }
    // Keeps the cell's painting from going over the open editor. Bounds of 10, 10, 110, 30 leave
    // out 11, 11, 108, 29, so a narrow rim is still painted. The exclusion lasts until PaintCell's
    // saved clip is put back.
    if (FGridState.Contains(gtEdit) && FEditingCell == TPoint{ACol, ARow}) {
        TRect editor = GetEditorRect();
        column->AdjustEditRect(GetRowLevel(ARow), editor);
        ExcludeClipRect(canvas, editor.Left + 1, editor.Top + 1, editor.Right - 2, editor.Bottom - 1);
    }
    // Runs after the display is filled and before anything is drawn, so what the handler changes
    // can still take effect in this cell.
    DoColumnSetCell(column, ACol, ARow, cellRect, state);
    if (defaultDrawing) {
        if (display) {
            display->PaintBackground(cellColor);
        } else {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(cellColor);
            canvas.FillRect(cellRect);
        }
    }
    const TDrawingOptions drawing = column->DrawingOptions();
    if (display) {
        display->SetSelected(ACol == FSelectedColumn && ARow == FSelectedRow);
        // The background had the full width; the content gets the padded one. With a padding of 4,
        // a cell from 100 to 180 is filled from 100 to 180 and its content lies between 104 and
        // 176.
        display->SetClientRect({cellRect.Left + column->Padding(), cellRect.Top,
                                cellRect.Right - column->Padding(), cellRect.Bottom});
        if ((drawing == doNormal || drawing == doCustom) && !IsCellHidden(ACol, ARow) &&
            PrepareCell(ACol, ARow, state))
            display->Paint();
        if (FAppearanceOptions.Contains(aoHintMarks) && !GetCellHint(ACol, ARow).empty())
            display->DrawHintMark();
    }
    // Raised last, so custom drawing lies on top of the rest; the handler gets the rectangle
    // without the padding taken off.
    if (drawing != doNormal)
        Raise(OnCustomDrawCell, ACol, ARow, cellRect, state);
}

// The column's OnSetCell runs with painting held.
void TGxCustomGridControl::DoColumnSetCell(TGxCustomColumn* column, int ACol, int ARow, const TRect& cellRect,
                                           TCellState state)
{
    if (!column->OnSetCell)
        return;
    // Both ways out must reach EndUpdate, or a handler that raises would leave the grid's painting
    // held.
    BeginUpdate();
    try {
        column->OnSetCell(column, ACol, ARow, cellRect, state);
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    EndUpdate(false);
}

// Draws a line just on the sides that have grid space. The bottom line lies on r.Bottom, past the
// cell's own area, and shows because ClipCellRect widens the clip: a cell ending at 40 with a
// bottom space of 1 is clipped at 41.
void TGxCustomGridControl::DrawCellGrid(int ACol, int ARow, const TRect& r, TColor gridColor)
{
    TCanvas& canvas = *Canvas();
    const bool lastRow = ARow == RowCount() - 1;
    auto line = [&canvas](TColor color, TPoint from, TPoint to) {
        canvas.Pen()->SetColor(color);
        canvas.Polyline({from, to});
    };
    if (FGridSpace[lpBottom] > 0) {
        TColor color = lastRow && FGridLinesStyle == lsFramed ? clBlack : gridColor;
        // A colour of its own for the last row wins over both the frame's black and gridColor;
        // clNone means there is none.
        if (lastRow && FKV_LastRowHorizontalGridColor != clNone)
            color = FKV_LastRowHorizontalGridColor;
        line(color, {r.Left, r.Bottom}, {r.Right + 1, r.Bottom});
    }
    if (FGridSpace[lpTop] > 0)
        line(clBtnHighlight, {r.Left, r.Top - 1}, {r.Right + 1, r.Top - 1});
    if (FGridSpace[lpLeft] > 0)
        line(clBtnHighlight, {r.Left, r.Top - 1}, {r.Left, r.Bottom + 1});
    if (FGridSpace[lpRight] >= 1) {
        TColor color = gridColor;
        // RowExist keeps the frame's colours away from the empty cells below the last row, which
        // PaintEmptyCell draws through this method too.
        if (RowExist(ARow) && FColumns->GetItem(ACol)->Location() == clRightSide) {
            if (FGridLinesStyle == lsFramed)
                color = clBlack;
            if (FKV_LastColVerticalGridColor != clNone)
                color = FKV_LastColVerticalGridColor;
        }
        line(color, {r.Right - 1, r.Top - 1}, {r.Right - 1, r.Bottom + 1});
    }
}

void TGxCustomGridControl::PaintEmptyCell(int ACol, int row, const TRect& cellRect)
{
    TGxCustomColumn* column = FColumns->GetItem(ACol);
    TCanvas& canvas = *Canvas();
    if (!RectVisible(canvas, cellRect))
        return;
    TColor cellColor = Color();
    if (column->Sorted() && FAppearanceOptions.Contains(aoIndicateSortedColumn))
        cellColor = BlendColor(clBlack, cellColor, 10);
    // In these two styles the lines take the cell's colour and so disappear in empty rows. They
    // take it before OnCellColoring, so a handler that changes just the cell's colour makes them
    // visible again.
    TColor gridColor =
        FGridLinesStyle == lsActiveRows || FGridLinesStyle == lsActiveHorzOnly ? cellColor : FGridLinesColor;
    TSavedClip clip(canvas);
    clip.Intersect(ClipCellRect(column, cellRect));
    Raise(OnCellColoring, ACol, row, cellColor, gridColor, TCellState{csEmpty});
    TRect rect = cellRect;
    if (FOptions.Contains(goGrid))
        DrawCellGrid(ACol, row, rect, gridColor);
    ExcludeGrid(rect);
    bool defaultDrawing = true;
    Raise(OnDrawCellBackground, ACol, row, rect, TCellState{csEmpty}, defaultDrawing);
    // Leaving here keeps what the handler drew; the clip is still put back by its destructor.
    if (!defaultDrawing)
        return;
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(cellColor);
    canvas.FillRect(rect);
}

// The mark goes round the selected row (cell), or, before anything is selected, round the first row, so that
// a grid reached with Tab shows that it has the focus and where the arrow keys start.
void TGxCustomGridControl::PaintFocusRect()
{
    const int row = FocusMarkRow();
    const bool fullRow = FOptions.Contains(goSelectFullRow);
    // A full row needs no selected column, but a single cell does, hence the CellBounds test in
    // that mode alone.
    if (!RowExist(row) || (!fullRow && !CellBounds(FSelectedColumn, row)) || row < FFirstRow ||
        FInputSelected || !Focused() || FAppearanceOptions.Contains(aoHideFocus) || FKV_DoNotDrawFocusRect)
        return;
    const TRect body = GetBodyRect();
    TRect rect;
    TSavedClip clip(*Canvas());
    if (fullRow) {
        const int top = GetRowTop(row);
        // The row starts where its first column would lie unscrolled by the body: with an
        // indicator of 12 and a scroll position of 50, at -38. It is cut to the body after
        // ExcludeGrid, so the grid space comes off the row's true edge.
        rect = {IndicatorWidth() - HorzScrollPosition(), top, ColumnsRight(), top + GetRowHeight(row)};
        ExcludeGrid(rect);
        rect.Left = std::max(rect.Left, body.Left);
    } else {
        rect = GetCellRect(FSelectedColumn, row);
        ExcludeGrid(rect);
        // Keeps the mark of a half-scrolled cell from running over the fixed columns.
        clip.Intersect(ClipCellRect(FColumns->GetItem(FSelectedColumn), rect));
    }
    // The strict comparisons also drop a rectangle that merely touches the body's edge.
    if (rect.Right > body.Left && rect.Left < body.Right && rect.Bottom > body.Top && rect.Top < body.Bottom)
        TGraphicsProvider::DrawFocused(*Canvas(), rect, FAppearanceOptions.Contains(aoAlphaBlendedSelection));
}
