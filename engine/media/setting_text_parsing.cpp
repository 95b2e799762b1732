/*
 * Turns loosely typed text into numbers: each reader first brings the spellings it accepts to one
 * form, then cuts that at its separators and converts the pieces. A ratio with a bad piece is
 * refused, while a time or a resolution keeps a default for the piece that fails.
 */
#include "engine/media/setting_text_parsing.h"

#include "engine/kit/engine_utils.h"
#include "engine/media/media_info_records.h"
#include "support/math_routines.h"
#include "support/number_conversion.h"
#include "support/text_routines.h"
#include "support/utf8.h"

namespace {

// A failed conversion goes unreported: the caller gets the 0 the value starts from.
int32_t IntOrZero(const std::string& text)
{
    int32_t value = 0;
    TryStringToInt(text, value);
    return value;
}

int32_t RoundedUpToEven(int32_t value)
{
    return value % 2 != 0 ? value + 1 : value;
}

} // namespace

bool ParseRatio(std::string_view text, double& x, double& y)
{
    const std::string separator = GetDecimalSeparator();
    std::string ratio = ReplaceFirst(Trim(text), ".", separator, false);
    ratio = ReplaceFirst(ratio, ",", separator, false);
    ratio = ReplaceAll(ReplaceAll(ratio, "/", ":", false), "\\", ":", false);
    // With the colon added to a lone number, the search below cannot come up empty.
    if (ratio.find(':') == std::string::npos)
        ratio += ":1";
    const size_t colon = ratio.find(':');
    const std::string first = Trim(ratio.substr(0, colon));
    const std::string second = Trim(ratio.substr(colon + 1));
    // Both halves are checked before either is stored, so a refused text leaves x and y as the
    // caller had them.
    if (!CanConvertToFloat(first) || !CanConvertToFloat(second))
        return false;
    x = StrToFloatTolerant(first, -1);
    y = StrToFloatTolerant(second, -1);
    return true;
}

bool IsValidRatio(std::string_view text)
{
    double x = 0;
    double y = 0;
    return ParseRatio(text, x, y);
}

double TimeStrToSeconds(std::string_view text)
{
    const std::string separator = GetDecimalSeparator();
    std::string time = ReplaceAll(ReplaceAll(text, ".", separator, false), ",", separator, false);
    time = RemoveAll(time, " ", false);
    const size_t firstColon = time.find(':');
    if (firstColon == std::string::npos)
        return 0;
    const double hours = IntOrZero(time.substr(0, firstColon));
    const size_t secondColon = time.find(':', firstColon + 1);
    if (secondColon == std::string::npos)
        return hours * 3600;
    // In "01:02:03.5" the colons lie at 2 and 5, so the minutes are the 5 - 2 - 1 = 2 characters
    // from position 3.
    const double minutes = IntOrZero(time.substr(firstColon + 1, secondColon - firstColon - 1));
    double seconds = 0;
    TryStrToFloat(time.substr(secondColon + 1), seconds);
    return hours * 3600 + minutes * 60 + seconds;
}

void ParseResolutionText(std::string_view text, const TVideoFileInfo& info, int32_t& width, int32_t& height)
{
    width = 2;
    height = 2;
    std::string resolution = AsciiLowerCase(RemoveAll(text, " ", false));
    // The description goes first, so that an "x" or "%" in it is not taken for part of the size.
    if (const size_t dash = resolution.find('-'); dash != std::string::npos)
        resolution = Trim(resolution.substr(0, dash));
    if (const size_t x = resolution.find('x'); x != std::string::npos) {
        TryStringToInt(resolution.substr(0, x), width);
        TryStringToInt(resolution.substr(x + 1), height);
    }
    int32_t percent = 0;
    if (const size_t sign = resolution.find('%');
        sign != std::string::npos && TryStringToInt(resolution.substr(0, sign), percent)) {
        // Only a percentage reads info, which must then hold a video stream: 50% of 1270 x 720
        // gives 635 x 360, raised to 636 x 360.
        const TPictureSize source = DisplayedPictureSize(info.VideoStreams[0]);
        width = RoundedUpToEven(PercentOfValue(source.Width, percent));
        height = RoundedUpToEven(PercentOfValue(source.Height, percent));
    }
    width = RoundToMultiple(width, 8);
    height = RoundToMultiple(height, 8);
}
