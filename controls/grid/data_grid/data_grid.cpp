// The data grid's cells: access with the range check, values by column type, colours, hints and formats.

#include "controls/grid/data_grid/data_grid.h"

#include "controls/grid/column_kinds/tree_column.h"
#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_display.h"
#include "controls/grid/columns/columns.h"
#include "platform/gui/graphics/canvas.h"

#include <stdexcept>
#include <string>

// Connects the grid to its cell store and turns stored cells into what is painted. A column and
// row lead to a TCell, GetCellInfo copies its value into the one field that suits the column type,
// and that record feeds the draw text, the hint text and the column's display. PrepareCell fills
// the display first and then calls FormatCell for the font. Changes come back through the store's
// callbacks, which pass them on as the grid's own events. In this code GetCells and SetCells test
// their indexes; the other lookups rely on the caller.
TDataGrid::TDataGrid(TComponent* owner)
    : TGxCustomGrid(owner), FCells(std::make_unique<TCells>(this, Columns()))
{
    FCells->SetRowHeight(RowSize());
    // The callbacks capture the grid itself, which is sound because the grid owns the store. The
    // store's sender is dropped here.
    FCells->OnCellChange = [this](TObject*, int ACol, int ARow) { CellChanged(ACol, ARow); };
    FCells->OnCompare = [this](TObject*, TCell* cell1, TCell* cell2, int& compare) {
        DoCompare(cell1, cell2, compare);
    };
}

// The store goes before the columns it follows.
TDataGrid::~TDataGrid()
{
    FCells.reset();
}

void TDataGrid::CellChanged(int ACol, int ARow)
{
    // A change made inside an update block is neither repainted nor reported from here.
    if (UpdateCount() > 0)
        return;
    RefreshCell(ACol, ARow);
    Raise(OnChange, ACol, ARow);
}

// The handler answers by writing to compare, which goes back to the store by reference.
void TDataGrid::DoCompare(TCell* cell1, TCell* cell2, int& compare)
{
    Raise(OnCompare, cell1, cell2, compare);
}

void TDataGrid::ColumnsChanged(TColumnsOperation operation, int value1, int value2)
{
    TGxCustomGrid::ColumnsChanged(operation, value1, value2);
    // The store gets the same operation and values as the base class, so its cells stay matched to
    // the columns.
    FCells->ColumnsChange(operation, value1, value2);
}

// --- cells -------------------------------------------------------------------------------------------------

void TDataGrid::CheckCell(int ACol, int ARow) const
{
    // With 3 columns and 5 rows, (2, 4) passes and (3, 0) throws. A grid without rows or without
    // columns refuses every index.
    if (ARow < 0 || ARow > RowCount() - 1 || ACol < 0 || ACol > Columns()->Count() - 1)
        throw std::runtime_error("Cell out of bounds (" + std::to_string(ACol) + ", " + std::to_string(ARow) +
                                 ")");
}

std::string TDataGrid::GetCells(int ACol, int ARow)
{
    CheckCell(ACol, ARow);
    return GetCell(ACol, ARow)->AsString();
}

void TDataGrid::SetCells(int ACol, int ARow, const std::string& value)
{
    // The check comes before the cell is fetched, so a bad index throws before anything is
    // written.
    CheckCell(ACol, ARow);
    GetCell(ACol, ARow)->SetAsString(value);
}

// One field is filled at most; the others stay as TCellInfo constructs them. The caller must pass
// an existing column and row.
TCellInfo TDataGrid::GetCellInfo(int ACol, int ARow)
{
    TCellInfo info;
    TCell* cell = GetCell(ACol, ARow);
    switch (Columns()->GetItem(ACol)->ColumnType()) {
    case ctAutoInc:
        // The value is the row's index, counted from 0, and not something stored in the cell, so
        // it changes when rows above are inserted or deleted.
        info.AsInteger = ARow;
        break;
    case ctBoolean:
        info.AsBoolean = cell->AsBoolean();
        break;
    case ctDate:
        info.AsDateTime = cell->AsDateTime();
        break;
    case ctFloat:
        info.AsFloat = cell->AsFloat();
        break;
    case ctGraphic:
        info.ObjectReference = cell->ObjectReference();
        break;
    case ctGuid:
    case ctString:
    case ctVirtual:
        info.AsString = cell->AsString();
        break;
    case ctInteger:
        info.AsInteger = cell->AsInteger();
        break;
    default:
        break;
    }
    return info;
}

std::string TDataGrid::GetDrawText(int ACol, int ARow)
{
    // The column makes the text from the typed value, whereas GetCells returns the cell's own
    // string.
    return Columns()->GetItem(ACol)->GetDrawText(GetCellInfo(ACol, ARow));
}

std::string TDataGrid::GetHintText(int ACol, int ARow)
{
    return Columns()->GetItem(ACol)->GetHintText(GetCellInfo(ACol, ARow));
}

TColor TDataGrid::GetCellColor(int ACol, int ARow)
{
    const TGxCustomColumn* column = Columns()->GetItem(ACol);
    // When the column's flag is set its colour wins and the cell is not looked up.
    return column->ParentCellColor() ? column->Color() : GetCell(ACol, ARow)->Color();
}

std::string TDataGrid::GetCellHint(int ACol, int ARow)
{
    std::string hint = GetCell(ACol, ARow)->Hint();
    // The handler may replace the text; it works on a local copy, so the hint stored in the cell
    // stays as it was.
    Raise(OnCellHint, ACol, ARow, hint);
    return hint;
}

bool TDataGrid::IsCellHidden(int ACol, int ARow)
{
    // An empty cell counts as hidden at once; the base class is asked about the others.
    return GetCell(ACol, ARow)->Empty() || TGxCustomGrid::IsCellHidden(ACol, ARow);
}

// The cell's value goes into the column's display in the form its column type asks for.
bool TDataGrid::PrepareCell(int ACol, int ARow, TCellState cellState)
{
    TGxCustomGrid::PrepareCell(ACol, ARow, cellState);
    const TCellInfo info = GetCellInfo(ACol, ARow);
    // The display belongs to the column and serves its cells in turn, so all six values are set
    // each time and none is left from the cell before. A column without a display still gets its
    // font below.
    if (TColumnDisplay* display = Columns()->GetItem(ACol)->Display()) {
        display->SetAsBoolean(info.AsBoolean);
        display->SetAsDateTime(info.AsDateTime);
        display->SetAsFloat(info.AsFloat);
        display->SetAsInteger(info.AsInteger);
        display->SetAsString(info.AsString);
        display->SetObjectReference(info.ObjectReference);
    }
    FormatCell(ACol, ARow, info, cellState);
    return true;
}

// A tree column's display learns where the row stands in the tree.
void TDataGrid::PrepareDisplay(int, int ARow, TColumnDisplay* display)
{
    if (!dynamic_cast<TGxTreeColumn*>(display->Column()))
        return;
    display->SetOnParentRow([this](int& row, int& nextSibling) { GetParentRow(row, nextSibling); });
    display->SetRowIndex(ARow);
    display->SetIsFirst(ARow == FirstVisibleRow());
    // No later sibling makes the row the last one of its branch.
    display->SetIsLast(GetNextSibling(ARow) == -1);
    display->SetChildCount(Row(ARow)->ChildCount());
    display->SetLevel(Row(ARow)->Level());
    display->SetExpanded(Row(ARow)->Expanded());
}

void TDataGrid::FormatCell(int ACol, int ARow, const TCellInfo&, TCellState cellState)
{
    TCell* cell = GetCell(ACol, ARow);
    TFont& font = *Canvas()->Font();
    TFontStyles style = cell->FontStyle();
    // A selected cell keeps the colour the canvas font already has, so its own text colour does
    // not show in the selection.
    TColor textColor = cellState.Contains(csSelected) ? font.Color() : cell->TextColor();
    if (cellState.Contains(csBoldTextSelection))
        style.Include(fsBold);
    // Colour and style go by reference and reach the font only afterwards, so the handler has the
    // last word, even over the bold of a selection.
    Raise(OnCellFormating, ACol, ARow, textColor, style, cellState);
    font.SetColor(textColor);
    font.SetStyle(style);
}

// Overwrites the colour, font style and text colour of each cell in the column, hidden rows
// included. An unknown column index is ignored.
void TDataGrid::RevertStyle(int index)
{
    if (!Columns()->Exists(index))
        return;
    const TGxCustomColumn* column = Columns()->GetItem(index);
    // Each write reports the cell, and a handler may look up other cells: the cell is fetched for each.
    for (int row = 0; row < RowCount(); ++row) {
        GetCell(index, row)->SetColor(column->Color());
        GetCell(index, row)->SetFontStyle(column->Font()->Style());
        GetCell(index, row)->SetTextColor(column->Font()->Color());
    }
}
