#pragma once

#include <optional>
#include <string>

// Where a file's sound is stamped to play against where its frames fall when they are laid end to end, as
// an AVI file lays copied sound: it states no time for any packet, so that each plays where the samples of
// the packets before it end. Sound that begins after the first picture, a gap in its times, or stamps that
// run faster or slower than its samples (sound and pictures from two clocks) put it out of step there.

struct TSoundPacketTimes
{
    // The most the sound would play before its time laid end to end, and the most after it, in seconds; both
    // counted from the output's start: the first picture, or the sound where it begins before them.
    double MostEarly = 0;
    double MostLate = 0;
    // The seconds the sound's samples last, one frame after another.
    double Held = 0;
};

// The encoder decodes the file's sound stream (its stream index) and copies the packets of its first picture
// stream, if any. Nothing where no sound is decoded, or a frame of it has no length.
std::optional<TSoundPacketTimes> ReadSoundPacketTimes(const std::string& file, int soundStream,
                                                      const std::string& ffmpegPath);
