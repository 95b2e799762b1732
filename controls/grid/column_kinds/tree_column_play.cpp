/*
 * Passes mouse releases and keys on a tree cell to DoExpand unless the column is locked. The hit
 * area repeats the display's button offsets as its own numbers, so both must change together.
 */
#include "controls/grid/column_kinds/tree_column_play.h"

#include "controls/grid/column_kinds/tree_column.h"
#include "controls/grid/column_kinds/tree_column_display.h"
#include "platform/gui/graphics/gdi.h"

TRect TTreeColumnPlay::GetButtonRect(const TRect& rect, int level) const
{
    // At level 1, with a padding of 2 and a cell 20 pixels high, the button's corner is at 19 + 2
    // + 2 = 23 across and 10 - 5 = 5 down.
    return Bounds(level * TreeIndent + Column()->Padding() + 2, (rect.Bottom - rect.Top) / 2 - 5, 9, 9);
}

bool TTreeColumnPlay::IsExpandLock() const
{
    return dynamic_cast<const TGxTreeColumn&>(*Column()).ExpandLock();
}

void TTreeColumnPlay::KeyPress(char32_t& key)
{
    if (!IsExpandLock() && (key == U'+' || key == U'-'))
        DoExpand();
}

void TTreeColumnPlay::MouseUp(TMouseButton, TShiftState, int x, int y)
{
    if (!IsExpandLock() && PtInRect(GetButtonRect(ClientRect(), Level()), {x, y}))
        DoExpand();
}
