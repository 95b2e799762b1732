#include "engine/media/first_sound_samples.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/frame_checksum_lines.h"
#include "engine/tools/console_runner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Less than this off is no misplacement: a stamp rounded to a clock of milliseconds, a decoder's pre-skip.
constexpr double LeastMisplaced = 0.005;

// The sound whose writers may leave its first samples stamped elsewhere: in Matroska, laced packets of
// lengths that vary; in MP4, an encoder's priming. Only such sound is read: the read costs the run an
// encoder's start for each file, as much again as the file's analysis, and sound of one packet length
// without priming (MP2, PCM) is laid where it is stamped whatever its writer did.
bool MayMisplace(const TVideoFileInfo& info)
{
    static const std::set<std::string> laced = {"vorbis", "opus"};
    static const std::set<std::string> primed = {"aac", "mp3", "opus", "vorbis", "ac3", "eac3"};
    const std::string& codec = info.AudioStreams[0].CodecFF;
    if (info.Demuxer == "matroska,webm")
        return laced.contains(codec);
    return info.Demuxer == "mov,mp4,m4a,3gp,3g2,mj2" && primed.contains(codec);
}

struct TTimed
{
    double Time = 0;
    double Length = 0;
};

// The first packets copied and the first frames decoded, in seconds.
struct TFirstSound
{
    std::vector<TTimed> Packets, Frames;
    double Tolerance = 0; // the coarser tick of the two
};

std::optional<TFirstSound> ReadFirstSound(const std::string& fileName, const std::string& ffmpegPath)
{
    const std::vector<std::string> arguments = {"-hide_banner",
                                                "-nostdin",
                                                "-v",
                                                "error",
                                                "-i",
                                                ReportInputName(fileName),
                                                "-map",
                                                "0:a:0",
                                                "-map",
                                                "0:a:0",
                                                "-c",
                                                "copy",
                                                "-c:a:1",
                                                "pcm_s16le",
                                                "-t",
                                                "1",
                                                "-f",
                                                "framecrc",
                                                "-"};
    std::map<long, double> ticks;
    TFirstSound sound;
    bool untimed = false;
    TConsoleObserver reader;
    reader.OnLine = [&](int, const std::string& line) {
        if (const auto tick = ReadChecksumHeader(line, "tb")) {
            ticks[tick->first] = ChecksumTimeBase(tick->second).value_or(0);
        } else if (const std::optional<TChecksumPacket> packet = ReadChecksumPacket(line)) {
            const double tick = ticks.contains(packet->Stream) ? ticks.at(packet->Stream) : 0;
            untimed = untimed || !packet->Pts || tick <= 0;
            if (!untimed)
                (packet->Stream == 0 ? sound.Packets : sound.Frames)
                    .push_back({static_cast<double>(*packet->Pts) * tick,
                                static_cast<double>(packet->Duration) * tick});
        }
    };
    try {
        if (!CanReportOn(fileName, ffmpegPath) ||
            RunConsoleApp(ffmpegPath, arguments, nullptr, &reader, "") != 0)
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (untimed || sound.Packets.size() < 2 || sound.Frames.empty() || !ticks.contains(0) ||
        !ticks.contains(1))
        return std::nullopt;
    sound.Tolerance = std::max(ticks.at(0), ticks.at(1)) * (1 + 1e-6);
    return sound;
}

// Where the first frame belongs, by the packets around it.
std::optional<double> FirstFrameBelongs(const TFirstSound& sound)
{
    const TTimed& frame = sound.Frames.front();
    const std::vector<TTimed>& packets = sound.Packets;
    const auto at = [&](double time, double other) { return std::abs(time - other) <= sound.Tolerance; };
    // The priming stated to last until the second packet: its samples end there.
    if (at(frame.Time, packets[0].Time) && frame.Length < packets[0].Length - sound.Tolerance &&
        at(packets[1].Time, packets[0].Time + packets[0].Length))
        return packets[1].Time - frame.Length;
    // A frame of a later packet: it follows the packets before, which gave none.
    double end = packets[0].Time;
    for (size_t i = 0; i < packets.size(); ++i) {
        if (at(frame.Time, packets[i].Time))
            return i > 0 ? std::optional(end) : std::nullopt;
        end += packets[i].Length;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> FirstSoundSamplesLate(const std::string& fileName, const TVideoFileInfo& info,
                                            const std::string& ffmpegPath)
{
    if (info.NumberOfVideoStreams == 0 || info.NumberOfAudioStreams == 0 || !MayMisplace(info))
        return std::nullopt;
    const std::optional<TFirstSound> sound = ReadFirstSound(fileName, ffmpegPath);
    const std::optional<double> belongs = sound ? FirstFrameBelongs(*sound) : std::nullopt;
    if (!belongs)
        return std::nullopt;
    const double late = *belongs - sound->Frames.front().Time;
    return std::abs(late) > LeastMisplaced ? std::optional(late) : std::nullopt;
}
