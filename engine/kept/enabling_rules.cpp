/*
 * Works out which controls and commands are enabled, from a settings record or from the counts of
 * the file list. GetSettingsEnabling starts with every state true and passes the record through
 * four helpers; each writes only its own group of fields, so none relies on another's result.
 * IsMpgCustom feeds three of the helpers as well as IsAudioOn and IsVideoOn, so a change to it
 * reaches far. Nothing is stored between calls.
 */
#include "engine/kept/enabling_rules.h"

namespace {

bool IsMpg(const EncoderSettings& settings)
{
    return settings.OutputFormat == ofMpg;
}

void ApplyMpgPage(const EncoderSettings& settings, SettingsEnabling& e)
{
    // The output format is not looked at here or in ApplyAviPage: both pages get their states,
    // even the one whose format is not chosen.
    const bool custom = IsMpgCustom(settings);
    e.cbMpgVideoBitrate = e.cbMpgVideoFPS = e.cbMpegVersion = custom;
    e.cbMpgVideo = e.chMpgVideo2Pass = true;
    // No video stream: nothing of the MPG video settings applies, whichever page is shown.
    if (settings.Mpg.DontCopy)
        e.cbMpgVideo = e.cbMpgVideoBitrate = e.cbMpgVideoFPS = e.cbMpegVersion = e.chMpgVideo2Pass = false;
}

void ApplyAviPage(const EncoderSettings& settings, SettingsEnabling& e)
{
    const bool video = !settings.Avi.DontCopy;
    e.cbAviVideoCodec = e.cbAviVideoBitrate = e.cbAviVideoFPS = e.chAviVideo2Pass = video;
    e.cbAviVideoThreads = e.cbAviVideoAspect = video;
    // Visibility follows the codec alone, so with H.264 and DontCopy set the list is shown but
    // disabled.
    e.cbAviVideoThreadsVisible = settings.Avi.Codec == ItemIndex::AviCodecH264;

    // A lossless codec takes no bitrate; a copied stream keeps its rate and aspect too.
    if (settings.Avi.Codec == ItemIndex::AviCodecHuffYUV)
        e.cbAviVideoBitrate = false;
    if (settings.Avi.Codec == ItemIndex::AviCodecCopy)
        e.cbAviVideoBitrate = e.cbAviVideoFPS = e.cbAviVideoAspect = false;
}

void ApplyAudio(const EncoderSettings& settings, SettingsEnabling& e)
{
    // Under an MPG preset other than custom, IsAudioOn is false whatever this box holds, so the
    // box is disabled along with the audio settings.
    e.chAudioDontCopy = !(IsMpg(settings) && !IsMpgCustom(settings));
    const bool audio = IsAudioOn(settings);
    e.cbAudioCodec = e.cbAudioBitrate = e.cbAudioSampling = e.cbAudioChannels = audio;
    e.tbAudioVolume = e.cbAudioTrackNo = audio;
    if (settings.Audio.Codec == ItemIndex::AudioCodecPcm)
        e.cbAudioBitrate = false;
    // A copied stream is not decoded, so nothing can change its volume either.
    if (settings.Audio.Codec == ItemIndex::AudioCodecCopy)
        e.cbAudioBitrate = e.cbAudioSampling = e.cbAudioChannels = e.tbAudioVolume = false;
}

void ApplyPicture(const EncoderSettings& settings, SettingsEnabling& e)
{
    const AdvancedSettings& adv = settings.Advanced;
    const bool filters = AreFiltersOn(settings);

    // The order matters in this helper: chVideoFourcc and cbResolution are read back from the
    // record by the lines after them.
    e.chVideoFourcc = IsVideoOn(settings);
    e.cbVideoTag = e.chVideoFourcc && adv.ForceVideoTag;

    // For MPG the size needs the custom preset, while the filters need only a video stream:
    // another preset with DontCopy off gives cbResolution false but chRotate true.
    if (IsMpg(settings))
        e.cbResolution = IsMpgCustom(settings) && !settings.Mpg.DontCopy;
    else
        e.cbResolution = filters;
    e.spedCrop = e.cbResolution;
    // The custom size counts only while the resolution list does.
    e.spedResSize = e.cbResolution && adv.Resolution == ItemIndex::ResolutionCustom;

    // Deinterlacing is a video filter: it goes with the filters, not with the audio.
    e.cbInterlacing = filters;
    e.chConvertColors = e.chBrightness = e.chSaturation = filters;
    e.chFlipHorizontal = e.chFlipVertical = e.chNegative = e.chRotate = filters;
    e.cbConvertColors = filters && adv.ConvertColors;
    e.tbBrightness = filters && adv.Brightness;
    e.tbSaturation = filters && adv.Saturation;
    e.cbRotate = filters && adv.Rotate;
}

} // namespace

bool IsMpgCustom(const EncoderSettings& settings)
{
    // Looks at the preset only, so it can be true for AVI output as well; callers for which the
    // format matters test IsMpg too.
    return settings.Mpg.Preset == ItemIndex::MpgPresetCustom;
}

bool IsAudioOn(const EncoderSettings& settings)
{
    return !settings.Audio.DontCopy && (!IsMpg(settings) || IsMpgCustom(settings));
}

bool IsVideoOn(const EncoderSettings& settings)
{
    if (IsMpg(settings))
        return !settings.Mpg.DontCopy && IsMpgCustom(settings);
    return !settings.Avi.DontCopy;
}

bool AreFiltersOn(const EncoderSettings& settings)
{
    if (IsMpg(settings))
        return !settings.Mpg.DontCopy;
    // A copied AVI stream counts as video but takes no filters: IsVideoOn is true here while
    // AreFiltersOn is false.
    return !(settings.Avi.Codec == ItemIndex::AviCodecCopy || settings.Avi.DontCopy);
}

SettingsEnabling GetSettingsEnabling(const EncoderSettings& settings)
{
    SettingsEnabling e;
    ApplyMpgPage(settings, e);
    ApplyAviPage(settings, e);
    ApplyAudio(settings, e);
    ApplyPicture(settings, e);
    return e;
}

FileListCommandEnabling GetFileListCommandEnabling(const TGridInfo& info, bool selectedRowValid)
{
    FileListCommandEnabling e;
    const bool anyRow = info.RowCount > 0;
    e.actSaveFileList = e.actClearFileList = e.actShowHideFileInfo = e.actInvertSelection = anyRow;
    e.actUncheckSelected = info.SelectedCheckedCount > 0;
    e.actCheckSelected = info.SelectedUncheckedCount > 0;
    // With 5 rows, 2 of them checked, both commands can run (2 < 5 and 3 != 5); with all 5 checked
    // only actUncheckAll can.
    e.actCheckAll = anyRow && info.CheckedCount < info.RowCount;
    e.actUncheckAll = anyRow && info.UncheckedCount != info.RowCount;
    e.actSaveBat = e.actConvert = e.actRemoveChecked = info.CheckedCount > 0;
    e.actExploreDirectory = selectedRowValid;
    return e;
}
