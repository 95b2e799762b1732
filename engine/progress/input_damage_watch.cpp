#include "engine/progress/input_damage_watch.h"

#include "engine/progress/encoder_error_lines.h"
#include "engine/progress/progress_parser.h"

#include <algorithm>
#include <utility>

namespace {

// How far the output written may trail the input decoded: the encoder's look-ahead and the muxer's
// interleaving hold frames back.
constexpr double OutputLagSeconds = 3;

// The log's note that the line before came again ("    Last message repeated 2 times").
constexpr std::string_view RepeatedNote = "Last message repeated";

constexpr std::string_view OutputHeader = "Output #";

} // namespace

TInputDamageWatch::TInputDamageWatch(std::string input, std::string output)
    : FInput(std::move(input)), FOutput(std::move(output))
{}

void TInputDamageWatch::ReadLine(std::string_view line)
{
    if (FLastNoteStream && line.find(RepeatedNote) != std::string_view::npos) {
        Note(*FLastNoteStream, 1);
        return;
    }
    FLastNoteStream.reset();
    if (line.starts_with(OutputHeader))
        FHeaderWritten = true;
    if (const std::optional<TInputDamageNote> note = ReadInputDamageNote(line, FInput, FOutput)) {
        FWholeFileNoted = FWholeFileNoted || note->WholeFile;
        Note(note->Stream, 1);
        FLastNoteStream = note->Stream;
        return;
    }
    TEncoderProgress progress;
    ReadProgressLine(line, progress);
    if (!progress.Seconds)
        return;
    FLastProgress = progress.Seconds;
    if (FAwaitingProgress) {
        FEarliestProgressAfterNote =
            std::min(FEarliestProgressAfterNote.value_or(*progress.Seconds), *progress.Seconds);
        FAwaitingProgress = false;
    }
}

void TInputDamageWatch::Note(const std::string& stream, int count)
{
    TStreamNotes& notes = FFrameNotes[stream];
    if (!FHeaderWritten) {
        notes.AtStart += count;
        return;
    }
    notes.Later += count;
    FAwaitingProgress = true;
}

bool TInputDamageWatch::Damaged() const
{
    if (FWholeFileNoted)
        return true;
    for (const auto& [stream, notes] : FFrameNotes)
        if (notes.AtStart > 1 || notes.Later > 1)
            return true;
    // A note followed by progress well short of the end was about a frame in the middle.
    return FEarliestProgressAfterNote && FLastProgress &&
           *FEarliestProgressAfterNote < *FLastProgress - OutputLagSeconds;
}
