#pragma once

#include "engine/media/media_info_records.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Follows the lines of one encoder pass and judges whether its input was damaged or cut short.
//
// Every note of damage counts (IsEncoderInputDamage), with one exception: a single "corrupt decoded frame"
// of a stream that comes at the end of the encoding (no progress line after it reports a time well short of
// the final one) is about the stream's last frame, a frame the file stores short. That is no damage when the
// output is as long as the input within a frame; a cut input gives a much shorter output.
class TInputDamageWatch
{
public:
    TInputDamageWatch(std::string input, std::string output);

    void ReadLine(std::string_view line);
    // Judged against the input's duration and frame rate (an input without video: a tenth of a second).
    bool Damaged(const TVideoFileInfo& input) const;

private:
    std::string FInput;
    std::string FOutput;
    bool FDamageNoted = false;
    bool FOnlyLastFrameNotes = true;        // every note so far may be about a stream's last frame
    std::map<std::string, int> FFrameNotes; // "corrupt decoded frame" notes by stream
    bool FAwaitingProgress = false;         // a note came after the last progress line
    std::optional<double> FEarliestProgressAfterNote;
    std::optional<double> FLastProgress; // seconds of output written, as the last progress line says
};
