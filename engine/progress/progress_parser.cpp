/*
 * Picks progress values out of the encoder's console text and strips the lines that tell the user
 * nothing. ReadProgressLine hands a line to one small reader per value, and each reader leaves a
 * value alone once it is set, so lines must be fed in their order of output. A caller that wants
 * the newest state of a line still being rewritten reads it into a copy. CleanEncoderOutput works
 * on the list in place and reports the first change, so that callers can keep what they derived
 * from the lines before it.
 */
#include "engine/progress/progress_parser.h"

#include "support/markup_escape.h"
#include "support/math_routines.h"
#include "support/number_conversion.h"
#include "support/text_routines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The banner's web address; a progress line printed right after the banner follows it directly.
constexpr std::string_view BannerAddressThenFrame = "ffmpeg.org)frame=";

// Compared with the start of the untrimmed line, ignoring case, so the leading blanks here are
// part of the match.
constexpr std::string_view NoisePrefixes[] = {
    "FFmpeg version",
    "  configuration:",
    "  built with gcc",
    "  libavutil ",
    "  libavcodec ",
    "  libavresample ",
    "  libavformat ",
    "  libavdevice ",
    "  libswscale",
    "  libpostproc",
    "  built on ",
    "  libavcore ",
    "  libavfilter ",
    "  libswresample ",
    "Unable to parse option value",
    "Multiple frames in a packet from stream",
    "[mpeg4 @ 01478BD0]",
    "-async is forwarded",
    "Press [q] to stop",
    "Past duration",
};

// Looked for anywhere in the line, with case respected.
constexpr std::string_view NoiseTexts[] = {
    "Note: libopencore_amrnb supports dtx",
    "The requested thread algorithm is not supported with this thread library.",
    "Buffering several frames is not supported. Please consume all available",
    "Warning, extension is not",
    "ff asf skip",
    "ff asf bad header",
    "freeing incomplete packet size",
    "Last message repeated",
    "Invalid and inefficient vfw-avi packed B frames detected",
    "Invalid data found when processing input",
    "Header missing",
    "start time is not set in estimate_timings_from_pts",
    "Consider increasing the value for the",
    "Application provided invalid, non monotonically increasing",
    "Non-monotonous DTS in output stream",
    "Queue input is backward in time",
    "Not yet implemented in FFmpeg, patches welcome",
    "Update your FFmpeg version to the newest one from Git",
    "Using AVStream.codec to pass codec parameters to muxers is deprecated",
    "video_delay is larger in decoder than demuxer 1 > 0.",
    "If you want to help, upload a sample",
    "pts has no value",
};

// Both parts must occur in the line, in whichever order, with case respected.
constexpr std::pair<std::string_view, std::string_view> NoisePairs[] = {
    {"h263 @", "warning, clipping"},  {"vcd", "buffer underflow"},
    {"mpeg4", "Error at MB:"},        {"mpeg4", "concealing"},
    {"mpeg @", "Invalid timestamps"}, {"mpegts", "hdmv_pgs_subtitle"},
    {"amrnb", "Corrupt bitstream"},   {"warning", "dct coefficients to"},
    {"overread", "enddists:"},        {"Invalid pixel aspect ratio", "reducing"},
};

bool SameAsciiIgnoreCase(char a, char b)
{
    // The casts are needed because toupper is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool StartsTextIgnoreCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), SameAsciiIgnoreCase);
}

size_t FindTextIgnoreCase(std::string_view text, std::string_view part)
{
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(), SameAsciiIgnoreCase);
    return found == text.end() ? std::string_view::npos : static_cast<size_t>(found - text.begin());
}

bool Contains(std::string_view text, std::string_view part)
{
    // An empty part counts as not contained, whereas find alone would report it at 0.
    return !part.empty() && text.find(part) != std::string_view::npos;
}

void ReadSize(std::string_view line, TEncoderProgress& progress)
{
    if (progress.HasSize)
        return;
    const std::optional<std::string> size = StatedSizeText(line);
    if (!size)
        return;
    progress.HasSize = true;
    // The status line is markup: what the encoder wrote is shown as text, never read as tags.
    int32_t kilobytes = 0;
    // Widened to 64 bits before the multiplication: from 2097152 kilobytes on, the byte count no
    // longer fits an int32_t.
    progress.SizeText = TryStringToInt(*size, kilobytes)
                            ? "<b>" + FileSizeToStr(int64_t{kilobytes} * 1024, " bytes") + "</b>"
                            : EscapeMarkup(*size);
}

void ReadSpeed(std::string_view line, TEncoderProgress& progress)
{
    const size_t speedAt = line.find("speed=");
    if (progress.HasSpeed || speedAt == std::string_view::npos)
        return;
    progress.HasSpeed = true;
    // Everything after "speed=" to the end of the line is taken, so "speed=1.5x" shows "1.5x".
    progress.SpeedText = " <b><FONT bgcolor=\"#496954\" color=\"#E0EBE0\">  " +
                         EscapeMarkup(Trim(line.substr(speedAt + 6))) + "  </FONT></b> ";
}

void ReadFrameAndFps(std::string_view line, TEncoderProgress& progress)
{
    if (!StartsTextIgnoreCase(line, "frame="))
        return;
    const std::string_view rest = line.substr(6);
    // In "frame=  250 fps= 25 q=28.0" the text before "fps=" gives frame 250 and the first word
    // after it gives the rate "25". Without "fps=" neither is read.
    const size_t fpsAt = rest.find("fps=");
    if (fpsAt == std::string_view::npos)
        return;
    int32_t frame = 0;
    // A frame that is not a number leaves HasFrame false, so a later line can still supply it.
    if (!progress.HasFrame && TryStringToInt(Trim(rest.substr(0, fpsAt)), frame)) {
        progress.HasFrame = true;
        progress.Frame = frame;
    }
    if (!progress.HasFps) {
        // Trimmed before the cut at the first blank; otherwise the padding after "fps=" would end
        // the value at once and leave it empty.
        const std::string fps = Trim(rest.substr(fpsAt + 4));
        progress.HasFps = true;
        progress.FpsText = fps.substr(0, fps.find(' '));
    }
}

// The encoder's clock, "HH:MM:SS.ss" up to the first blank, in seconds; a time before the start
// ("-00:00:00.04") counts as 0; anything else ("N/A") gives nothing.
std::optional<double> ClockSeconds(std::string_view text)
{
    text = text.substr(0, text.find(' '));
    const bool beforeStart = text.starts_with('-');
    if (beforeStart)
        text.remove_prefix(1);
    const size_t firstColon = text.find(':');
    // With no first colon this search finds none either, and the check below refuses the text.
    const size_t secondColon = text.find(':', firstColon == std::string_view::npos ? 0 : firstColon + 1);
    if (firstColon == std::string_view::npos || secondColon == std::string_view::npos)
        return std::nullopt;
    int32_t hours = 0;
    int32_t minutes = 0;
    // The NaN fallback makes unreadable seconds fail the isfinite check below, instead of passing
    // as 0.
    const double seconds =
        StrToFloatTolerant(text.substr(secondColon + 1), std::numeric_limits<double>::quiet_NaN());
    if (!TryStringToInt(text.substr(0, firstColon), hours) ||
        !TryStringToInt(text.substr(firstColon + 1, secondColon - firstColon - 1), minutes) ||
        !std::isfinite(seconds))
        return std::nullopt;
    // "00:01:30.50" gives 0 + 60 + 30.5 = 90.5. A time before the start must still be well formed
    // to count as 0.
    return beforeStart ? 0.0 : hours * 3600.0 + minutes * 60.0 + seconds;
}

// "time=" of a progress line: one of video starts with "frame=", one of audio alone with "size=".
void ReadTime(std::string_view line, TEncoderProgress& progress)
{
    // Requiring one of these beginnings keeps a "time=" in some other message from being taken for
    // the encoder's clock.
    if (progress.Seconds || !(StartsTextIgnoreCase(line, "frame=") || StartsTextIgnoreCase(line, "size=")))
        return;
    const size_t timeAt = line.find("time=");
    // ClockSeconds stops at the first blank, so padding has to go first. A clock it can't read
    // leaves Seconds empty, and a later line may fill it.
    if (timeAt != std::string_view::npos)
        progress.Seconds = ClockSeconds(Trim(line.substr(timeAt + 5)));
}

// The rate of the first video stream in the encoder's report on the output (after "Output #"), a field
// such as "25 fps" or "29.97 fps" of its stream line.
void ReadOutputFps(std::string_view line, TEncoderProgress& progress)
{
    if (StartsTextIgnoreCase(line, "Output #")) {
        progress.InOutputReport = true;
        return;
    }
    // Stream lines ahead of the report, such as those of the input, must not give the output's
    // rate.
    if (!progress.InOutputReport || progress.OutputFps)
        return;
    const std::string stream = Trim(line);
    if (!stream.starts_with("Stream #") || !Contains(stream, ": Video:"))
        return;
    constexpr std::string_view Unit = " fps";
    // Walks the fields between ", " marks: "Stream #0:0: Video: h264, yuv420p, 25 fps, 25 tbr"
    // yields 25 at its third field.
    for (size_t fieldAt = 0; fieldAt < stream.size();) {
        // Where no further separator follows, the field reaches to the end, and the step past it
        // ends the loop.
        const size_t fieldEnd = std::min(stream.find(", ", fieldAt), stream.size());
        const std::string_view field = std::string_view(stream).substr(fieldAt, fieldEnd - fieldAt);
        if (field.ends_with(Unit)) {
            const double fps = StrToFloatTolerant(field.substr(0, field.size() - Unit.size()), 0);
            // A rate of 0 or one that can't be read leaves OutputFps empty, so the frame count
            // falls back on the input's.
            if (fps > 0)
                progress.OutputFps = fps;
            return;
        }
        fieldAt = fieldEnd + 2;
    }
}

} // namespace

bool IsNoiseLine(std::string_view line)
{
    // A line of blanks alone counts as empty.
    if (Trim(line).empty())
        return true;
    for (const std::string_view prefix : NoisePrefixes)
        if (StartsTextIgnoreCase(line, prefix))
            return true;
    for (const std::string_view text : NoiseTexts)
        if (Contains(line, text))
            return true;
    for (const auto& [first, second] : NoisePairs)
        if (Contains(line, first) && Contains(line, second))
            return true;
    return false;
}

size_t CleanEncoderOutput(std::vector<std::string>& lines, size_t from)
{
    // npos is the largest size_t, so it stands for "no change" and still gives way to a real index
    // in min.
    size_t firstChanged = std::string::npos;
    if (from >= lines.size())
        return firstChanged;
    // Kept lines move down over removed ones in a single pass; kept is where the next one goes and
    // never runs ahead of index.
    size_t kept = from;
    for (size_t index = from; index < lines.size(); ++index) {
        std::string& line = lines[index];
        // The last one: what a line keeps must not change when it is cleaned again.
        const size_t glued = line.rfind(BannerAddressThenFrame);
        if (glued != std::string::npos) {
            // Erases up to and including the bracket, so the line begins with "frame=", as the
            // readers of frame and time require.
            line.erase(0, glued + BannerAddressThenFrame.size() - std::string_view("frame=").size());
            firstChanged = std::min(firstChanged, index);
        }
        if (IsNoiseLine(line)) {
            // No line has been removed ahead of the first change, so its index is valid in the
            // cleaned list too.
            firstChanged = std::min(firstChanged, index);
            continue;
        }
        // Skipped while nothing has been removed, since moving a string onto itself may lose its
        // content.
        if (kept != index)
            lines[kept] = std::move(line);
        ++kept;
    }
    // Cuts off the tail, whose lines were moved down or were noise.
    lines.resize(kept);
    return firstChanged;
}

std::optional<std::string> StatedSizeText(std::string_view line)
{
    const size_t sizeAt = line.find("size=");
    if (sizeAt == std::string_view::npos)
        return std::nullopt;
    const std::string rest = Trim(line.substr(sizeAt + 5));
    // The blank belongs to the match, so a unit that ends the line gives nothing. Ignoring case
    // finds "kB "; "KiB " needs its own search because of the letter between.
    size_t unitAt = FindTextIgnoreCase(rest, "KB ");
    if (unitAt == std::string_view::npos)
        unitAt = FindTextIgnoreCase(rest, "KiB ");
    if (unitAt == std::string_view::npos)
        return std::nullopt;
    return rest.substr(0, unitAt);
}

void ReadProgressLine(std::string_view line, TEncoderProgress& progress)
{
    if (StartsTextIgnoreCase(line, "Multiple frames in a packet from stream"))
        progress.Suppressed = true;
    ReadSize(line, progress);
    ReadSpeed(line, progress);
    ReadFrameAndFps(line, progress);
    ReadTime(line, progress);
    ReadOutputFps(line, progress);
    // Once seen, each part stays noted, as the two may stand on different lines.
    progress.HasGlobalHeaders = progress.HasGlobalHeaders || Contains(line, "global headers:");
    progress.HasMuxingOverhead = progress.HasMuxingOverhead || Contains(line, "muxing overhead:");
}

int32_t ProgressPercent(double done, double total)
{
    // Written as negations so that NaN gives 0 as well.
    if (!(done > 0) || !(total > 0))
        return 0;
    const double percent = done * 100.0 / total;
    // Comparing before the cast keeps huge values and infinity out of the conversion. 1 of 8 is
    // 12.5 and gives 12; 99.6 already rounds to 100.
    return percent < 100 ? static_cast<int32_t>(RoundHalfEven(percent)) : 100;
}
