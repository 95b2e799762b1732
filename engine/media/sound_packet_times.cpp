#include "engine/media/sound_packet_times.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/frame_checksum_lines.h"
#include "engine/tools/console_runner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <string_view>
#include <vector>

namespace {

// The streams in their order: the sound first, then the pictures where the file has them.
constexpr long SoundStream = 0;
constexpr long PictureStream = 1;

// How far off their stamps the encoder's sync lets samples laid end to end run: it pads them with silence, or
// drops some, once they run more than this off.
constexpr double SyncPadsAfter = 0.1;

// The encoder's sync over the sound laid end to end, frame by frame: how early it plays between the pads.
class TPaddedSync
{
public:
    // drift: how far the frame is stamped ahead of where it lies laid end to end, less the first frame's.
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

// The sound's frames laid end to end against their stamps, as the lines come: how far each is stamped ahead
// of where the frames before it end, the most and the least.
class TSoundLayout
{
public:
    void ReadLine(std::string_view line)
    {
        if (const auto timeBase = ReadChecksumHeader(line, "tb")) {
            FTickSeconds[timeBase->first] = ChecksumTimeBase(timeBase->second).value_or(0);
        } else if (const std::optional<TChecksumPacket> packet = ReadChecksumPacket(line)) {
            const double seconds = static_cast<double>(packet->Pts) * TickSeconds(packet->Stream);
            if (packet->Stream == PictureStream)
                FFirstPicture = std::min(FFirstPicture.value_or(seconds), seconds);
            else if (packet->Stream == SoundStream)
                ReadSound(seconds, static_cast<double>(packet->Duration) * TickSeconds(SoundStream));
        }
    }

    std::optional<TSoundPacketTimes> Times() const
    {
        if (!FFirstSound || FUntimed)
            return std::nullopt;
        // Laid out from the output's start: the first picture, or the sound where it begins before them.
        const double start = std::min(*FFirstSound, FFirstPicture.value_or(*FFirstSound));
        return TSoundPacketTimes{std::max(FMostAhead - start, 0.0),
                                 std::max(start - FLeastAhead, 0.0),
                                 FLaid,
                                 FLastAhead + FLaid - *FFirstSound,
                                 FFollowOn,
                                 FSync.MostEarly()};
    }

private:
    double TickSeconds(long stream) const
    {
        const auto tick = FTickSeconds.find(stream);
        return tick == FTickSeconds.end() ? 0 : tick->second;
    }

    void ReadSound(double time, double length)
    {
        FUntimed = FUntimed || length <= 0;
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

    std::map<long, double> FTickSeconds;
    std::optional<double> FFirstPicture;
    std::optional<double> FFirstSound;
    double FMostAhead = 0;
    double FLeastAhead = 0;
    double FLaid = 0; // where the frames read so far end, laid end to end
    double FLastAhead = 0;
    double FLastLength = 0;
    bool FFollowOn = true;
    TPaddedSync FSync;
    bool FUntimed = false;
};

} // namespace

std::optional<TSoundPacketTimes> ReadSoundPacketTimes(const std::string& file, int soundStream,
                                                      const std::string& ffmpegPath)
{
    if (!CanReportOn(file, ffmpegPath))
        return std::nullopt;
    // The sound decoded: a frame's samples are what an AVI file lays out, whatever length its container
    // states for the packet (an MP4 file's packet before a pause lasts until the pause ends).
    const std::vector<std::string> arguments = {"-hide_banner",
                                                "-nostdin",
                                                "-v",
                                                "error",
                                                "-i",
                                                ReportInputName(file),
                                                "-map",
                                                "0:" + std::to_string(soundStream),
                                                "-map",
                                                "0:V:0?",
                                                "-c:v",
                                                "copy",
                                                "-f",
                                                "framecrc",
                                                "-"};
    TSoundLayout layout;
    TConsoleObserver reader;
    reader.OnLine = [&layout](int, const std::string& line) { layout.ReadLine(line); };
    try {
        RunConsoleApp(ffmpegPath, arguments, nullptr, &reader, "");
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return layout.Times();
}
