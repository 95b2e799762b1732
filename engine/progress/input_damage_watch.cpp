#include "engine/progress/input_damage_watch.h"

#include "engine/progress/encoder_error_lines.h"

#include <utility>

namespace {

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
    }
}

void TInputDamageWatch::Note(const std::string& stream, int count)
{
    TStreamNotes& notes = FFrameNotes[stream];
    (FHeaderWritten ? notes.Later : notes.AtStart) += count;
}

bool TInputDamageWatch::Damaged() const
{
    if (FWholeFileNoted)
        return true;
    for (const auto& [stream, notes] : FFrameNotes)
        if (notes.AtStart > 1 || notes.Later > 1)
            return true;
    return false;
}

std::vector<TLoneNote> TInputDamageWatch::LoneNotes() const
{
    if (Damaged())
        return {};
    std::vector<TLoneNote> lone;
    for (const auto& [stream, notes] : FFrameNotes) {
        if (notes.AtStart == 1)
            lone.push_back({stream, true});
        if (notes.Later == 1)
            lone.push_back({stream, false});
    }
    return lone;
}
