#pragma once

#include <string>
#include <string_view>

// The names the encoder's own parts print their lines under in its later versions (from 6.1 on, all of them
// in 7.x): its input file
// ("in#0/avi"), an input stream ("aist#0:1/ac3", "vist#0:0/h264"), a decoder ("dec:ac3"), a filter graph
// ("af#0:1", "fc#0"), an output stream ("aost#0:1/libmp3lame"), an encoder ("enc:mpeg4") and the output file
// ("out#0/avi"), each as "[name @ 0x55d8] " at the head of a line and behind one another. Its earlier
// versions printed the same lines under no name, or named the stream in their words ("corrupt decoded frame
// in stream 1"): "[in#0/avi @ 0x55d8]   Input stream #0:0 (video): 48 packets read" is 5.1's "  Input stream
// #0:0 (video): 48 packets read". The libraries' parts (readers, decoders, parsers) print under their own
// names in every version: "[ac3 @ 0x55e0] incomplete frame".

// The line without the own parts' names at its head; the libraries' parts' names stay.
std::string_view WithoutOwnPartNames(std::string_view line);

// The number of the input's stream that an own part's name at the line's head is about: "1" of
// "[aist#0:1/ac3 @ 0x55d8] [dec:ac3 @ 0x55e0] corrupt decoded frame"; empty where none is.
std::string OwnPartInputStream(std::string_view line);

// The line is printed under the name of the encoder's input file ("[in#0/mpegts @ 0x55d8] Error during
// demuxing: Input/output error"), where versions before 6.1 printed the file's name in the line itself.
bool IsInputFileLine(std::string_view line);

// The line is printed under a decoder's name ("[vist#0:0/h264 @ 0x55d8] [dec:h264 @ 0x55e0] Starting
// thread..."): the encoder is of version 7 or later, whose decoders run in threads of their own, ahead of
// what it writes.
bool IsDecoderLine(std::string_view line);

// The address of the input's name at the line's head: "0x55d8" of "[in#0 @ 0x55d8] CRC mismatch!" and of
// "[in#0/ogg @ 0x55d8] CRC mismatch!"; empty where the line is printed under no such name. 9.x prints its
// input's reader's lines under the input's name, "in#0" while it opens the input, as well as its own part's.
std::string InputNameAddress(std::string_view line);
// The line is printed under the input's name before its format is known: "[in#0 @ 0x55d8] ...".
bool IsUnformattedInputLine(std::string_view line);
