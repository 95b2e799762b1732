/*
 * Computes the rectangle a drop-down list opens in and closes an open list on Esc, keeping no
 * state between calls. PlaceDropDownOnScreen finds the monitor and hands its work area to
 * PlaceDropDown, which settles the horizontal place, then tries below, above and the roomier side
 * in turn, shortening the list only in that last case.
 */
#include "platform/gui/forms/drop_down_lists.h"

#include "platform/gui/forms/screen.h"
#include "platform/gui/windows/keys.h"
#include "platform/gui/windows/message_views.h"

#include <algorithm>

namespace {

// The height of a list shortened to room: whole rows come off it until it fits; a room smaller than one row
// takes what it can.
int ShortenedHeight(int height, int room, int rowHeight)
{
    if (height <= room)
        return height;
    // A row height of zero or less counts as 1, which keeps the division below valid.
    const int step = std::max(1, rowHeight);
    // Rounded up to whole rows: height 100, room 70 and rows of 20 give (30 + 19) / 20 = 2 rows
    // off, leaving 60.
    const int rowsOff = (height - room + step - 1) / step;
    const int shortened = height - rowsOff * step;
    return shortened >= step ? shortened : std::max(0, room);
}

} // namespace

TRect PlaceDropDown(const TRect& box, TSize size, const TRect& workArea, int rowHeight, TAlignment align)
{
    const int width = std::min(size.cx, workArea.Width());
    const int wantedLeft = align == taRightJustify ? box.Right - width : box.Left;
    // The width is already capped to the area, so holding one side in cannot push the other out.
    const int left = std::max(std::min(wantedLeft, workArea.Right - width), workArea.Left);

    // A box partly off the area drops its list from the area's edge.
    const int below = std::max(box.Bottom, workArea.Top);
    const int above = std::min(box.Top, workArea.Bottom);
    const int roomBelow = std::max(0, workArea.Bottom - below);
    const int roomAbove = std::max(0, above - workArea.Top);
    if (size.cy <= roomBelow)
        return Bounds(left, below, width, size.cy);
    if (size.cy <= roomAbove)
        return Bounds(left, above - size.cy, width, size.cy);
    if (roomBelow >= roomAbove)
        return Bounds(left, below, width, ShortenedHeight(size.cy, roomBelow, rowHeight));
    const int height = ShortenedHeight(size.cy, roomAbove, rowHeight);
    // The top is counted from the shortened height, so the list still ends at the box.
    return Bounds(left, above - height, width, height);
}

TRect PlaceDropDownOnScreen(const TRect& box, TSize size, int rowHeight, TAlignment align)
{
    const TMonitor* monitor = Screen->MonitorFromRect(box, mdNearest);
    // Without a monitor there is no area to fit to: the list opens below at full size.
    if (!monitor)
        return Bounds(align == taRightJustify ? box.Right - size.cx : box.Left, box.Bottom, size.cx, size.cy);
    return PlaceDropDown(box, size, monitor->WorkareaRect(), rowHeight, align);
}

bool CloseListOnEscape(TMessage& message, bool listOpen, const std::function<void()>& close)
{
    if (!listOpen || message.Msg != CN_KEYDOWN || TKeyView(message).Key() != VK_ESCAPE)
        return false;
    close();
    message.Result = 1;
    return true;
}
