// The input row: a line under the header where a new record is typed column by column into the columns'
// input values and then added as a row.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/editors/cell_edit.h"
#include "controls/grid/view/grid_control.h"

bool TGxCustomGridControl::CanInputColumn(TGxCustomColumn* column)
{
    return (column->InplaceEdit() || column->Editor()) && column->ColumnState().Contains(ceCanInput) &&
           !FReadOnly;
}

// Shared opening steps of StartInput and InputColumn; row -1 stands for the input row.
// GetEditorRect needs both gtInput and FInputingColumn, so this has to run before the editor is
// placed.
void TGxCustomGridControl::OpenInputEditor(TGxCustomColumn* column)
{
    FGridState.Include(gtInput);
    PrepareColumnEditor(column, column->Index(), -1, true);
    FInputingColumn = column->Index();
    column->SetInput(true);
}

void TGxCustomGridControl::StartInput(int index, char32_t key)
{
    SetInputSelected(true);
    ApplyAndEndEditing();
    // An edit that could not be ended leaves gtEdit or gtInput set, and then no second editor is
    // opened.
    if (!FColumns->Exists(index) || FGridState.Contains(gtEdit) || FGridState.Contains(gtInput))
        return;
    TGxCustomColumn* column = FColumns->GetItem(index);
    if (!CanInputColumn(column))
        return;
    OpenInputEditor(column);
    FInplaceEditUpdate = true;
    // Passes the key that started the input on to the new editor, so the first typed character is
    // not lost.
    FInplaceEdit->Perform(WM_CHAR, key, 0);
    FInplaceEditUpdate = false;
    FEditingCell = {-1, -1};
    UpdateEditorBounds();
    FinishOpening(column);
    Raise(OnInputSelectCell, index);
}

void TGxCustomGridControl::InputColumn(TGxCustomColumn* column, const std::string& value)
{
    SetInputSelected(true);
    SetSelectedColumn(column->Index());
    ApplyAndEndEditing();
    if (FGridState.Contains(gtEdit) || FGridState.Contains(gtInput) || !CanInputColumn(column))
        return;
    OpenInputEditor(column);
    FInplaceEditUpdate = true;
    // An empty value means that the column's stored input text is shown again.
    FInplaceEdit->SetText(!value.empty() ? value : column->InputValue());
    column->UpdateEdit();
    FInplaceEditUpdate = false;
    FEditingCell = {column->Index(), -1};
    UpdateEditorBounds();
    FinishOpening(column);
    Raise(OnInputSelectCell, column->Index());
}

// Every column gives its input value, or its default value where it has none, and starts over empty.
void TGxCustomGridControl::AddRowFromInput()
{
    // Stays true when no handler changes it; a refusal leaves the input values as they are for
    // further typing.
    bool accept = true;
    Raise(OnInputAccept, accept);
    if (!accept)
        return;
    AddRow(1);
    // The added row is taken to be the last one, and the input texts are written there.
    const int row = RowCount() - 1;
    for (int index = 0; index < FColumns->Count(); ++index) {
        TGxCustomColumn* column = FColumns->GetItem(index);
        const std::string text = column->InputValue().empty() ? column->DefaultValue() : column->InputValue();
        // With neither an input nor a default value the new cell is not written to.
        if (!text.empty())
            SetCells(index, row, text);
        column->SetInputValue("");
    }
    Raise(OnInputAdded);
}
