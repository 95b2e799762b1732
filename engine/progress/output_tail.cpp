#include "engine/progress/output_tail.h"

#include <algorithm>
#include <iterator>

std::string LeftOutLinesNote(size_t count)
{
    return "[" + std::to_string(count) + " lines of the encoder's output left out]";
}

TLinesLeftOut LeaveOutMiddleLines(std::vector<std::string>& lines, size_t& leftOut)
{
    if (lines.size() <= KeptFirstLines + 1 + 2 * KeptLastLines)
        return {};
    // The note stands where the first lines end, or before, where noise among them was cleaned away since.
    const auto firstEnd = lines.begin() + static_cast<std::ptrdiff_t>(KeptFirstLines);
    auto note = std::find(lines.begin(), firstEnd + 1, LeftOutLinesNote(leftOut));
    const bool noted = leftOut > 0 && note != firstEnd + 1;
    if (!noted)
        note = firstEnd; // the line there gives way to the note: one more of those left out
    const size_t at = static_cast<size_t>(std::distance(lines.begin(), note)) + 1;
    const size_t count = lines.size() - KeptLastLines - at;
    leftOut += count + (noted ? 0 : 1);
    *note = LeftOutLinesNote(leftOut);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at),
                lines.begin() + static_cast<std::ptrdiff_t>(at + count));
    return {at, count};
}
