#pragma once

#include <string>

// Whether a file shows that none of its bytes went missing, so that a gap in its streams' times is one its
// writer left (a pause) and no loss. An Ogg file numbers the pages of each of its streams: a number skipped is
// a page lost. Matroska and MP4 files are written whole with their index, which a loss inside them would leave
// pointing at the wrong bytes. A transport stream counts its packets only modulo 16, so that a loss of 16 of
// them shows none: it is not shown whole. False for every other reader (demuxer, as the encoder names it), and
// for a file that cannot be read.
bool LostNoBytes(const std::string& file, const std::string& demuxer);
