#include "engine/media/measured_frame_rate.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/frame_checksum_lines.h"
#include "engine/tools/tool_output.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// The showing times of the pictures of the only stream copied, in its clock's ticks, and a tick in seconds.
struct TPictureTimes
{
    std::vector<long long> Ticks;
    double TickSeconds = 0;
    bool Timed = false; // a picture states how long it lasts

    void ReadLine(std::string_view line)
    {
        if (const auto timeBase = ReadChecksumHeader(line, "tb")) {
            TickSeconds = ChecksumTimeBase(timeBase->second).value_or(0);
        } else if (const std::optional<TChecksumPacket> packet = ReadChecksumPacket(line)) {
            Ticks.push_back(packet->Pts);
            Timed = Timed || packet->Duration > 0;
        }
    }

    // The times of pictures that follow one another at one rate lie the same number of ticks apart, or one
    // tick more where the rate is no whole number of ticks (1001/24000 s in a 1/90000 clock).
    std::optional<double> SteadyRate()
    {
        if (Ticks.size() < 2 || TickSeconds <= 0)
            return std::nullopt;
        std::sort(Ticks.begin(), Ticks.end());
        std::vector<long long> steps(Ticks.size() - 1);
        for (size_t i = 1; i < Ticks.size(); ++i)
            steps[i - 1] = Ticks[i] - Ticks[i - 1];
        const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
        if (*shortest <= 0 || *longest - *shortest > 1)
            return std::nullopt;
        return static_cast<double>(steps.size()) /
               (static_cast<double>(Ticks.back() - Ticks.front()) * TickSeconds);
    }

    // The lowest rate, in thousandths, whose frames show each picture at least once: one frame in the time
    // of the one shown shortest, the last until the stream's end, that long after the first; 0 where a
    // picture has no time of its own.
    double RateShowingEach(double lengthSeconds)
    {
        if (Ticks.empty() || TickSeconds <= 0)
            return 0;
        std::sort(Ticks.begin(), Ticks.end());
        double shortest = lengthSeconds - static_cast<double>(Ticks.back() - Ticks.front()) * TickSeconds;
        for (size_t i = 1; i < Ticks.size(); ++i)
            shortest = std::min(shortest, static_cast<double>(Ticks[i] - Ticks[i - 1]) * TickSeconds);
        return shortest > 0 ? std::ceil(1000 / shortest) / 1000 : 0;
    }
};

// The times of the stream's pictures, the encoder copying its packets without decoding them.
TPictureTimes ReadPictureTimes(const std::string& fileName, const std::string& ffmpegPath, int32_t stream)
{
    TPictureTimes times;
    TConsoleObserver reader;
    reader.OnLine = [&times](int, const std::string& line) { times.ReadLine(line); };
    ReadToolOutput(ffmpegPath,
                   {"-hide_banner", "-nostdin", "-v", "error", "-i", ReportInputName(fileName), "-map",
                    "0:" + std::to_string(stream), "-c", "copy", "-f", "framecrc", "-"},
                   &reader);
    return times;
}

} // namespace

void MeasureUnstatedFrameRate(const std::string& fileName, const std::string& ffmpegPath,
                              TVideoFileInfo& info)
{
    TVideoStreamInfo& video = info.VideoStreams[0];
    // A Matroska stream's rate the library measured may be over a length its pictures do not state.
    const bool matroska = info.Demuxer == "matroska,webm";
    const bool unstated = video.FPS <= 0 || video.RateGuessed || (video.RateMeasured && matroska);
    if (info.NumberOfVideoStreams == 0 || !unstated || (video.DurationMs <= 0 && info.Duration <= 0) ||
        !CanReportOn(fileName, ffmpegPath))
        return;
    TPictureTimes times = ReadPictureTimes(fileName, ffmpegPath, video.StreamIndex);
    // Pictures of a Matroska file of which none states how long it lasts end where the file does: the
    // stream's length a tag may state is its writer's guess, the last picture's start and a tick or so.
    const bool endsWithTheFile = matroska && !times.Timed && info.Duration > video.DurationMs;
    if (times.Ticks.empty())
        return;
    if (endsWithTheFile)
        AssignClamped(video.DurationMs, info.Duration);
    const double ms = video.DurationMs > 0 ? video.DurationMs : info.Duration;
    // Pictures at uneven times may lie closer than their average: at the average rate the output's frames
    // would step over one that follows another soon, or over the last.
    video.CadenceFPS = std::min(times.RateShowingEach(ms / 1000), MostPicturesShownASecond);
    if (video.RateMeasured && !endsWithTheFile)
        return;
    video.FPS = static_cast<double>(times.Ticks.size()) * 1000.0 / ms;
    video.RateMeasured = true;
    video.RateGuessed = false;
    AssignClamped(video.Frames, times.Ticks.size());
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
    AssignClamped(video.Frames, times.Ticks.size());
    const std::optional<double> rate = times.SteadyRate();
    video.FrameRateMode = rate || times.Ticks.size() == 1 ? "CFR" : "VFR";
    if (rate)
        video.FPS = *rate;
    UpdateBitsPerPixel(video);
}
