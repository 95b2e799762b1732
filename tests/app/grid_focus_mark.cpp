/*
 * Moves a window's focus by pressing Tab, handling messages after each press and giving up after
 * 100, and counts the dark pixels along a grid row's top edge from the leftmost shown column.
 */
#include "grid_focus_mark.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "gui_driver.h"
#include "platform/gui/graphics/bitmap.h"

bool TabUntilFocused(TCustomForm& window, TWinControl& control)
{
    for (int presses = 0; presses < 100; ++presses) {
        if (window.ActiveControl() == &control)
            return true;
        Press(window.ActiveControl() ? window.ActiveControl() : &window, "Tab");
        Pump();
    }
    return false;
}

int FocusDotsOnRow(TDataGrid& grid, TBitmap& picture, int row)
{
    const TRect rect = grid.GetRowRect(row);
    const int columnsLeft = grid.GetCellRect(grid.Columns()->GetPositionItem(0)->Index(), row).Left;
    int dots = 0;
    for (int x = columnsLeft; x < rect.Right; ++x) {
        const TColor c = picture.Canvas()->Pixels(x, rect.Top);
        // Counts a pixel whose three channels sum below 288: black (0) does, white (765) does not.
        dots += (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 0x60;
    }
    return dots;
}
