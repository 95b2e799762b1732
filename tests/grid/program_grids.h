/*
 * Builds two ready-made grids and makes repeatable random records for the larger one.
 * SetUpFileList adds columns in the order the index constants describe, and FillFileList writes
 * cells by those same constants, so the grid must be set up before it is filled. The caption
 * arrays, the constants, the record sizes and the fill loops all rely on 14 texts and 13 numbers
 * and have to change together.
 */
#pragma once

// The two grids of the program's windows set up as the windows set them up: the file list (29 typed
// columns, flat headers with the KV_ colours, full-row multi-selection, sorting, footer) and the media
// information list (two read-only auto-size text columns). Shared by the grid's tests and its benchmark.

#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/column_kinds/image_column.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/image_list.h"
#include "support/system_colors.h"

#include <random>
#include <string>
#include <vector>

namespace program_grids {

// These 14 captions become columns 2 to 15. "File name" has to stay first: it gets the wider
// column by its text and the file count footer by its position.
inline const char* const kTextColumns[] = {"File name",   "Directory",  "Status", "Format",     "Video codec",
                                           "Audio codec", "Resolution", "Aspect", "Frame rate", "Duration",
                                           "Channels",    "Sampling",   "Title",  "Comment"};
// These 13 captions become columns 16 to 28. "Size" has to stay first, because the sum footer goes
// to the first number column.
inline const char* const kNumberColumns[] = {
    "Size",         "Video bitrate", "Audio bitrate", "Width", "Height",   "Frames", "Streams",
    "Audio tracks", "Subtitles",     "Bit depth",     "Index", "Rotation", "Year"};
constexpr int kCheckColumn = 0;
constexpr int kIconColumn = 1;
constexpr int kFirstTextColumn = 2;
// 2 + 14 = 16, where 14 is the length of kTextColumns written out by hand.
constexpr int kFirstNumberColumn = kFirstTextColumn + 14;
// 16 + 13 = 29, where 13 is the length of kNumberColumns. A caption added without changing these
// sums would shift the later columns away from their constants.
constexpr int kColumnCount = kFirstNumberColumn + 13;

// A 16-pixel film icon.
inline TCustomImageList* MakeFileIcons(TComponent* owner)
{
    auto* icons = new TCustomImageList(owner);
    icons->SetWidth(16);
    icons->SetHeight(16);
    TBitmap icon(16, 16, pf24bit);
    TCanvas& c = *icon.Canvas();
    c.Brush()->SetColor(0x3F7FBF);
    c.FillRect({0, 0, 16, 16});
    c.Brush()->SetColor(0xFFFFFF);
    // Draws the film's holes: 2 by 2 white squares from rows 2, 6, 10 and 14 at both sides.
    // FillRect leaves out the right and bottom edge, so the last square ends on row 15, inside the
    // icon.
    for (int y = 2; y < 16; y += 4) {
        c.FillRect({1, y, 3, y + 2});
        c.FillRect({13, y, 15, y + 2});
    }
    icons->Add(&icon, nullptr);
    return icons;
}

// Makes a column of the given kind and appends it, so the order of the calls decides the column
// indexes. It returns the exact type, which lets the caller set properties that only this kind
// has, such as an image column's images.
template <typename Column>
Column* AddColumn(TDataGrid* grid, TComponent* owner, const std::string& caption, int width)
{
    auto* column = new Column(owner);
    column->Header()->SetCaption(caption);
    column->SetWidth(width);
    grid->Columns()->AddColumn(column);
    return column;
}

// The main window's file list.
inline void SetUpFileList(TDataGrid* grid, TComponent* owner)
{
    grid->Font()->SetName("DejaVu Sans");
    grid->Font()->SetSize(8);
    grid->SetOptions({goFooter, goGrid, goHeader, goIndicator, goMultiSelect, goRowMoving, goSelectFullRow});
    grid->SetHeaderStyle(hsFlatBorders);
    grid->SetRowSize(20);
    grid->SetHeaderSize(22);
    grid->SetAppearanceOptions({aoHideFocus});
    grid->SetSortedStyle(soDarker);
    grid->SetSelectionColor(10021624);
    grid->SetInactiveSelectionColor(15066597);
    grid->SetHighlightedTextColor(clBlack);
    grid->SetKV_IndicatorHotBackground(4741224);
    grid->SetKV_IndicatorHotTriangle(377314);
    grid->SetKV_IndicatorColumnGridSelected(6914443);
    // The check box column comes first and the icon column second, to match kCheckColumn and
    // kIconColumn.
    auto* active = AddColumn<TGxCheckBoxColumn>(grid, owner, "", 22);
    active->SetAlignment(taCenter);
    auto* icon = AddColumn<TGxImageColumn>(grid, owner, "", 22);
    icon->SetImages(MakeFileIcons(owner));
    // The caption is turned into a std::string so that the texts are compared and not the two
    // pointers.
    for (const char* caption : kTextColumns)
        AddColumn<TGxTextColumn>(grid, owner, caption, caption == std::string("File name") ? 180 : 90);
    for (const char* caption : kNumberColumns) {
        auto* number = AddColumn<TGxNumberColumn>(grid, owner, caption, 70);
        number->SetAlignment(taRightJustify);
        number->Header()->SetAlignment(taRightJustify);
    }
    // Runs once all columns exist, since it reaches them by index. Sorting is added to the options
    // each kind already has instead of replacing them.
    for (int index = 0; index < kColumnCount; ++index)
        grid->Columns()->GetItem(index)->SetOptions(grid->Columns()->GetItem(index)->Options() + coCanSort);
    TColumnFooter* files = grid->Columns()->GetItem(kFirstTextColumn)->Footer();
    files->SetFormulaKind(fkCount);
    files->SetTextBefore("Files: ");
    TColumnFooter* size = grid->Columns()->GetItem(kFirstNumberColumn)->Footer();
    size->SetFormulaKind(fkSum);
    size->SetAlignment(taRightJustify);
}

// A record of the file list as the window prepares it before filling the grid.
struct TFileRecord
{
    // FillFileList reads 14 texts and 13 numbers from every record without checking the sizes, so
    // a record built by hand needs at least that many.
    bool active = true;
    std::vector<std::string> texts;
    std::vector<int> numbers;
};

// Seeded records with texts of 8 to 60 characters.
inline std::vector<TFileRecord> MakeFileRecords(int count, uint32_t seed = 7)
{
    // The same seed gives the same records on every run with the same standard library. All values
    // come from this one generator, so an added, removed or reordered draw changes everything
    // after it.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> length(8, 60);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> number(0, 2000000);
    std::vector<TFileRecord> records(static_cast<size_t>(count));
    for (TFileRecord& record : records) {
        // True unless the drawn number divides by 3, so about two records in three are active.
        record.active = number(random) % 3 != 0;
        for (int i = 0; i < 14; ++i) {
            // The text starts as blanks, so the test for a blank below holds for each character
            // and the first draw decides: 0 to 2 of 26 keeps the blank, anything else takes a
            // second draw for the letter. A second draw of 4 gives 'e'.
            std::string text(static_cast<size_t>(length(random)), ' ');
            for (char& ch : text)
                ch = static_cast<char>((ch == ' ' && letter(random) < 3) ? ' ' : 'a' + letter(random));
            record.texts.push_back(std::move(text));
        }
        for (int i = 0; i < 13; ++i)
            record.numbers.push_back(number(random));
    }
    return records;
}

// One row per record, as the window fills the list: inside one update bracket.
inline void FillFileList(TDataGrid* grid, const std::vector<TFileRecord>& records)
{
    grid->BeginUpdate();
    for (const TFileRecord& record : records) {
        // The cells are addressed by the row index that AddRow returns, so the grid may already
        // hold rows.
        const int row = grid->AddRow(1);
        grid->Cell(kCheckColumn, row)->SetAsBoolean(record.active);
        // Index 0 is the single picture that MakeFileIcons puts in the list.
        grid->Cell(kIconColumn, row)->SetAsInteger(0);
        for (int i = 0; i < 14; ++i)
            grid->Cell(kFirstTextColumn + i, row)->SetAsString(record.texts[static_cast<size_t>(i)]);
        for (int i = 0; i < 13; ++i)
            grid->Cell(kFirstNumberColumn + i, row)->SetAsInteger(record.numbers[static_cast<size_t>(i)]);
    }
    grid->EndUpdate(true);
}

// The media information window's list: two read-only text columns that share the width and show a text
// that does not fit whole over its cell.
inline void SetUpMediaList(TDataGrid* grid, TComponent* owner)
{
    grid->Font()->SetName("DejaVu Sans");
    grid->Font()->SetSize(8);
    grid->SetOptions({goDisableColumnMoving, goGrid, goHeader, goSelectFullRow});
    grid->SetHeaderStyle(hsFlatBorders);
    grid->SetRowSize(18);
    grid->SetHeaderSize(20);
    grid->SetKV_HeaderGrid(10066329);
    grid->SetReadOnly(true);
    for (const char* caption : {"Property", "Value"}) {
        auto* column = AddColumn<TGxTextColumn>(grid, owner, caption, 150);
        // Adds to the default options of the text column, so those stay in force.
        column->SetOptions(column->Options() + coAutoSize + coShowTextFitHint);
    }
}

} // namespace program_grids
