#include "engine/media/clock_jumps.h"

#include "engine/kit/engine_utils.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/frame_checksum_lines.h"
#include "engine/tools/tool_output.h"
#include "support/math_routines.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// The share of what its streams take that a file's bytes over its stated length must reach.
constexpr double LeastShareHeld = 0.5;
// A transport stream carries each picture in packets of its own, of 188 bytes, 184 of them its load, the
// first of them beginning with a header of up to 19 bytes that times it.
constexpr long long TransportPacketBytes = 188;
constexpr long long TransportLoadBytes = 184;
constexpr long long TimingHeaderBytes = 19;
constexpr double TransportPacketKbits = TransportPacketBytes * 8 / 1000.0;

bool IsTransportStream(const TVideoFileInfo& info)
{
    return info.Demuxer == "mpegts" || info.Format == "MPEG-TS";
}

bool IsProgramStream(const TVideoFileInfo& info)
{
    return info.Demuxer == "mpeg" || info.Format == "MPEG-PS";
}

// One stream's packets as the encoder copies them, laid end to end, in seconds.
struct TLaidOutStream
{
    std::optional<double> First;
    double End = 0;
    long Packets = 0;
    double Length() const { return First ? End - *First : 0; }
};

// The streams' packets as the encoder copies them, by their order in the copy: what is kept of them is as
// much for a million packets as for one.
struct TLaidOutStreams
{
    bool Transport = false;
    long Copied = 0; // the streams of the copy, numbered from 0: the lines of no other are read
    std::map<long, double> TickSeconds;
    std::map<long, TLaidOutStream> Streams;
    long long Bytes = 0; // of the file, as the packets read take them up

    long long FileBytes(long long size) const
    {
        if (!Transport)
            return size;
        const long long load = size + TimingHeaderBytes;
        return (load + TransportLoadBytes - 1) / TransportLoadBytes * TransportPacketBytes;
    }

    void ReadLine(std::string_view line)
    {
        if (const auto timeBase = ReadChecksumHeader(line, "tb"); timeBase && IsCopied(timeBase->first)) {
            TickSeconds[timeBase->first] = ChecksumTimeBase(timeBase->second).value_or(0);
        } else if (const std::optional<TChecksumPacket> packet = ReadChecksumPacket(line);
                   packet && IsCopied(packet->Stream)) {
            const double tick = TickSeconds[packet->Stream];
            TLaidOutStream& stream = Streams[packet->Stream];
            const double time = static_cast<double>(packet->Dts) * tick;
            stream.First = std::min(stream.First.value_or(time), time);
            stream.End = std::max(stream.End, time + static_cast<double>(packet->Duration) * tick);
            ++stream.Packets;
            Bytes += FileBytes(packet->Size);
        }
    }

    bool IsCopied(long stream) const { return stream >= 0 && stream < Copied; }

    double Longest() const
    {
        double longest = 0;
        for (const auto& [index, stream] : Streams)
            longest = std::max(longest, stream.Length());
        return longest;
    }
};

// The file's first picture stream and its sound streams, in the order the copy numbers them.
std::vector<int> CopiedStreams(const TVideoFileInfo& info)
{
    std::vector<int> streams;
    if (info.NumberOfVideoStreams > 0)
        streams.push_back(info.VideoStreams[0].StreamIndex);
    for (size_t i = 0; i < AudioStreamSlotCount(info); ++i)
        streams.push_back(info.AudioStreams[i].StreamIndex);
    return streams;
}

// The encoder's copy closes a jump of the packets' times; it stops after LaidOutReadSeconds of them.
TLaidOutStreams ReadLaidOutStreams(const std::string& fileName, const std::string& ffmpegPath,
                                   const TVideoFileInfo& info)
{
    const std::vector<int> streams = CopiedStreams(info);
    std::vector<std::string> arguments = {"-hide_banner", "-nostdin", "-v",
                                          "error",        "-i",       ReportInputName(fileName)};
    for (const int stream : streams)
        arguments.insert(arguments.end(), {"-map", "0:" + std::to_string(stream)});
    arguments.insert(
        arguments.end(),
        {"-c", "copy", "-t", std::to_string(static_cast<int>(LaidOutReadSeconds)), "-f", "framecrc", "-"});
    TLaidOutStreams laidOut;
    laidOut.Transport = IsTransportStream(info);
    laidOut.Copied = static_cast<long>(streams.size());
    // A line a packet: of a long file, millions. Each is read as it comes and none is kept.
    TConsoleObserver reader;
    reader.OnLine = [&laidOut](int, const std::string& line) { laidOut.ReadLine(line); };
    FollowToolOutput(ffmpegPath, arguments, reader);
    return laidOut;
}

int32_t Milliseconds(double seconds)
{
    int32_t ms = 0;
    AssignClamped(ms, RoundHalfEven(seconds * 1000));
    return ms;
}

// A stream's size the library reckoned from its bitrate over the stated length, past the file's own size.
template <typename Stream> void ScaleReckonedSize(Stream& stream, int64_t fileSize, double share)
{
    if (stream.StreamSize > fileSize)
        SetEstimatedStreamSize(RoundHalfEven(static_cast<double>(stream.StreamSize) * share), fileSize,
                               stream.StreamSize, stream.StreamSizeStr, stream.StreamSizeInPercent);
}

// The record's lengths become the content's: those laid out where read (scaled as the content's where the
// read stopped), else the stated ones shortened in the content's share of the stated length.
void TakeLaidOutLengths(const TLaidOutStreams& laidOut, double scale, double contentMs, TVideoFileInfo& info)
{
    const double share = contentMs / info.Duration;
    const double statedOverall = static_cast<double>(info.FileSize) * 8 / info.Duration; // kbit/s
    info.Duration = contentMs;
    info.DurationStr = MsToTimeStrWithMs(RoundHalfEven(contentMs));
    AssignClamped(info.Seconds, RoundHalfEven(contentMs / 1000));
    if (info.DeclaredDurationMs > 0)
        info.DeclaredDurationMs = Milliseconds(contentMs / 1000);
    AssignClamped(info.OverallBitrate, RoundHalfEven(static_cast<double>(info.FileSize) * 8 / contentMs));
    const auto lengthMs = [&](std::optional<long> copied, int32_t statedMs) {
        const auto stream = copied ? laidOut.Streams.find(*copied) : laidOut.Streams.end();
        return stream == laidOut.Streams.end() ? Milliseconds(statedMs * share / 1000)
                                               : Milliseconds(stream->second.Length() * scale);
    };
    long copied = 0;
    for (size_t i = 0; i < VideoStreamSlotCount(info); ++i) {
        TVideoStreamInfo& video = info.VideoStreams[i];
        video.DurationMs = lengthMs(i == 0 ? std::optional(copied++) : std::nullopt, video.DurationMs);
        AssignClamped(video.Frames, RoundHalfEven(video.FPS * video.DurationMs / 1000));
        // A bitrate no higher than the whole file's over its stated length was reckoned over that length.
        if (video.Bitrate <= statedOverall)
            video.Bitrate = VideoShareOfOverallBitrate(info.OverallBitrate);
        UpdateBitsPerPixel(video);
        ScaleReckonedSize(video, info.FileSize, share);
    }
    for (size_t i = 0; i < AudioStreamSlotCount(info); ++i) {
        TAudioStreamInfo& audio = info.AudioStreams[i];
        audio.DurationMs = lengthMs(copied++, audio.DurationMs);
        if (audio.Frames > 0)
            AssignClamped(audio.Frames, RoundHalfEven(audio.SamplingRate * audio.DurationMs / 1000.0));
        ScaleReckonedSize(audio, info.FileSize, share);
    }
}

} // namespace

bool StatesTooLongForItsBytes(const TVideoFileInfo& info)
{
    if (!(IsTransportStream(info) || IsProgramStream(info)) || info.Duration <= 0 || info.FileSize <= 0)
        return false;
    double taken = 0; // kbit/s
    for (size_t i = 0; i < AudioStreamSlotCount(info); ++i)
        taken += std::max(info.AudioStreams[i].Bitrate, 0);
    if (IsTransportStream(info) && info.NumberOfVideoStreams > 0)
        taken += TransportPacketKbits * std::max(info.VideoStreams[0].FPS, 0.0);
    const double held = static_cast<double>(info.FileSize) * 8 / info.Duration; // bits a millisecond
    return held < LeastShareHeld * taken;
}

void LayClockJumpsEndToEnd(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info)
{
    if (!StatesTooLongForItsBytes(info) || !CanReportOn(fileName, ffmpegPath))
        return;
    const TLaidOutStreams laidOut = ReadLaidOutStreams(fileName, ffmpegPath, info);
    const double read = laidOut.Longest();
    if (read <= 0 || laidOut.Bytes <= 0)
        return;
    // Stopped where the read does, the content runs on as its bytes do.
    const bool stopped = read >= LaidOutReadSeconds - 1;
    const double scale =
        stopped ? static_cast<double>(info.FileSize) / static_cast<double>(laidOut.Bytes) : 1;
    const double contentMs = read * scale * 1000;
    if (contentMs >= LeastShareHeld * info.Duration)
        return;
    TakeLaidOutLengths(laidOut, scale, contentMs, info);
    info.DurationEstimated = info.DurationEstimated || stopped;
    info.ClockJumps = true;
}
