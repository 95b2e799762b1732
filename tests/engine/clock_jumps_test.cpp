#include "engine/media/clock_jumps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Shape
{
    const char* What;
    std::string Demuxer;
    int64_t FileSize;
    double Seconds;
    int32_t SoundKbits; // 0: no sound
    double Fps;         // 0: no pictures
    bool TooLong;
};

TVideoFileInfo Record(const Shape& shape)
{
    TVideoFileInfo info;
    info.Demuxer = shape.Demuxer;
    info.FileSize = shape.FileSize;
    info.Duration = shape.Seconds * 1000;
    if (shape.Fps > 0) {
        info.NumberOfVideoStreams = 1;
        info.VideoStreams[0].FPS = shape.Fps;
    }
    if (shape.SoundKbits > 0) {
        info.NumberOfAudioStreams = 1;
        info.AudioStreams[0].Bitrate = shape.SoundKbits;
    }
    return info;
}

} // namespace

// A file is stated too long for its bytes where they fall far below what its streams take over the length
// stated: the sound's bitrate, and a transport stream's packet for each picture. Only a transport or program
// stream, whose clock may jump, is weighed so.
TEST(ClockJumps, AFileStatedTooLongForItsBytes)
{
    const Shape shapes[] = {
        {"6 s of pictures and sound over an hour's clock", "mpegts", 4'224'736, 3606, 384, 25, true},
        {"the same without the jump", "mpegts", 4'224'736, 6, 384, 25, false},
        {"pictures alone over an hour's clock", "mpegts", 3'800'000, 3606, 0, 25, true},
        {"sound alone over an hour's clock, in a program stream", "mpeg", 300'000, 3606, 384, 0, true},
        {"three hours of small pictures at 1 fps", "mpegts", 2'100'000, 10'800, 0, 1, false},
        {"three hours of small pictures and thin sound", "mpegts", 60'000'000, 10'800, 32, 25, false},
        {"an hour's Matroska file as small", "matroska,webm", 4'224'736, 3606, 384, 25, false},
        {"a stream of unknown length", "mpegts", 4'224'736, 0, 384, 25, false},
    };
    for (const Shape& shape : shapes)
        EXPECT_EQ(StatesTooLongForItsBytes(Record(shape)), shape.TooLong) << shape.What;
}
