#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

// What the program knows about one media file after analysis: container facts, the stream lines of the
// encoder's report, up to 10 video and 48 audio streams, the stream counts and the library's full report.
// The records are plain values: assignment copies everything, and ClearVideoFileInfo resets a record
// before an analysis writes into it.

constexpr size_t MaxStreamLines = 64;
constexpr size_t MaxVideoStreams = 10;
constexpr size_t MaxAudioStreams = 48;

// One stream description line of the encoder's report.
struct TSTreamInfoStr
{
    bool StreamExists = false;
    std::string Str1;
    friend bool operator==(const TSTreamInfoStr&, const TSTreamInfoStr&) = default;
};

struct TVideoStreamInfo
{
    bool Exists = false;
    std::string Codec;
    std::string CodecFF; // the encoder's own codec name, e.g. "h264"
    std::string CodecID;
    std::string Profile;
    std::string PixelFormat;
    double DAR = 0;
    std::string DARStr;
    std::string ScanType;
    uint16_t Width = 0; // as stored: DisplayedPictureSize turns it
    uint16_t Height = 0;
    int32_t Bitrate = 0; // kbit/s
    double FPS = 0;
    double BitsPerPixel = 0;
    uint32_t Frames = 0; // the progress total of a conversion
    int64_t StreamSize = 0;
    std::string StreamSizeStr;
    uint8_t StreamSizeInPercent = 0;
    std::string EncodedLibrary;
    uint8_t StreamIndex = 0;
    int16_t Rotation = 0;   // the turn players give the picture, in degrees clockwise, 0 to 359
    int32_t DurationMs = 0; // the stream's own length, when the library gives it
    // The shape of the pixels as the file states it (the encoder's "SAR"), width over height; nothing when
    // the file states none (an encoder takes that for pixels of unknown shape).
    std::optional<double> PixelAspect;
    // How the frames follow each other, as their times say: "VFR" for a variable rate, "CFR" for a constant
    // one (the library's words); empty when unknown. With a variable rate FPS is the library's rate: the
    // average, or the rate of the other frames where only the first lasts longer.
    std::string FrameRateMode;
    // The rate the pictures come at: of a variable rate, the rate of its runs of pictures, above their
    // average over the pauses between them; 0 when unknown. The encoder's reader reckons it from the first
    // pictures' times (its "tbr"), where that is no more than the library's highest; a conversion measures
    // it from all of their times (MeasurePictureRates).
    double CadenceFPS = 0;
    // The file states no rate, and gives its pictures no time of their own: FPS is their average, as the
    // encoder counted it or the library reckoned it, which the encoder must be told (it would take the time
    // base's rate, or its own guess).
    bool RateMeasured = false;
    // FPS is only the encoder's guess from the first pictures' times: its report of a Matroska or WebM file
    // that gives its pictures no time of their own names a "tbr" and no "fps". Not yet measured.
    bool RateGuessed = false;
    // B-pictures follow the key picture that opens their group in the file and are shown before it (open
    // groups of pictures, as DVDs and broadcasts store MPEG video), as the library reads the stream.
    bool OpenGops = false;
    // DurationMs is the file's: the container states no length of the stream's own (a Matroska or WebM
    // track as GStreamer and libwebm write it), and the library gives the file's for it.
    bool DurationOfTheFile = false;
    friend bool operator==(const TVideoStreamInfo&, const TVideoStreamInfo&) = default;
};

struct TAudioStreamInfo
{
    bool Exists = false;
    std::string Codec;
    std::string CodecID;
    std::string CodecFF; // the encoder's own codec name, e.g. "aac"
    std::string Profile;
    int32_t SamplingRate = 0;
    uint8_t Channels = 0;
    std::string ChannelsStr;
    uint8_t BitsPerSample = 0;
    uint32_t Frames = 0; // samples
    int32_t Bitrate = 0; // kbit/s
    std::string BitrateMode;
    std::string Language;
    int32_t VideoDelay = 0; // ms
    int64_t StreamSize = 0;
    std::string StreamSizeStr;
    uint8_t StreamSizeInPercent = 0;
    std::string EncodedLibrary;
    uint8_t StreamIndex = 0;
    int32_t DurationMs = 0;
    // How long the file's timeline holds silent before the sound begins, within DurationMs: an MP4 file's
    // edit list may begin its sound late. The sound's own samples last that much less.
    int32_t SilentLeadMs = 0;
    // DurationMs is the file's: the container states no length of the stream's own (as for pictures).
    bool DurationOfTheFile = false;
    // How much later than stamped the decoder's first samples belong, in seconds, where they are stamped
    // elsewhere (first_sound_samples.h); of the first sound stream only.
    std::optional<double> FirstSamplesLate = std::nullopt;
    friend bool operator==(const TAudioStreamInfo&, const TAudioStreamInfo&) = default;
};

struct TVideoFileInfo
{
    std::string FileName; // full path, UTF-8, any length
    int64_t FileSize = 0;
    uint32_t Seconds = 0; // playing time less the start time, rounded
    double Duration = 0;  // ms
    std::string DurationStr;
    bool DurationEstimated = false; // the encoder guessed the duration from the bitrate: it may be far off
    // The length the file's container states (an AVI file's header), as the library reads it; the encoder's
    // Duration is what it finds of the file, less for a file cut short. 0 when unknown.
    int32_t DeclaredDurationMs = 0;
    // The streams' times jump (a transport stream's clock set anew while it was recorded): the lengths are
    // those of the pictures and sound laid end to end, as players play them, and a conversion lays them so.
    bool ClockJumps = false;
    uint32_t Start = 0; // s
    std::string Format;
    std::string FormatInfo;
    std::string Demuxer;        // the encoder's reader of the file: "avi", "mov,mp4,m4a,3gp,3g2,mj2"
    int32_t OverallBitrate = 0; // kbit/s
    std::array<TSTreamInfoStr, MaxStreamLines> StreamsStr;
    // The picture streams: a picture attached to the file (an MP3's cover) is none.
    std::array<TVideoStreamInfo, MaxVideoStreams> VideoStreams;
    std::array<TAudioStreamInfo, MaxAudioStreams> AudioStreams;
    // The counts may exceed the slots: a file can hold more streams than are described.
    uint8_t NumberOfAudioStreams = 0;
    uint8_t NumberOfVideoStreams = 0;
    uint16_t NumberOfDataStreams = 0; // every stream except the general one
    // Audio streams the file lists that hold nothing the encoder can read: a transport stream lists a track
    // that has no packets (the encoder's report: "0 channels"). They are left out of the audio streams, and
    // no conversion maps them.
    uint8_t NumberOfEmptyAudioStreams = 0;
    std::string EncodedApplication;
    std::string MediaInfoFull;
    friend bool operator==(const TVideoFileInfo&, const TVideoFileInfo&) = default;
};

void ClearVideoFileInfo(TVideoFileInfo& info);

// How many of VideoStreams / AudioStreams hold data: the count, never more than the slots.
size_t VideoStreamSlotCount(const TVideoFileInfo& info);
size_t AudioStreamSlotCount(const TVideoFileInfo& info);

// The stream's size in bytes, with its text and its share of the file, as the analysis estimates it.
void SetEstimatedStreamSize(int64_t size, int64_t fileSize, int64_t& streamSize, std::string& sizeText,
                            uint8_t& percent);

// The video bitrate the file's overall bitrate (kbit/s) stands for until a stream states its own: the
// overall bitrate less a typical audio share.
int32_t VideoShareOfOverallBitrate(int32_t overall);

// Bits per pixel and frame from the stream's bitrate, size and frame rate, when all of them are known.
void UpdateBitsPerPixel(TVideoStreamInfo& video);

struct TPictureSize
{
    int32_t Width = 0;
    int32_t Height = 0;
    friend bool operator==(const TPictureSize&, const TPictureSize&) = default;
};

// The picture as players show it, and as the encoder hands it to the filters: a quarter turn swaps the
// stored sides.
TPictureSize DisplayedPictureSize(const TVideoStreamInfo& video);

// The display aspect of the picture as players show it: a quarter turn swaps the stored one's sides ("16:9"
// gives "9:16", "2.40:1" gives "1:2.40", a lone number "1.85" gives "1:1.85").
std::string DisplayedAspectText(const TVideoStreamInfo& video);

// A rotation in degrees as the analysis keeps it: rounded, clockwise, 0 to 359.
int16_t NormalisedRotation(double degreesClockwise);

// The record of the file being converted; its first video stream's frame count is the progress total.
extern TVideoFileInfo CurrentFileInfo;

// Stores a number into a narrower field, saturating at the field's range instead of wrapping
// (a negative frame count must not become four billion frames).
template <typename Field, typename Value> void AssignClamped(Field& field, Value value)
{
    using Limits = std::numeric_limits<Field>;
    if constexpr (std::is_floating_point_v<Value>) {
        field = static_cast<Field>(std::clamp<Value>(value, static_cast<Value>(Limits::lowest()),
                                                     static_cast<Value>(Limits::max())));
    } else {
        const auto wide = static_cast<int64_t>(value);
        field = static_cast<Field>(std::clamp<int64_t>(wide, static_cast<int64_t>(Limits::lowest()),
                                                       static_cast<int64_t>(Limits::max())));
    }
}
