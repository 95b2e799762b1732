#include "engine/progress/short_output.h"

#include "support/number_conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

// What the encoder's timestamps and frame sizes round the output's length by, at least.
constexpr double RoundingSeconds = 0.1;

// Less than the shortest frame of sound the encoder's audio decoders give (1,024 samples at 48 kHz): what a
// decode of sound whose reader complained may fall short of its stated length without a frame lost.
constexpr double SoundFrameSeconds = 0.02;

// Output options that may end the output early or start it late: by time, size or frames, by a filter of
// the user's, or by a sync that drops frames. Those that begin with "-frames" or "-filter" (with a stream
// named or not) count as well.
constexpr std::array<std::string_view, 14> Shortening = {
    "-t",       "-to",       "-ss", "-sseof", "-fs",    "-vframes", "-aframes",
    "-dframes", "-shortest", "-vf", "-af",    "-lavfi", "-vsync",   "-fps_mode"};

// The input's audio stream the output carries: the one mapped by its stream index ("-map 0:2"), else the
// first.
const TAudioStreamInfo& ConvertedAudio(const TVideoFileInfo& input, const TEncoderParams& params)
{
    const TParamList& advanced = params.Advanced;
    for (size_t i = 0; i + 1 < advanced.size(); ++i) {
        if (advanced[i] != "-map")
            continue;
        for (size_t slot = 0; slot < AudioStreamSlotCount(input); ++slot)
            if (advanced[i + 1] == "0:" + IntToString(input.AudioStreams[slot].StreamIndex))
                return input.AudioStreams[slot];
    }
    return input.AudioStreams[0];
}

std::optional<double> Seconds(double milliseconds)
{
    return milliseconds > 0 ? std::optional(milliseconds / 1000) : std::nullopt;
}

std::string SecondsText(double seconds)
{
    return FloatToFixedStr(seconds, 2) + " s";
}

// What one stream of the output keeps of the input, and how long each is.
struct TKept
{
    const char* What; // of the headline: "the output lasts", "the output's pictures last"
    std::optional<double> Output;
    std::optional<double> Input;
};

// A frame's rounding is no more than a quarter of what the input keeps: a clip of a few pictures at a low
// rate that lost one of them lost a good part of itself.
constexpr double MostOfItsLength = 0.25;

std::optional<std::string> Shortfall(const TKept& kept, double tolerance)
{
    if (kept.Input)
        tolerance = std::min(tolerance, *kept.Input * MostOfItsLength);
    if (!kept.Output || !kept.Input || *kept.Output >= *kept.Input - tolerance)
        return std::nullopt;
    return "Damaged input: " + std::string(kept.What) + " " + SecondsText(*kept.Output) + " of the input's " +
           SecondsText(*kept.Input);
}

double FrameSeconds(const TVideoFileInfo& input, const TOutputLengths& output)
{
    const double fps = input.NumberOfVideoStreams > 0 ? input.VideoStreams[0].FPS : 0;
    return std::max(fps > 0 ? 1 / fps : 0, output.FrameSeconds.value_or(0));
}

// The input's pictures' length: as its stream states it, or where its pictures end as they are delivered
// where that is known and earlier.
std::optional<double> PicturesLength(const TVideoFileInfo& input, std::optional<double> picturesEnd)
{
    const std::optional<double> stated = Seconds(input.VideoStreams[0].DurationMs);
    if (picturesEnd && *picturesEnd > 0)
        return std::min(*picturesEnd, stated.value_or(*picturesEnd));
    return stated;
}

// The pictures the input's first picture stream holds at least: as many as its stated count and its length
// at its rate both give, the length's count rounded down (a length may end with the last picture's start).
long StatedPictures(const TVideoFileInfo& input)
{
    if (input.NumberOfVideoStreams == 0)
        return 0;
    const TVideoStreamInfo& video = input.VideoStreams[0];
    const long counted = video.Frames;
    if (video.DurationMs <= 0 || video.FPS <= 0)
        return counted - 1; // a count from a length, rounded
    const long timed = static_cast<long>(std::floor(video.DurationMs * video.FPS / 1000 + 1e-6));
    return counted > 0 ? std::min(counted, timed) : timed;
}

bool HoldsOption(const TParamList& arguments, std::string_view option)
{
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

} // namespace

bool UserMayShorten(const TParamList& additional)
{
    return std::any_of(additional.begin(), additional.end(), [](const std::string& argument) {
        const std::string_view option = std::string_view(argument).substr(0, argument.find(':'));
        return option == "-frames" || option.starts_with("-filter") ||
               std::find(Shortening.begin(), Shortening.end(), option) != Shortening.end();
    });
}

bool StatesAHeldLastPicture(const TVideoFileInfo& input)
{
    return input.Demuxer == "ogg" && input.NumberOfVideoStreams > 0;
}

std::optional<std::string> OutputShortfall(const TVideoFileInfo& input, const TOutputLengths& output,
                                           const TEncoderParams& params, std::optional<double> picturesEnd)
{
    if (input.DurationEstimated || UserMayShorten(params.Additional))
        return std::nullopt;
    const bool video = output.Video && input.NumberOfVideoStreams > 0;
    const bool audio = output.Audio && input.NumberOfAudioStreams > 0;
    const double pictureTolerance = std::max(RoundingSeconds, FrameSeconds(input, output));
    const std::optional<double> inputPictures = video ? PicturesLength(input, picturesEnd) : std::nullopt;
    const std::optional<double> inputSound =
        audio ? Seconds(ConvertedAudio(input, params).DurationMs) : std::nullopt;
    if (inputPictures || inputSound) {
        if (auto shortfall =
                Shortfall({"the output's pictures last", output.Video, inputPictures}, pictureTolerance))
            return shortfall;
        return Shortfall({"the output's sound lasts", output.Audio, inputSound}, RoundingSeconds);
    }
    // Without the streams' lengths, an output of the input's streams against the input's length.
    const bool sameStreams = (output.Video.has_value() == (input.NumberOfVideoStreams > 0)) &&
                             (output.Audio.has_value() == (input.NumberOfAudioStreams > 0));
    if (!sameStreams)
        return std::nullopt;
    const double inputMs = std::max(input.Duration, static_cast<double>(input.DeclaredDurationMs));
    return Shortfall({"the output lasts", output.Longest(), Seconds(inputMs)},
                     output.Video ? pictureTolerance : RoundingSeconds);
}

std::optional<std::string> PicturesOverrun(const TVideoFileInfo& input, const TOutputLengths& output,
                                           const TEncoderParams& params)
{
    if (input.DurationEstimated || UserMayShorten(params.Additional) || !output.Video ||
        input.NumberOfVideoStreams == 0)
        return std::nullopt;
    const bool statesPictures = input.VideoStreams[0].DurationMs > 0;
    const std::optional<double> inputPictures =
        Seconds(statesPictures ? input.VideoStreams[0].DurationMs : input.Duration);
    // The output's pictures begin with its sound: where the input's sound begins before its pictures, they
    // begin that much earlier.
    const int32_t soundAhead =
        input.NumberOfAudioStreams > 0 && statesPictures ? -ConvertedAudio(input, params).VideoDelay : 0;
    // The encoder's rounding at either end: an output may begin its pictures a frame before the input's
    // and end them a frame after.
    const double tolerance =
        std::max(soundAhead, 0) / 1000.0 + 2 * std::max(RoundingSeconds, FrameSeconds(input, output));
    if (!inputPictures || *output.Video <= *inputPictures + tolerance)
        return std::nullopt;
    return "Long output: the output's pictures last " + SecondsText(*output.Video) + ", past the input's " +
           SecondsText(*inputPictures);
}

std::optional<std::string> LossBehindReaderComplaint(const TVideoFileInfo& input,
                                                     const TEncoderParams& params, const TWhatWasTaken& taken)
{
    if (!taken.ReaderComplained || UserMayShorten(params.Additional))
        return std::nullopt;
    const std::string headline = "Damaged input: the input's reader reports damage, and the encoder took ";
    const long pictures = HoldsOption(params.VideoCodec, "-vn") ? 0 : StatedPictures(input);
    if (taken.Pictures && *taken.Pictures < pictures)
        return headline + std::to_string(*taken.Pictures) + " of the input's " + std::to_string(pictures) +
               " pictures";
    if (HoldsOption(params.AudioCodec, "-an") || input.NumberOfAudioStreams == 0)
        return std::nullopt;
    const TAudioStreamInfo& sound = ConvertedAudio(input, params);
    const auto samples = taken.SoundSamples.find(sound.StreamIndex);
    if (sound.SamplingRate <= 0 || sound.DurationMs <= 0 || samples == taken.SoundSamples.end())
        return std::nullopt;
    const double seconds = static_cast<double>(samples->second) / sound.SamplingRate;
    if (seconds >= sound.DurationMs / 1000.0 - SoundFrameSeconds)
        return std::nullopt;
    return headline + SecondsText(seconds) + " of the input's " + SecondsText(sound.DurationMs / 1000.0) +
           " of sound";
}
