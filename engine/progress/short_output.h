#pragma once

#include "engine/encoder/encoder_command.h"
#include "engine/media/media_info_records.h"
#include "engine/media/output_lengths.h"
#include "engine/progress/input_damage_watch.h"

#include <optional>
#include <string>

// Whatever the encoder printed, an output is judged by what came out: an output whose last pass ended
// well but one of whose streams is shorter than what it keeps of the input holds only part of it (a
// demuxer that stopped at a damaged byte, a file cut short, sound whose times were lost).
//
// Each stream of the output is held against the input's stream it keeps: the pictures against the input's
// pictures, the sound against the audio track converted, each as long as the input states it (a cut AVI
// file's header still states the whole). Where the input states no stream's length, the output's longest
// stream is held against the input's length, as the encoder found it or as its container states it. A
// stream falls short by more than the encoder's rounding: a tenth of a second, or a picture of the input or
// the output, whichever is more. No judgement where the input's length is unknown or only estimated, or
// where the user's own parameters may shorten the output (a time, size or frame limit, a filter, a sync).

// The user's additional parameters may shorten the output or drop a stream of it: a time, size or frame
// limit, a filter, a sync that drops frames.
bool UserMayShorten(const TParamList& additional);

// The input's container states its picture stream's end apart from its pictures, so that the last picture
// may be held past the end of the last one the demuxer delivers: an Ogg stream ends by its last page's
// granule, after the empty packets with which a screen recorder holds a picture while the screen stands
// still, and which the demuxer drops. No file cut short states such an end: its last page is where it was
// cut.
bool StatesAHeldLastPicture(const TVideoFileInfo& input);

// The input's container states the stream's own length: not the file's for a track that states none
// (TAudioStreamInfo::DurationOfTheFile), nor an Ogg stream's, which counts from the stream's start of time
// however late its first packet comes (a file cut out of a longer recording goes on counting).
bool StatesItsOwnLength(const TVideoFileInfo& input, const TAudioStreamInfo& sound);

// The input's reader read the file to its end, as far as it counts what it read (TWhatWasTaken::BytesRead).
bool ReadToItsEnd(const TVideoFileInfo& input, const TWhatWasTaken& taken);

// The headline of a record when the output falls short, naming the stream and both lengths; else nothing.
// picturesEnd: where the input's pictures end as its demuxer delivers them (ReadPicturesEnd), for an input
// that states a held last picture; the output's pictures are held against it where it is earlier than their
// stated length, having every picture the input holds.
std::optional<std::string> OutputShortfall(const TVideoFileInfo& input, const TOutputLengths& output,
                                           const TEncoderParams& params,
                                           std::optional<double> picturesEnd = std::nullopt);

// The headline of a record when the output's pictures run past the input's stated length by more than the
// encoder's rounding at both of their ends (a tenth of a second or a picture each, as a stream falls short)
// and by the time the input's sound begins before them (the output's pictures begin with its sound), naming
// both lengths; else nothing. Judged as a shortfall is: not where the input's length is unknown or
// only estimated, or where the user's own parameters may change the output's.
std::optional<std::string> PicturesOverrun(const TVideoFileInfo& input, const TOutputLengths& output,
                                           const TEncoderParams& params);

// The headline of a record when the output's sound, as a reader lays out its packets, plays past the input's
// sound (or, where that states no length, the input) by more than the encoder's rounding at both of its ends,
// a tenth of a second each, naming both lengths; else nothing. Judged only where the output's sound was read
// so (TOutputLengths::SoundPlays), and as a shortfall is.
std::optional<std::string> SoundOverrun(const TVideoFileInfo& input, const TOutputLengths& output,
                                        const TEncoderParams& params);

// The headline of a record when the encoder took less than the input states of its streams: fewer of its
// pictures than it counts, or less of the sound converted than it lasts; else nothing. The lengths read back
// cannot show pictures and sound lost in the middle, which the output's rate and sync fill in. Not judged
// where the user's own parameters may take some out.
//
// Where the input's reader complained, the loss need only pass a picture's rounding (where only a length at a
// rate counts the pictures) and 20 ms of sound: a reader complains as loudly of what a file says of itself as
// of its streams' data, and a loss in the streams is what tells the two apart; a packet that holds no
// picture (TWhatWasTaken) is no picture lost. Where nothing complained, the loss must be clear: of the
// pictures, only a count that the file's table of samples lists (an MP4 or QuickTime file's; a length at a
// rate counts no pictures exactly, and an Ogg stream holds a picture by packets its reader drops), which the
// packets the encoder read fall short of by more than one (a decoder may make no picture of a packet that
// repeats the one before), less the empty ones among them (emptyPackets: a sample listed with no size is
// read as an empty packet, of which no decoder makes a picture); of the sound, short of its stated length by
// more than the encoder's rounding of a tenth of a second, where the length is not estimated, or short of
// what its packets hold (soundHeld, in seconds) where that is less: stamps that leave room the samples do not
// fill are a pause or a clock of the sound's own where the file lost no bytes (stream_continuity.h), or where
// a transport stream's sound frames follow on from their stamps (sound_packet_times.h).
std::optional<std::string> LossInTheStreams(const TVideoFileInfo& input, const TEncoderParams& params,
                                            const TWhatWasTaken& taken, long emptyPackets = 0,
                                            std::optional<double> soundHeld = std::nullopt);

// How much less of the sound converted the encoder decoded than the input states it lasts, in seconds (less
// than nothing where it decoded more); nothing where either is unknown or only estimated, or the user's own
// parameters may take some out.
std::optional<double> SoundTakenShort(const TVideoFileInfo& input, const TEncoderParams& params,
                                      const TWhatWasTaken& taken);

// Nothing complained, and the encoder decoded fewer pictures of a table's input than it read packets, by
// more than one: some packets may be empty (ReadEmptyPicturePackets), which LossInTheStreams is to weigh.
bool MayHoldEmptyPictures(const TVideoFileInfo& input, const TWhatWasTaken& taken);

// The headline of a record when the input's reader stopped with much of the file unread (more than a tenth of
// it, as the reader counts what it read: TWhatWasTaken::BytesRead), and the output falls short of the length
// the file declares as a stream does (OutputShortfall) or the file declares none, naming both; else nothing.
// Such a reader met bytes it could not read past, a damaged header, and said nothing; what the library reads
// of the file's streams stops there too. A file whose reader read all is no loss here, whatever it declares.
std::optional<std::string> ReaderStoppedEarly(const TVideoFileInfo& input, const TOutputLengths& output,
                                              const TEncoderParams& params, const TWhatWasTaken& taken);

// The input's audio stream the output carries: the one mapped by its stream index ("-map 0:2"), else the
// first.
const TAudioStreamInfo& ConvertedAudio(const TVideoFileInfo& input, const TEncoderParams& params);

// The output's sound is the input's packets copied as they are, with their stamps.
bool CopiesSound(const TEncoderParams& params);
