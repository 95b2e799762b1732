#pragma once

#include "engine/tools/console_runner.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Where a file's sound is stamped to play against where its packets fall when they are laid end to end, as
// an AVI file lays copied sound: it states no time for any packet, so that each plays where the packets
// before it end. Sound that begins after the first picture, a gap in its times, or stamps that run faster or
// slower than its samples (sound and pictures from two clocks) put it out of step there.
//
// The packets are copied for their stamps: a packet plays as long as the samples it holds, as a player plays
// it, whatever a decoder holds back at its start. What each holds is read from the stream decoded beside them
// (packet_lengths.h), not guessed: a clock of the sound's own shows however little it runs off its samples
// a packet, on a clock of whole milliseconds too. A packet whose samples the decoder does not give lasts as
// long as it is stated to, or where the next one is stamped within a tick of its stated end, until the next
// one: a clock that counts whole milliseconds rounds what a packet of 1152 samples at 44.1 kHz lasts.

// How far sound may play from its pictures before a viewer notices: less early than late.
constexpr double NoticedEarly = 0.045;
constexpr double NoticedLate = 0.125;

struct TSoundPacketTimes
{
    // The most the sound would play before its time laid end to end, and the most after it, in seconds; both
    // counted from the output's start: the first picture, or the sound where it begins before them.
    double MostEarly = 0;
    double MostLate = 0;
    // The seconds the sound's samples last, one packet after another.
    double Held = 0;
    // The seconds from the first packet's stamp to the last packet's end.
    double Stamped = 0;
    // The seconds from the output's start to the first packet's stamp.
    double Lead = 0;
    // No packet is stamped ahead of where the packets before it end by half a packet more than the packet
    // before it was: none went missing between them, however far a clock of the sound's own has run off its
    // samples by then, which it does smoothly, a little at each packet.
    bool FramesFollowOn = true;
    // The most the sound plays before its time, counted from its first packet, where an encoder lays its
    // samples end to end and pads them with silence (or drops some) whenever they run more than a tenth of a
    // second off their stamps, as the encoder's sync does: a clock of the sound's own runs it early until the
    // padding catches up.
    double EarlyBetweenPads = 0;
};

// A file and the sound streams of it to read, by their indices in the file; its first picture stream, where
// it has one (a cover picture is none), is read with them.
struct TSoundStreamsToRead
{
    std::string File;
    std::vector<int> SoundStreams;
};

// The times of each file's sound streams from one start of the encoder, which copies their packets and
// those of each file's first picture stream, and decodes the sound streams: for each file in its order, the
// times of each of its sound streams by index, where the stream has packets and each a length. Empty where
// the encoder did not read them all: a file it could not open, a stream it did not find, or a failure. The
// observer (may be null) follows the run; what it is told of the lines is the encoder's own.
std::vector<std::map<int, TSoundPacketTimes>>
ReadSoundPacketTimes(const std::vector<TSoundStreamsToRead>& files, const std::string& ffmpegPath,
                     const TConsoleObserver* observer = nullptr);

// The times of one file's sound stream; nothing where the encoder cannot read it.
std::optional<TSoundPacketTimes> ReadSoundPacketTimes(const std::string& file, int soundStream,
                                                      const std::string& ffmpegPath);
