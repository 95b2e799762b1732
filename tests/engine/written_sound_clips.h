#pragma once

#include "sync_marks.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Sound as its writers leave it, made once per test program: marked clips encoded by libvpx, libvorbis and
// libopus and muxed by GStreamer (whose webmmux, as libwebm, writes no length of a track), and a WAVE file
// as a writer of a stream leaves it.
namespace written_sound_clips {

// Marks of a flash and a beep every 4 s from 2 s on (sync_marks.h), 160x120 pictures at 25 a second, stored
// losslessly: the source the writers encode. The shape says how long the pictures and the sound last, the
// sound's rate and what sounds beneath the beeps.
std::string MarksSource(const std::string& name, sync_marks::Shape shape);

// The source's pictures in VP8 (IVF), as libvpx writes them.
std::string Vp8Of(const std::string& source);

// The source's sound in Ogg, encoded with the codec named (libvorbis, libopus).
std::string SoundOf(const std::string& source, const std::string& codec);

// The streams muxed into the file named by GStreamer's muxer ("webmmux"), each read from its file through
// the elements given ("ivfparse", "oggdemux ! vorbisparse"), as GStreamer's recorders write them.
std::string MuxedByGStreamer(const std::string& name, const std::string& muxer,
                             const std::vector<std::pair<std::string, std::string>>& streams);

// The marks of the shape in VP8 and Vorbis, in a WebM of GStreamer's named name.webm.
std::string VorbisWebm(const std::string& name, const sync_marks::Shape& shape);

// A tone of 1.5 s at 8 kHz in a WAVE file of 16-bit samples as a writer of a stream leaves it: the sizes of
// its header those it puts while the length is not known yet, 0x7FFFF000 bytes of samples, or 0.
std::string WaveWrittenAsAStream(uint32_t statedDataBytes = 0x7FFFF000);

} // namespace written_sound_clips
