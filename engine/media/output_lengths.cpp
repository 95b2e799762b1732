#include "engine/media/output_lengths.h"

#include "engine/media/avi_index.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/frame_checksum_lines.h"
#include "engine/media/media_text_helpers.h"
#include "engine/media/mediainfo_analysis.h"
#include "engine/tools/console_runner.h"
#include "engine/tools/mediainfo_library.h"
#include "support/files.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::optional<double> Number(const std::string& text)
{
    return media_text::FloatText(media_text::NormaliseFirstSeparators(text));
}

std::optional<double> Positive(std::optional<double> value)
{
    return value && *value > 0 ? value : std::nullopt;
}

// A picture stream's length: its pictures over their rate where the library counted them, else the length
// it states.
void ReadVideo(TMediaInfoFile& media, TOutputLengths& lengths)
{
    const std::optional<double> frames = Positive(Number(media.Get(mskVideo, 0, "FrameCount")));
    const std::optional<double> fps = Positive(Number(media.Get(mskVideo, 0, "FrameRate")));
    if (fps)
        lengths.FrameSeconds = 1 / *fps;
    if (frames && fps)
        lengths.Video = *frames / *fps;
    else if (const std::optional<double> ms = Positive(Number(media.Get(mskVideo, 0, "Duration"))))
        lengths.Video = *ms / 1000;
}

// What the library reads of the output, and whether its header may state another length of its sound than
// its packets hold (output_lengths.h).
struct TLibraryLengths
{
    TOutputLengths Lengths;
    bool SoundApart = false;
};

// A frame of MPEG sound holds as many bytes as a block of its samples where its bitrate is 8 bits for each
// of them: a constant bitrate up to that keeps each frame within its block.
constexpr double BlockBitsPerSample = 8;

// An AVI file's MPEG sound whose frames may be larger than their blocks (output_lengths.h): of a variable
// bitrate, or of a constant one above 8 bits a sample (320 kbit/s at 32 kHz).
bool MayOutgrowItsBlocks(TMediaInfoFile& media)
{
    if (media.Get(mskAudio, 0, "Format") != "MPEG Audio")
        return false;
    const std::optional<double> bitrate = Positive(Number(media.Get(mskAudio, 0, "BitRate")));
    const std::optional<double> rate = Positive(Number(media.Get(mskAudio, 0, "SamplingRate")));
    return media.Get(mskAudio, 0, "BitRate_Mode") != "CBR" || !bitrate || !rate ||
           *bitrate > BlockBitsPerSample * *rate;
}

// Nothing where the library is missing, or where it finds no stream or a stream without a length.
std::optional<TLibraryLengths> FromMediaInfo(const std::string& outputFile, bool programStream,
                                             bool soundCopied, const std::string& library)
{
    if (!MediaInfoLibraryExists(library) || GetFileSizeSafe(outputFile) == 0 ||
        !LoadMediaInfoLibrary(library))
        return std::nullopt;
    TMediaInfoFile media;
    media.SetOption("ParseSpeed", programStream ? WholeFileParseSpeed : PartOfFileParseSpeed);
    if (!media.Open(outputFile))
        return std::nullopt;
    TOutputLengths lengths;
    const bool pictures = !media.Get(mskVideo, 0, "StreamCount").empty();
    const bool sound = !media.Get(mskAudio, 0, "StreamCount").empty();
    if (pictures)
        ReadVideo(media, lengths);
    if (const std::optional<double> ms = Positive(Number(media.Get(mskAudio, 0, "Duration"))))
        lengths.Audio = *ms / 1000;
    if (!lengths.Read() || (pictures && !lengths.Video) || (sound && !lengths.Audio))
        return std::nullopt;
    return TLibraryLengths{lengths, sound && !programStream && (soundCopied || MayOutgrowItsBlocks(media))};
}

// What the encoder's frame checksums tell of each stream: its kind, time base, the sum of its packets'
// durations and where its last packet ends.
class TPacketSums
{
public:
    void ReadLine(std::string_view line)
    {
        if (const auto timeBase = ReadChecksumHeader(line, "tb")) {
            if (const std::optional<double> seconds = ChecksumTimeBase(timeBase->second))
                FStreams[timeBase->first].TimeBase = *seconds;
        } else if (const auto kind = ReadChecksumHeader(line, "media_type")) {
            FStreams[kind->first].Kind = kind->second;
        } else if (const std::optional<TChecksumPacket> packet = ReadChecksumPacket(line)) {
            ReadPacket(*packet);
        }
    }

    TOutputLengths Lengths() const
    {
        TOutputLengths lengths;
        for (const auto& [index, stream] : FStreams) {
            if (stream.Ticks <= 0 || stream.TimeBase <= 0)
                continue;
            const double seconds = static_cast<double>(stream.Ticks) * stream.TimeBase;
            if (stream.Kind == "video" && !lengths.Video) {
                lengths.Video = seconds;
                lengths.FrameSeconds = seconds / static_cast<double>(stream.Packets);
            } else if (stream.Kind == "audio" && !lengths.Audio) {
                lengths.Audio = seconds;
                if (stream.Timed)
                    lengths.SoundPlays = static_cast<double>(stream.End - stream.Start) * stream.TimeBase;
            }
        }
        return lengths;
    }

    // The end of the first picture stream's last packet: its time and its duration.
    std::optional<double> PicturesEnd() const
    {
        for (const auto& [index, stream] : FStreams)
            if (stream.Kind == "video" && stream.Timed && stream.TimeBase > 0)
                return static_cast<double>(stream.End) * stream.TimeBase;
        return std::nullopt;
    }

    // The empty packets of the first picture stream; nothing where no picture stream was read.
    std::optional<long> EmptyPicturePackets() const
    {
        for (const auto& [index, stream] : FStreams)
            if (stream.Kind == "video")
                return stream.Empty;
        return std::nullopt;
    }

private:
    struct TStream
    {
        std::string Kind;
        double TimeBase = 0;
        long long Ticks = 0;
        long long Packets = 0;
        bool Timed = false;  // a packet with a time was read
        long long Start = 0; // of the first packet with a time
        long long End = 0;   // of the last one
        long Empty = 0;      // packets of no size, whatever their duration
    };

    void ReadPacket(const TChecksumPacket& packet)
    {
        const auto stream = FStreams.find(packet.Stream);
        if (stream != FStreams.end() && packet.Size == 0)
            ++stream->second.Empty;
        if (stream == FStreams.end() || packet.Duration <= 0)
            return;
        TStream& read = stream->second;
        read.Ticks += packet.Duration;
        read.Packets += 1;
        // A packet without a time of its own has no place to begin or end at.
        if (!packet.Pts)
            return;
        read.Start = read.Timed ? std::min(read.Start, *packet.Pts) : *packet.Pts;
        read.End =
            read.Timed ? std::max(read.End, *packet.Pts + packet.Duration) : *packet.Pts + packet.Duration;
        read.Timed = true;
    }

    std::map<long, TStream> FStreams;
};

// Every packet of the file's streams the mapping names, copied into the frame checksums; the lines are read
// as they come: a long file has a line for each of its packets. Nothing read where the encoder cannot start.
TPacketSums SumPackets(const std::string& ffmpegPath, const std::string& file, const std::string& streams,
                       const std::vector<int>& inheritedFds)
{
    TPacketSums sums;
    TConsoleObserver reader;
    reader.OnLine = [&sums](int, const std::string& line) { sums.ReadLine(line); };
    try {
        RunConsoleApp(ffmpegPath,
                      {"-hide_banner", "-nostdin", "-v", "error", "-i", file, "-map", streams, "-c", "copy",
                       "-f", "framecrc", "-"},
                      nullptr, &reader, "", inheritedFds);
    } catch (const std::exception&) {
        return {};
    }
    return sums;
}

// The AVI output's sound as its index lists it and its headers time it (avi_index.h): the seconds its
// samples last and those from its first chunk to its last one's end as a reader plays them; nothing where the
// file has no such index, or its headers time its chunks by neither their bytes nor a packet of samples a
// tick (sound of no fixed length a packet, which the writer fills out with empty chunks).
std::optional<TOutputLengths> IndexedSoundLengths(const std::string& outputFile)
{
    const std::optional<TIndexedAviSound> sound = IndexedAviSound(outputFile);
    if (!sound)
        return std::nullopt;
    const double tick = static_cast<double>(sound->Scale) / sound->Rate;
    TOutputLengths lengths;
    if (sound->BytesATick > 0) {
        lengths.Audio = static_cast<double>(sound->Bytes) / sound->BytesATick * tick;
        lengths.SoundPlays = lengths.Audio;
        return lengths;
    }
    const uint64_t samplesATick = static_cast<uint64_t>(sound->Scale) * sound->SamplingRate;
    if (samplesATick % sound->Rate != 0 || samplesATick / sound->Rate < 2)
        return std::nullopt;
    // The last packet plays its samples, however many blocks its chunk takes up.
    lengths.Audio = static_cast<double>(sound->Chunks) * tick;
    lengths.SoundPlays = sound->Chunks > 0 ? static_cast<double>(sound->LastChunkAt + 1) * tick : 0;
    return lengths;
}

} // namespace

TOutputLengths ReadOutputLengths(const std::string& outputFile, int outputFd, bool programStream,
                                 bool soundCopied, const std::string& ffmpegPath,
                                 const std::string& mediaInfoLibrary)
{
    std::optional<TLibraryLengths> read =
        FromMediaInfo(outputFile, programStream, soundCopied, mediaInfoLibrary);
    if (read && read->SoundApart) {
        const std::optional<TOutputLengths> indexed = IndexedSoundLengths(outputFile);
        const TOutputLengths packets =
            indexed ? *indexed : SumPackets(ffmpegPath, outputFile, "0:a:0", {outputFd}).Lengths();
        // Where the encoder cannot read the packets, the header is not taken at its word for them.
        read->Lengths.Audio = packets.Audio;
        read->Lengths.SoundPlays = packets.SoundPlays;
        if (!packets.Audio)
            read.reset();
    }
    if (read)
        return read->Lengths;
    return SumPackets(ffmpegPath, outputFile, "0", {outputFd}).Lengths();
}

std::optional<double> ReadPicturesEnd(const std::string& file, const std::string& ffmpegPath)
{
    if (!CanReportOn(file, ffmpegPath))
        return std::nullopt;
    return SumPackets(ffmpegPath, ReportInputName(file), "0:V:0", {}).PicturesEnd();
}

std::optional<long> ReadEmptyPicturePackets(const std::string& file, const std::string& ffmpegPath)
{
    if (!CanReportOn(file, ffmpegPath))
        return std::nullopt;
    return SumPackets(ffmpegPath, ReportInputName(file), "0:V:0", {}).EmptyPicturePackets();
}
