#include "engine/encoder_error_lines.h"

#include <gtest/gtest.h>

// The lines the encoder prints for inputs cut short or damaged, as this encoder version prints them for
// truncated Matroska, MP4, MPEG, AVI and transport stream files; a description line of the input, and a
// file named like a message, are no report.
TEST(EncoderErrorLines, InputDamage)
{
    const std::string input = "/in/Packet corrupt.mkv";
    const std::pair<const char*, bool> lines[] = {
        {"[matroska,webm @ 0x5587a52c98c0] File ended prematurely", true},
        {"[mov,mp4,m4a,3gp,3g2,mj2 @ 0x5612] stream 0, offset 0x103ed: partial file", true},
        {"[mpeg @ 0x55ee63a24900] Packet corrupt (stream = 1, dts = 397920).", true},
        {"/in/cut.ts: corrupt decoded frame in stream 0", true},
        {"/in/cut.mpg: corrupt input packet in stream 1", true},
        {"Error while decoding stream #0:1: Invalid data found when processing input", true},
        {"[avi @ 0x1] Truncating packet of size 4096 to 1201", true},
        {"    comment         : File ended prematurely", false},
        {"Input #0, matroska,webm, from '/in/Packet corrupt.mkv':", false},
        {"[mpeg4 @ 0x55c86d2e7780] too many threads/slices (4), reducing to 3", false},
    };
    for (const auto& [line, damage] : lines)
        EXPECT_EQ(IsEncoderInputDamage(line, input, "/out/a.avi"), damage) << line;
}
