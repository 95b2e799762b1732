/*
 * Turns the colour text of a tag into a TColor by trying the written forms in turn. ParseTagColor
 * picks a form from how the text begins or from separators in it; a form that can't read the text
 * gives nullopt and the next one is tried. NamedColor comes last and answers clNone instead of
 * failing, so callers get a value and no conversion error.
 */
#include "controls/pack/labels/html_tag_colors.h"

#include "platform/gui/graphics/color_names.h"
#include "support/errors.h"
#include "support/number_conversion.h"
#include "support/utf8.h"

#include <cctype>
#include <optional>
#include <vector>

namespace {

// Red sits in the low byte and blue in the third: 0x12, 0x34, 0x56 give 0x563412.
TColor FromRgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return red + green * 256u + blue * 65536u;
}

// "#" and blanks left out, three digits doubled, then six digits as red, green and blue pairs.
std::optional<TColor> HashColor(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != '#' && c != ' ')
            digits += c;
    // "#1A2" becomes "11AA22", which the loop below reads as 0x11, 0xAA and 0x22.
    if (digits.size() == 3)
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() != 6)
        return std::nullopt;
    uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const std::string pair = digits.substr(2 * i, 2);
        // The cast matters: isxdigit is undefined for a negative char, which a byte above 127 can
        // be.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1])) || !TryHexToByte(pair, channels[i]))
            return std::nullopt;
    }
    return FromRgb(channels[0], channels[1], channels[2]);
}

std::string WithoutEvery(std::string text, const std::string& part, bool ignoreCase)
{
    // Only the search uses the folded copy; what is kept comes from text in its own case. With
    // ignoreCase, part must be lower case, and it must not be empty, or i would stop moving.
    const std::string folded = ignoreCase ? AsciiLowerCase(text) : text;
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        if (folded.compare(i, part.size(), part) == 0) {
            i += part.size();
            continue;
        }
        kept += text[i++];
    }
    return kept;
}

// Blanks as commas, "rgb" and the brackets left out: three numbers 0..255 apart by the first two commas,
// or one number, a grey.
std::optional<TColor> RgbColor(std::string text)
{
    for (char& c : text)
        if (c == ' ')
            c = ',';
    text = WithoutEvery(WithoutEvery(WithoutEvery(text, "rgb", true), "(", false), ")", false);
    uint8_t red, green, blue;
    // "rgb(255,0,0)" is "255,0,0" by now: commas at 3 and 5 cut out "255", "0" and "0". "rgb(128)"
    // has no comma and gives 128 for all three channels.
    const size_t first = text.find(',');
    if (first == std::string::npos) {
        if (!TryStrToByte(text, red))
            return std::nullopt;
        return FromRgb(red, red, red);
    }
    const size_t second = text.find(',', first + 1);
    if (second == std::string::npos || !TryStrToByte(text.substr(0, first), red) ||
        !TryStrToByte(text.substr(first + 1, second - first - 1), green) ||
        !TryStrToByte(text.substr(second + 1), blue))
        return std::nullopt;
    return FromRgb(red, green, blue);
}

// A colour name or a number in the platform's form; "$" numbers take two zeros in front.
TColor NamedColor(std::string text)
{
    if (!text.empty() && text[0] == '$')
        text.insert(1, "00");
    try {
        return StringToColor(text);
    } catch (const EConvertError&) {
        return clNone;
    }
}

} // namespace

TColor ParseTagColor(const std::string& text)
{
    if (!text.empty() && text[0] == '#')
        if (const std::optional<TColor> color = HashColor(text))
            return *color;
    if (AsciiLowerCase(text.substr(0, 3)) == "rgb" || text.find_first_of(", ") != std::string::npos)
        if (const std::optional<TColor> color = RgbColor(text))
            return *color;
    return NamedColor(text);
}
