#pragma once

#include "engine/encoder/encoder_command.h"
#include "engine/kept/encoder_settings.h"

#include <optional>
#include <set>
#include <string>

struct TMainModuleStrings;

// Codecs whose encoder the build of the encoder in use lacks. Builds leave out what their licence or their
// maker leaves out (a build under the lesser licence alone has no Xvid and no H.264 encoder), and the encoder
// then fails every conversion that asks for one ("Unknown encoder 'libxvid'"). Such a codec is named before
// the encoder starts, with the codecs of its list that the build has. The MPEG video encoders are the
// encoder's own, which every build has.

// The codecs of the settings that hold for every file (the video codec, and the audio codec the automatic
// item takes where nothing of the file decides it): the codec groups of a command without a file's facts.
TEncoderParams ChosenCodecs(const EncoderSettings& settings, const TBuilderEnvironment& environment);

// The warning that names the first codec of the groups (video, then audio) whose encoder is not among the
// build's encoders (GetEncoderNames), with the codecs of its list the build has; nothing where the build has
// them, or where its encoders are not known (none listed).
std::optional<std::string> LackedEncoderWarning(const EncoderSettings& settings, const TEncoderParams& params,
                                                const TBuilderEnvironment& environment,
                                                const std::set<std::string>& encoders,
                                                const TMainModuleStrings& strings);
