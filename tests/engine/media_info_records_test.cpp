/*
 * Checks the record that holds what is known of a media file, and the small functions that keep
 * its values in range. The first test fills, copies and clears a whole record; the others set a
 * few fields, call one function and compare the result. Common to them are the edges: counts
 * larger than the arrays, numbers larger than their fields, missing factors and pictures turned on
 * their side.
 */
#include "engine/media/media_info_records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A record with a value in every field, including the last slot of every array.
TVideoFileInfo FilledRecord()
{
    // Used both as the source of the copy and, built anew, as the measure that the source did not
    // change. The last slots are filled because a clear or copy that stops short of an array's end
    // would show there.
    TVideoFileInfo info;
    info.FileName = "/media/film.mkv";
    info.FileSize = 1234;
    info.Seconds = 5;
    info.Duration = 5000;
    info.DurationStr = "00:00:05.00";
    info.Start = 1;
    info.Format = "Matroska";
    info.FormatInfo = "info";
    info.OverallBitrate = 800;
    info.StreamsStr[MaxStreamLines - 1] = {true, "Stream #0:63"};
    TVideoStreamInfo& video = info.VideoStreams[MaxVideoStreams - 1];
    // The values go to the fields by position, so a field inserted or moved in the stream record
    // has to be followed here, and in the audio list below.
    video = {true,          "h264", "h264", "avc1", "High", "yuv420p", 1.78, "16:9",
             "Progressive", 1920,   1080,   2500,   25,     0.05,      250,  9999,
             "9.76 KB",     50,     "x264", 3,      90,     5000,      1.0,  "VFR"};
    TAudioStreamInfo& audio = info.AudioStreams[MaxAudioStreams - 1];
    audio = {true, "AAC", "mp4a-40-2", "aac", "LC", 48000,     2,  "2 channels", 16, 480000,
             128,  "CBR", "English",   -22,   8000, "7.81 KB", 40, "Lavc",       2,  10000};
    info.NumberOfAudioStreams = 48;
    info.NumberOfVideoStreams = 10;
    info.NumberOfDataStreams = 58;
    info.EncodedApplication = "Lavf";
    info.MediaInfoFull = "General...";
    return info;
}

// Clearing a copy leaves nothing of the earlier analysis in it, and the record it was copied from keeps all
// of its own, the strings of the last slots included.
TEST(MediaInfoRecords, ClearLeavesNothingOfAnEarlierAnalysis)
{
    const TVideoFileInfo source = FilledRecord();
    TVideoFileInfo info = source;
    ClearVideoFileInfo(info);
    EXPECT_EQ(info, TVideoFileInfo{});
    EXPECT_TRUE(info.AudioStreams[MaxAudioStreams - 1].CodecID.empty());
    EXPECT_EQ(info.AudioStreams[MaxAudioStreams - 1].DurationMs, 0);
    EXPECT_EQ(source, FilledRecord());
    EXPECT_EQ(source.AudioStreams[MaxAudioStreams - 1].Language, "English");
    EXPECT_EQ(source.StreamsStr[MaxStreamLines - 1].Str1, "Stream #0:63");
}

// The record keeps the count the file reports, which may exceed the slots there are. Loops over
// the arrays need the slot count instead: 12 video streams give MaxVideoStreams, while 1 stays 1.
TEST(MediaInfoRecords, SlotCountsNeverExceedTheArrays)
{
    TVideoFileInfo info;
    info.NumberOfVideoStreams = 12;
    info.NumberOfAudioStreams = 200;
    EXPECT_EQ(VideoStreamSlotCount(info), MaxVideoStreams);
    EXPECT_EQ(AudioStreamSlotCount(info), MaxAudioStreams);
    info.NumberOfVideoStreams = 1;
    info.NumberOfAudioStreams = 3;
    EXPECT_EQ(VideoStreamSlotCount(info), 1u);
    EXPECT_EQ(AudioStreamSlotCount(info), 3u);
}

// A value outside the field's range becomes the nearest limit and does not wrap: 70000 in 16 bits
// would otherwise turn into 4464, and 300 in 8 bits into 44.
TEST(MediaInfoRecords, NumbersSaturateInNarrowFields)
{
    uint32_t frames = 7;
    AssignClamped(frames, -1);
    EXPECT_EQ(frames, 0u);
    uint16_t width = 0;
    AssignClamped(width, 70000);
    EXPECT_EQ(width, 65535);
    uint8_t count = 0;
    AssignClamped(count, 300);
    EXPECT_EQ(count, 255);
    int32_t bitrate = 0;
    AssignClamped(bitrate, int64_t{5'000'000'000});
    EXPECT_EQ(bitrate, INT32_MAX);
    AssignClamped(count, 42.0);
    EXPECT_EQ(count, 42);
}

// The bitrate is in kbit/s, hence 2500000 bits over 23040000 pixels a second, about 0.109. With a
// factor of 0 nothing is computed and the earlier value stays, which also avoids a division by
// zero.
TEST(MediaInfoRecords, BitsPerPixelNeedsEveryFactor)
{
    TVideoStreamInfo video;
    video.Bitrate = 2500, video.Width = 1280, video.Height = 720, video.FPS = 25;
    UpdateBitsPerPixel(video);
    EXPECT_DOUBLE_EQ(video.BitsPerPixel, 2500000.0 / (1280.0 * 720 * 25));
    video.BitsPerPixel = 0.5;
    video.FPS = 0;
    UpdateBitsPerPixel(video);
    EXPECT_DOUBLE_EQ(video.BitsPerPixel, 0.5);
}

// A quarter turn swaps the sides of the picture shown; a turn is kept clockwise from 0 to 359 degrees.
TEST(MediaInfoRecords, RotationAndThePictureShown)
{
    // Degrees are rounded to whole ones and brought into one turn: 450 becomes 90 and -90 becomes
    // 270. 359.6 rounds to 360, which is kept as 0, and -0.4 gives 0 and not 359. NaN counts as no
    // turn.
    const std::pair<double, int16_t> rotations[] = {{90, 90},   {-90, 270}, {450.0, 90}, {89.6, 90},
                                                    {359.6, 0}, {-0.4, 0},  {NAN, 0}};
    for (const auto& [degrees, kept] : rotations)
        EXPECT_EQ(NormalisedRotation(degrees), kept) << degrees;
    TVideoStreamInfo video;
    video.Width = 640, video.Height = 360;
    for (const auto& [rotation, shown] :
         {std::pair{0, TPictureSize{640, 360}}, std::pair{90, TPictureSize{360, 640}},
          std::pair{180, TPictureSize{640, 360}}, std::pair{270, TPictureSize{360, 640}}}) {
        video.Rotation = static_cast<int16_t>(rotation);
        EXPECT_EQ(DisplayedPictureSize(video), shown) << rotation;
    }
}

// A quarter turn swaps the sides of the display aspect shown, as it does those of the picture.
TEST(MediaInfoRecords, TheDisplayAspectOfThePictureShown)
{
    struct Case
    {
        int16_t Rotation;
        const char* Stored;
        const char* Shown;
    };
    // A ratio without a colon stands for that number to one, so 1.85 turned is 1:1.85. An empty
    // text stays empty, and a half turn changes nothing.
    const Case cases[] = {{90, "16:9", "9:16"}, {270, "2.40:1", "1:2.40"}, {90, "1.85", "1:1.85"},
                          {90, "", ""},         {180, "16:9", "16:9"},     {0, "4:3", "4:3"}};
    for (const Case& c : cases) {
        TVideoStreamInfo video;
        video.Rotation = c.Rotation;
        video.DARStr = c.Stored;
        EXPECT_EQ(DisplayedAspectText(video), c.Shown) << c.Rotation << " " << c.Stored;
    }
}

} // namespace
