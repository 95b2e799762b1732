/*
 * Turns number texts into optional values, with the separator functions rewriting "." and ","
 * beforehand because FloatText itself leaves the text as it is.
 */
#include "engine/media/media_text_helpers.h"

#include "engine/kit/engine_utils.h"
#include "support/number_conversion.h"
#include "support/text_routines.h"

#include <charconv>

namespace media_text {

std::optional<int32_t> IntText(std::string_view text)
{
    int32_t value = 0;
    return TryStringToInt(text, value) ? std::optional(value) : std::nullopt;
}

std::optional<int64_t> Int64Text(std::string_view text)
{
    const std::string plain = Trim(text);
    // std::from_chars takes a minus but no leading plus, so "+5" is read from the "5".
    const char* first = plain.data() + (plain.starts_with('+') ? 1 : 0);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(first, plain.data() + plain.size(), value);
    // The whole trimmed text must be used up: "12 kB" stops at the space and gives nothing, as
    // does a number beyond 64 bits.
    if (plain.empty() || error != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> FloatText(std::string_view text)
{
    double value = 0;
    return TryStrToFloat(text, value) ? std::optional(value) : std::nullopt;
}

std::optional<double> RatioText(std::string_view text)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = FloatText(NormaliseSeparators(text.substr(0, colon)));
    const auto height = FloatText(NormaliseSeparators(text.substr(colon + 1)));
    // Requiring both sides above zero also keeps the division below from a zero height.
    if (!width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    return *width / *height;
}

std::string NormaliseSeparators(std::string_view text)
{
    const std::string separator = GetDecimalSeparator();
    return ReplaceAll(ReplaceAll(text, ".", separator, false), ",", separator, false);
}

std::string NormaliseFirstSeparators(std::string_view text)
{
    const std::string separator = GetDecimalSeparator();
    // With "," as separator, "1.5" becomes "1,5" and the second step changes nothing.
    return ReplaceFirst(ReplaceFirst(text, ".", separator, false), ",", separator, false);
}

} // namespace media_text
