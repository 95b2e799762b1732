#include "engine/progress/input_damage_watch.h"

#include "engine/progress/encoder_error_lines.h"
#include "engine/progress/progress_parser.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr std::string_view CorruptFrameNote = "corrupt decoded frame in stream ";

// How far the output written may trail the input decoded: the encoder's look-ahead and the muxer's
// interleaving hold frames back.
constexpr double OutputLagSeconds = 3;

// The stream a "corrupt decoded frame" note names, or nothing for any other note.
std::optional<std::string> CorruptFrameStream(std::string_view line)
{
    const size_t at = line.find(CorruptFrameNote);
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::string(line.substr(at + CorruptFrameNote.size()));
}

} // namespace

TInputDamageWatch::TInputDamageWatch(std::string input, std::string output)
    : FInput(std::move(input)), FOutput(std::move(output))
{}

void TInputDamageWatch::ReadLine(std::string_view line)
{
    if (IsEncoderInputDamage(line, FInput, FOutput)) {
        FDamageNoted = true;
        FAwaitingProgress = true;
        const std::optional<std::string> stream = CorruptFrameStream(line);
        if (!stream || ++FFrameNotes[*stream] > 1)
            FOnlyLastFrameNotes = false;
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

bool TInputDamageWatch::Damaged(const TVideoFileInfo& input) const
{
    const double inputSeconds = input.Duration / 1000;
    const double fps = input.VideoStreams[0].FPS;
    const double frameSeconds = fps > 0 ? 1 / fps : 0.1;
    if (!FDamageNoted)
        return false;
    if (!FOnlyLastFrameNotes || !FLastProgress || inputSeconds <= 0)
        return true;
    // A note followed by progress well short of the end was about a frame in the middle.
    if (FEarliestProgressAfterNote && *FEarliestProgressAfterNote < *FLastProgress - OutputLagSeconds)
        return true;
    return std::abs(*FLastProgress - inputSeconds) > frameSeconds;
}
