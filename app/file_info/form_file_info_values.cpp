/*
 * Turns one media record into label texts, chooser items and grid rows, and turns the labels back
 * into a file name when the file must be read again. UpdateList clears the window first and then
 * fills each block, so the fillers can count on empty labels and an empty grid. A chooser change
 * goes through StreamChosen to StartRead, whose finished read comes back to UpdateList. The grid's
 * two drawing handlers pick a row's colours from its Details text.
 */
#include "app/file_info/form_file_info.h"

#include "app/kit/updating_controls.h"
#include "app/model/media_info_texts.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/grid/paint/gradients.h"
#include "controls/pack/labels/link_label.h"
#include "engine/kit/app_params.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/tools/tool_discovery.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"
#include "support/color_routines.h"
#include "support/text_routines.h"

#include <filesystem>

// What the media information window shows: the values of a record, the stream choosers, the encoder's
// stream list and its colours.

namespace {

// The lowest byte is red, so the hex digits read in the opposite order to the RGB notes beside
// them.
constexpr TColor VideoRowColor = 0xEDEDFC;        // RGB 252, 237, 237
constexpr TColor AudioRowColor = 0xECF4E8;        // RGB 232, 244, 236
constexpr TColor OtherStreamTextColor = 0x333333; // RGB 51, 51, 51

enum class TStreamKind
{
    Video,
    Audio,
    Other
};

// The kind of stream a Details text describes, by its first word.
TStreamKind StreamKindOf(const std::string& details)
{
    // Five characters are enough to tell the two words apart; a shorter or empty text is taken
    // whole and ends up as Other.
    const std::string head = UpperTrim(details.substr(0, 5));
    if (head == "VIDEO")
        return TStreamKind::Video;
    if (head == "AUDIO")
        return TStreamKind::Audio;
    return TStreamKind::Other;
}

} // namespace

// The items of the stream choosers are left alone here; UpdateList and ShowFile refill them
// straight afterwards.
void TFormFileInfo::ClearAll()
{
    lblFileName->SetCaption("");
    lblFileName->SetURL("");
    lblDirectory->SetCaption("");
    lblDirectory->SetURL("");
    for (const auto* rows : {&FGeneralRows, &FVideoRows, &FAudioRows})
        for (const TInfoRow& row : *rows)
            row.ValueLabel->SetCaption("");
    ng->ClearRows();
    FShownVideoStream.reset();
    actCopyToClipboard->SetEnabled(false);
    actSave->SetEnabled(false);
    Repaint();
}

void TFormFileInfo::UpdateList(const TVideoFileInfo& vfi, int AudioStreamNo, int VideoStreamNo)
{
    // Must come first: ShowDataStreams appends its rows, and a stream number out of range returns
    // without touching the labels, so old values would otherwise remain.
    ClearAll();
    // Zero is not replaced: it stands for no choice, selects no item and leaves that stream's
    // values empty.
    if (AudioStreamNo < 0)
        AudioStreamNo = 1;
    if (VideoStreamNo < 0)
        VideoStreamNo = 1;
    {
        // StreamChosen does nothing while UpdatingControls is set, so a change raised by this
        // filling does not start another read.
        TUpdatingControlsScope updating;
        FillStreamChooser(*cbAudioStreamNo, AudioStreamSlotCount(vfi), AudioStreamNo);
        FillStreamChooser(*cbVideoStreamNo, VideoStreamSlotCount(vfi), VideoStreamNo);
    }
    ShowFileName(vfi.FileName);
    ShowGeneralInfo(vfi);
    ShowVideoStream(vfi, VideoStreamNo);
    ShowAudioStream(vfi, AudioStreamNo);
    ShowDataStreams(vfi);
    // Tested on the record, because ShownFileName contains a "/" even when the labels are empty.
    const bool shown = !vfi.FileName.empty();
    actCopyToClipboard->SetEnabled(shown);
    actSave->SetEnabled(shown);
}

// "1" to the number of streams the record describes: a stream counted beyond its slots has no values
// to show and is not offered.
void TFormFileInfo::FillStreamChooser(TVezComboBox& chooser, size_t streamCount, int streamNo)
{
    TStrings& items = *chooser.Items();
    items.BeginUpdate();
    items.Clear();
    for (size_t i = 1; i <= streamCount; ++i)
        items.Add(std::to_string(i));
    items.EndUpdate();
    // Stream numbers count from 1 and items from 0: stream 2 of 3 selects index 1, while stream 4
    // of 3, or 0, selects nothing (-1).
    chooser.SetItemIndex(streamNo >= 1 && static_cast<size_t>(streamNo) <= streamCount ? streamNo - 1 : -1);
    chooser.SetEnabled(streamCount > 1);
}

// ShownFileName joins these two captions again for later reads, so they must hold the plain name
// and folder, not shortened or decorated text.
void TFormFileInfo::ShowFileName(const std::string& fileName)
{
    const std::filesystem::path path(fileName);
    lblFileName->SetCaption(path.filename().string());
    lblFileName->SetURL(fileName);
    lblDirectory->SetCaption(path.parent_path().string());
    lblDirectory->SetURL(path.parent_path().string());
}

// Matching is by position only: a list given here must follow the order in which the rows were
// added. Surplus rows keep their text and surplus values are ignored. The pointers need to stay
// valid only during the call, so callers pass members of a local.
void TFormFileInfo::ShowValues(const std::vector<TInfoRow>& rows,
                               std::initializer_list<const std::string*> values)
{
    const std::string* const* value = values.begin();
    for (size_t i = 0; i < rows.size() && i < values.size(); ++i)
        rows[i].ValueLabel->SetCaption(*value[i]);
}

void TFormFileInfo::ShowGeneralInfo(const TVideoFileInfo& vfi)
{
    const TGeneralInfoTexts t = GeneralInfoTexts(vfi);
    ShowValues(FGeneralRows, {&t.FileSize, &t.Duration, &t.OverallBitrate, &t.Format, &t.EncodedApplication,
                              &t.NumberOfDataStreams, &t.NumberOfVideoStreams, &t.NumberOfAudioStreams});
}

void TFormFileInfo::ShowVideoStream(const TVideoFileInfo& vfi, int VideoStreamNo)
{
    if (VideoStreamNo < 1 || static_cast<size_t>(VideoStreamNo) > VideoStreamSlotCount(vfi))
        return;
    // A copy is kept because the record belongs to the caller, and the texts depend on the string
    // table: they can be made again in another language without reading the file.
    FShownVideoStream = vfi.VideoStreams[VideoStreamNo - 1];
    ShowVideoStreamValues(*FShownVideoStream);
}

void TFormFileInfo::ShowVideoStreamValues(const TVideoStreamInfo& stream)
{
    const TVideoStreamTexts t = VideoStreamTexts(stream, AppStrings->FileInfo);
    ShowValues(FVideoRows, {&t.Codec, &t.Profile, &t.Bitrate, &t.Resolution, &t.DisplayAspectRatio,
                            &t.Rotation, &t.FPS, &t.ScanType, &t.PixelFormat, &t.BitsPerPixel, &t.Frames,
                            &t.StreamSize, &t.EncodedLibrary, &t.StreamIndex});
}

// No copy of the stream is kept as for video, since these texts are made without the string table.
void TFormFileInfo::ShowAudioStream(const TVideoFileInfo& vfi, int AudioStreamNo)
{
    if (AudioStreamNo < 1 || static_cast<size_t>(AudioStreamNo) > AudioStreamSlotCount(vfi))
        return;
    const TAudioStreamTexts t = AudioStreamTexts(vfi.AudioStreams[AudioStreamNo - 1]);
    ShowValues(FAudioRows,
               {&t.Codec, &t.Profile, &t.Bitrate, &t.Channels, &t.SamplingRate, &t.BitsPerSample, &t.Frames,
                &t.VideoDelay, &t.Language, &t.StreamSize, &t.EncodedLibrary, &t.StreamIndex});
}

void TFormFileInfo::ShowDataStreams(const TVideoFileInfo& vfi)
{
    const std::vector<TDataStreamRow> rows = DataStreamRows(vfi);
    ng->BeginUpdate();
    for (const TDataStreamRow& line : rows) {
        const int row = ng->AddRow(1);
        ng->Cell(colStreamNo->Index(), row)->SetAsString(line.Stream);
        ng->Cell(colStreamInfo->Index(), row)->SetAsString(line.Details);
    }
    ng->EndUpdate(true);
}

// Looks through the general, video and audio rows in that order and returns the first match, or an
// empty text when no row has the description.
std::string TFormFileInfo::ShownValue(std::string TFileInfoModuleStrings::*description) const
{
    for (const auto* rows : {&FGeneralRows, &FVideoRows, &FAudioRows})
        for (const TInfoRow& row : *rows)
            if (row.Description == description)
                return row.ValueLabel->Caption();
    return {};
}

std::string TFormFileInfo::ShownFileName() const
{
    return ExcludeTrailingDotAndDelimiter(lblDirectory->Caption()) + "/" + lblFileName->Caption();
}

// Reads on the calling thread and returns only when done, unlike StartRead; GetInfoAsText waits
// for it.
TVideoFileInfo TFormFileInfo::AnalyseShownFile() const
{
    return GetShownFileInfo(ShownFileName(), GetFFmpegExePath(AppParams));
}

void TFormFileInfo::cbAudioStreamNoChange(TObject*)
{
    StreamChosen();
}

void TFormFileInfo::cbVideoStreamNoChange(TObject*)
{
    StreamChosen();
}

// The file read again, shown with the streams the two choosers hold now; what shows stays until then.
void TFormFileInfo::StreamChosen()
{
    if (UpdatingControls)
        return;
    // Indexes become stream numbers: the second item, index 1, asks for stream 2. A chooser
    // without a selection gives -1 + 1 = 0, which UpdateList shows as no stream.
    StartRead(ShownFileName(), cbAudioStreamNo->ItemIndex() + 1, cbVideoStreamNo->ItemIndex() + 1);
}

std::string TFormFileInfo::DetailsText(int ACol, int ARow) const
{
    if (ACol != colStreamInfo->Index() || ARow < 0 || ARow >= ng->RowCount())
        return {};
    return ng->Cell(ACol, ARow)->AsString();
}

void TFormFileInfo::ngCellFormating(int ACol, int ARow, TColor& TextColor)
{
    // DetailsText makes the same check, but its empty result would count as Other and recolour
    // cells outside the Details column.
    if (ACol != colStreamInfo->Index() || ARow < 0 || ARow >= ng->RowCount())
        return;
    switch (StreamKindOf(DetailsText(ACol, ARow))) {
    case TStreamKind::Video:
        // Taken from the codec label at each call, so the row text follows that label's font
        // colour, in a darker shade.
        TextColor = LightenDarkenColor(lblVideoCodec->Font()->Color(), 28, false);
        break;
    case TStreamKind::Audio:
        TextColor = LightenDarkenColor(lblAudioCodec->Font()->Color(), 28, false);
        break;
    case TStreamKind::Other:
        TextColor = OtherStreamTextColor;
        break;
    }
}

// Video and audio rows of the Details column get a light vertical gradient in their stream's colour with
// a darker outline; other rows are drawn as the grid draws them.
void TFormFileInfo::ngDrawCellBackground(int ACol, int ARow, const TRect& CellRect, bool& DefaultDrawing)
{
    // A cell outside the Details column gives an empty text, hence Other, and keeps the grid's own
    // drawing.
    const TStreamKind kind = StreamKindOf(DetailsText(ACol, ARow));
    if (kind == TStreamKind::Other)
        return;
    const TColor start =
        LightenDarkenColor(kind == TStreamKind::Video ? VideoRowColor : AudioRowColor, 3, true);
    TRect rect = CellRect;
    // One pixel more on each side, so the outline lies just outside the cell's own rectangle.
    InflateRect(rect, 1, 1);
    TCanvas& canvas = *ng->Canvas();
    DrawGradient(canvas, rect, start, LightenDarkenColor(start, 5, false));
    canvas.Pen()->SetColor(LightenDarkenColor(start, 14, false));
    // With a clear brush Rectangle draws the outline alone; a filled one would cover the gradient.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(rect);
    DefaultDrawing = false;
}
