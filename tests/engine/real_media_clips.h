#pragma once

#include <cstddef>
#include <string>

// Clips of media as users have it, healthy and damaged, each made once per test program with ffmpeg: what
// the encoder meets in them, and says of them, is what the runs' verdicts are tried on.
namespace real_media_clips {

// About 8 s of VP8 and Vorbis in WebM with 8 KB zeroed in the middle of its last cluster: the demuxer stops
// at the first zero byte, and the rest of the file is lost.
std::string WebmStoppingAtZeros();

// Six seconds of PAL MPEG-2 (an I-frame every 12 pictures) and MP2 in a DVD program stream, as a DVD's title
// is copied off it.
std::string PalDvdTitle();

// Six seconds of PAL MPEG-2 in a DVD program stream whose last I-frame but one (at 5.28 s) has the payload of
// four of its video packets zeroed (the audio packets between spared): the decoder goes on. The pictures are
// encoded on as many threads as the machine has, and the zeroes fall where those put the bytes: on two cores
// the decoder conceals the damage and names it ("ac-tex damaged"), on four it fails the picture and says only
// that it failed ("slice below image", then the encoder's "Error while decoding stream").
std::string Mpeg2WithAZeroedIFrame();

// Four seconds of MPEG-2 and AAC in a transport stream, written by encoders on one thread each (the same
// bytes on every machine), the payload of every sixth of the sound's packets from a third of the file on
// overwritten, as a weak signal leaves a broadcast recording; those that open a packet of sound spared. The
// pictures and the stream's packets are whole: only the AAC decoder fails, on the frames hit, whatever
// threads the encoder decodes with, and says nothing but that it failed.
std::string TransportStreamWithSoundFramesDamaged();

// 11.26 s of MPEG-4 ASP (tagged XVID) at 23.976 fps and AC-3 in an AVI, as a common muxer writes it: the
// first audio chunk begins inside a frame and the last frame is stored short. Healthy: players play it
// whole, and so does the encoder, with a note at each end.
std::string AviWithAc3CutAtBothEnds();

// The AVI with AC-3 cut off at the start of its first chunk past 60 % of its bytes: the encoder reads what
// is left without a note of damage and finds 6.8 s, though the file's header still states 11.3 s.
std::string AviCutAtAChunk();

// 8.4 s of H.264 and AAC in an AVI, as cameras write it, with the sound chunk nearest its middle zeroed:
// the decoder notes that one frame and nothing else, and the encoder, fast on a small picture, prints no
// progress line between the note and its last one.
std::string AviWithASoundFrameZeroedInItsMiddle();

// Ten seconds of VBR MP3 without the header that gives its length, quiet for its first half: the encoder
// estimates the length from the first frames' bitrate, 10.36 s.
std::string Mp3OfEstimatedLength();

// Four seconds of Theora and Vorbis in Ogg, as a screencast tool writes them, and a copy with the body of
// its middle page zeroed: the reader finds the page's checksum wrong and skips it, and what it held is lost.
std::string OggScreencast();

std::string OggWithAZeroedPage();

// Two seconds of Theora pictures in Ogg with FLAC sound of the length given in seconds, whose sound's decoder
// fails on every frame (a byte of each frame's header changed, so that its checksum fails, the pages'
// checksums made anew): the encoder fails on more of the file than its rate of decoding errors lets pass, and
// ends with 69.
std::string OggWithUndecodableSound(int seconds);

// Two seconds of motion JPEG in AVI, as cameras write it.
std::string MjpegClip();

// The motion JPEG clip with 200 bytes zeroed in the middle of a picture's coded data.
std::string MjpegWithADamagedPicture();

// The motion JPEG clip with the last 300 bytes of a picture in its middle zeroed.
std::string MjpegWithAPicturesEndLost();

// The second-to-last picture's end marker lost: the decoder notes it as that picture decodes, and decodes
// the last one whole.
std::string MjpegWithTheSecondToLastPicturesEndLost();

// Two seconds of Sorenson video and MP3 in Flash Video, and a copy with 1,000 bytes zeroed from inside its
// metadata object on: the object's end and the first tags of its streams are lost, and so are their first
// picture and sound frame.
std::string FlashVideoWithItsHeaderZeroed();

// A tone of 0.525 s in a WAVE file, and a copy cut after 0.16 s of it: the header still states 0.525 s, and
// the encoder notes the last packet it reads, short, as at the stream's end. In float samples, as sound
// editors write them (their format stated as plain IEEE float, where the encoder writes the extensible
// form), a copy cut after 0.19 s, at the end of the reader's fourth packet: the encoder notes nothing, and
// the library finds what is left.
std::string WaveTone();

std::string FloatWaveTone();

std::string WaveCutShort(const std::string& tone, size_t keptBytes);

// Two seconds of MPEG-4 pictures in Matroska with a second of AC-3 sound whose last frame is stored short,
// as a common muxer stores it: the decoder notes that frame, a second before the file ends.
std::string SoundStoppingEarlyStoredShort();

// Two seconds of MPEG-4 at 25 fps in AVI, and a copy with the headers of two picture chunks in its middle
// zeroed: the demuxer steps over them without a word, and the picture stream is two pictures shorter.
std::string AviClip();

std::string AviLosingTwoPictures();

} // namespace real_media_clips
