/*
 * Holds a spin edit's number and translates it to and from text. Steps, typed text and moved
 * bounds all end in SetValue, which refuses what is not finite or lies outside the bounds, then
 * stores the value, raises the event and writes the text, in that order. Reading goes through
 * OnGetText, strips the prefix and postfix and falls back on the current value when the rest is no
 * number. A handler of OnValueChanged therefore sees the new value before the text has been
 * written.
 */
#include "controls/skins/controls/spin_edit_options.h"

#include "platform/system/float_text.h"
#include "support/math_routines.h"
#include "support/number_conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// 2^63: the first value outside the 64-bit range; every double below it in size converts exactly.
constexpr double Int64Limit = 9223372036854775808.0;

// Both limits are excluded, so a double that passes can be cast to int64_t; NaN fails both
// comparisons.
bool FitsInt64(double value)
{
    return value > -Int64Limit && value < Int64Limit;
}

void EraseFirst(std::string& text, const std::string& part)
{
    if (part.empty())
        return;
    const size_t at = text.find(part);
    if (at != std::string::npos)
        text.erase(at, part.size());
}

std::string TrimBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The whole text has to be a number: "12a" and a number too big for 64 bits both fail and leave
// value untouched. A leading plus is skipped by hand because from_chars does not accept one.
bool TryDecimalToInt64(const std::string& text, int64_t& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    int64_t parsed = 0;
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc() || stop != end || begin == end)
        return false;
    value = parsed;
    return true;
}

// Negative values appear as their 64-bit two's complement, so -1 gives sixteen F digits.
std::string HexText(int64_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(value));
    return buffer;
}

} // namespace

void TQvSpinEditOptions::SetValue(double value)
{
    // Also refuses NaN and the infinities, which no text could show.
    if (value == FValue || !std::isfinite(value))
        return;
    const bool bounded = FMinValue != FMaxValue;
    if (bounded && (value < FMinValue || value > FMaxValue))
        return;
    FValue = value + 0.0; // no negative zero
    DoValueChanged();
    UpdateText();
}

void TQvSpinEditOptions::SetMaxValue(double value)
{
    if (value == FMaxValue)
        return;
    FMaxValue = value;
    // Goes through SetValue, so the event and the text follow: with a minimum of 0 and a value of
    // 10, a new maximum of 5 makes the value 5. A maximum below the minimum leaves the value as it
    // was, since SetValue refuses it.
    if (value < FValue)
        SetValue(value);
}

void TQvSpinEditOptions::SetMinValue(double value)
{
    if (value == FMinValue)
        return;
    FMinValue = value;
    if (value > FValue)
        SetValue(value);
}

void TQvSpinEditOptions::SetDecimal(int value)
{
    value = std::clamp(value, 0, 10);
    if (value == FDecimal)
        return;
    FDecimal = value;
    UpdateText();
}

void TQvSpinEditOptions::SetPrefix(const std::string& value)
{
    if (value == FPrefix)
        return;
    FPrefix = value;
    UpdateText();
}

void TQvSpinEditOptions::SetPostfix(const std::string& value)
{
    if (value == FPostfix)
        return;
    FPostfix = value;
    UpdateText();
}

void TQvSpinEditOptions::SetValueType(TQvSpinType value)
{
    if (value == FValueType)
        return;
    FValueType = value;
    // An increment of 2.5 becomes 2; 0.4 rounds to 0 and is raised to 1. The value itself is not
    // rounded here, only its text.
    if (value == spnInteger || value == spnHex)
        FIncrement = std::max<double>(static_cast<double>(RoundHalfEven(FIncrement)), 1);
    UpdateText();
}

int64_t TQvSpinEditOptions::ValueAsInteger() const
{
    return RoundHalfEven(FValue);
}

void TQvSpinEditOptions::DoValueChanged()
{
    if (OnValueChanged)
        OnValueChanged(this);
}

// A step of Increment, or onto the next multiple of it; the tiny allowance keeps a value a rounding error
// below a multiple from stepping onto that same multiple.
void TQvSpinEditOptions::Step(bool up)
{
    // Written as a negation so that a NaN increment stops here too.
    if (!(FIncrement > 0))
        return;
    if (!FValueSnap) {
        SetValue(up ? FValue + FIncrement : FValue - FIncrement);
        return;
    }
    // With an increment of 5, a value of 7 steps up to floor(1.4 + 1) = 2, so 10, and down to
    // ceil(1.4 - 1) = 1, so 5. From 10, already a multiple, the steps lead to 15 and 5.
    const double allowance = FIncrement * 1e-10;
    const double multiple =
        up ? std::floor(FValue / FIncrement + allowance + 1) : std::ceil(FValue / FIncrement - allowance - 1);
    if (!FitsInt64(multiple))
        return;
    SetValue(static_cast<double>(static_cast<int64_t>(multiple)) * FIncrement);
}

void TQvSpinEditOptions::ValueInc()
{
    Step(true);
}

void TQvSpinEditOptions::ValueDec()
{
    Step(false);
}

std::string TQvSpinEditOptions::NumberText() const
{
    switch (FValueType) {
    case spnFloat:
        return FloatToStrF(FValue, ffFixed, 15, FDecimal);
    case spnHex:
        return HexText(ValueAsInteger());
    case spnInteger:
        break;
    }
    return std::to_string(ValueAsInteger());
}

void TQvSpinEditOptions::UpdateText()
{
    if (OnSetText)
        OnSetText(this, FPrefix + NumberText() + FPostfix);
}

// For integer and hexadecimal types the fallback is the rounded value, the one the text shows: a
// stored 2.5 comes back as 2.
double TQvSpinEditOptions::ValueFromText(const std::string& text) const
{
    if (text.empty())
        return FValue;
    int64_t whole = 0;
    double number = 0;
    switch (FValueType) {
    case spnFloat:
        return TryStrToFloat(text, number) ? number : FValue;
    case spnHex:
        return TryHexToInt64("$" + text, whole) ? static_cast<double>(whole)
                                                : static_cast<double>(ValueAsInteger());
    case spnInteger:
        break;
    }
    return TryDecimalToInt64(text, whole) ? static_cast<double>(whole)
                                          : static_cast<double>(ValueAsInteger());
}

void TQvSpinEditOptions::UpdateValueFromText(bool force)
{
    std::string text;
    bool accept = true;
    if (OnGetText)
        OnGetText(this, text, accept);
    EraseFirst(text, FPrefix);
    EraseFirst(text, FPostfix);
    const double candidate = ValueFromText(TrimBlanks(text));
    // Without force, text that reads as the current value is left alone, so typing "05" over a
    // value of 5 is not rewritten midway.
    if (force || candidate != FValue) {
        SetValue(candidate);
        // SetValue writes no text when it refuses or already has the candidate, so this call does:
        // with a maximum of 100 and a value of 5, a typed "250" turns back into "5".
        UpdateText();
    }
}
