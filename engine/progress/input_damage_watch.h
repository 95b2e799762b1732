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
    std::optional<long> Pictures;     // of the first picture stream (PicturesTaken)
    std::map<int, long> SoundSamples; // by the input's stream number, of each sound stream decoded
};

// Follows the lines of one encoder pass and judges from the encoder's notes (TInputNoteReader) whether its
// input was damaged.
//
// A note of the whole file always counts, and so do two notes of a stream's frames at either end of it.
// A single note at an end is left to be checked (LoneNotes). The reader's own complaints are left to what
// came out (TWhatWasTaken), unless a decoder noted damage as well. Whether the output is as long as its input is
// judged from the output itself (short_output.h).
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

    TInputNoteReader FNotes;
    bool FHeaderWritten = false;  // the encoder has named the output: its streams have begun
    bool FWholeFileNoted = false; // a note of the whole file
    std::map<std::string, TStreamNotes> FFrameNotes; // notes of frames by stream
    std::optional<std::string> FLastNoteStream;      // the stream of the line before, when it was a note
    TWhatWasTaken FTaken;
};
