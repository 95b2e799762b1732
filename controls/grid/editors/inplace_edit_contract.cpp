/*
 * Makes a column's editor and resets its look before each cell edit.
 */
#include "controls/grid/editors/inplace_edit_contract.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/editors/cell_edit.h"

void PrepareCellEditor(TGxCustomEdit& editor, TAlignment alignment)
{
    // Comes first, so that a number editor shows no value during the setters below.
    editor.SetEditorUpdating(true);
    editor.SetAlignment(alignment);
    editor.SetBorderStyle(bsNone);
    editor.SetBorderWidth(0);
    editor.EditMargins()->SetLeft(1);
}

TGxCustomEdit* CreateHiddenCellEditor(TGxCustomColumn* column, TGxCustomEdit* (*make)(TComponent* owner))
{
    TGxCustomEdit* editor = make(column);
    editor->Hide();
    return editor;
}
