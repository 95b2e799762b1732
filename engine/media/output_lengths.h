#pragma once

#include <algorithm>
#include <optional>
#include <string>

// How long each stream of a written output lasts, read back from the file itself. The measure is exact for
// every format the program writes: an AVI file states its streams' lengths in its headers, while an MPEG
// program stream stamps only the first of the pictures a packet holds, so that a length read from the last
// stamp falls short by up to several pictures; its pictures are counted over the whole file instead.
//
// An AVI file's header may state another length of its sound than its packets hold, and the packets are
// what a reader plays, one after the other from the start: such sound is read from its packets.
// - Sound copied as it is: the header states the length of its stamps, which a clock of the sound's own
//   (screen and camera recorders, capture cards) leaves apart from what its samples last. Sound the encoder
//   encodes is written sample after sample, its stamps and samples one.
// - MPEG sound (MP3, MP2) whose frames may be larger than their blocks (of a variable bitrate, or above 8
//   bits a sample): an AVI file times it by blocks of a frame's samples, a block for so many bytes, and a
//   reader counts a frame larger than its block as more than one, and plays the sound longer than the header
//   states, with silence between its frames.

struct TOutputLengths
{
    std::optional<double> Video;        // seconds of the first picture stream
    std::optional<double> Audio;        // seconds of the first sound stream
    std::optional<double> FrameSeconds; // a picture's time
    // Seconds from the first sound stream's first packet to its last one's end, as the encoder's reader
    // times them; read where the file's header may state another length (see above).
    std::optional<double> SoundPlays;

    bool Read() const { return Video || Audio; }
    double Longest() const { return std::max(Video.value_or(0), Audio.value_or(0)); }
};

// The output as the MediaInfo library reads it in this process (a small part of what starting the encoder
// costs, which a batch of short clips pays for each), through outputFile, a name that keeps the output's
// extension; a program stream is read whole. Where the library is missing, or finds no stream or a stream
// without a length, the encoder reads every packet of the file through the descriptor outputFd, which it
// inherits. An AVI file's sound whose header may state another length (above; soundCopied: the output's
// sound is the input's, copied) is read from the file's index, in this process, where its headers time each
// of its chunks as one packet or by its bytes; else the encoder reads its packets. Nothing read when neither
// finds a stream with a length.
TOutputLengths ReadOutputLengths(const std::string& outputFile, int outputFd, bool programStream,
                                 bool soundCopied, const std::string& ffmpegPath,
                                 const std::string& mediaInfoLibrary);

// Where the file's first picture stream ends as its demuxer delivers it: the end of its last packet, the
// encoder reading every packet of the file. A picture held past it by packets the demuxer drops (the empty
// packets of an Ogg stream, each the picture before held for a frame) is not counted. Nothing where no
// picture is read.
std::optional<double> ReadPicturesEnd(const std::string& file, const std::string& ffmpegPath);

// The packets of the file's first picture stream its demuxer delivers empty, the encoder reading every
// packet of the file: the samples an MP4 or QuickTime file's table lists with no size, of which no decoder
// makes a picture. Nothing where no picture is read.
std::optional<long> ReadEmptyPicturePackets(const std::string& file, const std::string& ffmpegPath);
