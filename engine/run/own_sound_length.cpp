/*
 * Works out how long the output's sound lasts from its packets' stamps and sets that in a copy of
 * the input's record, reading the packets only once the cheaper grounds for no answer are ruled
 * out.
 */
#include "engine/run/own_sound_length.h"

#include "engine/media/stream_continuity.h"
#include "engine/progress/short_output.h"

#include <algorithm>
#include <cmath>

namespace {

// The slot of the input's sound stream the output carries.
size_t ConvertedSlot(const TVideoFileInfo& input, const TEncoderParams& params)
{
    // Found by address, so this must stay a reference: a copy would match no slot.
    const TAudioStreamInfo& converted = ConvertedAudio(input, params);
    for (size_t slot = 0; slot < AudioStreamSlotCount(input); ++slot)
        if (&input.AudioStreams[slot] == &converted)
            return slot;
    return 0;
}

int32_t Milliseconds(double seconds)
{
    // Rounded, then held within int32_t: 1.2346 s gives 1235, a negative time 0.
    return static_cast<int32_t>(std::clamp(std::lround(seconds * 1000), 0L, long{INT32_MAX}));
}

} // namespace

std::optional<TSoundPacketTimes> SoundTimesOf(const TFinishedOutput& output, const std::string& ffmpegPath)
{
    if (output.SoundTimes)
        return output.SoundTimes;
    return ReadSoundPacketTimes(output.InputFile, ConvertedAudio(output.Input, output.Params).StreamIndex,
                                ffmpegPath);
}

std::optional<TOwnSoundLength> OwnSoundLength(const TFinishedOutput& output, const std::string& ffmpegPath)
{
    const TVideoFileInfo& input = output.Input;
    const TEncoderParams& params = output.Params;
    const bool kept =
        std::find(params.AudioCodec.begin(), params.AudioCodec.end(), "-an") == params.AudioCodec.end();
    // The stream count comes first, so that ConvertedAudio is asked only where there is sound.
    if (input.NumberOfAudioStreams == 0 || !kept ||
        StatesItsOwnLength(input, ConvertedAudio(input, params)) || output.Taken.ReaderComplained ||
        !ReadToItsEnd(input, output.Taken) || !LostNoBytes(output.InputFile, input.Demuxer))
        return std::nullopt;
    const std::optional<TSoundPacketTimes> times = SoundTimesOf(output, ffmpegPath);
    if (!times)
        return std::nullopt;
    TOwnSoundLength own{input, *times};
    // The slot is sought in input, whose addresses match, and then indexes the copy.
    TAudioStreamInfo& sound = own.Input.AudioStreams[ConvertedSlot(input, params)];
    const int32_t lasts = Milliseconds(times->Lead + times->Stamped);
    // With Lead 0.5 and Stamped 9.5, lasts is 10000: a stated 12000 becomes 10000 with a lead of
    // 500, while a stated 8000 stays, its lead untouched.
    if (sound.DurationMs <= 0 || lasts < sound.DurationMs) {
        sound.DurationMs = lasts;
        sound.SilentLeadMs = Milliseconds(times->Lead);
    }
    return own;
}
