#include "engine/progress/encoder_error_lines.h"

#include "support/utf8.h"

#include <array>
#include <cctype>
#include <span>
#include <string>

namespace {

constexpr std::array<std::string_view, 6> WriteErrors = {
    "No space left on device",    "Disk quota exceeded", "Error writing trailer",
    "av_interleaved_write_frame", "Input/output error",  "I/O error",
};

// What the demuxers print for an input that is cut short or whose structure is broken.
constexpr std::array<std::string_view, 5> WholeFileDamage = {
    "File ended prematurely",
    "partial file",
    "Truncating packet of size",
    "invalid as first byte of an EBML number",
    "(unknown stream)", // a Windows Media packet of a stream the file does not have: "ff asf skip 0 (...)"
};

// What the demuxers and decoders print for a damaged packet or frame, and the decoders for damage they
// concealed in a picture.
constexpr std::array<std::string_view, 11> FrameDamage = {
    "Packet corrupt",        "corrupt input packet",
    "corrupt decoded frame", "Error while decoding stream",
    "skipped MB in I-frame", "MVs not available",
    "ac-tex damaged",        "ac tex damaged",
    "MV errors in",          "error while decoding MB",
    "Error at MB:",
};

// The headers the encoder prints before a file's description: they hold its name, whatever that says.
constexpr std::array<std::string_view, 2> FileHeaders = {"Input #", "Output #"};

void RemoveAll(std::string& text, std::string_view part)
{
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// The line without the file names, or nothing for a line that never reports trouble.
std::optional<std::string> MessageText(std::string_view line, std::string_view input, std::string_view output)
{
    if (line.empty() || line.front() == ' ' || line.front() == '\t')
        return std::nullopt;
    for (const std::string_view header : FileHeaders)
        if (line.starts_with(header))
            return std::nullopt;
    std::string text(line);
    // The lines come as UTF-8, other bytes replaced: a name that is no UTF-8 shows so in them.
    for (const std::string_view name : {input, output}) {
        RemoveAll(text, name);
        RemoveAll(text, SanitizeUtf8(name));
    }
    return text;
}

bool HoldsOneOf(std::span<const std::string_view> messages, std::string_view text)
{
    for (const std::string_view message : messages)
        if (text.find(message) != std::string_view::npos)
            return true;
    return false;
}

// The digits at the start of the text.
std::string LeadingNumber(std::string_view text)
{
    size_t end = 0;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return std::string(text.substr(0, end));
}

// The stream a note of a frame names, or else the component that printed it: "mpeg2video" of
// "[mpeg2video @ 0x55d8] ...".
std::string NotedStream(std::string_view text)
{
    for (const std::string_view label : {"in stream ", "(stream = ", "decoding stream #"}) {
        size_t at = text.find(label);
        if (at == std::string_view::npos)
            continue;
        at += label.size();
        // "#0:1": the input's number, then the stream's.
        if (label.back() == '#' && (at = text.find(':', at)) != std::string_view::npos)
            ++at;
        if (at != std::string_view::npos) {
            if (const std::string number = LeadingNumber(text.substr(at)); !number.empty())
                return number;
        }
    }
    if (text.starts_with('[')) {
        if (const size_t close = text.find(']'); close != std::string_view::npos) {
            // "mpeg2video @ 0x55d8": the address tells one decoder's threads and one run from another.
            const std::string_view component = text.substr(1, close - 1);
            return std::string(component.substr(0, component.find(" @ ")));
        }
    }
    return "";
}

} // namespace

bool IsEncoderWriteError(std::string_view line, std::string_view input, std::string_view output)
{
    const std::optional<std::string> text = MessageText(line, input, output);
    return text && HoldsOneOf(WriteErrors, *text);
}

std::optional<TInputDamageNote> ReadInputDamageNote(std::string_view line, std::string_view input,
                                                    std::string_view output)
{
    const std::optional<std::string> text = MessageText(line, input, output);
    if (!text)
        return std::nullopt;
    if (HoldsOneOf(WholeFileDamage, *text))
        return TInputDamageNote{true, ""};
    if (HoldsOneOf(FrameDamage, *text))
        return TInputDamageNote{false, NotedStream(*text)};
    return std::nullopt;
}
