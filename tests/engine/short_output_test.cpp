#include "engine/progress/short_output.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// 8 s at 25 fps with two audio tracks, the second (stream 2) 6 s long.
TVideoFileInfo Input()
{
    TVideoFileInfo input;
    input.Duration = 8000;
    input.NumberOfVideoStreams = 1;
    input.VideoStreams[0].FPS = 25;
    input.VideoStreams[0].DurationMs = 8000;
    input.NumberOfAudioStreams = 2;
    input.AudioStreams[0].StreamIndex = 1;
    input.AudioStreams[0].DurationMs = 8000;
    input.AudioStreams[1].StreamIndex = 2;
    input.AudioStreams[1].DurationMs = 6000;
    return input;
}

TVideoFileInfo Output(double seconds, bool video = true, bool audio = true)
{
    TVideoFileInfo output;
    output.Duration = seconds * 1000;
    output.NumberOfVideoStreams = video ? 1 : 0;
    output.VideoStreams[0].FPS = video ? 25 : 0;
    output.NumberOfAudioStreams = audio ? 1 : 0;
    return output;
}

} // namespace

// The encoder's rounding allows a tenth of a second, or a frame of the input or the output where that is
// longer; an output shorter by more holds only part of its input.
TEST(ShortOutput, ToleranceAtItsEdge)
{
    struct Case
    {
        const char* What;
        std::function<void(TVideoFileInfo& input, TVideoFileInfo& output)> Tweak;
        double OutputSeconds;
        bool Short;
    };
    const Case cases[] = {
        {"as long", {}, 8.0, false},
        {"longer", {}, 8.4, false},
        {"a tenth short, within a 25 fps frame's rounding", {}, 7.91, false},
        {"over a tenth short", {}, 7.89, true},
        {"a 5 fps frame short",
         [](TVideoFileInfo& i, TVideoFileInfo& o) { i.VideoStreams[0].FPS = o.VideoStreams[0].FPS = 5; },
         7.81, false},
        {"over a 5 fps frame short", [](TVideoFileInfo& i, TVideoFileInfo&) { i.VideoStreams[0].FPS = 5; },
         7.79, true},
        {"an output written at 5 fps", [](TVideoFileInfo&, TVideoFileInfo& o) { o.VideoStreams[0].FPS = 5; },
         7.81, false},
        {"a second short", {}, 7.0, true},
        {"nothing", {}, 0, true},
        {"an input of unknown length", [](TVideoFileInfo& i, TVideoFileInfo&) { i.Duration = 0; }, 1.0,
         false},
        {"an input whose container states more than the encoder found",
         [](TVideoFileInfo& i, TVideoFileInfo&) {
             i.Duration = 4800;
             i.DeclaredDurationMs = 8000;
         },
         4.8, true},
        {"an input whose length the encoder estimated",
         [](TVideoFileInfo& i, TVideoFileInfo&) { i.DurationEstimated = true; }, 4.0, false},
    };
    for (const Case& c : cases) {
        TVideoFileInfo input = Input();
        TVideoFileInfo output = Output(c.OutputSeconds);
        if (c.Tweak)
            c.Tweak(input, output);
        EXPECT_EQ(OutputFallsShort(input, output, {}), c.Short) << c.What;
    }
}

// An output that keeps part of its input is held against that part: the audio track it carries, the
// pictures alone; the user's parameters that limit the output's time leave it unjudged.
TEST(ShortOutput, HeldAgainstWhatItKeeps)
{
    TEncoderParams secondTrack;
    secondTrack.Advanced = {"-map", "0:0", "-map", "0:2"};
    EXPECT_FALSE(OutputFallsShort(Input(), Output(6.0, false), secondTrack));
    EXPECT_TRUE(OutputFallsShort(Input(), Output(6.0, false), {}));
    EXPECT_TRUE(OutputFallsShort(Input(), Output(5.0, false), secondTrack));
    EXPECT_FALSE(OutputFallsShort(Input(), Output(8.0, true, false), {}));
    EXPECT_TRUE(OutputFallsShort(Input(), Output(7.0, true, false), {}));

    TVideoFileInfo unknownPictures = Input();
    unknownPictures.VideoStreams[0].DurationMs = 0;
    EXPECT_FALSE(OutputFallsShort(unknownPictures, Output(1.0, true, false), {}));

    for (const char* limit : {"-t", "-to", "-ss", "-fs", "-frames:v", "-vframes", "-shortest"}) {
        TEncoderParams limited;
        limited.Additional = {limit, "5"};
        EXPECT_FALSE(OutputFallsShort(Input(), Output(5.0), limited)) << limit;
    }
}
