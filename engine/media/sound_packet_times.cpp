#include "engine/media/sound_packet_times.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/frame_checksum_lines.h"
#include "engine/media/packet_lengths.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

namespace {

// How far off their stamps the encoder's sync lets samples laid end to end run: it pads them with silence, or
// drops some, once they run more than this off.
constexpr double SyncPadsAfter = 0.1;

// The encoder's sync over the sound laid end to end, packet by packet: how early it plays between the pads.
class TPaddedSync
{
public:
    // drift: how far the packet is stamped ahead of where it lies laid end to end, less the first packet's.
    void Read(double drift)
    {
        const double off = drift - FPadded;
        if (std::abs(off) > SyncPadsAfter)
            FPadded = drift;
        else
            FMostEarly = std::max(FMostEarly, off);
    }

    double MostEarly() const { return FMostEarly; }

private:
    double FPadded = 0; // what was padded, less what was dropped
    double FMostEarly = 0;
};

// A sound stream's packets laid end to end against their stamps, as they come: how far each is stamped ahead
// of where the packets before it end, the most and the least. A packet is laid once its length is read
// (packet_lengths.h) and the next one's stamp tells how long it lasts. Not to be moved: its lengths call
// back into it.
class TSoundLayout
{
public:
    TSoundLayout(double tickSeconds, double sampleTickSeconds)
        : FTick(tickSeconds),
          FLengths(tickSeconds, sampleTickSeconds, [this](const TSoundPacket& packet) { ReadPacket(packet); })
    {}
    TSoundLayout(const TSoundLayout&) = delete;
    TSoundLayout& operator=(const TSoundLayout&) = delete;

    void ReadCopied(const TChecksumPacket& packet)
    {
        const std::optional<double> time =
            packet.Pts ? std::optional(static_cast<double>(*packet.Pts) * FTick) : std::nullopt;
        FLengths.ReadPacket(time, static_cast<double>(packet.Duration) * FTick);
    }

    void ReadDecoded(const TChecksumPacket& frame, double tickSeconds)
    {
        if (frame.Pts && frame.Duration > 0)
            FLengths.ReadFrame(static_cast<double>(*frame.Pts) * tickSeconds,
                               static_cast<double>(frame.Duration) * tickSeconds);
    }

    // The times against the first picture's, if the file has one.
    std::optional<TSoundPacketTimes> Times(std::optional<double> firstPicture)
    {
        FLengths.Finish();
        if (FPending) {
            Lay(FPending->Time, FPending->Length);
            FPending.reset();
        }
        if (!FFirstSound || FUntimed)
            return std::nullopt;
        // Laid out from the output's start: the first picture, or the sound where it begins before them, but
        // not before the file's start, where an AVI file lays sound stamped earlier (AAC's priming that an
        // edit list cuts).
        const double picture = firstPicture.value_or(*FFirstSound);
        const double start = std::min(picture >= 0 ? std::max(*FFirstSound, 0.0) : *FFirstSound, picture);
        return TSoundPacketTimes{std::max(FMostAhead - start, 0.0),
                                 std::max(start - FLeastAhead, 0.0),
                                 FLaid,
                                 FLastAhead + FLaid - *FFirstSound,
                                 std::max(*FFirstSound - start, 0.0),
                                 FFollowOn,
                                 FSync.MostEarly()};
    }

private:
    // A packet read but not laid yet: its stamp, how long it lasts, and whether that was read.
    struct TPacket
    {
        double Time = 0;
        double Length = 0;
        bool Read = false;
        double Stated = 0;
    };

    void ReadPacket(const TSoundPacket& packet)
    {
        FUntimed = FUntimed || packet.Length <= 0 || !packet.Time;
        if (FUntimed)
            return;
        if (FPending) {
            // A clock of whole ticks rounds the lengths it states: a packet whose samples were not read,
            // followed by one stamped within a tick of its stated end, lasts until that one.
            const double end = FPending->Time + FPending->Length;
            const bool rounded = !FPending->Read && IsWithinATick(*packet.Time, end);
            if (!FFirstSound)
                FPrimingStretched = FPending->Read && FPending->Stated > FPending->Length + FTick &&
                                    IsWithinATick(*packet.Time, FPending->Time + FPending->Stated);
            Lay(FPending->Time, rounded ? *packet.Time - FPending->Time : FPending->Length);
        }
        FPending = TPacket{*packet.Time, packet.Length, packet.Read, packet.Stated};
    }

    bool IsWithinATick(double time, double other) const
    {
        return std::abs(time - other) <= FTick * (1 + 1e-6);
    }

    void Lay(double time, double length)
    {
        const double ahead = time - FLaid;
        FMostAhead = FFirstSound ? std::max(FMostAhead, ahead) : ahead;
        FLeastAhead = FFirstSound ? std::min(FLeastAhead, ahead) : ahead;
        FFollowOn = FFollowOn && (!FFirstSound || ahead - FLastAhead < FLastLength / 2);
        // The encoder's sync lays the samples from the first packet's stamp, or where the first packet is
        // the encoder's priming stated to last until the sound proper begins, from the second's.
        if (FLaidPackets == 0 || (FLaidPackets == 1 && FPrimingStretched))
            FSyncStart = ahead;
        FFirstSound = FFirstSound.value_or(time);
        FSync.Read(ahead - FSyncStart);
        FLastAhead = ahead;
        FLastLength = length;
        FLaid += length;
        ++FLaidPackets;
    }

    const double FTick; // the copied stream's tick, in seconds
    TPacketLengths FLengths;
    std::optional<TPacket> FPending;
    std::optional<double> FFirstSound;
    double FMostAhead = 0;
    double FLeastAhead = 0;
    double FLaid = 0; // where the packets laid so far end, laid end to end
    long FLaidPackets = 0;
    double FLastAhead = 0;
    double FLastLength = 0;
    bool FFollowOn = true;
    TPaddedSync FSync;
    double FSyncStart = 0; // how far ahead the packet the sync lays the samples from is stamped
    // The first packet holds fewer samples than it is stated to last, up to the second packet's stamp: a
    // writer without an edit list states the encoder's priming so, its sound proper beginning with the
    // second.
    bool FPrimingStretched = false;
    bool FUntimed = false; // a packet has no length, or the first no time
};

// What the read's output stream of that number carries: a file's picture stream, or one of its sound
// streams copied or decoded.
struct TReadStream
{
    size_t File = 0;
    std::optional<int> Sound; // the sound stream's index in its file; nothing for the pictures
    long Copied = 0;          // of a sound stream: the output stream of its packets copied
    bool Decoded = false;     // of a sound stream: its frames decoded
};

// The read of many files' streams as the lines come. Its header lines state each output stream's kind and
// tick before any packet: each file's streams follow one another, its first picture stream, where the file
// has one, before its sound streams, each sound stream copied and then decoded.
class TCopiedStreams
{
public:
    explicit TCopiedStreams(const std::vector<TSoundStreamsToRead>& files)
        : FFiles(files), FFirstPictures(files.size())
    {}

    void ReadLine(std::string_view line)
    {
        if (const auto tick = ReadChecksumHeader(line, "tb")) {
            FTicks[tick->first] = ChecksumTimeBase(tick->second).value_or(0);
        } else if (const auto kind = ReadChecksumHeader(line, "media_type")) {
            FKinds[kind->first] = kind->second;
        } else if (const std::optional<TChecksumPacket> packet = ReadChecksumPacket(line)) {
            if (FStreams.empty() && !Resolve())
                FFailed = true;
            if (!FFailed && packet->Stream >= 0 && static_cast<size_t>(packet->Stream) < FStreams.size())
                ReadPacket(FStreams[static_cast<size_t>(packet->Stream)], *packet);
        }
    }

    std::vector<std::map<int, TSoundPacketTimes>> Times()
    {
        if (FFailed || (FStreams.empty() && !Resolve()))
            return {};
        std::vector<std::map<int, TSoundPacketTimes>> times(FFiles.size());
        for (auto& [stream, layout] : FLayouts) {
            const TReadStream& read = FStreams[static_cast<size_t>(stream)];
            if (const auto laid = layout.Times(FFirstPictures[read.File]))
                times[read.File].emplace(*read.Sound, *laid);
        }
        return times;
    }

private:
    // Which file's stream each output stream carries, from the kinds the header states; false where they
    // are not the streams asked for.
    bool Resolve()
    {
        for (size_t file = 0; file < FFiles.size(); ++file) {
            if (Kind(Next()) == "video")
                FStreams.push_back({file, std::nullopt});
            for (const int sound : FFiles[file].SoundStreams) {
                const long copied = Next();
                const long decoded = copied + 1;
                if (!IsSound(copied) || !IsSound(decoded))
                    return false;
                FLayouts.try_emplace(copied, FTicks.at(copied), FTicks.at(decoded));
                FStreams.push_back({file, sound, copied, false});
                FStreams.push_back({file, sound, copied, true});
            }
        }
        return FStreams.size() == FKinds.size();
    }

    bool IsSound(long stream) const
    {
        const auto tick = FTicks.find(stream);
        return Kind(stream) == "audio" && tick != FTicks.end() && tick->second > 0;
    }

    // The number of the output stream after those resolved.
    long Next() const { return static_cast<long>(FStreams.size()); }

    std::string Kind(long stream) const
    {
        const auto kind = FKinds.find(stream);
        return kind == FKinds.end() ? "" : kind->second;
    }

    void ReadPacket(const TReadStream& read, const TChecksumPacket& packet)
    {
        if (read.Sound && read.Decoded) {
            FLayouts.at(read.Copied).ReadDecoded(packet, FTicks.at(packet.Stream));
        } else if (read.Sound) {
            FLayouts.at(read.Copied).ReadCopied(packet);
        } else if (const auto tick = FTicks.find(packet.Stream); packet.Pts && tick != FTicks.end()) {
            // A picture without a time of its own is never the first picture's time.
            const double seconds = static_cast<double>(*packet.Pts) * tick->second;
            std::optional<double>& first = FFirstPictures[read.File];
            first = std::min(first.value_or(seconds), seconds);
        }
    }

    const std::vector<TSoundStreamsToRead>& FFiles;
    std::map<long, double> FTicks;                     // by output stream
    std::map<long, std::string> FKinds;                // "video", "audio", by output stream
    std::vector<TReadStream> FStreams;                 // by output stream, once the header is read
    std::map<long, TSoundLayout> FLayouts;             // by the output stream of the packets copied
    std::vector<std::optional<double>> FFirstPictures; // by file, in seconds
    bool FFailed = false;                              // the streams are not those asked for
};

} // namespace

std::vector<std::map<int, TSoundPacketTimes>>
ReadSoundPacketTimes(const std::vector<TSoundStreamsToRead>& files, const std::string& ffmpegPath,
                     const TConsoleObserver* observer)
{
    std::vector<std::string> arguments = {"-hide_banner", "-nostdin", "-v", "error"};
    for (const TSoundStreamsToRead& file : files) {
        if (!CanReportOn(file.File, ffmpegPath))
            return {};
        arguments.insert(arguments.end(), {"-i", ReportInputName(file.File)});
    }
    // Each sound stream is copied, for its packets' stamps, and decoded, for the samples each packet holds.
    std::vector<std::string> decoding;
    size_t sounds = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string input = std::to_string(i) + ":";
        arguments.insert(arguments.end(), {"-map", input + "V:0?"});
        for (const int sound : files[i].SoundStreams) {
            const std::string stream = input + std::to_string(sound);
            arguments.insert(arguments.end(), {"-map", stream, "-map", stream});
            decoding.insert(decoding.end(), {"-c:a:" + std::to_string(2 * sounds + 1), "pcm_s16le"});
            ++sounds;
        }
    }
    arguments.insert(arguments.end(), {"-c", "copy"});
    arguments.insert(arguments.end(), decoding.begin(), decoding.end());
    arguments.insert(arguments.end(), {"-f", "framecrc", "-"});
    TCopiedStreams copied(files);
    TConsoleObserver reader = observer ? *observer : TConsoleObserver();
    reader.OnLine = [&](int processId, const std::string& line) {
        copied.ReadLine(line);
        if (observer && observer->OnLine)
            observer->OnLine(processId, line);
    };
    try {
        if (RunConsoleApp(ffmpegPath, arguments, nullptr, &reader, "") != 0)
            return {};
    } catch (const std::exception&) {
        return {};
    }
    return copied.Times();
}

std::optional<TSoundPacketTimes> ReadSoundPacketTimes(const std::string& file, int soundStream,
                                                      const std::string& ffmpegPath)
{
    const std::vector<std::map<int, TSoundPacketTimes>> times =
        ReadSoundPacketTimes({{file, {soundStream}}}, ffmpegPath);
    if (times.empty() || !times.front().contains(soundStream))
        return std::nullopt;
    return times.front().at(soundStream);
}
