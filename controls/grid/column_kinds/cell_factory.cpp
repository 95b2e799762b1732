// The store's cells: made and destroyed in its memory, their class by the column's type and by how they
// come to be.

#include "controls/grid/column_kinds/virtual_column.h"
#include "controls/grid/columns/column.h"
#include "controls/grid/model/cell_classes.h"
#include "controls/grid/model/cells.h"
#include "controls/grid/model/guid_cell.h"
#include "platform/gui/graphics/graphics.h"

#include <cstdint>
#include <new>

// Builds a cell in a block of FMemory, so the cell must go back through DestroyCell and never
// through delete.
template <typename TCellClass> TCellClass* TCells::MakeCell()
{
    static_assert(sizeof(TCellClass) % 8 == 0 && sizeof(TCellClass) / 8 <= UINT8_MAX &&
                      alignof(TCellClass) <= 8,
                  "a cell's block size is kept in 8-byte units in one byte");
    void* block = FMemory.Allocate(sizeof(TCellClass));
    TCellClass* cell = nullptr;
    // A constructor that throws leaves no cell for DestroyCell to free, so the block is handed
    // back here before the exception goes on.
    try {
        cell = new (block) TCellClass(this);
    } catch (...) {
        FMemory.Deallocate(block, sizeof(TCellClass));
        throw;
    }
    // Kept for DestroyCell, which no longer knows the concrete class: a 48-byte cell stores 6. One
    // byte reaches 255 units, or 2040 bytes.
    cell->FBlockSize = sizeof(TCellClass) / 8;
    return cell;
}

void TCells::DestroyCell(TCell* cell)
{
    // The size is read before the destructor runs, since the field ends with the cell. The TCell
    // pointer is returned as the block itself, so TCell must lie at the start of every cell class.
    const size_t size = cell->FBlockSize * size_t{8};
    cell->~TCell();
    FMemory.Deallocate(cell, size);
}

void TCells::DestroyCells(TColumnCells& cells)
{
    for (TCell* cell : cells)
        DestroyCell(cell);
    // Drops the pointers, which dangle after the loop.
    cells.clear();
}

TCell* TCells::NewCell(int column, TCellOrigin origin)
{
    TGxCustomColumn* owner = ColumnAt(column);
    // A missing column counts as ctString, and its cell keeps its own default looks.
    const TColumnType type = owner ? owner->ColumnType() : ctString;
    TCell* cell = nullptr;
    switch (type) {
    case ctAutoInc: {
        const bool counts = origin == TCellOrigin::RowAdded || origin == TCellOrigin::ChildAdded;
        // The cast gives both branches the common type TCell*.
        cell = counts ? static_cast<TCell*>(MakeCell<TIncrementCell>()) : MakeCell<TIntegerCell>();
        break;
    }
    case ctBoolean:
        cell = MakeCell<TBooleanCell>();
        break;
    case ctDate:
        cell = MakeCell<TDateTimeCell>();
        break;
    case ctFloat:
        cell = MakeCell<TFloatCell>();
        break;
    case ctGuid: {
        const bool identifies = origin == TCellOrigin::RowAdded || origin == TCellOrigin::ColumnInserted;
        cell = identifies ? static_cast<TCell*>(MakeCell<TGuidCell>()) : MakeCell<TStringCell>();
        break;
    }
    case ctInteger:
        cell = MakeCell<TIntegerCell>();
        break;
    case ctVirtual: {
        auto* virtualCell = MakeCell<TVirtualCell>();
        // Null if the column reports ctVirtual without being a TGxVirtualColumn.
        virtualCell->SetColumn(dynamic_cast<TGxVirtualColumn*>(owner));
        cell = virtualCell;
        break;
    }
    default:
        cell = MakeCell<TStringCell>();
    }
    // The cell is still locked: taking the column's looks reports nothing.
    if (owner) {
        cell->SetFontStyle(owner->Font()->Style());
        cell->SetTextColor(owner->Font()->Color());
        cell->SetColor(owner->Color());
    }
    cell->SetLocked(false);
    return cell;
}
