#pragma once

#include "platform/gui/forms/screen.h"

// A window manager that puts its frame where the window itself was asked to be (i3, with the windows it
// floats) shifts the window by the frame's left and top each time it shows it.

// Whether a window that asked to be at asked and was put at placed was shifted there by its frame: by the
// frame's left border and title bar, a pixel either way (the rounding of a scaled frame). A window without
// a frame to its left or above it cannot be shifted by it.
bool ShiftedByItsFrame(TPoint asked, TPoint placed, const TFrameExtents& frame);
