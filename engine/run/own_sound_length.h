#pragma once

#include "engine/media/sound_packet_times.h"
#include "engine/run/output_verdict.h"

#include <optional>
#include <string>

// The sound of an input whose container states no length of the sound's own: a Matroska or WebM track as
// GStreamer and libwebm write it, for which the library gives the file's length, or a track that states none
// at all, as a browser's recorder writes it; an Ogg stream, whose length counts from the stream's start of
// time however late its first packet comes. The sound lasts as its packets are stamped.

// The times of the packets of the input's sound the output holds: as the run read them, or read now;
// nothing where the encoder cannot read them.
std::optional<TSoundPacketTimes> SoundTimesOf(const TFinishedOutput& output, const std::string& ffmpegPath);

// The input with its sound at its own length, and the times of its packets.
struct TOwnSoundLength
{
    TVideoFileInfo Input;
    TSoundPacketTimes SoundTimes;
};

// Where the container states no length of the sound's own (StatesItsOwnLength) and the file lost none of its
// bytes (its reader neither complained nor stopped early, nor does the file show a loss): the input whose
// sound lasts from the output's start (its first picture, or the sound where it begins before them) to its
// last packet's end, where the container states no length or a longer one, its lead before its first packet
// silent. Nothing where the container states the sound's own length, the output keeps no sound, or the
// sound's packets cannot be read.
std::optional<TOwnSoundLength> OwnSoundLength(const TFinishedOutput& output, const std::string& ffmpegPath);
