#pragma once

#include "x_display.h"

#include <string>

// Whether a window, with the window manager's frame, lies wholly on the screen; false before the window
// manager has framed it.
bool WhollyOnTheScreen(const XDisplay& display, const WindowId& window);
// Where the window and its frame are, and the screen's size, for failure messages.
std::string DescribePlace(const XDisplay& display, const WindowId& window);
