/*
 * Turns the raw fields of an analysis record into display texts, one function for each block of
 * the window, with no state between calls. Bitrates, sampling rate, sample and pixel depth and
 * stream sizes stay empty when the record has no usable value, whereas frame counts, the audio
 * delay and the rotation are shown even when they are 0. The stream list takes another path: its
 * lines arrive as finished text and are only split in two.
 */
#include "app/model/media_info_texts.h"

#include "platform/system/float_text.h"
#include "support/text_routines.h"
#include "support/utf8.h"

namespace {

std::string CodecWithId(const std::string& codec, const std::string& codecId)
{
    return codecId.empty() ? codec : codec + " (ID: " + codecId + ")";
}

std::string StreamSizeText(const std::string& sizeText, uint8_t percent)
{
    return sizeText + " (" + std::to_string(percent) + "%)";
}

// The translated word for the two scan types the string table knows; any other text as it stands.
std::string ShownScanType(const std::string& scanType, const TFileInfoModuleStrings& texts)
{
    // The comparison ignores case and outer blanks, so " Interlaced " is translated too; a word
    // that matches neither is returned untouched, blanks included.
    const std::string word = AsciiLowerCase(Trim(scanType));
    if (word == "interlaced")
        return texts.ScanType_Interlaced;
    if (word == "progressive")
        return texts.ScanType_Progressive;
    return scanType;
}

// The text, or nothing when it reads "0".
std::string UnlessZero(std::string text)
{
    // Lets a number that was already turned into text count as unknown.
    return text == "0" ? std::string() : text;
}

} // namespace

std::string GroupedNumber(int64_t value)
{
    return Int64ToStrSep(value, U' ');
}

TGeneralInfoTexts GeneralInfoTexts(const TVideoFileInfo& info)
{
    TGeneralInfoTexts texts;
    texts.FileSize = FileSizeToStr(info.FileSize, " bytes") + " (" + GroupedNumber(info.FileSize) + " bytes)";
    texts.Duration = info.DurationStr;
    texts.OverallBitrate = GroupedNumber(info.OverallBitrate) + " kbit/s";
    texts.Format = info.FormatInfo.empty() ? info.Format : info.Format + " (" + info.FormatInfo + ")";
    texts.EncodedApplication = info.EncodedApplication;
    texts.NumberOfDataStreams = std::to_string(info.NumberOfDataStreams);
    texts.NumberOfVideoStreams = std::to_string(info.NumberOfVideoStreams);
    texts.NumberOfAudioStreams = std::to_string(info.NumberOfAudioStreams);
    return texts;
}

TVideoStreamTexts VideoStreamTexts(const TVideoStreamInfo& stream, const TFileInfoModuleStrings& texts)
{
    TVideoStreamTexts shown;
    shown.Codec = CodecWithId(stream.Codec, stream.CodecID);
    shown.Profile = stream.Profile;
    // A rate below 1 leaves the field empty instead of showing "0 kbit/s".
    if (stream.Bitrate >= 1)
        shown.Bitrate = GroupedNumber(stream.Bitrate) + " kbit/s";
    const TPictureSize picture = DisplayedPictureSize(stream);
    shown.Resolution = GroupedNumber(picture.Width) + " x " + GroupedNumber(picture.Height);
    shown.DisplayAspectRatio = DisplayedAspectText(stream);
    // The escape is the degree sign: a rotation of 90 reads "90°".
    shown.Rotation = std::to_string(stream.Rotation) + "\u00B0";
    shown.FPS = FormatFloat("0.00", stream.FPS);
    // A variable rate: the library's rate, marked.
    if (stream.FrameRateMode == "VFR")
        shown.FPS += " (" + texts.FrameRate_Variable + ")";
    shown.ScanType = ShownScanType(stream.ScanType, texts);
    shown.PixelFormat = stream.PixelFormat;
    if (stream.BitsPerPixel > 0)
        shown.BitsPerPixel = FormatFloat("0.000", stream.BitsPerPixel);
    shown.Frames = "~ " + GroupedNumber(stream.Frames);
    // The number decides whether a size is shown, and the ready-made text is what gets shown, with
    // the stream's share of the file: "12 MB" and 85 give "12 MB (85%)".
    if (stream.StreamSize >= 1)
        shown.StreamSize = StreamSizeText(stream.StreamSizeStr, stream.StreamSizeInPercent);
    shown.EncodedLibrary = stream.EncodedLibrary;
    shown.StreamIndex = std::to_string(stream.StreamIndex);
    return shown;
}

TAudioStreamTexts AudioStreamTexts(const TAudioStreamInfo& stream)
{
    TAudioStreamTexts shown;
    shown.Codec = CodecWithId(stream.Codec, stream.CodecID);
    shown.Profile = stream.Profile;
    // The bitrate mode follows after two blanks, as in "128 kbit/s  CBR"; without a bitrate the
    // mode is not shown either.
    if (stream.Bitrate != 0)
        shown.Bitrate = GroupedNumber(stream.Bitrate) + " kbit/s  " + stream.BitrateMode;
    shown.Channels = std::to_string(stream.Channels);
    if (stream.SamplingRate != 0)
        shown.SamplingRate = GroupedNumber(stream.SamplingRate) + " Hz";
    shown.BitsPerSample = UnlessZero(std::to_string(stream.BitsPerSample));
    shown.Frames = "~ " + GroupedNumber(stream.Frames);
    shown.VideoDelay = std::to_string(stream.VideoDelay) + " ms";
    shown.Language = stream.Language;
    // Here the size text itself tells whether the size is known: both an empty text and "0" leave
    // the field empty.
    if (!stream.StreamSizeStr.empty() && stream.StreamSizeStr != "0")
        shown.StreamSize = StreamSizeText(stream.StreamSizeStr, stream.StreamSizeInPercent);
    shown.EncodedLibrary = stream.EncodedLibrary;
    shown.StreamIndex = std::to_string(stream.StreamIndex);
    return shown;
}

TDataStreamRow SplitDataStreamLine(std::string_view line)
{
    const size_t first = line.find(':');
    // The first colon belongs to the stream number, the second ends the label: "Stream #0:1(eng):
    // Audio: mp2" splits into "Stream #0:1(eng)" and "Audio: mp2". Later colons stay in the
    // details. When there is no first colon, npos is passed on, so the single test below covers
    // both short cases.
    const size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos)
        return {"", std::string(line)};
    return {Trim(line.substr(0, second)), Trim(line.substr(second + 1))};
}

std::vector<TDataStreamRow> DataStreamRows(const TVideoFileInfo& info)
{
    std::vector<TDataStreamRow> rows;
    // Slots without a stream are skipped, so a row's position need not be its slot's index in
    // StreamsStr.
    for (const TSTreamInfoStr& line : info.StreamsStr)
        if (line.StreamExists)
            rows.push_back(SplitDataStreamLine(line.Str1));
    return rows;
}
