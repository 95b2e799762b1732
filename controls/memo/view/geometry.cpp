/*
 * Works out the text area in client pixels and builds the conversions between pixels and character
 * cells on it. The pixel conversions read the area and the cell size afresh at each call, so they
 * follow a resize or font change without stored state. Those that divide by the cell size first
 * return a fixed result if it is zero.
 */
#include "controls/memo/control/vez_custom_memo.h"

// The text area and its grid of character cells, and the conversions between client pixels and columns
// and rows.

TRect TVezCustomMemo::GetTextAreaRect() const
{
    const bool gutterShown = FGutter->Visible() && FGutter->GutterWidth() > 2;
    TRect r;
    r.Left = (gutterShown ? FGutter->GutterWidth() + 2 : 2) + FMargin;
    r.Top = 2;
    r.Right = Width() - 2;
    if (VertBarWanted() && sbVert->Visible())
        r.Right -= sbVert->Width();
    r.Bottom = Height() - 2;
    if (HorzBarWanted() && sbHorz->Visible())
        r.Bottom -= sbHorz->Height();
    // Without a border the 2 pixel inset is taken back whole, so the right edge goes from Width()
    // - 2 to Width().
    const int grow = FBorderStyle == bsNone ? 2 : (!FCtl3D ? 1 : 0);
    r.Left -= grow;
    r.Top -= grow;
    r.Right += grow;
    r.Bottom += grow;
    if (FCodeFolding->Enabled() && FCodeFoldingNodeCount > 0)
        r.Left += 16; // the folding strip
    return r;
}

TRect TVezCustomMemo::CellRect(int col, int row) const
{
    const TRect text = GetTextAreaRect();
    const TCellSize cell = CellSize();
    const int left = text.Left + col * cell.W;
    const int top = text.Top + 1 + row * cell.H;
    return Rect(left, top, left + cell.W, top + cell.H);
}

TRect TVezCustomMemo::LineRect(int visRow) const
{
    const TRect text = GetTextAreaRect();
    const int rowHeight = CellSize().H;
    // visRow counts from the start of the text: with the top line at row 40 and rows 16 high, row
    // 42 starts 32 pixels down.
    const int top = text.Top + (visRow - LineIndexToVisIndex(FTopLine)) * rowHeight;
    return Rect(text.Left, top, text.Right, top + rowHeight);
}

int TVezCustomMemo::GetVisibleCount(int index) const
{
    const TCellSize cell = CellSize();
    if (cell.W == 0 || cell.H == 0)
        return 0;
    const TRect text = GetTextAreaRect();
    const TPoint last{text.Right - 1, text.Bottom - 1};
    switch (index) {
    case 0:
        // Half a cell is added to round: 102 pixels of 8 pixel cells give (101 + 4) / 8 = 13
        // columns, the last cut off.
        return (last.X - text.Left + cell.W / 2) / cell.W;
    case 1:
        return (last.Y - text.Top) / cell.H;
    case 2:
        return (last.X - text.Left) / cell.W + FLeftCol - 1;
    default:
        return VisIndexToLineIndex(LineIndexToVisIndex(FTopLine) + (last.Y - text.Top) / cell.H) - 1;
    }
}

void TVezCustomMemo::MouseToCursor(int x, int y, int& cursorX, int& cursorY)
{
    const TCellSize cell = CellSize();
    if (cell.W == 0 || cell.H == 0) {
        cursorX = cursorY = 0;
        return;
    }
    const TRect text = GetTextAreaRect();
    // Rounded to the nearest cell boundary: a click on a character's right half lands after it.
    cursorX = (x + cell.W / 2 - text.Left) / cell.W;
    cursorY = (y - text.Top) / cell.H;
}

TFullPos TVezCustomMemo::CharFromPos(int x, int y)
{
    const TCellSize cell = CellSize();
    if (cell.W == 0 || cell.H == 0)
        return {1, 1};
    const TRect text = GetTextAreaRect();
    TFullPos pos;
    // Truncated, unlike in MouseToCursor, and counted with the scroll position: 20 pixels in, with
    // 8 pixel cells and FLeftCol 5, gives 2 + 5 = 7.
    pos.Pos = (x - text.Left) / cell.W + FLeftCol;
    pos.LineNo = VisIndexToLineIndex(LineIndexToVisIndex(FTopLine) + (y - text.Top) / cell.H);
    return pos;
}

int TVezCustomMemo::LastRow() const
{
    return LineIndexToVisIndex(ActiveLines()->Count() - 1);
}
