#include "engine/media/packet_lengths.h"

#include <algorithm>
#include <utility>

namespace {

// The packets kept waiting for their frame, and the frames for their packet: the encoder writes a frame
// beside the packet it was decoded from, or a few packets later where its decoder starts late; one that has
// not come by then is not coming.
constexpr size_t MostWaiting = 64;

} // namespace

TPacketLengths::TPacketLengths(double tick, double sampleTick, TLay lay)
    : FTolerance(std::max(tick, sampleTick) * (1 + 1e-6)), FLay(std::move(lay))
{}

void TPacketLengths::ReadPacket(std::optional<double> time, double stated)
{
    FPackets.push_back({time, stated, false, stated});
    Resolve(false);
}

void TPacketLengths::ReadFrame(double time, double length)
{
    FFrames.push_back({time, length});
    Resolve(false);
    while (FFrames.size() > MostWaiting)
        FFrames.pop_front();
}

void TPacketLengths::Finish()
{
    Resolve(true);
}

void TPacketLengths::Resolve(bool all)
{
    while (!FPackets.empty()) {
        TSoundPacket packet = FPackets.front();
        if (!packet.Time)
            packet.Time = FLastEnd;
        if (packet.Time) {
            // A frame stamped before the packet was made of none of those read since.
            while (!FFrames.empty() && FFrames.front().Time < *packet.Time - FTolerance)
                FFrames.pop_front();
            if (!FFrames.empty() && FFrames.front().Time <= *packet.Time + FTolerance) {
                packet.Length = FFrames.front().Length;
                packet.Read = true;
                FFrames.pop_front();
            } else if (FFrames.empty() && !all && FPackets.size() <= MostWaiting) {
                return; // its frame may come yet
            }
        }
        FPackets.pop_front();
        Lay(packet);
    }
}

void TPacketLengths::Lay(TSoundPacket packet)
{
    if (packet.Time)
        FLastEnd = *packet.Time + packet.Length;
    FLay(packet);
}
