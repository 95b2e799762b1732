#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Follows the lines of one encoder pass and judges from the encoder's notes (ReadInputDamageNote) whether
// its input was damaged.
//
// A note of the whole file always counts. A note of a frame counts unless it stands alone at a stream's
// first or last frame, as healthy files give them: an audio stream whose first chunk begins inside a frame
// gets one note before the output's header is written (while the encoder still waits for the first frames),
// one whose last frame is stored short gets one at the very end. A second note of the stream at either end,
// or a note after which the encoder goes on to write well more of the output, is damage in the middle.
// Whether the output is as long as its input is judged from the output itself (short_output.h).
class TInputDamageWatch
{
public:
    TInputDamageWatch(std::string input, std::string output);

    void ReadLine(std::string_view line);
    bool Damaged() const;

private:
    struct TStreamNotes
    {
        int AtStart = 0; // before the output's header
        int Later = 0;
    };

    void Note(const std::string& stream, int count);

    std::string FInput;
    std::string FOutput;
    bool FHeaderWritten = false;  // the encoder has named the output: its streams have begun
    bool FWholeFileNoted = false; // a note of the whole file
    std::map<std::string, TStreamNotes> FFrameNotes; // notes of frames by stream
    std::optional<std::string> FLastNoteStream;      // the stream of the line before, when it was a note
    bool FAwaitingProgress = false;                  // a later note came after the last progress line
    std::optional<double> FEarliestProgressAfterNote;
    std::optional<double> FLastProgress; // seconds of output written, as the last progress line says
};
