#include "engine/progress/input_damage_watch.h"

#include "engine/progress/encoder_part_names.h"
#include "engine/progress/missing_pictures.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// The log's note that the line before came again ("    Last message repeated 2 times").
constexpr std::string_view RepeatedNote = "Last message repeated";

constexpr std::string_view OutputHeader = "Output #";

} // namespace

std::string TLoneNote::InputStream() const
{
    const bool number = !Stream.empty() && std::all_of(Stream.begin(), Stream.end(),
                                                       [](unsigned char c) { return std::isdigit(c) != 0; });
    return number ? Stream : DecodedStream;
}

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
    FDecodesAhead = FDecodesAhead || IsDecoderLine(line.Text);
    // The verbose lines say what the encoder did, not what it found: only the summary of what it read is
    // taken from them, the first picture stream's (which the run maps) and the sound streams'.
    if (line.Level == TLogLevel::Verbose) {
        FNotes.Learn(line.Text);
        if (const std::optional<long> taken = ::PicturesTaken(line.Text); taken && !FTaken.Pictures) {
            FTaken.Pictures = taken;
            FTaken.PicturePackets = PicturePacketsRead(line.Text);
        }
        if (const auto samples = SoundSamplesTaken(line.Text))
            FTaken.SoundSamples.insert(*samples);
        if (const std::optional<int64_t> bytes = InputBytesRead(line.Text))
            FTaken.BytesRead = bytes;
        return;
    }
    if (line.Text.starts_with(OutputHeader))
        FHeaderWritten = true;
    if (const std::optional<TInputDamageNote> note = FNotes.Read(line)) {
        if (note->NoPicture && TakeNoPicture(*note))
            return;
        if (note->ByReader) {
            FTaken.ReaderComplained = true;
            return;
        }
        if (IsDecodeFailure(line.Text))
            ++FDecodeFailures[note->Stream];
        FWholeFileNoted = FWholeFileNoted || note->WholeFile;
        Note(note->Stream, 1);
        FLastNoteStream = note->Stream;
    }
}

bool TInputDamageWatch::TakeNoPicture(const TInputDamageNote& note)
{
    // A decoder takes a packet of an end of sequence alone without a word: the parser's is the packet's
    // only word, and a decoder that failed on it otherwise would have left a note.
    if (note.ByReader) {
        FTaken.ReaderComplained = true;
        ++FTaken.PicturelessPackets;
        return true;
    }
    // A decoder finds no picture in a packet of damaged data too: only where the parser said so.
    if (FDecoderFoundNone >= FTaken.PicturelessPackets)
        return false;
    ++FDecoderFoundNone;
    ++FFoundWithoutPicture[FNotes.StreamDecodedBy(note.Stream)];
    return true;
}

TInputDamageWatch::TStreamNotes TInputDamageWatch::Unexcused(const std::string& stream,
                                                             TStreamNotes notes) const
{
    const auto failures = FDecodeFailures.find(stream);
    const auto excused = FFoundWithoutPicture.find(stream);
    if (failures == FDecodeFailures.end() || excused == FFoundWithoutPicture.end())
        return notes;
    int left = std::min(failures->second, excused->second);
    for (int* count : {&notes.Later, &notes.AtStart}) {
        const int taken = std::min(left, *count);
        *count -= taken;
        left -= taken;
    }
    return notes;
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
    for (const auto& [stream, noted] : FFrameNotes) {
        const TStreamNotes notes = Unexcused(stream, noted);
        // A reader that complains beside a decoder's note: the note is no lone one at a stream's end.
        const int total = notes.AtStart + notes.Later;
        const bool moreThanAnEnd = FDecodesAhead ? total > 2 : notes.AtStart > 1 || notes.Later > 1;
        if (moreThanAnEnd || (FTaken.ReaderComplained && total > 0))
            return true;
    }
    return false;
}

std::vector<TLoneNote> TInputDamageWatch::LoneNotes() const
{
    if (Damaged())
        return {};
    std::vector<TLoneNote> lone;
    for (const auto& [stream, noted] : FFrameNotes) {
        const TStreamNotes notes = Unexcused(stream, noted);
        const std::string decoded = FNotes.StreamDecodedBy(stream);
        if (FDecodesAhead && notes.AtStart + notes.Later == 1) {
            lone.push_back({stream, notes.AtStart == 1, decoded, true});
            continue;
        }
        // Where the encoder decodes ahead, two notes lie one at each end. A stream's only note before the
        // output's header may be of its end too: the reader reads a short file whole to learn its streams,
        // and notes its last packet then and again as it is read (a WAVE file written as a stream, whose last
        // packet its reader calls corrupt where the sound does not fill it).
        if (notes.AtStart == 1 || (FDecodesAhead && notes.AtStart + notes.Later == 2))
            lone.push_back({stream, true, decoded, notes.AtStart == 1});
        if (notes.Later == 1 || (FDecodesAhead && notes.AtStart + notes.Later == 2))
            lone.push_back({stream, false, decoded});
    }
    return lone;
}
