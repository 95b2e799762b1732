#pragma once

// Whether what a window shows can be brought into view by the user, however small the window is.

#include <string>
#include <vector>

class TControl;
class TWinControl;

// The controls inside parent that show (visible, with their parents up to it, not empty, and for a label,
// with text) and hold no controls of their own: what the user reads and works with, not the panels that
// arrange them.
std::vector<TControl*> ShowingLeafControls(TWinControl& parent);

// Scrolls each scroll box around the control, the innermost first, as the focus going to the control
// does; then answers what still hides part of it: the name of the first parent (up to and with window)
// whose client area does not hold it whole, with the rectangles; empty when it lies in view.
std::string WhatHidesControl(TControl& control, TWinControl& window);
