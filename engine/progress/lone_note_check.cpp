#include "engine/progress/lone_note_check.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/progress/encoder_error_lines.h"
#include "engine/tools/encoder_log_levels.h"
#include "engine/tools/tool_output.h"
#include "support/number_conversion.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// How much of a stream's end is decoded again: enough for the seek to land before its first or last frame.
constexpr double EndSeconds = 0.5;

// The encoder's line for each packet it reads with -debug_ts: "demuxer -> ist_index:1 type:audio ...
// pkt_pts:361 pkt_pts_time:8.3824 pkt_dts:361 pkt_dts_time:8.3824 duration:1 ...".
constexpr std::string_view PacketLine = "demuxer -> ist_index:";

bool IsStreamNumber(const std::string& stream)
{
    return !stream.empty() &&
           std::all_of(stream.begin(), stream.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The input options that keep the decoding to the note's end of the stream; nothing when its end is unknown.
// One thread decodes, so that a decoder notes a packet as it is read.
std::vector<std::string> EndOptions(const TLoneNote& note, const TStreamEnds& ends)
{
    const double seconds = std::max(EndSeconds, 2 * ends.FrameSeconds);
    if (note.AtStart)
        return {"-threads", "1", "-t", FloatToFixedStr(seconds, 3)};
    if (ends.StreamSeconds <= 0)
        return {};
    return {"-threads", "1", "-ss", FloatToFixedStr(std::max(0.0, ends.StreamSeconds - seconds), 3)};
}

// The streams decoded: the noted one, or every picture and sound where a decoder took the note.
std::vector<std::string> StreamMaps(const TLoneNote& note)
{
    if (IsStreamNumber(note.Stream))
        return {"-map", "0:" + note.Stream};
    return {"-map", "0:v?", "-map", "0:a?"};
}

std::optional<double> FieldSeconds(std::string_view line, std::string_view field)
{
    const size_t at = line.find(field);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string value(line.substr(at + field.size(), 24));
    char* end = nullptr;
    const double seconds = std::strtod(value.c_str(), &end);
    return end != value.c_str() ? std::optional(seconds) : std::nullopt;
}

// Where the decoding again met the note: the times of the packets read of each stream, and of the packet
// read last before each time the note came.
class TNotePlaces
{
public:
    TNotePlaces(const TLoneNote& note, std::string input) : FNote(note), FNotes(std::move(input), "", "") {}

    void ReadLine(std::string_view rawLine)
    {
        const TTaggedLine line = ReadLogLevel(rawLine);
        if (const size_t at = line.Text.find(PacketLine); at != std::string::npos) {
            ReadPacket(std::string_view(line.Text).substr(at + PacketLine.size()));
            return;
        }
        const std::optional<TInputDamageNote> note = FNotes.Read(line);
        if (note && !note->WholeFile && note->Stream == FNote.Stream && FLastStream)
            FNotePlaces.push_back({*FLastStream, FPackets[*FLastStream].back()});
    }

    // The note came as one of its stream's first two packets or last two was decoded.
    bool AtItsEnd() const
    {
        for (const auto& [stream, time] : FNotePlaces) {
            const std::vector<double>& times = FPackets.at(stream);
            const size_t count = std::min<size_t>(2, times.size());
            const auto first = FNote.AtStart ? times.begin() : times.end() - static_cast<ptrdiff_t>(count);
            const auto end = first + static_cast<ptrdiff_t>(count);
            if (std::find(first, end, time) != end)
                return true;
        }
        return false;
    }

private:
    void ReadPacket(std::string_view fields)
    {
        const int stream = std::atoi(std::string(fields.substr(0, 4)).c_str());
        std::optional<double> time = FieldSeconds(fields, "pkt_pts_time:");
        if (!time)
            time = FieldSeconds(fields, "pkt_dts_time:");
        if (!time)
            return;
        FPackets[stream].push_back(*time);
        FLastStream = stream;
    }

    const TLoneNote& FNote;
    TInputNoteReader FNotes;
    std::map<int, std::vector<double>> FPackets; // the times of each stream's packets, as read
    std::optional<int> FLastStream;              // the stream of the packet read last
    // The stream and time of the packet read last before each note.
    std::vector<std::pair<int, double>> FNotePlaces;
};

} // namespace

bool IsNoteAtItsEnd(const std::string& ffmpegPath, const std::string& input, const TLoneNote& note,
                    const TStreamEnds& ends)
{
    std::vector<std::string> arguments = EndOptions(note, ends);
    if (arguments.empty() || !CanReportOn(input, ffmpegPath))
        return false;
    arguments.insert(arguments.begin(), {"-hide_banner", "-nostdin", "-debug_ts"});
    const std::vector<std::string> tags = LogLevelTagArguments();
    arguments.insert(arguments.begin(), tags.begin(), tags.end());
    const std::string inputName = ReportInputName(input);
    arguments.insert(arguments.end(), {"-i", inputName});
    const std::vector<std::string> maps = StreamMaps(note);
    arguments.insert(arguments.end(), maps.begin(), maps.end());
    arguments.insert(arguments.end(), {"-f", "null", "-"});
    TNotePlaces places(note, inputName);
    for (const std::string& line : ReadToolOutput(ffmpegPath, arguments))
        places.ReadLine(line);
    return places.AtItsEnd();
}
