/*
 * Sorts small text columns through the store and checks the resulting order, the number of
 * comparisons spent and the sort state left behind. The fixture's comparison handler counts its
 * calls, so a count of zero after a sort shows that the rows were merely reversed or needed no
 * work, while a positive count shows a full sort. A test therefore resets the counter just before
 * the sort it judges. Row records carry numbers that identify the rows, which lets the tests
 * follow a row even when its text is the same as another's.
 */
#include "cells_fixture.h"
#include "controls/grid/model/cell_order.h"
#include "platform/gui/core/locale_compare.h"
#include "support/errors.h"

#include <algorithm>
#include <random>
#include <set>

namespace {

class CellSort : public CellStore
{
protected:
    // Column 0 is the one mostly sorted; column 1 shows whether the other cells travel with their
    // rows. The fixed seed makes the order of equal keys repeatable from run to run.
    CellSort()
    {
        AddColumn(ctString);
        AddColumn(ctString);
        store.SeedSortGenerator(7);
        // Custom comparisons compare the first letters and are counted.
        store.OnCompare = [this](TObject*, TCell* first, TCell* second, int& compare) {
            ++comparisons;
            compare = first->AsString().compare(second->AsString());
        };
    }
    // The collation locale is set by a free function and not on the store, so it would outlive the
    // test that chose it.
    ~CellSort() override { SetCollationLocale(""); }

    // Replaces all rows, sorts them by column 0 and returns its texts from top to bottom. Clearing
    // first matters because FillTexts appends to the rows already there.
    std::vector<std::string> Sorted(const std::vector<std::string>& texts, TSortType type,
                                    TSortKind kind = skAscending)
    {
        store.ClearRows();
        FillTexts(0, texts);
        store.SortColumn(0, type, kind, false);
        return Texts(0);
    }

    int comparisons = 0;
};

using Texts_ = std::vector<std::string>;

} // namespace

TEST_F(CellSort, EachRuleOrdersTheTextsItsWay)
{
    // The accented letter in the cases depends on this: stUnicodeAlphabetic puts it between B and
    // z, while stAlphabetic puts it after z, whatever the locale.
    SetCollationLocale("en_US");
    const struct
    {
        TSortType type;
        Texts_ texts;
        Texts_ sorted;
    } cases[] = {
        {stAlphabetic, {"b", "a", "c"}, {"a", "b", "c"}},
        {stAlphabetic, {"a", "B", "\xC3\xA9", "z"}, {"B", "a", "z", "\xC3\xA9"}}, // code points
        {stCaseInsensitive, {"B", "c", "a"}, {"a", "B", "c"}},
        {stCaseInsensitive, {"abc", "B", "Ab", "a"}, {"a", "Ab", "abc", "B"}}, // a start comes first
        {stUnicodeAlphabetic, {"z", "\xC3\xA9", "B", "a"}, {"a", "B", "\xC3\xA9", "z"}},
        {stNumeric, {"10", "x", "9", "2.5"}, {"2.5", "9", "10", "x"}},
        {stBoolean, {"True", "0"}, {"0", "True"}},
        {stDate,
         {"2024-03-07", "1999-12-31 23:00", "", "2024-03-06"},
         {"", "1999-12-31 23:00", "2024-03-06", "2024-03-07"}},
        {stIP,
         {"10.0.0.10", "10.0.0.2", "9.255.255.255", "10.0.0.1", ""},
         {"", "9.255.255.255", "10.0.0.1", "10.0.0.2", "10.0.0.10"}},
        {stCustom, {"b", "c", "a"}, {"a", "b", "c"}},
        {stNatural,
         {"clip_10.mp4", "Clip_2.mp4", "clip_1.mp4", "clip_02.mp4", "b"},
         {"b", "clip_1.mp4", "clip_02.mp4", "Clip_2.mp4", "clip_10.mp4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sorted(c.texts, c.type), c.sorted) << c.type;
    EXPECT_EQ(Sorted({"b", "c", "a"}, stCustom, skDescending), Texts_({"c", "b", "a"}));

    store.OnCompare = nullptr; // without a handler every row is equal: all stay, in some order
    Texts_ all = Sorted({"x", "y", "z", "x"}, stCustom);
    // Put in order here because the test may only rely on which texts remain, not on where equal
    // rows end up.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, Texts_({"x", "x", "y", "z"}));
}

TEST_F(CellSort, IpAddressesArePartByPart)
{
    const TIpAddress address = ReadIpAddress("192.168.1.20");
    EXPECT_EQ(std::vector<unsigned>(address.Parts, address.Parts + 4),
              std::vector<unsigned>({192, 168, 1, 20}));
    // Words ahead of the number do not shift the parts: the 1 behind the first dot still lands in
    // Parts[1].
    EXPECT_EQ(ReadIpAddress("host 10.1").Parts[1], 1u);
    // No number at all, an empty part, a fifth part and a lone dot are each refused with an
    // exception.
    for (const char* bad : {"abc", "1..2", "1.2.3.4.5", "."})
        EXPECT_THROW(ReadIpAddress(bad), EConvertError) << bad;
}

TEST_F(CellSort, TheOtherWayRoundOnlyReversesWhileNothingChanged)
{
    EXPECT_EQ(Sorted({"b", "a", "c"}, stCustom), Texts_({"a", "b", "c"}));
    EXPECT_GT(comparisons, 0);
    EXPECT_EQ(store.SortIndex(), 0);
    EXPECT_EQ(store.SortKind(), skAscending);

    // Same column, same rule, opposite kind and nothing changed since: the rows can be turned
    // round without asking the handler once.
    comparisons = 0;
    store.SortColumn(0, stCustom, skDescending, false);
    EXPECT_EQ(Texts(0), Texts_({"c", "b", "a"}));
    EXPECT_EQ(Texts(1), Texts_({"", "", ""}));
    // FillTexts numbered b, a and c as 1, 2 and 3, so c on top brings the 3.
    EXPECT_EQ(DataOf(store.GetRow(0)), 3); // the row records went along
    EXPECT_EQ(comparisons, 0);

    // Any of these makes the next sort a full one.
    const struct
    {
        const char* what;
        std::function<void()> change;
        int column;
        TSortKind kind;
        bool resort;
    } fullSorts[] = {
        {"the same kind again", [] {}, 0, skAscending, false},
        {"asked to resort", [] {}, 0, skDescending, true},
        {"another column", [] {}, 1, skDescending, false},
        {"a value changed", [&] { store.GetCell(1, 0)->SetAsString("x"); }, 0, skDescending, false},
        {"a colour changed", [&] { store.GetCell(1, 1)->SetColor(clRed); }, 0, skDescending, false},
        {"a hint changed", [&] { store.GetCell(1, 2)->SetHint("h"); }, 0, skDescending, false},
    };
    for (const auto& c : fullSorts) {
        // Forcing a full ascending sort gives each case the same starting state, whatever the case
        // before it sorted or changed. The changes touch column 1 only, so even an edit outside
        // the sorted column rules out the reversal.
        store.SortColumn(0, stCustom, skAscending, true);
        c.change();
        comparisons = 0;
        store.SortColumn(c.column, stCustom, c.kind, c.resort);
        EXPECT_GT(comparisons, 0) << c.what;
    }
}

// The date sort fails on a text it can't convert. Sorted() then turns false, but index, kind and
// row order still describe the last sort that succeeded.
TEST_F(CellSort, AFailedSortLeavesTheRowsUnsortedAndTheSortStateAsItWas)
{
    FillTexts(0, {"b", "a", "c"});
    // Only row 1 is unreadable; rows 0 and 2 get 2024-03-01 and 2024-03-03.
    for (int row = 0; row < 3; ++row)
        store.GetCell(1, row)->SetAsString(row == 1 ? "not a date" : "2024-03-0" + std::to_string(row + 1));
    store.SortColumn(0, stCustom, skAscending, false);
    ASSERT_EQ(Texts(0), Texts_({"a", "b", "c"}));

    EXPECT_THROW(store.SortColumn(1, stDate, skDescending, false), EConvertError);
    // Index 0 and skAscending remain, so the next descending sort of column 0 looks like a mere
    // reversal; this flag is what tells it apart.
    EXPECT_FALSE(store.Sorted());
    EXPECT_EQ(store.SortIndex(), 0);
    EXPECT_EQ(store.SortKind(), skAscending);
    EXPECT_EQ(Texts(0), Texts_({"a", "b", "c"}));

    // So sorting the first column the other way is a full sort, never a reversal of an unknown order.
    comparisons = 0;
    store.SortColumn(0, stCustom, skDescending, false);
    EXPECT_GT(comparisons, 0);
    EXPECT_EQ(Texts(0), Texts_({"c", "b", "a"}));
}

TEST_F(CellSort, EmptyAndSingleRowStoresAreSortedAtOnce)
{
    store.SortColumn(0, stCustom, skAscending, false);
    EXPECT_TRUE(store.Sorted());
    FillTexts(0, {"only"});
    // Even with a resort demanded, one row leaves nothing to compare.
    store.SortColumn(0, stCustom, skDescending, true);
    EXPECT_TRUE(store.Sorted());
    EXPECT_EQ(comparisons, 0);
    EXPECT_EQ(Texts(0), Texts_({"only"}));
}

TEST_F(CellSort, TheSameSeedGivesTheSameOrderOfEqualKeys)
{
    const Texts_ texts = {"k", "k", "k", "k", "k", "k", "k", "k"};
    // Returns the row numbers from top to bottom after sorting eight equal keys; the texts alone
    // could not show a different order. Seeding right before the sort keeps draws made by earlier
    // sorts out of the result.
    const auto orderWithSeed = [&](uint32_t seed) {
        store.ClearRows();
        FillTexts(0, texts);
        store.SeedSortGenerator(seed);
        store.SortColumn(0, stAlphabetic, skAscending, false);
        std::vector<intptr_t> order;
        for (int row = 0; row < store.RowCount(); ++row)
            order.push_back(DataOf(store.GetRow(row)));
        return order;
    };
    EXPECT_EQ(orderWithSeed(11), orderWithSeed(11));
}

// A comparison that contradicts itself (a random answer every time) must neither lead the sort out of
// the rows nor lose or repeat a row.
TEST_F(CellSort, AnInconsistentComparisonStaysWithinTheRows)
{
    std::mt19937 answers(2024);
    std::set<const TCell*> valid;
    // Set in the handler and asserted after the sort, since an ASSERT inside the lambda would only
    // leave the lambda and let the sort run on.
    bool strayCell = false;
    store.OnCompare = [&](TObject*, TCell* first, TCell* second, int& compare) {
        strayCell = strayCell || !valid.contains(first) || !valid.contains(second);
        // The remainders 0, 1 and 2 become -1, 0 and 1: less, equal and greater.
        compare = static_cast<int>(answers() % 3) - 1;
    };
    for (uint32_t seed = 0; seed < 200; ++seed) {
        // Row counts run from 0 to 39, five times each over the 200 seeds, so empty and single-row
        // stores are covered too.
        const int rows = static_cast<int>(seed % 40);
        store.ClearRows();
        store.AddRow(rows);
        valid.clear();
        for (int row = 0; row < rows; ++row) {
            store.GetRow(row)->SetData(reinterpret_cast<void*>(static_cast<intptr_t>(row)));
            // The row number is kept twice, in the row record and in column 1, so that a cell
            // parted from its record shows up after the sort.
            store.GetCell(1, row)->SetAsInteger(row);
            // Gathered anew each round, because the cells of the round before went with ClearRows.
            valid.insert(store.GetCell(0, row));
        }
        store.SeedSortGenerator(seed);
        store.SortColumn(0, stCustom, seed % 2 ? skAscending : skDescending, true);
        ASSERT_FALSE(strayCell) << "seed " << seed;
        std::vector<intptr_t> seen;
        for (int row = 0; row < rows; ++row) {
            seen.push_back(DataOf(store.GetRow(row)));
            ASSERT_EQ(store.GetCell(1, row)->AsString(), std::to_string(seen.back())) << "seed " << seed;
        }
        // Once put in order, the numbers must be exactly 0 to rows - 1; a lost row leaves a gap
        // and a repeated one a duplicate.
        std::sort(seen.begin(), seen.end());
        for (int row = 0; row < rows; ++row)
            ASSERT_EQ(seen[static_cast<size_t>(row)], row) << "seed " << seed;
    }
}
