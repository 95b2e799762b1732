/*
 * Supplies the default encoder settings and the conversions between their stored form and text.
 * ComboText maps a list's text to either its automatic item or typed text and back, and the format
 * names do the same for the output page. The defaults come from the member initialisers, with only
 * the AVI codec passed in by the caller.
 */
#include "engine/kept/encoder_settings.h"

#include "support/text_routines.h"
#include "support/utf8.h"

std::string ComboText::DisplayText(std::string_view autoText) const
{
    return Auto ? std::string(autoText) : Text;
}

ComboText ComboText::FromDisplayText(std::string_view text, std::string_view autoText)
{
    if (SameTextIgnoreCase(Trim(text), Trim(autoText)))
        return Automatic();
    // The text is trimmed only for the comparison, so typed blanks are kept and an empty text
    // counts as typed.
    return Typed(std::string(text));
}

std::string_view OutputFormatName(TOutputFormat format)
{
    return format == ofMpg ? "MPG" : "AVI";
}

TOutputFormat OutputFormatFromName(std::string_view name)
{
    return AsciiUpperCase(name) == "MPG" ? ofMpg : ofAvi;
}

AviVideoSettings DefaultAviVideoSettings(int32_t defaultVideoCodecIndex)
{
    AviVideoSettings avi;
    avi.Codec = defaultVideoCodecIndex;
    return avi;
}

MpgVideoSettings DefaultMpgVideoSettings()
{
    return {};
}

AudioSettings DefaultAudioSettings()
{
    return {};
}

AdvancedSettings DefaultAdvancedSettings()
{
    return {};
}

EncoderSettings DefaultEncoderSettings(int32_t defaultVideoCodecIndex)
{
    EncoderSettings settings;
    settings.Avi = DefaultAviVideoSettings(defaultVideoCodecIndex);
    return settings;
}

std::string GetAdditionalParamsStr(std::string_view additionalParams)
{
    // A memo's lines: CR LF, LF and CR each end a line; a break at the very end opens no new line.
    std::string result;
    size_t start = 0;
    while (start < additionalParams.size()) {
        size_t end = additionalParams.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = additionalParams.size();
        result += ' ';
        result += additionalParams.substr(start, end - start);
        // CR LF is stepped over as one break, or it would add an extra blank: "a\r\nb" gives " a
        // b", while "a\n\nb" gives " a  b".
        if (end + 1 < additionalParams.size() && additionalParams[end] == '\r' &&
            additionalParams[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return result;
}
