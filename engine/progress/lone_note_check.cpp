#include "engine/progress/lone_note_check.h"

#include "engine/encoder/encoder_capabilities.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/progress/encoder_error_lines.h"
#include "engine/progress/encoder_part_names.h"
#include "engine/tools/encoder_log_levels.h"
#include "engine/tools/tool_output.h"
#include "support/number_conversion.h"

#include <algorithm>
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
// pkt_pts:361 pkt_pts_time:8.3824 pkt_dts:361 pkt_dts_time:8.3824 duration:1 ...", the index the stream's
// in 7.x with the input's before it: "ist_index:0:1".
constexpr std::string_view PacketLine = "demuxer -> ist_index:";

// The stream's number at the start of the fields: "1" of "1 type:audio", and of "0:1 type:audio".
int PacketStream(std::string_view fields)
{
    const size_t end = fields.find(' ');
    const std::string_view index = fields.substr(0, end);
    const size_t colon = index.find(':');
    return std::atoi(std::string(colon == std::string_view::npos ? index : index.substr(colon + 1)).c_str());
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

// The streams decoded: the noted one, or every picture and sound where it is not known.
std::vector<std::string> StreamMaps(const TLoneNote& note)
{
    if (const std::string stream = note.InputStream(); !stream.empty())
        return {"-map", "0:" + stream};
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
        FDecodedAhead = FDecodedAhead || IsDecoderLine(line.Text);
        const std::optional<TInputDamageNote> note = FNotes.Read(line);
        if (note && !note->WholeFile && note->Stream == FNote.Stream && FLastStream)
            FNotePlaces.push_back({*FLastStream, FPackets[*FLastStream].back()});
    }

    // The encoder's decoders ran ahead of its reader (IsDecoderLine): a note came after more packets were
    // read than the one noted.
    bool DecodedAhead() const { return FDecodedAhead; }
    bool Noted() const { return !FNotePlaces.empty(); }

    // The packets read of each stream.
    std::map<int, size_t> PacketCounts() const
    {
        std::map<int, size_t> counts;
        for (const auto& [stream, times] : FPackets)
            counts[stream] = times.size();
        return counts;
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
        const int stream = PacketStream(fields);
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
    bool FDecodedAhead = false; // the encoder's decoders ran ahead of its reader
};

// The input options that hand each stream's decoder only its two packets at the note's end, the others
// dropped before it by the encoder's filter of packets (which 7.x takes for an input); counts: the packets
// read of each stream from that end.
std::vector<std::string> EndPacketsOnly(const TLoneNote& note, const std::map<int, size_t>& counts)
{
    std::vector<std::string> options;
    for (const auto& [stream, count] : counts) {
        const std::string kept =
            note.AtStart ? "gt(n\\,1)" : "lt(n\\," + std::to_string(count - std::min<size_t>(count, 2)) + ")";
        options.insert(options.end(), {"-bsf:" + std::to_string(stream), "noise=drop=" + kept});
    }
    return options;
}

// Decodes the note's end of the input again, with the input options given, and reads what it says.
void DecodeTheEnd(const std::string& ffmpegPath, const std::string& inputName, const TLoneNote& note,
                  const TStreamEnds& ends, const std::vector<std::string>& inputOptions, TNotePlaces& places)
{
    std::vector<std::string> arguments = LogLevelTagArguments(GetEncoderOptions(ffmpegPath).LevelTags);
    arguments.insert(arguments.end(), {"-hide_banner", "-nostdin", "-debug_ts"});
    const std::vector<std::string> end = EndOptions(note, ends);
    arguments.insert(arguments.end(), end.begin(), end.end());
    arguments.insert(arguments.end(), inputOptions.begin(), inputOptions.end());
    arguments.insert(arguments.end(), {"-i", inputName});
    const std::vector<std::string> maps = StreamMaps(note);
    arguments.insert(arguments.end(), maps.begin(), maps.end());
    arguments.insert(arguments.end(), {"-f", "null", "-"});
    for (const std::string& line : ReadToolOutput(ffmpegPath, arguments))
        places.ReadLine(line);
}

bool IsNoteAtTheEnd(const std::string& ffmpegPath, const std::string& input, const TLoneNote& note,
                    const TStreamEnds& ends)
{
    if (EndOptions(note, ends).empty() || !CanReportOn(input, ffmpegPath))
        return false;
    const std::string inputName = ReportInputName(input);
    TNotePlaces places(note, inputName);
    DecodeTheEnd(ffmpegPath, inputName, note, ends, {}, places);
    if (!places.DecodedAhead())
        return places.AtItsEnd();
    // Where the decoders run ahead of the reader (7.x), when a note comes tells nothing of its packet: the
    // end is decoded once more, its decoders given only the end's two packets.
    if (!places.Noted())
        return false;
    TNotePlaces endPackets(note, inputName);
    DecodeTheEnd(ffmpegPath, inputName, note, ends, EndPacketsOnly(note, places.PacketCounts()), endPackets);
    return endPackets.Noted();
}

} // namespace

bool IsNoteAtItsEnd(const std::string& ffmpegPath, const std::string& input, const TLoneNote& note,
                    const TStreamEnds& ends)
{
    if (IsNoteAtTheEnd(ffmpegPath, input, note, ends))
        return true;
    TLoneNote otherEnd = note;
    otherEnd.AtStart = !note.AtStart;
    return note.EitherEnd && IsNoteAtTheEnd(ffmpegPath, input, otherEnd, ends);
}
