#pragma once

#include <optional>
#include <string>
#include <vector>

// Another program dragging files over the desktop's drag and drop protocol (XDND): it offers the files as
// "text/uri-list" to the window under a point of the screen and drops them there.

// How the window answered the drop.
struct DropAnswer
{
    bool Accepted = false; // the target said it took the drop
    bool Finished = false; // the target said it was done with the drop
};

// Drags the files onto the X window (a top-level window that takes drops) at the root point and drops
// them; nullopt when the display cannot be opened or the target does not answer within the time allowed.
std::optional<DropAnswer> DropFilesOn(const std::string& displayName, unsigned long window, int rootX,
                                      int rootY, const std::vector<std::string>& files);
