#pragma once

#include <optional>
#include <string>

// Whether a client of the X display holds the pointer grabbed, as the window manager does from the press
// that starts a drag of a window until it has taken the release that ends it; nullopt when the display
// cannot be opened.
std::optional<bool> PointerGrabbed(const std::string& displayName);
