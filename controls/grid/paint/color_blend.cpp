/*
 * Mixes two colours through one template that resolves both, applies a formula to each channel and
 * limits the outcome to 0..255.
 */
#include "controls/grid/paint/color_blend.h"

#include "support/system_colors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

int Channel(TColor color, int shift)
{
    return static_cast<int>((color >> shift) & 0xFF);
}

template <typename Mix> TColor MixChannels(TColor color1, TColor color2, Mix mix)
{
    const TColor a = ColorToRGB(color1);
    const TColor b = ColorToRGB(color2);
    TColor result = 0;
    for (const int shift : {0, 8, 16})
        result |= static_cast<TColor>(std::clamp(mix(Channel(a, shift), Channel(b, shift)), 0, 255)) << shift;
    return result;
}

} // namespace

TColor BlendColor(TColor color1, TColor color2, int amount)
{
    if (amount < 0 || amount > 255)
        throw EAssertionFailed("colour blend amount " + std::to_string(amount) + " outside 0..255");
    // The weights add up to 255 but the shift divides by 256: channels 200 and 100 at amount 128
    // give 38300 >> 8 = 149.
    return MixChannels(color1, color2,
                       [amount](int c1, int c2) { return (c1 * amount + c2 * (255 - amount)) >> 8; });
}

// The argument's type picks the formula: a literal 1 would select the integer overload and weight
// color1 by 1 of 255, so whole ratios must be written as doubles.
TColor BlendColor(TColor color1, TColor color2, double ratio)
{
    return MixChannels(color1, color2, [ratio](int c1, int c2) {
        return static_cast<int>(std::nearbyint(ratio * c2 + (1 - ratio) * c1));
    });
}

TColor MixColors(TColor c1, TColor c2, int weight1)
{
    return BlendColor(c1, c2, weight1);
}
