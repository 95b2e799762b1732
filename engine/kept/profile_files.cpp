/*
 * Writes encoder settings to an INI profile and reads them back, one Save and one Load helper per
 * section. Saving turns automatic items into empty strings and codec indexes into names; loading
 * reverses this and checks list indexes, ranges and the video tag on the way in. The settings are
 * changed in place, so whatever a helper does not accept falls back to the current value or to a
 * fixed one. Keys and section names must match between the two sides, since nothing else ties them
 * together.
 */
#include "engine/kept/profile_files.h"

#include "engine/kept/ini_section_reader.h"
#include "engine/media/setting_text_parsing.h"
#include "platform/system/ini_file.h"
#include "support/files.h"
#include "support/number_conversion.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <array>
#include <vector>

namespace {

constexpr std::string_view SectionMain = "MAIN";
constexpr std::string_view SectionAvi = "AVI";
constexpr std::string_view SectionMpg = "MPG";
constexpr std::string_view SectionAudio = "AUDIO";
constexpr std::string_view SectionAdvanced = "ADVANCED";

// The position in this table is the item index, so the order must follow the AviCodec constants in
// ItemIndex. Each name written here must also, once normalised, appear in the same row of
// VideoCodecNamesRead, or a saved profile would load as another codec: "Motion JPEG" becomes
// "MOTIONJPEG", which is in row 7.
constexpr std::array<std::string_view, 10> VideoCodecIniNames = {
    "Xvid", "DX3", "H.264", "FFMPEG4", "MSMPEG4V2", "WMV1", "WMV2", "Motion JPEG", "HuffYUV", "COPY"};
// Ordered like the AudioCodec constants in ItemIndex, with AudioCodecNamesRead as its reading
// counterpart.
constexpr std::array<std::string_view, 9> AudioCodecIniNames = {"AUTO", "MP3",  "MP2", "AC3", "AAC",
                                                                "WMA1", "WMA2", "PCM", "COPY"};

// The names a profile may use for each item, after normalisation.
using NameList = std::vector<std::string_view>;
// Entries must be upper case without blanks, dots or hyphens, because only the name being looked
// up is normalised; an entry such as "H.264" would never match. Names are compared whole, so
// "MSMPEG4" selects row 1 and "MSMPEG4V2" row 4.
const std::array<NameList, 10> VideoCodecNamesRead = {{{"XVID"},
                                                       {"DIVX3", "DX3", "MSMPEG4"},
                                                       {"H264", "X264"},
                                                       {"FFMPEG4", "MPEG4"},
                                                       {"MSMPEG4V2", "MP42"},
                                                       {"WMV1", "WMVV1"},
                                                       {"WMV2", "WMVV2", "WMV"},
                                                       {"MOTIONJPEG", "MJPEG", "JPG", "JPEG"},
                                                       {"HUFFYUV"},
                                                       {"COPY"}}};
const std::array<NameList, 9> AudioCodecNamesRead = {{{"AUTO"},
                                                      {"MP3"},
                                                      {"MP2"},
                                                      {"AC3"},
                                                      {"AAC"},
                                                      {"WMA1", "WMAV1"},
                                                      {"WMA2", "WMAV2", "WMA"},
                                                      {"PCM", "WAV"},
                                                      {"COPY"}}};

template <size_t N>
std::string IniNameOf(const std::array<std::string_view, N>& names, int32_t index, std::string_view defResult)
{
    // The index comes from the settings unchecked, so both ends are tested before the table is
    // accessed.
    if (index < 0 || index >= static_cast<int32_t>(N))
        return std::string(defResult);
    return std::string(names[index]);
}

// Finds the row whose accepted names include the normalised codec name and returns its index. For
// example, "x-264" becomes "X264" and gives 2 in the video table. The copy caption is compared
// before normalisation, since its blanks would otherwise be gone, and is then searched as plain
// "COPY".
template <size_t N>
int32_t IndexOfName(const std::array<NameList, N>& names, std::string_view codecName, int32_t defResult,
                    std::string_view copyCaption)
{
    // The translated caption of the copy item may hold letters beyond ASCII.
    std::string name = SameTextIgnoreCase(codecName, copyCaption) ? "COPY" : AsciiUpperCase(codecName);
    std::erase_if(name, [](char c) { return c == ' ' || c == '.' || c == '-'; });
    for (size_t index = 0; index < N; ++index)
        for (std::string_view accepted : names[index])
            if (name == accepted)
                return static_cast<int32_t>(index);
    return defResult;
}

// An editable list's text as a profile keeps it.
std::string IntegerTextOrEmpty(const ComboText& value)
{
    // Typed text that is not a whole number is saved as empty, just like the automatic item, so
    // the profile does not keep the difference.
    return !value.Auto && CanConvertToInt(value.Text) ? value.Text : std::string();
}

std::string TextOrEmpty(const ComboText& value)
{
    return value.Auto ? std::string() : value.Text;
}

int32_t RotateDegrees(std::string_view rotateText)
{
    // 180 is set before the conversion, whose success is not checked; it is also the default of
    // RotateText. A typed " 90 " is trimmed and gives 90.
    int32_t degrees = 180;
    TryStringToInt(Trim(rotateText), degrees);
    return degrees;
}

std::string EscapeQuotes(std::string_view text)
{
    return ReplaceAll(text, "\"", "&quot;", false);
}

std::string UnescapeQuotes(std::string_view text)
{
    return ReplaceAll(text, "&quot;", "\"", false);
}

// LoadProfile reads back only OutputFormat from this section; the program name and version are
// written but not checked on loading.
void SaveMain(TIniFile& ini, const EncoderSettings& settings)
{
    ini.WriteString(SectionMain, "AppName", ProfileAppName);
    ini.WriteString(SectionMain, "AppVer", ProfileAppVer);
    ini.WriteString(SectionMain, "OutputFormat", OutputFormatName(settings.OutputFormat));
}

void SaveAvi(TIniFile& ini, const AviVideoSettings& avi)
{
    // An index outside the codec table is stored as "XVID", which reads back as item 0.
    ini.WriteString(SectionAvi, "VideoCodec", GetVideoCodecIniName(avi.Codec, "XVID"));
    ini.WriteString(SectionAvi, "VideoBitrate", IntegerTextOrEmpty(avi.Bitrate));
    ini.WriteString(SectionAvi, "VideoFPS", TextOrEmpty(avi.FPS));
    ini.WriteString(SectionAvi, "VideoAspect", Trim(TextOrEmpty(avi.Aspect)));
    ini.WriteBool(SectionAvi, "Video2Pass", avi.TwoPass);
    ini.WriteBool(SectionAvi, "DoNotCopyVideo", avi.DontCopy);
    // The thread count is trimmed before the number test and saved in its trimmed form, whereas
    // the bitrate above is tested and saved as typed.
    const std::string threads = Trim(TextOrEmpty(avi.Threads));
    ini.WriteString(SectionAvi, "EncoderThreads", CanConvertToInt(threads) ? threads : std::string());
}

void SaveMpg(TIniFile& ini, const MpgVideoSettings& mpg)
{
    // The preset and the MPEG version are stored as item indexes, not names, so reordering either
    // list would change the meaning of existing profiles.
    ini.WriteInteger(SectionMpg, "VideoFormat", mpg.Preset);
    ini.WriteInteger(SectionMpg, "MPEGVersion", mpg.MpegVersion);
    ini.WriteString(SectionMpg, "VideoBitrate", IntegerTextOrEmpty(mpg.Bitrate));
    ini.WriteString(SectionMpg, "VideoFPS", TextOrEmpty(mpg.FPS));
    ini.WriteBool(SectionMpg, "Video2Pass", mpg.TwoPass);
    ini.WriteBool(SectionMpg, "DoNotCopyVideo", mpg.DontCopy);
}

void SaveAudio(TIniFile& ini, const AudioSettings& audio)
{
    // An index outside the table is saved as "MP3", while a profile without this key loads as
    // "AUTO".
    ini.WriteString(SectionAudio, "AudioCodec", GetAudioCodecIniName(audio.Codec, "MP3"));
    ini.WriteString(SectionAudio, "AudioBitrate", IntegerTextOrEmpty(audio.Bitrate));
    ini.WriteString(SectionAudio, "AudioSampling", IntegerTextOrEmpty(audio.Sampling));
    ini.WriteInteger(SectionAudio, "AudioChannels", audio.Channels);
    ini.WriteBool(SectionAudio, "DoNotCopyAudio", audio.DontCopy);
    ini.WriteInteger(SectionAudio, "Volume", audio.Volume);
}

// AudioTrackNo is the one field of the group that is not written, so a loaded profile leaves the
// current track choice alone.
void SaveAdvanced(TIniFile& ini, const AdvancedSettings& adv)
{
    ini.WriteInteger(SectionAdvanced, "Resolution", adv.Resolution);
    ini.WriteInteger(SectionAdvanced, "ResWidth", adv.ResWidth);
    ini.WriteInteger(SectionAdvanced, "ResHeight", adv.ResHeight);
    ini.WriteBool(SectionAdvanced, "ForceVideoTag", adv.ForceVideoTag);
    ini.WriteString(SectionAdvanced, "VideoTag", adv.VideoTag);
    ini.WriteInteger(SectionAdvanced, "CropTop", adv.CropTop);
    ini.WriteInteger(SectionAdvanced, "CropBottom", adv.CropBottom);
    ini.WriteInteger(SectionAdvanced, "CropLeft", adv.CropLeft);
    ini.WriteInteger(SectionAdvanced, "CropRight", adv.CropRight);
    // The parameters are joined into one line because an INI value cannot span several, and Trim
    // drops the blank that the joining puts in front. The lines "-a" and "-b" are stored as "-a
    // -b" and load as that single line; the original line breaks are not restored. Quotes are
    // escaped last and turned back by LoadAdvanced.
    ini.WriteString(SectionAdvanced, "AdditionalParams",
                    EscapeQuotes(Trim(GetAdditionalParamsStr(adv.AdditionalParams))));
    ini.WriteInteger(SectionAdvanced, "Interlacing", adv.Interlacing);
    ini.WriteBool(SectionAdvanced, "ConvertColors", adv.ConvertColors);
    ini.WriteInteger(SectionAdvanced, "ConvertColorsValue", adv.ConvertColorsValue);
    ini.WriteBool(SectionAdvanced, "Brightness", adv.Brightness);
    ini.WriteInteger(SectionAdvanced, "BrightnessValue", adv.BrightnessValue);
    ini.WriteBool(SectionAdvanced, "Saturation", adv.Saturation);
    ini.WriteInteger(SectionAdvanced, "SaturationValue", adv.SaturationValue);
    ini.WriteBool(SectionAdvanced, "FlipHorizontal", adv.FlipHorizontal);
    ini.WriteBool(SectionAdvanced, "FlipVertical", adv.FlipVertical);
    ini.WriteBool(SectionAdvanced, "Negative", adv.Negative);
    ini.WriteBool(SectionAdvanced, "Rotate", adv.Rotate);
    // The angle is stored as a number, so the typed form is lost: " 90 " comes back as "90".
    ini.WriteInteger(SectionAdvanced, "RotateValue", RotateDegrees(adv.RotateText));
}

// An editable list that takes whole numbers: any other text selects the automatic item.
void ReadIntegerCombo(const IniSectionReader& read, std::string_view key, ComboText& value)
{
    // The default is the current typed text, or an empty one for the automatic item, so a missing
    // key goes through the same number test as a stored value. A current text that is not a number
    // therefore becomes automatic even without the key.
    const std::string text = read.String(key, value.Auto ? "" : value.Text);
    value = CanConvertToInt(text) ? ComboText::Typed(text) : ComboText::Automatic();
}

// An editable list that takes any text: an empty text, or the automatic item's, selects that item.
void ReadTextCombo(const IniSectionReader& read, std::string_view key, ComboText& value,
                   const ProfileLoadContext& context)
{
    // The current display text serves as the default, so a missing key makes the round trip
    // through FromDisplayText and ends as the same choice.
    const std::string text = read.String(key, value.DisplayText(context.AutoText));
    // Empty text has to be caught first: it is how SaveProfile stores the automatic item, and
    // FromDisplayText would take it as typed text.
    value = text.empty() ? ComboText::Automatic() : ComboText::FromDisplayText(text, context.AutoText);
}

using IndexByName = int32_t (*)(std::string_view, int32_t, std::string_view);

// A codec stored by name or by item index; unknown names and indexes the list lacks give the fallback.
int32_t ReadCodec(const IniSectionReader& read, std::string_view key, std::string_view defaultName,
                  int32_t count, int32_t fallback, IndexByName indexByName, std::string_view copyCaption)
{
    // A missing key gives defaultName and not the current codec, unlike most other settings.
    const std::string name = read.String(key, defaultName);
    int32_t index = 0;
    // A number is tried first and taken as an item index, so "2" in the video list selects H.264.
    // Other text goes to the name lookup.
    if (!TryStringToInt(name, index))
        index = indexByName(name, fallback, copyCaption);
    // The range test matters for numbers from the file: "12" in a list of 10 gives the fallback.
    // The fallback itself is returned unchecked, so the caller must pass a valid index.
    return index >= 0 && index < count ? index : fallback;
}

void LoadAvi(const IniSectionReader& read, AviVideoSettings& avi, const ProfileLoadContext& context)
{
    // A missing key selects Xvid through the default name, while an unknown name or index selects
    // the program's default codec from the context.
    avi.Codec = ReadCodec(read, "VideoCodec", "XVID", ItemIndex::AviCodecCount,
                          context.DefaultVideoCodecIndex, GetVideoCodecIndexByName, context.VideoCopyCaption);
    ReadIntegerCombo(read, "VideoBitrate", avi.Bitrate);
    ReadTextCombo(read, "VideoFPS", avi.FPS, context);
    ReadTextCombo(read, "VideoAspect", avi.Aspect, context);
    // The aspect is the one free text checked further here: a typed text that is no valid ratio is
    // dropped for the automatic item, without a message in refused.
    if (!avi.Aspect.Auto && !IsValidRatio(avi.Aspect.Text))
        avi.Aspect = ComboText::Automatic();
    read.Bool("Video2Pass", avi.TwoPass);
    read.Bool("DoNotCopyVideo", avi.DontCopy);
    ReadIntegerCombo(read, "EncoderThreads", avi.Threads);
}

void LoadAudio(const IniSectionReader& read, AudioSettings& audio, const ProfileLoadContext& context)
{
    audio.Codec = ReadCodec(read, "AudioCodec", "AUTO", ItemIndex::AudioCodecCount, ItemIndex::AudioCodecAuto,
                            GetAudioCodecIndexByName, context.AudioCopyCaption);
    ReadIntegerCombo(read, "AudioBitrate", audio.Bitrate);
    ReadIntegerCombo(read, "AudioSampling", audio.Sampling);
    read.Index("AudioChannels", audio.Channels, ItemIndex::AudioChannelsCount);
    read.Bool("DoNotCopyAudio", audio.DontCopy);
    // A volume outside 1 to 300 is moved to the nearer end, so 500 loads as 300, while a channel
    // index outside its list keeps the current item.
    read.Clamped("Volume", audio.Volume, SettingRange::VolumeMin, SettingRange::VolumeMax);
}

// A preset or version index that the list lacks keeps the current item; no fixed default is used
// here.
void LoadMpg(const IniSectionReader& read, MpgVideoSettings& mpg, const ProfileLoadContext& context)
{
    read.Index("VideoFormat", mpg.Preset, ItemIndex::MpgPresetCount);
    read.Index("MPEGVersion", mpg.MpegVersion, ItemIndex::MpegVersionCount);
    ReadIntegerCombo(read, "VideoBitrate", mpg.Bitrate);
    ReadTextCombo(read, "VideoFPS", mpg.FPS, context);
    read.Bool("Video2Pass", mpg.TwoPass);
    read.Bool("DoNotCopyVideo", mpg.DontCopy);
}

// A video tag of more than four printable characters (options and files after it) keeps the tag as it was.
void ReadVideoTag(const IniSectionReader& read, std::string& tag, std::vector<std::string>& refused)
{
    // Starting from the current tag makes a missing key yield that tag, which then passes through
    // the same check as a stored one.
    std::string text = tag;
    read.Text("VideoTag", text);
    text = Trim(text);
    // The check comes before the assignment, so a refused text never reaches the settings. An
    // empty text passes and clears the tag, whereas "XVID -y" has seven characters and is refused.
    if (IsVideoTag(text)) {
        tag = text;
        return;
    }
    refused.push_back("The video tag \"" + text +
                      "\" was not loaded: a video tag is at most four printable characters. "
                      "The tag \"" +
                      tag + "\" is kept.");
}

void LoadAdvanced(const IniSectionReader& read, AdvancedSettings& adv, const ProfileLoadContext& context,
                  std::vector<std::string>& refused)
{
    using namespace SettingRange;
    // The number of resolution items comes from the context because the list belongs to the
    // window. With the default of 17, indexes 0 to 16 are taken and others keep the current item.
    read.Index("Resolution", adv.Resolution, context.ResolutionItemCount);
    read.Clamped("ResWidth", adv.ResWidth, ResSizeMin, ResSizeMax);
    read.Clamped("ResHeight", adv.ResHeight, ResSizeMin, ResSizeMax);
    read.Bool("ForceVideoTag", adv.ForceVideoTag);
    ReadVideoTag(read, adv.VideoTag, refused);
    read.Clamped("CropTop", adv.CropTop, CropMin, CropMax);
    read.Clamped("CropBottom", adv.CropBottom, CropMin, CropMax);
    read.Clamped("CropLeft", adv.CropLeft, CropMin, CropMax);
    read.Clamped("CropRight", adv.CropRight, CropMin, CropMax);
    // The key is tested first because params starts empty, and a missing key would otherwise clear
    // the current parameters. Reading into a separate string also means that only text from the
    // file is unescaped, not what the user typed.
    if (read.Has("AdditionalParams")) {
        std::string params;
        read.Text("AdditionalParams", params);
        adv.AdditionalParams = UnescapeQuotes(params);
    }
    // Interlacing, saturation, brightness and colour conversion go back to their defaults when out
    // of range instead of being clamped: a saturation of 45 loads as 10, not as 30.
    read.InRangeOr("Interlacing", adv.Interlacing, 0, ItemIndex::InterlacingCount - 1, 0);
    read.Bool("Saturation", adv.Saturation);
    read.InRangeOr("SaturationValue", adv.SaturationValue, SaturationMin, SaturationMax, 10);
    read.Bool("Brightness", adv.Brightness);
    read.InRangeOr("BrightnessValue", adv.BrightnessValue, BrightnessMin, BrightnessMax, 0);
    read.Bool("FlipHorizontal", adv.FlipHorizontal);
    read.Bool("FlipVertical", adv.FlipVertical);
    read.Bool("Negative", adv.Negative);
    read.Bool("Rotate", adv.Rotate);
    // The current angle is converted first so that it can serve as the default for a missing key.
    // RotateText is then rewritten from the number in either case, so a typed " 90 " becomes "90"
    // even if the profile has no angle.
    int32_t degrees = RotateDegrees(adv.RotateText);
    read.Integer("RotateValue", degrees);
    adv.RotateText = IntToString(degrees);
    read.Bool("ConvertColors", adv.ConvertColors);
    read.InRangeOr("ConvertColorsValue", adv.ConvertColorsValue, 0, ItemIndex::ConvertColorsCount - 1, 0);
}

} // namespace

std::string GetVideoCodecIniName(int32_t index, std::string_view defResult)
{
    return IniNameOf(VideoCodecIniNames, index, defResult);
}

int32_t GetVideoCodecIndexByName(std::string_view codecName, int32_t defResult, std::string_view copyCaption)
{
    return IndexOfName(VideoCodecNamesRead, codecName, defResult, copyCaption);
}

std::string GetAudioCodecIniName(int32_t index, std::string_view defResult)
{
    return IniNameOf(AudioCodecIniNames, index, defResult);
}

int32_t GetAudioCodecIndexByName(std::string_view codecName, int32_t defResult, std::string_view copyCaption)
{
    return IndexOfName(AudioCodecNamesRead, codecName, defResult, copyCaption);
}

// HoldInMemory has to come before the section helpers, so that their writes gather in memory and
// UpdateFile replaces the file once. Without the final UpdateFile call the gathered keys would not
// be written.
void SaveProfile(const std::string& presetFile, const EncoderSettings& settings)
{
    TIniFile ini(presetFile);
    ini.HoldInMemory();
    SaveMain(ini, settings);
    SaveAvi(ini, settings.Avi);
    SaveMpg(ini, settings.Mpg);
    SaveAudio(ini, settings.Audio);
    SaveAdvanced(ini, settings.Advanced);
    ini.UpdateFile();
}

// Does not trim, so callers must do that first, as ReadVideoTag does. The limit counts bytes, not
// letters, and blanks inside are accepted: "A B" passes.
bool IsVideoTag(std::string_view text)
{
    if (text.size() > 4)
        return false;
    for (const char c : text)
        if (c < ' ' || c > '~')
            return false;
    return true;
}

bool LoadProfile(const std::string& presetFile, EncoderSettings& settings, const ProfileLoadContext& context,
                 std::vector<std::string>* refused)
{
    // A missing file returns false without a message, even if refused is given; only a file that
    // exists but cannot be read adds one.
    if (!FileExists(presetFile))
        return false;
    TIniFile ini(presetFile);
    ini.HoldInMemory();
    // The read failure must be checked before the first assignment to settings, because the caller
    // is promised unchanged settings when the result is false. From here on the settings are
    // updated in place.
    if (const std::string failure = ini.ReadFailure(); !failure.empty()) {
        if (refused)
            refused->push_back("\"" + presetFile + "\" cannot be read: " + failure + ".");
        return false;
    }
    // The current format is passed as the default by name, so a missing key keeps it. Any stored
    // text other than "MPG" selects AVI.
    settings.OutputFormat = OutputFormatFromName(
        ini.ReadString(SectionMain, "OutputFormat", OutputFormatName(settings.OutputFormat)));
    // Each reader is a temporary that refers to ini, which lives until the function returns. The
    // sections do not depend on one another, so their order is free.
    LoadAvi(IniSectionReader(ini, SectionAvi), settings.Avi, context);
    LoadAudio(IniSectionReader(ini, SectionAudio), settings.Audio, context);
    LoadMpg(IniSectionReader(ini, SectionMpg), settings.Mpg, context);
    // Messages are collected here first, so the helpers need no test for a null refused and each
    // message gets the profile's path in front. A refused value does not make the load fail: the
    // result is still true.
    std::vector<std::string> refusedHere;
    LoadAdvanced(IniSectionReader(ini, SectionAdvanced), settings.Advanced, context, refusedHere);
    if (refused)
        for (const std::string& text : refusedHere)
            refused->push_back("\"" + presetFile + "\": " + text);
    return true;
}
