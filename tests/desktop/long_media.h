#pragma once

#include <string>

// An input whose conversion takes far longer than any test waits (five minutes of 1280x720 video, which
// the encoder needs many seconds for), made cheaply once per test program: one second is encoded and
// repeated by copying. For the cases that act during a running conversion.
std::string LongConversionInput();

// A clip as an old camera or a rip of the Xvid era keeps it: 60 s of real-looking pictures at 1280x720 and 25
// fps in MPEG-4 part 2 with stereo MP3 sound, in AVI (one second of pictures, repeated).
// Converted into the default AVI it keeps the encoder busy for many seconds.
std::string MinuteLongAviClip();
