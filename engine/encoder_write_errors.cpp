/*
 * Tells whether a line of encoder output reports a failed write, by erasing both file names from a
 * copy of it and searching the rest for fixed, case-sensitive phrases.
 */
#include "engine/encoder_write_errors.h"

#include <array>
#include <string>

namespace {

constexpr std::array<std::string_view, 6> WriteErrors = {
    "No space left on device",    "Disk quota exceeded", "Error writing trailer",
    "av_interleaved_write_frame", "Input/output error",  "I/O error",
};

void RemoveAll(std::string& text, std::string_view part)
{
    // An empty part is found at any position and erases nothing, so the loop would never end.
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

} // namespace

bool IsEncoderWriteError(std::string_view line, std::string_view input, std::string_view output)
{
    if (line.empty() || line.front() == ' ' || line.front() == '\t')
        return false;
    std::string text(line);
    RemoveAll(text, input);
    RemoveAll(text, output);
    for (const std::string_view error : WriteErrors)
        if (text.find(error) != std::string::npos)
            return true;
    return false;
}
