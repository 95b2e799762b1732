#include "engine/progress/short_output.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/mediainfo_analysis.h"
#include "engine/tools/tool_output.h"
#include "support/number_conversion.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// What the encoder's timestamps and frame sizes round the output's length by, at least.
constexpr double RoundingSeconds = 0.1;

// Output options that end the output early or start it late, by time, size or frames.
constexpr std::array<std::string_view, 8> TimeLimits = {"-t",  "-to",      "-ss",      "-sseof",
                                                        "-fs", "-vframes", "-aframes", "-shortest"};

bool LimitsTheTime(const TParamList& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument.starts_with("-frames") ||
               std::find(TimeLimits.begin(), TimeLimits.end(), argument) != TimeLimits.end();
    });
}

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

// How long the output should be: the input's length, or that of the part of it the output keeps.
std::optional<double> KeptSeconds(const TVideoFileInfo& input, const TVideoFileInfo& output,
                                  const TEncoderParams& params)
{
    if (input.DurationEstimated)
        return std::nullopt;
    const bool inputVideo = input.NumberOfVideoStreams > 0;
    const bool inputAudio = input.NumberOfAudioStreams > 0;
    const bool outputVideo = output.NumberOfVideoStreams > 0;
    const bool outputAudio = output.NumberOfAudioStreams > 0;
    if (outputVideo == inputVideo && outputAudio == inputAudio)
        return Seconds(std::max(input.Duration, static_cast<double>(input.DeclaredDurationMs)));
    if (outputAudio && !outputVideo)
        return Seconds(ConvertedAudio(input, params).DurationMs);
    if (outputVideo && !outputAudio)
        return Seconds(input.VideoStreams[0].DurationMs);
    return std::nullopt;
}

double FrameSeconds(const TVideoFileInfo& info)
{
    const double fps = info.NumberOfVideoStreams > 0 ? info.VideoStreams[0].FPS : 0;
    return fps > 0 ? 1 / fps : 0;
}

std::string SecondsText(double seconds)
{
    return FloatToFixedStr(seconds, 2) + " s";
}

// The output's length and what it should be, in seconds, when it falls short.
struct TShortfall
{
    double Output;
    double Kept;
};

std::optional<TShortfall> Shortfall(const TVideoFileInfo& input, const TVideoFileInfo& output,
                                    const TEncoderParams& params)
{
    if (LimitsTheTime(params.Additional))
        return std::nullopt;
    const std::optional<double> kept = KeptSeconds(input, output, params);
    if (!kept)
        return std::nullopt;
    double tolerance = RoundingSeconds;
    if (output.NumberOfVideoStreams > 0)
        tolerance = std::max({tolerance, FrameSeconds(input), FrameSeconds(output)});
    const double seconds = std::max(output.Duration, 0.0) / 1000;
    return seconds < *kept - tolerance ? std::optional(TShortfall{seconds, *kept}) : std::nullopt;
}

// The output as the MediaInfo library reads it in this process: a small part of what starting the encoder
// once more to read it costs, which a batch of short clips pays for each. The name keeps the output's
// extension, by which the library knows the format at once. Nothing when the library is not there or finds
// no length.
std::optional<TVideoFileInfo> OutputFromMediaInfo(const std::string& outputFile, const std::string& libraryPath)
{
    TVideoFileInfo output;
    GetMediaInfoFileInfo(outputFile, libraryPath, output);
    if (output.DeclaredDurationMs <= 0)
        return std::nullopt;
    // The container's length, the longest of its streams, as the encoder's report on it states it.
    output.Duration = output.DeclaredDurationMs;
    return output;
}

TVideoFileInfo OutputFromTheEncoder(const std::string& outputFile, int outputFd, const std::string& ffmpegPath)
{
    TVideoFileInfo output;
    ParseFFmpegReport(
        ReadToolOutput(ffmpegPath, {"-hide_banner", "-nostdin", "-i", outputFile}, nullptr, {outputFd}),
        output);
    return output;
}

} // namespace

bool OutputFallsShort(const TVideoFileInfo& input, const TVideoFileInfo& output, const TEncoderParams& params)
{
    return Shortfall(input, output, params).has_value();
}

std::optional<std::string> ReadShortOutput(const TVideoFileInfo& input, const TEncoderParams& params,
                                           const std::string& outputFile, int outputFd,
                                           const std::string& ffmpegPath, const std::string& mediaInfoLibrary)
{
    std::optional<TVideoFileInfo> output = OutputFromMediaInfo(outputFile, mediaInfoLibrary);
    if (!output)
        output = OutputFromTheEncoder(outputFile, outputFd, ffmpegPath);
    const std::optional<TShortfall> shortfall = Shortfall(input, *output, params);
    if (!shortfall)
        return std::nullopt;
    return "Damaged input: the output lasts " + SecondsText(shortfall->Output) + " of the input's " +
           SecondsText(shortfall->Kept);
}
