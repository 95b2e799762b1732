#include "engine/media/clock_jumps.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/mediainfo_analysis.h"
#include "heap_in_use.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

// A transport stream of a million pictures, each in a packet of its own a tick after the one before, whose
// clock jumps 25 hours after the first half of them: a read that kept a line for each packet held over a
// hundred megabytes. The read keeps what it needs of them, however many there are.
TEST(ClockJumps, AMillionPacketsAreReadKeepingNoneOfTheirLines)
{
    using test_media::Capture;
    using test_media::Quote;
    const std::string picture = test_media::Generated(
        "a thousand small pictures.ts",
        "-f lavfi -i color=c=gray:s=16x16:r=25:d=40 -c:v mpeg2video -g 1 -bf 0 -q:v 31");
    const std::string list = test_media::Folder() + "/a thousand times.txt";
    {
        std::ofstream lines(list);
        for (int i = 0; i < 1000; ++i)
            lines << "file " << Quote(picture) << "\n";
    }
    const std::string clip = test_media::Generated(
        "a million packets over 25 hours.ts", "-f concat -safe 0 -i " + Quote(list) + " -c copy -bsf:v " +
                                                  Quote("setts=ts=N+gte(N\\,500000)*8100000000"));
    // What ffprobe states of the file; a transport stream lists its stream under its program too.
    const auto probe = [&](const std::string& entries) {
        const std::string stated =
            Capture("ffprobe -v error -of csv=p=0 -show_entries " + entries + " " + Quote(clip));
        return stated.substr(0, stated.find_first_of(",\n"));
    };
    ASSERT_EQ(probe("format=format_name"), "mpegts");
    ASSERT_EQ(probe("stream=codec_name"), "mpeg2video");
    ASSERT_EQ(probe("stream=nb_read_packets -count_packets"), "1000000");
    ASSERT_NEAR(std::atof(probe("format=duration").c_str()), 25 * 3600, 20);

    // The file as the analysis finds it before the read: the encoder's report and the library's values.
    TVideoFileInfo info;
    info.FileName = clip;
    info.FileSize = static_cast<int64_t>(std::filesystem::file_size(clip));
    const std::optional<std::vector<std::string>> report = ReadFFmpegReport(clip, test_media::FFmpegPath());
    ASSERT_TRUE(report);
    ParseFFmpegReport(*report, info);
    GetMediaInfoFileInfo(clip, test_media::MediaInfoLibrary(), info);
    ASSERT_TRUE(StatesTooLongForItsBytes(info));

    const size_t growth =
        MostHeapGrowthDuring([&] { LayClockJumpsEndToEnd(clip, test_media::FFmpegPath(), info); });
    // The pictures laid end to end: a million ticks of 1/90000 s, some 11 s.
    EXPECT_TRUE(info.ClockJumps);
    EXPECT_NEAR(info.Duration, 1'000'000 / 90.0, 200);
    EXPECT_LT(growth, 4u << 20) << "bytes held at most while the file was read";
}
