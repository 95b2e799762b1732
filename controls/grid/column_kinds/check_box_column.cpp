/*
 * Ties a column to Boolean cells, Boolean sorting and the check box classes for display and play,
 * which it hands out by class.
 */
#include "controls/grid/column_kinds/check_box_column.h"

#include "controls/grid/column_kinds/check_box_display.h"
#include "controls/grid/column_kinds/check_box_play.h"

TGxCheckBoxColumn::TGxCheckBoxColumn(TComponent* owner) : TGxCustomColumn(owner)
{
    SetColumnType(ctBoolean);
    SetDefaultValue("");
    SetSortType(stBoolean);
}

void TGxCheckBoxColumn::DoChange()
{
    if (OnChange)
        OnChange(this);
}

// The requested type is ignored, so no caller can turn the column away from ctBoolean.
void TGxCheckBoxColumn::SetColumnType(TColumnType)
{
    TGxCustomColumn::SetColumnType(ctBoolean);
}

TColumnDisplayClass TGxCheckBoxColumn::GetDisplayClass() const
{
    return ColumnDisplayClass<TCheckBoxColumnDisplay>();
}

TColumnPlayClass TGxCheckBoxColumn::GetPlayClass() const
{
    return ColumnPlayClass<TCheckBoxColumnPlay>();
}
