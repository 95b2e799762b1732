#include "engine/progress/encoder_error_lines.h"
#include "engine/progress/input_damage_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A single corrupt frame of a stream at the very end, on an output as long as the input, is the stream's
// last frame stored short: no damage. The same note before more of the output was written, a second note
// of the stream, a note of another kind or a much shorter output are.
TEST(EncoderErrorLines, DamageJudgedOverAWholePass)
{
    const std::string progress = "frame=  100 fps=0.0 q=10.0 size=     100kB time=00:00:0";
    const std::string end =
        "frame=  100 fps=0.0 q=10.0 Lsize=     197kB time=00:00:10.00 bitrate= 403.0kbits/s";
    const std::string lastAudioFrame = "/in/a.avi: corrupt decoded frame in stream 1";
    struct Case
    {
        const char* What;
        std::vector<std::string> Lines;
        bool Damaged;
    };
    const Case cases[] = {
        {"nothing noted", {progress + "5.00", end}, false},
        {"a short last frame", {progress + "9.96", lastAudioFrame, end}, false},
        {"a frame in the middle", {lastAudioFrame, progress + "5.00", end}, true},
        {"two frames of a stream", {progress + "9.96", lastAudioFrame, lastAudioFrame, end}, true},
        {"a cut file", {"[matroska,webm @ 0x1] File ended prematurely", end}, true},
    };
    TVideoFileInfo input;
    input.Duration = 10000;
    input.VideoStreams[0].FPS = 25;
    for (const Case& c : cases) {
        TInputDamageWatch watch("/in/a.avi", "/out/a.unfinished.avi");
        for (const std::string& line : c.Lines)
            watch.ReadLine(line);
        EXPECT_EQ(watch.Damaged(input), c.Damaged) << c.What;
    }
    TInputDamageWatch shorter("/in/a.avi", "/out/a.unfinished.avi");
    shorter.ReadLine(lastAudioFrame);
    shorter.ReadLine(end);
    input.Duration = 20000; // the input promised more than the output holds
    EXPECT_TRUE(shorter.Damaged(input));
}
