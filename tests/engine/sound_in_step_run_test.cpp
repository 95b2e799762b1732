// Sound that keeps its step with its pictures in the input keeps it in the output, by a player's clock: marks
// of a flash and a beep at the same instant, in clips as users bring them, converted into the forms they
// choose and by the saved script. Each input's facts are asserted first: its picture rate, its sound's codec,
// rate and channels, the beep with the flash.

#include "healthy_shapes.h"
#include "real_media_fixture.h"
#include "sync_marks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::FirstLine;
using sync_marks::BeepAfterFlash;
using sync_marks::EarlyNoticed;
using sync_marks::LateNoticed;
using sync_marks::Marks;

// The mark looked at: the second, 90 s in.
constexpr double AfterTheFirstMark = 80;

const std::string H264 = "-c:v libx264 -preset ultrafast -pix_fmt yuv420p ";

// A marked clip and what its first streams state: "rate,codec,sample rate,channels".
struct Clip
{
    std::string File;
    std::string Facts;
};

void AssertFacts(const Clip& clip)
{
    ASSERT_EQ(FirstLine(clip.File, "stream=r_frame_rate -select_streams v:0") +
                  FirstLine(clip.File, "stream=codec_name,sample_rate,channels -select_streams a:0"),
              clip.Facts);
    ASSERT_NEAR(BeepAfterFlash(clip.File, AfterTheFirstMark), 0, EarlyNoticed);
}

// How much later the beep sounds than the flash shows in the output than in the input: within what a viewer
// notices.
void ExpectInStep(const std::string& output, const std::string& input)
{
    const double late = BeepAfterFlash(output, AfterTheFirstMark) - BeepAfterFlash(input, AfterTheFirstMark);
    EXPECT_TRUE(late >= -EarlyNoticed && late <= LateNoticed) << late;
}

} // namespace

// A phone's clip at a variable rate (pictures dropped as a phone drops them) with AAC, a transport stream at
// NTSC's rate with MP2, a clip with MP3 of a variable bitrate at 44.1 kHz, and one with 5.1 Opus, each
// converted into AVI with Xvid and MP3 (the defaults) and into the forms and sound users choose: every row is
// Done without a record, and its beep sounds with its flash as the input's does. The saved script's output
// of the NTSC clip is in step as the run's.
TEST_F(RealMediaRun, SoundInStepStaysInStepInEveryFormUsersChoose)
{
    const Clip phone{Marks("phone.mp4", {.Seconds = 100, .Rate = "30"},
                           "-vf \"select='not(eq(mod(n\\,7)\\,3))'\" -fps_mode vfr " + H264 + "-c:a aac"),
                     "30/1\naac,48000,2\n"};
    const Clip ntsc{
        Marks("ntsc.ts", {.Seconds = 100, .Rate = "30000/1001"}, "-c:v mpeg2video -q:v 5 -c:a mp2 -b:a 192k"),
        "30000/1001\nmp2,48000,2\n"};
    const Clip mp3{
        Marks("44.1 kHz.mkv", {.Seconds = 100, .SampleRate = 44100}, H264 + "-c:a libmp3lame -q:a 4"),
        "25/1\nmp3,44100,2\n"};
    const Clip opus{Marks("5.1 opus.mkv", {.Seconds = 100, .Channels = 6}, H264 + "-c:a libopus"),
                    "25/1\nopus,48000,6\n"};
    for (const Clip& clip : {phone, ntsc, mp3, opus}) {
        SCOPED_TRACE(clip.File);
        ASSERT_NO_FATAL_FAILURE(AssertFacts(clip));
    }
    const auto sound = [](int32_t codec, const char* sampling = nullptr) {
        return [=](EncoderSettings& s) {
            s.Audio.Codec = codec;
            if (sampling)
                s.Audio.Sampling = ComboText::Typed(sampling);
        };
    };
    const std::function<void(EncoderSettings&)> mpeg1 = real_media::OutputFormats()[1].Set;
    const std::function<void(EncoderSettings&)> mpeg2 = real_media::OutputFormats()[2].Set;
    struct Row
    {
        std::string Name;
        const Clip& Input;
        std::function<void(EncoderSettings&)> Set;
        const char* Extension;
    };
    const Row rows[] = {
        {"phone Xvid.mp4", phone, {}, ".avi"},
        {"phone MPEG-2.mp4", phone, mpeg2, ".mpg"},
        {"ntsc Xvid.ts", ntsc, {}, ".avi"},
        {"ntsc MPEG-2.ts", ntsc, mpeg2, ".mpg"},
        {"ntsc PCM.ts", ntsc, sound(ItemIndex::AudioCodecPcm), ".avi"},
        {"44.1 kHz Xvid.mkv", mp3, {}, ".avi"},
        {"44.1 kHz MP3 at 48 kHz.mkv", mp3, sound(ItemIndex::AudioCodecMp3, "48000"), ".avi"},
        {"44.1 kHz AC-3.mkv", mp3, sound(ItemIndex::AudioCodecAc3), ".avi"},
        {"5.1 opus Xvid.mkv", opus, {}, ".avi"},
        {"5.1 opus MPEG-1.mkv", opus, mpeg1, ".mpg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, row.Name, row.Input.File, row.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        ExpectInStep((fs::path(Dir) / row.Name).replace_extension(row.Extension).string(), row.Input.File);
    }

    const std::string byScriptOutput = ConvertedByScript("ntsc by script.ts", ntsc.File);
    ASSERT_FALSE(byScriptOutput.empty());
    const double byScript = BeepAfterFlash(byScriptOutput, AfterTheFirstMark);
    EXPECT_NEAR(byScript, BeepAfterFlash(Dir + "/ntsc Xvid.avi", AfterTheFirstMark), 0.001);
}

// Sound below 32 kHz, as phones, old cameras and the web recorded it: a phone's 3GP (H.264 and AMR-NB at
// 8 kHz, mono), a camera's AVI (motion JPEG at 15 a second with PCM at 11.025 kHz, or unsigned 8-bit at
// 8 kHz), Vorbis at 8 kHz in Matroska, MP3 at 22.05 kHz in Flash Video and ffmpeg's own MP4 with AAC at
// 8 kHz. Converted into the AVI default, whose MP3 encoder puts 1,105 samples of its own before the sound,
// each row is Done and each beep sounds within 0.04 s of its flash at the start and the end, in ffmpeg and in
// GStreamer; so does the saved script's output of the phone's clip.
TEST_F(RealMediaRun, SoundOfALowRateKeepsItsStepInAvi)
{
    struct Low
    {
        std::string Shape, Facts;
    };
    const Low lows[] = {
        {"gstreamer phone amr 8k.3gp", "h264\namr_nb,8000,1\n"},
        {"ffmpeg camera pcm 11.025k.avi", "mjpeg\npcm_s16le,11025,1\n"},
        {"ffmpeg camera pcm u8 8k.avi", "mjpeg\npcm_u8,8000,1\n"},
        {"ffmpeg vorbis 8k.mkv", "h264\nvorbis,8000,1\n"},
        {"ffmpeg mp3 22.05k.flv", "flv1\nmp3,22050,1\n"},
        {"ffmpeg aac 8k.mp4", "h264\naac,8000,1\n"},
    };
    const auto inStep = [](const std::string& file) {
        for (const auto& [player, offsets] :
             {std::pair("ffmpeg", sync_marks::BeepsAfterFlashes(file)),
              std::pair("GStreamer", sync_marks::GStreamerBeepsAfterFlashes(file))}) {
            EXPECT_EQ(offsets.size(), 2u) << player;
            for (const double offset : offsets)
                EXPECT_NEAR(offset, 0, 0.04) << player;
        }
    };
    // The outputs apart from the inputs, whose names they share.
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    fs::create_directories(Options.OutDir);
    for (const Low& low : lows) {
        const healthy_shapes::Shape& shape = healthy_shapes::ShapeNamed(low.Shape);
        if (const std::string missing = healthy_shapes::Missing(shape); !missing.empty()) {
            ADD_FAILURE() << low.Shape << ": " << missing;
            continue;
        }
        const std::string clip = healthy_shapes::Clip(shape);
        SCOPED_TRACE(clip);
        ASSERT_EQ(FirstLine(clip, "stream=codec_name -select_streams v:0") +
                      FirstLine(clip, "stream=codec_name,sample_rate,channels -select_streams a:0"),
                  low.Facts);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, low.Shape, clip), "Done") << ::testing::PrintToString(host.LogLines);
        inStep((fs::path(Options.OutDir) / low.Shape).replace_extension(".avi").string());
    }

    const std::string byScript = ConvertedByScript(
        "phone by script.3gp", healthy_shapes::Clip(healthy_shapes::ShapeNamed(lows[0].Shape)));
    ASSERT_FALSE(byScript.empty());
    inStep(byScript);
}
