#pragma once

#include "x_display.h"

#include <string>
#include <vector>

// Whether a window, with the window manager's frame, lies wholly within the area (a monitor, a work area);
// false before the window manager has framed it.
bool WhollyWithin(const XDisplay& display, const WindowId& window, const MonitorPlace& area);
// The same within the desktop's work area: the screen less its panels.
bool WhollyInTheWorkArea(const XDisplay& display, const WindowId& window);
// Expects each window to come wholly into the work area, frame included, within the time a reaction takes;
// a failure names the window and says where it is.
void ExpectWhollyInTheWorkArea(const XDisplay& display, const std::vector<WindowId>& windows);
// Where the window and its frame are, and the screen's size and work area, for failure messages.
std::string DescribePlace(const XDisplay& display, const WindowId& window);
