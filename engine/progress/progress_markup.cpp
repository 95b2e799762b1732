/*
 * Builds the strings of the progress window from the parsed encoder figures and the run's context,
 * with no state kept between calls. The expected frame count feeds the frame figures and, where no
 * encoder time is known, the percentage too. Language texts, paths and the frame rate go through
 * EscapeMarkup before they join the tags, while the size and speed arrive from the parser as
 * finished markup. The caption and the title take their texts unescaped.
 */
#include "engine/progress/progress_markup.h"

#include "engine/progress/run_host.h"
#include "support/math_routines.h"

#include <algorithm>
#include <limits>

namespace {

// Blanks, two colons, blanks: between the encoder's figures in the status.
constexpr std::string_view Separator = "    ::    ";
// The figures go on a line of their own, below the file (and pass).
constexpr std::string_view FiguresLine = "<br>";

struct TFolderAndName
{
    std::string Folder; // without a trailing "/" (the root stays "/")
    std::string Name;
};

TFolderAndName SplitFileName(const std::string& fileName)
{
    // Only "/" separates: "/a/b.mp4" gives "/a" and "b.mp4", "/b.mp4" gives "/" and "b.mp4".
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return {"", fileName};
    return {slash == 0 ? "/" : fileName.substr(0, slash), fileName.substr(slash + 1)};
}

std::string WithTrailingSlash(const std::string& folder)
{
    // An empty folder stays empty, so a bare file name does not look as if it lay in the root.
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string PassBadge(int32_t pass, const TProgressModuleStrings& strings)
{
    const std::string_view colors =
        pass == 1 ? "\"#D63D16\" color=\"#FAD3C9\"" : "\"#2462C8\" color=\"#D5EBFD\"";
    return "  <font bgcolor=" + std::string(colors) + "><b>  " + EscapeMarkup(strings.Conversion_Pass) + " " +
           std::to_string(pass) + "  </b></font> ";
}

// The frame rate after the speed, then the frame against the expected frames.
std::string FrameFigures(const TEncoderProgress& progress, const TProgressContext& context,
                         const TProgressModuleStrings& strings)
{
    const std::string fps =
        EscapeMarkup(progress.FpsText) + " " + EscapeMarkup(strings.Conversion_FramesPerSecond);
    std::string text = context.TwoPass ? " (" + fps + ")" : " ( " + fps + " )";
    text += std::string(Separator) + EscapeMarkup(strings.Conversion_Frame) + " " +
            std::to_string(progress.Frame) + " / ~" + std::to_string(ExpectedFrames(progress, context));
    return text;
}

} // namespace

uint32_t ExpectedFrames(const TEncoderProgress& progress, const TProgressContext& context)
{
    // Without the output's rate or a playing time there is nothing to multiply, and the input's
    // own count stands in.
    if (!progress.OutputFps || context.DurationMs <= 0)
        return context.TotalFrames;
    // The limit applies before the cast, since converting a double beyond the range of uint32_t is
    // undefined. 10000 ms at 29.97 fps give 299.7, so 300 frames.
    constexpr double Most = std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(
        RoundHalfEven(std::min(context.DurationMs / 1000 * *progress.OutputFps, Most)));
}

int32_t FilePercent(const TEncoderProgress& progress, const TProgressContext& context)
{
    // 30 seconds written of an input of 120000 ms give 25. Seconds of 0 still count as known and
    // give 0, without a look at the frames.
    if (progress.Seconds && context.DurationMs > 0)
        return ProgressPercent(*progress.Seconds, context.DurationMs / 1000);
    return ProgressPercent(progress.Frame, ExpectedFrames(progress, context));
}

std::string OutputFileMarkup(const std::string& outputFile)
{
    const TFolderAndName parts = SplitFileName(outputFile);
    return "<b><font bgcolor=\"#696969\" color=\"#FFFFFF\"> " + EscapeMarkup(parts.Folder) + " </font> " +
           EscapeMarkup(parts.Name) + "</b>";
}

std::string SkippedOutputMarkup(const std::string& outputFile)
{
    const TFolderAndName parts = SplitFileName(outputFile);
    return "<font bgcolor=\"#C0C0C0\">" + EscapeMarkup(WithTrailingSlash(parts.Folder)) + "</font><b>" +
           EscapeMarkup(parts.Name) + "</b>";
}

// The language texts stand in the markup as they are written.
std::string ProgressStatusText(const TEncoderProgress& progress, const TProgressContext& context,
                               const TProgressModuleStrings& strings)
{
    const std::string fileNo = std::to_string(context.FileNo);
    const std::string fileCount = std::to_string(context.FileCount);
    const std::string convertingFile = EscapeMarkup(strings.ConvertingFile);
    // Audio alone gets the bare file count and leaves here, without badge or figures.
    if (context.AudioOnly)
        return convertingFile + " " + fileNo + " / " + fileCount;

    std::string text = convertingFile + " <b>" + fileNo + "</b> / <b>" + fileCount + "</b>";
    if (context.TwoPass)
        text += PassBadge(context.Pass, strings);
    // SpeedText holds tags and was escaped by the parser; escaping it again would show its tags as
    // text. The same goes for SizeText below.
    text += std::string(FiguresLine) + EscapeMarkup(strings.Conversion_Speed) + " " + progress.SpeedText;
    if (context.HasVideo)
        text += FrameFigures(progress, context, strings);
    text += std::string(Separator) + progress.SizeText;
    return text;
}

std::string ProgressCaption(int32_t percent, const TProgressModuleStrings& strings)
{
    return strings.lblProgress + " " + std::to_string(percent) + "%";
}

std::string ProgressTitle(int32_t percent, const TProgressContext& context)
{
    return "(" + std::to_string(context.FileNo) + "/" + std::to_string(context.FileCount) + ") " +
           std::to_string(percent) + "% - " + std::string(AppName);
}
