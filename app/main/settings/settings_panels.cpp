/*
 * Creates the settings controls in a fixed order, fills their lists, writes their defaults and
 * cuts their callbacks at the end. Control runs in three stages: the constructor places and wires
 * the controls, PrepareControls gives them looks and list items, and SetDefaultParams selects
 * values through the binder's Write functions. The lists have to be filled before the defaults,
 * because a default selects among the items present. Filling and defaulting leave the enabled
 * states as they were, so InitSettingsControls has to follow them.
 */
#include "app/main/settings/settings_panels.h"

#include "app/kit/settings_controls.h"
#include "app/kit/updating_controls.h"
#include "app/main/settings/settings_binder.h"
#include "app/model/data_lists.h"
#include "app/model/settings_lists.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/scroll_box.h"
#include "controls/pack/base/repeat_timer.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/pages/page_control.h"
#include "controls/pack/panels/panel.h"
#include "controls/skins/controls/spin_edit.h"
#include "engine/kit/app_params.h"
#include "platform/gui/graphics/font_families.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "support/special_folders.h"

TSettingsPanels::TSettingsPanels(TComponent* owner, TWinControl* settingsParent, TWinControl* midParent,
                                 const TAppStrings& strings)
    : FOwner(owner), FStrings(strings)
{
    // BuildLeft has to precede BuildAdvanced, which reads the width of pnLeft. The steps after the
    // builders work on members that are null until a builder creates them.
    BuildLeft(settingsParent);
    BuildAdvanced(settingsParent);
    BuildOutput(midParent);
    BuildTemplates(midParent);
    OrderTabStops();
    NameForReaders();
    tbAudioVolume->OnChange = [this](TObject* sender) { tbAudioVolumeChange(sender); };
    // Bound last, so that the captions, ranges and values set while building raise none of these
    // handlers.
    BindChangeEvents(true);
}

TSettingsPanels::~TSettingsPanels()
{
    // The controls belong to the owner and may outlive this object: nothing of theirs may call back here.
    tmRefreshSpinEdits->SetEnabled(false);
    // Each handler cleared here is a lambda that captured this; a tick, a repaint or a resize
    // after destruction would call through a dangling pointer. A further lambda of that kind bound
    // to a control needs its own reset here.
    tmRefreshSpinEdits->OnTimer = nullptr;
    tbAudioVolume->OnChange = nullptr;
    cbResolution->OnDrawItem = nullptr;
    sboxAdvanced->OnVScroll = nullptr;
    pnAdvancedSettings->OnResize = nullptr;
    BindChangeEvents(false);
}

std::vector<TQvSpinEdit*> TSettingsPanels::SpinEdits() const
{
    return {spedResWidth, spedResHeight, spedCropTop, spedCropBottom, spedCropLeft, spedCropRight};
}

void TSettingsPanels::TakeTypedNumbers()
{
    for (TQvSpinEdit* edit : SpinEdits())
        edit->TakeText();
}

TWindowLooks TSettingsPanels::WindowLooks() const
{
    return {btnT, pnT_Dark, AppParams.MonospaceFont};
}

void TSettingsPanels::PrepareControls()
{
    CopyTemplateLooks();
    // The font goes into AppParams first, since both the resolution list below and WindowLooks
    // take it from there.
    AppParams.MonospaceFont = ChooseMonospaceFont(IsFontInstalled, ResolveFontFamily("", true));
    cbResolution->Font()->SetName(AppParams.MonospaceFont.Name);
    cbResolution->Font()->SetSize(AppParams.MonospaceFont.Size);
    FillLists();
}

void TSettingsPanels::FillLists()
{
    TUpdatingControlsScope updating;
    const TMainModuleStrings& texts = Texts();
    // Items go in before the index, which can only select among items already in the list.
    const auto fill = [](TVezComboBox* combo, const std::vector<std::string>& items, int index) {
        SetComboItems(*combo, items);
        combo->SetItemIndex(index);
    };
    fill(cbAviVideoAspect, AspectItems(texts), 0);
    // Only the items are set here, as for cbRotate and the video tags; this method chooses no
    // index for them.
    SetComboItems(*cbAviVideoThreads, AviVideoThreadsItems(texts));
    // The automatic item stands alone until a file is selected and UpdateCbAudioTrackNo has its
    // tracks read.
    fill(cbAudioTrackNo, {AutoAudioTrackItem(texts)}, 0);
    fill(cbInterlacing, InterlacingItems(texts), 0);
    fill(cbMpegVersion, MpegVersionItems(), 0);
    fill(cbMpgVideo, MpgPresetItems(texts), ItemIndex::MpgPresetCustom);
    edOutDir->SetText(GetDesktopDir());
    // The two fixed items come first, so sizes from the file start at index 2: three sizes in the
    // file give five items, 0 to 4. The ItemIndex constants for this list depend on that order.
    std::vector<std::string> resolutions{texts.Auto, texts.Custom};
    for (std::string& item : ReadResolutionList(AppParams.ResolutionTxt))
        resolutions.push_back(std::move(item));
    fill(cbResolution, resolutions, ItemIndex::ResolutionAuto);
    fill(cbAudioChannels, AudioChannelsItems(texts), 0);
    fill(cbAudioSampling, AudioSamplingItems(texts), 0);
    fill(cbAfterConversion, AfterConversionItems(texts), acDoNothing);
    fill(cbOutputExists, OutputExistsItems(texts), oeRename);
    cbVideoTag->SetText("");
    InitFourccList();
    fill(cbAviVideoBitrate, AviVideoBitrateItems(texts), 0);
    fill(cbMpgVideoBitrate, MpgVideoBitrateItems(texts), 0);
    fill(cbAviVideoFPS, FrameRateItems(texts), 0);
    fill(cbMpgVideoFPS, MpgFrameRateItems(texts), 0);
    fill(cbAviVideoCodec, AviVideoCodecItems(texts), DefaultVideoCodecIndex);
    fill(cbAudioCodec, AudioCodecItems(texts), ItemIndex::AudioCodecAuto);
    // The lists a layout would hold from the start.
    fill(cbAudioBitrate, AudioBitrateItems(texts), 0);
    fill(cbConvertColors, ConvertColorsItems(), ItemIndex::ConvertColorsGrayscale);
    SetComboItems(*cbRotate, RotateItems());
}

void TSettingsPanels::InitFourccList()
{
    SetComboItems(*cbVideoTag, ReadVideoTagList(AppParams.FourccTagsFile));
}

void TSettingsPanels::SetDefaultParams()
{
    // The group methods below open a scope of their own as well, since each is public and can be
    // called alone.
    TUpdatingControlsScope updating;
    SetDefaultVideoSettings_Avi();
    SetDefaultVideoSettings_Mpg();
    SetDefaultAudioSettings();
    SetDefaultAdvancedSettings();
    pcVideoFormat->SetActivePage(tsAvi);
}

void TSettingsPanels::SetDefaultVideoSettings_Avi()
{
    TUpdatingControlsScope updating;
    // The same constant selects the codec in FillLists, so the list and the defaults agree on it.
    WriteAviVideoSettings(*this, DefaultAviVideoSettings(DefaultVideoCodecIndex));
}

void TSettingsPanels::SetDefaultVideoSettings_Mpg()
{
    TUpdatingControlsScope updating;
    WriteMpgVideoSettings(*this, DefaultMpgVideoSettings());
    // The line stays blank until InitSettingsControls writes it again from the chosen preset.
    lblMpgInfo->SetCaption("");
}

// Item 0 of the bitrate and sampling lists is replaced in place, which leaves the other items and
// their positions alone. The count is checked first, so a list that is still empty is skipped and
// no missing item is written to.
void TSettingsPanels::SetDefaultAudioSettings()
{
    TUpdatingControlsScope updating;
    // The language may have changed since the lists were filled.
    for (TVezComboBox* combo : {cbAudioBitrate, cbAudioSampling})
        if (combo->Items()->Count() > 0)
            combo->Items()->Put(0, Texts().Auto);
    WriteAudioSettings(*this, DefaultAudioSettings());
}

void TSettingsPanels::SetDefaultAdvancedSettings()
{
    TUpdatingControlsScope updating;
    WriteAdvancedSettings(*this, DefaultAdvancedSettings());
}
