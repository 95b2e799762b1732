#pragma once

#include "engine/encoder/encoder_command.h"
#include "engine/media/media_info_records.h"
#include "engine/media/sound_packet_times.h"
#include "engine/progress/input_damage_watch.h"

#include <optional>
#include <string>
#include <vector>

// What a finished output's row says beyond Done, judged once its last pass ended well: the encoder's
// single notes looked for at their ends of the input's streams (lone_note_check.h), then the output read
// back and held against its input (short_output.h): short, or its pictures or its sound running past the
// input's, or its sound padded to keep step with a clock of its own and out of step between the pads. Where
// the input's reader complained, what the encoder took is held against what the input states as well.

struct TFinishedOutput
{
    const TVideoFileInfo& Input;
    const TEncoderParams& Params;
    std::string InputFile;
    std::string WrittenFile; // the run folder's name that leads to the output's descriptor
    int Descriptor = -1;
    bool ProgramStream = false; // an MPEG program stream, else an AVI file
    std::vector<TLoneNote> LoneNotes;
    TWhatWasTaken Taken;
    // The times of the packets of the input's sound the output holds, where the run read them before the
    // encoder; else they are read where the verdict needs them.
    std::optional<TSoundPacketTimes> SoundTimes;
};

struct TOutputVerdict
{
    // The headline of a record that says the input was damaged or cut short.
    std::optional<std::string> Damage;
    // The headline of a record that says the output's pictures run past the input's.
    std::optional<std::string> Overrun;
    // The headline of a record that says the output's sound plays out of step with its pictures.
    std::optional<std::string> OutOfStep;
    // The length of the output's streams could not be read back: it was not checked.
    bool Unchecked = false;
};

// Reads and decodes what it needs with the encoder and the MediaInfo library; may take seconds for a long
// output, and calls no window.
TOutputVerdict JudgeFinishedOutput(const TFinishedOutput& output, const std::string& ffmpegPath,
                                   const std::string& mediaInfoLibrary);

// The headline of a record for an output that could not be read back.
extern const char* const UncheckedOutputText;
