// Rates the encoder would not take as the file has them, or that nothing states: the automatic settings
// give the encoder what it takes, and the output holds the whole input.

#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::Probe;
using real_media::Seconds;
using real_media::WriteAll;
using test_media::Capture;
using test_media::Quote;
using test_media::ReadAll;

// Two seconds of a stereo tone at the sampling rate in a WAVE file of 16-bit samples.
std::string WaveAt(const std::string& hertz)
{
    return test_media::Generated("tone " + hertz + " Hz.wav", "-f lavfi -i sine=frequency=440:sample_rate=" +
                                                                  hertz + ":duration=2 -ac 2 -c:a pcm_s16le");
}

uint32_t LittleEndian(const std::string& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The field of that size at the offset, written with its most significant byte first.
void ToBigEndian(std::string& bytes, size_t at, size_t size)
{
    std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
}

// The 8 kHz stereo tone as a big-endian WAVE file ("RIFX"), as some sound tools write it: every number of
// its header and every sample with its most significant byte first. The MediaInfo library reads no sampling
// rate of it; the encoder reads it whole.
std::string BigEndianWave()
{
    std::string bytes = ReadAll(WaveAt("8000"));
    bytes.replace(0, 4, "RIFX");
    ToBigEndian(bytes, 4, 4);
    for (size_t chunk = 12; chunk + 8 <= bytes.size();) {
        const std::string id = bytes.substr(chunk, 4);
        const size_t size = LittleEndian(bytes, chunk + 4, 4);
        ToBigEndian(bytes, chunk + 4, 4);
        const size_t data = chunk + 8;
        if (id == "fmt ") {
            for (const auto& [offset, width] : {std::pair(0, 2), std::pair(2, 2), std::pair(4, 4),
                                                std::pair(8, 4), std::pair(12, 2), std::pair(14, 2)})
                ToBigEndian(bytes, data + offset, width);
        } else if (id == "data") {
            for (size_t sample = data; sample + 2 <= data + size && sample + 2 <= bytes.size(); sample += 2)
                ToBigEndian(bytes, sample, 2);
        }
        chunk = data + size + size % 2;
    }
    const std::string file = test_media::Folder() + "/big-endian 8 kHz.wav";
    WriteAll(file, bytes);
    return file;
}

} // namespace

// Automatic sound settings give the encoder a rate and a bitrate it takes: WMA, whose encoder fails on sound
// above 48 kHz rather than choose a rate, is written at 48 kHz from 88.2 and 96 kHz sound; a big-endian WAVE
// file, of which only the encoder's report states the rate (8 kHz), becomes MPEG sound at a bitrate the MP2
// encoder takes at the 16 kHz it writes it at. Each output is as long as its input.
TEST_F(RealMediaRun, AutomaticSoundSettingsSuitTheEncoder)
{
    const auto wma = [](int32_t codec) { return [codec](EncoderSettings& s) { s.Audio.Codec = codec; }; };
    const auto mpeg = [](int32_t version) {
        return [version](EncoderSettings& s) {
            s.OutputFormat = ofMpg;
            s.Mpg.MpegVersion = version;
        };
    };
    struct Case
    {
        std::string Clip;
        std::string Name;
        std::function<void(EncoderSettings&)> Set;
        const char* Extension;
        const char* Sound; // the output's, as ffprobe gives it
    };
    const std::string bigEndian = BigEndianWave();
    ASSERT_NE(Capture(Quote(test_media::FFmpegPath()) + " -hide_banner -i " + Quote(bigEndian) + " 2>&1")
                  .find("8000 Hz, stereo"),
              std::string::npos);
    const Case cases[] = {
        {WaveAt("96000"), "96 kHz into wma 1.wav", wma(ItemIndex::AudioCodecWma1), ".avi", "wmav1,48000\n"},
        {WaveAt("88200"), "88.2 kHz into wma 1.wav", wma(ItemIndex::AudioCodecWma1), ".avi", "wmav1,48000\n"},
        {WaveAt("96000"), "96 kHz into wma 2.wav", wma(ItemIndex::AudioCodecWma2), ".avi", "wmav2,48000\n"},
        {WaveAt("88200"), "88.2 kHz into wma 2.wav", wma(ItemIndex::AudioCodecWma2), ".avi", "wmav2,48000\n"},
        {bigEndian, "big-endian into mpeg-1.wav", mpeg(0), ".mpg", "mp2,16000\n"},
        {bigEndian, "big-endian into mpeg-2.wav", mpeg(1), ".mpg", "mp2,16000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, c.Name, c.Clip, c.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / c.Name).replace_extension(c.Extension).string();
        EXPECT_EQ(Probe(output, "stream=codec_name,sample_rate -select_streams a"), c.Sound);
        EXPECT_NEAR(real_media::DecodedSoundSeconds(output), 2.0, 0.1);
    }
}

// A clip whose file states no rate of its pictures, two of them at 0 and 1 s of a Windows Media file of
// 2 s, comes out whole among healthy clips: both pictures over 2 s, and Done.
TEST_F(RealMediaRun, AClipOfTwoPicturesWithoutAStatedRateKeepsBoth)
{
    const std::string twoPictures = test_media::Generated(
        "two pictures.wmv", "-f lavfi -i testsrc=size=84x33:rate=1 -frames:v 2 -c:v msmpeg4 -r 1");
    ASSERT_EQ(Probe(twoPictures, "stream=codec_name,avg_frame_rate,nb_read_frames -count_frames"),
              "msmpeg4v3,0/0,2\n");
    ASSERT_NEAR(Seconds(twoPictures), 2.0, 0.01);
    FakeRunHost host;
    FakeFileList files;
    Input(files, "before.mp4", test_media::TwoSecondClip());
    const std::string input = Input(files, "example.wmv", twoPictures);
    Input(files, "after.mp4", test_media::TwoSecondClip());
    Run(host, files, DefaultEncoderSettings(0));
    EXPECT_EQ(files.Statuses, (std::vector<std::string>{"Done", "Done", "Done"}))
        << ::testing::PrintToString(host.LogLines);
    const std::string output = fs::path(input).replace_extension(".avi").string();
    EXPECT_EQ(Probe(output, "stream=nb_read_frames -count_frames -select_streams v"), "2\n");
    EXPECT_NEAR(Seconds(output), 2.0, 0.05);
}
