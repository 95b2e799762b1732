/*
 * Builds the values of a file list row from a media analysis record. MakeFileRowValues takes the
 * first video and the first audio stream where there is one and leaves the defaults in place
 * otherwise. Each summary is composed after the values it draws on: the video summary reuses the
 * clamped bitrate and the resolution text, the audio summary the cleaned codec name.
 */
#include "app/model/file_row_values.h"

#include "support/text_routines.h"

#include <algorithm>
#include <cctype>

namespace {

std::string GroupedDigits(int32_t value)
{
    return IntToStrSep(value, U' ');
}

// The two known words are found regardless of letter case and outer blanks. Any other scan type
// comes back trimmed and in lower case, so "MBAFF" is shown as "mbaff", and an empty one stays
// empty.
std::string RowScanTypeText(const std::string& scanType, const TRowTexts& texts)
{
    std::string lower = Trim(scanType);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values that
    // bytes above 127 have where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "interlaced")
        return texts.Interlaced;
    if (lower == "progressive")
        return texts.Progressive;
    return lower;
}

TVideoRowValues MakeVideoRowValues(const TVideoStreamInfo& stream, const TRowTexts& texts)
{
    TVideoRowValues video;
    video.Codec = stream.Codec;
    video.CodecID = stream.CodecID;
    video.Profile = stream.Profile;
    // A negative bitrate becomes 0 here, and the summary below then leaves the bitrate out.
    video.Bitrate = std::max<int32_t>(stream.Bitrate, 0);
    const TPictureSize shown = DisplayedPictureSize(stream);
    video.Width = shown.Width;
    video.Height = shown.Height;
    if (video.Width > 0 && video.Height > 0)
        video.Resolution = GroupedDigits(video.Width) + " x " + GroupedDigits(video.Height);
    video.DisplayAspect = DisplayedAspectText(stream);
    video.FPS = stream.FPS;
    video.BitsPerPixel = stream.BitsPerPixel;
    video.ScanType = RowScanTypeText(stream.ScanType, texts);
    video.StreamSize = static_cast<double>(stream.StreamSize);
    video.Summary = video.Codec;
    const std::string bitrate = GroupedDigits(video.Bitrate);
    if (bitrate != "0")
        video.Summary += ", " + bitrate + " kbit/s";
    if (!video.Resolution.empty())
        video.Summary += ", " + video.Resolution;
    return video;
}

std::string AudioSummary(const TAudioStreamInfo& stream, const std::string& codec, const TRowTexts& texts)
{
    std::string bitrate = GroupedDigits(stream.Bitrate);
    if (bitrate == "0")
        bitrate.clear();
    std::string summary = codec;
    // The mode is written only behind a bitrate: 128 with "CBR" gives "128 kbit/s CBR", while
    // bitrate 0 drops both.
    if (!bitrate.empty()) {
        summary += ", " + bitrate + " kbit/s";
        if (!stream.BitrateMode.empty())
            summary += " " + stream.BitrateMode;
    }
    // TranslateAudioSummary recognises the channels by this form, the word, one blank and an
    // ungrouped count at the very end. A change here has to be made there too, or the word will no
    // longer follow a switch of language.
    if (stream.Channels != 0)
        summary += ", " + texts.Channels + " " + std::to_string(stream.Channels);
    // Without a codec the text begins with a separator: ", 128 kbit/s" becomes "128 kbit/s".
    if (summary.starts_with(", "))
        summary.erase(0, 2);
    if (summary.ends_with(", "))
        summary.erase(summary.size() - 2);
    return summary;
}

TAudioRowValues MakeAudioRowValues(const TAudioStreamInfo& stream, const TRowTexts& texts)
{
    TAudioRowValues audio;
    audio.Codec = CleanAudioCodecName(stream.Codec, stream.Profile);
    audio.CodecID = stream.CodecID;
    audio.Profile = stream.Profile;
    audio.Bitrate = stream.Bitrate;
    audio.Channels = stream.Channels;
    audio.Sampling = stream.SamplingRate;
    audio.StreamSize = static_cast<double>(stream.StreamSize);
    audio.Summary = AudioSummary(stream, audio.Codec, texts);
    return audio;
}

} // namespace

std::string CleanAudioCodecName(const std::string& codec, const std::string& profile)
{
    std::string name = codec;
    const size_t wma = name.find("(Windows Media Audio)");
    if (wma != std::string::npos)
        name.erase(wma, std::string_view("(Windows Media Audio)").size());
    // Trimmed after the cut, since "WMA2 (Windows Media Audio)" is left with a blank at its end.
    name = Trim(name);
    // The layer is read from the profile, which must match exactly: the same codec name with
    // "Layer 2" is kept as it is.
    const bool mpegLayer3 = name.find("MPEG Audio - Version 1") != std::string::npos && profile == "Layer 3";
    if (mpegLayer3 || name.find("(MP3)") != std::string::npos)
        return "MP3";
    return name;
}

TFileRowValues MakeFileRowValues(const TVideoFileInfo& info, const TRowTexts& texts)
{
    TFileRowValues row;
    row.DurationMs = info.Duration;
    row.HasVideo = info.NumberOfVideoStreams > 0;
    row.HasAudio = info.NumberOfAudioStreams > 0;
    // The stream counts guard the access to element 0. Readers of the row need HasVideo and
    // HasAudio to tell a missing stream from one whose values are all 0 or empty.
    if (row.HasVideo)
        row.Video = MakeVideoRowValues(info.VideoStreams[0], texts);
    if (row.HasAudio)
        row.Audio = MakeAudioRowValues(info.AudioStreams[0], texts);
    return row;
}
