/*
 * Puts the string table's texts on the main window: captions, some hints and the filters of its
 * file dialogs. SetMainWindowTexts is the entry and hands the settings panels, the actions, the
 * column commands and the menu and tool bar items to one helper each. Most helpers build a local
 * table that pairs a target with a pointer into the string table and apply it at once, so the
 * pointers need only last for the call. Running it again after the table is reloaded changes the
 * language. Actions must be done before the tool bar, because one button's hint is read back from
 * its action.
 */
#include "app/main/frame/form_main.h"
#include "app/main/language/language_parts.h"
#include "app/main/settings/settings_panels.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/panels/flip_panel.h"
#include "controls/pack/panels/panel.h"
#include "controls/skins/items/items.h"
#include "engine/forms/window_routines.h"
#include "engine/texts/app_strings.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"

#include <span>
#include <string_view>
#include <utility>

// The captions and hints of the main window from the string table. Most controls take the text whose key
// is the control's name; the tables below say so pair by pair, and the exceptions follow them.

namespace {

using TControlText = std::pair<TControl*, const std::string*>;
using TActionText = std::pair<TAction*, const std::string*>;
using TItemText = std::pair<std::string_view, const std::string*>; // a menu or tool bar item's name

// Both pointers of a pair are dereferenced unchecked, so every control named in a table must exist
// before the texts are set.
void SetControlTexts(std::span<const TControlText> texts)
{
    for (const auto& [control, text] : texts)
        SetCtrlText(*control, *text);
}

// The single flag holds for the whole table, so actions that differ in whether the text is also
// their hint need separate tables and calls. The overload further down, taking TMainActions,
// builds those tables and calls this one.
void SetActionTexts(std::span<const TActionText> texts, bool alsoHint)
{
    for (const auto& [action, text] : texts)
        SetCtrlText(*action, *text, alsoHint);
}

// Menu headers and tool bar buttons are found by their names; sets the caption, and the hint when given.
void SetItemText(TFormMain& form, std::string_view name, const std::string& caption,
                 const std::string* hint = nullptr)
{
    // The cast gives null both when no component has the name and when the one found is not a bar
    // item. Either way the item keeps its old text and nothing is reported, so an item renamed
    // elsewhere must be renamed in the tables below too.
    auto* item = dynamic_cast<TBarCustomItem*>(form.FindComponent(std::string(name)));
    if (!item)
        return;
    item->SetCaption(caption);
    // A null pointer leaves the present hint alone, whereas a pointer to an empty string would set
    // an empty hint.
    if (hint)
        item->SetHint(*hint);
}

// Texts of the settings panels' fixed controls. The items inside the combo boxes are not touched
// here; SetSettingsListTexts rewrites those, as it has to keep their selection.
void SetPanelTexts(TSettingsPanels& p, const TMainModuleStrings& m)
{
    // A control belongs in this table when its string has the same name as the control itself; any
    // other pairing goes into the second table.
    const TControlText sameName[] = {
        {p.chConvertColors, &m.chConvertColors},
        {p.chBrightness, &m.chBrightness},
        {p.chSaturation, &m.chSaturation},
        {p.chFlipHorizontal, &m.chFlipHorizontal},
        {p.chFlipVertical, &m.chFlipVertical},
        {p.chNegative, &m.chNegative},
        {p.chRotate, &m.chRotate},
        {p.chKeepDates, &m.chKeepDates},
        {p.chAviVideo2Pass, &m.chAviVideo2Pass},
        {p.chAviVideoDontCopy, &m.chAviVideoDontCopy},
        {p.chMpgVideo2Pass, &m.chMpgVideo2Pass},
        {p.chMpgVideoDontCopy, &m.chMpgVideoDontCopy},
        {p.chAudioDontCopy, &m.chAudioDontCopy},
        {p.chVideoFourcc, &m.chVideoFourcc},
        {p.lblProfile, &m.lblProfile},
        {p.lblIfOutputExists, &m.lblIfOutputExists},
        {p.lblAfterConversion, &m.lblAfterConversion},
        {p.rbOutDirIsInDir, &m.rbOutDirIsInDir},
        {p.lblAviVideoThreads, &m.lblAviVideoThreads},
        {p.lblAviVideoCodec, &m.lblAviVideoCodec},
        {p.lblAviVideoBitrate, &m.lblAviVideoBitrate},
        {p.lblAviVideoFPS, &m.lblAviVideoFPS},
        {p.lblAviVideoAspect, &m.lblAviVideoAspect},
        {p.lblMpgVideo, &m.lblMpgVideo},
        {p.lblMpegVersion, &m.lblMpegVersion},
        {p.lblMpgVideoBitrate, &m.lblMpgVideoBitrate},
        {p.lblMpgVideoFPS, &m.lblMpgVideoFPS},
        {p.lblAudioCodec, &m.lblAudioCodec},
        {p.lblAudioBitrate, &m.lblAudioBitrate},
        {p.lblAudioSampling, &m.lblAudioSampling},
        {p.lblAudioChannels, &m.lblAudioChannels},
        {p.gbResolution, &m.gbResolution},
        {p.gbCropping, &m.gbCropping},
    };
    SetControlTexts(sameName);

    // Here the string's name differs from the control's, often because one text serves several
    // controls: a panel and its header label share a text, as pnVideo and lblHeader_Video do, and
    // four buttons share btnInfo. Changing such a string changes every control that uses it.
    const TControlText others[] = {
        {p.lblInterlacing, &m.gbInterlacing},
        {p.gbOutputDir, &m.OutputDir},
        {p.pnVideo, &m.lblOutputFormatVideoSettings},
        {p.lblHeader_Video, &m.lblOutputFormatVideoSettings},
        {p.pnAudio, &m.lblAudioSettings},
        {p.lblHeader_Audio, &m.lblAudioSettings},
        {p.pnAdvancedSettings, &m.lblAdvancedSettings},
        {p.lblHeader_Advanced, &m.lblAdvancedSettings},
        {p.lblResWidth, &m.edResWidth},
        {p.lblResHeight, &m.edResHeight},
        {p.lblCropTop, &m.edCropTop},
        {p.lblCropBottom, &m.edCropBottom},
        {p.lblCropLeft, &m.edCropLeft},
        {p.lblCropRight, &m.edCropRight},
        {p.lblAudioVolumeInfo, &m.lblAudioVolume},
        {p.lblFFmpegParams, &m.gbFFmpegParams},
        {p.lblAudioTrackNo, &m.gbAudioTrackNo},
        {p.btnInfoAudioBitrates, &m.btnInfo},
        {p.btnInfoFourcc, &m.btnInfo},
        {p.btnFFParams, &m.btnInfo},
        {p.sbtnSpeedT, &m.btnInfo},
    };
    SetControlTexts(others);
    // The hint is a string of its own, KeepDates, apart from the caption chKeepDates set through
    // the first table.
    p.chKeepDates->SetHint(m.KeepDates);
}

// Takes the whole string table, not only its Main part, because the donation command's text comes
// from the About strings.
void SetActionTexts(TMainActions& a, const TAppStrings& strings)
{
    const TMainModuleStrings& m = strings.Main;
    // The help command has no string of its own and uses mnuHelp, which is also the caption of the
    // menu header of that name.
    const TActionText captionAndHint[] = {
        {a.actToolsInfo, &m.actToolsInfo},
        {a.actStayOnTop, &m.actStayOnTop},
        {a.actShowCmdLine, &m.actShowCmdLine},
        {a.actLoadSelectedProfile, &m.actLoadSelectedProfile},
        {a.actConvert, &m.actConvert},
        {a.actMinimizeToTray, &m.actMinimizeToTray},
        {a.actExit, &m.actExit},
        {a.actLoadProfile, &m.actLoadProfile},
        {a.actSaveProfile, &m.actSaveProfile},
        {a.actAddFiles, &m.actAddFiles},
        {a.actAddFolder, &m.actAddFolder},
        {a.actRemoveChecked, &m.actRemoveChecked},
        {a.actLoadFileList, &m.actLoadFileList},
        {a.actSaveFileList, &m.actSaveFileList},
        {a.actCheckAll, &m.actCheckAll},
        {a.actUncheckAll, &m.actUncheckAll},
        {a.actInvertSelection, &m.actInvertSelection},
        {a.actCheckSelected, &m.actCheckSelected},
        {a.actUncheckSelected, &m.actUncheckSelected},
        {a.actClearFileList, &m.actClearFileList},
        {a.actGoToHomePage, &m.actGoToHomePage},
        {a.actAbout, &m.actAbout},
        {a.actShowOptions, &m.actShowOptions},
        {a.actBrowseOutDir, &m.actBrowseOutDir},
        {a.actExploreOutDir, &m.actExploreOutDir},
        {a.actSetDefaultEncoderSettings, &m.actSetDefaultEncoderSettings},
        {a.actShowHideFormErrors, &m.actShowHideFormErrors},
        {a.actShowHideFileInfo, &m.actShowHideFileInfo},
        {a.actShowHideBottomPanel, &m.actShowHideBottomPanel},
        {a.actShowProgressWindow, &m.actShowProgressWindow},
        {a.actCheckUpdate, &m.actCheckUpdate},
        {a.actSaveBat, &m.actSaveBAT},
        {a.actHelp, &m.mnuHelp},
        {a.actGoToDonation, &strings.About.Donation},
    };
    SetActionTexts(captionAndHint, true);

    // The copy, paste and default commands of the settings groups pass false, so their text is not
    // given as a hint.
    const TActionText captionOnly[] = {
        {a.actCopyVideoSettings_Avi, &m.CopyVideoSettings_AVI},
        {a.actPasteVideoSettings_Avi, &m.PasteVideoSettings_AVI},
        {a.actDefaultVideoSettings_Avi, &m.DefaultVideoSettings_AVI},
        {a.actCopyVideoSettings_Mpg, &m.CopyVideoSettings_MPG},
        {a.actPasteVideoSettings_Mpg, &m.PasteVideoSettings_MPG},
        {a.actDefaultVideoSettings_Mpg, &m.DefaultVideoSettings_MPG},
        {a.actCopyAudioSettings, &m.CopyAudioSettings},
        {a.actPasteAudioSettings, &m.PasteAudioSettings},
        {a.actDefaultAudioSettings, &m.DefaultAudioSettings},
        {a.actCopyAdvancedSettings, &m.CopyAdvancedSettings},
        {a.actPasteAdvancedSettings, &m.PasteAdvancedSettings},
        {a.actDefaultAdvancedSettings, &m.DefaultAdvancedSettings},
    };
    SetActionTexts(captionOnly, false);
}

// Each column command takes the text of its column's header, also the icon column's, which shows none.
void SetColumnActionTexts(TMainActions& actions, TAppStrings& strings)
{
    for (const TMainActionSpec& spec : MainActionSpecs()) {
        // An empty Column marks a command that belongs to no column; its text comes from the
        // tables above.
        if (spec.Column.empty())
            continue;
        // The column's key is looked up among the string table's fields, in the MAIN section only,
        // since a key alone need not be unique across sections. A key that matches no field leaves
        // the action's caption as it was.
        for (const TAppStringField& field : AppStringFields())
            if (field.Section == "MAIN" && field.Key == spec.Column)
                SetCtrlText(*(actions.*spec.Field), field.Text(strings), false);
    }
}

// Reads the caption of actStayOnTop for that button's hint, so the actions must already hold the
// new language.
void SetMenuAndButtonTexts(TFormMain& form, const TMainModuleStrings& m)
{
    // Two items share mnuColumns, one named for the menu and one for the popup. No hint is passed
    // for any of these.
    const TItemText headers[] = {
        {"mnuFile", &m.mnuFile},
        {"mnuView", &m.mnuView},
        {"mnuFileList", &m.mnuFileList},
        {"mnuEncoder", &m.mnuEncoder},
        {"mnuHelp", &m.mnuHelp},
        {"mnuColumnsMenu", &m.mnuColumns},
        {"popColumnsSubmenu", &m.mnuColumns},
    };
    for (const auto& [name, text] : headers)
        SetItemText(form, name, *text);

    // Each button's hint is its command's text.
    const std::pair<TItemText, const std::string*> buttons[] = {
        {{"btnAdd", &m.btnAdd}, &m.actAddFiles},
        {{"btnAddFolder", &m.btnAddFolder}, &m.actAddFolder},
        {{"btnRemove", &m.btnRemove}, &m.actRemoveChecked},
        {{"btnConvert", &m.btnConvert}, &m.actConvert},
        {{"btnOptions", &m.btnOptions}, &m.actShowOptions},
        {{"btnFileInfo", &m.btnFileInfo}, &m.actShowHideFileInfo},
    };
    // For btnAdd, button.first is the name, button.second points to the caption m.btnAdd, and hint
    // points to m.actAddFiles.
    for (const auto& [button, hint] : buttons)
        SetItemText(form, button.first, *button.second, hint);
    // Stay on top shows only its image.
    SetItemText(form, "btnStayOnTop", "", &form.Actions.actStayOnTop->Caption());
}

} // namespace

void SetMainWindowTexts(TFormMain& form, TAppStrings& strings)
{
    const TMainModuleStrings& m = strings.Main;
    SetPanelTexts(form.Panels(), m);
    // Has to stay ahead of SetMenuAndButtonTexts: run later, the stay on top button would take its
    // hint from the caption in the previous language.
    SetActionTexts(form.Actions, strings);
    SetColumnActionTexts(form.Actions, strings);
    SetMenuAndButtonTexts(form, m);
    SetCtrlText(*form.fpConversionSettings, m.pnConversionSettings);
    // A filter is a description and a mask parted by a bar. Only the description is translated;
    // the mask is added here, so a language file cannot change which files the dialog lists.
    form.dlgSaveProfile->SetFilter(m.dlgSaveProfile_Filter + "|*.ini");
    form.dlgOpenProfile->SetFilter(m.dlgOpenProfile_Filter + "|*.ini");
    form.dlgSaveBAT->SetFilter(m.dlgSaveBAT_Filter + "|*.sh");
}
