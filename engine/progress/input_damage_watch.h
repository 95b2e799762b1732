#pragma once

#include "engine/progress/encoder_error_lines.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A note of the encoder about a single frame of a stream, which healthy files give at a stream's first or
// last frame: an audio stream whose first chunk begins inside a frame gets one note before the output's
// header is written (while the encoder still waits for the first frames), one whose last frame is stored
// short gets one later. Whether it is such a note is decided by decoding just that end of the stream
// (lone_note_check.h): the encoder's progress lines come by the clock, not by the stream's time, and say
// nothing of where a note lies on a fast conversion.
struct TLoneNote
{
    std::string Stream;   // as TInputDamageNote names it
    bool AtStart = false; // else at the end
    // For a note of a decoder, the input's stream it decodes (TInputNoteReader::StreamDecodedBy): the note
    // is looked for where that stream ends, which may be well before the file does.
    std::string DecodedStream;
    // The stream's only note from an encoder whose decoders run ahead of what it writes (7.x), or its only
    // note before the output's header: a short stream may be decoded, or a short file read, whole before the
    // output's header, so that the note may lie at either end.
    bool EitherEnd = false;

    // The number of the input's stream the note is about, where it is known; else empty.
    std::string InputStream() const;
    friend bool operator==(const TLoneNote&, const TLoneNote&) = default;
};

// What the encoder took from its input, as its summary of what it read counts it, and whether the input's
// reader complained: a complaint of the reader alone is damage only where what came out shows a loss
// (output_verdict.h).
struct TWhatWasTaken
{
    bool ReaderComplained = false;
    std::optional<long> Pictures;       // of the first picture stream (PicturesTaken)
    std::optional<long> PicturePackets; // the packets read of it
    // Its packets that hold no picture, as its parser said of each (and its decoder, where it said anything
    // of them, as well): no picture of the input was lost with them.
    long PicturelessPackets = 0;
    std::map<int, long> SoundSamples; // by the input's stream number, of each sound stream decoded
    // What the reader read of the input's file, as it counts it when it lets the file go (InputBytesRead).
    std::optional<int64_t> BytesRead;
};

// Follows the lines of one encoder pass and judges from the encoder's notes (TInputNoteReader) whether its
// input was damaged.
//
// A note of the whole file always counts, and so do two notes of a stream's frames at either end of it.
// A single note at an end is left to be checked (LoneNotes). An encoder whose decoders run ahead of what it
// writes (7.x) notes a short stream's ends both before the output's header: there a stream's two notes are
// left to be checked at its two ends, and its single note at either. The reader's own complaints are left to
// what came out (TWhatWasTaken), unless a decoder noted damage as well. Whether the output is as long as its
// input is judged from the output itself (short_output.h). A packet the parser of the input's pictures says
// holds no picture is such a complaint; the decoder's word that it found no picture in a packet, and the
// encoder's that it failed to decode it, are no notes where the parser said so of as many packets.
class TInputDamageWatch
{
public:
    // demuxer: the input's reader, as TInputNoteReader takes it.
    TInputDamageWatch(std::string input, std::string output, std::string demuxer);

    void ReadLine(const TTaggedLine& line);
    // The notes are damage whatever their place.
    bool Damaged() const;
    // The single notes at a stream's start or end, when the notes are not damage already; each is damage
    // unless it is at that end of its stream.
    std::vector<TLoneNote> LoneNotes() const;
    // The pictures the encoder took from the input's picture stream, as its summary of what it read counts
    // them (PicturesTaken).
    std::optional<long> PicturesTaken() const { return FTaken.Pictures; }
    const TWhatWasTaken& Taken() const { return FTaken; }

private:
    struct TStreamNotes
    {
        int AtStart = 0; // before the output's header
        int Later = 0;
    };

    void Note(const std::string& stream, int count);
    // Takes a note that a packet holds no picture; false for one to take as any other note.
    bool TakeNoPicture(const TInputDamageNote& note);
    // The notes of a stream less the encoder's failures to decode packets its decoder found no picture in.
    TStreamNotes Unexcused(const std::string& stream, TStreamNotes notes) const;

    TInputNoteReader FNotes;
    bool FHeaderWritten = false;  // the encoder has named the output: its streams have begun
    bool FDecodesAhead = false;   // the encoder's decoders run ahead of what it writes (IsDecoderLine)
    bool FWholeFileNoted = false; // a note of the whole file
    std::map<std::string, TStreamNotes> FFrameNotes; // notes of frames by stream
    std::optional<std::string> FLastNoteStream;      // the stream of the line before, when it was a note
    // Of the packets the parser said hold no picture, those the decoder said so of too.
    long FDecoderFoundNone = 0;
    std::map<std::string, int> FDecodeFailures;      // the encoder's of each stream, among its notes
    std::map<std::string, int> FFoundWithoutPicture; // packets of each stream the decoder found none in
    TWhatWasTaken FTaken;
};
