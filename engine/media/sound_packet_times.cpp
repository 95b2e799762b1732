#include "engine/media/sound_packet_times.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/frame_checksum_lines.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

namespace {

// How far off their stamps the encoder's sync lets samples laid end to end run: it pads them with silence, or
// drops some, once they run more than this off.
constexpr double SyncPadsAfter = 0.1;

// A packet stated to last more than this many usual packets holds a usual packet's samples.
constexpr long long MostUsualPacketsStated = 2;

// The lengths of packets told apart in finding the usual one: a stream of more lengths than that keeps
// counting those it has.
constexpr size_t MostPacketLengthsCounted = 64;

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

// The stated length of a stream's packets that most of them have, as far as they were read.
class TUsualLength
{
public:
    void Read(long long ticks)
    {
        const auto counted = FCounts.find(ticks);
        if (counted == FCounts.end() && FCounts.size() >= MostPacketLengthsCounted)
            return;
        const long count = ++FCounts[ticks];
        if (count > FMostCount) {
            FMostCount = count;
            FUsual = ticks;
        }
    }

    // The length a packet stated to last the ticks holds: the usual one's where it is stated far longer.
    long long Held(long long ticks) const
    {
        return FUsual > 0 && ticks > MostUsualPacketsStated * FUsual ? FUsual : ticks;
    }

private:
    std::map<long long, long> FCounts; // packets by their stated length
    long long FUsual = 0;
    long FMostCount = 0;
};

// A sound stream's packets laid end to end against their stamps, as they come: how far each is stamped ahead
// of where the packets before it end, the most and the least. A packet is laid once the next one's stamp
// tells how long it lasts.
class TSoundLayout
{
public:
    explicit TSoundLayout(double tickSeconds) : FTick(tickSeconds) {}

    void ReadPacket(const TChecksumPacket& packet)
    {
        FUntimed = FUntimed || packet.Duration <= 0 || (!packet.Pts && !FPending);
        if (FUntimed)
            return;
        const long long held = FUsual.Held(packet.Duration);
        FUsual.Read(packet.Duration);
        // A packet without a time of its own plays where the one before it ends.
        const long long time = packet.Pts ? *packet.Pts : FPending->Time + FPending->Length;
        if (FPending) {
            const long long stated = FPending->Time + FPending->Length;
            Lay(FPending->Time, std::llabs(time - stated) <= 1 ? time - FPending->Time : FPending->Length);
        }
        FPending = TPacket{time, held};
    }

    // The times against the first picture's, if the file has one.
    std::optional<TSoundPacketTimes> Times(std::optional<double> firstPicture)
    {
        if (FPending) {
            Lay(FPending->Time, FPending->Length);
            FPending.reset();
        }
        if (!FFirstSound || FUntimed)
            return std::nullopt;
        // Laid out from the output's start: the first picture, or the sound where it begins before them.
        const double start = std::min(*FFirstSound, firstPicture.value_or(*FFirstSound));
        return TSoundPacketTimes{std::max(FMostAhead - start, 0.0),
                                 std::max(start - FLeastAhead, 0.0),
                                 FLaid,
                                 FLastAhead + FLaid - *FFirstSound,
                                 FFollowOn,
                                 FSync.MostEarly()};
    }

private:
    // A packet read but not laid yet: its stamp and the ticks it holds.
    struct TPacket
    {
        long long Time = 0;
        long long Length = 0;
    };

    void Lay(long long ticks, long long lengthTicks)
    {
        const double time = static_cast<double>(ticks) * FTick;
        const double length = static_cast<double>(lengthTicks) * FTick;
        const double ahead = time - FLaid;
        FMostAhead = FFirstSound ? std::max(FMostAhead, ahead) : ahead;
        FLeastAhead = FFirstSound ? std::min(FLeastAhead, ahead) : ahead;
        FFollowOn = FFollowOn && (!FFirstSound || ahead - FLastAhead < FLastLength / 2);
        FFirstSound = FFirstSound.value_or(time);
        FSync.Read(ahead - *FFirstSound);
        FLastAhead = ahead;
        FLastLength = length;
        FLaid += length;
    }

    const double FTick; // the stream's tick, in seconds
    TUsualLength FUsual;
    std::optional<TPacket> FPending;
    std::optional<double> FFirstSound;
    double FMostAhead = 0;
    double FLeastAhead = 0;
    double FLaid = 0; // where the packets laid so far end, laid end to end
    double FLastAhead = 0;
    double FLastLength = 0;
    bool FFollowOn = true;
    TPaddedSync FSync;
    bool FUntimed = false; // a packet has no length, or the first no time
};

// What the copy's output stream of that number carries: a file's picture stream or one of its sound streams.
struct TCopiedStream
{
    size_t File = 0;
    std::optional<int> Sound; // the sound stream's index in its file; nothing for the pictures
};

// The copy of many files' streams read as the lines come. Its header lines state each output stream's kind
// and tick before any packet: each file's streams follow one another, its first picture stream, where the
// file has one, before its sound streams.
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
            const TCopiedStream& copied = FStreams[static_cast<size_t>(stream)];
            if (const auto read = layout.Times(FFirstPictures[copied.File]))
                times[copied.File].emplace(*copied.Sound, *read);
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
                const long stream = Next();
                const auto tick = FTicks.find(stream);
                if (Kind(stream) != "audio" || tick == FTicks.end() || tick->second <= 0)
                    return false;
                FLayouts.emplace(stream, TSoundLayout(tick->second));
                FStreams.push_back({file, sound});
            }
        }
        return FStreams.size() == FKinds.size();
    }

    // The number of the output stream after those resolved.
    long Next() const { return static_cast<long>(FStreams.size()); }

    std::string Kind(long stream) const
    {
        const auto kind = FKinds.find(stream);
        return kind == FKinds.end() ? "" : kind->second;
    }

    void ReadPacket(const TCopiedStream& copied, const TChecksumPacket& packet)
    {
        if (copied.Sound) {
            FLayouts.at(packet.Stream).ReadPacket(packet);
        } else if (const auto tick = FTicks.find(packet.Stream); packet.Pts && tick != FTicks.end()) {
            // A picture without a time of its own is never the first picture's time.
            const double seconds = static_cast<double>(*packet.Pts) * tick->second;
            std::optional<double>& first = FFirstPictures[copied.File];
            first = std::min(first.value_or(seconds), seconds);
        }
    }

    const std::vector<TSoundStreamsToRead>& FFiles;
    std::map<long, double> FTicks;       // by output stream
    std::map<long, std::string> FKinds;  // "video", "audio", by output stream
    std::vector<TCopiedStream> FStreams; // by output stream, once the header is read
    std::map<long, TSoundLayout> FLayouts;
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
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string input = std::to_string(i) + ":";
        arguments.insert(arguments.end(), {"-map", input + "V:0?"});
        for (const int sound : files[i].SoundStreams)
            arguments.insert(arguments.end(), {"-map", input + std::to_string(sound)});
    }
    arguments.insert(arguments.end(), {"-c", "copy", "-f", "framecrc", "-"});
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
