/*
 * Gathers the cell's value, asks the column for the text and draws it; Paint calls the virtual
 * CellInfo, which is how the number display adds its numeric value without painting anything
 * itself.
 */
#include "controls/grid/column_kinds/text_column_display.h"

#include "controls/grid/columns/column.h"

void TTextColumnDisplay::Paint()
{
    DrawCellText(Column()->GetDrawText(CellInfo()), GetTextRect());
}

TCellInfo TTextColumnDisplay::CellInfo() const
{
    TCellInfo cell;
    cell.AsString = AsString();
    return cell;
}

TCellInfo TNumberColumnDisplay::CellInfo() const
{
    TCellInfo cell = TTextColumnDisplay::CellInfo();
    cell.AsFloat = AsFloat();
    return cell;
}
