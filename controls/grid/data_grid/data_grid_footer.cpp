// Footer values: every formula walks the rows that take part (visible ones when asked, and those that
// OnCalculateRow accepts) in the same way.

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "platform/gui/core/locale_compare.h"
#include "platform/system/float_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Calculates the column footers. CalculateFooter goes through the columns, FooterValue walks the
// rows that TakesPart admits, and the result passes OnFooterCalculate before it becomes the
// caption and the formula value. Distinct texts are gathered during the walk and counted here at
// the end; they are sorted first because std::unique drops only neighbouring equals, and both
// steps must compare in the same way.
int CountDistinctTexts(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end(),
              [](const std::string& a, const std::string& b) { return LocaleCompareText(a, b) < 0; });
    const auto last = std::unique(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return LocaleCompareText(a, b) == 0;
    });
    return static_cast<int>(last - texts.begin());
}

} // namespace

bool TDataGrid::TakesPart(int row, bool visibleOnly)
{
    // OnCalculateRow's side is not asked about a row that the visibility test has already ruled
    // out.
    return (!visibleOnly || GetRowVisible(row)) && DoCalculateRow(row);
}

double TDataGrid::FooterValue(TGxCustomColumn* column, bool visibleOnly)
{
    const int col = column->Index();
    const TFormulaKind kind = column->Footer()->FormulaKind();
    double value = 0;
    // A custom formula comes from the handler alone: no row is walked, and the value stays 0 if
    // nothing sets it.
    if (kind == fkCustom) {
        Raise(OnColumnFooterValue, col, value);
        return value;
    }
    std::vector<std::string> texts;
    int count = 0;
    for (int row = 0; row < RowCount(); ++row) {
        if (!TakesPart(row, visibleOnly))
            continue;
        if (kind == fkDistinct) {
            texts.push_back(GetCells(col, row));
        } else if (kind != fkCount) {
            const double cell = GetCell(col, row)->AsFloat();
            // The first row that takes part seeds the extreme. Starting from 0 instead would make
            // the maximum of -5 and -2 come out as 0 rather than -2.
            if (count == 0 && (kind == fkMaximum || kind == fkMinimum))
                value = cell;
            else if (kind == fkSum || kind == fkAverage)
                value += cell;
            else if (kind == fkMaximum)
                value = std::max(value, cell);
            else if (kind == fkMinimum)
                value = std::min(value, cell);
        }
        ++count;
    }
    if (kind == fkDistinct)
        return CountDistinctTexts(std::move(texts));
    if (kind == fkCount)
        return count;
    // The divisor is the number of rows that took part: for 2, 4 and a refused 9 the result is 3.
    // With none accepted it is 0, which avoids a division by zero.
    if (kind == fkAverage)
        return count > 0 ? value / count : 0;
    return value;
}

void TDataGrid::CalculateFooter(bool visibleOnly)
{
    const int rows = visibleOnly ? VisibleRows() : RowCount();
    for (int index = 0; index < Columns()->Count(); ++index) {
        TGxCustomColumn* column = Columns()->GetItem(index);
        TColumnFooter* footer = column->Footer();
        if (footer->FormulaKind() == fkNone)
            continue;
        // Without rows the footer shows 0 for whatever formula it has, and neither footer event is
        // raised.
        if (rows == 0) {
            footer->SetCaption("0");
            footer->SetFormulaValue(0);
            continue;
        }
        double value = FooterValue(column, visibleOnly);
        // The handler may change the value, so it runs before the caption and the formula value
        // are written.
        Raise(OnFooterCalculate, index, value);
        footer->SetCaption(FloatToStr(value));
        footer->SetFormulaValue(value);
    }
}
