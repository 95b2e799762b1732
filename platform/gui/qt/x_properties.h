#pragma once

// What the X server holds of the desktop that the toolkit does not tell: the strips the desktop's panels
// reserve along the monitors' edges, and the frame the window manager put around a window, both in the
// server's own pixels (the device's, not the toolkit's scaled ones). Nothing without an X server. For the
// layer's own sources.

#include "platform/gui/forms/screen.h"

#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

// Whether the program's windows are on an X server, where a window manager maps them and says so.
bool OnXServer();

// The strips every window on the desktop reserves, read once and again after the desktop's root window
// has changed (the window manager lists windows there, and says there what their strips leave).
const std::vector<TReservedStrip>& ReservedStrips();
// A property of a window changed: a root window's makes the strips be read again when next asked for.
void NotePropertyChanged(uint32_t window);

// The frame the window manager tells it put around the top-level window; nothing before it has told one.
std::optional<TFrameExtents> ServerFrameExtents(const QWidget& window);
