#include "engine/media/mediainfo_analysis.h"

#include "engine/kit/engine_utils.h"
#include "engine/media/media_text_helpers.h"
#include "support/files.h"
#include "support/math_routines.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <cmath>
#include <numeric>

using media_text::FloatText;
using media_text::IntText;

namespace {

// The library's words for a variable and a constant frame rate.
constexpr char VariableFrameRate[] = "VFR";
constexpr char ConstantFrameRate[] = "CFR";
// How far a picture's shape may lie from the standard shape that names it ("16:9" for 1.778).
constexpr double StandardShapeTolerance = 0.005;

// Reads the parameters of one stream.
class TStreamReader
{
public:
    TStreamReader(const TMediaInfoGetter& get, TMediaInfoStreamKind kind, size_t number)
        : GetValue(get), Kind(kind), Number(number)
    {}

    std::string Text(const std::string& parameter) const { return GetValue(Kind, Number, parameter); }

    // The first parameter's text, or the second's when the first is empty.
    std::string TextOr(const std::string& parameter, const std::string& fallback) const
    {
        const std::string text = Text(parameter);
        return text.empty() ? Text(fallback) : text;
    }

    std::optional<int32_t> Int(const std::string& parameter) const { return IntText(Text(parameter)); }

    // Sets the field when the parameter is an integer text; other fields keep their values.
    template <typename Field> void ReadInt(const std::string& parameter, Field& field) const
    {
        if (const auto value = Int(parameter)) {
            AssignClamped(field, *value);
        }
    }

    // A float after its first "." and "," became the decimal separator.
    std::optional<double> Float(const std::string& parameter) const
    {
        return FloatText(media_text::NormaliseFirstSeparators(Text(parameter)));
    }

private:
    const TMediaInfoGetter& GetValue;
    TMediaInfoStreamKind Kind;
    size_t Number;
};

size_t StreamCount(const TMediaInfoGetter& get, TMediaInfoStreamKind kind)
{
    const auto count = IntText(get(kind, 0, "StreamCount"));
    return count && *count > 0 ? static_cast<size_t>(*count) : 0;
}

void ReadStreamCounts(const TMediaInfoGetter& get, TVideoFileInfo& info)
{
    for (int kind = mskGeneral; kind <= mskMenu; ++kind) {
        const auto count = IntText(get(static_cast<TMediaInfoStreamKind>(kind), 0, "StreamCount"));
        if (!count) {
            continue;
        }
        AssignClamped(info.NumberOfDataStreams, info.NumberOfDataStreams + int64_t{*count});
        if (kind == mskVideo) {
            AssignClamped(info.NumberOfVideoStreams, *count);
        } else if (kind == mskAudio) {
            AssignClamped(info.NumberOfAudioStreams, *count);
        }
    }
    if (info.NumberOfDataStreams > 0) {
        info.NumberOfDataStreams -= 1; // the general stream
    }
}

// Milliseconds; recent library versions print them with decimals ("2016.000000").
std::optional<int64_t> DurationMs(const std::string& text)
{
    if (const auto ms = IntText(text)) {
        return *ms;
    }
    if (const auto ms = FloatText(media_text::NormaliseFirstSeparators(text))) {
        return RoundHalfEven(*ms);
    }
    return std::nullopt;
}

void ReadGeneral(const TMediaInfoGetter& get, TVideoFileInfo& info)
{
    if (StreamCount(get, mskGeneral) == 0) {
        return;
    }
    const TStreamReader general(get, mskGeneral, 0);
    info.Format = general.Text("Format");
    info.FormatInfo = general.Text("Format/Info");
    if (const auto bitrate = general.Int("OverallBitRate")) {
        info.OverallBitrate = *bitrate / 1000;
    }
    info.EncodedApplication = general.TextOr("Encoded_Application", "Encoded_Library");
    if (const auto duration = DurationMs(general.Text("Duration"))) {
        AssignClamped(info.DeclaredDurationMs, *duration);
    }
}

// "1.21 GiB (93%)" gives the size text "1.21 GB" and the share 93.
template <typename Stream> void ReadStreamSize(const TStreamReader& stream, Stream& info)
{
    // Sizes above 2 GiB are common for video, so the byte count is read in 64 bits.
    if (const auto size = media_text::Int64Text(stream.Text("StreamSize"))) {
        info.StreamSize = *size;
    }
    std::string text = stream.Text("StreamSize/String");
    text = ReplaceFirst(text, "MiB", "MB", true);
    text = ReplaceFirst(text, "KiB", "KB", true);
    text = ReplaceFirst(text, "GiB", "GB", true);
    const size_t open = text.find('(');
    if (open == std::string::npos) {
        info.StreamSizeStr = text;
        return;
    }
    info.StreamSizeStr = Trim(text.substr(0, open));
    std::string percent = text.substr(open + 1);
    if (const size_t close = percent.find("%)"); close != std::string::npos) {
        percent.erase(close, 2);
    }
    if (const auto value = IntText(percent)) {
        AssignClamped(info.StreamSizeInPercent, *value);
    }
}

// A shape as the ratio of the picture's width to its height in lowest terms, as the encoder's report gives
// it ("7:4" of 1.75): the width it is shown at over its height.
std::string OwnRatioText(double shape, int32_t height)
{
    const int64_t width = RoundHalfEven(shape * height);
    const int64_t divisor = std::gcd(width, int64_t{height});
    return std::to_string(width / divisor) + ":" + std::to_string(height / divisor);
}

// The library names a picture's shape by the standard shape nearest to it, even one of 7:4 as "16:9". A
// shape further than a trace from the standard named keeps its own ratio: the encoder's report's, read
// before, or else the library's number as a ratio of the same form.
std::string DisplayAspectText(const TStreamReader& stream, const std::string& reported, int32_t height)
{
    const std::string named = stream.Text("DisplayAspectRatio/String");
    if (named.empty()) {
        return reported;
    }
    const auto standard = media_text::RatioText(named);
    const auto shape = stream.Float("DisplayAspectRatio");
    if (standard && shape && std::abs(*shape / *standard - 1) > StandardShapeTolerance) {
        if (!reported.empty())
            return reported;
        return height > 0 && *shape > 0
                   ? OwnRatioText(*shape, height)
                   : media_text::NormaliseFirstSeparators(stream.Text("DisplayAspectRatio"));
    }
    return media_text::NormaliseFirstSeparators(named);
}

// The stream's rate as the library gives it: as its fraction where it has one ("30000/1001").
std::optional<double> ExactFrameRate(const TStreamReader& stream)
{
    const auto numerator = stream.Float("FrameRate_Num");
    const auto denominator = stream.Float("FrameRate_Den");
    if (numerator && denominator && *denominator > 0) {
        return *numerator / *denominator;
    }
    return stream.Float("FrameRate");
}

// Whether the frames follow each other at one rate, from what their times say. The library calls a rate
// constant where only the first frame lasts longer (a phone holds its first picture): the frames it counts
// then fall short of the stream's length at that rate by more than a frame. It calls the rate of an H.264
// stream in AVI variable, where each frame lasts one tick of the file's one rate.
std::string FrameRateModeOf(const TStreamReader& stream, const TVideoFileInfo& file)
{
    if (file.Format == "AVI") {
        return ConstantFrameRate;
    }
    const std::string mode = stream.Text("FrameRate_Mode");
    const auto frames = stream.Int("FrameCount");
    const auto durationMs = DurationMs(stream.Text("Duration"));
    const auto rate = ExactFrameRate(stream);
    if (mode == VariableFrameRate || !frames || *frames <= 0 || !durationMs || *durationMs <= 0 || !rate) {
        return mode;
    }
    const double framesAtTheRate = *rate * static_cast<double>(*durationMs) / 1000;
    return std::abs(*frames - framesAtTheRate) > 1 ? VariableFrameRate : mode;
}

// The library names where it took a stream's length from: the file's, for a track that states none.
bool IsTheFilesDuration(const TStreamReader& stream)
{
    return stream.Text("Duration_Source") == "General_Duration";
}

// The library's rate of a stream whose file gives its pictures no time of their own (the encoder's report
// names only a guess of their rate) is its reckoning of their average: the pictures are held as those of a
// measured rate.
void TakeLibraryRate(double fps, TVideoStreamInfo& video)
{
    video.FPS = fps;
    if (video.RateGuessed) {
        video.RateMeasured = true;
        video.RateGuessed = false;
        video.CadenceFPS = 0; // the reader's guess too
    }
}

void ReadVideoStream(const TStreamReader& stream, const TVideoFileInfo& file, TVideoStreamInfo& video)
{
    video.CodecID = stream.TextOr("CodecID/Hint", "CodecID");
    const std::string version = stream.Text("Format_Version");
    video.Codec = stream.Text("Format") + (version.empty() ? "" : " - " + version);
    video.Profile = stream.Text("Format_Profile");
    if (const auto bitrate = stream.Int("BitRate")) {
        video.Bitrate = std::max(*bitrate / 1000, 0);
    }
    stream.ReadInt("Width", video.Width);
    stream.ReadInt("Height", video.Height);
    if (const auto dar = stream.Float("DisplayAspectRatio")) {
        video.DAR = *dar;
    }
    video.DARStr = DisplayAspectText(stream, video.DARStr, video.Height);
    if (const auto rotation = stream.Float("Rotation")) {
        video.Rotation = NormalisedRotation(*rotation);
    }
    if (const auto fps = stream.Float("FrameRate")) {
        TakeLibraryRate(*fps, video);
    }
    if (const auto duration = DurationMs(stream.Text("Duration"))) {
        AssignClamped(video.DurationMs, *duration);
    }
    video.DurationOfTheFile = IsTheFilesDuration(stream);
    if (const auto frameCount = stream.Int("FrameCount")) {
        int64_t frames = *frameCount;
        if (frames < 0 && file.Duration > 0) {
            frames = RoundHalfEven(video.FPS * file.Duration / 1000);
        }
        // An unknown (negative) count without a duration to estimate from is no count at all.
        if (frames >= 0) {
            AssignClamped(video.Frames, frames);
        }
    }
    UpdateBitsPerPixel(video);
    if (const auto bitsPerPixel = stream.Float("Bits-(Pixel*Frame)")) {
        video.BitsPerPixel = *bitsPerPixel;
    }
    video.FrameRateMode = FrameRateModeOf(stream, file);
    // A reader's rate above the highest the pictures come at is its guess of a rate for stamps that stray
    // (a phone's picture stamped late): no rate the pictures come at.
    if (const auto highest = stream.Float("FrameRate_Maximum");
        highest && *highest > 0 && video.CadenceFPS > *highest) {
        video.CadenceFPS = 0;
    }
    video.ScanType = stream.Text("ScanType/String");
    video.OpenGops = stream.Text("Format_Settings_BVOP") == "Yes" && stream.Text("Gop_OpenClosed") == "Open";
    ReadStreamSize(stream, video);
    video.EncodedLibrary = stream.TextOr("Encoded_Application", "Encoded_Library/String");
}

// "AAC" with the identifier "mp4a-40-2" gives "AAC (mp4a-40-2)"; a version is put after " - ".
std::string AudioCodecText(const TStreamReader& stream)
{
    const std::string format = stream.Text("Format");
    const std::string version = stream.Text("Format_Version");
    std::string id = stream.Text("CodecID/Hint");
    if (id.empty() || IntText(id)) {
        id = stream.Text("CodecID/Info");
    }
    if (id == format) {
        id.clear();
    }
    return format + (version.empty() ? "" : " - " + version) + (id.empty() ? "" : " (" + id + ")");
}

// The library gives one value or two separated by "/" (their mean is taken), in bit/s.
std::optional<int64_t> AudioBitrateBps(const std::string& text)
{
    const size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return IntText(text);
    }
    const auto first = IntText(Trim(text.substr(0, slash)));
    const auto second = IntText(Trim(text.substr(slash + 1)));
    if (!first || !second) {
        return std::nullopt;
    }
    return (int64_t{*first} + *second) / 2;
}

void SetFileDuration(TVideoFileInfo& file, int64_t milliseconds)
{
    file.Duration = static_cast<double>(milliseconds);
    file.DurationStr = MsToTimeStrWithMs(milliseconds);
}

// A file without an audio duration (a silent video) takes the container's duration, then its first video
// stream's. Read before the video streams, so that an unknown frame count is estimated from it; an audio
// stream's duration still comes first, as the audio streams set it when they are read.
void ReadDurationWithoutAudio(const TMediaInfoGetter& get, size_t audioCount, TVideoFileInfo& info)
{
    if (info.Duration > 0) {
        return;
    }
    for (size_t i = 0; i < audioCount; ++i) {
        if (const auto duration = DurationMs(TStreamReader(get, mskAudio, i).Text("Duration"));
            duration && *duration > 0) {
            return;
        }
    }
    for (const TMediaInfoStreamKind kind : {mskGeneral, mskVideo}) {
        if (StreamCount(get, kind) == 0) {
            continue;
        }
        if (const auto duration = DurationMs(TStreamReader(get, kind, 0).Text("Duration"));
            duration && *duration > 0) {
            SetFileDuration(info, *duration);
            return;
        }
    }
}

void ReadAudioStream(const TStreamReader& stream, TVideoFileInfo& file, TAudioStreamInfo& audio)
{
    audio.CodecID = stream.Text("CodecID");
    audio.Codec = AudioCodecText(stream);
    audio.DurationMs = 0;
    if (const auto duration = DurationMs(stream.Text("Duration"))) {
        if (file.Duration <= 0) {
            SetFileDuration(file, *duration);
        }
        AssignClamped(audio.DurationMs, *duration);
    }
    audio.DurationOfTheFile = IsTheFilesDuration(stream);
    // The delay of the sound's own samples on the container's timeline; a negative one is an edit list that
    // leaves out the sound's start, which the duration does not count either.
    audio.SilentLeadMs = 0;
    if (const auto lead = stream.Float("Source_Delay"); lead && *lead > 0 && *lead < audio.DurationMs) {
        AssignClamped(audio.SilentLeadMs, *lead);
    }
    audio.Profile = stream.Text("Format_Profile");
    if (const auto bps = AudioBitrateBps(stream.Text("BitRate")); bps && *bps > 0) {
        AssignClamped(audio.Bitrate, *bps / 1000);
    }
    audio.Bitrate = std::max(audio.Bitrate, 0);
    audio.BitrateMode = stream.Text("BitRate_Mode");
    // A constant bitrate of 191999 bit/s is meant as 192 kbit/s.
    if (AsciiUpperCase(audio.BitrateMode) == "CBR" && audio.Bitrate % 2 == 1) {
        audio.Bitrate += 1;
    }
    stream.ReadInt("Channel(s)_Original", audio.Channels);
    if (audio.Channels == 0) {
        stream.ReadInt("Channel(s)", audio.Channels);
    }
    audio.ChannelsStr = stream.Text("Channel(s)/String");
    stream.ReadInt("SamplingRate", audio.SamplingRate);
    stream.ReadInt("BitDepth", audio.BitsPerSample);
    stream.ReadInt("SamplingCount", audio.Frames);
    stream.ReadInt("Video_Delay", audio.VideoDelay);
    audio.Language = stream.Text("Language/String");
    ReadStreamSize(stream, audio);
    audio.EncodedLibrary = stream.TextOr("Encoded_Library", "Encoded_Library/String");
}

void ReadVariableFrameRates(const TMediaInfoGetter& get, TVideoFileInfo& info)
{
    for (size_t i = 0; i < VideoStreamSlotCount(info); ++i) {
        TVideoStreamInfo& video = info.VideoStreams[i];
        if (video.FrameRateMode != VariableFrameRate) {
            continue;
        }
        const TStreamReader stream(get, mskVideo, i);
        stream.ReadInt("FrameCount", video.Frames);
        if (const auto fps = stream.Float("FrameRate")) {
            TakeLibraryRate(*fps, video);
        } else if (video.Frames > 0 && video.DurationMs > 0) {
            // Their average, from their count and the stream's length, gives the pictures no time of their
            // own.
            video.FPS = video.Frames * 1000.0 / video.DurationMs;
            video.RateMeasured = true;
            video.RateGuessed = false;
            video.CadenceFPS = 0;
        }
        UpdateBitsPerPixel(video);
    }
}

TMediaInfoGetter Getter(TMediaInfoFile& media)
{
    return [&media](TMediaInfoStreamKind kind, size_t number, const std::string& parameter) {
        return media.Get(kind, number, parameter);
    };
}

// A variable frame rate of which the file's header tells neither the frames nor their average rate (a
// Matroska file): the library counts them only when it reads the whole file. The encoder's report gives
// the first rate, and a frame count guessed from it.
bool CountsFramesOfWholeFile(TMediaInfoFile& media, const TVideoFileInfo& info)
{
    for (size_t i = 0; i < VideoStreamSlotCount(info); ++i) {
        if (info.VideoStreams[i].FrameRateMode == VariableFrameRate &&
            media.Get(mskVideo, i, "FrameCount").empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

void ReadMediaInfoValues(const TMediaInfoGetter& get, TVideoFileInfo& info)
{
    ReadStreamCounts(get, info);
    ReadGeneral(get, info);
    const size_t audioCount = std::min(StreamCount(get, mskAudio), MaxAudioStreams);
    ReadDurationWithoutAudio(get, audioCount, info);
    const size_t videoCount = std::min(StreamCount(get, mskVideo), MaxVideoStreams);
    for (size_t i = 0; i < videoCount; ++i) {
        ReadVideoStream(TStreamReader(get, mskVideo, i), info, info.VideoStreams[i]);
    }
    for (size_t i = 0; i < audioCount; ++i) {
        ReadAudioStream(TStreamReader(get, mskAudio, i), info, info.AudioStreams[i]);
    }
}

void GetMediaInfoFileInfo(const std::string& fileName, const std::string& libraryPath, TVideoFileInfo& info)
{
    if (!MediaInfoLibraryExists(libraryPath) || GetFileSizeSafe(fileName) == 0 ||
        !LoadMediaInfoLibrary(libraryPath)) {
        return;
    }
    TMediaInfoFile media;
    media.SetOption("ParseSpeed", PartOfFileParseSpeed);
    if (!media.Open(fileName)) {
        return;
    }
    TMediaInfoFile::SetLibraryOption("Complete", "0");
    info.MediaInfoFull = media.Inform();
    ReadMediaInfoValues(Getter(media), info);
    if (CountsFramesOfWholeFile(media, info)) {
        TMediaInfoFile whole;
        whole.SetOption("ParseSpeed", WholeFileParseSpeed);
        if (whole.Open(fileName)) {
            ReadVariableFrameRates(Getter(whole), info);
        }
    }
}
