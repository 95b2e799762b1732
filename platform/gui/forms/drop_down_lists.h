#pragma once

#include "platform/gui/core/classes.h"
#include "platform/gui/windows/messages.h"

#include <functional>

// What every drop-down list has in common, whichever control opens it: where it stands on the screen, and
// that Esc closes it and nothing else.

// Where a drop-down list of the given size opens for a box (both on the screen) on a work area: below the
// box when it fits there, above it when it fits there, else on the side with more room, shortened by whole
// rows (rowHeight high) to fit there. Its left edge lines up with the box's left edge, or its right edge
// with the box's right edge for taRightJustify; a list that would stand over a side of the area is moved
// onto it, and a list wider than the area is made as wide.
TRect PlaceDropDown(const TRect& box, TSize size, const TRect& workArea, int rowHeight = 1,
                    TAlignment align = taLeftJustify);

// The same on the work area of the monitor the box lies on most.
TRect PlaceDropDownOnScreen(const TRect& box, TSize size, int rowHeight = 1,
                            TAlignment align = taLeftJustify);

// Esc pressed in a control whose drop-down list is open closes the list through close and goes no further:
// the control takes the key from its reflected key-down (CN_KEYDOWN), before the form's shortcuts and dialog
// keys could hear it. True when the message was that key.
bool CloseListOnEscape(TMessage& message, bool listOpen, const std::function<void()>& close);
