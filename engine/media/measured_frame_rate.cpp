#include "engine/media/measured_frame_rate.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/picture_steps.h"
#include "engine/tools/tool_output.h"

#include <algorithm>
#include <optional>

namespace {

// The most frames a second the pictures of a file that states no rate are written at to show each of them:
// two pictures a moment apart would otherwise make an output of thousands of frames a second.
constexpr double MostPicturesShownASecond = 240;

// The readers that hold no count of their pictures nor their durations.
bool HoldsNoPictureCount(const std::string& demuxer)
{
    return demuxer == "flv" || demuxer == "mpegts" || demuxer == "mpeg";
}

// The times of the stream's pictures, the encoder copying its packets without decoding them.
TPictureSteps ReadPictureTimes(const std::string& fileName, const std::string& ffmpegPath, int32_t stream)
{
    TPictureSteps times;
    TConsoleObserver reader;
    reader.OnLine = [&times](int, const std::string& line) { times.ReadLine(line); };
    FollowToolOutput(ffmpegPath,
                     {"-hide_banner", "-nostdin", "-v", "error", "-i", ReportInputName(fileName), "-map",
                      "0:" + std::to_string(stream), "-c", "copy", "-f", "framecrc", "-"},
                     reader);
    return times;
}

} // namespace

void MeasurePictureRates(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info)
{
    TVideoStreamInfo& video = info.VideoStreams[0];
    // A Matroska stream's rate the library measured may be over a length its pictures do not state.
    const bool matroska = info.Demuxer == "matroska,webm";
    const bool unstated = video.FPS <= 0 || video.RateGuessed || (video.RateMeasured && matroska);
    const bool variable = video.FrameRateMode == "VFR";
    if (info.NumberOfVideoStreams == 0 || !(unstated || variable) ||
        (video.DurationMs <= 0 && info.Duration <= 0) || !CanReportOn(fileName, ffmpegPath))
        return;
    TPictureSteps times = ReadPictureTimes(fileName, ffmpegPath, video.StreamIndex);
    // Pictures of a Matroska file of which none states how long it lasts end where the file does: the
    // stream's length a tag may state is its writer's guess, the last picture's start and a tick or so.
    const bool endsWithTheFile = unstated && matroska && !times.Timed() && info.Duration > video.DurationMs;
    if (times.Untimed())
        return;
    if (endsWithTheFile)
        AssignClamped(video.DurationMs, info.Duration);
    const double ms = video.DurationMs > 0 ? video.DurationMs : info.Duration;
    // Pictures at uneven times may come quicker than their average: at the average rate the output's frames
    // would step over the pictures of a burst, one that follows another soon, or the last.
    const std::optional<double> cadence = times.Cadence(ms / 1000);
    video.CadenceFPS = std::min(cadence.value_or(0), MostPicturesShownASecond);
    if (unstated && (!video.RateMeasured || endsWithTheFile)) {
        video.FPS = static_cast<double>(times.Count()) * 1000.0 / ms;
        video.RateMeasured = true;
        video.RateGuessed = false;
        AssignClamped(video.Frames, times.Count());
    }
    // Pictures that all come evenly come at their average rate.
    if (!cadence)
        video.CadenceFPS = video.FPS;
}

void CountHeldPictures(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info)
{
    TVideoStreamInfo& video = info.VideoStreams[0];
    const bool unreliable = info.Demuxer == "flv" || video.FrameRateMode == "VFR";
    if (info.NumberOfVideoStreams == 0 || !HoldsNoPictureCount(info.Demuxer) || !unreliable ||
        !CanReportOn(fileName, ffmpegPath))
        return;
    TPictureSteps times = ReadPictureTimes(fileName, ffmpegPath, video.StreamIndex);
    if (times.Untimed())
        return;
    AssignClamped(video.Frames, times.Count());
    const std::optional<double> rate = times.SteadyRate();
    video.FrameRateMode = rate || times.Count() == 1 ? "CFR" : "VFR";
    if (rate)
        video.FPS = *rate;
    UpdateBitsPerPixel(video);
}
