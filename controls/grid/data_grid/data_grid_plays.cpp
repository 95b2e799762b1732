// The grid's side of the column plays: a play is loaded with one cell before it gets an event, and what it
// changes goes into the cell once the edit events allow it.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_play.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "platform/gui/graphics/canvas.h"

// Carries values between the cells and a column's play. LoadPlay prepares the play for one cell,
// LoadPlayValue copies that cell's value into it by column type, and PlayChange and PlayExpand
// take the user's action back to the grid. The play's own Col and Row say which cell is meant, so
// it has to be loaded before its events are handled.
TColumnPlay* TDataGrid::LoadPlay(int ACol, int ARow)
{
    TColumnPlay* play = Columns()->GetItem(ACol)->Play();
    if (!play || !CellBounds(ACol, ARow))
        return nullptr;
    PreparePlay(ACol, ARow, GetCellRect(ACol, ARow), false);
    return play;
}

void TDataGrid::LoadPlayValue(TColumnPlay* play)
{
    const int ACol = play->Col();
    const int ARow = play->Row();
    play->SetLevel(GetRowLevel(ARow));
    switch (Columns()->GetItem(ACol)->ColumnType()) {
    case ctBoolean:
        play->SetAsBoolean(GetCell(ACol, ARow)->AsBoolean());
        break;
    case ctInteger:
        play->SetAsInteger(GetCell(ACol, ARow)->AsInteger());
        break;
    case ctString:
        // A string column gives the play the text as drawn, formatted by the column, and not the
        // raw cell string.
        play->SetAsString(GetDrawText(ACol, ARow));
        break;
    default:
        break;
    }
}

void TDataGrid::PlayChange(TObject* sender)
{
    // The cast is unchecked: the sender must be a TColumnPlay.
    const auto* play = static_cast<TColumnPlay*>(sender);
    const int ACol = play->Col();
    const int ARow = play->Row();
    bool accept = true;
    // The handler sees the new value as text whatever the column type. A refusal leaves the cell
    // unchanged and OnAfterEdit is not raised.
    Raise(OnEditAccept, ACol, ARow, play->AsString(), accept);
    if (!accept)
        return;
    const TColumnType type = Columns()->GetItem(ACol)->ColumnType();
    if (type == ctBoolean)
        GetCell(ACol, ARow)->SetAsBoolean(play->AsBoolean());
    else if (type == ctInteger)
        GetCell(ACol, ARow)->SetAsInteger(play->AsInteger());
    // The text is read back from the cell, so the handler gets what is stored.
    Raise(OnAfterEdit, ACol, ARow, GetCell(ACol, ARow)->AsString());
}

void TDataGrid::PlayExpand(TObject* sender)
{
    const int ARow = static_cast<TColumnPlay*>(sender)->Row();
    SetExpanded(ARow, !GetExpanded(ARow));
}
