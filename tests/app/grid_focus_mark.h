#pragma once

// A window's list reached with the keyboard alone: Tab pressed until it has the focus, and the focus mark
// on its rows read from a picture of it.

class TBitmap;
class TCustomForm;
class TDataGrid;
class TWinControl;

// Presses Tab in the window's focused control (in the window while none has the focus) until control has
// the focus; false when it never comes.
bool TabUntilFocused(TCustomForm& window, TWinControl& control);

// The dots of the focus rectangle on the row's top edge, in a picture of the grid: every other pixel of the
// line inverted, dark on the light colours of the rows, where neither text nor grid lines are; the row
// indicator is left out.
int FocusDotsOnRow(TDataGrid& grid, TBitmap& picture, int row);
