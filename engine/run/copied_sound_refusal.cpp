/*
 * Decides from packet times whether sound copied into an AVI file would play too far out of step
 * with the pictures, and builds the warning if so. What the parameters and the analysis tell is
 * checked first, because asking sounds for times may start the encoder.
 */
#include "engine/run/copied_sound_refusal.h"

#include "engine/kit/prepare_lang_str.h"
#include "engine/kit/shared_tables.h"
#include "engine/media/sound_packet_times.h"
#include "engine/progress/short_output.h"
#include "support/number_conversion.h"

#include <algorithm>

namespace {

bool Holds(const TParamList& arguments, const std::string& argument)
{
    return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
}

} // namespace

std::optional<std::string> CopiedSoundOutOfStep(const TVideoFileInfo& input, const TEncoderParams& params,
                                                bool avi, const std::string& inputFile,
                                                TInputSoundTimes& sounds, const TMainModuleStrings& texts)
{
    const bool pictures = input.NumberOfVideoStreams > 0 && !Holds(params.VideoCodec, "-vn");
    if (!avi || !CopiesSound(params) || !pictures || input.NumberOfAudioStreams == 0)
        return std::nullopt;
    const TAudioStreamInfo& sound = ConvertedAudio(input, params);
    const std::optional<TSoundPacketTimes> times = sounds.Get(inputFile, sound.StreamIndex);
    // Times that could not be read count as no objection, so the caller gets nothing then as well.
    // A value equal to its limit still passes.
    if (!times || (times->MostEarly <= NoticedEarly && times->MostLate <= NoticedLate))
        return std::nullopt;
    const std::string codec =
        std::string(AudioCodecNames[ItemIndex::AudioCodecCopy]) + " (" + sound.CodecFF + ")";
    return PrepareLangStr(texts.AudioCopyOutOfStepInAvi, codec,
                          FloatToFixedStr(std::max(times->MostEarly, times->MostLate), 2));
}
