#pragma once

#include "engine/media/media_info_records.h"

#include <string>

// A transport or program stream carries a clock that a recorder may set anew in the middle of a recording, an
// hour ahead or a day: the encoder's reader and the library then state the file as long as the span of its
// clock, a few seconds of pictures and sound as an hour, while players play them end to end. Such a file
// holds far fewer bytes than its streams take over the length stated.

// Whether the record states the file longer than its bytes can hold: a transport or program stream whose
// bytes over its stated length fall below half of what its sound's stated bitrates take, together with (in a
// transport stream) a packet of 188 bytes for each picture at its rate.
bool StatesTooLongForItsBytes(const TVideoFileInfo& info);

// Where the record states the file too long for its bytes, the encoder copies the first picture stream's and
// the sound's packets, laying them end to end over a jump of their times, for at most LaidOutReadSeconds of
// them: where they last less than half the stated length, the record takes their lengths (estimated from the
// bytes read where the read stopped there) and what follows from them (the file's length and overall
// bitrate, counts of pictures and samples, bitrates and stream sizes reckoned over the stated length), and
// ClockJumps is set. A record the encoder does not confirm stays as it is.
void LayClockJumpsEndToEnd(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info);

// How much of such a file's content is read at most: its lengths beyond are estimated from its bytes.
inline constexpr double LaidOutReadSeconds = 600;
