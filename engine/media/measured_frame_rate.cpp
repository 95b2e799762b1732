#include "engine/media/measured_frame_rate.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/frame_checksum_lines.h"
#include "engine/tools/tool_output.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The pictures the encoder's last progress line counts: "frame=    2 fps=0.0 q=-1.0 Lsize=N/A ...".
std::optional<long> CountedFrames(const std::vector<std::string>& lines)
{
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const size_t at = line->rfind("frame=");
        if (at != std::string::npos)
            return std::strtol(line->c_str() + at + 6, nullptr, 10);
    }
    return std::nullopt;
}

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

    void ReadLine(std::string_view line)
    {
        if (const auto timeBase = ReadChecksumHeader(line, "tb"))
            TickSeconds = ChecksumTimeBase(timeBase->second).value_or(0);
        else if (const std::optional<TChecksumPacket> packet = ReadChecksumPacket(line))
            Ticks.push_back(packet->Pts);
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
};

} // namespace

void MeasureUnstatedFrameRate(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info)
{
    TVideoStreamInfo& video = info.VideoStreams[0];
    const double ms = video.DurationMs > 0 ? video.DurationMs : info.Duration;
    if (info.NumberOfVideoStreams == 0 || (video.FPS > 0 && !video.RateGuessed) || ms <= 0 ||
        !CanReportOn(fileName, ffmpegPath))
        return;
    const std::optional<long> frames = CountedFrames(ReadToolOutput(
        ffmpegPath, {"-hide_banner", "-nostdin", "-i", ReportInputName(fileName), "-map",
                     "0:" + std::to_string(video.StreamIndex), "-c", "copy", "-f", "null", "-"}));
    if (!frames || *frames <= 0)
        return;
    video.FPS = *frames * 1000.0 / ms;
    video.RateMeasured = true;
    video.RateGuessed = false;
    AssignClamped(video.Frames, *frames);
}

void CountHeldPictures(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info)
{
    TVideoStreamInfo& video = info.VideoStreams[0];
    const bool unreliable = info.Demuxer == "flv" || video.FrameRateMode == "VFR";
    if (info.NumberOfVideoStreams == 0 || !HoldsNoPictureCount(info.Demuxer) || !unreliable ||
        !CanReportOn(fileName, ffmpegPath))
        return;
    TPictureTimes times;
    TConsoleObserver reader;
    reader.OnLine = [&times](int, const std::string& line) { times.ReadLine(line); };
    ReadToolOutput(ffmpegPath,
                   {"-hide_banner", "-nostdin", "-v", "error", "-i", ReportInputName(fileName), "-map",
                    "0:" + std::to_string(video.StreamIndex), "-c", "copy", "-f", "framecrc", "-"},
                   &reader);
    if (times.Ticks.empty())
        return;
    AssignClamped(video.Frames, times.Ticks.size());
    const std::optional<double> rate = times.SteadyRate();
    video.FrameRateMode = rate || times.Ticks.size() == 1 ? "CFR" : "VFR";
    if (rate)
        video.FPS = *rate;
    UpdateBitsPerPixel(video);
}
