/*
 * Checks the functions behind a numeric edit without any window: showing a value, reading it back,
 * filtering text, pasting, typing and stepping. Most cases stand in tables written with "." and
 * run once per separator, with texts converted by Localised and the locale switched by a guard
 * that lives for one round. Numeric results are compared as they are, since only texts depend on
 * the locale. A format carries range, precision, options and unit through these functions, so one
 * case can combine several of them.
 */
#include "controls/grid/edits6/number_edit_text.h"
#include "locale_cases.h"

#include <gtest/gtest.h>

namespace {

// The separators to run every table in.
const std::string Separators[] = {".", ","};

// Equal limits of 0 and 0 mean no range: Ranged(0, 0) lets -1234.5 through. With adjust off, 25
// stays 25 in a range of 6 to 20 instead of becoming 20.
TNumberEditFormat Ranged(double min, double max, bool adjust = true)
{
    TNumberEditFormat format;
    format.Min = min;
    format.Max = max;
    format.AdjustToRange = adjust;
    return format;
}

} // namespace

TEST(NumberEditText, ValuesShownInTheFormat)
{
    const auto with = [](int precision, bool decimals, bool hideZeros, std::string unit = "") {
        TNumberEditFormat format;
        format.Precision = precision;
        format.Options =
            decimals ? TGxNumericEditOptions{ednDecimals, ednSigns} : TGxNumericEditOptions{ednSigns};
        format.HideLeadingZeros = hideZeros;
        format.TextAfter = std::move(unit);
        return format;
    };
    // Precision counts only with ednDecimals, so 2.6 at precision 2 without it shows "3". Hiding
    // leading zeros can empty the number altogether, as 0 at precision 0 gives "" or just the
    // unit, but -0.5 keeps its zero because the text starts with the sign.
    const struct
    {
        TNumberEditFormat format;
        double value;
        std::string shown;
    } cases[] = {
        {with(2, true, false), 0, "0.00"},
        {with(0, true, false), 0, "0"},
        {with(-1, true, false), 2.5, "2.5"},
        {with(2, false, false), 2.6, "3"},
        {with(2, true, true), 0.25, ".25"},
        {with(2, true, true), 0, ".00"},
        {with(0, true, true), 0, ""},
        {with(1, true, true), -0.5, "-0.5"},
        {with(2, true, false, " px"), 12, "12.00 px"},
        {with(0, true, true, " px"), 0, " px"},
        {with(30, true, false), 1.5, "1.500000000000000000"}, // at most 18 decimals
    };
    for (const std::string& separator : Separators) {
        TFormatSettingsGuard locale(WithSeparator(separator));
        for (const auto& c : cases)
            EXPECT_EQ(FormatNumberValue(c.format, c.value, true), Localised(c.shown, separator))
                << separator << " " << c.value;
    }
    // The last argument decides whether the unit is added; the table above passes true throughout.
    EXPECT_EQ(FormatNumberValue(with(2, true, false, " px"), 12, false), "12.00");
}

TEST(NumberEditText, ValuesReadFromAnyText)
{
    // Without decimals the separator is dropped from the text and the digits close up, so "2.6"
    // reads as 26 and is not rounded to 3.
    TNumberEditFormat noDecimals;
    noDecimals.Options = ednSigns;
    TNumberEditFormat px;
    px.TextAfter = " px";
    TNumberEditFormat squareMetres;
    squareMetres.TextAfter = "m2";
    TNumberEditFormat hidden;
    hidden.HideLeadingZeros = true;
    const struct
    {
        TNumberEditFormat format;
        std::string text;
        double value;
    } cases[] = {
        {Ranged(6, 20), "25", 20},   {Ranged(6, 20, false), "25", 25},
        {Ranged(6, 20), "", 6},      {Ranged(6, 20), "abc", 6},
        {Ranged(6, 20), ".", 6}, // no number after filtering: Min, never an error
        {Ranged(6, 20), "-.", 6},    {Ranged(0, 0), "-1234.5", -1234.5},
        {noDecimals, "2.6", 26},     {px, "12.00 px", 12},
        {squareMetres, "5.00m2", 5}, // the unit text is taken off before reading
        {hidden, ".25", 0.25},       {hidden, "", 0},
        {Ranged(1, 9), "1\b2", 1}, // Backspace spoils the number
    };
    for (const std::string& separator : Separators) {
        TFormatSettingsGuard locale(WithSeparator(separator));
        for (const auto& c : cases)
            EXPECT_EQ(ReadNumberValue(c.format, Localised(c.text, separator)), c.value)
                << separator << " " << c.text;
    }
}

TEST(NumberEditText, FilterNeverFails)
{
    // Leading zeros of whole numbers go in any case, as "007" shows; this option also drops the
    // single zero before a separator, turning "0.5" into ".5".
    TNumberEditFormat hidden = Ranged(0, 0);
    hidden.HideLeadingZeros = true;
    const struct
    {
        TNumberEditFormat format;
        std::string text;
        bool signs, decimals;
        std::string filtered;
    } cases[] = {
        {Ranged(0, 0), "a1b2.c5", true, true, "12.5"}, {Ranged(0, 0), "007", true, true, "7"},
        {Ranged(0, 0), "-", true, true, "0"},          {Ranged(0, 0), ".", true, true, "0"},
        {Ranged(2, 8), "-.", true, true, "2"},         {Ranged(2, 8), "15", true, true, "8"},
        {Ranged(2, 8, false), "15", true, true, "15"}, {Ranged(0, 0), "-5", false, true, "5"},
        {Ranged(0, 0), "1.5", true, false, "15"},      {hidden, "0.5", true, true, ".5"},
    };
    for (const std::string& separator : Separators) {
        TFormatSettingsGuard locale(WithSeparator(separator));
        for (const auto& c : cases)
            EXPECT_EQ(FilterNumberText(c.format, Localised(c.text, separator), c.signs, c.decimals),
                      Localised(c.filtered, separator))
                << separator << " " << c.text;
    }
}

TEST(NumberEditText, PasteAndTyping)
{
    const TNumberEditFormat none;
    // The clipboard text is filtered and clamped on its own and then inserted, so the result as a
    // whole may leave the range: "99" becomes 20 and goes in after "1" as "120". The separator of
    // "1.5" is dropped when the field keeps one already, which makes "2.5" into "2.515".
    const struct
    {
        TNumberEditFormat format;
        TNumberEditText edit;
        std::string clipboard;
        std::string pasted;
    } pastes[] = {
        {none, {"45", 1, 0}, "-3", "435"}, // a sign only at the start
        {none, {"2.5", 3, 0}, "1.5", "2.515"},
        {none, {"", 0, 0}, "007", "7"},
        {Ranged(6, 20), {"", 0, 0}, "letters", "6"},
        {Ranged(6, 20), {"1", 1, 0}, "99", "120"},
        {none, {"12", 0, 2}, "-.", "0"},
    };
    // Selected text counts as gone, since the typed character replaces it: a minus may go into
    // "-5" while both characters are selected, and a separator may replace the selected one in
    // "1.5". Control characters follow the alphabet, so 3 is Ctrl+C and 22 is Ctrl+V.
    const struct
    {
        char32_t ch;
        TNumberEditText edit;
        bool allowed;
    } typed[] = {
        {U'-', {"12", 2, 0}, false},  {U'-', {"-5", 0, 2}, true},  {U'-', {"5", 0, 0}, true},
        {U'.', {"1.5", 3, 0}, false}, {U'.', {"1.5", 1, 1}, true}, {1, {"1", 0, 0}, false}, // Ctrl+A
        {3, {"1", 0, 0}, true},       {22, {"1", 0, 0}, true},     {U'x', {"1", 0, 0}, false},
        {8, {"1", 1, 0}, true},
    };
    for (const std::string& separator : Separators) {
        TFormatSettingsGuard locale(WithSeparator(separator));
        for (const auto& c : pastes) {
            // The selection needs no change, because Localised swaps one character for another and
            // keeps the length.
            const TNumberEditText edit{Localised(c.edit.Text, separator), c.edit.SelStart, c.edit.SelLength};
            EXPECT_EQ(PasteIntoNumberEdit(c.format, edit, Localised(c.clipboard, separator)),
                      Localised(c.pasted, separator))
                << separator << " " << c.clipboard << " into " << c.edit.Text;
        }
        for (const auto& c : typed) {
            // Localised works on strings, so a typed separator has to be converted here by hand.
            const char32_t ch = c.ch == U'.' ? static_cast<char32_t>(separator[0]) : c.ch;
            const TNumberEditText edit{Localised(c.edit.Text, separator), c.edit.SelStart, c.edit.SelLength};
            EXPECT_EQ(NumberEditCharAllowed(none, ch, edit), c.allowed)
                << separator << " " << static_cast<uint32_t>(c.ch) << " into " << c.edit.Text;
        }
    }
    TNumberEditFormat unsigned_;
    unsigned_.Options = ednDecimals;
    // The field is empty and the caret is at the start, so only the missing ednSigns can refuse
    // the minus.
    EXPECT_FALSE(NumberEditCharAllowed(unsigned_, U'-', {"", 0, 0}));
}

// A step that would pass a limit is refused as a whole, not shortened to reach it. From 19 a step
// of 1 lands on Max, 20, and is allowed.
TEST(NumberEditText, SpinStepsStopBeforeALimit)
{
    const TNumberRange none;
    const TNumberRange range{6, 20};
    EXPECT_FALSE(SpinStepAllowed(20, 1, true, true, range));
    EXPECT_FALSE(SpinStepAllowed(19.5, 1, true, true, range)); // 20.5 would pass Max
    EXPECT_TRUE(SpinStepAllowed(19, 1, true, true, range));
    EXPECT_FALSE(SpinStepAllowed(6, 1, false, true, range));
    EXPECT_FALSE(SpinStepAllowed(0, 1, false, false, none));
    EXPECT_FALSE(SpinStepAllowed(0.5, 1, false, false, none)); // never below 0 without signs
    // With signs allowed and no range, the same step may go down to -0.5.
    EXPECT_TRUE(SpinStepAllowed(0.5, 1, false, true, none));
}
