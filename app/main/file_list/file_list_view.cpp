/*
 * Shows the files in a grid, runs the commands that check and remove rows, and keeps the footer
 * totals. AppendFileRow registers a file in FListed and stores the id it gets in the row; the id,
 * unlike the row index, stays with the row when rows are sorted, moved or deleted, so the
 * selection is remembered by id. FListed has to change together with the rows, as IsFileOnList
 * asks it alone. Footer totals grow as rows are appended and are rebuilt by CalcFooter. News goes
 * out through the callbacks OnListChanged, OnSelectedRowSettled and OnHeaderContextMenu, each of
 * which may be unset.
 */
#include "app/main/file_list/file_list_view.h"

#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/column_kinds/image_column.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "engine/kit/app_params.h"
#include "engine/texts/app_strings.h"
#include "platform/gui/services/shell.h"
#include "platform/gui/services/shell_icons.h"
#include "support/color_routines.h"
#include "support/files.h"
#include "support/system_colors.h"
#include "support/text_routines.h"

#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Milliseconds between a selection in the grid and the report of it through OnSelectedRowSettled.
constexpr int SelectionSettleMs = 200;

// A colour from its red, green and blue parts (0x00BBGGRR).
constexpr TColor FileListColor(uint32_t red, uint32_t green, uint32_t blue)
{
    // Shifts bind tighter than the bars, so 248, 234, 152 (F8, EA, 98 in hex) gives 0x98EAF8. Each
    // part must be at most 255, or it would spill into the next colour's byte.
    return static_cast<TColor>(red | green << 8 | blue << 16);
}

std::string FileListAverageWord()
{
    return AppStrings ? AppStrings->Main.AverageShort : std::string("AVG");
}

// The words rows are written in now: the string table's, or English before there is one.
TFileListWords CurrentFileListWords()
{
    return FileListWordsOf(AppStrings ? *AppStrings : TAppStrings());
}

} // namespace

// FCellWords records the words in use from the start, because TranslateCells later needs to know
// which words the cells were written in. The timer and the grid handlers capture this, so the view
// has to stay at its address while they can fire.
TFileListView::TFileListView(TWinControl* parent, TComponent* owner)
    : FCellWords(CurrentFileListWords()), tmUpdateLastSelectedRow([this] { SelectionTimerDue(); })
{
    // The grid is handed to owner; the view keeps a plain pointer and does not delete it.
    ng = new TDataGrid(owner);
    ng->SetName("ng");
    ng->SetParent(parent);
    ng->SetAlign(alClient);
    SetUpGrid();
    FColumns = CreateFileListColumns(ng, owner);
    // The icon cells hold indexes into this list, as IconIndexOf returns them.
    FColumns.colIcon->SetImages(&ShellImageList(true));
    // Wired last, since the handlers reach cells through FColumns, which is null until the columns
    // are made.
    WireGridEvents();
}

TFileListView::~TFileListView()
{
    // A timer still running would call SelectionTimerDue on a view that is gone.
    tmUpdateLastSelectedRow.Stop();
}

void TFileListView::SetUpGrid()
{
    ng->SetOptions({goFooter, goGrid, goHeader, goIndicator, goMultiSelect, goRowMoving, goSelectFullRow});
    ng->SetRowSize(20);
    // The same height that SetFileListFontSize picks for small fonts.
    ng->SetHeaderSize(22);
    ng->SetBorderStyle(bsNone);
    // Without aoHideSelection the selection stays painted, in the inactive colour, while the grid is not
    // focused. While it is, the focus rectangle marks the current row (the first row before there is one).
    ng->SetAppearanceOptions({});
    ng->SetHeaderStyle(hsFlatBorders);
    ng->SetSelectionColor(FileListColor(248, 234, 152));
    ng->SetInactiveSelectionColor(FileListColor(229, 229, 229));
    ng->SetGridLinesColor(FileListColor(234, 234, 234));
    ng->SetHighlightedTextColor(clBlack);
    ng->SetSortedStyle(soDarker);
}

void TFileListView::WireGridEvents()
{
    ng->OnSelectCell = [this](TObject*, int, int row) { RowSelected(row); };
    ng->OnCellClick = [this](TObject*, int col, int row) { IconClicked(col, row); };
    ng->OnCellColoring = [this](TObject*, int, int row, TColor& cellColor, TColor& gridColor,
                                TCellState state) {
        ColorCell(row, cellColor, gridColor, state.Contains(csSelected));
    };
    // Greys the text of unchecked rows, to go with the background that ColorCell gives them. The
    // index is tested as well because IsChecked also answers false for a row that does not exist.
    ng->OnCellFormating = [this](TObject*, int, int row, TColor& textColor, TFontStyles&, TCellState state) {
        if (!state.Contains(csSelected) && IsValidRowIndex(row) && !IsChecked(row))
            textColor = clInactiveCaptionText;
    };
    ng->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y) {
        if (button == mbRight)
            HeaderMouseDown(x, y);
    };
    // Takes any arguments, so one handler fits events of different signatures. A click or a key
    // may have switched a check box, and each is reported without looking, so the listener must
    // accept calls when nothing has changed.
    const auto changed = [this](auto&&...) { ListChanged(); };
    ng->OnAfterEdit = changed;
    ng->OnAfterSort = changed;
    ng->OnKeyUp = changed;
    ng->OnClick = changed;
    // ColorCell picks its line colour by whether the grid has the focus, so the cells are drawn
    // anew when that changes.
    ng->KV_OnAfterSetFocus = [this](TObject*) { ng->Repaint(); };
    ng->KV_OnAfterKillFocus = [this](TObject*) { ng->Repaint(); };
}

// --- IFileList and accessors ---

int32_t TFileListView::RowCount() const
{
    return ng->RowCount();
}

int TFileListView::CellIndex(const TGxCustomColumn* column) const
{
    return column->Index();
}

// False for a row out of range too; a caller that must tell this from an unchecked row tests
// IsValidRowIndex itself.
bool TFileListView::IsChecked(int32_t row) const
{
    return IsValidRowIndex(row) && ng->Cell(CellIndex(FColumns.colActive), row)->AsBoolean();
}

void TFileListView::SetStatus(int32_t row, const std::string& text)
{
    if (IsValidRowIndex(row))
        ng->Cell(CellIndex(FColumns.colStatus), row)->SetAsString(text);
}

bool TFileListView::IsValidRowIndex(int32_t row) const
{
    return row >= 0 && row < ng->RowCount();
}

std::string TFileListView::GetNgDirectory(int32_t row) const
{
    return IsValidRowIndex(row) ? ng->Cell(CellIndex(FColumns.colDirectory), row)->AsString() : std::string();
}

std::string TFileListView::GetNgShortFileName(int32_t row) const
{
    return IsValidRowIndex(row) ? ng->Cell(CellIndex(FColumns.colFileName), row)->AsString() : std::string();
}

std::string TFileListView::GetNgFullFileName(int32_t row) const
{
    if (!IsValidRowIndex(row))
        return {};
    const std::string directory = GetNgDirectory(row);
    // Keeps a file in the root directory from getting two slashes: "/" and "a.mkv" give "/a.mkv",
    // while "/films" gives "/films/a.mkv".
    const std::string separator = directory.ends_with('/') ? "" : "/";
    return directory + separator + GetNgShortFileName(row);
}

int32_t TFileListView::GetNgCheckedCount() const
{
    return GetCheckedCount(*this);
}

// Asks the register of identities instead of walking the rows, so the answer is right only while
// FListed matches the grid.
bool TFileListView::IsFileOnList(const std::string& fileName) const
{
    return FListed.Contains(ListedFileIdentity(fileName));
}

TGridInfo TFileListView::GetGridInfo() const
{
    TGridInfo info;
    info.RowCount = ng->RowCount();
    info.SelectedCount = ng->SelectedCount();
    for (int32_t row = 0; row < info.RowCount; ++row) {
        const bool checked = IsChecked(row);
        // The conditional picks the counter itself, which is then raised. With rows A and B
        // checked, C not, and B and C selected, the result is 2 checked, 1 unchecked, 1 selected
        // checked and 1 selected unchecked.
        ++(checked ? info.CheckedCount : info.UncheckedCount);
        if (ng->GetSelected(row))
            ++(checked ? info.SelectedCheckedCount : info.SelectedUncheckedCount);
    }
    return info;
}

int32_t TFileListView::SelectedRow() const
{
    return ng->SelectedRow();
}

// --- rows ---

uint64_t TFileListView::RowId(int32_t row) const
{
    // The row's data pointer carries the id as a plain number; it points to nothing and nothing
    // has to be freed. The row must exist, as the index is not tested here.
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(ng->Row(row)->Data()));
}

// Finds where a row stands now by walking the list from the top. Id 0 stands for no row, and
// AppendFileRow gives it to none, so it yields -1 at once, as does the id of a row since removed.
int32_t TFileListView::RowIndexOf(uint64_t rowId) const
{
    if (rowId == 0)
        return -1;
    for (int32_t row = 0; row < ng->RowCount(); ++row)
        if (RowId(row) == rowId)
            return row;
    return -1;
}

int32_t TFileListView::AppendFileRow(const TNewFileRow& file)
{
    // Registered before the grid is touched: when no id comes back, the function leaves with -1
    // and no row has been added.
    const uint64_t rowId = FListed.Add(file.Identity);
    if (rowId == 0)
        return -1;
    const int32_t row = ng->AddRow(1);
    ng->Row(row)->SetData(reinterpret_cast<void*>(static_cast<uintptr_t>(rowId)));
    const fs::path path(file.FileName);
    // The count already includes the new row, so the fourth file gets number 4.
    ng->Cell(CellIndex(FColumns.colNo), row)->SetAsInteger(ng->RowCount());
    ng->Cell(CellIndex(FColumns.colFileName), row)->SetAsString(path.filename().string());
    ng->Cell(CellIndex(FColumns.colDirectory), row)->SetAsString(path.parent_path().string());
    ng->Cell(CellIndex(FColumns.colActive), row)->SetAsBoolean(file.Checked);
    // Without media values the media cells keep what a new row starts with, "0" in the number
    // columns.
    if (file.Media)
        WriteMediaCells(row, *file.Media);
    // A double holds whole numbers exactly up to 2^53, far beyond usual file sizes.
    ng->Cell(CellIndex(FColumns.colSize), row)->SetAsFloat(static_cast<double>(file.Size));
    ng->Cell(CellIndex(FColumns.colStatus), row)->SetAsString(file.Status);
    ng->Cell(CellIndex(FColumns.colIcon), row)->SetAsInteger(IconIndexOf(file.FileName));
    // Has to follow the cell writes, because FooterNumbers reads the values back from the cells.
    // The totals are only added up here; ShowFooterSoFar puts them on screen.
    if (file.Checked) {
        ++FFooterCheckedCount;
        FFooterSums.Add(FooterNumbers(row));
    }
    return row;
}

// Fills the cells of a row that has just been added. Columns of a missing video or audio stream
// are not written, so on a row used before they would keep their old contents.
void TFileListView::WriteMediaCells(int32_t row, const TFileRowValues& values)
{
    const auto text = [this, row](TGxCustomColumn* column, const std::string& value) {
        ng->Cell(CellIndex(column), row)->SetAsString(value);
    };
    const auto number = [this, row](TGxCustomColumn* column, double value) {
        ng->Cell(CellIndex(column), row)->SetAsFloat(value);
    };
    const TFileListColumns& c = FColumns;
    number(c.colDuration, values.DurationMs);
    if (values.HasVideo) {
        const TVideoRowValues& v = values.Video;
        text(c.colVideoCodec, v.Codec);
        text(c.colVideoCodecID, v.CodecID);
        text(c.colVideoProfile, v.Profile);
        number(c.colVideoBitrate, v.Bitrate);
        number(c.colVideoWidth, v.Width);
        number(c.colVideoHeight, v.Height);
        text(c.colVideoResolution, v.Resolution);
        text(c.colVideoDisplayAspect, v.DisplayAspect);
        number(c.colVideoFPS, v.FPS);
        number(c.colVideoBpp, v.BitsPerPixel);
        text(c.colVideoScanType, v.ScanType);
        number(c.colVideoStreamSize, v.StreamSize);
        text(c.colVideo, v.Summary);
    }
    if (values.HasAudio) {
        const TAudioRowValues& a = values.Audio;
        text(c.colAudioCodecID, a.CodecID);
        text(c.colAudioProfile, a.Profile);
        if (!a.Codec.empty())
            text(c.colAudioCodec, a.Codec);
        text(c.colAudio, a.Summary);
        number(c.colAudioBitrate, a.Bitrate);
        number(c.colAudioChannels, a.Channels);
        number(c.colAudioSampling, a.Sampling);
        number(c.colAudioStreamSize, a.StreamSize);
    }
}

int TFileListView::IconIndexOf(const std::string& fileName)
{
    // Icons go by the file's type; asking the desktop once per type keeps adding a large folder fast.
    const std::string extension = GetFileExtension(fileName, false);
    const auto known = FIconOfType.find(extension);
    if (known != FIconOfType.end())
        return known->second;
    TSHFileInfo info;
    // SHGFI_USEFILEATTRIBUTES makes the lookup go by the name given, so a bare extension will do
    // and the file need not exist. A name without an extension is passed whole.
    const bool found = SHGetFileInfo(extension.empty() ? fileName : extension, FILE_ATTRIBUTE_NORMAL, info,
                                     SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON | SHGFI_SYSICONINDEX);
    const int index = found ? info.iIcon : -1;
    // A failed lookup is kept as -1 too, so it is not repeated. Files without an extension share
    // one entry, decided by the first of them.
    FIconOfType.emplace(extension, index);
    return index;
}

// --- commands ---

void TFileListView::ListChanged()
{
    if (OnListChanged)
        OnListChanged();
}

// The common body of the check commands: newValue gets a row's present check and returns the one
// to set. Nothing happens while changes are locked. The listener is told once, after the last row,
// and the footer totals stay as they were until CalcFooter runs.
void TFileListView::ChangeChecks(bool selectedOnly, const std::function<bool(bool)>& newValue)
{
    if (ChangesLocked())
        return;
    const int active = CellIndex(FColumns.colActive);
    ng->BeginUpdate();
    for (int32_t row = 0; row < ng->RowCount(); ++row) {
        if (selectedOnly && !ng->GetSelected(row))
            continue;
        TCell* cell = ng->Cell(active, row);
        cell->SetAsBoolean(newValue(cell->AsBoolean()));
    }
    ng->EndUpdate(true);
    ListChanged();
}

void TFileListView::CheckAll()
{
    ChangeChecks(false, [](bool) { return true; });
}

void TFileListView::UncheckAll()
{
    ChangeChecks(false, [](bool) { return false; });
}

void TFileListView::CheckSelected()
{
    ChangeChecks(true, [](bool) { return true; });
}

void TFileListView::UncheckSelected()
{
    ChangeChecks(true, [](bool) { return false; });
}

// Flips the check of every row; which rows are selected in the grid does not matter and does not
// change.
void TFileListView::InvertSelection()
{
    ChangeChecks(false, [](bool checked) { return !checked; });
}

void TFileListView::RemoveChecked()
{
    if (ChangesLocked())
        return;
    ng->BeginUpdate();
    // With every row checked, grid and register are emptied in one go. An empty list comes this
    // way too, as 0 equals 0.
    if (GetNgCheckedCount() == ng->RowCount()) {
        ng->ClearRows();
        FListed.Clear();
    } else {
        // Goes from the bottom up, since deleting a row moves those below it up by one. Going down
        // with rows 1 and 2 checked, deleting row 1 would put the other at 1 and the loop would
        // step past it.
        for (int32_t row = ng->RowCount() - 1; row >= 0; --row) {
            if (IsChecked(row)) {
                // The id is stored in the row, so it has to be read before the row goes.
                FListed.Remove(RowId(row));
                ng->DeleteRow(row);
            }
        }
    }
    ng->EndUpdate(true);
    ListChanged();
    // Closes the gaps that removed rows leave in the number column: 1, 3, 4 becomes 1, 2, 3.
    RenumNg();
    FollowSelectionNow();
}

void TFileListView::ClearFileList()
{
    if (ChangesLocked())
        return;
    ng->ClearRows();
    FListed.Clear();
    ListChanged();
    FollowSelectionNow();
}

// --- footer and numbering ---

TFooterRowNumbers TFileListView::FooterNumbers(int32_t row) const
{
    const auto value = [this, row](const TGxCustomColumn* column) {
        return ng->Cell(CellIndex(column), row)->AsFloat();
    };
    const TFileListColumns& c = FColumns;
    // The values are matched to the fields by order alone, so swapping two of them would still
    // compile and mix up the totals.
    return {value(c.colSize),
            value(c.colDuration),
            value(c.colVideoStreamSize),
            value(c.colAudioStreamSize),
            value(c.colVideoBitrate),
            value(c.colVideoFPS),
            value(c.colVideoBpp),
            value(c.colAudioBitrate)};
}

void TFileListView::SetFooterTexts(const TFileListFooterTexts& texts)
{
    const TFileListColumns& c = FColumns;
    c.colNo->Footer()->SetCaption(texts.No);
    c.colActive->Footer()->SetCaption(texts.Active);
    c.colSize->Footer()->SetCaption(texts.Size);
    c.colDuration->Footer()->SetCaption(texts.Duration);
    c.colVideoBitrate->Footer()->SetCaption(texts.VideoBitrate);
    c.colVideoFPS->Footer()->SetCaption(texts.VideoFPS);
    c.colVideoBpp->Footer()->SetCaption(texts.VideoBpp);
    c.colVideoStreamSize->Footer()->SetCaption(texts.VideoStreamSize);
    c.colAudioBitrate->Footer()->SetCaption(texts.AudioBitrate);
    c.colAudioStreamSize->Footer()->SetCaption(texts.AudioStreamSize);
}

// Blanks the captions only; the running totals keep their values, and ShowFooterSoFar can bring
// them back.
void TFileListView::ClearFooter()
{
    SetFooterTexts({});
}

// Counts from zero over all rows. This is what makes the totals right after rows were removed or
// checks changed, since elsewhere they are only added to.
void TFileListView::CalcFooter()
{
    FFooterSums = {};
    FFooterCheckedCount = 0;
    for (int32_t row = 0; row < ng->RowCount(); ++row) {
        if (IsChecked(row)) {
            ++FFooterCheckedCount;
            FFooterSums.Add(FooterNumbers(row));
        }
    }
    ShowFooterSoFar();
}

// Uses the running totals without walking the rows, so it stays cheap while many files are being
// added. The row count covers all rows, the sums only checked ones.
void TFileListView::ShowFooterSoFar()
{
    SetFooterTexts(
        MakeFileListFooterTexts(ng->RowCount(), FFooterCheckedCount, FFooterSums, FileListAverageWord()));
}

// Numbers the rows from 1 in their present order, whatever numbers they carried before.
void TFileListView::RenumNg()
{
    const int number = CellIndex(FColumns.colNo);
    ng->BeginUpdate();
    for (int32_t row = 0; row < ng->RowCount(); ++row)
        ng->Cell(number, row)->SetAsInteger(row + 1);
    ng->EndUpdate(true);
}

void TFileListView::ScrollToLastRow()
{
    if (ng->RowCount() > 0)
        ng->ScrollToRow(ng->RowCount() - 1);
}

void TFileListView::BeginUpdate()
{
    ng->BeginUpdate();
}

void TFileListView::EndUpdate()
{
    ng->EndUpdate(true);
}

void TFileListView::SetLang()
{
    if (!AppStrings)
        return;
    const TMainModuleStrings& m = AppStrings->Main;
    const TFileListColumns& c = FColumns;
    // Pairs each header with the address of its text, which spares copying the strings. The five
    // headers that get an added blank or unit are set below, and the check box and icon columns
    // have none.
    const std::pair<TGxCustomColumn*, const std::string*> headers[] = {
        {c.colNo, &m.colNo},
        {c.colSize, &m.colSize},
        {c.colStatus, &m.colStatus},
        {c.colDuration, &m.colDuration},
        {c.colVideo, &m.colVideo},
        {c.colVideoCodec, &m.colVideoCodec},
        {c.colVideoCodecID, &m.colVideoCodecID},
        {c.colVideoProfile, &m.colVideoProfile},
        {c.colVideoWidth, &m.colVideoWidth},
        {c.colVideoHeight, &m.colVideoHeight},
        {c.colVideoResolution, &m.colVideoResolution},
        {c.colVideoDisplayAspect, &m.colVideoDisplayAspect},
        {c.colVideoFPS, &m.colVideoFPS},
        {c.colVideoScanType, &m.colVideoScanType},
        {c.colVideoBpp, &m.colVideoBpp},
        {c.colVideoStreamSize, &m.colVideoStreamSize},
        {c.colAudio, &m.colAudio},
        {c.colAudioCodec, &m.colAudioCodec},
        {c.colAudioCodecID, &m.colAudioCodecID},
        {c.colAudioProfile, &m.colAudioProfile},
        {c.colAudioChannels, &m.colAudioChannels},
        {c.colAudioStreamSize, &m.colAudioStreamSize},
    };
    for (const auto& [column, text] : headers)
        column->Header()->SetCaption(*text);
    // The name columns stand off their left edge by a blank; the rate columns say their unit.
    c.colFileName->Header()->SetCaption(" " + m.colFile);
    c.colDirectory->Header()->SetCaption(" " + m.colDirectory);
    c.colVideoBitrate->Header()->SetCaption(m.colVideoBitrate + " [kbit/s]");
    c.colAudioBitrate->Header()->SetCaption(m.colAudioBitrate + " [kbit/s]");
    c.colAudioSampling->Header()->SetCaption(m.colAudioSampling + " [Hz]");
    // Measures the captions, so it must come after the last of them is set.
    FitColumnsToHeaders();
    TranslateCells(FileListWordsOf(*AppStrings));
}

// Widens visible columns whose caption does not fit, after first taking back the widening of the
// previous call, so that a language with long words leaves no wide columns behind. A column of 60
// that needs 85 is noted with By 25 and Width 85; the next call returns it to 60 and measures
// again. If the user has meanwhile made it 100, it no longer matches 85 and is left alone.
void TFileListView::FitColumnsToHeaders()
{
    // The exchange hands the old notes to the loop and empties the member, ready for the new ones.
    for (const TWidenedColumn& widened : std::exchange(FWidenedColumns, {}))
        if (widened.Column->Width() == widened.Width)
            widened.Column->SetWidth(widened.Width - widened.By);
    for (TGxCustomColumn* column : FColumns.All()) {
        if (!column->Visible() || column->Header()->Caption().empty())
            continue;
        const int needed = ng->HeaderBestFit(column->Index());
        if (needed <= column->Width())
            continue;
        // Noted before the width is set, because the difference needs the old width.
        FWidenedColumns.push_back({column, needed - column->Width(), needed});
        column->SetWidth(needed);
    }
}

void TFileListView::TranslateCells(const TFileListWords& words)
{
    using TTranslate = std::string (*)(const std::string&, const TFileListWords&, const TFileListWords&);
    // The columns whose text contains words from the string table, each with the function that
    // swaps the old words for the new.
    const std::pair<TGxCustomColumn*, TTranslate> cells[] = {{FColumns.colStatus, TranslateStatus},
                                                             {FColumns.colAudio, TranslateAudioSummary},
                                                             {FColumns.colVideoScanType, TranslateScanType}};
    ng->BeginUpdate();
    for (int32_t row = 0; row < ng->RowCount(); ++row) {
        for (const auto& [column, translate] : cells) {
            TCell* cell = ng->Cell(CellIndex(column), row);
            const std::string text = cell->AsString();
            // Only cells whose text really changes are written.
            if (const std::string translated = translate(text, FCellWords, words); translated != text)
                cell->SetAsString(translated);
        }
    }
    ng->EndUpdate(true);
    // Replaced only after the loop, as every cell is translated from the old words. From here on
    // the cells count as written in the new ones.
    FCellWords = words;
}

// --- grid events ---

void TFileListView::RowSelected(int32_t row)
{
    // The id is kept, not the index, because a sort or a deletion may move the row before the
    // timer is due.
    FLastSelectedRowId = IsValidRowIndex(row) ? RowId(row) : 0;
    tmUpdateLastSelectedRow.Start(SelectionSettleMs);
}

// The selected row may have gone, or another row may stand at its place: what follows it hears of it at once.
void TFileListView::FollowSelectionNow()
{
    // A report still waiting is dropped, so the selection is not reported a second time when the
    // timer would have run out.
    tmUpdateLastSelectedRow.Stop();
    const int32_t row = ng->SelectedRow();
    FLastSelectedRowId = IsValidRowIndex(row) ? RowId(row) : 0;
    SelectionTimerDue();
}

// Brings a waiting report forward; when none is waiting, nothing is reported.
void TFileListView::SettleSelectionNow()
{
    if (tmUpdateLastSelectedRow.Active())
        FollowSelectionNow();
}

void TFileListView::SelectionTimerDue()
{
    // The id is turned back into the row's present index. The listener gets -1 when nothing is
    // selected or the row has gone.
    if (OnSelectedRowSettled)
        OnSelectedRowSettled(RowIndexOf(FLastSelectedRowId));
}

void TFileListView::IconClicked(int col, int row)
{
    // IconClickOpens, when set, decides in place of the program's setting.
    const bool opens = IconClickOpens ? IconClickOpens() : AppParams.OpenFileAfterIconClick;
    if (col != CellIndex(FColumns.colIcon) || !opens || !IsValidRowIndex(row))
        return;
    const std::string fileName = GetNgFullFileName(row);
    // The file may have been moved or deleted since it was listed.
    if (FileExists(fileName))
        Shell().Open(fileName);
}

void TFileListView::HeaderMouseDown(int x, int y)
{
    const TRect header = ng->GetHeaderRect();
    // Positions on the very edge of the header do not count. The callback gets screen coordinates,
    // while the test uses the grid's own.
    if (OnHeaderContextMenu && x > header.Left && x < header.Right && y > header.Top && y < header.Bottom)
        OnHeaderContextMenu(ng->ClientToScreen({x, y}));
}

// Changes the colours through its reference parameters and leaves them as they came where no case
// applies. A selected row gets only its line colour set: the selection colour itself when it is
// the only one, so its lines blend in, and a slightly different shade with several selected, so
// the rows stay apart. Without the focus it is a shade of the inactive colour.
void TFileListView::ColorCell(int row, TColor& cellColor, TColor& gridColor, bool selected)
{
    if (selected) {
        if (ng->Focused())
            gridColor = ng->SelectedCount() <= 1 ? ng->SelectionColor()
                                                 : LightenDarkenColor(ng->SelectionColor(), 10, false);
        else
            gridColor = LightenDarkenColor(ng->InactiveSelectionColor(), 10, false);
    } else if (IsValidRowIndex(row) && !IsChecked(row)) {
        cellColor = clBtnFace;
    }
}
