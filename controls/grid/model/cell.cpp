/*
 * Implements what the typed cells have in common: reporting changes, looks, rarely used extras,
 * and questions handed on to the store and grid. A typed setter stores its value first and then
 * calls the setter here, which ignores its argument and reports through Changed. Looks setters
 * report through LooksChanged instead, which keeps quiet while the cell is locked.
 */
#include "controls/grid/model/cell.h"

#include "controls/grid/model/cells.h"
#include "controls/grid/model/cells_grid.h"

TCell::TCell(TCells* cells) : FCells(cells) {}

TCell::~TCell()
{
    // The table is keyed by address, so an entry left behind would be picked up by a later cell
    // built at the same place as soon as it asked for Extras.
    if (FHasExtras)
        ExtrasTable().erase(this);
}

TCellMemory* TCell::Memory() const
{
    return FBlockSize > 0 ? &FCells->FMemory : nullptr;
}

void TCell::Changed()
{
    if (FCells)
        FCells->DoCellChange();
}

void TCell::LooksChanged()
{
    if (!Locked())
        Changed();
}

void TCell::SetAsBoolean(bool)
{
    Changed();
}

void TCell::SetAsDateTime(TDateTime)
{
    Changed();
}

void TCell::SetAsFloat(double)
{
    Changed();
}

void TCell::SetAsInteger(int32_t)
{
    Changed();
}

void TCell::SetAsString(const std::string&)
{
    Changed();
}

void TCell::Clear()
{
    Changed();
}

void TCell::SetFontStyle(TFontStyles value)
{
    FFontStyle = static_cast<uint8_t>(value.Bits());
    LooksChanged();
}

void TCell::SetColor(TColor value)
{
    FColor = value;
    LooksChanged();
}

// A cell without a store keeps its extras in a table of all such cells.
TCell::TExtrasTable& TCell::ExtrasTable() const
{
    static TExtrasTable withoutStore;
    return FCells ? FCells->FCellExtras : withoutStore;
}

const TCell::TExtras* TCell::FindExtras() const
{
    return FHasExtras ? &ExtrasTable().at(this) : nullptr;
}

TCell::TExtras& TCell::Extras()
{
    FHasExtras = true;
    return ExtrasTable()[this];
}

const std::string& TCell::Hint() const
{
    // Hint returns a reference, so a cell without extras needs a string that outlives the call.
    static const std::string none;
    const TExtras* extras = FindExtras();
    return extras ? extras->Hint : none;
}

void TCell::SetHint(const std::string& value)
{
    Extras().Hint = value;
    LooksChanged();
}

TObject* TCell::ObjectReference() const
{
    const TExtras* extras = FindExtras();
    return extras ? extras->ObjectReference : nullptr;
}

void TCell::SetObjectReference(TObject* value)
{
    // Writing null to a cell without extras creates no entry. The reference is no part of the
    // looks, so nothing is reported.
    if (value || FHasExtras)
        Extras().ObjectReference = value;
}

void TCell::SetTextColor(TColor value)
{
    FTextColor = value;
    LooksChanged();
}

void TCell::SetState(TGxCellStateFlag flag, bool value)
{
    // A new cell holds 2 (locked); SetEmpty(true) makes that 3, and unlocking then leaves 1.
    TGxCellState state = State();
    if (value)
        state.Include(flag);
    else
        state.Exclude(flag);
    FState = static_cast<uint8_t>(state.Bits());
}

void TCell::SetEmpty(bool value)
{
    SetState(cstEmpty, value);
    // Reports even while the cell is locked, unlike the looks.
    Changed();
}

void TCell::SetLocked(bool value)
{
    SetState(cstLocked, value);
}

int TCell::ColumnIndex() const
{
    // Without a store both indexes are -1.
    return FCells ? FCells->LookedUpColumn() : -1;
}

int TCell::RowIndex() const
{
    return FCells ? FCells->LookedUpRow() : -1;
}

// Without a grid a cell is painted in its own looks and shows its own text.

TColor TCell::ActualColor() const
{
    ICellsGrid* grid = FCells ? FCells->Grid() : nullptr;
    return grid ? grid->GetActualCellColor(ColumnIndex(), RowIndex()) : FColor;
}

TColor TCell::ActualFontColor() const
{
    ICellsGrid* grid = FCells ? FCells->Grid() : nullptr;
    return grid ? grid->GetActualCellFontColor(ColumnIndex(), RowIndex()) : FTextColor;
}

std::string TCell::DisplayText() const
{
    ICellsGrid* grid = FCells ? FCells->Grid() : nullptr;
    return grid ? grid->GetDrawText(ColumnIndex(), RowIndex()) : AsString();
}

bool TCell::Highlighted() const
{
    ICellsGrid* grid = FCells ? FCells->Grid() : nullptr;
    return grid && grid->IsCellHighlighted(ColumnIndex(), RowIndex());
}
