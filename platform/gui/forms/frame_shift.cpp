/*
 * Tells a frame-caused shift from other moves by comparing the displacement with the frame on both
 * axes.
 */
#include "platform/gui/forms/frame_shift.h"

#include <cstdlib>

bool ShiftedByItsFrame(TPoint asked, TPoint placed, const TFrameExtents& frame)
{
    if (frame.Left == 0 && frame.Top == 0)
        return false;
    return std::abs(placed.X - asked.X - frame.Left) <= 1 && std::abs(placed.Y - asked.Y - frame.Top) <= 1;
}
