#pragma once

#include "engine/encoder/encoder_command.h"
#include "engine/media/media_info_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Pictures lost without a word from the encoder. An AVI file's index lists each picture where its writer
// put it; a demuxer that meets a damaged chunk header steps over what follows up to the next chunk it can
// read, and says nothing. Such a loss shortens the picture stream, by less than a length can tell where a
// picture or two are lost; the pictures the encoder took are counted instead. Other files hold no count of
// their pictures (a transport or program stream, Matroska, Ogg, Flash Video), or one that an edit list may
// take pictures from (MP4, QuickTime), and are not counted.

// The pictures the encoder took from its input's picture stream, as the summary of what it read counts
// them at its end, among its verbose lines: those it decoded ("  Input stream #0:0 (video): 50 packets read
// (96597 bytes); 50 frames decoded; ", in 7.x under its input's name, "[in#0/avi @ 0x55d8]", and with
// "0 decode errors; " added), or, of a stream it copies, the packets it read. The progress lines count the
// pictures written, each held picture again. Nothing for another line.
std::optional<long> PicturesTaken(std::string_view summaryLine);

// The packets the encoder read of an input's picture stream, as the same summary counts them; nothing for
// another line.
std::optional<long> PicturePacketsRead(std::string_view summaryLine);

// The sound samples the encoder decoded of an input's sound stream, as the same summary counts them ("  Input
// stream #0:1 (audio): 77 packets read (16092 bytes); 77 frames decoded (88704 samples); ", in 7.x "77
// frames decoded; 0 decode errors (88704 samples); "): the stream's number and the count. Nothing for another
// line, and for a stream it copies.
std::optional<std::pair<int, long>> SoundSamplesTaken(std::string_view summaryLine);

// The bytes the reader read of the input's file, as it counts them when it lets the file go, among the
// encoder's verbose lines ("[AVIOContext @ 0x55d8] Statistics: 1245184 bytes read, 1 seeks"): all of them,
// and what it read again after a seek, where it read the file to its end. Nothing for another line, and for
// the output's count of what was written.
std::optional<int64_t> InputBytesRead(std::string_view line);

// The headline of a record for an input of which the encoder took fewer pictures than its index lists;
// nothing where it took them all, where the input lists none (see above), or where the user's own
// parameters may take pictures out.
std::optional<std::string> MissingPictures(const std::string& inputFile, const TVideoFileInfo& input,
                                           const TEncoderParams& params, std::optional<long> taken);
