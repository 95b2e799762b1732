#pragma once

#include <deque>
#include <functional>
#include <optional>

// How long each packet of a sound stream lasts: the samples its codec makes of it, read from the stream
// decoded beside its packets copied, not the length its container states nor one guessed from the packets
// around it. A Vorbis packet lasts 128, 576 or 1,024 samples by the blocks it joins, and its reader's stamps
// stray from them at every switch of blocks; an MP4 file states a pause in its sound as a longer duration of
// the packet before it. The decoder gives each packet's samples in a frame stamped as the packet is; a packet
// of which it gives none at that time (the first packets of a decoder that starts late, the samples held back
// at a stream's start) lasts as long as it is stated to.

// A packet of sound with its length known, in seconds. Its time is the one it is stamped with, or where it
// has none, the end of the packet before; nothing where neither is known.
struct TSoundPacket
{
    std::optional<double> Time;
    double Length = 0;
    bool Read = false; // the length is the samples decoded of it, else the one it is stated to last
    double Stated = 0; // the length its container states
};

class TPacketLengths
{
public:
    using TLay = std::function<void(const TSoundPacket&)>;

    // tick: the copied packets' tick; sampleTick: the decoded frames'; lay: takes each packet once its length
    // is known, in their order.
    TPacketLengths(double tick, double sampleTick, TLay lay);

    // A copied packet: its stamp, where it has one, and the length it is stated to last, in seconds.
    void ReadPacket(std::optional<double> time, double stated);
    // A decoded frame: its stamp and how long its samples last, in seconds.
    void ReadFrame(double time, double length);
    // Lays the packets still waiting for their frame, as long as they are stated to.
    void Finish();

private:
    struct TFrame
    {
        double Time = 0;
        double Length = 0;
    };

    // Lays the packets whose frame has come, or whose time the frames have passed; all of them when asked.
    void Resolve(bool all);
    void Lay(TSoundPacket packet);

    const double FTolerance; // how far a frame's stamp may lie from its packet's: the coarser tick
    const TLay FLay;
    std::deque<TSoundPacket> FPackets; // read, length not yet known; their stated lengths
    std::deque<TFrame> FFrames;        // decoded, not yet matched
    std::optional<double> FLastEnd;    // of the packet laid last
};
