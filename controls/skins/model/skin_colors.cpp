/*
 * Converts colours to text and does arithmetic on their red, green and blue parts. The arithmetic
 * splits a colour with ColorToRGBParts, works on plain ints that may leave the byte range, and
 * joins them again through MakeClampedRGB, which brings each part back into 0..255.
 */
#include "controls/skins/model/skin_colors.h"

#include "platform/gui/graphics/color_names.h"
#include "platform/gui/graphics/colors.h"

#include <algorithm>
#include <cstdio>

std::string ColorToHtml(TColor color)
{
    int red = 0, green = 0, blue = 0;
    ColorToRGBParts(color, red, green, blue);
    // Exactly "#", six digits and the terminating zero; each part is one byte and so fills two
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%.2x%.2x%.2x", red, green, blue);
    return text;
}

std::string ColorToText(TColor color, TQvColorTextKind kind)
{
    if (kind == ctkHtml)
        return ColorToHtml(color);
    std::string name = ColorToString(color);
    // A leading "$" shows that ColorToString found no constant name.
    if (kind == ctkNameOrHtml && name.starts_with('$'))
        return ColorToHtml(color);
    return name;
}

void ColorToRGBParts(TColor color, int& red, int& green, int& blue)
{
    const TColor rgb = ColorToRGB(color);
    red = GetRValue(rgb);
    green = GetGValue(rgb);
    blue = GetBValue(rgb);
}

TColor MakeClampedRGB(int red, int green, int blue)
{
    const auto part = [](int value) { return static_cast<TColor>(std::clamp(value, 0, 255)); };
    return part(red) | part(green) << 8 | part(blue) << 16;
}

TColor LightenColor(TColor color, int amount)
{
    int red = 0, green = 0, blue = 0;
    ColorToRGBParts(color, red, green, blue);
    return MakeClampedRGB(red + amount, green + amount, blue + amount);
}

namespace SkinColors {

TColor MixColors(TColor color1, TColor color2, int level)
{
    // The scale switches at 100, so level 99 is 99 percent of color1 but level 100 is only a
    // tenth; all of color1 takes 1000.
    const int64_t scale = level < 100 ? 100 : 1000;
    int parts1[3], parts2[3];
    ColorToRGBParts(color1, parts1[0], parts1[1], parts1[2]);
    ColorToRGBParts(color2, parts2[0], parts2[1], parts2[2]);
    int mixed[3];
    for (int i = 0; i < 3; ++i) {
        // Half the scale is added to round: level 50 with parts 255 and 0 gives (12750 + 0 + 50) /
        // 100 = 128. The 64-bit factors keep large levels from overflowing.
        const int64_t sum = level * int64_t{parts1[i]} + (scale - level) * parts2[i] + scale / 2;
        // Far out-of-range levels must still land inside what the clamp can hold.
        mixed[i] = static_cast<int>(std::clamp<int64_t>(sum / scale, -1, 256));
    }
    return MakeClampedRGB(mixed[0], mixed[1], mixed[2]);
}

} // namespace SkinColors
