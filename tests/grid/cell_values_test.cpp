/*
 * Pins down how the cell classes convert their values and which changes they report. The
 * CellValues tests run tables of cases on cells made by hand, once for each decimal separator, and
 * count the reports arriving at the bare store's OnCellChange. The CellStore tests take cells from
 * a store with real columns and rows and compare the column and row pairs listed in reports. There
 * the position belongs to the store's last lookup, so the order of GetCell calls matters.
 */
#include "cells_fixture.h"
#include "controls/grid/model/cell_classes.h"
#include "platform/system/date_time_text.h"
#include "support/date_time.h"
#include "support/errors.h"
#include "support/format_settings.h"
#include "support/text_routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// The settings of a locale that writes decimals with a comma.
TFormatSettings CommaSettings()
{
    TFormatSettings settings;
    settings.DecimalSeparator = ",";
    settings.ThousandSeparator = ".";
    return settings;
}

// A read as text: "!" for a conversion error; "{d}" in expectations stands for the decimal separator.
std::string Read(const std::function<std::string()>& read)
{
    // Only a conversion error becomes "!"; any other exception passes through and fails the test.
    try {
        return read();
    } catch (const EConvertError&) {
        return "!";
    }
}

std::string Number(double value)
{
    char text[32];
    // %g keeps six significant digits, so 45358.375 reads as 45358.4. It follows the C locale and
    // not the global format settings, which is why numeric expectations are written with a point
    // in both runs.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string WithSeparator(std::string expected)
{
    // With the comma settings "2{d}5" becomes "2,5"; a text without the marker stays as it is.
    return ReplaceAll(expected, "{d}", GlobalFormatSettings().DecimalSeparator, false);
}

using TMake = std::function<std::unique_ptr<TCell>(TCells*)>;

// Hands out a factory instead of a cell, so each case starts with a new cell and carries nothing
// over from the one before.
template <typename TCellClass> TMake Make()
{
    return [](TCells* cells) { return std::make_unique<TCellClass>(cells); };
}

const TDateTime kMarch7At9 = 45358.375; // 2024-03-07 09:00

class CellValues : public testing::TestWithParam<const char*>
{
protected:
    // The parameter is turned into a string first, since comparing the bare pointers would not
    // compare the text. The settings are declared before the store and so are in place before any
    // cell exists.
    CellValues() : settings(std::string(GetParam()) == "," ? CommaSettings() : TFormatSettings())
    {
        bare.OnCellChange = [this](TObject*, int, int) { ++reportCount; };
    }

    TFormatSettingsGuard settings;
    // Has neither grid nor columns. The cells under test are not added to it; it only receives
    // their reports.
    TCells bare{nullptr, nullptr};
    int reportCount = 0;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, CellValues, testing::Values(".", ","));

TEST_P(CellValues, EachClassReadsItsValueAsEveryType)
{
    // Each row fills a new cell and lists what it reads as in every type. Floats round halves to
    // even as integers (2.5 gives 2, 3.5 gives 4), while the date-time -1.5 gives -1. As a date,
    // -1.5 is one day before 1899-12-30 with its half day counted forward: 1899-12-29 12:00.
    const struct
    {
        const char* what;
        TMake make;
        std::function<void(TCell&)> fill;
        // Expected reads are kept as text, so that a value and a failed conversion, "!", fit the
        // same field.
        std::string boolean, dateTime, floating, integer, text;
    } cases[] = {
        {"Boolean True", Make<TBooleanCell>(), [](TCell& c) { c.SetAsBoolean(true); }, "1", "0", "1", "1",
         "True"},
        {"Boolean False", Make<TBooleanCell>(), [](TCell&) {}, "0", "0", "0", "0", "False"},
        {"date-time", Make<TDateTimeCell>(), [](TCell& c) { c.SetAsDateTime(kMarch7At9); }, "0", "45358.4",
         "45358.4", "45358", "2024-03-07 09:00:00"},
        {"date-time -1.5", Make<TDateTimeCell>(), [](TCell& c) { c.SetAsFloat(-1.5); }, "0", "-1.5", "-1.5",
         "-1", "1899-12-29 12:00:00"},
        {"float 2.5", Make<TFloatCell>(), [](TCell& c) { c.SetAsFloat(2.5); }, "0", "2.5", "2.5", "2",
         "2{d}5"},
        {"float 3.5", Make<TFloatCell>(), [](TCell& c) { c.SetAsFloat(3.5); }, "0", "3.5", "3.5", "4",
         "3{d}5"},
        {"integer -5", Make<TIntegerCell>(), [](TCell& c) { c.SetAsInteger(-5); }, "0", "0", "-5", "-5",
         "-5"},
        {"integer 7", Make<TIntegerCell>(), [](TCell& c) { c.SetAsInteger(7); }, "1", "0", "7", "7", "7"},
        {"empty text", Make<TStringCell>(), [](TCell&) {}, "!", "0", "!", "!", ""},
        {"text 2.5", Make<TStringCell>(), [](TCell& c) { c.SetAsString(WithSeparator("2{d}5")); }, "1", "!",
         "2.5", "!", "2{d}5"},
        {"text TRUE", Make<TStringCell>(), [](TCell& c) { c.SetAsString("TRUE"); }, "1", "!", "!", "!",
         "TRUE"},
        {"text 12", Make<TStringCell>(), [](TCell& c) { c.SetAsString("12"); }, "1", "!", "12", "12", "12"},
        {"text date", Make<TStringCell>(), [](TCell& c) { c.SetAsString("2024-03-07"); }, "!", "45358", "!",
         "!", "2024-03-07"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TCell> cell = c.make(&bare);
        c.fill(*cell);
        // to_string turns the bool into an int, hence "1" and "0" in the table.
        EXPECT_EQ(Read([&] { return std::to_string(cell->AsBoolean()); }), c.boolean) << c.what;
        EXPECT_EQ(Read([&] { return Number(cell->AsDateTime()); }), c.dateTime) << c.what;
        EXPECT_EQ(Read([&] { return Number(cell->AsFloat()); }), c.floating) << c.what;
        EXPECT_EQ(Read([&] { return std::to_string(cell->AsInteger()); }), c.integer) << c.what;
        EXPECT_EQ(Read([&] { return cell->AsString(); }), WithSeparator(c.text)) << c.what;
    }
}

TEST_P(CellValues, WritesConvertOrFailWithoutAReport)
{
    // floor drops the time of day, and a date at midnight is written without a time.
    const std::string today = DateTimeToStr(std::floor(Now()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Unsuitable input does not always fail: "yes" makes a Boolean False and a junk date becomes
    // day 0, 1899-12-30, from which 3 counts on to 1900-01-02. Floats reject the separator of the
    // other locale in both runs. A write that leaves the default value, such as True into a float,
    // still counts as one report.
    const struct
    {
        const char* what;
        TMake make;
        std::function<void(TCell&)> write;
        std::string text; // "!" for a conversion error that leaves "before"
        // The text a cell must still show after a failed write; it matters only in rows whose text
        // is "!".
        std::string before = "";
    } cases[] = {
        {"Boolean from TRUE", Make<TBooleanCell>(), [](TCell& c) { c.SetAsString("TRUE"); }, "True"},
        {"Boolean from 1", Make<TBooleanCell>(), [](TCell& c) { c.SetAsString("1"); }, "True"},
        {"Boolean from yes", Make<TBooleanCell>(), [](TCell& c) { c.SetAsString("yes"); }, "False"},
        {"Boolean from 0", Make<TBooleanCell>(), [](TCell& c) { c.SetAsString("0"); }, "False"},
        {"Boolean from empty", Make<TBooleanCell>(), [](TCell& c) { c.SetAsString(""); }, "False"},
        {"Boolean from 0.5", Make<TBooleanCell>(), [](TCell& c) { c.SetAsFloat(0.5); }, "True"},
        {"Boolean from NaN", Make<TBooleanCell>(), [&](TCell& c) { c.SetAsFloat(nan); }, "True"},
        {"Boolean from -3", Make<TBooleanCell>(), [](TCell& c) { c.SetAsInteger(-3); }, "True"},
        {"Boolean from a date", Make<TBooleanCell>(), [](TCell& c) { c.SetAsDateTime(5); }, "False"},
        {"date from False", Make<TDateTimeCell>(), [](TCell& c) { c.SetAsBoolean(false); }, today},
        {"date from junk", Make<TDateTimeCell>(), [](TCell& c) { c.SetAsString("no date"); }, "1899-12-30"},
        {"date from text", Make<TDateTimeCell>(), [](TCell& c) { c.SetAsString("2024-03-07 09:00"); },
         "2024-03-07 09:00:00"},
        {"date from 3", Make<TDateTimeCell>(), [](TCell& c) { c.SetAsInteger(3); }, "1900-01-02"},
        {"float from True", Make<TFloatCell>(), [](TCell& c) { c.SetAsBoolean(true); }, "0"},
        {"float from text", Make<TFloatCell>(), [](TCell& c) { c.SetAsString(WithSeparator("2{d}5")); },
         "2{d}5"},
        {"float from the other separator", Make<TFloatCell>(),
         [](TCell& c) { c.SetAsString(GlobalFormatSettings().DecimalSeparator == "." ? "2,5" : "2.5"); }, "!",
         "0"},
        {"float from empty", Make<TFloatCell>(), [](TCell& c) { c.SetAsString(""); }, "!", "0"},
        {"integer from 2.5", Make<TIntegerCell>(), [](TCell& c) { c.SetAsFloat(2.5); }, "2"},
        {"integer from 3.5", Make<TIntegerCell>(), [](TCell& c) { c.SetAsFloat(3.5); }, "4"},
        {"integer from empty", Make<TIntegerCell>(), [](TCell& c) { c.SetAsString(""); }, "0"},
        {"integer from x", Make<TIntegerCell>(), [](TCell& c) { c.SetAsString("x"); }, "!", "0"},
        {"integer from True", Make<TIntegerCell>(), [](TCell& c) { c.SetAsBoolean(true); }, "1"},
        {"integer from a date", Make<TIntegerCell>(), [](TCell& c) { c.SetAsDateTime(5); }, "0"},
        {"text from True", Make<TStringCell>(), [](TCell& c) { c.SetAsBoolean(true); }, "True"},
        {"text from 2.5", Make<TStringCell>(), [](TCell& c) { c.SetAsFloat(2.5); }, "2{d}5"},
        {"text from 1e20", Make<TStringCell>(), [](TCell& c) { c.SetAsFloat(1e20); }, "1E20"},
        {"text from -7", Make<TStringCell>(), [](TCell& c) { c.SetAsInteger(-7); }, "-7"},
        {"text from a date", Make<TStringCell>(), [](TCell& c) { c.SetAsDateTime(kMarch7At9); },
         "2024-03-07 09:00:00"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TCell> cell = c.make(&bare);
        // All cases share one counter, so it starts again at 0 for each of them.
        reportCount = 0;
        if (c.text == "!") {
            // A failed write must throw before it touches the value or reports, so the old text
            // and a count of 0 are checked as well.
            EXPECT_THROW(c.write(*cell), EConvertError) << c.what;
            EXPECT_EQ(cell->AsString(), c.before) << c.what;
            EXPECT_EQ(reportCount, 0) << c.what;
        } else {
            c.write(*cell);
            EXPECT_EQ(cell->AsString(), WithSeparator(c.text)) << c.what;
            EXPECT_EQ(reportCount, 1) << c.what;
        }
    }
}

TEST_P(CellValues, ClearEmptiesTheValueAndReports)
{
    for (const TMake& make : {Make<TBooleanCell>(), Make<TDateTimeCell>(), Make<TFloatCell>(),
                              Make<TIntegerCell>(), Make<TStringCell>()}) {
        std::unique_ptr<TCell> cell = make(&bare);
        cell->SetAsInteger(1);
        // A new cell of the same class supplies the expected text, so no list of empty values per
        // class is needed.
        const std::string cleared = make(&bare)->AsString();
        // Reset after the write of 1, so that only the report of Clear is counted.
        reportCount = 0;
        cell->Clear();
        EXPECT_EQ(cell->AsString(), cleared) << cell->ClassName();
        EXPECT_EQ(reportCount, 1) << cell->ClassName();
    }
}

// --- Looks, lock and position --------------------------------------------------------------------------

TEST_F(CellStore, ANewCellHasTheColumnsLooksAndReportsItsFirstChange)
{
    TGxCustomColumn* column = AddColumn(ctString);
    column->SetColor(clAqua);
    column->Font()->SetColor(clMaroon);
    column->Font()->SetStyle(fsBold);
    store.AddRow(1);
    // Neither dressing the column nor adding the row counts as a cell change; the first report
    // comes from the cell's own SetColor below.
    EXPECT_TRUE(reports.empty());

    TCell* cell = store.GetCell(0, 0);
    EXPECT_FALSE(cell->Locked());
    EXPECT_EQ(cell->Color(), clAqua);
    EXPECT_EQ(cell->TextColor(), clMaroon);
    EXPECT_EQ(cell->FontStyle(), TFontStyles(fsBold));
    cell->SetColor(clRed);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(CellStore, ALockedCellReportsValueChangesOnly)
{
    AddColumn(ctString);
    store.AddRow(1);
    TCell* cell = store.GetCell(0, 0);
    // Sorted before locking, so that the checks can tell a change that keeps the sort order valid
    // from one that drops it.
    store.SortColumn(0, stAlphabetic, skAscending, false);
    cell->SetLocked(true);
    cell->SetColor(clRed);
    cell->SetTextColor(clBlue);
    cell->SetFontStyle(fsItalic);
    cell->SetHint("a hint");
    // Changing the looks or the hint of a locked cell is silent and keeps the store sorted. The
    // hint is stored all the same: the lock holds back the report, not the write.
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(store.Sorted());
    EXPECT_EQ(cell->Hint(), "a hint");

    cell->SetAsString("value");
    cell->SetEmpty(true);
    // One report for the value and one for the empty flag; value changes get through the lock and
    // end the sorted state.
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_TRUE(cell->Empty());
    EXPECT_FALSE(store.Sorted());
}

TEST_F(CellStore, ACellIsWhereItsStoreLastLookedItUp)
{
    AddColumn(ctString);
    AddColumn(ctAutoInc);
    store.AddRow(5);
    TCell* counter = store.GetCell(1, 4);
    EXPECT_EQ(counter->ColumnIndex(), 1);
    EXPECT_EQ(counter->RowIndex(), 4);
    // The counter's value is its row index plus one, so row 4 reads as 5.
    EXPECT_EQ(counter->AsInteger(), 5);
    EXPECT_EQ(counter->AsString(), "5");

    counter->SetAsString("99"); // nothing stored, still reported
    EXPECT_EQ(counter->AsInteger(), 5);
    counter->Clear(); // nothing at all
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{1, 4}}));

    // The grid is asked about the position of the last lookup, whichever cell asks.
    TCell* text = store.GetCell(0, 1);
    // This lookup moves the store's position to column 1, row 2, and the result itself isn't
    // needed. The text cell, fetched from (0, 1), now asks the grid about (1, 2).
    store.GetCell(1, 2);
    EXPECT_EQ(text->ActualColor(), clYellow);
    EXPECT_EQ(cellsGrid.Asked, std::make_pair(1, 2));
    EXPECT_EQ(text->ActualFontColor(), clNavy);
    EXPECT_EQ(text->DisplayText(), "cell 1,2");
    EXPECT_TRUE(text->Highlighted());
    // The counter was fetched from row 4 and read as 5 before; after the lookup of row 2 it reads
    // as 2 + 1 = 3. A cell must therefore be looked up again right before its position is relied
    // on.
    EXPECT_EQ(counter->AsInteger(), 3);
}
