/*
 * Brings the states of the settings controls in line with the values they hold.
 * InitSettingsControls reads the controls into one EncoderSettings, has GetSettingsEnabling turn
 * it into flags, and applies each flag to a control, often together with the labels that name it.
 * The flags come from a single reading at the start, so a value that code changes afterwards needs
 * another call.
 */
#include "app/main/settings/settings_panels.h"

#include "app/kit/updating_controls.h"
#include "app/main/settings/settings_binder.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/skins/controls/spin_edit.h"
#include "engine/kept/enabling_rules.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"

#include <initializer_list>

// The settings controls take their enabled states from the engine's rules, the same rules by which the
// parameter builders leave out a setting whose control is disabled: what the window greys, the run
// ignores, and the other way round.

namespace {

// Labels and edits are mixed in one list, hence their common base TControl. The pointers are not
// checked, so the controls have to be built first.
void SetControlsEnabled(std::initializer_list<TControl*> controls, bool enabled)
{
    for (TControl* control : controls)
        control->SetEnabled(enabled);
}

// What the MPG page's information line says about the chosen preset.
std::string MpgPresetInfo(int32_t preset, const TMainModuleStrings& texts)
{
    // A preset outside these three, such as -1 for no selected item, gives an empty line. Only the
    // custom line comes from the string table, so after a change of language it stays in the old
    // one until InitSettingsControls runs again.
    switch (preset) {
    case ItemIndex::MpgPresetPalDvd:
        return "MPEG-2 / 720 x 576 / 25 fps / AC3";
    case ItemIndex::MpgPresetNtscDvd:
        return "MPEG-2 / 720 x 480 / 29.970 fps / AC3";
    case ItemIndex::MpgPresetCustom:
        return texts.MpgUserSettings;
    default:
        return "";
    }
}

} // namespace

void TSettingsPanels::InitSettingsControls()
{
    // Held from before the reading to the end: a change event raised by the work below would
    // otherwise lead through OnSettingsChanged back into this method.
    TUpdatingControlsScope updating;
    const EncoderSettings settings = ReadEncoderSettings(*this);
    const SettingsEnabling e = GetSettingsEnabling(settings);

    lblMpgInfo->SetCaption(MpgPresetInfo(settings.Mpg.Preset, Texts()));
    lblMpgInfo->Repaint();
    SetControlsEnabled({lblMpgVideo, cbMpgVideo, lblMpgInfo}, e.cbMpgVideo);
    SetControlsEnabled({lblMpgVideoBitrate, cbMpgVideoBitrate, lblMpgVideoKbps}, e.cbMpgVideoBitrate);
    SetControlsEnabled({lblMpgVideoFPS, cbMpgVideoFPS}, e.cbMpgVideoFPS);
    SetControlsEnabled({lblMpegVersion, cbMpegVersion}, e.cbMpegVersion);
    chMpgVideo2Pass->SetEnabled(e.chMpgVideo2Pass);

    SetControlsEnabled({lblAviVideoCodec, cbAviVideoCodec}, e.cbAviVideoCodec);
    SetControlsEnabled({lblAviVideoBitrate, cbAviVideoBitrate, lblAviVideoKbps}, e.cbAviVideoBitrate);
    SetControlsEnabled({lblAviVideoFPS, cbAviVideoFPS}, e.cbAviVideoFPS);
    SetControlsEnabled({lblAviVideoAspect, cbAviVideoAspect}, e.cbAviVideoAspect);
    chAviVideo2Pass->SetEnabled(e.chAviVideo2Pass);
    SetControlsEnabled({lblAviVideoThreads, cbAviVideoThreads}, e.cbAviVideoThreads);
    // The threads row has a visibility flag besides its enabled one. Label and list take both
    // together, so that neither is left standing alone.
    lblAviVideoThreads->SetVisible(e.cbAviVideoThreadsVisible);
    cbAviVideoThreads->SetVisible(e.cbAviVideoThreadsVisible);

    // The audio labels go with the audio as a whole, not with the lists a codec leaves out.
    chAudioDontCopy->SetEnabled(e.chAudioDontCopy);
    SetControlsEnabled({lblAudioCodec, cbAudioCodec, lblAudioBitrate, lblAudioKbps, lblAudioSampling,
                        lblAudioHz, lblAudioChannels},
                       e.cbAudioCodec);
    // The lists have flags of their own: with e.cbAudioCodec true and e.cbAudioBitrate false, the
    // bitrate list is greyed while its label and unit, set above, stay enabled.
    cbAudioBitrate->SetEnabled(e.cbAudioBitrate);
    cbAudioSampling->SetEnabled(e.cbAudioSampling);
    cbAudioChannels->SetEnabled(e.cbAudioChannels);
    SetControlsEnabled({lblAudioVolumeInfo, tbAudioVolume, lblAudioVolume}, e.tbAudioVolume);
    SetControlsEnabled({lblAudioTrackNo, cbAudioTrackNo}, e.cbAudioTrackNo);

    SetControlsEnabled({lblInterlacing, cbInterlacing}, e.cbInterlacing);
    SetControlsEnabled({chVideoFourcc, lblVideoFourcc}, e.chVideoFourcc);
    cbVideoTag->SetEnabled(e.cbVideoTag);
    cbResolution->SetEnabled(e.cbResolution);
    SetControlsEnabled({lblResWidth, spedResWidth, lblResX, lblResHeight, spedResHeight}, e.spedResSize);
    SetControlsEnabled({lblCropTop, spedCropTop, lblCropBottom, spedCropBottom, lblCropLeft, spedCropLeft,
                        lblCropRight, spedCropRight},
                       e.spedCrop);
    // A filter's check box and the control it governs take separate flags. With one flag for both,
    // switching a filter off would grey the very box needed to switch it on again.
    chConvertColors->SetEnabled(e.chConvertColors);
    cbConvertColors->SetEnabled(e.cbConvertColors);
    chBrightness->SetEnabled(e.chBrightness);
    SetControlsEnabled({tbBrightness, lblBrightnessValue}, e.tbBrightness);
    chSaturation->SetEnabled(e.chSaturation);
    SetControlsEnabled({tbSaturation, lblSaturationValue}, e.tbSaturation);
    chFlipHorizontal->SetEnabled(e.chFlipHorizontal);
    chFlipVertical->SetEnabled(e.chFlipVertical);
    chNegative->SetEnabled(e.chNegative);
    chRotate->SetEnabled(e.chRotate);
    cbRotate->SetEnabled(e.cbRotate);
    UpdateFilterValueLabels(*this);

    // The output folder is a run option and not an encoder setting, so its state comes from a
    // second reading and not from the flags in e.
    edOutDir->SetEnabled(IsOutDirEditable(ReadRunOptions(*this)));

    // Track bars repaint their thumbs and tracks in the colours of their new state.
    for (TKVGxTrackBar6* trackBar : {tbAudioVolume, tbBrightness, tbSaturation})
        trackBar->Repaint();
}
