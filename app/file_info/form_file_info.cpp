/*
 * Lays out the media information window and refits it to the texts of each language. The
 * constructor makes the actions first, since the buttons take them, then the bottom panel, then
 * the areas inside the scrolled pnContent, and calls SetLang once all of them exist. Each line of
 * information is a TInfoRow, tying a member of the string table to a description label and a value
 * label, so that SetLang can caption the rows in one loop and MakeRoomForTexts can widen them
 * column by column. FCaptionFile holds the file named in the window's caption, which CaptionText
 * composes anew on every change.
 */
#include "app/file_info/form_file_info.h"

#include "app/kit/scrolled_content.h"
#include "app/kit/secondary_window_parts.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/grid/header/header_panel.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/labels/link_label.h"
#include "controls/pack/panels/panel.h"
#include "engine/forms/text_room.h"
#include "engine/forms/window_routines.h"
#include "platform/gui/graphics/font_families.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/standard/panels.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/system_metrics.h"
#include "support/text_routines.h"

#include <algorithm>

// How the media information window is built: its areas from top to bottom, the stream list and the
// bottom panel with its buttons.

namespace {

using S = TFileInfoModuleStrings;

constexpr TColor FileInfoWindowColor = 0xE6E6E6; // RGB 230, 230, 230
constexpr TColor StreamGridLinesColor = 0xE9E9E9;
// A TColor keeps its bytes in the order blue, green, red, the reverse of the usual web notation:
// the last byte, FC, is the red 252.
constexpr TColor VideoCodecColor = 0x0310FC; // RGB 252, 16, 3
constexpr TColor AudioCodecColor = 0x4B7D2B; // RGB 43, 125, 75
constexpr TColor HeaderPanelColor = 0xF4F4F4;

// The three fixed areas take 54 + 132 + 298 = 484 pixels. Of a client height of 626, less 36 for
// the buttons, about 106 remain for the data stream list.
constexpr int FilePanelHeight = 54;
constexpr int GeneralPanelHeight = 132;
constexpr int StreamPanelsHeight = 298;
constexpr int InfoBottomPanelHeight = 36;
constexpr int HeaderHeight = 24;
constexpr int InfoRowHeight = 18;
constexpr int ChooserWidth = 40;
constexpr int LinkFontSize = 9;
constexpr int GridFontSize = 8;
constexpr int InfoButtonFontSize = 9;
constexpr int MaxWidthGrowth = 300;
constexpr int DescriptionGap = 4;           // between a description and its value
// Splits FGeneralRows by index: rows 0 to 3 are the left column, 4 to 7 the right one. It has to
// match the lists given in CreateGeneralPanel, as the anchoring and the widening both go by it.
constexpr size_t GeneralRowsPerColumn = 4;  // the general panel's rows in each of its two columns
constexpr int GeneralRightValueWidth = 150; // the values of the general panel's right column
const char* const LayoutFontName = "Segoe UI";

} // namespace

TFormFileInfo::TFormFileInfo(TComponent* owner, const TWindowLooks& looks) : TForm(owner)
{
    SetUpSecondaryWindow(*this, 693, 626, 0, 0);
    SetColor(FileInfoWindowColor);
    CreateActions(looks);
    CreateBottomPanel(looks);
    // Above the buttons, the areas keep their designed size in a window made smaller (a small screen); they
    // make room for a vertical scroll bar, so that a lower window scrolls up and down only.
    pnContent = AddScrolledContent(this, this, GetSystemMetrics(SM_CXVSCROLL));
    CreateFilePanel();
    CreateGeneralPanel();
    CreateStreamPanels();
    CreateDataStreamGrid();
    // The bottom panel was made before the areas above it, so without this Tab would reach its
    // buttons first.
    PutLastInTabOrder(*pnBottom);
    SetTabOrders({btnCopy, btnSave, btnClose}); // made from the right
    // The size as built is the lower limit, and the width may grow by 300 at most. The height gets
    // no upper limit; what is added goes to the data stream list, the one area aligned to the
    // client space.
    Constraints()->SetMinWidth(Width());
    Constraints()->SetMinHeight(Height());
    Constraints()->SetMaxWidth(Width() + MaxWidthGrowth);

    dlgSave = new TSaveDialog(this);
    dlgSave->SetDefaultExt("txt");
    dlgSave->SetOptions({ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
    // Also makes the first room for the texts, so every label, button and panel has to exist by
    // now.
    SetLang();
    ClearAll();
}

TFormFileInfo::~TFormFileInfo() = default;

void TFormFileInfo::CreateActions(const TWindowLooks& looks)
{
    Actions = new TActionList(this);
    actEsc = AddWindowAction(
        *Actions, [this](TObject* s) { actEscExecute(s); }, ShortCut(VK_ESCAPE, {}));
    actClose = AddWindowAction(*Actions, [this](TObject* s) { actCloseExecute(s); });
    actSave = AddWindowAction(*Actions, [this](TObject* s) { actSaveExecute(s); });
    actCopyToClipboard = AddWindowAction(*Actions, [this](TObject* s) { actCopyToClipboardExecute(s); });
    SetActionPicture(*actSave, looks, "IMG_SAVE");
    SetActionPicture(*actCopyToClipboard, looks, "IMG_COPY");
}

// The buttons, right-aligned in the order Copy, Save, Close, with the template button's looks.
void TFormFileInfo::CreateBottomPanel(const TWindowLooks& looks)
{
    pnBottom = AddBottomPanel(*this, looks);
    pnBottom->SetHeight(InfoBottomPanelHeight);
    constexpr int buttonHeight = 27, gap = 6, margin = 8;
    const std::pair<TKvpPngButton**, TAction*> buttons[] = {
        {&btnClose, actClose}, {&btnSave, actSave}, {&btnCopy, actCopyToClipboard}};
    // Runs parallel to the buttons above: entry i is the width of button i, so a change to one
    // list needs the same change in the other.
    const int widths[] = {75, 97, 97};
    int right = pnBottom->ClientWidth() - margin;
    // Places the buttons from right to left. With a client width of 693, right starts at 685:
    // Close covers 610 to 685, Save 507 to 604 and Copy 404 to 501, each 4 pixels below the
    // panel's top ((36 - 27) / 2, rounded down).
    for (size_t i = 0; i < std::size(buttons); ++i) {
        auto* button = new TKvpPngButton(this);
        button->SetParent(pnBottom);
        button->SetBounds(right - widths[i], (InfoBottomPanelHeight - buttonHeight) / 2, widths[i],
                          buttonHeight);
        button->SetAnchors({akTop, akRight});
        button->SetAction(buttons[i].second);
        SetPngButtonFonts(*button, Font()->Name(), InfoButtonFontSize);
        ApplyButtonLooks(*button, looks);
        *buttons[i].first = button;
        right -= widths[i] + gap;
    }
}

TLabel* TFormFileInfo::AddLabel(TWinControl* parent, int left, int top, int width)
{
    auto* label = new TLabel(this);
    label->SetParent(parent);
    label->SetShowAccelChar(false); // names and codec texts may hold "&"
    // A fixed size keeps a long text out of its neighbour's space; the ellipsis set below then
    // marks what was cut.
    label->SetAutoSize(false);
    label->SetBounds(left, top, width, InfoRowHeight - 2);
    label->SetTransparent(true);
    label->SetEllipsisPosition(epEndEllipsis);
    return label;
}

void TFormFileInfo::CreateFilePanel()
{
    pnTop = new TPanel(this);
    pnTop->SetParent(pnContent);
    pnTop->SetAlign(alTop);
    pnTop->SetHeight(FilePanelHeight);
    pnTop->SetBevelOuter(bvNone);
    pnTop->SetColor(FileInfoWindowColor);
    lblFileNameDesc = AddLabel(pnTop, 12, 9, 90);
    lblDirectoryDesc = AddLabel(pnTop, 12, 29, 90);
    // Makes one of the two links, which differ only in their top.
    const auto link = [this](int top) {
        auto* label = new TKvpLinkLabel(this);
        label->SetParent(pnTop);
        label->SetShowAccelChar(false);
        label->SetAutoSize(false);
        // Starts at 104 and leaves 12 pixels free at the right, together 116: a client width of
        // 693 gives a link 577 wide, and the anchors keep that distance.
        label->SetBounds(104, top, ClientWidth() - 116, InfoRowHeight);
        label->SetAnchors({akLeft, akTop, akRight});
        label->SetTransparent(true);
        // A long path is shortened in its middle, so that its last part stays readable, where the
        // plain labels lose their end.
        label->SetEllipsisPosition(epPathEllipsis);
        SetLinkLabelFonts(*label, ResolveFontFamily(LayoutFontName), LinkFontSize);
        return label;
    };
    lblFileName = link(8);
    lblDirectory = link(28);
}

TGxHeaderPanel* TFormFileInfo::AddHeaderPanel(TWinControl* parent, TAlign align, int height)
{
    auto* panel = new TGxHeaderPanel(this);
    panel->SetParent(parent);
    panel->SetAlign(align);
    panel->SetHeight(height);
    panel->SetAdaptiveColors(false);
    panel->SetHeaderStyle(psFlat);
    panel->SetHeaderSize(HeaderHeight);
    panel->SetHeaderColor(HeaderPanelColor);
    panel->SetBorderColor(0xC8C8C8);
    panel->SetColor(FileInfoWindowColor);
    return panel;
}

// Appends to rows instead of replacing them, so that two calls can build the two columns of one
// panel. A row keeps a pointer to the string table's member, not the text, which lets SetLang read
// the words of whatever language is current.
void TFormFileInfo::AddInfoRows(TWinControl* parent, std::vector<TInfoRow>& rows,
                                std::initializer_list<std::string TFileInfoModuleStrings::*> descriptions,
                                int descLeft, int valueLeft, int valueWidth)
{
    // The first row stands 6 pixels below the header, at 30, and the next ones follow at 48, 66
    // and 84.
    int top = HeaderHeight + 6;
    for (auto description : descriptions) {
        // The description ends 4 pixels before its value: from 12 to a value at 112 it is 96 wide.
        TInfoRow row{description, AddLabel(parent, descLeft, top, valueLeft - descLeft - 4),
                     AddLabel(parent, valueLeft, top, valueWidth)};
        rows.push_back(row);
        top += InfoRowHeight;
    }
}

// The values of the rows from first on, a column at the right of its panel, keep their distance to the
// panel's edge where the window is made narrower or wider.
void TFormFileInfo::KeepValuesAtTheEdge(const std::vector<TInfoRow>& rows, size_t first)
{
    for (size_t row = first; row < rows.size(); ++row)
        rows[row].ValueLabel->SetAnchors({akLeft, akTop, akRight});
}

void TFormFileInfo::CreateGeneralPanel()
{
    pnGeneralInfo = AddHeaderPanel(pnContent, alTop, GeneralPanelHeight);
    // Panels aligned to the top stack in the order of their Top, so this one is put below the file
    // panel; the stream area gets 54 + 132 = 186 for the same reason.
    pnGeneralInfo->SetTop(FilePanelHeight);
    AddInfoRows(pnGeneralInfo, FGeneralRows,
                {&S::lblFileSize, &S::lblDuration, &S::lblOverallBitrate, &S::lblFormat}, 12, 112, 230);
    AddInfoRows(pnGeneralInfo, FGeneralRows,
                {&S::lblEncodedApplication, &S::lblNumberOfDataStreams, &S::lblNumberOfVideoStreams,
                 &S::lblNumberOfAudioStreams},
                356, 532, GeneralRightValueWidth);
    KeepValuesAtTheEdge(FGeneralRows, GeneralRowsPerColumn);
}

void TFormFileInfo::CreateStreamPanels()
{
    pnStreams = new TPanel(this);
    pnStreams->SetParent(pnContent);
    pnStreams->SetAlign(alTop);
    pnStreams->SetTop(FilePanelHeight + GeneralPanelHeight);
    pnStreams->SetHeight(StreamPanelsHeight);
    pnStreams->SetBevelOuter(bvNone);
    pnStreams->SetColor(FileInfoWindowColor);
    // Half the width serves both panels' rows: a value starts at 122 and is half - 130 wide, so it
    // ends 8 pixels before the edge of its panel.
    const int half = pnStreams->ClientWidth() / 2;
    pnVideoStream = AddHeaderPanel(pnStreams, alLeft, StreamPanelsHeight);
    pnVideoStream->SetWidth(half);
    pnAudioStream = AddHeaderPanel(pnStreams, alClient, StreamPanelsHeight);
    pnStreams->OnResize = [this](TObject*) { SplitStreamPanels(); };

    // The fourteen rows end at 24 + 6 + 14 * 18 = 282 of the panel's 298 pixels. One more row
    // would fill it to the last pixel, so a longer list needs a larger StreamPanelsHeight.
    AddInfoRows(pnVideoStream, FVideoRows,
                {&S::lblVideoCodec, &S::lblVideoProfile, &S::lblVideoBitrate, &S::lblResolution,
                 &S::lblDisplayAspectRatio, &S::lblRotation, &S::lblFPS, &S::lblScanType, &S::lblPixelFormat,
                 &S::lblBitsPerPixel, &S::lblVideoFrames, &S::lblVideoStreamSize, &S::lblVideoEncodedLibrary,
                 &S::lblVideoStreamIndex},
                12, 122, half - 130);
    AddInfoRows(pnAudioStream, FAudioRows,
                {&S::lblAudioCodec, &S::lblAudioProfile, &S::lblAudioBitrate, &S::lblChannels,
                 &S::lblSamplingRate, &S::lblBitsPerSample, &S::lblAudioFrames, &S::lblVideoDelay,
                 &S::lblAudioLanguage, &S::lblAudioStreamSize, &S::lblAudioEncodedLibrary,
                 &S::lblAudioStreamIndex},
                12, 122, half - 130);
    KeepValuesAtTheEdge(FVideoRows, 0);
    KeepValuesAtTheEdge(FAudioRows, 0);
    // The codec has to stay first in both lists, as these pointers and their colours go by
    // position.
    lblVideoCodec = FVideoRows.front().ValueLabel;
    lblAudioCodec = FAudioRows.front().ValueLabel;
    lblVideoCodec->Font()->SetColor(VideoCodecColor);
    lblAudioCodec->Font()->SetColor(AudioCodecColor);

    // Makes the stream chooser in a panel's header, at its right end. The handler comes as a
    // pointer to a method and is captured by value, because the combo box calls it long after this
    // function has returned.
    const auto chooser = [this](TGxHeaderPanel* panel, void (TFormFileInfo::*changed)(TObject*)) {
        auto* combo = new TVezComboBox(this);
        combo->SetParent(panel);
        combo->SetStyle(csDropDownList);
        combo->SetDropDownCount(16);
        combo->SetBounds(panel->ClientWidth() - ChooserWidth - 4, 1, ChooserWidth, HeaderHeight - 2);
        combo->SetAnchors({akTop, akRight});
        combo->OnChange = [this, changed](TObject* sender) { (this->*changed)(sender); };
        // The chooser's name is its panel's title, which a reader hears for it.
        combo->SetAccessibleLabel(panel);
        return combo;
    };
    cbVideoStreamNo = chooser(pnVideoStream, &TFormFileInfo::cbVideoStreamNoChange);
    cbAudioStreamNo = chooser(pnAudioStream, &TFormFileInfo::cbAudioStreamNoChange);
}

void TFormFileInfo::CreateDataStreamGrid()
{
    // The height of 0 has no effect, since the client alignment gives the panel all the space left
    // below the streams.
    pnDataStreams = AddHeaderPanel(pnContent, alClient, 0);
    ng = new TDataGrid(this);
    ng->SetName("ng");
    ng->SetParent(pnDataStreams);
    ng->SetAlign(alClient);
    ng->SetReadOnly(true);
    ng->SetOptions({goGrid, goHeader, goSelectFullRow, goDisableColumnMoving});
    ng->SetBorderStyle(bsNone);
    ng->SetRowSize(18);
    ng->SetHeaderSize(20);
    ng->SetGridLinesColor(StreamGridLinesColor);
    // While the list has the focus, the focus rectangle marks the current row (the first row before there
    // is one), as in the main window's file list: a user who reaches it with Tab sees where the keys work.
    ng->SetAppearanceOptions({});

    colStreamNo = new TGxTextColumn(this);
    colStreamNo->SetWidth(110);
    colStreamNo->SetAlignment(taCenter);
    colStreamNo->Header()->SetAlignment(taCenter);
    ng->Columns()->AddColumn(colStreamNo);
    colStreamInfo = new TGxTextColumn(this);
    colStreamInfo->SetWidth(256);
    colStreamInfo->SetPadding(4);
    colStreamInfo->SetOptions(colStreamInfo->Options() + coAutoSize);
    ng->Columns()->AddColumn(colStreamInfo);
    // Taken from the first column's header instead of from constants, so that the two headers look
    // the same.
    colStreamInfo->Header()->SetColor(colStreamNo->Header()->Color());
    colStreamInfo->Header()->SetFont(colStreamNo->Header()->Font());
    SetGridFont(*ng, ResolveFontFamily(LayoutFontName), GridFontSize);

    // Only the cell and its text colour are passed on; the font style and the cell's state play no
    // part in the formatting.
    ng->OnCellFormating = [this](TObject*, int col, int row, TColor& textColor, TFontStyles&, TCellState) {
        ngCellFormating(col, row, textColor);
    };
    ng->OnDrawCellBackground = [this](TObject*, int col, int row, const TRect& rect, TCellState,
                                      bool& defaultDrawing) {
        ngDrawCellBackground(col, row, rect, defaultDrawing);
    };
}

void TFormFileInfo::ShowFromTheTop()
{
    // Scrolled before it shows, so that a position left from earlier reading is not seen.
    ScrollToTop(*pnContent);
    Show();
}

void TFormFileInfo::TakeSelectionColors(const TDataGrid& fileList)
{
    // The colours are copied as they are now; after a change in the file list this has to be
    // called again.
    ng->SetSelectionColor(fileList.SelectionColor());
    ng->SetHighlightedTextColor(fileList.HighlightedTextColor());
}

void TFormFileInfo::SetLang()
{
    const TFileInfoModuleStrings& texts = AppStrings->FileInfo;
    // Goes through CaptionText, so that a file named in the caption stays there when the language
    // changes.
    SetCaption(CaptionText());
    colStreamNo->Header()->SetCaption(texts.ColumnTitle_Stream);
    colStreamInfo->Header()->SetCaption(texts.ColumnTitle_Details);
    // The text serves as a panel's title here, so a colon at its end is dropped: "Streams:"
    // becomes "Streams   (FFmpeg)".
    pnDataStreams->SetCaption(RemoveTrailingChar(texts.lblDataStreams, U':') + "   (FFmpeg)");
    pnGeneralInfo->SetCaption(texts.gbGeneralInfo);
    pnVideoStream->SetCaption(texts.gbVideoStream);
    pnAudioStream->SetCaption(texts.gbAudioStream);
    lblFileNameDesc->SetCaption(texts.lblFileName);
    lblDirectoryDesc->SetCaption(texts.lblDirectory);
    for (const auto* rows : {&FGeneralRows, &FVideoRows, &FAudioRows})
        for (const TInfoRow& row : *rows)
            row.DescLabel->SetCaption(texts.*row.Description);
    // The loop above renews only the descriptions. The values of a shown video stream are written
    // again, so that words of the language among them change too.
    if (FShownVideoStream)
        ShowVideoStreamValues(*FShownVideoStream);
    SetCtrlText(*actClose, texts.actClose, true);
    SetCtrlText(*actSave, texts.actSave, true);
    SetCtrlText(*actCopyToClipboard, texts.actCopy, true);
    // The action serves only its button, which shows the shorter text; every change of the action puts
    // the action's caption on the button again, so the action carries it.
    actCopyToClipboard->SetCaption(texts.btnCopy);
    dlgSave->SetFilter(texts.dlgSaveFilter + "|*.txt");
    ng->Repaint();
    // Comes last, because it fits the columns and buttons to the captions set above.
    MakeRoomForTexts();
}

// Gives the title alone without a file, the title and the name when the size is unknown, and all
// three parts otherwise. The test is for a missing size, not for zero, so an empty file still
// shows its size.
std::string TFormFileInfo::CaptionText() const
{
    const std::string& title = AppStrings->FileInfo.Caption;
    if (!FCaptionFile)
        return title;
    const std::string named = title + "   ::   " + FCaptionFile->Name;
    if (!FCaptionFile->Size)
        return named;
    return named + "   ::   " + FileSizeToStr(*FCaptionFile->Size, " bytes");
}

void TFormFileInfo::SetCaptionFile(const std::string& fileName, std::optional<int64_t> fileSize)
{
    FCaptionFile = TCaptionFile{fileName, fileSize};
    SetCaption(CaptionText());
}

void TFormFileInfo::ClearCaptionFile()
{
    FCaptionFile.reset();
    SetCaption(CaptionText());
}

// Treats the rows from first up to, but not including, end as one column. The range must not be
// empty, since the value label of row first gives the column's left edge.
int TFormFileInfo::WidenDescriptionColumn(const std::vector<TInfoRow>& rows, size_t first, size_t end)
{
    std::vector<TControl*> descriptions;
    for (size_t row = first; row < end; ++row)
        descriptions.push_back(rows[row].DescLabel);
    return FTextRoom.WidenColumn(descriptions, rows[first].ValueLabel->Left(), DescriptionGap);
}

// The window widens as far as the general panel's right values need to keep their width; each stream
// panel's values narrow instead, as they do in a narrower window.
void TFormFileInfo::MakeRoomForTexts()
{
    // Undoes the widening for the last language first, so that a language with shorter texts does
    // not keep the wider columns.
    FTextRoom.GiveBack();
    FTextRoom.WidenColumn({lblFileNameDesc, lblDirectoryDesc}, lblFileName->Left(), DescriptionGap);
    WidenDescriptionColumn(FGeneralRows, 0, GeneralRowsPerColumn);
    WidenDescriptionColumn(FGeneralRows, GeneralRowsPerColumn, FGeneralRows.size());
    for (const auto* rows : {&FVideoRows, &FAudioRows})
        WidenDescriptionColumn(*rows, 0, rows->size());
    // If wider descriptions leave the right values 120 pixels, the window is asked to grow by 150
    // - 120 = 30, which their anchors hand back to them. One row stands for the column, as its
    // values share one width.
    WidenForm(*this, GeneralRightValueWidth - FGeneralRows[GeneralRowsPerColumn].ValueLabel->Width());
    MakeRoomForButtons(*this, *pnBottom, FTextRoom);
    // Widened before it shows, the window tells its panels of no resize.
    RefitScrolledContent(*pnContent);
    // For the same reason OnResize cannot be relied on here, and the halves are set directly.
    SplitStreamPanels();
}

void TFormFileInfo::SplitStreamPanels()
{
    // The audio panel fills what is left, an odd pixel included: of 693 the video panel gets 346
    // and the audio panel 347.
    pnVideoStream->SetWidth(pnStreams->ClientWidth() / 2);
}
