// How the grid answers what its column collection reports.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/view/grid_control.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

// The grid adjusts itself before OnDataChange is raised, so a handler meets it with editing and
// scroll bar already up to date. A value1 of -1 names no single column, and then no event follows.
void TGxCustomGridControl::HandleColumnsChange(TColumnsOperation operation, int value1, int value2)
{
    ColumnsChanged(operation, value1, value2);
    if (value1 == -1)
        return;
    // Any operation other than opDelete and opInsert that carries a value is reported as
    // dcAddColumn.
    TDataChange change = dcAddColumn;
    if (operation == TColumnsOperation::opDelete)
        change = dcDeleteColumn;
    else if (operation == TColumnsOperation::opInsert)
        change = dcInsertColumn;
    Raise(OnDataChange, change, value1);
}

void TGxCustomGridControl::ColumnsChanged(TColumnsOperation operation, int, int)
{
    // Editing ends because the edited column may be among those removed.
    if (operation == TColumnsOperation::opDelete || operation == TColumnsOperation::opClear)
        EndEditing();
    UpdateHorzScrollBar();
}

void TGxCustomGridControl::ColumnsRepaint(TColumnsOperation operation)
{
    if (operation != TColumnsOperation::opClear)
        UpdateEditorBounds();
    Invalidate();
}

void TGxCustomGridControl::ColumnChanged(TGxCustomColumn* column, TColumnChangeKind kind, int param)
{
    // Before the window exists there is nothing to repaint or scroll; the column events are not
    // raised then either.
    if (!HandleAllocated())
        return;
    if (kind == ccInputChange) {
        RefreshColumn(column, gaInput);
        return;
    }
    const bool editorOpen = FGridState.Contains(gtEdit) || FGridState.Contains(gtInput);
    if (editorOpen && (kind == ccPosition || kind == ccSorted || kind == ccVisible || kind == ccWidth))
        UpdateEditorBounds();
    switch (kind) {
    case ccPosition:
        Raise(OnColumnMove, column->Index(), param, column->Position());
        Invalidate();
        break;
    case ccVisible:
        UpdateHorzScrollBar();
        Invalidate();
        break;
    case ccUndefined:
        RefreshColumn(column, gaNone);
        break;
    case ccRevertStyle:
        RevertStyle(column->Index());
        break;
    case ccSlideChanged:
        RefreshColumnSlide();
        Raise(OnSlideChange, column->Index());
        break;
    case ccUnsorted:
        RefreshColumn(column, gaHeader);
        if (FAppearanceOptions.Contains(aoIndicateSortedColumn))
            RefreshColumn(column, gaBody);
        // Cleared only while it still names this column: if another column has already taken over
        // the sorting, that one must stay.
        if (FSortedColumn == column)
            FSortedColumn = nullptr;
        break;
    case ccWidth:
        // The pixels move before the handler and the scroll bar get a chance to change what is on
        // screen.
        ScrollColumnResize(column, param);
        Raise(OnColumnResize, column->Index());
        UpdateHorzScrollBar();
        break;
    case ccSorted:
    case ccSortTypeChange:
        // A new sort type on a column that is not sorted changes nothing here.
        if (column->Sorted()) {
            RefreshColumn(column, gaHeader);
            SortColumn(column, column->SortKind() == skAscending);
        }
        break;
    default:
        break;
    }
}

// The column is repainted and what lies right of it moves by the change of its width.
void TGxCustomGridControl::ScrollColumnResize(TGxCustomColumn* column, int delta)
{
    if (FUpdateCount > 0)
        return;
    RefreshColumn(column, gaNone);
    const int newRight = column->AbsoluteLeft() + column->Width();
    // The smaller of the old and the new right edge. Growing from 80 to 100 at 50 gives newRight
    // 150, delta 20 and left 130; shrinking back gives newRight 130, delta -20 and again left 130.
    const int left = std::min(newRight, newRight - delta);
    // In slide style just the header strip is moved.
    const int bottom = FGridStyle == gsSlides ? FHeaderSize : ClientHeight();
    const TRect strip{left, 0, ClientWidth(), bottom};
    // The strip is also the clip, so nothing left of it is touched; SW_INVALIDATE marks the
    // uncovered part for repainting.
    ScrollWindowEx(Handle(), delta, 0, &strip, &strip, nullptr, nullptr, SW_INVALIDATE);
}

void TGxCustomGridControl::SortColumn(TGxCustomColumn* column, bool)
{
    if (!column->Options().Contains(coCanSort))
        return;
    // An editor left open could end up over another row once the handler reorders them. The grid
    // moves no rows here: OnSortColumn gets the column and direction, with FSortedColumn already
    // set.
    EndEditing();
    FSortedColumn = column;
    Raise(OnSortColumn, column->Index(), column->SortKind() == skAscending);
}
