/*
 * Turns single lines of the encoder's checksum output into values, keeping nothing between calls.
 * Text that does not fit gives nothing. What ReadChecksumHeader returns for a "tb" line is the
 * text ChecksumTimeBase divides out.
 */
#include "engine/media/frame_checksum_lines.h"

#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// The value the encoder prints for a time a packet does not have.
constexpr long long NoTime = std::numeric_limits<long long>::min();

} // namespace

std::optional<std::pair<long, std::string>> ReadChecksumHeader(std::string_view line, std::string_view fact)
{
    // The space demanded after the fact keeps "tb" from matching a longer word that begins with
    // it.
    if (!line.starts_with('#') || !line.substr(1).starts_with(fact) || line.substr(1 + fact.size(), 1) != " ")
        return std::nullopt;
    const std::string entry(line.substr(fact.size() + 2));
    char* end = nullptr;
    const long stream = std::strtol(entry.c_str(), &end, 10);
    if (end == entry.c_str() || *end != ':')
        return std::nullopt;
    const char* value = end + 1;
    while (*value == ' ')
        ++value;
    return std::pair(stream, std::string(value));
}

std::optional<double> ChecksumTimeBase(const std::string& value)
{
    char* end = nullptr;
    const double numerator = std::strtod(value.c_str(), &end);
    // Without a slash the denominator is 0, which the next check refuses before the division.
    const double denominator = *end == '/' ? std::strtod(end + 1, nullptr) : 0;
    if (numerator <= 0 || denominator <= 0)
        return std::nullopt;
    return numerator / denominator;
}

std::optional<TChecksumPacket> ReadChecksumPacket(std::string_view line)
{
    if (line.empty() || line.front() < '0' || line.front() > '9')
        return std::nullopt;
    const std::string text(line);
    long long fields[5] = {};
    const char* at = text.c_str();
    for (long long& field : fields) {
        char* end = nullptr;
        field = std::strtoll(at, &end, 10);
        // The size needs its comma too, so a line that ends there is refused; the checksum after
        // it is not read.
        if (end == at || *end != ',')
            return std::nullopt;
        at = end + 1;
    }
    const std::optional<long long> pts = fields[2] == NoTime ? std::nullopt : std::optional(fields[2]);
    return TChecksumPacket{static_cast<long>(fields[0]), fields[1], pts, fields[3], fields[4]};
}
