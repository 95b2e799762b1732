/*
 * Lets a column's play take the Boolean value of the column's display and repaint it, and passes
 * changes and expansions to optional handlers.
 */
#include "controls/grid/columns/column_play.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_display.h"

void TColumnPlay::Show()
{
    TColumnDisplay* display = Column()->Display();
    if (!display)
        return;
    SetAsBoolean(display->AsBoolean());
    display->Paint();
}

void TColumnPlay::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TColumnPlay::DoExpand()
{
    if (OnExpand)
        OnExpand(this);
}
