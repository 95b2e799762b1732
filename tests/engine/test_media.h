#pragma once

#include <string>

// Tiny media files generated with ffmpeg once per test program, in a temporary folder removed at exit.
// Any engine test may use them; generation fails the test that asks when ffmpeg is missing.
namespace test_media {

std::string FFmpegPath();
// The MediaInfo library as the program loads it when no path is configured.
std::string MediaInfoLibrary();

// 1 s of 64x48 video at 25 fps (mpeg4) with three mono mp2 audio streams tagged eng, ger and fre (mkv).
std::string VideoWithThreeAudio();
// 1 s of AAC audio only (m4a).
std::string AudioOnly();
// 1 s of 33x17 video at 10 fps (H.264 4:4:4) without audio (mp4).
std::string OddDimensions();
// 1 s of 64x48 interlaced MPEG-2 video at 25 fps with one mp2 audio stream (mpeg transport stream).
std::string Interlaced();
// 2 s of 160x120 video at 25 fps (mpeg4) with a mono AAC tone (mp4), like a clip of a user.
std::string TwoSecondClip();
// The same at 640x480, a picture of a camera's size.
std::string TwoSecondVgaClip();
// A rip as the Xvid era made them: 2 s of the lively clip (160x120, 25 fps) in MPEG-4 part 2 with
// B-pictures, and stereo MP3 sound, in AVI.
std::string XvidRip();
// VideoWithThreeAudio() under a name beginning with "-" and holding non-ASCII characters.
std::string AwkwardName();
// A transport stream of 1 s 64x48 video with a mono English audio track first and a stereo German one
// second: the encoder left to itself takes the German one, which has more channels.
std::string TwoLanguages();

// 1 s of 64x36 video (mpeg4) with a mono AAC tone (mp4), stored as filmed and shown turned a quarter
// clockwise, as a phone held upright records it: 36x64 on the screen.
std::string Rotated();

// A phone's clip as a phone held upright records it: 2 s of the lively clip in H.264 stored 320x180 at 30 fps
// with AAC sound (mp4), its display matrix turning it a quarter clockwise: 180x320 on the screen.
std::string TurnedPhoneClip();
// An upright clip of 9:16 with square pixels: 2 s of the lively clip (360x640, 30 fps) in H.264 with AAC
// sound (mp4).
std::string PortraitClip();

// A silent clip of real-looking motion and detail, stored losslessly (mkv): soft moving colours with a
// colony of cells growing over them and a caption that crosses the picture. Width and height are even;
// encoders meet in it what they meet in filmed pictures, which test patterns hide. The same pictures in
// every run.
std::string LivelyClip(int width, int height, const std::string& fps, int seconds);

// A screen recording as recorders write it: Theora pictures of the lively clip (160x120) at 10 fps in Ogg.
// Where the screen stood still the recorder wrote empty packets, each holding the picture before for a
// frame's time: 0.3 s after the 6th and the 12th picture, 0.5 s after the 18th and the 19th, and at its
// end, where its 20th and last picture (at 3.5 s) is held until its end-of-stream granule at 5.1 s. With
// Vorbis sound as long, or none.
std::string HeldTheoraScreencast(bool sound);
// A slideshow as slideshow makers write it: 7 Theora pictures of the lively clip (160x120) in Ogg, each held
// by empty packets of a 25 fps stream until the next, about 2.5 s later; the last, at 14.96 s, lasts one
// frame, to the stream's end at 15.0 s. With 15.02 s of Vorbis sound.
std::string TheoraSlideshow();
// A QuickTime clip of 50 pictures at 25 fps (MPEG-4 part 2) of the lively clip whose last picture lasts
// 0.92 s: 2.88 s in all. With AAC sound as long, or none.
std::string HeldQuickTimeClip(bool sound);

// Two seconds of MPEG-4 pictures of the lively clip (160x120) at 29.97 fps in AVI, as writers of the DivX
// era stored a picture that repeats the one before: as an uncoded picture ("N-VOP", vop_coded 0) of 7 bytes
// in a chunk of its own, ten times among its sixty coded pictures. Decoders show the picture before for it.
std::string AviWithUncodedPictures();

// A file of that name made by ffmpeg from its arguments (the inputs and options before the output name),
// once per test program; later calls with the same name return it as it is.
std::string Generated(const std::string& name, const std::string& ffmpegArgs);

// The text quoted for the shell: between single quotes, each single quote written as '\''.
std::string Quote(const std::string& text);
// What a shell command prints on its standard output.
std::string Capture(const std::string& command);
// Runs the shell command: empty where it succeeded, else the command and what it printed.
std::string CommandFailure(const std::string& command);
// The bytes of a file; empty when it cannot be read.
std::string ReadAll(const std::string& file);

// A new empty folder under the temporary folder, named from prefix; empty when none could be made.
std::string MakeTempFolder(const std::string& prefix);
// A new temporary folder holding "program/", where AppParams now places the program, with the test
// encoder and MediaInfo library as its tools; answers the folder.
std::string SetUpProgramFolder(const std::string& prefix);

// The folder the files live in (for tests that write files of their own).
std::string Folder();

} // namespace test_media
