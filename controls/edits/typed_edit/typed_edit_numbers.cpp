// The typed edit's value read and written as a number.

#include "controls/edits/typed_edit/typed_edit.h"
#include "controls/edits/typed_edit/typed_number_text.h"
#include "support/format_settings.h"

#include <cmath>
#include <limits>

namespace {

// A float truncated toward zero and held inside the range of T (NaN gives 0).
template <typename T> T TruncatedInto(double value)
{
    // NaN fails both comparisons below and would reach the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // For int64_t the largest value rounds up to 2^63 as a double, which no longer fits. Testing
    // with >= keeps that number away from the cast.
    if (whole >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(whole);
}

} // namespace

double TVezEdit::FloatValue() const
{
    std::string value = Text();
    switch (editType_) {
    case etString:
        return TextToFloat(value);
    case etNumeric:
    case etFloat:
        // A lone "-" is a number just begun and reads as 0.
        return value.empty() || value == "-" ? 0 : TextToFloat(value);
    case etMoney: {
        // Grouping goes first, then a decimal separator with nothing after it. With "," for
        // thousands and "." for decimals, "1,234." becomes "1234." and then "1234".
        value = RemoveThousandSeparators(value);
        const std::string& decimal = GlobalFormatSettings().DecimalSeparator;
        if (const size_t at = value.find(decimal);
            at != std::string::npos && at + decimal.size() == value.size())
            value.erase(at);
        return value.empty() || value == "-" ? 0 : TextToFloat(value);
    }
    case etHex:
        return value.empty() ? 0 : HexToInt(value);
    default:
        return 0;
    }
}

// Unlike FloatValue, this gives 0 for etString whatever the text says.
int32_t TVezEdit::IntValue() const
{
    const std::string value = Text();
    switch (editType_) {
    case etNumeric:
    case etFloat:
        return LeadingWholeNumber(value);
    case etMoney:
        return LeadingWholeNumber(RemoveThousandSeparators(value));
    case etHex:
        return value.empty() ? 0 : HexToInt(value);
    default:
        return 0;
    }
}

// Only etNumeric and etFloat give a number; money and hex values come back as the text shown.
TEditValue TVezEdit::Value() const
{
    if (editType_ == etNumeric)
        return IntValue();
    if (editType_ == etFloat)
        return FloatValue();
    return Text();
}

void TVezEdit::RenderFloat(double value)
{
    // A negative precision_ means the general format; zero or more is passed on as the precision
    // of the fixed format.
    SetText(precision_ < 0 ? FormatGeneral(value) : FormatFixed(value, precision_));
}

void TVezEdit::SetFloatValue(double value)
{
    switch (editType_) {
    case etString:
    case etFloat:
        RenderFloat(value);
        break;
    case etMoney:
        RenderFloat(value);
        ApplyThousandSeparators();
        break;
    case etHex:
        // Hex takes 64 bits here, whereas the numeric type below is held to 32.
        SetText(HexText(TruncatedInto<int64_t>(value)));
        break;
    case etNumeric:
        // A whole number of 32 bits: what the type test takes.
        SetText(std::to_string(TruncatedInto<int32_t>(value)));
        break;
    default:
        break;
    }
    SetModified(true);
}

void TVezEdit::SetIntValue(int32_t value)
{
    switch (editType_) {
    case etNumeric:
    case etFloat:
        SetText(std::to_string(value));
        break;
    case etMoney:
        SetText(std::to_string(value));
        ApplyThousandSeparators();
        break;
    case etHex:
        SetText(HexText(value));
        break;
    default:
        break;
    }
    SetModified(true);
}

// Goes by the kind of value held, not by editType_: a whole number put into a money edit gets no
// thousand separators here, and a float is written in the general format whatever precision_ is.
void TVezEdit::SetValue(const TEditValue& value)
{
    if (const auto* number = std::get_if<int32_t>(&value))
        SetText(std::to_string(*number));
    else if (const auto* real = std::get_if<double>(&value))
        SetText(FormatGeneral(*real));
    else
        SetText(std::get<std::string>(value));
}
