#include "engine/progress/encoder_error_lines.h"

#include <array>
#include <span>
#include <string>

namespace {

constexpr std::array<std::string_view, 6> WriteErrors = {
    "No space left on device",    "Disk quota exceeded", "Error writing trailer",
    "av_interleaved_write_frame", "Input/output error",  "I/O error",
};

// What the demuxers and decoders print for an input that is cut short or holds damaged data.
constexpr std::array<std::string_view, 7> InputDamage = {
    "File ended prematurely", "partial file",          "Truncating packet of size",   "Packet corrupt",
    "corrupt input packet",   "corrupt decoded frame", "Error while decoding stream",
};

void RemoveAll(std::string& text, std::string_view part)
{
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

bool ReportsOneOf(std::span<const std::string_view> messages, std::string_view line, std::string_view input,
                  std::string_view output)
{
    if (line.empty() || line.front() == ' ' || line.front() == '\t')
        return false;
    std::string text(line);
    RemoveAll(text, input);
    RemoveAll(text, output);
    for (const std::string_view message : messages)
        if (text.find(message) != std::string::npos)
            return true;
    return false;
}

} // namespace

bool IsEncoderWriteError(std::string_view line, std::string_view input, std::string_view output)
{
    return ReportsOneOf(WriteErrors, line, input, output);
}

bool IsEncoderInputDamage(std::string_view line, std::string_view input, std::string_view output)
{
    return ReportsOneOf(InputDamage, line, input, output);
}
