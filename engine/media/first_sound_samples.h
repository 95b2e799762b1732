#pragma once

#include "engine/media/media_info_records.h"

#include <optional>
#include <string>

// Where the decoder's first samples of a file's sound belong against the time it stamps them with. Two
// writers leave them stamped elsewhere than they play:
// - an MP4 file without an edit list states the encoder's priming, the first packet, to last until the
//   sound proper begins with the first picture: its samples end where the second packet begins, and are
//   stamped at the stream's start;
// - mkvmerge laces Vorbis's packets, and the encoder's reader spreads a lace's packets evenly over its time
//   whatever each lasts (stamps 0, 17, 35 ms for packets of 2, 12 and 21 ms): the first samples, of the
//   second packet (the first gives none), belong where the first packet ends, and are stamped later.
// The encoder's sync pads the sound's start up to its first samples' stamp, and lays the samples after them
// end to end until they run a tenth of a second off their stamps.

// How much later than stamped the first samples of the first sound stream belong, in seconds, where that is
// more than a viewer could ever tell (5 ms) in a Matroska, WebM or MP4 file with pictures whose sound its
// writers may misplace (Vorbis and Opus in Matroska; AAC, MP3, Opus, Vorbis and AC-3 in MP4); read from the
// first second of the stream, its packets copied and decoded. Nothing where they play as stamped, or where
// the encoder cannot read the stream.
std::optional<double> FirstSoundSamplesLate(const std::string& fileName, const TVideoFileInfo& info,
                                            const std::string& ffmpegPath);
