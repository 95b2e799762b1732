#pragma once

#include "engine/encoder/encoder_command.h"
#include "engine/media/media_info_records.h"

#include <optional>
#include <string>

// Whatever the encoder printed, an output is judged by what came out: an output whose last pass ended
// well but that is shorter than its input holds only part of it (a demuxer that stopped at a damaged
// byte, a file cut short).

// The output falls short of its input by more than the encoder's rounding: a tenth of a second, or a frame
// of the input or the output, whichever is more. Each is held against what it keeps of the input: the
// input's length as the encoder found it or as its container states it (a cut AVI file's header still
// states the whole), an output without pictures against the audio track converted, one without sound
// against the input's pictures. No judgement where the input's length is unknown or only estimated, or where
// the user's own parameters limit the output's time.
bool OutputFallsShort(const TVideoFileInfo& input, const TVideoFileInfo& output,
                      const TEncoderParams& params);

// Reads the output back and judges it: the headline of a record when it falls short, naming both lengths,
// else nothing. It is read through outputFile, the name in the run folder that leads to the descriptor
// outputFd of the file the program holds: by the MediaInfo library in this process, or, without the
// library, by the encoder, which inherits the descriptor.
std::optional<std::string> ReadShortOutput(const TVideoFileInfo& input, const TEncoderParams& params,
                                           const std::string& outputFile, int outputFd,
                                           const std::string& ffmpegPath, const std::string& mediaInfoLibrary);
