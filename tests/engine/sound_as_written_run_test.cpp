// Healthy sound as its writers make it: Vorbis and Opus muxed into WebM by GStreamer (its webmmux writes no
// length for its tracks, as libwebm does not), Theora and Vorbis in Ogg as screen recorders write them, a
// browser's recording, WAVE files written as a stream, and real files of Debian packages. Each input's facts
// are asserted first; each output is Done, whole, and in step by a player's clock where the input carries
// marks of a flash and a beep.

#include "real_media_fixture.h"
#include "sync_marks.h"
#include "written_sound_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace as_written {

using real_media::DecodedSoundSeconds;
using real_media::Probe;
using sync_marks::BeepAfterFlash;
using sync_marks::EarlyNoticed;
using sync_marks::LateNoticed;
using test_media::Quote;
using namespace written_sound_clips;

// The second mark of a clip marked every 4 s, at 6 s: after the sound has run a while.
constexpr double AfterTheFirstMark = 4;

// The lengths of the sound's packets as the file states them, in samples, in their order.
std::vector<long> StatedPacketSamples(const std::string& file)
{
    const double rate = std::atof(Probe(file, "stream=sample_rate -select_streams a:0").c_str());
    std::istringstream lines(Probe(file, "packet=duration_time -select_streams a:0"));
    std::vector<long> samples;
    for (double seconds = 0; lines >> seconds;)
        samples.push_back(std::lround(seconds * rate));
    return samples;
}

// The steps from one of the sound's packets to the next past its stated length, in the stream's ticks: a
// packet's stamp past where the one before it is stated to end.
std::vector<long long> StampsPastStatedEnds(const std::string& file)
{
    std::istringstream lines(Probe(file, "packet=pts,duration -select_streams a:0"));
    std::vector<long long> past;
    long long end = -1;
    for (std::string line; std::getline(lines, line);) {
        const long long time = std::atoll(line.c_str());
        if (end >= 0)
            past.push_back(time - end);
        end = time + std::atoll(line.c_str() + line.find(',') + 1);
    }
    return past;
}

// How long the file's sound lasts from the file's start, its first picture or sound: its decoded samples,
// after the silence before its first sample where it begins after the pictures, which an output fills.
double SoundFromTheStart(const std::string& file)
{
    const double lead = std::atof(Probe(file, "stream=start_time -select_streams a:0").c_str()) -
                        std::atof(Probe(file, "format=start_time").c_str());
    return std::max(lead, 0.0) + DecodedSoundSeconds(file);
}

// The file's first sound stream states no length of its own: the encoder's reader finds none, nor a tag of
// it.
void AssertSoundStatesNoLength(const std::string& file)
{
    ASSERT_EQ(Probe(file, "stream=duration -select_streams a:0"), "N/A\n");
    ASSERT_EQ(Probe(file, "stream_tags=DURATION -select_streams a:0"), "");
}

// The clip converted into the form: Done, the output's sound as long as the input's decoded and, where the
// clip is marked, its beep with its flash as in the input.
struct Clip
{
    std::string File;
    bool Marked = true;
};

class SoundAsWrittenRun : public RealMediaRun
{
protected:
    void ExpectDoneInStep(const Clip& clip, const real_media::Format& form)
    {
        const std::string name = form.Name + (" " + fs::path(clip.File).filename().string());
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, clip.File, form.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(form.Extension).string();
        // Whole: as long as the input's, and the encoder's delay and the last frame's padding longer.
        const double sound = DecodedSoundSeconds(output);
        EXPECT_GE(sound, SoundFromTheStart(clip.File) - 0.05);
        EXPECT_LE(sound, SoundFromTheStart(clip.File) + 0.25);
        if (!clip.Marked)
            return;
        const double late =
            BeepAfterFlash(output, AfterTheFirstMark) - BeepAfterFlash(clip.File, AfterTheFirstMark);
        EXPECT_TRUE(late >= -EarlyNoticed && late <= LateNoticed) << late;
    }

    static real_media::Format Form(const char* name)
    {
        for (const real_media::Format& form : real_media::EveryOutputForm())
            if (std::string(form.Name) == name)
                return form;
        return {};
    }
};

} // namespace as_written

using as_written::SoundAsWrittenRun;

namespace as_written {

// The size the WAVE file's header states for its data chunk.
uint32_t StatedDataBytes(const std::string& file)
{
    const std::string bytes = test_media::ReadAll(file);
    const size_t at = bytes.find("data") + 4;
    uint32_t size = 0;
    for (size_t i = 4; i-- > 0;)
        size = size << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return size;
}

} // namespace as_written

// WAVE files written as a stream, their header's sizes those a writer puts while the length is not known yet
// (0x7FFFF000 bytes of samples, 134,217 s at 8 kHz): a tone of 1.5 s, and the real hello8000.wav and
// ringback.wav of linphone-common. Converted into AVI with MP3 (the default) and with the sound copied, each
// row is Done, its sound as long as the file holds.
TEST_F(SoundAsWrittenRun, AWaveWrittenAsAStreamIsWhole)
{
    using namespace as_written;
    std::vector<std::pair<std::string, double>> waves = {{WaveWrittenAsAStream(), 1.5}};
    for (const auto& [name, seconds] : {std::pair("hello8000.wav", 11.264), std::pair("ringback.wav", 1.536)})
        if (const std::string real = real_media::RealClip(name); !real.empty())
            waves.emplace_back(real, seconds);
    for (const auto& [wave, seconds] : waves) {
        SCOPED_TRACE(wave);
        ASSERT_EQ(StatedDataBytes(wave), 0x7FFFF000u);
        ASSERT_EQ(Probe(wave, "stream=codec_name,sample_rate,channels"), "pcm_s16le,8000,1\n");
        ASSERT_NEAR(DecodedSoundSeconds(wave), seconds, 0.001);
        for (const char* form : {"Xvid", "copy"}) {
            real_media::Format avi = Form("Xvid");
            if (std::string(form) == "copy")
                avi = {"copied", ".avi",
                       [](EncoderSettings& s) { s.Audio.Codec = ItemIndex::AudioCodecCopy; }};
            ExpectDoneInStep({wave, false}, avi);
        }
    }
    if (waves.size() < 3)
        GTEST_SKIP() << "hello8000.wav or ringback.wav is not in the test media folder (scripts/setup-media "
                        "takes them from the linphone-common package)";
}
