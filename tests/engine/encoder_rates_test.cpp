#include "engine/encoder/encoder_rates.h"

#include "test_media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

namespace {

// The words after "Supported <what>:" in the encoder's help on one of its encoders.
std::set<std::string> Listed(const std::string& encoder, const std::string& what)
{
    std::istringstream help(test_media::Capture(test_media::Quote(test_media::FFmpegPath()) +
                                                " -hide_banner -h encoder=" + encoder + " 2>&1"));
    std::set<std::string> words;
    for (std::string line; std::getline(help, line);) {
        const size_t at = line.find("Supported " + what + ":");
        if (at == std::string::npos)
            continue;
        std::istringstream listed(line.substr(at + what.size() + 11));
        for (std::string word; listed >> word;)
            words.insert(word);
    }
    return words;
}

std::set<std::string> FractionTexts(const std::vector<TFrameRate>& rates)
{
    std::set<std::string> texts;
    for (const TFrameRate& rate : rates)
        texts.insert(std::to_string(rate.Numerator) + "/" + std::to_string(rate.Denominator));
    return texts;
}

} // namespace

// The tables are this encoder's: the rates it lists for its MPEG-2 and audio encoders. MPEG-1's list holds
// four rates more, which its encoder refuses unless told to write files other decoders may not read.
TEST(EncoderRates, AreTheRatesTheEncoderLists)
{
    EXPECT_EQ(FractionTexts(MpegFrameRates(true)), Listed("mpeg2video", "framerates"));
    const std::set<std::string> mpeg1 = Listed("mpeg1video", "framerates");
    for (const std::string& rate : FractionTexts(MpegFrameRates(false)))
        EXPECT_TRUE(mpeg1.contains(rate)) << rate;

    for (const char* encoder : {"libmp3lame", "mp2", "ac3", "aac", "wmav1", "wmav2", "pcm_s16le"}) {
        std::set<std::string> table;
        for (const int32_t rate : SamplingRatesOf(encoder).Listed)
            table.insert(std::to_string(rate));
        EXPECT_EQ(table, Listed(encoder, "sample rates")) << encoder;
    }
    EXPECT_TRUE(SamplingRatesOf("wmav2").Takes(44100));
    EXPECT_FALSE(SamplingRatesOf("wmav2").Takes(96000));
    EXPECT_TRUE(SamplingRatesOf("pcm_s16le").Takes(192000));
}

// Sound is written at its own rate where the encoder takes it, else at the nearest it takes (the lower of two
// as near), or, for an encoder that lists none, at its highest; an unknown rate (0) stays unknown.
TEST(EncoderRates, SoundIsWrittenAtTheNearestRateTheEncoderTakes)
{
    struct Case
    {
        const char* Encoder;
        int32_t Source;
        int32_t Written;
    };
    const Case cases[] = {
        {"mp2", 44100, 44100},   {"mp2", 8000, 16000}, {"ac3", 22050, 32000}, {"libmp3lame", 14000, 12000},
        {"wmav2", 96000, 48000}, {"libmp3lame", 0, 0}, {"aac", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SamplingRatesOf(c.Encoder).Nearest(c.Source), c.Written) << c.Encoder << " " << c.Source;
}
