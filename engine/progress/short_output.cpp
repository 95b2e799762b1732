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

// The reader of MP4 and QuickTime files, whose table of samples lists every picture.
constexpr std::string_view SampleTableReader = "mov,mp4,m4a,3gp,3g2,mj2";

// More of the file than a reader that read it to its end leaves unread.
constexpr double MuchOfTheFile = 0.1;

// A frame's rounding is no more than a quarter of what the input keeps: a clip of a few pictures at a low
// rate that lost one of them lost a good part of itself.
constexpr double MostOfItsLength = 0.25;

// Lengths are stated in whole milliseconds: a stream of a few samples is stated a millisecond long.
constexpr double StatedRoundingSeconds = 0.001;

std::optional<std::string> Shortfall(const TKept& kept, double tolerance)
{
    if (kept.Input)
        tolerance = std::max(std::min(tolerance, *kept.Input * MostOfItsLength), StatedRoundingSeconds);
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

// The pictures a table of the input's samples lists (an MP4 or QuickTime file's): the count the library
// reads of it, or at most as many as its length at its rate holds (an edit list may show fewer); 0 where no
// such table counts them.
long ListedPictures(const TVideoFileInfo& input)
{
    if (input.NumberOfVideoStreams == 0 || input.Demuxer != SampleTableReader ||
        input.VideoStreams[0].Frames == 0)
        return 0;
    return StatedPictures(input);
}

bool HoldsOption(const TParamList& arguments, std::string_view option)
{
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

// The headline when fewer of the input's pictures came through than it states (LossInTheStreams).
std::optional<std::string> LostPictures(const TVideoFileInfo& input, const TWhatWasTaken& taken,
                                        long emptyPackets)
{
    if (taken.ReaderComplained) {
        const long stated = StatedPictures(input);
        const long delivered = taken.Pictures.value_or(stated) + taken.PicturelessPackets;
        if (delivered >= stated)
            return std::nullopt;
        return "Damaged input: the input's reader reports damage, and the encoder took " +
               std::to_string(delivered) + " of the input's " + std::to_string(stated) + " pictures";
    }
    // Of a table's pictures, the packets read that are not empty: a decoder may take a packet for no picture
    // of its own (an uncoded one, the picture before shown again), but makes none of an empty one.
    const long listed = ListedPictures(input);
    if (!taken.PicturePackets || *taken.PicturePackets - emptyPackets >= listed - 1)
        return std::nullopt;
    return "Damaged input: the encoder took " + std::to_string(*taken.PicturePackets - emptyPackets) +
           " of the " + std::to_string(listed) + " pictures the input's table of samples lists";
}

// How long the sound converted lasts as the input states it, and as the encoder decoded it, in seconds.
struct TSoundTaken
{
    double Lasts = 0;
    double Taken = 0;
};

std::optional<TSoundTaken> SoundTaken(const TAudioStreamInfo& sound, const TWhatWasTaken& taken)
{
    const auto samples = taken.SoundSamples.find(sound.StreamIndex);
    if (sound.SamplingRate <= 0 || sound.DurationMs <= 0 || samples == taken.SoundSamples.end())
        return std::nullopt;
    return TSoundTaken{(sound.DurationMs - sound.SilentLeadMs) / 1000.0,
                       static_cast<double>(samples->second) / sound.SamplingRate};
}

// The headline when less of the sound converted came through than it lasts (LossInTheStreams).
std::optional<std::string> LostSound(const TAudioStreamInfo& sound, const TWhatWasTaken& taken,
                                     std::optional<double> held)
{
    const std::optional<TSoundTaken> sizes = SoundTaken(sound, taken);
    if (!sizes)
        return std::nullopt;
    const double seconds = sizes->Taken;
    const double lasts = sizes->Lasts;
    const double stated = std::min(lasts, held.value_or(lasts));
    if (seconds >= stated - (taken.ReaderComplained ? SoundFrameSeconds : RoundingSeconds))
        return std::nullopt;
    return std::string(taken.ReaderComplained ? "Damaged input: the input's reader reports damage, and the "
                                                "encoder took "
                                              : "Damaged input: the encoder took ") +
           SecondsText(seconds) + " of the input's " + SecondsText(stated) + " of sound";
}

} // namespace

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

bool CopiesSound(const TEncoderParams& params)
{
    return HoldsOption(params.AudioCodec, "copy");
}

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

bool StatesItsOwnLength(const TVideoFileInfo& input, const TAudioStreamInfo& sound)
{
    return sound.DurationMs > 0 && !sound.DurationOfTheFile && input.Demuxer != "ogg";
}

bool ReadToItsEnd(const TVideoFileInfo& input, const TWhatWasTaken& taken)
{
    return !taken.BytesRead || input.FileSize <= 0 ||
           static_cast<double>(*taken.BytesRead) >= static_cast<double>(input.FileSize) * (1 - MuchOfTheFile);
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

std::optional<std::string> SoundOverrun(const TVideoFileInfo& input, const TOutputLengths& output,
                                        const TEncoderParams& params)
{
    if (input.DurationEstimated || UserMayShorten(params.Additional) || !output.SoundPlays ||
        input.NumberOfAudioStreams == 0)
        return std::nullopt;
    const int32_t statedMs = ConvertedAudio(input, params).DurationMs;
    const std::optional<double> inputSound = Seconds(statedMs > 0 ? statedMs : input.Duration);
    if (!inputSound || *output.SoundPlays <= *inputSound + 2 * RoundingSeconds)
        return std::nullopt;
    return "Long output: the output's sound lasts " + SecondsText(*output.SoundPlays) +
           ", past the input's " + SecondsText(*inputSound);
}

std::optional<std::string> LossInTheStreams(const TVideoFileInfo& input, const TEncoderParams& params,
                                            const TWhatWasTaken& taken, long emptyPackets,
                                            std::optional<double> soundHeld)
{
    if (UserMayShorten(params.Additional))
        return std::nullopt;
    if (!HoldsOption(params.VideoCodec, "-vn")) {
        if (std::optional<std::string> lost = LostPictures(input, taken, emptyPackets))
            return lost;
    }
    if (HoldsOption(params.AudioCodec, "-an") || input.NumberOfAudioStreams == 0 ||
        (!taken.ReaderComplained && input.DurationEstimated))
        return std::nullopt;
    return LostSound(ConvertedAudio(input, params), taken, soundHeld);
}

std::optional<double> SoundTakenShort(const TVideoFileInfo& input, const TEncoderParams& params,
                                      const TWhatWasTaken& taken)
{
    if (UserMayShorten(params.Additional) || input.NumberOfAudioStreams == 0 || input.DurationEstimated)
        return std::nullopt;
    const std::optional<TSoundTaken> sizes = SoundTaken(ConvertedAudio(input, params), taken);
    return sizes ? std::optional(sizes->Lasts - sizes->Taken) : std::nullopt;
}

bool MayHoldEmptyPictures(const TVideoFileInfo& input, const TWhatWasTaken& taken)
{
    return !taken.ReaderComplained && ListedPictures(input) > 0 && taken.Pictures && taken.PicturePackets &&
           *taken.Pictures < *taken.PicturePackets - 1;
}

std::optional<std::string> ReaderStoppedEarly(const TVideoFileInfo& input, const TOutputLengths& output,
                                              const TEncoderParams& params, const TWhatWasTaken& taken)
{
    if (ReadToItsEnd(input, taken) || UserMayShorten(params.Additional))
        return std::nullopt;
    const std::string stopped = "Damaged input: the input's reader stopped after " +
                                std::to_string(*taken.BytesRead * 100 / input.FileSize) + " % of the file";
    if (input.DurationEstimated || input.Duration <= 0)
        return stopped;
    const double tolerance = std::max(RoundingSeconds, FrameSeconds(input, output));
    const double declared = input.Duration / 1000;
    if (!Shortfall({"", output.Longest(), declared}, tolerance))
        return std::nullopt;
    return stopped + ", and the output lasts " + SecondsText(output.Longest()) + " of the " +
           SecondsText(declared) + " the file declares";
}
