#include "engine/progress/input_damage_watch.h"

#include "engine/progress/missing_pictures.h"

#include <utility>

namespace {

// The log's note that the line before came again ("    Last message repeated 2 times").
constexpr std::string_view RepeatedNote = "Last message repeated";

constexpr std::string_view OutputHeader = "Output #";

} // namespace

TInputDamageWatch::TInputDamageWatch(std::string input, std::string output, std::string demuxer)
    : FNotes(std::move(input), std::move(output), std::move(demuxer))
{}

void TInputDamageWatch::ReadLine(const TTaggedLine& line)
{
    if (FLastNoteStream && line.Text.find(RepeatedNote) != std::string::npos) {
        Note(*FLastNoteStream, 1);
        return;
    }
    FLastNoteStream.reset();
    if (line.Text.starts_with(OutputHeader))
        FHeaderWritten = true;
    if (const std::optional<long> taken = ::PicturesTaken(line.Text))
        FPicturesTaken = taken;
    if (const std::optional<TInputDamageNote> note = FNotes.Read(line)) {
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
