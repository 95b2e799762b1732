#include "engine/progress/missing_pictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

// The encoder's summary of what it read, line by line: the pictures it took of a picture stream (decoded, or
// the packets of a stream it copies) and the sound samples it decoded of a sound stream; nothing of another
// line.
TEST(MissingPictures, WhatTheSummaryCounts)
{
    struct Case
    {
        const char* Line;
        std::optional<long> Pictures;
        std::optional<std::pair<int, long>> Samples;
    };
    const Case cases[] = {
        {"  Input stream #0:0 (video): 50 packets read (96597 bytes); 48 frames decoded; ", 48, std::nullopt},
        {"Input stream #0:0 (video): 50 packets read (96597 bytes); 48 frames decoded; ", 48, std::nullopt},
        {"  Input stream #0:1 (video): 49 packets read (120237 bytes); ", 49, std::nullopt},
        {"  Input stream #0:0 (video): 0 packets read (0 bytes); 0 frames decoded; ", 0, std::nullopt},
        {"  Input stream #0:1 (audio): 77 packets read (16092 bytes); 77 frames decoded (88704 samples); ",
         std::nullopt, std::pair(1, 88704L)},
        {"  Input stream #0:2 (audio): 86 packets read (17171 bytes); ", std::nullopt, std::nullopt},
        {"  Output stream #0:0 (video): 49 frames encoded; 49 packets muxed (48813 bytes); ", std::nullopt,
         std::nullopt},
        {"  Total: 126 packets (69433 bytes) demuxed", std::nullopt, std::nullopt},
        // Since 6.1 under the input's name, with its decoding errors counted.
        {"[in#0/avi @ 0x55d8]   Input stream #0:0 (video): 50 packets read (96597 bytes); 48 frames decoded; "
         "0 decode errors; ",
         48, std::nullopt},
        {"[in#0/matroska,webm @ 0x55d8]   Input stream #0:1 (audio): 49 packets read (9408 bytes); 46 frames "
         "decoded; 0 decode errors (52992 samples); ",
         std::nullopt, std::pair(1, 52992L)},
        {"frame=   50 fps=0.0 q=-1.0 Lsize=     119kB time=00:00:02.01", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PicturesTaken(c.Line), c.Pictures) << c.Line;
        EXPECT_EQ(SoundSamplesTaken(c.Line), c.Samples) << c.Line;
    }
    EXPECT_EQ(PicturePacketsRead(cases[0].Line), 50);
    EXPECT_EQ(PicturePacketsRead(cases[4].Line), std::nullopt);
}

// What the reader read of the input's file, as it counts it when it lets the file go; nothing of the count
// of what was written, nor of another line.
TEST(MissingPictures, TheBytesTheReaderRead)
{
    EXPECT_EQ(InputBytesRead("[AVIOContext @ 0x55d8] Statistics: 1245184 bytes read, 1 seeks"), 1245184);
    EXPECT_EQ(InputBytesRead("[AVIOContext @ 0x55d9] Statistics: 40600 bytes written, 1 seeks, 1 writeouts"),
              std::nullopt);
    EXPECT_EQ(InputBytesRead("[AVIOContext @ 0x55d8] Statistics: many bytes read, 1 seeks"), std::nullopt);
    EXPECT_EQ(InputBytesRead("  Total: 202 packets (1213413 bytes) demuxed"), std::nullopt);
}
