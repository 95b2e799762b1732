#include "engine/media/measured_frame_rate.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/tools/tool_output.h"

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

} // namespace

void MeasureUnstatedFrameRate(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info)
{
    TVideoStreamInfo& video = info.VideoStreams[0];
    const double ms = video.DurationMs > 0 ? video.DurationMs : info.Duration;
    if (info.NumberOfVideoStreams == 0 || video.FPS > 0 || ms <= 0 || !CanReportOn(fileName, ffmpegPath))
        return;
    const std::optional<long> frames = CountedFrames(ReadToolOutput(
        ffmpegPath, {"-hide_banner", "-nostdin", "-i", ReportInputName(fileName), "-map",
                     "0:" + std::to_string(video.StreamIndex), "-c", "copy", "-f", "null", "-"}));
    if (!frames || *frames <= 0)
        return;
    video.FPS = *frames * 1000.0 / ms;
    video.RateMeasured = true;
    AssignClamped(video.Frames, *frames);
}
