/*
 * Builds the file list's columns on a grid and carries their widths, places and visibility to and
 * from a layout record. CreateFileListColumns makes the columns through small factories, which
 * share the naming, the caption and the sort option, and ends by applying the default layout.
 * Reading and applying a layout both go through ByName, so the component name given at creation is
 * the key that ties a column to its layout entry. ByName, All and Footed use the struct's pointers
 * as they are, so CreateFileListColumns has to fill them first.
 */
#include "app/main/file_list/file_list_columns.h"

#include "app/model/file_list_number_texts.h"
#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/column_kinds/image_column.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"

#include <algorithm>
#include <numeric>

namespace {

// Makes one column of the given type. The name is what ByName looks for later, while the caption
// may be replaced. coCanSort is added to the options the column type starts with, so these stay in
// force.
template <typename Column>
Column* MakeFileListColumn(TDataGrid* grid, TComponent* owner, const char* name, const char* caption)
{
    auto* column = new Column(owner);
    column->SetName(name);
    column->Header()->SetCaption(caption);
    column->SetOptions(column->Options() + coCanSort);
    grid->Columns()->AddColumn(column);
    return column;
}

TGxTextColumn* MakeTextColumn(TDataGrid* grid, TComponent* owner, const char* name, const char* caption,
                              TSortType sortType = stAlphabetic)
{
    auto* column = MakeFileListColumn<TGxTextColumn>(grid, owner, name, caption);
    column->SetSortType(sortType);
    return column;
}

// A number column: centred, "0" in new rows, shown through one of the number cell formats.
TGxNumberColumn* MakeNumberColumn(TDataGrid* grid, TComponent* owner, const char* name, const char* caption,
                                  TNumberCellFormat format)
{
    auto* column = MakeFileListColumn<TGxNumberColumn>(grid, owner, name, caption);
    column->SetAlignment(taCenter);
    column->SetDefaultValue("0");
    column->SetSortType(stNumeric);
    // The format is captured by value, since the handler runs after this function has returned. It
    // rewrites the text it is handed, so cells can be written as plain numbers.
    column->OnGetDrawText = [format](TObject*, std::string& text) { text = NumberCellText(format, text); };
    return column;
}

} // namespace

// The braces must list exactly FileListColumnCount pointers: one too many does not compile, but
// one too few leaves a null at the end, which ByName would dereference.
std::array<TGxCustomColumn*, FileListColumnCount> TFileListColumns::All() const
{
    return {colNo,
            colActive,
            colIcon,
            colFileName,
            colDirectory,
            colSize,
            colDuration,
            colVideo,
            colVideoCodec,
            colVideoCodecID,
            colVideoProfile,
            colVideoBitrate,
            colVideoWidth,
            colVideoHeight,
            colVideoResolution,
            colVideoDisplayAspect,
            colVideoFPS,
            colVideoBpp,
            colVideoScanType,
            colVideoStreamSize,
            colAudio,
            colAudioCodec,
            colAudioCodecID,
            colAudioProfile,
            colAudioBitrate,
            colAudioChannels,
            colAudioSampling,
            colAudioStreamSize,
            colStatus};
}

// A column dropped here without lowering the 10 leaves a null for CreateFileListColumns to
// dereference. SetFooterTexts in the view fills the footers of these same columns.
std::array<TGxCustomColumn*, 10> TFileListColumns::Footed() const
{
    return {colNo,       colActive,          colSize,         colDuration,       colVideoBitrate, colVideoFPS,
            colVideoBpp, colVideoStreamSize, colAudioBitrate, colAudioStreamSize};
}

TGxCustomColumn* TFileListColumns::ByName(std::string_view name) const
{
    for (TGxCustomColumn* column : All())
        if (column->Name() == name)
            return column;
    return nullptr;
}

TFileListColumns CreateFileListColumns(TDataGrid* grid, TComponent* owner)
{
    using F = TNumberCellFormat;
    TFileListColumns c;
    c.colNo = MakeNumberColumn(grid, owner, "colNo", "No", F::GroupedInteger);
    // This column and the icon column have no caption; FitColumnsToHeaders passes over columns
    // with an empty one.
    c.colActive = MakeFileListColumn<TGxCheckBoxColumn>(grid, owner, "colActive", "");
    c.colActive->SetAlignment(taCenter);
    c.colIcon = MakeFileListColumn<TGxImageColumn>(grid, owner, "colIcon", "");
    // The cells hold image indexes, so a numeric sort brings rows with the same icon together.
    c.colIcon->SetSortType(stNumeric);
    // Names sort as adding a folder lists them: clip_2 before clip_10, case ignored.
    c.colFileName = MakeTextColumn(grid, owner, "colFileName", "File", stNatural);
    c.colDirectory = MakeTextColumn(grid, owner, "colDirectory", "Directory", stNatural);
    c.colSize = MakeNumberColumn(grid, owner, "colSize", "Size", F::FileSize);
    c.colDuration = MakeNumberColumn(grid, owner, "colDuration", "Duration", F::Duration);
    c.colVideo = MakeTextColumn(grid, owner, "colVideo", "Video");
    c.colVideoCodec = MakeTextColumn(grid, owner, "colVideoCodec", "Video codec");
    c.colVideoCodecID = MakeTextColumn(grid, owner, "colVideoCodecID", "Video codec ID");
    c.colVideoProfile = MakeTextColumn(grid, owner, "colVideoProfile", "Video profile");
    c.colVideoBitrate =
        MakeNumberColumn(grid, owner, "colVideoBitrate", "Video bitrate [kbit/s]", F::PositiveInteger);
    c.colVideoWidth = MakeNumberColumn(grid, owner, "colVideoWidth", "Width", F::PositiveInteger);
    c.colVideoHeight = MakeNumberColumn(grid, owner, "colVideoHeight", "Height", F::PositiveInteger);
    c.colVideoResolution = MakeTextColumn(grid, owner, "colVideoResolution", "Resolution");
    c.colVideoDisplayAspect = MakeTextColumn(grid, owner, "colVideoDisplayAspect", "Display aspect");
    c.colVideoFPS = MakeNumberColumn(grid, owner, "colVideoFPS", "Frames/sec", F::FramesPerSecond);
    c.colVideoBpp = MakeNumberColumn(grid, owner, "colVideoBpp", "Bits/pixel", F::BitsPerPixel);
    c.colVideoScanType = MakeTextColumn(grid, owner, "colVideoScanType", "Scan type");
    c.colVideoStreamSize =
        MakeNumberColumn(grid, owner, "colVideoStreamSize", "Video stream size", F::PositiveFileSize);
    c.colAudio = MakeTextColumn(grid, owner, "colAudio", "Audio");
    c.colAudioCodec = MakeTextColumn(grid, owner, "colAudioCodec", "Audio codec");
    c.colAudioCodecID = MakeTextColumn(grid, owner, "colAudioCodecID", "Audio codec ID");
    c.colAudioProfile = MakeTextColumn(grid, owner, "colAudioProfile", "Audio profile");
    c.colAudioBitrate =
        MakeNumberColumn(grid, owner, "colAudioBitrate", "Audio bitrate [kbit/s]", F::PositiveInteger);
    c.colAudioChannels = MakeNumberColumn(grid, owner, "colAudioChannels", "Channels", F::PositiveInteger);
    c.colAudioSampling =
        MakeNumberColumn(grid, owner, "colAudioSampling", "Sampling [Hz]", F::PositiveInteger);
    c.colAudioStreamSize =
        MakeNumberColumn(grid, owner, "colAudioStreamSize", "Audio stream size", F::PositiveFileSize);
    c.colStatus = MakeTextColumn(grid, owner, "colStatus", "Status");
    for (TGxCustomColumn* footed : c.Footed())
        footed->Footer()->SetAlignment(taCenter);
    // Comes last because ByName walks the pointers, and each must be set by then.
    ApplyFileListColumnLayout(c, DefaultFileListColumns());
    return c;
}

FileListColumns ReadFileListColumnLayout(const TFileListColumns& columns)
{
    // Starting from the defaults supplies the names and their order; the loop then replaces width,
    // position and visibility. Every default name must belong to a column, as the result of ByName
    // is used at once.
    FileListColumns layout = DefaultFileListColumns();
    for (ColumnLayout& entry : layout) {
        const TGxCustomColumn* column = columns.ByName(entry.Name);
        entry.Width = column->Width();
        entry.Position = column->Position();
        entry.Visible = column->Visible();
    }
    return layout;
}

void ApplyFileListColumnLayout(const TFileListColumns& columns, const FileListColumns& layout)
{
    std::array<size_t, FileListColumnCount> order;
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indexes, as layout itself is const. With three entries at positions 5, 0, 5 the order
    // becomes 1, 0, 2: the entry at 0 goes first, and the two at 5 keep their key order because
    // the sort is stable.
    std::stable_sort(order.begin(), order.end(),
                     [&layout](size_t a, size_t b) { return layout[a].Position < layout[b].Position; });
    for (size_t place = 0; place < order.size(); ++place) {
        const ColumnLayout& entry = layout[order[place]];
        TGxCustomColumn* column = columns.ByName(entry.Name);
        // A name without a column is passed over, but its place is used up: the next entry gets
        // the place after it.
        if (column == nullptr)
            continue;
        // The place in the sorted order is set, not the stored position, so stored positions 5, 0,
        // 5 become 1, 0, 2.
        column->SetPosition(static_cast<int>(place));
        column->SetWidth(entry.Width);
        column->SetVisible(entry.Visible || IsAlwaysVisibleColumn(entry.Name));
    }
}
