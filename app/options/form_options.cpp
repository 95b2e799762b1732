/*
 * Lays out the options window and keeps its controls in step with the values they stand for.
 * Construction goes in a fixed order: controls are made without texts, the current language's
 * texts are put in, the present values are shown, and the change handlers are connected last.
 * Later the language list is refilled on each show and the other values are read again on each
 * activation. While code fills the controls, an updating scope is held, and the handlers here that
 * store a value return early on UpdatingControls, so that showing a value is not taken for a
 * user's change.
 */
#include "app/options/form_options.h"

#include "app/kit/secondary_window_parts.h"
#include "app/kit/settings_controls.h"
#include "app/kit/updating_controls.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/grid/edits6/font_combo_box6.h"
#include "controls/grid/edits6/spin_edit6.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/panels/panel.h"
#include "engine/forms/text_room.h"
#include "engine/forms/window_routines.h"
#include "engine/kept/encoder_settings.h"
#include "engine/kit/app_params.h"
#include "engine/texts/app_strings.h"
#include "engine/texts/language_files.h"
#include "platform/gui/standard/group_box.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"
#include "support/color_routines.h"

// The window's controls: building them, their texts, the values they show and the two lists that map to
// program-wide values. What a change does to the file list, the language and the launcher is in
// options_changes.cpp.

namespace {

constexpr int OptionsClientWidth = 518;
constexpr int OptionsClientHeight = 371;
constexpr int WindowFontHeight = -12;
constexpr int LabelGap = 6;     // between a label and the box it names
constexpr int WindowMargin = 8; // right of the controls
constexpr int ColumnGap = 16;   // between the language group and the encoder list
constexpr int FontSizeMin = 6;
constexpr int FontSizeMax = 20;
constexpr int RowHeightMin = 12;
constexpr int RowHeightMax = 50;

// The default video encoder's list, and the file analysis modes in the list's order.
const char* const VideoCodecH264 = "H.264";
const char* const VideoCodecXvid = "Xvid";
// The position of Xvid in the list BuildGeneralControls fills; reordering that list means changing
// this too.
constexpr int VideoCodecXvidItem = 1;
// SetLang must add its texts in this same order (full, quick, none), because InitControls and the
// change handler translate between item and mode by position alone.
constexpr TFileAnalysis AnalysisOfItem[] = {faFull, faQuick, faNone};

TGxSpinEdit6* PlaceSpinEdit(TComponent* owner, TWinControl* parent, TRect bounds, int min, int max)
{
    auto* spin = PlaceSettingsControl<TGxSpinEdit6>(owner, parent, bounds);
    spin->SetPrecision(0);
    spin->SetNumericEditOptions({}); // whole numbers without a sign
    // The limits are set before the value, which starts at the minimum until InitControls shows
    // the grid's own.
    spin->SetMin(min);
    spin->SetMax(max);
    spin->SetIncrement(1);
    spin->SetValue(min);
    return spin;
}

// The header strip of a group of settings: the light panel looks with its caption in bold.
TKvpPanel* PlaceHeaderPanel(TComponent* owner, TWinControl* parent, TRect bounds, TLabel*& caption)
{
    auto* panel = PlaceSettingsPanel(owner, parent, alNone, bounds, SettingsPanelBackground);
    SetLightPanelLooks(*panel);
    // The caption goes back through the reference parameter and stays empty until SetLang fills
    // it.
    caption = PlaceSettingsLabel(owner, panel, "", 8, 4);
    caption->Font()->SetStyle({fsBold});
    caption->Font()->SetColor(RGBToColor(50, 60, 80));
    return panel;
}

} // namespace

// The host must arrive complete: ListLanguageFiles is called and FileList.Grid is dereferenced
// before the constructor ends.
TFormOptions::TFormOptions(TComponent* owner, const TWindowLooks& looks, TOptionsWindowHost host)
    : TForm(owner), FHost(std::move(host))
{
    SetBorderStyle(bsDialog);
    SetUpSecondaryWindow(*this, OptionsClientWidth, OptionsClientHeight, 0, 0);
    SetColor(RGBToColor(238, 238, 238));
    Font()->SetHeight(WindowFontHeight);
    // The file list's looks can change elsewhere while this window stays open, so coming back to
    // it reads them again.
    OnActivate = [this](TObject* sender) { FormActivate(sender); };
    // A language file the user added since shows in the list.
    OnShow = [this](TObject*) { InitCbLanguage(); };

    Actions = new TActionList(this);
    actEsc = AddWindowAction(
        *Actions, [this](TObject* s) { actEscExecute(s); }, ShortCut(VK_ESCAPE, {}));
    // The main window's Options key closes the window again.
    actClose = AddWindowAction(
        *Actions, [this](TObject* s) { actCloseExecute(s); }, FHost.OptionsShortCut);

    pnBottom = AddBottomPanel(*this, looks);
    // btnOK works through actClose, which is why SetLang puts the close text on the action and has
    // no entry for the button.
    AddPanelButtons(*pnBottom, {{&btnOK, actClose}}, looks);
    BuildGeneralControls();
    BuildFileListControls();
    // The bottom panel was made before the settings, so it has to be moved behind them in the tab
    // order.
    PutLastInTabOrder(*pnBottom);
    ApplyButtonLooks(*btnCreateShortcutOnDesktop, looks);
    for (TKvpPngButton* button : {btnOK, btnCreateShortcutOnDesktop})
        SetPngButtonFonts(*button, Font()->Name(), Font()->Size());

    // Every control must exist by now, since SetLang dereferences them. It also has to run before
    // the size is fixed below, because longer texts can widen the window.
    SetLang();
    // The keyboard starts in the first setting when the window first shows.
    SetActiveControl(cbLanguage);
    // Equal minimum and maximum pin the window to the size it has after the texts were fitted.
    Constraints()->SetMinWidth(Width());
    Constraints()->SetMaxWidth(Width());
    Constraints()->SetMinHeight(Height());
    Constraints()->SetMaxHeight(Height());
    InitCbLanguage();
    InitControls();
    // Connected last, so that filling the controls above reaches no change handler.
    WireEvents();
}

TFormOptions::~TFormOptions() = default;

void TFormOptions::BuildGeneralControls()
{
    gbLanguage = PlaceSettingsControl<TGroupBox>(this, this, Bounds(8, 6, 246, 56));
    // The combo is a child of the group box, so its bounds count from the box and not from the
    // window.
    cbLanguage = PlaceSettingsCombo(this, gbLanguage, csDropDownList, Bounds(10, 22, 226, 23));
    cbLanguage->SetAccessibleLabel(gbLanguage);
    // Without language files the list keeps the built-in language.
    SetComboItems(*cbLanguage, {"English"});
    cbLanguage->SetItemIndex(0);
    // The combo is made before its label because the label is given the control it names when it
    // is created.
    cbDefaultVideoCodec = PlaceSettingsCombo(this, this, csDropDownList, Bounds(270, 30, 240, 23));
    lblDefaultVideoCodec = PlaceSettingsLabel(this, this, "", 270, 11, cbDefaultVideoCodec);
    SetComboItems(*cbDefaultVideoCodec, {VideoCodecH264, VideoCodecXvid});
    btnCreateShortcutOnDesktop = PlaceSettingsButton(this, this, "", Bounds(8, 74, 246, 27));
}

void TFormOptions::BuildFileListControls()
{
    pnFileList = PlaceHeaderPanel(this, this, Bounds(0, 116, OptionsClientWidth, 22), lblFileListHeader);
    // Anchored on both sides, the strip keeps spanning the window when longer texts widen it.
    pnFileList->SetAnchors({akLeft, akTop, akRight});
    const int labelLeft = 16;
    const int editLeft = 116;
    cbFileListFont = PlaceSettingsControl<TGxFontComboBox6>(this, this, Bounds(editLeft, 152, 170, 23));
    edFileListFontSize = PlaceSpinEdit(this, this, Bounds(editLeft, 186, 64, 23), FontSizeMin, FontSizeMax);
    edFileListRowHeight =
        PlaceSpinEdit(this, this, Bounds(editLeft, 220, 64, 23), RowHeightMin, RowHeightMax);
    cbFileListFileAnalysis = PlaceSettingsCombo(this, this, csDropDownList, Bounds(editLeft, 254, 110, 23));
    // Three empty items hold the places of the analysis modes until SetLang names them.
    SetComboItems(*cbFileListFileAnalysis, {"", "", ""});
    // The labels are given as addresses of the fields, since the loop below is what creates them
    // and stores them there.
    const std::pair<TLabel**, TWinControl*> labels[] = {{&lblFileListFontName, cbFileListFont},
                                                        {&lblFileListFontSize, edFileListFontSize},
                                                        {&lblFileListRowHeight, edFileListRowHeight},
                                                        {&lblFileListAnalysis, cbFileListFileAnalysis}};
    // Each label sits 3 pixels below the top of its box to line up with the text in it: the font
    // box at 152 puts its label at 155.
    for (const auto& [label, control] : labels)
        *label = PlaceSettingsLabel(this, this, "", labelLeft, control->Top() + 3, control);
    BuildFileListChecks();
}

void TFormOptions::BuildFileListChecks()
{
    // The order here is the order on screen, from the top down. The entries are addresses of
    // fields because the boxes do not exist yet.
    TCheckBox** checks[] = {&chFileListGridLines,         &chFileListFooter,
                            &chFileListRowIndicator,      &chFileListAllowRowMoving,
                            &chFileListAllowColumnMoving, &chFileListIconClickOpen};
    int top = 152;
    for (TCheckBox** check : checks) {
        *check = PlaceSettingsCheck(this, this, "", Bounds(300, top, 210, 19));
        // Steps of 25 put the six boxes at 152, 177, 202, 227, 252 and 277.
        top += 25;
    }
}

void TFormOptions::WireEvents()
{
    cbLanguage->OnChange = [this](TObject* s) { cbLanguageChange(s); };
    cbDefaultVideoCodec->OnChange = [this](TObject* s) { cbDefaultVideoCodecChange(s); };
    cbFileListFont->OnSelect = [this](TObject* s) { cbFileListFontSelect(s); };
    edFileListFontSize->OnChange = [this](TObject* s) { edFileListFontSizeChange(s); };
    edFileListRowHeight->OnChange = [this](TObject* s) { edFileListRowHeightChange(s); };
    for (const TGridOptionCheck& c : GridOptionChecks())
        c.Check->OnClick = [this](TObject* s) { chFileListGridOptionClick(s); };
    // This box stands for AppParams.OpenFileAfterIconClick and not for a grid option, so it is not
    // in GridOptionChecks and needs its own handler.
    chFileListIconClickOpen->OnClick = [this](TObject* s) { chFileListIconClickOpenClick(s); };
    cbFileListFileAnalysis->OnChange = [this](TObject* s) { cbFileListFileAnalysisChange(s); };
    btnCreateShortcutOnDesktop->OnClick = [this](TObject* s) { btnCreateShortcutOnDesktopClick(s); };
}

void TFormOptions::SetLang()
{
    const TOptionsModuleStrings& texts = AppStrings->Options;
    SetCaption(texts.Caption);
    SetCtrlText(*actClose, AppStrings->Main.Close, true);
    // A control with a translated text needs an entry here, or it keeps its old text when the
    // language changes.
    const std::pair<TControl*, const std::string*> captions[] = {
        {gbLanguage, &texts.gbLanguage},
        {lblFileListHeader, &texts.pnFileList},
        {lblFileListFontName, &texts.lblFileListFontName},
        {lblFileListFontSize, &texts.lblFileListFontSize},
        {lblFileListRowHeight, &texts.lblFileListRowHeight},
        {chFileListGridLines, &texts.chFileListGridLines},
        {chFileListFooter, &texts.chFileListFooter},
        {chFileListRowIndicator, &texts.chFileListRowIndicator},
        {chFileListAllowRowMoving, &texts.chFileListAllowRowMoving},
        {chFileListAllowColumnMoving, &texts.chFileListAllowColumnMoving},
        {chFileListIconClickOpen, &texts.chFileListIconClickOpen},
        {lblDefaultVideoCodec, &texts.lblDefaultVideoCodec},
        {btnCreateShortcutOnDesktop, &texts.btnCreateShortcutOnDesktop},
        {lblFileListAnalysis, &texts.lblFileAnalysis}};
    for (const auto& [control, text] : captions)
        SetCtrlText(*control, *text);
    TUpdatingControlsScope updating;
    // Replacing the items can lose the selection, so it is remembered first and set again
    // afterwards; the scope above keeps this from counting as a change of the analysis mode.
    const int selected = cbFileListFileAnalysis->ItemIndex();
    SetComboItems(*cbFileListFileAnalysis,
                  {texts.FileAnalysis_Full, texts.FileAnalysis_Quick, texts.FileAnalysis_None});
    cbFileListFileAnalysis->SetItemIndex(selected);
    // Comes last because the widths depend on the texts just set.
    MakeRoomForTexts();
}

void TFormOptions::MakeRoomForTexts()
{
    FTextRoom.GiveBack();
    // Labels start at 16 and boxes at 116, so with the gap of 6 a label has 94 pixels before the
    // boxes must move.
    FTextRoom.WidenColumn(
        {lblFileListFontName, lblFileListFontSize, lblFileListRowHeight, lblFileListAnalysis},
        cbFileListFont->Left(), LabelGap);
    for (const TGridOptionCheck& c : GridOptionChecks())
        FTextRoom.FitCaptionWidth(*c.Check);
    FTextRoom.FitCaptionWidth(*chFileListIconClickOpen);
    FTextRoom.FitWidth({cbFileListFileAnalysis});
    // As built, the left column ends at 8 + 246 = 254, and the gap of 16 leads exactly to the
    // encoder list at 270.
    FTextRoom.WidenColumn({gbLanguage, btnCreateShortcutOnDesktop}, cbDefaultVideoCodec->Left(), ColumnGap);
    FTextRoom.FitButtons(*pnBottom);
    // The window is fitted after its controls have their widths. As built, the right column ends
    // at 510, and the margin of 8 gives the client width of 518.
    FitFormToTexts(*this, WindowMargin);
}

void TFormOptions::InitCbLanguage()
{
    TLangIniList& languages = FHost.ListLanguageFiles();
    // With no language files the combo keeps the items it has while this list becomes empty, so an
    // item index need not have a file behind it.
    FLanguageFiles.clear();
    if (languages.Count() == 0)
        return;
    TUpdatingControlsScope updating;
    std::vector<std::string> names;
    for (int i = 0; i < languages.Count(); ++i) {
        // Names and file names are added in pairs, so an item's index in the combo is also the
        // index of its file in FLanguageFiles.
        names.push_back(languages.GetItem(i).ListName());
        FLanguageFiles.push_back(languages.GetItem(i).FileName);
    }
    SetComboItems(*cbLanguage, names);
    // Null when the current language's file is not in the list; the loop is then skipped and the
    // first item is selected.
    const TLangIniListItem* current = languages.GetItemByShortFileName(AppParams.LanguageIni);
    int index = 0;
    for (int i = 0; current && i < languages.Count(); ++i)
        if (&languages.GetItem(i) == current)
            index = i;
    if (index < cbLanguage->Items()->Count())
        cbLanguage->SetItemIndex(index);
}

void TFormOptions::InitControls()
{
    TUpdatingControlsScope updating;
    const TDataGrid& grid = *FHost.FileList.Grid;
    cbFileListFont->SetText(grid.Font()->Name());
    edFileListFontSize->SetValue(grid.Font()->Size());
    edFileListRowHeight->SetValue(grid.RowSize());
    // The comparison works as an exclusive or: for an inverted box an absent option gives false !=
    // true, checked, and a present one gives true != true, unchecked.
    for (const TGridOptionCheck& c : GridOptionChecks())
        c.Check->SetChecked(grid.Options().Contains(c.Option) != c.Inverted);
    chFileListIconClickOpen->SetChecked(AppParams.OpenFileAfterIconClick);
    // A codec index other than Xvid's shows as H.264, the first item.
    cbDefaultVideoCodec->SetItemIndex(DefaultVideoCodecIndex != ItemIndex::AviCodecXvid ? 0
                                                                                        : VideoCodecXvidItem);
    // A mode not found in the table shows as item 0, full analysis.
    int analysis = 0;
    for (int i = 0; i < static_cast<int>(std::size(AnalysisOfItem)); ++i)
        if (AnalysisOfItem[i] == AppParams.FileAnalysis)
            analysis = i;
    cbFileListFileAnalysis->SetItemIndex(analysis);
}

void TFormOptions::cbDefaultVideoCodecChange(TObject*)
{
    if (UpdatingControls)
        return;
    // Written straight to the program-wide value; no selection (-1) counts as H.264.
    DefaultVideoCodecIndex = cbDefaultVideoCodec->ItemIndex() == VideoCodecXvidItem ? ItemIndex::AviCodecXvid
                                                                                    : ItemIndex::AviCodecH264;
}

void TFormOptions::cbFileListFileAnalysisChange(TObject*)
{
    const int item = cbFileListFileAnalysis->ItemIndex();
    // An unselected list answers a negative index, which must not reach the table.
    if (UpdatingControls || item < 0 || item >= static_cast<int>(std::size(AnalysisOfItem)))
        return;
    AppParams.FileAnalysis = AnalysisOfItem[item];
}

void TFormOptions::FormActivate(TObject*)
{
    // The language list is left out here, as it is refilled when the window shows.
    InitControls();
}

void TFormOptions::actCloseExecute(TObject*)
{
    // Nothing is stored or undone on closing, since each change was applied when it was made.
    Close();
}

void TFormOptions::actEscExecute(TObject*)
{
    Close();
}
