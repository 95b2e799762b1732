#pragma once

#include <array>
#include <string_view>
#include <vector>

// The encoder's messages for trouble its exit code may hide: a failed write of its output, and damage in its
// input. The run reads them in the encoder's lines as they come (encoder_error_lines.h); the saved shell
// script, which cannot follow the lines as the run does, looks for them in the encoder's errors.

inline constexpr std::array<std::string_view, 6> WriteErrors = {
    "No space left on device",    "Disk quota exceeded", "Error writing trailer",
    "av_interleaved_write_frame", "Input/output error",  "I/O error",
};

// What the demuxers print for an input that is cut short or whose data is lost: the note states the loss.
inline constexpr std::array<std::string_view, 4> LostData = {
    "File ended prematurely", "partial file", "Truncating packet of size",
    "(unknown stream)", // a Windows Media packet of a stream the file does not have: "ff asf skip 0 (...)"
};

// What the demuxers print for an input whose structure is broken, where it may be broken only in what the
// file says of itself: the streams read back tell.
inline constexpr std::array<std::string_view, 1> BrokenStructure = {"invalid as first byte of an EBML number"};

// What the demuxers and decoders print for a damaged packet or frame, and the decoders for damage they
// concealed in a picture.
inline constexpr std::array<std::string_view, 11> FrameDamage = {
    "Packet corrupt",        "corrupt input packet", "corrupt decoded frame",
    "skipped MB in I-frame", "MVs not available",    "ac-tex damaged",
    "ac tex damaged",        "MV errors in",         "error while decoding MB",
    "Error at MB:",
    "EOI missing", // a JPEG picture whose end is lost, at warning level
};

// What the encoder prints for a packet its decoder failed on: "Error while decoding stream #0:0: Invalid data
// found when processing input" up to 6.0, "Decoding error: ..." and "Error submitting packet to decoder: ..."
// since, under the stream's names ("[vist#0:0/h264 @ 0x55d8] [dec:h264 @ 0x55e0] ").
inline constexpr std::array<std::string_view, 3> DecodeFailures = {
    "Error while decoding stream", "Error submitting packet to decoder", "Decoding error:"};

// The messages of a failed write, and those of every note of damage in the input.
std::vector<std::string_view> EncoderWriteErrors();
std::vector<std::string_view> InputDamageMessages();
