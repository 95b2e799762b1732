/*
 * Converts between the value each typed cell holds and the other types. Every setter here first
 * stores the converted value and then calls the TCell setter of the same name, which reports the
 * change. That order lets whoever is notified read the new value, and a conversion that raises
 * leaves the method before anything is stored or reported. Text cells keep their characters in a
 * TCellText, while increment cells work out their value from the row on each read.
 */
#include "controls/grid/model/cell_classes.h"

#include "platform/system/boolean_text.h"
#include "platform/system/date_time_text.h"
#include "platform/system/float_text.h"
#include "support/date_time.h"
#include "support/math_routines.h"
#include "support/number_conversion.h"
#include "support/utf8.h"

#include <cmath>
#include <limits>

namespace {

// Clamps while the number is still 64 bits wide, so that narrowing can't wrap: 3e9 gives
// 2147483647. Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4.
int32_t RoundToInt32(double value)
{
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(RoundHalfEven(value), low, high));
}

TDateTime Today()
{
    // The fraction is the time of day, so 45000.75 becomes 45000, midnight of the same day.
    return std::floor(Now());
}

} // namespace

// --- TBooleanCell -------------------------------------------------------------------------------------

std::string TBooleanCell::AsString() const
{
    return BoolToStr(FValue);
}

void TBooleanCell::SetAsBoolean(bool value)
{
    FValue = value;
    TCell::SetAsBoolean(value);
}

void TBooleanCell::SetAsDateTime(TDateTime value)
{
    FValue = false;
    TCell::SetAsDateTime(value);
}

void TBooleanCell::SetAsFloat(double value)
{
    FValue = value != 0; // NaN too
    TCell::SetAsFloat(value);
}

void TBooleanCell::SetAsInteger(int32_t value)
{
    FValue = value != 0;
    TCell::SetAsInteger(value);
}

void TBooleanCell::SetAsString(const std::string& value)
{
    // The whole text has to match and nothing raises: "2" stores False, although the integer 2
    // stores True.
    FValue = value == "1" || AsciiLowerCase(value) == "true";
    TCell::SetAsString(value);
}

void TBooleanCell::Clear()
{
    FValue = false;
    TCell::Clear();
}

// --- TDoubleValueCell ---------------------------------------------------------------------------------

void TDoubleValueCell::SetAsDateTime(TDateTime value)
{
    FValue = value;
    TCell::SetAsDateTime(value);
}

void TDoubleValueCell::SetAsFloat(double value)
{
    FValue = value;
    TCell::SetAsFloat(value);
}

void TDoubleValueCell::SetAsInteger(int32_t value)
{
    FValue = value;
    TCell::SetAsInteger(value);
}

void TDoubleValueCell::Clear()
{
    FValue = 0;
    TCell::Clear();
}

// --- TDateTimeCell ------------------------------------------------------------------------------------

int32_t TDateTimeCell::AsInteger() const
{
    // Truncates towards zero, so 45000.75 reads as 45000 and -1.25 as -1. A float cell rounds
    // instead.
    return static_cast<int32_t>(std::trunc(FValue));
}

std::string TDateTimeCell::AsString() const
{
    return DateTimeToStr(FValue);
}

void TDateTimeCell::SetAsBoolean(bool value)
{
    FValue = Today();
    TCell::SetAsBoolean(value);
}

void TDateTimeCell::SetAsString(const std::string& value)
{
    // A text that can't be parsed replaces the old date with 0 instead of raising, so the write is
    // still reported.
    FValue = value.empty() ? 0 : StrToDateTimeDef(value, 0);
    TCell::SetAsString(value);
}

// --- TFloatCell ---------------------------------------------------------------------------------------

int32_t TFloatCell::AsInteger() const
{
    return RoundToInt32(FValue);
}

std::string TFloatCell::AsString() const
{
    return FloatToStr(FValue);
}

void TFloatCell::SetAsBoolean(bool value)
{
    FValue = 0;
    TCell::SetAsBoolean(value);
}

void TFloatCell::SetAsString(const std::string& value)
{
    // The empty text gets no special treatment here and raises like any other text that is no
    // number, whereas an integer cell takes it as 0.
    FValue = StrToFloat(value);
    TCell::SetAsString(value);
}

// --- TIntegerCell -------------------------------------------------------------------------------------

std::string TIntegerCell::AsString() const
{
    return IntToString(FValue);
}

void TIntegerCell::SetAsBoolean(bool value)
{
    FValue = value ? 1 : 0;
    TCell::SetAsBoolean(value);
}

void TIntegerCell::SetAsDateTime(TDateTime value)
{
    FValue = 0;
    TCell::SetAsDateTime(value);
}

void TIntegerCell::SetAsFloat(double value)
{
    // Shares the rounding and limits of a float cell's integer read, so both cell types turn the
    // same double into the same integer.
    FValue = RoundToInt32(value);
    TCell::SetAsFloat(value);
}

void TIntegerCell::SetAsInteger(int32_t value)
{
    FValue = value;
    TCell::SetAsInteger(value);
}

void TIntegerCell::SetAsString(const std::string& value)
{
    FValue = value.empty() ? 0 : StringToInt(value);
    TCell::SetAsString(value);
}

void TIntegerCell::Clear()
{
    FValue = 0;
    TCell::Clear();
}

// --- TStringCell --------------------------------------------------------------------------------------

TStringCell::~TStringCell()
{
    // TCellText doesn't free itself. It has to happen here, while the cell still knows its store
    // and block size, because Memory must name the same source the text was allocated from.
    FValue.Free(Memory());
}

bool TStringCell::AsBoolean() const
{
    return StrToBool(FValue.View());
}

TDateTime TStringCell::AsDateTime() const
{
    return FValue.View().empty() ? 0 : StrToDateTime(FValue.View());
}

double TStringCell::AsFloat() const
{
    return StrToFloat(FValue.View());
}

int32_t TStringCell::AsInteger() const
{
    return StringToInt(FValue.View());
}

void TStringCell::SetAsBoolean(bool value)
{
    StoreText(BoolToStr(value));
    TCell::SetAsBoolean(value);
}

void TStringCell::SetAsDateTime(TDateTime value)
{
    StoreText(DateTimeToStr(value));
    TCell::SetAsDateTime(value);
}

void TStringCell::SetAsFloat(double value)
{
    // The text is fixed with the format settings at the time of writing, but AsFloat parses it
    // with those in force at the time of reading.
    StoreText(FloatToStr(value));
    TCell::SetAsFloat(value);
}

void TStringCell::SetAsInteger(int32_t value)
{
    StoreText(IntToString(value));
    TCell::SetAsInteger(value);
}

void TStringCell::SetAsString(const std::string& value)
{
    StoreText(value);
    TCell::SetAsString(value);
}

void TStringCell::Clear()
{
    // An empty view makes Assign give the block back, so a cleared cell holds no text memory.
    StoreText({});
    TCell::Clear();
}

// --- TIncrementCell -----------------------------------------------------------------------------------

std::string TIncrementCell::AsString() const
{
    // Relies on the store's latest GetCell: after fetching row 4 this is "5". A cell without a
    // store gives "0", from -1 + 1.
    return IntToString(RowIndex() + 1);
}
