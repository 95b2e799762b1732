#pragma once

#include <string>

// Whether a file shows that none of its bytes went missing, so that a gap in its streams' times is one its
// writer left (a pause, a clock of its own) and no loss. A transport stream numbers the packets of each of
// its streams, an Ogg file the pages of each: a number skipped is a packet or a page lost. Matroska and MP4
// files are written whole with their index, which a loss inside them would leave pointing at the wrong bytes.
// False for every other reader (demuxer, as the encoder names it), and for a file that cannot be read.
bool LostNoBytes(const std::string& file, const std::string& demuxer);
