#include "engine/run/output_verdict.h"

#include "engine/media/output_lengths.h"
#include "engine/media/sound_packet_times.h"
#include "engine/media/stream_continuity.h"
#include "engine/progress/lone_note_check.h"
#include "engine/progress/short_output.h"
#include "engine/run/own_sound_length.h"
#include "support/number_conversion.h"

#include <algorithm>
#include <initializer_list>

const char* const UncheckedOutputText =
    "Unchecked output: the length of its streams could not be read back, so "
    "it is not known whether it holds the whole input";

namespace {

constexpr const char* LoneNoteText = "Damaged input: the encoder reports a damaged frame inside the input";
constexpr const char* ReaderComplaintText = "Damaged input: the input's reader reports damage";

// Where the noted stream's last frames lie: at the end of its own length where the input states it.
TStreamEnds EndsOf(const TVideoFileInfo& input, const TLoneNote& note)
{
    TStreamEnds ends;
    ends.StreamSeconds = input.Duration / 1000;
    const TVideoStreamInfo& video = input.VideoStreams[0];
    if (input.NumberOfVideoStreams > 0 && video.FPS > 0)
        ends.FrameSeconds = 1 / video.FPS;
    const std::string stream = note.InputStream();
    int32_t streamMs = 0;
    for (size_t i = 0; i < VideoStreamSlotCount(input); ++i)
        if (stream == std::to_string(input.VideoStreams[i].StreamIndex))
            streamMs = input.VideoStreams[i].DurationMs;
    for (size_t i = 0; i < AudioStreamSlotCount(input); ++i)
        if (stream == std::to_string(input.AudioStreams[i].StreamIndex))
            streamMs = input.AudioStreams[i].DurationMs;
    if (streamMs > 0)
        ends.StreamSeconds = streamMs / 1000.0;
    return ends;
}

bool Holds(const TParamList& arguments, std::initializer_list<const char*> options)
{
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        return std::any_of(options.begin(), options.end(),
                           [&](const char* option) { return argument == option; });
    });
}

// The output was to hold the input's pictures and sound as the command keeps them (a cover picture is no
// picture stream of its own, and the user's own choice of streams, or parameters that may drop one, are
// left to the user); each of them must be read back for the output to be checked.
bool ReadWhatItKeeps(const TFinishedOutput& output, const TOutputLengths& lengths)
{
    if (!lengths.Read())
        return false;
    const TEncoderParams& params = output.Params;
    if (Holds(params.Additional, {"-map", "-vn", "-an"}) || UserMayShorten(params.Additional))
        return true;
    const bool pictures = output.Input.NumberOfVideoStreams > 0 && output.Input.VideoStreams[0].FPS > 0 &&
                          !Holds(params.VideoCodec, {"-vn"});
    const bool sound = output.Input.NumberOfAudioStreams > 0 && !Holds(params.AudioCodec, {"-an"});
    return (!pictures || lengths.Video) && (!sound || lengths.Audio);
}

// A transport stream stamps each of its sound's packets, and numbers them only modulo 16: the sound lost
// nothing where its frames follow on from their stamps (TSoundPacketTimes::FramesFollowOn).
bool SoundLostNothing(const TFinishedOutput& output, const TSoundPacketTimes& sound)
{
    return LostNoBytes(output.InputFile, output.Input.Demuxer) ||
           (output.Input.Demuxer == "mpegts" && sound.FramesFollowOn);
}

std::string PaddedSoundText(const TSoundPacketTimes& sound)
{
    return "Sound out of step: the input's sound holds " + FloatToFixedStr(sound.Held, 2) +
           " s of samples stamped over " + FloatToFixedStr(sound.Stamped, 2) +
           " s, on a clock of its own; the encoder keeps it in step by padding it with silence, and between "
           "the pads it plays up to " +
           FloatToFixedStr(sound.EarlyBetweenPads, 2) + " s before its pictures";
}

std::string ClosedUpSoundText(const TSoundPacketTimes& sound, double played)
{
    return "Sound out of step: the output's sound lasts " + FloatToFixedStr(played, 2) +
           " s, where the input's is stamped over " + FloatToFixedStr(sound.Stamped, 2) +
           " s: the encoder closed up the pauses in it, and after them it plays up to " +
           FloatToFixedStr(sound.Stamped - played, 2) + " s before its pictures";
}

// An AVI file plays its sound sample after sample: encoded sound was to be padded to its stamps, a pause
// with silence (the encoder's sync, aresample's "async"), and lasts at least as long as its stamps run, less
// what the sync lets it run off them. Sound that lasts less had its pauses closed up, and plays early after
// each (an encoder whose sync did not pad, as 7.x given "-async 1"): how long it lasts then. Its packets are
// read, for the file's header states the sound as long as its stamps run.
std::optional<double> ClosedUpSound(const TFinishedOutput& output, const TSoundPacketTimes& sound,
                                    const std::string& ffmpegPath, const std::string& mediaInfoLibrary)
{
    constexpr double SyncTolerance = 0.1; // how far the sync lets samples run off their stamps
    if (output.ProgramStream || CopiesSound(output.Params))
        return std::nullopt;
    const std::optional<double> played =
        ReadOutputLengths(output.WrittenFile, output.Descriptor, false, true, ffmpegPath, mediaInfoLibrary)
            .Audio;
    if (!played || *played >= sound.Stamped - SyncTolerance - NoticedEarly)
        return std::nullopt;
    return played;
}

// Sound the encoder decoded short of its stated length (or of its own, where its container states another:
// own_sound_length.h) is held again by its own times, where the file lost none of it: against what its
// packets hold, where their stamps leave pauses or run on a clock of their own, which the encoder pads with
// silence. Sound whose clock runs it early between the pads by more than a viewer notices is out of step with
// the output's pictures, where it has any, and so is sound whose pauses the encoder did not pad.
void WeighSoundByItsTimes(const TFinishedOutput& output, const std::optional<TSoundPacketTimes>& sound,
                          const TOutputLengths& lengths, const std::string& ffmpegPath,
                          const std::string& mediaInfoLibrary, TOutputVerdict& verdict)
{
    if (!sound || !SoundLostNothing(output, *sound))
        return;
    verdict.Damage = LossInTheStreams(output.Input, output.Params, output.Taken, 0, sound->Held);
    if (verdict.Damage || !lengths.Video)
        return;
    if (const std::optional<double> played = ClosedUpSound(output, *sound, ffmpegPath, mediaInfoLibrary))
        verdict.OutOfStep = ClosedUpSoundText(*sound, *played);
    else if (sound->EarlyBetweenPads > NoticedEarly)
        verdict.OutOfStep = PaddedSoundText(*sound);
}

// The input's first picture stream may end before the length it states: its last picture is held past the
// last one the demuxer delivers, or the length is the file's.
bool MayEndBeforeItsLength(const TVideoFileInfo& input)
{
    return StatesAHeldLastPicture(input) ||
           (input.NumberOfVideoStreams > 0 && input.VideoStreams[0].DurationOfTheFile);
}

// The output's streams held against the input's, once the output was read back whole.
void JudgeStreams(const TFinishedOutput& output, const TOutputLengths& lengths, const std::string& ffmpegPath,
                  const std::string& mediaInfoLibrary, TOutputVerdict& verdict)
{
    verdict.Damage = OutputShortfall(output.Input, lengths, output.Params);
    // Pictures may end before the length the input states: the output has every picture it holds.
    if (verdict.Damage && MayEndBeforeItsLength(output.Input))
        verdict.Damage = OutputShortfall(output.Input, lengths, output.Params,
                                         ReadPicturesEnd(output.InputFile, ffmpegPath));
    if (!verdict.Damage)
        verdict.Damage = ReaderStoppedEarly(output.Input, lengths, output.Params, output.Taken);
    if (!verdict.Damage) {
        verdict.Damage = LossInTheStreams(output.Input, output.Params, output.Taken);
        if (!output.Taken.ReaderComplained &&
            (verdict.Damage ||
             SoundTakenShort(output.Input, output.Params, output.Taken).value_or(0) > NoticedEarly))
            WeighSoundByItsTimes(output, SoundTimesOf(output, ffmpegPath), lengths, ffmpegPath,
                                 mediaInfoLibrary, verdict);
    }
    // Packets read that made no picture may have been empty: pictures the file lists with no size.
    if (!verdict.Damage && MayHoldEmptyPictures(output.Input, output.Taken))
        verdict.Damage = LossInTheStreams(output.Input, output.Params, output.Taken,
                                          ReadEmptyPicturePackets(output.InputFile, ffmpegPath).value_or(0));
    if (!verdict.Damage)
        verdict.Overrun = PicturesOverrun(output.Input, lengths, output.Params);
    if (!verdict.Damage && !verdict.Overrun)
        verdict.Overrun = SoundOverrun(output.Input, lengths, output.Params);
    // The input states less than its reader complained its way through: what it states is damaged.
    if (verdict.Overrun && output.Taken.ReaderComplained) {
        verdict.Damage = ReaderComplaintText + (": " + *verdict.Overrun);
        verdict.Overrun.reset();
    }
}

} // namespace

TOutputVerdict JudgeFinishedOutput(const TFinishedOutput& output, const std::string& ffmpegPath,
                                   const std::string& mediaInfoLibrary)
{
    TOutputVerdict verdict;
    for (const TLoneNote& note : output.LoneNotes) {
        if (!IsNoteAtItsEnd(ffmpegPath, output.InputFile, note, EndsOf(output.Input, note))) {
            verdict.Damage = LoneNoteText;
            break;
        }
    }
    const TOutputLengths lengths =
        ReadOutputLengths(output.WrittenFile, output.Descriptor, output.ProgramStream,
                          CopiesSound(output.Params), ffmpegPath, mediaInfoLibrary);
    if (!ReadWhatItKeeps(output, lengths)) {
        verdict.Unchecked = true;
        // Nothing read back weighs the reader's complaint.
        if (output.Taken.ReaderComplained && !verdict.Damage)
            verdict.Damage = ReaderComplaintText;
        return verdict;
    }
    if (verdict.Damage)
        return verdict;
    // Sound whose container states the file's length for it is held at its own.
    const std::optional<TOwnSoundLength> own = OwnSoundLength(output, ffmpegPath);
    if (!own) {
        JudgeStreams(output, lengths, ffmpegPath, mediaInfoLibrary, verdict);
        return verdict;
    }
    const TFinishedOutput atItsOwnLength{own->Input,         output.Params,     output.InputFile,
                                         output.WrittenFile, output.Descriptor, output.ProgramStream,
                                         output.LoneNotes,   output.Taken,      own->SoundTimes};
    JudgeStreams(atItsOwnLength, lengths, ffmpegPath, mediaInfoLibrary, verdict);
    return verdict;
}
