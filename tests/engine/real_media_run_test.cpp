// Conversions of media as users have it, damaged and healthy, through the real encoder: each status is
// held against what ffprobe reads of the output.

#include "engine/media/media_info_records.h"
#include "engine/media/mediainfo_analysis.h"
#include "real_media_clips.h"
#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

using real_media::Probe;
using real_media::Seconds;
using real_media::WriteAll;
using real_media::Zeroed;
using test_media::Capture;
using test_media::Quote;
using test_media::ReadAll;
using namespace real_media_clips;

// Pictures 1/30 s apart with gaps, copied from an MP4 file into AVI as they are: the AVI file's index lists
// an empty entry for each picture the gaps skip.
std::string AviWithSkippedPictures()
{
    const std::string gaps = test_media::Generated(
        "gaps.mp4", "-i " + Quote(test_media::LivelyClip(160, 120, "30", 2)) + " -vf " +
                        Quote("select='not(between(mod(n,10),3,5))'") + " -fps_mode passthrough -c:v mpeg4");
    return test_media::Generated("gaps copied.avi", "-i " + Quote(gaps) + " -c copy");
}

} // namespace

// Damage is judged by what came out: an output the demuxer cut short, and pictures a decoder concealed, are
// no plain success whatever the encoder's exit code; a healthy file with a note at each end of its audio, one
// whose length the encoder can only estimate, and healthy files named like the encoder's notes (in bytes that
// are no UTF-8), are.
TEST_F(RealMediaRun, DamageIsJudgedByWhatCameOut)
{
    const auto mpg = [](EncoderSettings& s) { s.OutputFormat = ofMpg; };
    struct Case
    {
        const char* What;
        std::string Clip;
        std::string Name;
        std::function<void(EncoderSettings&)> Set;
        const char* Status;
        const char* Logged;        // a line of the error record
        double MinShare, MaxShare; // of the input's length as ffprobe finds it, the output's
    };
    const std::string input = Dir + "/";
    const Case cases[] = {
        {"a WebM the demuxer stops in",
         WebmStoppingAtZeros(),
         "stopping.webm",
         {},
         "Done - input damaged or cut short",
         "invalid as first byte of an EBML number",
         0.4,
         0.9},
        {"an MPEG-2 stream with a zeroed I-frame",
         Mpeg2WithAZeroedIFrame(),
         "concealed.mpg",
         {},
         "Done - input damaged or cut short",
         // The decoder's notes vary with its threads' timing: several are damage at once, a single one is
         // looked for again and found in the middle of its stream.
         "Damaged input: the encoder reports",
         0.98,
         1.02},
        {"an AVI with a note at each end of its AC-3", AviWithAc3CutAtBothEnds(), "asp.avi", mpg, "Done", "",
         0.99, 1.02},
        {"an AVI with a sound frame zeroed in its middle", AviWithASoundFrameZeroedInItsMiddle(),
         "zeroed sound frame.avi", mpg, "Done - input damaged or cut short",
         "a damaged frame inside the input", 0.98, 1.02},
        {"a filter of the user's that keeps 3 s", AviWithAc3CutAtBothEnds(), "trimmed.avi",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Advanced.AdditionalParams = "-vf trim=duration=3 -af atrim=duration=3";
         },
         "Done", "", 0.25, 0.3},
        {"an AVI cut at a chunk's start", AviCutAtAChunk(), "cut.avi", mpg,
         "Done - input damaged or cut short", "of the input's 11.26 s", 0.5, 1.05},
        {"an MP3 whose length the encoder only estimates",
         Mp3OfEstimatedLength(),
         "estimated.mp3",
         {},
         "Done",
         "",
         0.9,
         1.02},
        {"a name that is no UTF-8 and holds a note",
         test_media::TwoSecondClip(),
         "Error while decoding stream \xfe.mp4",
         {},
         "Done",
         "",
         0.98,
         1.05},
        {"another", test_media::TwoSecondClip(), "\xff partial file.mp4", {}, "Done", "", 0.98, 1.05},
    };
    const auto convert = [&](const Case& c, const std::string& name) {
        SCOPED_TRACE(c.What);
        FakeRunHost host;
        FakeFileList files;
        const std::string file = Input(files, name, c.Clip);
        EncoderSettings settings = DefaultEncoderSettings(0);
        if (c.Set)
            c.Set(settings);
        Run(host, files, settings);
        const std::string output =
            (fs::path(file).replace_extension(settings.OutputFormat == ofMpg ? ".mpg" : ".avi")).string();
        EXPECT_EQ(files.Statuses[0], c.Status) << ::testing::PrintToString(host.LogLines);
        EXPECT_EQ(ErrorCount, std::string(c.Status) == "Done" ? 0 : 1);
        if (*c.Logged) {
            EXPECT_TRUE(Logged(host, c.Logged)) << ::testing::PrintToString(host.LogLines);
        }
        const double share = Seconds(output) / Seconds(file);
        EXPECT_GT(share, c.MinShare);
        EXPECT_LT(share, c.MaxShare);
    };
    for (const Case& c : cases)
        convert(c, c.Name);
    // Without the MediaInfo library the encoder's report on the output judges its length, alike (the cut
    // AVI's input length is then the encoder's, not its header's).
    AppParams.MediaInfoDll = Dir + "/no library.so";
    for (Case c : {cases[0], cases[2], cases[5]}) {
        if (*c.Logged)
            c.Logged = "Damaged input: ";
        convert(c, "no library " + c.Name);
    }

    // The healthy AVI's pictures came through whole, at their rate.
    EXPECT_EQ(Probe(input + "asp.mpg", "stream=codec_name,r_frame_rate -select_streams v"),
              "mpeg1video,24000/1001\n");
    EXPECT_EQ(Probe(input + "asp.mpg", "stream=nb_read_frames -count_frames -select_streams v"), "270\n");
}

// Audio copied into AVI files: what the file cannot hold as it is (big-endian PCM of an AIFF, Opus, Vorbis)
// is refused by name before the encoder starts, the row and the error log saying why; the batch goes on,
// and a row of an earlier run's error gets the status of this one.
TEST_F(RealMediaRun, AudioTheFileCannotHoldIsRefusedAndTheBatchGoesOn)
{
    const std::string lively = test_media::LivelyClip(320, 240, "25", 2);
    const auto withSound = [&](const std::string& name, const std::string& codec) {
        return test_media::Generated(name, "-i " + Quote(lively) +
                                               " -f lavfi -i sine=frequency=440:sample_rate=48000 -t 2 "
                                               "-c:v mpeg4 -q:v 4 -c:a " +
                                               codec);
    };
    const std::string tone = " -f lavfi -i sine=frequency=440:sample_rate=44100 -t 2 ";
    FakeRunHost host;
    FakeFileList files;
    Input(files, "mp3.mkv", withSound("mp3.mkv", "libmp3lame"));
    Input(files, "aiff.aiff", test_media::Generated("big endian.aiff", tone + "-c:a pcm_s16be"));
    Input(files, "opus.mkv", withSound("opus.mkv", "libopus"));
    Input(files, "vorbis.ogg", test_media::Generated("vorbis.ogg", tone + "-c:a libvorbis"));
    Input(files, "ac3.mkv", withSound("ac3.mkv", "ac3"));
    // AAC is copied whole from an MP4 file; from an AVI file the encoder would write its packets all at
    // time 0, as if each were a fixed number of bytes.
    Input(files, "camera.avi", withSound("aac.avi", "aac"));
    Input(files, "phone.mp4", withSound("aac.mp4", "aac"));
    files.Statuses[4] = "Error (1)"; // of an earlier run
    EncoderSettings settings = DefaultEncoderSettings(0);
    settings.Audio.Codec = ItemIndex::AudioCodecCopy;
    Run(host, files, settings);

    EXPECT_EQ(files.Statuses, (std::vector<std::string>{"Done", "Refused - Audio codec: COPY (pcm_s16be)",
                                                        "Refused - Audio codec: COPY (opus)",
                                                        "Refused - Audio codec: COPY (vorbis)", "Done",
                                                        "Refused - Audio codec: COPY (aac)", "Done"}));
    EXPECT_TRUE(host.Warnings.empty()) << "no box holds the batch up";
    EXPECT_EQ(ErrorCount, 4);
    EXPECT_TRUE(Logged(host, "AAC audio of an AVI file cannot be copied into another AVI file as it is"));
    EXPECT_EQ(host.ErrorWindowShown, 1);
    EXPECT_TRUE(Logged(host, "Refused: Audio codec: COPY (vorbis)"));
    EXPECT_TRUE(Logged(host, "An AVI file cannot hold this audio as it is"));
    for (const char* refused : {"aiff.avi", "opus.avi", "vorbis.avi"})
        EXPECT_FALSE(fs::exists(Dir + "/" + refused)) << refused;
    EXPECT_EQ(Probe(Dir + "/mp3.avi", "stream=codec_name,codec_tag_string -select_streams a"),
              "mp3,U[0][0][0]\n");
    EXPECT_EQ(Probe(Dir + "/ac3.avi", "stream=codec_name,codec_tag_string -select_streams a"),
              "ac3,[0] [0][0]\n");
    EXPECT_NEAR(Seconds(Dir + "/ac3.avi"), 2.0, 0.1);
    // Its sound plays whole, each packet at its time.
    EXPECT_EQ(Probe(Dir + "/phone.avi", "stream=codec_name -select_streams a"), "aac\n");
    EXPECT_NEAR(std::atof(Probe(Dir + "/phone.avi", "stream=duration -select_streams a").c_str()), 2.0, 0.1);
}

// Rates the encoder would fail on, or write as others, are refused before it starts; those it takes are
// written as chosen, the output as long as its input.
TEST_F(RealMediaRun, RatesAreRefusedWhereTheEncoderWouldFailOrWriteOthers)
{
    const std::string clip = test_media::Generated(
        "lively with tone.mkv",
        "-i " + Quote(test_media::LivelyClip(320, 240, "25", 4)) +
            " -f lavfi -i sine=frequency=440:sample_rate=48000 -t 4 -c:v ffv1 -c:a flac");
    const auto soundAt = [](int32_t codec, const char* hertz) {
        return [codec, hertz](EncoderSettings& s) {
            s.Audio.Codec = codec;
            s.Audio.Sampling = ComboText::Typed(hertz);
        };
    };
    const auto mp3At = [soundAt](const char* hertz) { return soundAt(ItemIndex::AudioCodecMp3, hertz); };
    const auto ac3At = [soundAt](const char* hertz) { return soundAt(ItemIndex::AudioCodecAc3, hertz); };
    const auto mpeg2At = [](const char* fps) {
        return [fps](EncoderSettings& s) {
            s.OutputFormat = ofMpg;
            s.Mpg.MpegVersion = 1;
            s.Mpg.FPS = ComboText::Typed(fps);
        };
    };
    struct Case
    {
        const char* Name;
        std::function<void(EncoderSettings&)> Set;
        const char* Status;
        const char* Entries; // of the output, when it is made
        const char* Probed;
        std::string Clip = {}; // the clip with sound, unless named
    };
    // The sound settings of a file without sound apply to nothing: they are not checked.
    const std::string silent = test_media::Generated(
        "lively.mp4", "-i " + Quote(test_media::LivelyClip(320, 240, "25", 4)) + " -c:v libx264");
    const Case cases[] = {
        {"mp3 at 96 kHz.mkv", mp3At("96000"), "Refused - Audio sampling frequency: 96000", "", ""},
        {"mp3 at 32 kHz.mkv", mp3At("32000"), "Done", "stream=sample_rate -select_streams a", "32000\n"},
        {"mpeg-2 at 12.5 fps.mkv", mpeg2At("12.5"), "Refused - Video FPS: 12.5", "", ""},
        {"mpeg-2 at 12 fps.mkv", mpeg2At("12"), "Done", "stream=codec_name,r_frame_rate -select_streams v",
         "mpeg2video,12/1\n"},
        {"ac-3 at 22050 Hz.mkv", ac3At("22050"), "Refused - Audio sampling frequency: 22050", "", ""},
        {"ac-3 at 22050 Hz without sound.mp4", ac3At("22050"), "Done", "stream=codec_type", "video\n",
         silent},
        // The highest rate the WMA encoder takes.
        {"wma at 48 kHz.mkv", soundAt(ItemIndex::AudioCodecWma2, "48000"), "Done",
         "stream=codec_name,sample_rate -select_streams a", "wmav2,48000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeRunHost host;
        FakeFileList files;
        const std::string input = Input(files, c.Name, c.Clip.empty() ? clip : c.Clip);
        EncoderSettings settings = DefaultEncoderSettings(0);
        c.Set(settings);
        Run(host, files, settings);
        EXPECT_EQ(files.Statuses[0], c.Status) << ::testing::PrintToString(host.LogLines);
        const std::string output =
            fs::path(input).replace_extension(settings.OutputFormat == ofMpg ? ".mpg" : ".avi").string();
        EXPECT_EQ(fs::exists(output), *c.Entries != '\0');
        if (*c.Entries == '\0')
            continue;
        EXPECT_EQ(Probe(output, c.Entries), c.Probed);
        EXPECT_NEAR(Seconds(output), Seconds(input), 0.25);
    }
}

// A picture keeps its shape whatever its file states of its pixels: an MP4 that states none (ffprobe:
// sample_aspect_ratio=N/A) has square pixels, scaled to a chosen size, turned, or made a DVD, as one that
// states them square does. A DVD's frame is 4:3 or 16:9: a picture of another shape (upright, 3:2, 16:10,
// 1.85:1) stands in the nearer one between bars; one within 2 % of the frame's shape fills it.
TEST_F(RealMediaRun, ThePicturesShapeIsKept)
{
    const auto clip = [](const std::string& name, int width, int height, const char* pixels) {
        return test_media::Generated(name, "-i " + Quote(test_media::LivelyClip(width, height, "25", 1)) +
                                               " -vf setsar=" + pixels + " -c:v libx264 -preset ultrafast");
    };
    const std::string wide = clip("wide without pixel aspect.mp4", 640, 360, "0");
    const std::string square = clip("wide square pixels.mp4", 640, 360, "1");
    const std::string fourThree = clip("4x3 without pixel aspect.mp4", 480, 360, "0");
    const std::string upright = clip("upright without pixel aspect.mp4", 360, 640, "0");
    const std::string threeTwo = clip("3x2.mp4", 360, 240, "1");
    const std::string sixteenTen = clip("16x10.mp4", 384, 240, "1");
    const std::string cinema = clip("1.85x1.mp4", 444, 240, "1");
    const std::string nearlyWide = clip("1.8x1.mp4", 432, 240, "1");
    for (const std::string& unstated : {wide, fourThree, upright})
        ASSERT_EQ(Probe(unstated, "stream=sample_aspect_ratio"), "N/A\n") << unstated;

    const auto sized = [](EncoderSettings& s) {
        s.Advanced.Resolution = ItemIndex::ResolutionCustom;
        s.Advanced.ResWidth = 640;
        s.Advanced.ResHeight = 480;
    };
    const auto turned = [sized](EncoderSettings& s) {
        sized(s);
        s.Advanced.Rotate = true;
        s.Advanced.RotateText = "90";
    };
    const auto ntscDvd = [](EncoderSettings& s) {
        s.OutputFormat = ofMpg;
        s.Mpg.Preset = ItemIndex::MpgPresetNtscDvd;
    };
    struct Case
    {
        const char* Name;
        std::string Clip;
        std::function<void(EncoderSettings&)> Set;
        const char* Picture;      // width, height, display aspect
        TPictureSize Filled = {}; // of a DVD's frame, by the picture between its bars
    };
    const Case cases[] = {
        {"wide sized.mp4", wide, sized, "640,480,16:9\n"},
        {"square sized.mp4", square, sized, "640,480,16:9\n"},
        {"upright turned.mp4", upright, turned, "480,640,16:9\n"},
        {"4x3 dvd.mp4", fourThree, ntscDvd, "720,480,4:3\n"},
        {"wide dvd.mp4", wide, ntscDvd, "720,480,16:9\n"},
        // Of a 3:4 width: 9/16 of the 4:3 frame's 720 columns.
        {"upright dvd.mp4", upright, ntscDvd, "720,480,4:3\n", {304, 480}},
        {"3x2 dvd.mp4", threeTwo, ntscDvd, "720,480,4:3\n", {720, 428}},
        {"16x10 dvd.mp4", sixteenTen, ntscDvd, "720,480,16:9\n", {648, 480}},
        {"1.85x1 dvd.mp4", cinema, ntscDvd, "720,480,16:9\n", {720, 462}},
        {"1.8x1 dvd.mp4", nearlyWide, ntscDvd, "720,480,16:9\n", {720, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeRunHost host;
        FakeFileList files;
        const std::string input = Input(files, c.Name, c.Clip);
        EncoderSettings settings = DefaultEncoderSettings(0);
        c.Set(settings);
        Run(host, files, settings);
        EXPECT_EQ(files.Statuses[0], "Done") << ::testing::PrintToString(host.LogLines);
        const std::string output =
            fs::path(input).replace_extension(settings.OutputFormat == ofMpg ? ".mpg" : ".avi").string();
        EXPECT_EQ(Probe(output, "stream=width,height,display_aspect_ratio -select_streams v"), c.Picture);
        if (c.Filled.Width == 0)
            continue;
        const std::string bars =
            Capture(Quote(test_media::FFmpegPath()) + " -hide_banner -i " + Quote(output) +
                    " -vf cropdetect=limit=16:round=2:reset=1 -f null - 2>&1");
        const size_t crop = bars.rfind("crop=");
        ASSERT_NE(crop, std::string::npos) << bars;
        const char* filled = bars.c_str() + crop + 5; // "<width>:<height>:<x>:<y>"
        EXPECT_NEAR(std::atoi(filled), c.Filled.Width, 8) << bars.substr(crop, 24);
        EXPECT_NEAR(std::atoi(std::strchr(filled, ':') + 1), c.Filled.Height, 8) << bars.substr(crop, 24);
    }
}

// A transport stream segment whose sound track holds no packet (the encoder finds no channels in it) is
// healthy: its pictures convert whole into every form, Done, and the track that holds nothing is left out.
TEST_F(RealMediaRun, ATrackThatHoldsNothingIsLeftOut)
{
    const std::string segment = test_media::Generated(
        "segment without sound.ts",
        "-i " + Quote(test_media::LivelyClip(160, 120, "25", 1)) +
            " -f lavfi -i anullsrc=r=48000:cl=stereo -t 1 -map 0:v -map 1:a -c:v mpeg2video -c:a mp2 -af "
            "atrim=end_sample=0");
    // The program lists its streams again.
    ASSERT_EQ(Probe(segment, "stream=codec_type,channels,nb_read_packets -count_packets"),
              "video,25\naudio,0,N/A\nvideo,25\naudio,0,N/A\n");
    const std::tuple<const char*, const char*, std::function<void(EncoderSettings&)>> forms[] = {
        {"avi.ts", ".avi", {}},
        {"mpeg-1.ts", ".mpg", [](EncoderSettings& s) { s.OutputFormat = ofMpg; }},
        {"dvd.ts", ".mpg",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Mpg.Preset = ItemIndex::MpgPresetPalDvd;
         }},
        {"mp3 at 44100 Hz.ts", ".avi",
         [](EncoderSettings& s) {
             s.Audio.Codec = ItemIndex::AudioCodecMp3;
             s.Audio.Sampling = ComboText::Typed("44100");
         }},
    };
    for (const auto& [name, extension, change] : forms) {
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, segment, change), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(extension).string();
        EXPECT_EQ(Probe(output, "stream=codec_type -select_streams a"), "");
        EXPECT_EQ(Probe(output, "stream=nb_read_frames -count_frames -select_streams v"), "25\n");
    }
}

namespace {

// Each picture of the file as a decoder shows it, by its checksum; or its sound's samples.
std::string Decoded(const std::string& file)
{
    return Capture(Quote(test_media::FFmpegPath()) + " -v quiet -i " + Quote(file) + " -f framemd5 -");
}

} // namespace

// Damage the encoder names is no plain Done: an Ogg page whose checksum is wrong, a motion JPEG picture
// damaged or cut before its end, a Flash Video file whose first tags are zeroed, WAVE files cut short whose
// header states more (of 16-bit and of float samples). Each row names the damage, and the whole decode of
// each copy differs from that of its file whole. The files whole are Done, as healthy files of these formats.
TEST_F(RealMediaRun, DamageTheEncoderNamesIsFound)
{
    const auto mpg = [](EncoderSettings& s) { s.OutputFormat = ofMpg; };
    // The copy, the file whole, the output form and a line of the copy's error record.
    const std::tuple<std::string, std::string, std::function<void(EncoderSettings&)>, const char*> copies[] =
        {
            {OggWithAZeroedPage(), OggScreencast(), {}, "CRC mismatch"},
            {MjpegWithADamagedPicture(), MjpegClip(), mpg, "error y="},
            {MjpegWithAPicturesEndLost(), MjpegClip(), mpg, "EOI missing"},
            {FlashVideoWithItsHeaderZeroed(), real_media::FlashVideo(), {}, "Packet mismatch"},
            {WaveCutShort(WaveTone(), 2 * 3528), WaveTone(), {}, "Damaged input: the output's sound lasts"},
            {WaveCutShort(FloatWaveTone(), 4 * 4096),
             FloatWaveTone(),
             {},
             "Damaged input: the output's sound lasts"},
        };
    std::set<std::string> wholesConverted;
    for (const auto& [copy, whole, change, logged] : copies) {
        SCOPED_TRACE(copy);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, "copy of " + fs::path(copy).filename().string(), copy, change),
                  "Done - input damaged or cut short")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(Logged(host, "Damaged input: ")) << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(Logged(host, logged)) << ::testing::PrintToString(host.LogLines);
        EXPECT_NE(Decoded(copy), Decoded(whole));
        if (wholesConverted.insert(whole).second) {
            FakeRunHost wholeHost;
            EXPECT_EQ(ConvertAlone(wholeHost, fs::path(whole).filename().string(), whole, change), "Done")
                << ::testing::PrintToString(wholeHost.LogLines);
        }
    }
}

namespace {

// The exit status of ffmpeg decoding the file whole, saying nothing.
int DecodingExitStatus(const std::string& file)
{
    const int status = std::system((Quote(test_media::FFmpegPath()) + " -v quiet -nostdin -i " + Quote(file) +
                                    " -f null - >/dev/null 2>&1")
                                       .c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A WAVE file of five samples of silence, of the sample's bits and the channels given, at 8 kHz.
std::string FiveSamples(int bits, int channels)
{
    const std::string name =
        "five samples " + std::to_string(bits) + " bits " + std::to_string(channels) + ".wav";
    const std::string codec = bits == 8 ? "pcm_u8" : "pcm_s" + std::to_string(bits) + "le";
    return test_media::Generated(
        name, "-f lavfi -i anullsrc=r=8000:cl=" + std::string(channels == 1 ? "mono" : "stereo") +
                  " -af atrim=end_sample=5 -c:a " + codec);
}

} // namespace

// Theora and FLAC in Ogg whose sound's decoder fails on every frame, as on a damaged recording: ffmpeg alone
// fails on it, ending with 69. Converted into the forms most used, each row says the input is damaged,
// its record naming the encoder's exit code.
TEST_F(RealMediaRun, AnInputMostlyUndecodableIsDamaged)
{
    const std::string damaged = OggWithUndecodableSound(4);
    ASSERT_EQ(Probe(damaged, "stream=codec_name"), "theora\nflac\n");
    ASSERT_EQ(DecodingExitStatus(damaged), 69);
    for (const real_media::Format& form : real_media::CommonOutputForms()) {
        const std::string name = form.Name + std::string(" undecodable.ogv");
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, damaged, form.Set), "Error - input damaged or cut short")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(Logged(host, "Damaged input: the encoder failed to decode most of the input's frames"))
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(Logged(host, "ExitCode: 69")) << ::testing::PrintToString(host.LogLines);
    }
}

// WAVE files of five samples, as test data of sound libraries holds them (8-bit mono, 32-bit stereo, at
// 8 kHz): their sound copied into AVI, each row is Done, the output holding the five samples.
TEST_F(RealMediaRun, FiveSamplesCopiedAreWhole)
{
    for (const auto& [bits, channels] : {std::pair(8, 1), std::pair(32, 2)}) {
        const std::string wave = FiveSamples(bits, channels);
        SCOPED_TRACE(wave);
        ASSERT_EQ(Probe(wave, "stream=sample_rate,channels,bits_per_sample"),
                  "8000," + std::to_string(channels) + "," + std::to_string(bits) + "\n");
        ASSERT_EQ(Probe(wave, "frame=nb_samples"), "5\n");
        const std::string name = fs::path(wave).filename().string();
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, wave,
                               [](EncoderSettings& s) { s.Audio.Codec = ItemIndex::AudioCodecCopy; }),
                  "Done")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_EQ(Probe((fs::path(Dir) / name).replace_extension(".avi").string(), "frame=nb_samples"),
                  "5\n");
    }
}

// An AVI file that lost two pictures without a word from the encoder, too few for the length to tell, is
// no plain Done: its index lists them, and the encoder's count of what it took matches a whole decode (or,
// in a copy, the packets read) in every form. Pictures its writer skipped are listed empty, or of a few bytes
// where a picture is left uncoded: a copy of a clip of gaps and an MPEG-4 file of uncoded pictures are Done.
// The encoder's verbose lines the count is read from are neither shown nor kept in a record.
TEST_F(RealMediaRun, PicturesLostWithoutAWordAreCountedInAnAviFile)
{
    const std::string lost = AviLosingTwoPictures();
    ASSERT_EQ(Probe(lost, "stream=nb_frames,nb_read_frames,nb_read_packets -count_frames -count_packets"),
              "50,48,48\n");
    const std::string gaps = AviWithSkippedPictures();
    ASSERT_EQ(Probe(gaps, "stream=nb_read_frames -count_frames"), "42\n");
    const std::string uncoded = test_media::AviWithUncodedPictures();
    ASSERT_EQ(Probe(uncoded, "stream=nb_frames,nb_read_frames -count_frames"), "70,60\n");
    ASSERT_NE(Probe(uncoded, "packet=size -select_streams v").find("\n7\n"), std::string::npos);
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    for (const real_media::Format& form : real_media::CommonOutputForms()) {
        SCOPED_TRACE(form.Name);
        const std::string name = form.Name;
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name + " lost.avi", lost, form.Set), "Done - input damaged or cut short")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(
            Logged(host, "Damaged input: the encoder took 48 of the 50 pictures the input's index lists"))
            << ::testing::PrintToString(host.LogLines);
        // The encoder's summary the count is read from reaches neither the record nor the progress window.
        const auto verbose = [](const std::string& line) {
            return line.find("packets read") != std::string::npos ||
                   line.find("Input file #") != std::string::npos;
        };
        EXPECT_TRUE(std::none_of(host.LogLines.begin(), host.LogLines.end(), verbose))
            << ::testing::PrintToString(host.LogLines);
        EXPECT_GT(host.MemoLines.size(), 3u); // the encoder's lines, shown
        EXPECT_TRUE(std::none_of(host.MemoLines.begin(), host.MemoLines.end(), verbose))
            << ::testing::PrintToString(host.MemoLines);
        EXPECT_EQ(ConvertAlone(host, name + " gaps.avi", gaps, form.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_EQ(ConvertAlone(host, name + " uncoded.avi", uncoded, form.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(std::none_of(host.MemoLines.begin(), host.MemoLines.end(), verbose))
            << ::testing::PrintToString(host.MemoLines);
    }
}

// A single note of the encoder at a stream's end is no damage: one at the end of a sound stream that stops
// a second before its file, and one met as the second-to-last picture decodes. A whole decode of each input
// gives its note; each row is Done, its output holding every picture and all the sound of that decode.
TEST_F(RealMediaRun, ALoneNoteAtAStreamsEndIsNoDamage)
{
    const std::string soundStoppingEarly = SoundStoppingEarlyStoredShort();
    ASSERT_NEAR(Seconds(soundStoppingEarly), 2, 0.01);
    ASSERT_NEAR(real_media::DecodedSoundSeconds(soundStoppingEarly), 1, 0.04);
    const std::pair<std::string, const char*> clips[] = {
        {soundStoppingEarly, "corrupt decoded frame in stream 1"},
        {MjpegWithTheSecondToLastPicturesEndLost(), "EOI missing"},
    };
    const auto pictures = [](const std::string& file) {
        return Probe(file, "stream=nb_read_frames -count_frames -select_streams v");
    };
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    for (const auto& [clip, note] : clips) {
        SCOPED_TRACE(clip);
        const std::string notes =
            Capture(Quote(test_media::FFmpegPath()) + " -v warning -i " + Quote(clip) + " -f null - 2>&1");
        ASSERT_NE(notes.find(note), std::string::npos) << notes;
        FakeRunHost host;
        const std::string name = fs::path(clip).filename().string();
        EXPECT_EQ(ConvertAlone(host, name, clip), "Done") << ::testing::PrintToString(host.LogLines);
        EXPECT_EQ(ErrorCount, 0);
        const std::string output = (fs::path(Options.OutDir) / name).replace_extension(".avi").string();
        EXPECT_EQ(pictures(output), pictures(clip));
        EXPECT_NEAR(real_media::DecodedSoundSeconds(output), real_media::DecodedSoundSeconds(clip), 0.05);
    }
}

// A clip whose name holds a Latin-1 byte, as an old archive keeps it, is read and converted as its copy
// with a plain name is: the same facts, the same status, the same output. An MPEG-4 and MP3 clip in AVI
// shows it, whose facts the library reads otherwise when it is fed the file piece by piece.
TEST_F(RealMediaRun, ANameThatIsNotUtf8ChangesNothing)
{
    const std::string clip = test_media::Generated(
        "mpeg4 mp3 22050.avi", "-f lavfi -i testsrc=size=96x64:rate=10 -f lavfi -i "
                               "sine=frequency=440:sample_rate=22050 -t 1.5 -c:v mpeg4 -c:a mp3 -shortest");
    ASSERT_EQ(Probe(clip, "stream=codec_name,sample_rate"), "mpeg4\nmp3,22050\n");
    TVideoFileInfo facts;
    GetMediaInfoFileInfo(clip, test_media::MediaInfoLibrary(), facts);
    ASSERT_NEAR(facts.Duration, 1600, 50);
    ASSERT_EQ(facts.AudioStreams.at(0).Bitrate, 32);
    facts.MediaInfoFull.clear();
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    std::vector<std::string> outputs;
    for (const std::string name : {"good.avi", "bad\xE9.avi"}) {
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, clip), "Done") << ::testing::PrintToString(host.LogLines);
        EXPECT_FALSE(Logged(host, "Damaged input")) << ::testing::PrintToString(host.LogLines);
        TVideoFileInfo named;
        GetMediaInfoFileInfo(Dir + "/" + name, test_media::MediaInfoLibrary(), named);
        named.MediaInfoFull.clear();
        EXPECT_EQ(named, facts);
        outputs.push_back(Probe(Options.OutDir + "/" + name, "stream=codec_name,duration"));
        EXPECT_GE(real_media::DecodedSoundSeconds(Options.OutDir + "/" + name), 1.45);
    }
    EXPECT_EQ(outputs[0], outputs[1]);
}
