// The video codec and video parameter groups of the encoder's options.

#include "engine/encoder/encoder_rates.h"
#include "engine/encoder/parameter_builders.h"
#include "engine/encoder/video_bitrate.h"
#include "engine/kit/shared_tables.h"
#include "engine/media/media_info_records.h"
#include "engine/texts/app_strings.h"

#include "support/number_conversion.h"
#include "support/text_routines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Encoder names of the AVI codec list, by item.
constexpr std::array<std::string_view, ItemIndex::AviCodecCount> AviVideoEncoders = {
    "libxvid", "msmpeg4", "libx264", "mpeg4", "msmpeg4v2", "wmv1", "wmv2", "mjpeg", "huffyuv", "copy"};

constexpr double AviMaxBitsPerPixel = 0.3;
constexpr double MpgMaxBitsPerPixel = 0.5;

// How far a rate given in decimals ("23.976", "59.94") may lie from the fraction it stands for.
constexpr double FrameRateTolerance = 0.001;
// How far, as a share, the rate the encoder's reader finds the pictures coming at may lie from their stated
// rate, which it gives with two decimals ("23.98 tbr").
constexpr double CadenceTolerance = 0.01;

// The highest rate an MPEG program stream declares, in bit/s: 22 bits of 50 bytes a second.
constexpr int64_t MpegHighestMuxRate = ((int64_t{1} << 22) - 1) * 50 * 8;
// The peak rate of the largest buffer the MPEG standards set for a standard picture (Main Profile, Main
// Level), in bit/s; the encoder's buffers grow with the peak rate above it.
constexpr int64_t MpegStandardPeakRate = 15'000'000;

// The value of a rate as the encoder takes it: "25", "30000/1001" or "29.97"; 0 for none.
double RateValue(const std::string& text)
{
    const size_t slash = text.find('/');
    if (slash == std::string::npos)
        return StrToFloatTolerant(text, 0);
    const double denominator = StrToFloatTolerant(text.substr(slash + 1), 0);
    return denominator > 0 ? StrToFloatTolerant(text.substr(0, slash), 0) / denominator : 0;
}

const TFrameRate& NearestRate(const std::vector<TFrameRate>& rates, double fps)
{
    return *std::min_element(rates.begin(), rates.end(), [fps](const TFrameRate& a, const TFrameRate& b) {
        return std::abs(a.Value() - fps) < std::abs(b.Value() - fps);
    });
}

// The rate the automatic item writes the source's pictures at: its own; of a variable or measured rate, the
// rate its pictures come at where that is above their average (a screen recording's bursts, a phone's clip
// that paused, pictures at uneven times), so that every picture is kept, held over the pauses.
double SourceRate(const TVideoStreamInfo& video)
{
    if ((video.FrameRateMode == "VFR" || video.RateMeasured) && video.CadenceFPS > video.FPS)
        return video.CadenceFPS;
    return video.FPS;
}

// How far the rate pictures come at, measured from their times, may lie from the rate they were recorded
// at: their stamps jitter, and a short clip holds few of them.
constexpr double MeasuredRateTolerance = 0.005;

// The MPEG rate the automatic item writes the source's pictures at: the one nearest to theirs, or where
// their rate is that of pictures that come closer than their average, the lowest that shows each of them
// (the one they were recorded at, where it is carried).
const TFrameRate& MpegRateOfSource(const std::vector<TFrameRate>& rates, const TVideoStreamInfo& video)
{
    const double fps = SourceRate(video);
    const TFrameRate& nearest = NearestRate(rates, fps);
    if (fps <= video.FPS || std::abs(nearest.Value() - fps) <= fps * MeasuredRateTolerance)
        return nearest;
    const TFrameRate* lowest = nullptr;
    for (const TFrameRate& rate : rates) {
        if (rate.Value() >= fps && (!lowest || rate.Value() < lowest->Value()))
            lowest = &rate;
    }
    return lowest ? *lowest : NearestRate(rates, fps);
}

bool CarriesRate(const std::vector<TFrameRate>& rates, double fps)
{
    return std::abs(NearestRate(rates, fps).Value() - fps) <= FrameRateTolerance;
}

// The automatic rate of an AVI file's video: the source's, or the highest the file takes of a source stating
// more (a header's rate of a billion pictures a second).
std::string AviRateOfSource(double sourceFps)
{
    return FloatToFixedStr(std::min(sourceFps, AviHighestFrameRate), 3);
}

// The rate copied pictures are stated at: the source's, as the fraction it stands for where it is a whole
// number or one of thousandths ("30000/1001" for 29.97), whose decimals would lose a tick every few hours.
std::string CopiedRate(double fps)
{
    const TFrameRate whole{std::llround(fps), 1};
    const TFrameRate thousandths{std::llround(fps * 1.001) * 1000, 1001};
    for (const TFrameRate& rate : {whole, thousandths})
        if (rate.Numerator > 0 && std::abs(rate.Value() - fps) <= FrameRateTolerance)
            return rate.Text();
    return AviRateOfSource(fps);
}

// The rate typed, with "." as its decimal separator.
TParamList TypedRateParams(const ComboText& fps)
{
    return {"-r", ReplaceFirst(Trim(fps.Text), ",", ".", false)};
}

} // namespace

TParamList TParameterBuilders::GetVideoCodecStr() const
{
    if (!IsMpg()) {
        if (Settings.Avi.DontCopy)
            return {"-vn"};
        const int32_t codec = Settings.Avi.Codec;
        const bool listed = codec >= 0 && codec < ItemIndex::AviCodecCount;
        return {"-c:v", std::string(AviVideoEncoders[listed ? codec : ItemIndex::AviCodecXvid])};
    }
    if (Settings.Mpg.DontCopy)
        return {"-vn"};
    switch (Settings.Mpg.Preset) {
    case ItemIndex::MpgPresetPalDvd:
        return {"-target", "pal-dvd"};
    case ItemIndex::MpgPresetNtscDvd:
        return {"-target", "ntsc-dvd"};
    default:
        break;
    }
    switch (Settings.Mpg.MpegVersion) {
    case 0:
        return {"-c:v", "mpeg1video"};
    case 1:
        // The ".mpg" name alone gets an MPEG-1 system stream, which DVD authoring refuses for MPEG-2 video.
        // The DVD writer's MPEG-2 program stream, with the navigation packs authoring looks for, is what the
        // DVD targets write too. Sound alone needs no navigation.
        if (Media.NumberOfVideoStreams == 0)
            return {"-c:v", "mpeg2video"};
        return {"-c:v", "mpeg2video", "-f", "dvd"};
    default:
        return {};
    }
}

TBuiltParams TParameterBuilders::GetVideoParamsStr() const
{
    TBuiltParams result;
    if (!KeepsVideo())
        return result;
    if (IsMpg()) {
        // A DVD target brings its own video settings.
        if (!IsMpgCustom(Settings))
            return result;
        std::optional<int32_t> kbits;
        if (Enabled.cbMpgVideoBitrate) {
            kbits = AddVideoBitrate(Settings.Mpg.Bitrate, MpgMaxBitsPerPixel, result);
            if (!kbits)
                return result;
        }
        if (Enabled.cbMpgVideoFPS && !AddMpegFrameRate(result))
            return result;
        if (kbits)
            AddMpegPeakRate(*kbits, result.Params);
    } else {
        const int32_t codec = Settings.Avi.Codec;
        if (codec == ItemIndex::AviCodecCopy) {
            if (!AcceptsVideoCopy(result))
                return result;
            AddCopiedRate(result.Params);
        }
        AddAviThreads(result.Params);
        AddAviH264Order(result.Params);
        // The bitrate alone rules every codec's passes: a fixed quantiser (Xvid's) would override the
        // bitrate that two passes aim at.
        if (codec < ItemIndex::AviCodecHuffYUV && Enabled.cbAviVideoBitrate &&
            !AddVideoBitrate(Settings.Avi.Bitrate, AviMaxBitsPerPixel, result))
            return result;
        if (Enabled.cbAviVideoFPS &&
            !AddFrameRate(Settings.Avi.FPS, codec != ItemIndex::AviCodecCopy, result))
            return result;
        // Left to itself the encoder writes an AVI file at a variable rate, a skipped frame an empty chunk:
        // a held last picture (a screen recording's) then loses its time, and H.264, whose pictures the
        // file places in their decoding order, two frames behind their showing, loses the skips between its
        // last three pictures. At a constant rate each picture is written again for every frame it lasts.
        // A sound encoder's first frame begins before 0 (its priming, as MP3's), and the writer would shift
        // every stream by it: the pictures, whose times it rounds up to their frames, a frame late after the
        // first. An AVI file plays its sound by its bytes, not by those times.
        if (codec != ItemIndex::AviCodecCopy)
            result.Params.insert(result.Params.end(),
                                 {FrameRateModeOption(), "cfr", "-avoid_negative_ts", "disabled"});
        else
            AddStartCodes(result.Params);
    }

    // The encoders want even picture sizes: an odd source is scaled by one pixel, in the frame a quarter
    // turn gives it. A turn at another angle sets an even frame of its own.
    const TPictureSize source = DisplayedPictureSize(Media.VideoStreams[0]);
    if (EffectiveResolution() == ItemIndex::ResolutionAuto && !TurnsAtAnAngle() &&
        (source.Width % 2 != 0 || source.Height % 2 != 0)) {
        std::string width = IntToString(RaisedToEven(source.Width));
        std::string height = IntToString(RaisedToEven(source.Height));
        if (TurnsAQuarter())
            std::swap(width, height);
        result.Params.insert(result.Params.end(), {"-s", width + "x" + height});
    }
    return result;
}

// An AVI file states no turn: a copied picture that players show turned (a phone's, held upright) would play
// lying on its side. Encoded, it comes out turned as it is shown.
// Nor does it state the times of its pictures: a reader times them by their places in the file, and readers
// built on GStreamer take a key picture's place for its time. The B-pictures of an open group follow its key
// picture in the file and show before it, so that each key picture, and every picture after it, would show
// as many pictures early. A closed group's key picture shows at its place.
bool TParameterBuilders::AcceptsVideoCopy(TBuiltParams& result) const
{
    const TVideoStreamInfo& video = Media.VideoStreams[0];
    const std::string codec =
        std::string(VideoCodecNames[ItemIndex::AviCodecCopy]) + " (" + video.CodecFF + ")";
    if (video.Rotation != 0) {
        result = Refuse(&TMainModuleStrings::VideoCopyTurnedNotInAvi, codec, IntToString(video.Rotation));
        return false;
    }
    if (video.OpenGops) {
        result = Refuse(&TMainModuleStrings::VideoCopyOpenGopsNotInAvi, codec);
        return false;
    }
    return true;
}

// Copied pictures keep their times, which an AVI file states on the grid of its one rate. Left to the
// encoder, that is the source's tick: half a picture of MPEG-2 and H.264, whose pictures may last a field,
// and the file states twice their rate with every other chunk empty. The source's own rate holds each picture
// at its place where the pictures come at that rate, as the encoder's reader finds them coming too. Pictures
// of a variable rate, or that come at another (fields stored apart, a film's pictures held for two and three
// fields), are left on the tick, where none of them can fall on another's.
void TParameterBuilders::AddCopiedRate(TParamList& params) const
{
    const TVideoStreamInfo& video = Media.VideoStreams[0];
    const bool constant = video.FrameRateMode != "VFR" && !video.RateMeasured && !video.RateGuessed;
    if (constant && video.FPS > 0 && std::abs(video.CadenceFPS / video.FPS - 1) < CadenceTolerance)
        params.insert(params.end(), {"-r", CopiedRate(video.FPS)});
}

void TParameterBuilders::AddAviThreads(TParamList& params) const
{
    if (Settings.Avi.Codec == ItemIndex::AviCodecH264 && Enabled.cbAviVideoThreads) {
        // Anything but a whole number counts as the automatic item.
        int32_t threads = 0;
        if (Settings.Avi.Threads.Auto || !TryStringToInt(Trim(Settings.Avi.Threads.Text), threads))
            threads = Environment.DefaultThreadCount / 2;
        params.insert(params.end(), {"-threads", IntToString(threads)});
    }
}

// An AVI file holds its pictures in their decoding order without their times: readers built on the encoder's
// libraries show each picture when the decoder gives it out, as many pictures late as the decoder holds back
// to put B-pictures in their order (two of the encoder's pyramid of B-pictures). H.264 is written without
// B-pictures, each picture shown at its place.
void TParameterBuilders::AddAviH264Order(TParamList& params) const
{
    if (Settings.Avi.Codec == ItemIndex::AviCodecH264)
        params.insert(params.end(), {"-bf", "0"});
}

std::optional<int32_t> TParameterBuilders::AddVideoBitrate(const ComboText& bitrate, double maxBitsPerPixel,
                                                           TBuiltParams& result) const
{
    int32_t kbits = 0;
    if (bitrate.Auto) {
        const TVideoStreamInfo& video = Media.VideoStreams[0];
        if (EffectiveResolution() == ItemIndex::ResolutionAuto) {
            kbits = GetAutoVideoBitrate(Media, maxBitsPerPixel);
        } else {
            int32_t width = 0;
            int32_t height = 0;
            GetTargetSize(width, height);
            // Without the source's facts the estimate falls back on the source bitrate, and on the
            // usual automatic value when that is unknown too: a bitrate of 0 is no choice.
            const int32_t fallback = GetAutoVideoBitrate(Media, maxBitsPerPixel);
            kbits = CalcVideoBitrate(video.BitsPerPixel, width, height, video.FPS, fallback, maxBitsPerPixel);
            // A picture of a few pixels gets a bitrate that rounds to nothing, which the encoders would
            // take for no limit at all.
            if (kbits <= 0) {
                result = Refuse(&TMainModuleStrings::ResolutionTooSmallForBitrate,
                                IntToString(width) + " x " + IntToString(height));
                return std::nullopt;
            }
        }
    } else if (!TryStringToInt(Trim(bitrate.Text), kbits)) {
        result = Refuse(&TMainModuleStrings::VideoBitrateMustBeInteger, bitrate.Text);
        return std::nullopt;
    }
    result.Params.insert(result.Params.end(), {"-b:v", IntToString(kbits) + "k"});
    return kbits;
}

bool TParameterBuilders::AddFrameRate(const ComboText& fps, bool automaticFromSource,
                                      TBuiltParams& result) const
{
    if (fps.Auto) {
        // An unknown source rate leaves the rate to the encoder.
        const double sourceFps = SourceRate(Media.VideoStreams[0]);
        if (automaticFromSource && sourceFps > 0)
            result.Params.insert(result.Params.end(), {"-r", AviRateOfSource(sourceFps)});
        return true;
    }
    double typed = 0;
    if (!ParseTypedFrameRate(fps, typed, result))
        return false;
    if (typed > AviHighestFrameRate) {
        result = Refuse(&TMainModuleStrings::FPSNotInMpeg, fps.Text, "AVI");
        return false;
    }
    const TParamList rate = TypedRateParams(fps);
    result.Params.insert(result.Params.end(), rate.begin(), rate.end());
    return true;
}

// The typed rate must be a number above 0.
bool TParameterBuilders::ParseTypedFrameRate(const ComboText& fps, double& value, TBuiltParams& result) const
{
    value = StrToFloatTolerant(Trim(fps.Text), std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(value)) {
        result = Refuse(&TMainModuleStrings::FPSMustBeFloat, fps.Text);
        return false;
    }
    if (value <= 0) {
        result = Refuse(&TMainModuleStrings::FPSMustBePositive, fps.Text);
        return false;
    }
    return true;
}

// An MPEG stream carries a few rates only. The automatic item keeps the source's rate where the stream
// carries it and takes the nearest one it carries otherwise; a rate typed that it cannot carry is refused.
bool TParameterBuilders::AddMpegFrameRate(TBuiltParams& result) const
{
    const ComboText& fps = Settings.Mpg.FPS;
    const bool mpeg2 = Settings.Mpg.MpegVersion == 1;
    const std::vector<TFrameRate>& rates = MpegFrameRates(mpeg2);
    if (fps.Auto) {
        // An unknown source rate leaves the rate to the encoder; one it did not find in the file is given.
        const double sourceFps = SourceRate(Media.VideoStreams[0]);
        if (sourceFps > 0 && (!CarriesRate(rates, sourceFps) || Media.VideoStreams[0].RateMeasured))
            result.Params.insert(result.Params.end(),
                                 {"-r", MpegRateOfSource(rates, Media.VideoStreams[0]).Text()});
        return true;
    }
    double typed = 0;
    if (!ParseTypedFrameRate(fps, typed, result))
        return false;
    if (!CarriesRate(rates, typed)) {
        result = Refuse(&TMainModuleStrings::FPSNotInMpeg, fps.Text, mpeg2 ? "MPEG-2" : "MPEG-1");
        return false;
    }
    const TParamList rate = TypedRateParams(fps);
    result.Params.insert(result.Params.end(), rate.begin(), rate.end());
    return true;
}

// An MPEG program stream declares the rate its bytes arrive at, and players size their buffers by it; the
// writer reckons it from the peak rates of the streams, and takes one of 440 Mbit/s from an encoder that
// states none. The encoder is held to peaks of twice the bitrate, in the buffer it would choose for them (the
// standard's 1.8 Mbit up to 15 Mbit/s, more above), widened where that would not hold two pictures at the
// bitrate, which the encoder refuses to start with. A peak beyond what an MPEG stream can declare is left
// alone.
void TParameterBuilders::AddMpegPeakRate(int32_t kbits, TParamList& params) const
{
    const int64_t peak = int64_t{kbits} * 2000;
    if (kbits <= 0 || peak > MpegHighestMuxRate)
        return;
    int64_t buffer = std::max(peak, MpegStandardPeakRate) * 112 / MpegStandardPeakRate * 16384;
    double fps = RateValue(OutputFrameRate());
    if (fps <= 0) {
        // The encoder takes the source's rate, or the nearest it carries: the lowest is the safe guess.
        const std::vector<TFrameRate>& rates = MpegFrameRates(Settings.Mpg.MpegVersion == 1);
        fps = std::min_element(rates.begin(), rates.end(), [](const TFrameRate& a, const TFrameRate& b) {
                  return a.Value() < b.Value();
              })->Value();
    }
    buffer = std::max(buffer, static_cast<int64_t>(std::ceil(2 * 1000.0 * kbits / fps)));
    params.insert(params.end(), {"-maxrate:v", std::to_string(peak), "-bufsize:v", std::to_string(buffer)});
}

// The rate of the output's pictures where the program chooses it: the rate given to the encoder, or the one
// an MPEG stream keeps of the source's, or a DVD's; empty where the encoder keeps the pictures as they are
// (a copy) or chooses the rate itself (of a source of unknown rate).
std::string TParameterBuilders::OutputFrameRate() const
{
    if (!KeepsVideo())
        return "";
    const double sourceFps = SourceRate(Media.VideoStreams[0]);
    if (!IsMpg()) {
        const ComboText& fps = Settings.Avi.FPS;
        if (Settings.Avi.Codec == ItemIndex::AviCodecCopy || !Enabled.cbAviVideoFPS)
            return "";
        if (fps.Auto)
            return sourceFps > 0 ? AviRateOfSource(sourceFps) : "";
        const double typed = StrToFloatTolerant(Trim(fps.Text), 0);
        return typed > 0 && typed <= AviHighestFrameRate ? TypedRateParams(fps)[1] : "";
    }
    if (IsDvdTarget())
        return Settings.Mpg.Preset == ItemIndex::MpgPresetPalDvd ? "25" : "30000/1001";
    const ComboText& fps = Settings.Mpg.FPS;
    const std::vector<TFrameRate>& rates = MpegFrameRates(Settings.Mpg.MpegVersion == 1);
    if (!Enabled.cbMpgVideoFPS || fps.Auto)
        return sourceFps > 0 ? MpegRateOfSource(rates, Media.VideoStreams[0]).Text() : "";
    const double typed = StrToFloatTolerant(Trim(fps.Text), 0);
    return typed > 0 && CarriesRate(rates, typed) ? TypedRateParams(fps)[1] : "";
}

// An AVI file holds H.264 and HEVC pictures each behind a start code; an MP4, Matroska or Flash Video file
// keeps them behind their sizes instead, which the AVI writer refuses ("no startcode found"). The encoder's
// filter gives a copied picture its start code and leaves one that has it as it is. HEVC gets the tag players
// know it by in an AVI file, where the writer would leave it none.
void TParameterBuilders::AddStartCodes(TParamList& params) const
{
    const std::string& codec = Media.VideoStreams[0].CodecFF;
    if (codec == "h264")
        params.insert(params.end(), {"-bsf:v", "h264_mp4toannexb"});
    else if (codec == "hevc")
        params.insert(params.end(), {"-bsf:v", "hevc_mp4toannexb", "-tag:v", "HEVC"});
}
