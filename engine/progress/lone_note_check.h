#pragma once

#include "engine/progress/input_damage_watch.h"

#include <string>

// Where a single note of the encoder lies: the input's stream is decoded again at the end the note was
// taken for, its first or its last half second (or two frames, where that is longer), the encoder naming
// each packet it reads, and the note lies at that end when the decoder notes the stream again as it decodes
// one of the stream's first two packets, or last two. A note of a damaged frame in the middle is not met
// there; nor is one a decoder gives for the first packet after a seek. An encoder whose decoders run ahead of
// its reader (7.x) notes a packet when more have been read: there the end is decoded once more, the decoder
// given only the end's two packets.

struct TStreamEnds
{
    double StreamSeconds = 0; // the noted stream's length, or the file's: where its last frames lie
    double FrameSeconds = 0;  // a frame of the input's pictures, or 0
};

// A note that may lie at either end (TLoneNote::EitherEnd) is looked for at the other end too, where it is
// not at the one it was taken for. False where the note cannot be looked for (no length known, an encoder
// that cannot start): such a note counts as damage.
bool IsNoteAtItsEnd(const std::string& ffmpegPath, const std::string& input, const TLoneNote& note,
                    const TStreamEnds& ends);
