// Which cells show the selection, and the colours and state a cell is painted with.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/paint/color_blend.h"
#include "controls/grid/view/grid_control.h"
#include "platform/gui/graphics/canvas.h"
#include "support/system_colors.h"

// The tests go from what rules out highlighting for the whole grid or column to the row and the
// cell itself. The colours, the font colour and the csSelected state all rest on this answer.
bool TGxCustomGridControl::IsCellHighlighted(int ACol, int ARow)
{
    if (FGridStyle == gsSlides && !FAppearanceOptions.Contains(aoHighlightSlideCells))
        return false;
    if (FInputSelected || FColumns->GetItem(ACol)->Options().Contains(coDontHighlight))
        return false;
    if (FAppearanceOptions.Contains(aoHideSelection) && !Focused())
        return false;
    const bool selectedCell = ACol == FSelectedColumn && ARow == FSelectedRow;
    const bool edited = FGridState.Contains(gtEdit) && FEditingCell == TPoint{ACol, ARow};
    if (!FOptions.Contains(goSelectFullRow))
        return selectedCell && !edited;
    if (!GetSelected(ARow))
        return false;
    // Inside a selected row the selected cell can be left out, so that it stands out from its
    // highlighted neighbours.
    if (selectedCell)
        return !FAppearanceOptions.Contains(aoIndicateSelectedCell) && !edited;
    return true;
}

TColor TGxCustomGridControl::GetActualCellColor(int ACol, int ARow)
{
    TColor color = GetCellColor(ACol, ARow);
    if (FAppearanceOptions.Contains(aoIndicateSortedColumn) && FColumns->GetItem(ACol)->Sorted())
        color = BlendColor(clBlack, color, 10);
    if (!IsCellHighlighted(ACol, ARow))
        return color;
    // This test comes before the blending, so a grid without the focus shows
    // FInactiveSelectionColor even with aoAlphaBlendedSelection set.
    if (!Focused())
        return FInactiveSelectionColor;
    if (FAppearanceOptions.Contains(aoAlphaBlendedSelection))
        return BlendColor(color, clHighlight, 0.25);
    return FSelectionColor;
}

TColor TGxCustomGridControl::GetActualCellFontColor(int ACol, int ARow)
{
    // Without the focus a highlighted cell keeps its column's font colour, though its background
    // changes.
    if (IsCellHighlighted(ACol, ARow) && Focused())
        return FHighlightedTextColor;
    return FColumns->GetItem(ACol)->Font()->Color();
}

// The colours OnCellColoring hands back are not used here.
TCellState TGxCustomGridControl::GetCellState(int ACol, int ARow)
{
    // Measuring gets its state here, so OnCellColoring runs for a measured cell as it does for a
    // painted one, with the column's font already on the canvas.
    TGxCustomColumn* column = FColumns->GetItem(ACol);
    Canvas()->SetFont(column->Font());
    TColor color = GetActualCellColor(ACol, ARow);
    TColor gridColor = FGridLinesColor;
    TCellState state = SelectionState(ACol, ARow);
    Raise(OnCellColoring, ACol, ARow, color, gridColor, state);
    return state;
}

TCellState TGxCustomGridControl::SelectionState(int ACol, int ARow)
{
    TCellState state;
    if (IsCellHighlighted(ACol, ARow)) {
        state.Include(csSelected);
        if (FAppearanceOptions.Contains(aoBoldTextSelection))
            state.Include(csBoldTextSelection);
    }
    // Tells of the grid's focus, not the cell's: while the grid has the focus, every cell gets
    // csFocused, selected or not.
    if (Focused() && !FAppearanceOptions.Contains(aoHideFocus))
        state.Include(csFocused);
    return state;
}

bool TGxCustomGridControl::PrepareCell(int ACol, int ARow, TCellState cellState)
{
    TCanvas& canvas = *Canvas();
    canvas.SetFont(FColumns->GetItem(ACol)->Font());
    // Colour and bold go on after SetFont, which brings in the column's own font; bold joins the
    // styles that font already has.
    canvas.Font()->SetColor(Enabled() ? GetActualCellFontColor(ACol, ARow) : clGrayText);
    if (cellState.Contains(csBoldTextSelection))
        canvas.Font()->SetStyle(canvas.Font()->Style() + fsBold);
    return false;
}

// Sorted columns are shaded unless the cell shows the selection.
TColor TGxCustomGridControl::SortedShade(TColor cellColor) const
{
    // With soWhite, or with soDarker under FKV_CustomizationEnabled, the colour passed in is
    // dropped, even one chosen in OnCellColoring; otherwise soDarker darkens it.
    switch (FSortedStyle) {
    case soDarker:
        return FKV_CustomizationEnabled ? FKV_SortDarker : BlendColor(clBlack, cellColor, 10);
    case soWhite:
        return 0xFFFFFF;
    default:
        return cellColor;
    }
}
