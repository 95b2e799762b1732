/*
 * Joins a column list, a cell store and a control into something that can be clicked, typed into
 * and rendered. Column changes flow from the grid's columns into the store; painting reads the
 * store back through PaintCell. A release or key loads the column's play through PreparePlay and
 * hands it the event, and the play answers through OnChange or OnExpand, which update the store,
 * add to the log and ask for a repaint.
 */
#pragma once

// A small grid for the tests of displays and plays in a window: rows of a cell store under a few columns,
// painted with the columns' displays, with presses selecting a cell and releases and typed keys handed to
// the columns' plays the way a grid does it (column_display.h, column_play.h). A play's change takes the
// grid's way into the cell: OnEditAccept (logged, refused while accept is false), the cell written, then
// OnAfterEdit (logged); an expand toggles the row.

#include "cell_painting.h"
#include "cells_fixture.h"
#include "controls/grid/columns/column_play.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/win_control.h"

#include <string>
#include <vector>

class TCellHost : public TCustomControl
{
public:
    static constexpr int RowHeight = 20;

    explicit TCellHost(TComponent* owner)
        : TCustomControl(owner), grid_(new FakeColumnsGrid(owner)), store_(&cellsGrid_, grid_->Columns())
    {
        SetTabStop(true);
        grid_->Columns()->OnChange = [this](TObject*, TColumnsOperation operation, int value1, int value2) {
            store_.ColumnsChange(operation, value1, value2);
        };
    }
    // The handler captures this, and the columns belong to a grid the host doesn't free, so it is
    // taken off before the store goes.
    ~TCellHost() override { grid_->Columns()->OnChange = nullptr; }

    void AddColumn(TGxCustomColumn* column) { grid_->Columns()->AddColumn(column); }
    TCells& Store() { return store_; }
    // Rows start at y = 0 with no header above them: row 2 spans 40 to 60, with the bottom edge
    // outside. The horizontal edges come from the column.
    TRect CellRect(int col, int row) const
    {
        const TGxCustomColumn& column = *grid_->Columns()->GetItem(col);
        return {column.Left(), row * RowHeight, column.Left() + column.Width(), (row + 1) * RowHeight};
    }

    // Column in X and row in Y. It starts at the first cell, where keys go until a press selects
    // another.
    TPoint selected{0, 0};
    bool accept = true;
    std::vector<std::string> log;

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clSilver);
        Canvas()->FillRect(ClientRect());
        for (int row = 0; row < store_.RowCount(); ++row)
            for (int col = 0; col < store_.ColCount(); ++col)
                PaintCell(*Column(col), *Canvas(), CellRect(col, row), [&](TColumnDisplay& display) {
                    TCell& cell = *store_.GetCell(col, row);
                    display.SetAsString(cell.AsString());
                    // The column type is tested first because AsBoolean can throw EConvertError on
                    // text, for example on an empty string cell.
                    display.SetAsBoolean(Column(col)->ColumnType() == ctBoolean && cell.AsBoolean());
                    LoadTreeRow(display, {.RowIndex = row,
                                          .Level = store_.GetRow(row)->Level(),
                                          .ChildCount = store_.GetRow(row)->ChildCount(),
                                          .Expanded = store_.GetRow(row)->Expanded()});
                });
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        TCustomControl::MouseDown(button, shift, x, y);
        SetFocus();
        // A press outside the cells leaves the old selection standing.
        if (const TPoint cell = CellAt(x, y); cell.X >= 0)
            selected = cell;
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override
    {
        TCustomControl::MouseUp(button, shift, x, y);
        // The cell under the release counts, whatever cell was pressed.
        const TPoint cell = CellAt(x, y);
        if (button != mbLeft || cell.X < 0 || !PreparePlay(cell.X, cell.Y))
            return;
        const TRect rect = CellRect(cell.X, cell.Y);
        // The play expects positions within its cell: a release at (75, 30) over a column starting
        // at 60 arrives as (15, 10), since row 1 starts at 20.
        Column(cell.X)->Play()->MouseUp(button, shift, x - rect.Left, y - rect.Top);
    }
    void KeyPress(char32_t& key) override
    {
        TCustomControl::KeyPress(key);
        if (PreparePlay(selected.X, selected.Y))
            Column(selected.X)->Play()->KeyPress(key);
    }

private:
    TGxCustomColumn* Column(int col) const { return grid_->Columns()->GetItem(col); }
    TPoint CellAt(int x, int y) const
    {
        for (int col = 0; col < store_.ColCount(); ++col)
            for (int row = 0; row < store_.RowCount(); ++row)
                if (PtInRect(CellRect(col, row), {x, y}))
                    return {col, row};
        return {-1, -1};
    }
    // The play loaded with the cell, as the grid's press, release and key paths do.
    bool PreparePlay(int col, int row)
    {
        TGxCustomColumn& column = *Column(col);
        TColumnPlay* play = column.Play();
        // A column takes part if it can be edited or clicked; one of the two is enough.
        if (!play || !(column.Options().Contains(coEditing) || column.ColumnStyle().Contains(csClickable)))
            return false;
        // The play belongs to the column, not to a cell, so its position, level and value are
        // loaded afresh before each event.
        play->SetCol(col);
        play->SetRow(row);
        play->SetCanvas(Canvas());
        play->SetLevel(store_.GetRow(row)->Level());
        TCell& cell = *store_.GetCell(col, row);
        if (column.ColumnType() == ctBoolean)
            play->SetAsBoolean(cell.AsBoolean());
        play->SetAsString(cell.AsString());
        play->SetColumn(&column);
        play->SetClientRect(CellRect(col, row));
        play->OnChange = [this](TObject* sender) { PlayChange(static_cast<TColumnPlay&>(*sender)); };
        play->OnExpand = [this](TObject* sender) { PlayExpand(static_cast<TColumnPlay&>(*sender)); };
        return true;
    }
    // The first entry logs the text the play offers, the second the text read back from the cell
    // after the write, such as "after 1,2 True". A refused change leaves only the first entry and
    // the cell untouched.
    void PlayChange(TColumnPlay& play)
    {
        const std::string where = std::to_string(play.Col()) + "," + std::to_string(play.Row());
        log.push_back("accept " + where + " " + play.AsString());
        if (!accept)
            return;
        TCell& cell = *store_.GetCell(play.Col(), play.Row());
        cell.SetAsBoolean(play.AsBoolean());
        log.push_back("after " + where + " " + cell.AsString());
        Invalidate();
    }
    // Not subject to accept: the row always flips from its current state.
    void PlayExpand(TColumnPlay& play)
    {
        log.push_back("expand " + std::to_string(play.Row()));
        store_.ExpandRow(play.Row(), !store_.GetRow(play.Row())->Expanded());
        Invalidate();
    }

    FakeColumnsGrid* grid_; // owned by the form
    FakeCellsGrid cellsGrid_;
    // Declared last because it is built from the two members above; it is also destroyed before
    // cellsGrid_, whose address it was given.
    TCells store_;
};
