/*
 * Changes and reads back how the file list's grid looks; the state lives in the grid and its
 * columns, none of it here. PrepareFileListLooks takes its colours from columns that already
 * exist, so it runs after they are made. ApplyFileListLooks goes through the single setters, and
 * ReadFileListLooks collects the same eight values from the grid, so a layout that was read can be
 * applied again.
 */
#include "app/main/file_list/file_list_looks.h"

#include "app/kit/updating_controls.h"
#include "app/main/file_list/file_list_columns.h"
#include "controls/grid/column_kinds/image_column.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/column_kinds/image_column.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/data_grid/data_grid.h"
#include "engine/forms/window_routines.h"
#include "platform/gui/graphics/font_families.h"

namespace {

constexpr int LargeGridFontSize = 14;
constexpr int HeaderHeightSmallFont = 22;
constexpr int HeaderHeightLargeFont = 34;
constexpr TColor FixedPartsLines = 0xC8C8C8; // RGB 200, 200, 200

} // namespace

void PrepareFileListLooks(TDataGrid& grid, const TFileListColumns& columns)
{
    TUpdatingControlsScope updating;
    grid.SetKV_HeaderGrid(FixedPartsLines);
    grid.SetKV_IndicatorColumnGrid(FixedPartsLines);
    grid.SetKV_CornerBoxTopBorder(FixedPartsLines);
    grid.SetKV_CornerBoxBottomBorder(FixedPartsLines);
    // This colour and the header colour below are read before the loop recolours headers and
    // footers.
    const TColor footer = columns.colIcon->Footer()->Color();
    grid.SetKV_FooterAreaSplitter(footer);
    grid.SetKV_FooterBorder(footer);
    const TColor header = columns.colNo->Header()->Color();
    grid.SetKV_CornerBoxTop(header);
    grid.SetKV_CornerBoxBottom(header);
    grid.SetKV_IndicatorColumnBackground(header);
    for (TGxCustomColumn* column : columns.All()) {
        column->Header()->SetColor(header);
        if (column->Footer()->Color() == clNone)
            column->Footer()->SetColor(footer);
    }
    const GridLayout defaults;
    SetGridFont(grid, ResolveFontFamily(defaults.FontName), defaults.FontSize);
}

void SetFileListFontName(TDataGrid& grid, const std::string& fontName)
{
    // The columns have fonts of their own, so they are set along with the grid's;
    // ReadFileListLooks reads the name back from the grid's.
    grid.Font()->SetName(fontName);
    TGxColumns& columns = *grid.Columns();
    for (int i = 0; i < columns.Count(); ++i)
        columns.Items(i)->Font()->SetName(fontName);
}

void SetFileListFontSize(TDataGrid& grid, int fontSize)
{
    SetGridFont(grid, grid.Font()->Name(), fontSize);
    // The size is read back from the grid's font: 13 gives a header of 22, 14 one of 34.
    grid.SetHeaderSize(grid.Font()->Size() < LargeGridFontSize ? HeaderHeightSmallFont
                                                               : HeaderHeightLargeFont);
}

void SetFileListRowHeight(TDataGrid& grid, int rowHeight)
{
    grid.SetRowSize(rowHeight);
    grid.BeginUpdate();
    for (int row = 0; row < grid.RowCount(); ++row)
        grid.SetRowHeight(row, rowHeight);
    grid.EndUpdate(true);
}

void SetFileListOption(TDataGrid& grid, TGridOption option, bool present)
{
    // The whole set is copied, changed and put back, so the other options keep their state.
    TGridOptions options = grid.Options();
    if (present)
        options += option;
    else
        options -= option;
    grid.SetOptions(options);
}

GridLayout ReadFileListLooks(const TDataGrid& grid, GridLayout layout)
{
    layout.FontName = grid.Font()->Name();
    layout.FontSize = grid.Font()->Size();
    layout.RowHeight = grid.RowSize();
    const TGridOptions options = grid.Options();
    layout.GridLines = options.Contains(goGrid);
    layout.RowIndicator = options.Contains(goIndicator);
    layout.Footer = options.Contains(goFooter);
    layout.RowMoving = options.Contains(goRowMoving);
    // The grid's option forbids moving while the layout's flag permits it, hence the negation here
    // and in ApplyFileListLooks.
    layout.ColumnMoving = !options.Contains(goDisableColumnMoving);
    return layout;
}

void ApplyFileListLooks(TDataGrid& grid, const GridLayout& layout)
{
    SetGridFont(grid, ResolveFontFamily(layout.FontName), layout.FontSize);
    // The font size is passed a second time for the sake of the header height, which this call
    // picks to go with it.
    SetFileListFontSize(grid, layout.FontSize);
    SetFileListRowHeight(grid, layout.RowHeight);
    SetFileListOption(grid, goGrid, layout.GridLines);
    SetFileListOption(grid, goIndicator, layout.RowIndicator);
    SetFileListOption(grid, goFooter, layout.Footer);
    SetFileListOption(grid, goRowMoving, layout.RowMoving);
    SetFileListOption(grid, goDisableColumnMoving, !layout.ColumnMoving);
}
