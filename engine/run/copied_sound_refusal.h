#pragma once

#include "engine/encoder/encoder_command.h"
#include "engine/media/media_info_records.h"
#include "engine/run/input_sound_times.h"
#include "engine/texts/app_strings.h"

#include <optional>
#include <string>

// Sound copied into an AVI file loses its times: the file plays its packets one after another from its
// start (sound_packet_times.h). Sound that would play out of step with the pictures there by more than a
// viewer notices (45 ms early, 125 ms late) is refused before the encoder: the warning, which names the
// codec copied and how far out of step it would play. Nothing where the output is no AVI file, its sound is
// not copied, it keeps no pictures, or the sound keeps its step; the sound's times are read through
// sounds only where the output is to hold copied sound beside pictures.
std::optional<std::string> CopiedSoundOutOfStep(const TVideoFileInfo& input, const TEncoderParams& params,
                                                bool avi, const std::string& inputFile,
                                                TInputSoundTimes& sounds, const TMainModuleStrings& texts);
