// Healthy sound as its writers make it: Vorbis and Opus muxed into WebM by GStreamer (its webmmux writes no
// length for its tracks, as libwebm does not), Theora and Vorbis in Ogg as screen recorders write them, a
// browser's recording, WAVE files written as a stream, and real files of Debian packages. Each input's facts
// are asserted first; each output is Done, whole, and in step by a player's clock where the input carries
// marks of a flash and a beep.

#include "healthy_shapes.h"
#include "real_media_fixture.h"
#include "sync_marks.h"
#include "written_sound_clips.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/sound_packet_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace as_written {

using real_media::DecodedSoundSeconds;
using real_media::Probe;
using real_media::SoundFromTheStart;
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

    // The sound's packets, weighed as the run weighs them, hold as many samples as the whole stream decodes
    // to, and the packets its decoder gives none of at the start (Vorbis's first), within a long block; and
    // they run on no clock of their own.
    static void ExpectSoundHeldAsDecoded(const std::string& file)
    {
        SCOPED_TRACE(file);
        const int stream = std::atoi(Probe(file, "stream=index -select_streams a:0").c_str());
        const std::optional<TSoundPacketTimes> times =
            ReadSoundPacketTimes(file, stream, test_media::FFmpegPath());
        ASSERT_TRUE(times);
        EXPECT_NEAR(times->Held, DecodedSoundSeconds(file), 0.02);
        EXPECT_LT(times->EarlyBetweenPads, 0.02);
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

// Vorbis as libvorbis writes it, each packet 128, 576 or 1,024 samples long by the blocks it joins: a tone
// with marks at 44.1 and 48 kHz, and sound that crackles every 40 ms (rain, applause), whose short packets
// outnumber the long ones, each beside VP8 in a WebM of GStreamer's that states no length of its tracks;
// Theora and Vorbis in Ogg as a screen recorder writes them, the sound 0.3 s after the pictures, whose reader
// stamps the packets 448 samples past the stated end of the one before at each switch of blocks; and the real
// files of renpy-demo: the WebM of its launch and its music muxed so. Converted into AVI with Xvid and MP3
// (the defaults), each row is Done, its sound whole and in step.
TEST_F(SoundAsWrittenRun, VorbisPacketsLastAsLongAsTheirSamples)
{
    using namespace as_written;
    const sync_marks::Shape tone{.Seconds = 8.1, .SoundSeconds = 8};
    sync_marks::Shape tone441 = tone;
    tone441.SampleRate = 44100;
    sync_marks::Shape crackle = tone;
    crackle.Beneath = "0.1*lt(mod(t\\,0.04)\\,0.002)*(random(0)*2-1)";
    const std::string at441 = VorbisWebm("vorbis 44.1", tone441);
    const std::string at48 = VorbisWebm("vorbis 48", tone);
    const std::string crackling = VorbisWebm("vorbis crackling", crackle);
    for (const auto& [file, rate] : {std::pair(at441, 44100), std::pair(at48, 48000)}) {
        SCOPED_TRACE(file);
        ASSERT_EQ(Probe(file, "stream=codec_name,sample_rate"), "vp8\nvorbis," + std::to_string(rate) + "\n");
        ASSERT_NO_FATAL_FAILURE(AssertSoundStatesNoLength(file));
        // A clock of milliseconds states the packets' lengths rounded down.
        const std::vector<long> opening = StatedPacketSamples(file);
        ASSERT_GE(opening.size(), 3u);
        for (const auto& [stated, samples] :
             {std::pair(opening[0], 128L), std::pair(opening[1], 576L), std::pair(opening[2], 1024L)})
            ASSERT_NEAR(stated, samples, rate / 1000);
    }
    // Short packets outnumber those that join or are long blocks.
    const std::vector<long> packets = StatedPacketSamples(crackling);
    const auto longer = std::count_if(packets.begin(), packets.end(), [](long n) { return n > 400; });
    ASSERT_GT(std::count_if(packets.begin(), packets.end(), [](long n) { return n < 200; }), longer);
    ASSERT_GT(longer, 100);

    const std::string screen = test_media::Generated(
        "screen recording.ogg", "-i " + Quote(MarksSource("screen recording.mkv", {.Seconds = 8})) +
                                    " -af atrim=start=0.3 -c:v libtheora -q:v 5 -c:a libvorbis");
    std::vector<Clip> clips = {{at441}, {at48}, {crackling}, {screen}};
    ASSERT_EQ(Probe(screen, "stream=codec_name"), "theora\nvorbis\n");
    ASSERT_NEAR(std::atof(Probe(screen, "stream=start_time -select_streams a:0").c_str()), 0.3, 0.01);
    const std::string music = real_media::RealClip("renpyallstars.ogg");
    if (!music.empty()) {
        ASSERT_EQ(Probe(music, "stream=codec_name,sample_rate"), "vorbis,44100\n");
        clips.push_back({test_media::Generated("music after pictures.ogg",
                                               "-f lavfi -i color=black:s=160x120:r=10:d=45 -itsoffset 0.3 "
                                               "-i " +
                                                   Quote(music) + " -c:v libtheora -c:a copy"),
                         false});
    }
    for (const Clip& ogg : {clips[3], clips.back()}) {
        const std::vector<long long> past = StampsPastStatedEnds(ogg.File);
        ASSERT_NE(std::find(past.begin(), past.end(), 448), past.end()) << ogg.File;
    }
    const std::string launch = real_media::RealClip("oa4_launch.webm");
    if (!launch.empty()) {
        ASSERT_EQ(Probe(launch, "stream=codec_name,sample_rate"), "vp8\nvorbis,48000\n");
        ASSERT_NO_FATAL_FAILURE(AssertSoundStatesNoLength(launch));
        ASSERT_NEAR(DecodedSoundSeconds(launch), 8.01, 0.01);
        ASSERT_NEAR(real_media::Seconds(launch), 8.09, 0.01);
        clips.push_back({launch, false});
    }
    for (const Clip& clip : clips) {
        ExpectSoundHeldAsDecoded(clip.File);
        ExpectDoneInStep(clip, Form("Xvid"));
    }
    if (music.empty() || launch.empty())
        GTEST_SKIP() << "renpyallstars.ogg or oa4_launch.webm is not in the test media folder "
                        "(scripts/setup-media takes them from the renpy-demo package)";
}

// Sound whose container states no length of its own: Opus beside longer VP8 pictures in WebM as GStreamer
// muxes it (8 s beside 8.3 s), encoded by GStreamer's opusenc too, renpy-demo's Vorbis music so muxed, an
// Ogg cut out of a longer recording, whose stamps go on from 2 s, where the library counts the sound from 0,
// and the real silence.mkv of linphone-common (Opus, the file stating 6.14 s, 6.005 s decoding without an
// error). Converted into AVI with Xvid and MP3, MPEG-1 and MPEG-2 (the real file into the DVD forms too),
// each row is Done, its sound whole.
TEST_F(SoundAsWrittenRun, SoundWhoseContainerStatesNoLengthOfItsOwnIsWhole)
{
    using namespace as_written;
    const std::string source =
        MarksSource("opus beside longer pictures.mkv", {.Seconds = 8.3, .SoundSeconds = 8});
    const std::string opus =
        MuxedByGStreamer("opus beside longer pictures.webm", "webmmux",
                         {{Vp8Of(source), "ivfparse"}, {SoundOf(source, "libopus"), "oggdemux ! opusparse"}});
    const std::string wave = test_media::Generated("opus beside longer pictures.wav",
                                                   "-i " + Quote(source) + " -map 0:a -c:a pcm_s16le");
    const std::string gstreamerOpus = MuxedByGStreamer(
        "opusenc beside longer pictures.webm", "webmmux",
        {{Vp8Of(source), "ivfparse"}, {wave, "wavparse ! audioconvert ! audioresample ! opusenc"}});
    const std::string recording = MarksSource("eleven seconds.mkv", {.Seconds = 11});
    const std::string cut = test_media::Generated(
        "cut from 2 s.ogg", "-ss 2 -copyts -i " + Quote(recording) + " -c:v libtheora -q:v 5 -c:a libvorbis");
    std::vector<Clip> clips = {{opus}, {gstreamerOpus}, {cut}};
    for (const std::string& webm : {opus, gstreamerOpus}) {
        SCOPED_TRACE(webm);
        ASSERT_EQ(Probe(webm, "stream=codec_name,sample_rate"), "vp8\nopus,48000\n");
        ASSERT_NO_FATAL_FAILURE(AssertSoundStatesNoLength(webm));
        ASSERT_NEAR(real_media::Seconds(webm), 8.3, 0.05);
        ASSERT_NEAR(DecodedSoundSeconds(webm), 8, 0.05);
    }
    ASSERT_EQ(Probe(cut, "stream=codec_name"), "theora\nvorbis\n");
    ASSERT_NEAR(std::atof(Probe(cut, "stream=start_time -select_streams a:0").c_str()), 2, 0.01);
    ASSERT_NEAR(DecodedSoundSeconds(cut), 9, 0.01);
    ASSERT_EQ(test_media::Capture("mediainfo '--Inform=Audio;%Duration%' " + Quote(cut)), "11000\n");
    const std::string music = real_media::RealClip("renpyallstars.ogg");
    if (!music.empty()) {
        const std::string pictures = Vp8Of(test_media::Generated(
            "45.2 s of pictures.mkv", "-f lavfi -i color=black:s=160x120:r=10:d=45.2 -c:v ffv1"));
        const std::string muxed =
            MuxedByGStreamer("music beside pictures.webm", "webmmux",
                             {{pictures, "ivfparse"}, {music, "oggdemux ! vorbisparse"}});
        ASSERT_NO_FATAL_FAILURE(AssertSoundStatesNoLength(muxed));
        ASSERT_NEAR(real_media::Seconds(muxed), 45.2, 0.05);
        ASSERT_NEAR(DecodedSoundSeconds(muxed), 45, 0.01);
        clips.push_back({muxed, false});
    }
    for (const Clip& clip : clips)
        for (const char* form : {"Xvid", "MPEG-1", "MPEG-2"})
            ExpectDoneInStep(clip, Form(form));
    const std::string silence = real_media::RealClip("silence.mkv");
    if (!silence.empty()) {
        ASSERT_EQ(Probe(silence, "stream=codec_name,sample_rate,channels"), "opus,48000,1\n");
        ASSERT_NO_FATAL_FAILURE(AssertSoundStatesNoLength(silence));
        ASSERT_NEAR(real_media::Seconds(silence), 6.14, 0.001);
        ASSERT_NEAR(DecodedSoundSeconds(silence), 6.005, 0.001);
        ASSERT_EQ(real_media::DecoderErrors(silence), "");
        for (const char* form : {"Xvid", "MPEG-2", "PAL DVD", "NTSC DVD"})
            ExpectDoneInStep({silence, false}, Form(form));
    }
    if (music.empty() || silence.empty())
        GTEST_SKIP()
            << "renpyallstars.ogg or silence.mkv is not in the test media folder (scripts/setup-media "
               "takes them from the renpy-demo and linphone-common packages)";
}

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
// (0x7FFFF000 bytes of samples, 134,217 s at 8 kHz, or 0 bytes): a tone of 1.5 s, and the real
// hello8000.wav and ringback.wav of linphone-common. Converted into AVI with MP3 (the default) and with the
// sound copied, each row is Done, its sound as long as the file holds, as the analysis reads it.
TEST_F(SoundAsWrittenRun, AWaveWrittenAsAStreamIsWhole)
{
    using namespace as_written;
    struct Wave
    {
        std::string File;
        double Seconds;
        uint32_t StatedBytes = 0x7FFFF000;
    };
    std::vector<Wave> waves = {{WaveWrittenAsAStream(), 1.5}, {WaveWrittenAsAStream(0), 1.5, 0}};
    for (const auto& [name, seconds] : {std::pair("hello8000.wav", 11.264), std::pair("ringback.wav", 1.536)})
        if (const std::string real = real_media::RealClip(name); !real.empty())
            waves.push_back({real, seconds});
    for (const auto& [wave, seconds, stated] : waves) {
        SCOPED_TRACE(wave);
        ASSERT_EQ(StatedDataBytes(wave), stated);
        // The analysis reads the sound as long as the file holds it, not as the header states it.
        const TVideoFileInfo analysed =
            GetFFmpegFileInfo(wave, test_media::FFmpegPath(), test_media::MediaInfoLibrary());
        EXPECT_NEAR(analysed.AudioStreams[0].DurationMs, seconds * 1000, 1);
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
    if (waves.size() < 4)
        GTEST_SKIP() << "hello8000.wav or ringback.wav is not in the test media folder (scripts/setup-media "
                        "takes them from the linphone-common package)";
}

// A browser's recording: VP8 and Opus in WebM that states no length at all, the sound's samples running 3 %
// slow against their stamps. Converted into AVI with Xvid and MP3 and into MPEG-2, the encoder pads the sound
// with silence whenever it falls a tenth of a second behind, and between the pads it plays before its
// pictures by more than a viewer lets it: each row says so, naming the samples against their stamps, and its
// beep sounds before its flash.
TEST_F(SoundAsWrittenRun, ARecordersSoundOnAClockOfItsOwnIsWeighed)
{
    using namespace as_written;
    const std::string recording =
        sync_marks::Marks("browser recording.webm", {.Seconds = 12, .Stamping = 1.03, .Every = 4},
                          "-c:v libvpx -b:v 200k -c:a libopus -live 1");
    ASSERT_EQ(Probe(recording, "stream=codec_name"), "vp8\nopus\n");
    ASSERT_EQ(Probe(recording, "format=duration:stream=duration"), "N/A\nN/A\nN/A\n");
    const double samples = DecodedSoundSeconds(recording);
    ASSERT_NEAR(samples, 12 / 1.03, 0.03);
    ASSERT_NEAR(real_media::SoundPlays(recording), 12, 0.03);
    ASSERT_NEAR(BeepAfterFlash(recording, AfterTheFirstMark), 0, EarlyNoticed);
    for (const char* form : {"Xvid", "MPEG-2"}) {
        const real_media::Format chosen = Form(form);
        const std::string name = std::string(form) + " browser recording.webm";
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, recording, chosen.Set), "Done - sound out of step")
            << ::testing::PrintToString(host.LogLines);
        // "Sound out of step: the input's sound holds 11.66 s of samples stamped over 12.01 s, ..."
        const std::string holds = "Sound out of step: the input's sound holds ";
        const auto record = std::find_if(host.LogLines.begin(), host.LogLines.end(),
                                         [&](const std::string& line) { return line.starts_with(holds); });
        ASSERT_NE(record, host.LogLines.end()) << ::testing::PrintToString(host.LogLines);
        EXPECT_NEAR(std::atof(record->c_str() + holds.size()), samples, 0.02) << *record;
        const size_t over = record->find("stamped over ");
        ASSERT_NE(over, std::string::npos) << *record;
        EXPECT_NEAR(std::atof(record->c_str() + over + 13), 12, 0.02) << *record;
        const std::string output = (fs::path(Dir) / name).replace_extension(chosen.Extension).string();
        EXPECT_LT(BeepAfterFlash(output, AfterTheFirstMark), -EarlyNoticed);
    }
}

// AAC in MP4 as writers leave it without an edit list: H.264 with B-pictures at 30 a second and AAC-LC at
// 48 kHz, 128 kbit/s, 8 s, the pictures' delay and the encoder's 1,024 samples of priming left uncut, the
// priming's packet stated to last until the sound proper begins with the first picture. The priming is no
// clock of the sound's own: into AVI with Xvid and MP3 the row is Done, its beeps with their flashes at the
// start and the end, in ffmpeg and in GStreamer. Copied into AVI, which lays the sound proper right after the
// priming, it would play 0.05 s early, as the encoder's own copy does: the row is refused, saying so.
TEST_F(SoundAsWrittenRun, AacWithoutAnEditListIsInStep)
{
    using namespace as_written;
    const std::string source = MarksSource("aac without edit list.mkv",
                                           {.Seconds = 8, .Rate = "30", .Beneath = "0.05*(random(0)*2-1)"});
    const std::string mp4 = test_media::Generated(
        "aac without edit list.mp4", "-i " + Quote(source) +
                                         " -s 320x240 -c:v libx264 -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 "
                                         "-use_editlist 0");
    ASSERT_EQ(Probe(mp4, "stream=codec_name,profile,width,height,sample_rate,channels,r_frame_rate"),
              "h264,High,320,240,30/1\naac,LC,48000,2,0/0\n");
    ASSERT_NEAR(std::atof(Probe(mp4, "stream=bit_rate -select_streams a:0").c_str()), 128000, 6000);
    ASSERT_EQ(test_media::ReadAll(mp4).find("elst"), std::string::npos);
    ASSERT_EQ(Probe(mp4, "stream=start_time"), "0.066667\n0.000000\n");
    ASSERT_EQ(StatedPacketSamples(mp4).at(0), 1024 + 3200 - 1024);
    ASSERT_NEAR(DecodedSoundSeconds(mp4), 8 + 1024 / 48000.0, 0.001);
    ASSERT_NEAR(BeepAfterFlash(mp4, 0, 64), 0, 0.005);

    ExpectDoneInStep({mp4}, Form("Xvid"));
    const std::string output = Dir + "/Xvid aac without edit list.avi";
    for (const double after : {0.0, AfterTheFirstMark}) {
        EXPECT_NEAR(BeepAfterFlash(output, after, 64), 0, 0.04) << after;
        EXPECT_NEAR(sync_marks::GStreamerBeepAfterFlash(output, after), 0, 0.04) << after;
    }

    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "copied.mp4", mp4,
                           [](EncoderSettings& s) { s.Audio.Codec = ItemIndex::AudioCodecCopy; }),
              "Refused - Audio codec: COPY (aac)")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_TRUE(Logged(host, "it would play up to 0.05 s out of step"))
        << ::testing::PrintToString(host.LogLines);
    const std::string copy = test_media::Generated("aac without edit list copied.avi",
                                                   "-i " + Quote(mp4) + " -c:v mpeg4 -c:a copy");
    EXPECT_LT(BeepAfterFlash(copy, 0, 64), -0.04);
    EXPECT_LT(sync_marks::GStreamerBeepAfterFlash(copy), -0.04);
}

// A healthy Matroska file of GStreamer's (H.264 and Vorbis at 48 kHz) remuxed by mkvmerge with its default
// lacing, whose reader spreads a lace's packets evenly over its time, stamping the first samples later than
// they play, and with lacing off. Converted into AVI with Xvid and MP3, each row is Done, and the two
// outputs' beeps sound alike within 0.01 s, within 0.04 s of their flashes, in ffmpeg and in GStreamer.
TEST_F(SoundAsWrittenRun, LacedVorbisPlaysAsUnlaced)
{
    using namespace as_written;
    std::vector<std::vector<double>> offsets;
    for (const char* name : {"mkvmerge laced vorbis 48k.mkv", "mkvmerge unlaced vorbis 48k.mkv"}) {
        const healthy_shapes::Shape& shape = healthy_shapes::ShapeNamed(name);
        const std::string missing = healthy_shapes::Missing(shape);
        ASSERT_EQ(missing, "");
        const std::string clip = healthy_shapes::Clip(shape);
        SCOPED_TRACE(clip);
        ASSERT_EQ(Probe(clip, "stream=codec_name,sample_rate"), "h264\nvorbis,48000\n");
        // Laced, the second packet is stamped well past the end of the first, of 128 samples.
        const std::vector<long long> past = StampsPastStatedEnds(clip);
        ASSERT_FALSE(past.empty());
        ASSERT_EQ(past.front() > 5, std::string(name).find(" laced") != std::string::npos) << past.front();
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, clip), "Done") << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(".avi").string();
        offsets.push_back(sync_marks::BeepsAfterFlashes(output));
        offsets.push_back(sync_marks::GStreamerBeepsAfterFlashes(output));
        for (const std::vector<double>& marks : {offsets.end()[-2], offsets.end()[-1]}) {
            ASSERT_EQ(marks.size(), 2u);
            for (const double offset : marks)
                EXPECT_NEAR(offset, 0, 0.04);
        }
    }
    for (size_t player = 0; player < 2; ++player)
        for (size_t mark = 0; mark < 2; ++mark)
            EXPECT_NEAR(offsets[player][mark], offsets[2 + player][mark], 0.01) << player << " " << mark;
}
