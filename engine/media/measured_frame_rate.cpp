#include "engine/media/measured_frame_rate.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/frame_checksum_lines.h"
#include "engine/tools/tool_output.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// The most frames a second the pictures of a file that states no rate are written at to show each of them:
// two pictures a moment apart would otherwise make an output of thousands of frames a second.
constexpr double MostPicturesShownASecond = 240;

// The readers that hold no count of their pictures nor their durations.
bool HoldsNoPictureCount(const std::string& demuxer)
{
    return demuxer == "flv" || demuxer == "mpegts" || demuxer == "mpeg";
}

// How far a recorder's stamps stray from the rate its pictures come at: its clock's rounding, a picture
// stamped a little late, a browser's stamps that jitter by a few milliseconds.
constexpr double StampJitterSeconds = 0.015;

// The showing times of the pictures of the only stream copied, in its clock's ticks, and a tick in seconds.
struct TPictureTimes
{
    std::vector<long long> Ticks; // of the pictures with a time of their own
    size_t Count = 0;             // every picture
    double TickSeconds = 0;
    bool Timed = false; // a picture states how long it lasts

    void ReadLine(std::string_view line)
    {
        if (const auto timeBase = ReadChecksumHeader(line, "tb")) {
            TickSeconds = ChecksumTimeBase(timeBase->second).value_or(0);
        } else if (const std::optional<TChecksumPacket> packet = ReadChecksumPacket(line)) {
            ++Count;
            if (packet->Pts)
                Ticks.push_back(*packet->Pts);
            Timed = Timed || packet->Duration > 0;
        }
    }

    // The times of pictures that follow one another at one rate lie the same number of ticks apart, or one
    // tick more where the rate is no whole number of ticks (1001/24000 s in a 1/90000 clock).
    std::optional<double> SteadyRate()
    {
        const std::vector<long long> steps = Steps();
        if (steps.empty() || Ticks.size() != Count)
            return std::nullopt;
        const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
        if (*shortest <= 0 || *longest - *shortest > 1)
            return std::nullopt;
        return static_cast<double>(steps.size()) /
               (static_cast<double>(Ticks.back() - Ticks.front()) * TickSeconds);
    }

    // The rate the pictures come at, in thousandths, where the last is shown until the stream's end, that
    // long after the first: one over their usual spacing, the mean of the steps from one to the next that lie
    // within a recorder's jitter of the middle one (a late picture, a browser's stamps), where no picture is
    // shown much shorter than that. Where one is (the brighter stretches of a phone's clip in low light, a
    // slideshow's quicker pictures, its last one), the lowest rate whose frames show each picture at least
    // once: one frame in the time of the one shown shortest. 0 where no picture has a time of its own.
    double Cadence(double lengthSeconds)
    {
        std::vector<double> shown;
        for (const long long step : Steps())
            shown.push_back(static_cast<double>(step) * TickSeconds);
        if (Ticks.empty() || TickSeconds <= 0)
            return 0;
        std::vector<double> usual = shown;
        std::sort(usual.begin(), usual.end());
        // The last picture is shown until the stream's end, where the stream lasts past it.
        const double last = lengthSeconds - static_cast<double>(Ticks.back() - Ticks.front()) * TickSeconds;
        if (last > 0)
            shown.push_back(last);
        if (shown.empty())
            return 0;
        const double shortest = *std::min_element(shown.begin(), shown.end());
        const double middle = usual.empty() ? shortest : usual[(usual.size() - 1) / 2];
        if (shortest <= 0 || shortest < middle - StampJitterSeconds)
            return shortest > 0 ? std::ceil(1000 / shortest) / 1000 : 0;
        const double jitter = std::min(StampJitterSeconds, middle / 2);
        std::erase_if(usual, [&](double step) { return std::abs(step - middle) > jitter; });
        if (usual.empty())
            return std::ceil(1000 / shortest) / 1000;
        return static_cast<double>(usual.size()) / std::accumulate(usual.begin(), usual.end(), 0.0);
    }

private:
    // The steps from one picture's time to the next, in their order.
    std::vector<long long> Steps()
    {
        std::sort(Ticks.begin(), Ticks.end());
        std::vector<long long> steps;
        for (size_t i = 1; i < Ticks.size(); ++i)
            steps.push_back(Ticks[i] - Ticks[i - 1]);
        return steps;
    }
};

// The times of the stream's pictures, the encoder copying its packets without decoding them.
TPictureTimes ReadPictureTimes(const std::string& fileName, const std::string& ffmpegPath, int32_t stream)
{
    TPictureTimes times;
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
    TPictureTimes times = ReadPictureTimes(fileName, ffmpegPath, video.StreamIndex);
    // Pictures of a Matroska file of which none states how long it lasts end where the file does: the
    // stream's length a tag may state is its writer's guess, the last picture's start and a tick or so.
    const bool endsWithTheFile = unstated && matroska && !times.Timed && info.Duration > video.DurationMs;
    if (times.Ticks.empty())
        return;
    if (endsWithTheFile)
        AssignClamped(video.DurationMs, info.Duration);
    const double ms = video.DurationMs > 0 ? video.DurationMs : info.Duration;
    // Pictures at uneven times may come quicker than their average: at the average rate the output's frames
    // would step over the pictures of a burst, one that follows another soon, or the last.
    video.CadenceFPS = std::min(times.Cadence(ms / 1000), MostPicturesShownASecond);
    if (!unstated || (video.RateMeasured && !endsWithTheFile))
        return;
    video.FPS = static_cast<double>(times.Count) * 1000.0 / ms;
    video.RateMeasured = true;
    video.RateGuessed = false;
    AssignClamped(video.Frames, times.Count);
}

void CountHeldPictures(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info)
{
    TVideoStreamInfo& video = info.VideoStreams[0];
    const bool unreliable = info.Demuxer == "flv" || video.FrameRateMode == "VFR";
    if (info.NumberOfVideoStreams == 0 || !HoldsNoPictureCount(info.Demuxer) || !unreliable ||
        !CanReportOn(fileName, ffmpegPath))
        return;
    TPictureTimes times = ReadPictureTimes(fileName, ffmpegPath, video.StreamIndex);
    if (times.Ticks.empty())
        return;
    AssignClamped(video.Frames, times.Count);
    const std::optional<double> rate = times.SteadyRate();
    video.FrameRateMode = rate || times.Count == 1 ? "CFR" : "VFR";
    if (rate)
        video.FPS = *rate;
    UpdateBitsPerPixel(video);
}
