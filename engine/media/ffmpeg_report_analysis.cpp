#include "engine/media/ffmpeg_report_analysis.h"

#include "engine/kit/app_params.h"
#include "engine/media/clock_jumps.h"
#include "engine/media/measured_frame_rate.h"
#include "engine/media/media_text_helpers.h"
#include "engine/media/mediainfo_analysis.h"
#include "engine/media/setting_text_parsing.h"
#include "engine/media/wave_header.h"
#include "engine/tools/tool_output.h"
#include "support/files.h"
#include "support/math_routines.h"
#include "support/text_routines.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

using media_text::FloatText;
using media_text::IntText;

namespace {

// The reader of Matroska and WebM files, which hands on pictures without a time of their own where the file
// states no default one: the encoder's report then names only its guess of their rate.
constexpr std::string_view MatroskaReader = "matroska,webm";

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string Before(std::string_view text, std::string_view part)
{
    return std::string(text.substr(0, text.find(part)));
}

std::string After(std::string_view text, std::string_view part)
{
    const size_t pos = text.find(part);
    return pos == std::string_view::npos ? std::string() : std::string(text.substr(pos + part.size()));
}

// "Duration: 00:01:40.00, start: 0.500000, bitrate: 1160 kb/s"
void ParseDurationLine(std::string_view line, TVideoFileInfo& info)
{
    std::string rest = After(line, "Duration:");
    if (!Contains(rest, ",")) {
        return;
    }
    info.DurationStr = Trim(Before(rest, ","));
    const double seconds = TimeStrToSeconds(info.DurationStr);
    info.Duration = seconds * 1000;
    AssignClamped(info.Seconds, RoundHalfEven(std::max(seconds, 0.0)));
    rest = After(rest, ",");

    // ffmpeg's duration already excludes the start time (a transport stream may start hours into its
    // clock), so the start is only recorded, never taken off the playing time.
    if (Contains(rest, "start:")) {
        rest = Trim(After(rest, "start:"));
        if (Contains(rest, ",")) {
            if (const auto start = FloatText(media_text::NormaliseSeparators(Before(rest, ",")))) {
                AssignClamped(info.Start, RoundHalfEven(std::max(*start, 0.0)));
            }
        }
    }
    if (Contains(rest, "bitrate:")) {
        std::string bitrate = After(rest, "bitrate:");
        if (Contains(bitrate, "kb/s")) {
            bitrate = Trim(Before(bitrate, "kb/s"));
        }
        if (const auto value = IntText(bitrate)) {
            info.VideoStreams[0].Bitrate = VideoShareOfOverallBitrate(*value);
        }
    }
}

bool IsStreamLine(const std::string& line)
{
    return Contains(line, "Stream #") && !Trim(line).starts_with("Guess");
}

// "Stream #0:12(eng): ..." gives 12; the digits after the first ":" following "#".
void ReadStreamIndex(std::string_view line, uint8_t& index)
{
    const size_t hash = line.find('#');
    const size_t colon = hash == std::string_view::npos ? hash : line.find(':', hash);
    if (colon == std::string_view::npos) {
        return;
    }
    size_t end = colon + 1;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) {
        ++end;
    }
    if (const auto value = IntText(line.substr(colon + 1, end - colon - 1))) {
        AssignClamped(index, *value);
    }
}

// "Stream #0:0: Video: h264 (High)" gives "h264 (High)".
std::string CodecField(const std::string& field, std::string_view label)
{
    const size_t pos = field.find(label);
    if (pos == std::string::npos) {
        return field;
    }
    const size_t start = pos + label.size() + 1; // the label, then one blank
    return start < field.size() ? Trim(field.substr(start)) : std::string();
}

void ReadFrameRate(std::string field, TVideoStreamInfo& video)
{
    if (Contains(field, "fps")) {
        field = Trim(Before(field, "fps"));
    }
    if (Contains(field, "tbr")) {
        field = Trim(Before(field, "tbr"));
    }
    if (const auto fps = FloatText(media_text::NormaliseSeparators(field))) {
        video.FPS = *fps;
    }
}

// "30 tbr": the rate the pictures come at. A rate reckoned in thousands ("1k tbr") is the clock's own, no
// rate of pictures.
void ReadCadence(const std::string& field, TVideoStreamInfo& video)
{
    if (!field.ends_with(" tbr"))
        return;
    if (const auto fps = FloatText(media_text::NormaliseSeparators(Trim(Before(field, "tbr"))))) {
        video.CadenceFPS = std::max(*fps, 0.0);
    }
}

// "[SAR 64:45 DAR 16:9]" gives 64/45; nothing when the file states no pixel aspect (no brackets).
std::optional<double> PixelAspect(const std::string& field)
{
    const std::string ratio = Before(After(field, "[SAR "), " ");
    const auto width = IntText(Before(ratio, ":"));
    const auto height = IntText(After(ratio, ":"));
    if (!width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(*width) / *height;
}

// "640x480 [SAR 1:1 DAR 4:3]"
void ReadDimensions(const std::string& field, TVideoStreamInfo& video)
{
    if (!Contains(field, "x")) {
        return;
    }
    video.PixelAspect = PixelAspect(field);
    // The shape as its own ratio, in lowest terms ("7:4"); the library names it where it knows it.
    video.DARStr = Before(After(field, " DAR "), "]");
    std::string height = After(field, "x");
    if (Contains(height, "[")) {
        height = Trim(Before(height, "["));
    }
    if (const auto value = IntText(Before(field, "x"))) {
        AssignClamped(video.Width, *value);
    }
    if (const auto value = IntText(height)) {
        AssignClamped(video.Height, *value);
    }
}

void ParseVideoStream(const std::string& line, uint32_t seconds, TVideoStreamInfo& video)
{
    ReadStreamIndex(line, video.StreamIndex);
    std::vector<std::string> fields = SplitStreamFields(line);
    fields.resize(std::max<size_t>(fields.size(), 6));
    video.Exists = true;
    video.Codec = CodecField(fields[0], "Video:");
    video.CodecFF = Trim(Before(video.Codec, " "));
    video.PixelFormat = fields[1];
    ReadDimensions(fields[2], video);
    if (Contains(fields[3], "kb/s")) {
        fields[3] = Trim(Before(fields[3], "kb/s"));
        if (const auto bitrate = IntText(fields[3])) {
            // mpeg1video streams may report the buffer-bound maximum instead of their bitrate.
            const bool bogus = *bitrate >= 10000 && video.Codec == "mpeg1video";
            if (*bitrate > 0 && !bogus) {
                video.Bitrate = *bitrate;
            }
        }
    }
    if (Contains(fields[3], "tbr") || Contains(fields[3], "fps")) {
        ReadFrameRate(fields[3], video);
    }
    ReadFrameRate(fields[4], video);
    if (video.FPS == 0) {
        ReadFrameRate(fields[5], video);
    }
    for (size_t i = 3; i < 6; ++i) {
        ReadCadence(fields[i], video);
    }
    // A "tbr" without an "fps" may be the encoder's guess from the first pictures' times (ParseStreamLines),
    // or, in thousands ("1k tbr"), its clock's rate.
    const auto namesARate = [](const std::string& field) { return Contains(field, "fps"); };
    const auto guessesARate = [](const std::string& field) { return Contains(field, "tbr"); };
    video.RateGuessed =
        (video.FPS > 0 || std::any_of(fields.begin() + 3, fields.begin() + 6, guessesARate)) &&
        std::none_of(fields.begin() + 3, fields.begin() + 6, namesARate);
    UpdateBitsPerPixel(video);
    AssignClamped(video.Frames, RoundHalfEven(seconds * video.FPS));
}

// The encoder found nothing of the stream to read: no channels, no sampling rate.
bool IsEmptyAudioStream(const std::string& line)
{
    const std::vector<std::string> fields = SplitStreamFields(line);
    return std::find(fields.begin(), fields.end(), "0 channels") != fields.end();
}

void ParseAudioStream(const std::string& line, TAudioStreamInfo& audio)
{
    ReadStreamIndex(line, audio.StreamIndex);
    std::vector<std::string> fields = SplitStreamFields(line);
    if (fields.empty()) {
        fields.emplace_back();
    }
    audio.Exists = true;
    audio.Codec = CodecField(fields[0], "Audio:");
    audio.CodecFF = Trim(Before(audio.Codec, " "));
    for (size_t i = 0; i < fields.size(); ++i) {
        std::string& field = fields[i];
        if (Contains(field, "kb/s")) {
            field = Trim(Before(field, "kb/s"));
            if (const auto bitrate = IntText(field)) {
                audio.Bitrate = *bitrate;
            }
        }
        // The sample format: "s16" gives 16 bits, "s32 (24 bit)" 32; "fltp" and "s16p" give nothing.
        if (i == 3) {
            std::string format = Contains(field, "(") ? Trim(Before(field, "(")) : field;
            if (format.starts_with("s")) {
                format.erase(0, 1);
            }
            if (const auto bits = IntText(format)) {
                AssignClamped(audio.BitsPerSample, *bits);
            }
        }
        // "8000 Hz": the library may read no rate where the encoder does (a big-endian WAVE file).
        if (field.ends_with(" Hz")) {
            if (const auto hertz = IntText(Trim(Before(field, " Hz")))) {
                audio.SamplingRate = std::max(*hertz, 0);
            }
        }
        if (audio.Channels == 0 && (field == "stereo" || field == "mono")) {
            audio.Channels = field == "stereo" ? 2 : 1;
        }
    }
}

// The rotations of the side data below each stream line, by the line's slot in StreamsStr.
using TStreamRotations = std::array<int16_t, MaxStreamLines>;

// "displaymatrix: rotation of -90.00 degrees": the encoder counts its turns counter-clockwise.
std::optional<int16_t> DisplayMatrixRotation(const std::string& line)
{
    constexpr std::string_view label = "displaymatrix: rotation of ";
    if (!Contains(line, label) || !Contains(line, " degrees")) {
        return std::nullopt;
    }
    const auto degrees =
        FloatText(media_text::NormaliseSeparators(Trim(Before(After(line, label), " degrees"))));
    return degrees ? std::optional(NormalisedRotation(-*degrees)) : std::nullopt;
}

// A picture attached to the file, as tag editors attach an MP3's cover: "Video: png, ... (attached pic)".
// No player plays it as pictures and no conversion maps it: it is no picture stream.
bool IsAttachedPicture(const std::string& line)
{
    return Contains(line, "(attached pic)");
}

void ParseStreamLines(TVideoFileInfo& info, const TStreamRotations& rotations)
{
    for (size_t slot = 0; slot < info.StreamsStr.size(); ++slot) {
        const TSTreamInfoStr& stream = info.StreamsStr[slot];
        if (!stream.StreamExists) {
            continue;
        }
        const std::string& line = stream.Str1;
        if (Contains(line, "Video:") && !IsAttachedPicture(line)) {
            AssignClamped(info.NumberOfVideoStreams, info.NumberOfVideoStreams + 1);
            if (info.NumberOfVideoStreams > MaxVideoStreams) {
                continue;
            }
            TVideoStreamInfo& video = info.VideoStreams[info.NumberOfVideoStreams - 1];
            ParseVideoStream(line, info.Seconds, video);
            video.Rotation = rotations[slot];
            // Another reader names the rate its file states so: an Ogg stream's, in its header.
            video.RateGuessed = video.RateGuessed && info.Demuxer == MatroskaReader;
        }
        if (Contains(line, "Audio:") && IsEmptyAudioStream(line)) {
            AssignClamped(info.NumberOfEmptyAudioStreams, info.NumberOfEmptyAudioStreams + 1);
        } else if (Contains(line, "Audio:")) {
            AssignClamped(info.NumberOfAudioStreams, info.NumberOfAudioStreams + 1);
            if (info.NumberOfAudioStreams <= MaxAudioStreams) {
                ParseAudioStream(line, info.AudioStreams[info.NumberOfAudioStreams - 1]);
            }
        }
    }
}

// A WAVE file's sound lasts as long as its header states: the encoder and the library measure what the
// file holds, which for a file cut short is less (the encoder then only estimates it).
void ReadStatedWaveLength(const std::string& fileName, TVideoFileInfo& info)
{
    if (info.Demuxer != "wav" || info.NumberOfAudioStreams != 1)
        return;
    const std::optional<double> seconds = StatedWaveSeconds(fileName);
    if (!seconds)
        return;
    AssignClamped(info.AudioStreams[0].DurationMs, RoundHalfEven(*seconds * 1000));
    AssignClamped(info.DeclaredDurationMs, RoundHalfEven(*seconds * 1000));
    info.DurationEstimated = false;
}

} // namespace

std::vector<std::string> SplitStreamFields(std::string_view line)
{
    std::vector<std::string> fields;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '(') {
            ++depth;
        } else if (line[i] == ')' && depth > 0) {
            --depth;
        } else if (line[i] == ',' && depth == 0) {
            fields.push_back(Trim(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    std::string last = Trim(line.substr(std::min(start, line.size())));
    if (!last.empty()) {
        fields.push_back(std::move(last));
    }
    return fields;
}

void ParseFFmpegReport(const std::vector<std::string>& lines, TVideoFileInfo& info)
{
    size_t streamLines = 0;
    TStreamRotations rotations{};
    std::optional<size_t> lastStream; // the slot of the stream line the side data below belongs to
    for (const std::string& line : lines) {
        // "Input #0, avi, from '/clips/a.avi':"
        if (line.starts_with("Input #0, ") && info.Demuxer.empty())
            info.Demuxer = Before(line.substr(10), ", from '");
        if (Contains(line, "Duration:")) {
            ParseDurationLine(line, info);
        }
        if (Contains(line, "Estimating duration from bitrate")) {
            info.DurationEstimated = true;
        }
        if (IsStreamLine(line)) {
            lastStream = streamLines < MaxStreamLines ? std::optional(streamLines) : std::nullopt;
            if (lastStream) {
                info.StreamsStr[streamLines++] = {true, Trim(line)};
            }
        } else if (const auto rotation = DisplayMatrixRotation(line); rotation && lastStream) {
            rotations[*lastStream] = *rotation;
        }
    }
    ParseStreamLines(info, rotations);
}

void EstimateVideoStreamSize(TVideoFileInfo& info)
{
    TVideoStreamInfo& video = info.VideoStreams[0];
    if (info.NumberOfVideoStreams != 1 || video.StreamSize > 0) {
        return;
    }
    int64_t audioSize = 0;
    for (size_t i = 0; i < AudioStreamSlotCount(info); ++i) {
        audioSize += info.AudioStreams[i].StreamSize;
    }
    // Audio sizes that reach the file size leave nothing to estimate from.
    if (audioSize <= 0 || audioSize >= info.FileSize) {
        return;
    }
    SetEstimatedStreamSize(info.FileSize - audioSize, info.FileSize, video.StreamSize, video.StreamSizeStr,
                           video.StreamSizeInPercent);
}

std::optional<std::vector<std::string>> ReadFFmpegReport(const std::string& fileName,
                                                         const std::string& ffmpegPath)
{
    if (!CanReportOn(fileName, ffmpegPath)) {
        return std::nullopt;
    }
    return ReadToolOutput(ffmpegPath, {"-i", ReportInputName(fileName)});
}

bool CanReportOn(const std::string& fileName, const std::string& ffmpegPath)
{
    std::error_code error;
    // A regular file only: ffmpeg would wait forever on a named pipe.
    return std::filesystem::is_regular_file(fileName, error) && std::filesystem::exists(ffmpegPath, error);
}

std::string ReportInputName(const std::string& fileName)
{
    // An absolute path keeps a name beginning with "-" or holding ":" from being read as an option or
    // a protocol.
    std::error_code error;
    return std::filesystem::absolute(fileName, error).string();
}

TVideoFileInfo FileInfoFromReport(const std::string& fileName,
                                  const std::optional<std::vector<std::string>>& report,
                                  const std::string& ffmpegPath, const std::string& mediaInfoLibrary)
{
    TVideoFileInfo info;
    info.FileName = fileName;
    info.FileSize = GetFileSizeSafe(fileName);
    if (!report) {
        return info;
    }
    ParseFFmpegReport(*report, info);
    GetMediaInfoFileInfo(fileName, mediaInfoLibrary, info);
    LayClockJumpsEndToEnd(fileName, ffmpegPath, info);
    EstimateVideoStreamSize(info);
    ReadStatedWaveLength(fileName, info);
    return info;
}

TVideoFileInfo GetFFmpegFileInfo(const std::string& fileName, const std::string& ffmpegPath,
                                 const std::string& mediaInfoLibrary)
{
    return FileInfoFromReport(fileName, ReadFFmpegReport(fileName, ffmpegPath), ffmpegPath, mediaInfoLibrary);
}

TVideoFileInfo GetFFmpegFileInfo(const std::string& fileName, const std::string& ffmpegPath)
{
    return GetFFmpegFileInfo(fileName, ffmpegPath, AppParams.MediaInfoDll);
}

TVideoFileInfo GetShownFileInfo(const std::string& fileName, const std::string& ffmpegPath)
{
    TVideoFileInfo info = GetFFmpegFileInfo(fileName, ffmpegPath);
    CountHeldPictures(fileName, ffmpegPath, info);
    return info;
}
