#pragma once

#include <optional>
#include <string>

// Where a file's sound is stamped to play against where its frames fall when they are laid end to end, as
// an AVI file lays copied sound: it states no time for any packet, so that each plays where the samples of
// the packets before it end. Sound that begins after the first picture, a gap in its times, or stamps that
// run faster or slower than its samples (sound and pictures from two clocks) put it out of step there.

// How far sound may play from its pictures before a viewer notices: less early than late.
constexpr double NoticedEarly = 0.045;
constexpr double NoticedLate = 0.125;

struct TSoundPacketTimes
{
    // The most the sound would play before its time laid end to end, and the most after it, in seconds; both
    // counted from the output's start: the first picture, or the sound where it begins before them.
    double MostEarly = 0;
    double MostLate = 0;
    // The seconds the sound's samples last, one frame after another.
    double Held = 0;
    // The seconds from the first frame's stamp to the last frame's end.
    double Stamped = 0;
    // No frame is stamped ahead of where the frames before it end by half a frame more than the frame before
    // it was: none went missing between them, however far a clock of the sound's own has run off its samples
    // by then, which it does smoothly, a little at each frame.
    bool FramesFollowOn = true;
    // The most the sound plays before its time, counted from its first frame, where an encoder lays its
    // samples end to end and pads them with silence (or drops some) whenever they run more than a tenth of a
    // second off their stamps, as the encoder's sync does: a clock of the sound's own runs it early until the
    // padding catches up.
    double EarlyBetweenPads = 0;
};

// The encoder decodes the file's sound stream (its stream index) and copies the packets of its first picture
// stream, if any. Nothing where no sound is decoded, or a frame of it has no length.
std::optional<TSoundPacketTimes> ReadSoundPacketTimes(const std::string& file, int soundStream,
                                                      const std::string& ffmpegPath);
