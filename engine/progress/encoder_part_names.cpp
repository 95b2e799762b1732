/*
 * Peels the "[name @ address] " heads off the front of a log line, one at a time, and tells from
 * their spelling which are the encoder's own. HeadName cuts one head off; the functions that look
 * behind the first name loop over FirstName until a name fails IsOwnPartName, so a library's name
 * ends the walk. The views point into the caller's line and are valid only as long as it is; the
 * functions that return std::string copy.
 */
#include "engine/progress/encoder_part_names.h"

#include <array>
#include <cctype>
#include <tuple>
#include <utility>

namespace {

bool IsDigit(char c)
{
    // The cast matters: isdigit is undefined for a negative char, which a byte of UTF-8 text can
    // be.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The name begins with the prefix and a digit follows it: "in#0".
bool NumberedAfter(std::string_view name, std::string_view prefix)
{
    return name.size() > prefix.size() && name.starts_with(prefix) && IsDigit(name[prefix.size()]);
}

// "in#0/avi", "out#0/avi", "fc#0", "dec:ac3", "enc:mpeg4", and a kind's letter before "ist#0:1", "ost#0:1"
// and "f#0:1".
bool IsOwnPartName(std::string_view name)
{
    if (name.starts_with("dec:") || name.starts_with("enc:"))
        return true;
    for (const std::string_view numbered : {"in#", "out#", "fc#"})
        if (NumberedAfter(name, numbered))
            return true;
    // The size check also ends the callers' loops: a line without a head gives an empty name,
    // which is no own part's.
    if (name.size() < 2 || !std::islower(static_cast<unsigned char>(name[0])))
        return false;
    const std::string_view rest = name.substr(1);
    return NumberedAfter(rest, "ist#") || NumberedAfter(rest, "ost#") || NumberedAfter(rest, "f#");
}

// The "[name @ 0x55d8] " at the line's head: the name, its address, and the rest of the line after it; an
// empty name where the line begins otherwise.
struct THeadName
{
    std::string_view Name;
    std::string_view Address;
    std::string_view Rest;
};

THeadName HeadName(std::string_view line)
{
    if (!line.starts_with('['))
        return {};
    // The bracket must be followed by a space, so a head with nothing after it gives an empty
    // name.
    const size_t close = line.find("] ");
    if (close == std::string_view::npos)
        return {};
    const std::string_view inside = line.substr(1, close - 1);
    const size_t at = inside.find(" @ ");
    if (at == std::string_view::npos)
        return {};
    return {inside.substr(0, at), inside.substr(at + 3), line.substr(close + 2)};
}

std::pair<std::string_view, std::string_view> FirstName(std::string_view line)
{
    const THeadName head = HeadName(line);
    return {head.Name, head.Rest};
}

} // namespace

std::string_view WithoutOwnPartNames(std::string_view line)
{
    // Each turn drops one head, so "[aist#0:1/ac3 @ 0x1] [dec:ac3 @ 0x2] x" becomes "x".
    for (auto [name, rest] = FirstName(line); IsOwnPartName(name); std::tie(name, rest) = FirstName(rest))
        line = rest;
    return line;
}

std::string OwnPartInputStream(std::string_view line)
{
    for (auto [name, rest] = FirstName(line); IsOwnPartName(name); std::tie(name, rest) = FirstName(rest)) {
        // "aist#0:1/ac3": the input's number, then the stream's.
        if (name.size() > 5 && name.substr(1, 4) == "ist#") {
            // In "aist#0:1/ac3" the colon is at 6 and end stops at 8, giving "1"; without a digit
            // after the colon the next name is tried.
            const size_t colon = name.find(':');
            size_t end = colon == std::string_view::npos ? colon : colon + 1;
            while (end != std::string_view::npos && end < name.size() && IsDigit(name[end]))
                ++end;
            if (colon != std::string_view::npos && end > colon + 1)
                return std::string(name.substr(colon + 1, end - colon - 1));
        }
    }
    return "";
}

bool IsInputFileLine(std::string_view line)
{
    return NumberedAfter(FirstName(line).first, "in#");
}

bool IsDecoderLine(std::string_view line)
{
    // The decoder's name may stand behind a stream's, so the first name alone does not settle it.
    for (auto [name, rest] = FirstName(line); IsOwnPartName(name); std::tie(name, rest) = FirstName(rest))
        if (name.starts_with("dec:"))
            return true;
    return false;
}

std::string InputNameAddress(std::string_view line)
{
    const THeadName head = HeadName(line);
    return NumberedAfter(head.Name, "in#") ? std::string(head.Address) : "";
}

bool IsUnformattedInputLine(std::string_view line)
{
    const std::string_view name = HeadName(line).Name;
    return NumberedAfter(name, "in#") && name.find('/') == std::string_view::npos;
}
