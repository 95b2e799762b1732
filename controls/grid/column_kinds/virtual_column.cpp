/*
 * Routes cell text through the column's events: reading a TVirtualCell goes by DoGetText to
 * OnGetText, writing by DoSetText to OnSetText. The cell supplies the position and the column the
 * handlers; with either missing, reading gives an empty string. TextBefore and TextAfter join only
 * in GetDrawText, so the events deal in the bare text.
 */
#include "controls/grid/column_kinds/virtual_column.h"

#include "controls/grid/column_kinds/text_column_display.h"
#include "controls/grid/editors/text_cell_edit.h"

TGxVirtualColumn::TGxVirtualColumn(TComponent* owner) : TGxCustomColumn(owner)
{
    // The base constructor has set ctString, because overrides of a derived class don't run there
    // yet.
    SetColumnType(ctVirtual);
    SetDefaultValue("");
    SetOptions(Options() + coShowTextFitHint);
    SetSortType(stAlphabetic);
}

void TGxVirtualColumn::SetColumnType(TColumnType)
{
    // The argument is ignored: a caller can't turn the column into another type.
    TGxCustomColumn::SetColumnType(ctVirtual);
}

TColumnEditorClass TGxVirtualColumn::GetCellEditorClass() const
{
    return CellEditorClass<TGxEdit>();
}

TColumnDisplayClass TGxVirtualColumn::GetDisplayClass() const
{
    return ColumnDisplayClass<TTextColumnDisplay>();
}

std::string TGxVirtualColumn::GetDrawText(const TCellInfo& cell)
{
    return FTextBefore + cell.AsString + FTextAfter;
}

void TGxVirtualColumn::DoGetText(int ACol, int ARow, std::string& value)
{
    if (OnGetText)
        OnGetText(this, ACol, ARow, value);
}

void TGxVirtualColumn::DoSetText(int ACol, int ARow, const std::string& value)
{
    if (OnSetText)
        OnSetText(this, ACol, ARow, value);
}

void TGxVirtualColumn::Assign(const TPersistent* source)
{
    TGxCustomColumn::Assign(source);
    if (const auto* column = dynamic_cast<const TGxVirtualColumn*>(source)) {
        FAutoExecute = column->FAutoExecute;
        FTextAfter = column->FTextAfter;
        FTextBefore = column->FTextBefore;
    }
}

std::string TVirtualCell::AsString() const
{
    std::string value;
    if (FColumn)
        FColumn->DoGetText(ColumnIndex(), RowIndex(), value);
    return value;
}

void TVirtualCell::SetAsString(const std::string& value)
{
    if (FColumn)
        FColumn->DoSetText(ColumnIndex(), RowIndex(), value);
    // The column's handler has already run when the inherited setter gets the text.
    TTextConvertingCell::SetAsString(value);
}
