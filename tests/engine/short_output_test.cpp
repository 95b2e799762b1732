#include "engine/progress/short_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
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

// The input as an analysis without the MediaInfo library has it: the streams' own lengths unknown.
TVideoFileInfo InputOfTheEncoder()
{
    TVideoFileInfo input = Input();
    input.VideoStreams[0].DurationMs = 0;
    input.AudioStreams[0].DurationMs = 0;
    input.AudioStreams[1].DurationMs = 0;
    return input;
}

TOutputLengths Output(std::optional<double> video, std::optional<double> audio)
{
    TOutputLengths output;
    output.Video = video;
    output.Audio = audio;
    output.FrameSeconds = video ? std::optional(0.04) : std::nullopt;
    return output;
}

bool Short(const TVideoFileInfo& input, const TOutputLengths& output, const TEncoderParams& params = {})
{
    return OutputShortfall(input, output, params).has_value();
}

} // namespace

// The encoder's rounding allows a tenth of a second, or a frame of the input or the output where that is
// longer; a stream shorter by more holds only part of its input.
TEST(ShortOutput, ToleranceAtItsEdge)
{
    struct Case
    {
        const char* What;
        std::function<void(TVideoFileInfo& input, TOutputLengths& output)> Tweak;
        double VideoSeconds;
        bool Short;
    };
    const Case cases[] = {
        {"as long", {}, 8.0, false},
        {"longer", {}, 8.4, false},
        {"a tenth short, within a 25 fps frame's rounding", {}, 7.91, false},
        {"over a tenth short", {}, 7.89, true},
        {"a 5 fps frame short",
         [](TVideoFileInfo& i, TOutputLengths& o) {
             i.VideoStreams[0].FPS = 5;
             o.FrameSeconds = 0.2;
         },
         7.81, false},
        {"over a 5 fps frame short", [](TVideoFileInfo& i, TOutputLengths&) { i.VideoStreams[0].FPS = 5; },
         7.79, true},
        {"an output written at 5 fps", [](TVideoFileInfo&, TOutputLengths& o) { o.FrameSeconds = 0.2; }, 7.81,
         false},
        {"a second short", {}, 7.0, true},
        {"an input whose length the encoder estimated",
         [](TVideoFileInfo& i, TOutputLengths&) { i.DurationEstimated = true; }, 4.0, false},
        // A frame's rounding never lets a good part of a short clip go: two pictures at 1 fps, one lost.
        {"half of a clip of two pictures at 1 fps",
         [](TVideoFileInfo& i, TOutputLengths& o) {
             i.VideoStreams[0].FPS = 1;
             i.VideoStreams[0].DurationMs = 2000;
             o.FrameSeconds = 1;
             o.Audio.reset();
             i.NumberOfAudioStreams = 0;
         },
         1.0, true},
        {"a clip of two pictures at 1 fps",
         [](TVideoFileInfo& i, TOutputLengths& o) {
             i.VideoStreams[0].FPS = 1;
             i.VideoStreams[0].DurationMs = 2000;
             o.FrameSeconds = 1;
         },
         2.0, false},
    };
    for (const Case& c : cases) {
        TVideoFileInfo input = Input();
        TOutputLengths output = Output(c.VideoSeconds, 8.0);
        if (c.Tweak)
            c.Tweak(input, output);
        EXPECT_EQ(Short(input, output), c.Short) << c.What;
    }
}

// Each stream of the output is held against what it keeps of the input: the pictures against the input's
// pictures, the sound against the audio track it carries, however long the other stream is; without the
// streams' own lengths, the output's longest stream against the input's length.
TEST(ShortOutput, EachStreamHeldAgainstWhatItKeeps)
{
    TEncoderParams secondTrack;
    secondTrack.Advanced = {"-map", "0:0", "-map", "0:2"};
    struct Case
    {
        const char* What;
        TVideoFileInfo Input;
        TOutputLengths Output;
        TEncoderParams Params;
        bool Short;
    };
    TVideoFileInfo declaredLonger = InputOfTheEncoder();
    declaredLonger.Duration = 4800;
    declaredLonger.DeclaredDurationMs = 8000;
    TVideoFileInfo unknownLength = InputOfTheEncoder();
    unknownLength.Duration = 0;
    const Case cases[] = {
        {"the second track whole", Input(), Output(8.0, 6.0), secondTrack, false},
        {"the first track at the second's length", Input(), Output(8.0, 6.0), {}, true},
        {"the second track short", Input(), Output(8.0, 5.0), secondTrack, true},
        {"sound whose times were lost beside whole pictures", Input(), Output(8.0, 1.84), {}, true},
        {"pictures short beside whole sound", Input(), Output(6.5, 8.0), {}, true},
        {"the pictures alone", Input(), Output(8.0, std::nullopt), {}, false},
        {"the pictures alone, short", Input(), Output(7.0, std::nullopt), {}, true},
        {"the sound alone", Input(), Output(std::nullopt, 8.0), {}, false},
        {"the encoder's input, whole", InputOfTheEncoder(), Output(8.0, 7.95), {}, false},
        {"the encoder's input, short", InputOfTheEncoder(), Output(6.0, 6.0), {}, true},
        {"the encoder's input, the sound dropped", InputOfTheEncoder(), Output(6.0, std::nullopt), {}, false},
        {"a container that states more than the encoder found", declaredLonger, Output(4.8, 4.8), {}, true},
        {"an input of unknown length", unknownLength, Output(1.0, 1.0), {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Short(c.Input, c.Output, c.Params), c.Short) << c.What;
}

// The user's parameters that may shorten the output (a time, size or frame limit, a filter, a sync that
// drops frames) leave it unjudged; others do not.
TEST(ShortOutput, TheUsersOwnShorteningIsNoDamage)
{
    for (const char* option :
         {"-t", "-to", "-ss", "-sseof", "-fs", "-frames:v", "-vframes", "-aframes", "-dframes", "-shortest",
          "-vf", "-filter:v", "-af", "-filter_complex", "-lavfi", "-vsync", "-fps_mode"}) {
        TEncoderParams limited;
        limited.Additional = {option, "trim=duration=3"};
        EXPECT_FALSE(Short(Input(), Output(3.0, 3.0), limited)) << option;
    }
    for (const char* option : {"-b:v", "-g", "-aspect"}) {
        TEncoderParams other;
        other.Additional = {option, "5"};
        EXPECT_TRUE(Short(Input(), Output(3.0, 3.0), other)) << option;
    }
}

// Where an input's last picture is held past the last one its demuxer hands on (a screen recording's Ogg
// stream), the output's pictures are held against where those end; its sound, against the sound's length.
TEST(ShortOutput, PicturesHeldPastTheLastOneHandedOnAreNoShortfall)
{
    // 5.1 s of a stream whose pictures end at 3.6 s, with sound as long.
    TVideoFileInfo input = Input();
    input.Demuxer = "ogg";
    input.Duration = 5100;
    input.VideoStreams[0].FPS = 10;
    input.VideoStreams[0].DurationMs = 5100;
    input.AudioStreams[0].DurationMs = 5100;
    TVideoFileInfo unstated = input;
    unstated.VideoStreams[0].DurationMs = 0;
    unstated.AudioStreams[0].DurationMs = 0;
    unstated.NumberOfAudioStreams = 0;
    struct Case
    {
        const char* What;
        const TVideoFileInfo& Input;
        TOutputLengths Output;
        std::optional<double> PicturesEnd;
        bool Short;
    };
    const Case cases[] = {
        {"every picture and all the sound", input, Output(3.6, 5.1), 3.6, false},
        {"within a frame of the pictures' end", input, Output(3.55, 5.1), 3.6, false},
        {"pictures lost", input, Output(3.0, 5.1), 3.6, true},
        {"sound lost", input, Output(3.6, 4.0), 3.6, true},
        {"where the pictures end unknown", input, Output(3.6, 5.1), std::nullopt, true},
        {"pictures alone, no stream's length stated", unstated, Output(3.6, std::nullopt), 3.6, false},
        {"pictures alone, lost", unstated, Output(3.0, std::nullopt), 3.6, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutputShortfall(c.Input, c.Output, {}, c.PicturesEnd).has_value(), c.Short) << c.What;
    EXPECT_TRUE(StatesAHeldLastPicture(input));
    TVideoFileInfo avi = input;
    avi.Demuxer = "avi";
    EXPECT_FALSE(StatesAHeldLastPicture(avi));
}

// Pictures that run past the input's by more than the encoder's rounding at their two ends (a tenth of a
// second each, or a frame where that is longer) are no plain success: a slideshow's last picture held for as
// long as those before it. Where the input states no length of its pictures, its own length counts; where
// the length is unknown, estimated or left to the user's parameters, no judgement.
TEST(ShortOutput, PicturesRunningPastTheInputsAreFound)
{
    TEncoderParams filtered;
    filtered.Additional = {"-vf", "tpad=stop=50"};
    TVideoFileInfo estimated = Input();
    estimated.DurationEstimated = true;
    TVideoFileInfo unknownLength = InputOfTheEncoder();
    unknownLength.Duration = 0;
    struct Case
    {
        const char* What;
        TVideoFileInfo Input;
        TOutputLengths Output;
        TEncoderParams Params;
        bool Overrun;
    };
    const Case cases[] = {
        {"as long", Input(), Output(8.0, 8.0), {}, false},
        {"a tenth at each end longer", Input(), Output(8.19, 8.0), {}, false},
        {"more than a tenth at each end longer", Input(), Output(8.21, 8.0), {}, true},
        {"a 5 fps frame at each end longer",
         [] {
             TVideoFileInfo input = Input();
             input.VideoStreams[0].FPS = 5;
             return input;
         }(),
         Output(8.39, 8.0),
         {},
         false},
        {"the last picture held 2.4 s", Input(), Output(10.4, 8.0), {}, true},
        {"pictures beginning with sound half a second ahead of them",
         [] {
             TVideoFileInfo input = Input();
             input.AudioStreams[0].VideoDelay = -500;
             return input;
         }(),
         Output(8.6, 8.5),
         {},
         false},
        {"longer than the file's length", InputOfTheEncoder(), Output(8.5, 8.0), {}, true},
        {"within the file's length", InputOfTheEncoder(), Output(8.15, 8.0), {}, false},
        {"no pictures", Input(), Output(std::nullopt, 12.0), {}, false},
        {"an estimated length", estimated, Output(10.4, 8.0), {}, false},
        {"an unknown length", unknownLength, Output(10.4, 8.0), {}, false},
        {"the user's filter", Input(), Output(10.4, 8.0), filtered, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PicturesOverrun(c.Input, c.Output, c.Params).has_value(), c.Overrun) << c.What;
}

// What the encoder took of the streams is held against what the input states of them. Where the reader
// complained, every picture the input counts (less the packets that hold none) and its sound to 20 ms; where
// nothing complained, a count of a table of samples, by more than a picture (an empty packet read is none),
// and the sound's length, by more than a tenth of a second, less the silence its edit list begins it with.
// An output without pictures, or of sound alone, is weighed by its sound, to 20 ms where the reader
// complained, though the file's length is only estimated. The user's parameters that may shorten the output
// leave it unjudged.
TEST(ShortOutput, TheStreamsAreHeldAgainstWhatTheInputStates)
{
    // 8 s at 25 fps of an MP4 file, 200 pictures listed, and 44.1 kHz sound.
    TVideoFileInfo mp4 = Input();
    mp4.Demuxer = "mov,mp4,m4a,3gp,3g2,mj2";
    mp4.VideoStreams[0].Frames = 200;
    mp4.AudioStreams[0].SamplingRate = 44100;
    TVideoFileInfo matroska = mp4;
    matroska.Demuxer = "matroska,webm";
    TVideoFileInfo lateSound = mp4;
    lateSound.AudioStreams[0].SilentLeadMs = 500;
    TVideoFileInfo estimated = mp4;
    estimated.DurationEstimated = true;
    // An MP3's sound, its length estimated from its bitrate.
    TVideoFileInfo soundAlone = estimated;
    soundAlone.Demuxer = "mp3";
    soundAlone.NumberOfVideoStreams = 0;
    soundAlone.VideoStreams[0] = {};
    const auto taken = [](std::optional<long> pictures, std::optional<long> packets, double seconds,
                          bool complained = false) {
        TWhatWasTaken taken;
        taken.ReaderComplained = complained;
        taken.Pictures = pictures;
        taken.PicturePackets = packets;
        taken.SoundSamples[1] = std::lround(seconds * 44100);
        return taken;
    };
    TWhatWasTaken pictureless = taken(199, 200, 8.0, true);
    pictureless.PicturelessPackets = 1;
    TEncoderParams trimmed;
    trimmed.Additional = {"-t", "4"};
    TEncoderParams noPictures;
    noPictures.VideoCodec = {"-vn"};
    struct Case
    {
        const char* What;
        const TVideoFileInfo& Input;
        TWhatWasTaken Taken;
        TEncoderParams Params;
        bool Lost;
        long EmptyPackets = 0;
    };
    const Case cases[] = {
        {"all of it", mp4, taken(200, 200, 8.0), {}, false},
        {"a picture the table lists not read", mp4, taken(199, 199, 8.0), {}, false},
        {"a second of pictures the table lists not read", mp4, taken(175, 175, 8.0), {}, true},
        {"pictures read that decode to none of their own", mp4, taken(180, 200, 8.0), {}, false},
        {"a second of pictures the table lists read empty", mp4, taken(175, 200, 8.0), {}, true, 25},
        {"a second of pictures no table lists", matroska, taken(175, 175, 8.0), {}, false},
        {"a tenth of a second of sound", mp4, taken(200, 200, 7.9), {}, false},
        {"half a second of sound", mp4, taken(200, 200, 7.5), {}, true},
        {"sound begun half a second late", lateSound, taken(200, 200, 7.5), {}, false},
        {"sound of an estimated length", estimated, taken(200, 200, 7.0), {}, false},
        {"a picture behind the reader's complaint", mp4, taken(199, 200, 8.0, true), {}, true},
        {"a packet without a picture behind it", mp4, pictureless, {}, false},
        {"50 ms of sound behind it", mp4, taken(200, 200, 7.95, true), {}, true},
        // A picture stream the output leaves out is read, not decoded: the summary counts its packets.
        {"no pictures kept, all the sound behind it", mp4, taken(1, 1, 8.0, true), noPictures, false},
        {"no pictures kept, 50 ms of sound behind it", mp4, taken(1, 1, 7.95, true), noPictures, true},
        {"sound alone, 50 ms behind it", soundAlone, taken(std::nullopt, std::nullopt, 7.95, true), {}, true},
        {"the user's own time limit", mp4, taken(100, 100, 4.0), trimmed, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LossInTheStreams(c.Input, c.Params, c.Taken, c.EmptyPackets).has_value(), c.Lost) << c.What;
}

// A reader that stopped with more than a tenth of the file unread lost what the output lacks of the length
// the file declares; where the file declares none, the bytes alone tell. A file read to its end, or whose
// output is as long as it declares (data after the streams' own), is no such loss.
TEST(ShortOutput, AReaderThatStoppedEarlyLostWhatTheOutputLacks)
{
    TVideoFileInfo input = Input();
    input.FileSize = 1000000;
    TVideoFileInfo undeclared = input;
    undeclared.DurationEstimated = true;
    const auto read = [](int64_t bytes) {
        TWhatWasTaken taken;
        taken.BytesRead = bytes;
        return taken;
    };
    struct Case
    {
        const char* What;
        const TVideoFileInfo& Input;
        TOutputLengths Output;
        TWhatWasTaken Taken;
        bool Stopped;
    };
    const Case cases[] = {
        {"a third read, a third out", input, Output(2.7, 2.7), read(340000), true},
        {"nine tenths read, nine tenths out", input, Output(7.2, 7.2), read(910000), false},
        {"read with what came again after a seek", input, Output(8.0, 8.0), read(1200000), false},
        {"a third read, all of it out", input, Output(8.0, 8.0), read(340000), false},
        {"a third read of a length only estimated", undeclared, Output(2.7, 2.7), read(340000), true},
        {"nothing counted", input, Output(2.7, 2.7), {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReaderStoppedEarly(c.Input, c.Output, {}, c.Taken).has_value(), c.Stopped) << c.What;
}

// Sound read back as a reader lays out its packets that plays past the input's by more than a tenth of a
// second at each end runs long; read no such way, it is not judged.
TEST(ShortOutput, SoundPlayingPastTheInputsIsFound)
{
    const auto plays = [](std::optional<double> seconds) {
        TOutputLengths output = Output(8.0, 8.0);
        output.SoundPlays = seconds;
        return output;
    };
    EXPECT_TRUE(SoundOverrun(Input(), plays(16.04), {}).has_value());
    EXPECT_TRUE(SoundOverrun(Input(), plays(8.25), {}).has_value());
    EXPECT_FALSE(SoundOverrun(Input(), plays(8.15), {}).has_value());
    EXPECT_FALSE(SoundOverrun(Input(), plays(std::nullopt), {}).has_value());
    EXPECT_FALSE(SoundOverrun(InputOfTheEncoder(), plays(8.15), {}).has_value());
    EXPECT_TRUE(SoundOverrun(InputOfTheEncoder(), plays(16.04), {}).has_value());
}
