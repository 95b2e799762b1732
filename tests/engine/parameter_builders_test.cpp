/*
 * Checks, mostly through tables of rows, the encoder arguments that TParameterBuilders derives
 * from the user's settings and the facts read from a source file. A row starts from default
 * settings and one fixed HD source, changes what it is about, builds one group of arguments and
 * compares it, joined by blanks, with the expected text. The fixture supplies what the rows share:
 * a locale with decimal commas, an environment with a fixed processor count and size text, and a
 * list that catches the warnings. Rows run through CheckTable must leave that list empty, while
 * the refusal test expects exactly one warning a row. Changing HdSource or the environment shifts
 * expected numbers throughout the tables.
 */
#include "engine/encoder/audio_bitrates.h"
#include "engine/encoder/parameter_builders.h"
#include "engine/media/media_info_records.h"

#include "support/format_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using TTweak = std::function<void(EncoderSettings&, TVideoFileInfo&)>;

// One row of a table. CheckTable applies the tweak to settings and a source made anew for the row,
// so rows neither depend on their order nor see each other's changes.
struct TCase
{
    // Printed when the comparison of the row fails; it has no part in the test itself.
    const char* Name;
    // Called without a check, so it must hold a function: a row with nothing to change passes an
    // empty lambda, as calling an empty std::function would throw.
    TTweak Tweak;
    const char* Expected; // the group's arguments joined by blanks
};

// 1920 x 1080 at 25 fps with 5000 kbit/s (0.1 bits per pixel), stating square pixels; three audio streams:
// stereo MP3 at 44100 Hz and 192 kbit/s, then six-channel A/52 at 48000 Hz and 448 kbit/s, then mono.
TVideoFileInfo HdSource()
{
    TVideoFileInfo info;
    info.NumberOfVideoStreams = 1;
    TVideoStreamInfo& video = info.VideoStreams[0];
    video.Exists = true;
    video.Width = 1920;
    video.Height = 1080;
    video.FPS = 25;
    // 1920 x 1080 x 25 pictures is 51840000 pixels a second, so 5000 kbit/s is about 0.096 bits
    // per pixel, given below as the rounded 0.1. Estimates for another size start from the 0.1,
    // not from this bitrate.
    video.Bitrate = 5000;
    video.BitsPerPixel = 0.1;
    video.ScanType = "Progressive";
    // The video is stream 0 of the file and the audio streams follow as 1 to 3. The mapping rows
    // expect these numbers, as in "-map 0:0 -map 0:2" for the second audio track.
    video.StreamIndex = 0;
    video.PixelAspect = 1.0;
    info.NumberOfAudioStreams = 3;
    // The three arrays are read side by side by the loop below: position i of each describes audio
    // stream i.
    const int32_t channels[] = {2, 6, 1};
    const int32_t rates[] = {44100, 48000, 22050};
    const int32_t bitrates[] = {192, 448, 64};
    for (size_t i = 0; i < 3; ++i) {
        TAudioStreamInfo& audio = info.AudioStreams[i];
        audio.Exists = true;
        audio.Channels = static_cast<uint8_t>(channels[i]);
        audio.SamplingRate = rates[i];
        audio.Bitrate = bitrates[i];
        // One more than the position in AudioStreams, since stream 0 of the file is the video.
        audio.StreamIndex = static_cast<uint8_t>(i + 1);
    }
    return info;
}

// Makes the second (six-channel) stream the first one.
void SixChannelFirst(TVideoFileInfo& info)
{
    // The whole records change places, the stream index with them: the six-channel stream now
    // stands first but is still stream 2 of the file, at 448 kbit/s and 48000 Hz.
    std::swap(info.AudioStreams[0], info.AudioStreams[1]);
}

// Joins the arguments with single blanks, and an empty list gives an empty text. An argument that
// holds a blank reads the same as two arguments here, so tests about where arguments are split
// look at the list itself.
std::string Joined(const TParamList& params)
{
    std::string text;
    for (const std::string& param : params)
        text += (text.empty() ? "" : " ") + param;
    return text;
}

// The advanced group without the rate of the pictures that ends its filter chain, which has a table of its
// own.
TParamList WithoutTheRate(TParamList params)
{
    // The chain of filters is the one argument that follows "-vf". Without that option, or with
    // nothing after it, the list goes back unchanged.
    const auto chain = std::find(params.begin(), params.end(), "-vf");
    if (chain == params.end() || chain + 1 == params.end())
        return params;
    // Refers into params, so the edit below changes the list itself; the reference must not be
    // used once the pair has been erased.
    std::string& filters = *(chain + 1);
    // Searched from the end, because the rate is the last filter: "negate,fps=25.000" is found at
    // position 7 and cut from position 6, its comma, which leaves "negate".
    const size_t rate = filters.rfind("fps=");
    if (rate == std::string::npos)
        return params;
    // A rate that is the first filter has no comma before it; taking one from position 0 would
    // wrap the unsigned number round, and erase would throw.
    filters.erase(rate == 0 ? 0 : rate - 1);
    // When the rate was the whole chain, "-vf" goes together with its emptied value. Rows can then
    // expect an empty text where the settings ask for no filter of their own.
    if (filters.empty())
        params.erase(chain, chain + 2);
    return params;
}

// The advanced group up to its stream mapping, which comes last and has a table of its own, without the
// rate of the pictures.
std::string WithoutMapping(const TParamList& params)
{
    // Kept in a variable because both ends of the range taken below must come from the same list.
    const TParamList filters = WithoutTheRate(params);
    // Where there is no "-map", find gives the end and the list is joined whole.
    return Joined(TParamList(filters.begin(), std::find(filters.begin(), filters.end(), "-map")));
}

// Holds what the tests share. GoogleTest makes a new object for each test, so warnings and the
// locale start fresh every time.
class ParameterBuildersTest : public testing::Test
{
protected:
    // Runs before the test body, so the bitrate table is set up before the first builder is made.
    void SetUp() override { InitAudioBitrateTable(); }

    // Every number must come out with "." while the user's locale writes decimal commas.
    TFormatSettingsGuard CommaLocale{[] {
        // The lambda is called at once to make the settings the guard is constructed with. As a
        // member, the guard lasts through SetUp and the whole test body.
        TFormatSettings comma;
        comma.DecimalSeparator = ",";
        // With the period taken for thousands, a number written by the user's locale would differ
        // from the expected text in both signs.
        comma.ThousandSeparator = ".";
        return comma;
    }()};

    // Makes the facts about the machine and the window that the builders take from outside, fixed
    // here so that results do not depend on where the test runs.
    TBuilderEnvironment Environment()
    {
        TBuilderEnvironment environment;
        // Half of these are given to H.264 when its thread count is automatic, which is the
        // "-threads 4" of the rows below.
        environment.DefaultThreadCount = 8;
        // The text of the chosen resolution item. Rows that choose a listed size expect 1280 x 720
        // whatever the item number, 2 or 5, because the size is read from this text.
        environment.ResolutionItemText = "1280 x 720 - HD720";
        // The callback keeps a pointer to the fixture, so an environment, and a builder that uses
        // it, must not outlive the test. It records the warning and shows nothing.
        environment.ShowWarning = [this](const std::string& text) { Shown.push_back(text); };
        return environment;
    }

    // Runs the rows through one group of the builders. The function passed as build picks the
    // group and turns its result into something that compares with Expected. A failed row is
    // reported under its name and the remaining rows still run.
    template <typename Builder> void CheckTable(const std::vector<TCase>& cases, Builder build)
    {
        for (const TCase& c : cases) {
            // Declared inside the loop, as is the source: a change made by one row is gone before
            // the next, and both objects outlast the builders made from them.
            EncoderSettings settings = DefaultEncoderSettings(ItemIndex::AviCodecXvid);
            TVideoFileInfo media = HdSource();
            // Applied before the builders are made, so they are given the finished settings and
            // source.
            c.Tweak(settings, media);
            const TParameterBuilders builders(settings, media, Environment());
            EXPECT_EQ(build(builders), c.Expected) << c.Name;
        }
        // Warnings gather over the whole table, so the text says what was shown but not by which
        // row. The message is evaluated on failure only, which keeps front() from being called on
        // an empty list.
        EXPECT_TRUE(Shown.empty()) << Shown.front();
    }

    // Warnings in the order they were shown. The refusal test empties it before each row;
    // CheckTable does not.
    std::vector<std::string> Shown;
};

// The codec options follow from the output page (AVI or MPG) and the item chosen on it. Items 0 to
// 9 are the AVI list in its order, and a number beyond it, such as 12, falls back to Xvid.
TEST_F(ParameterBuildersTest, VideoCodecByPageAndItem)
{
    const auto avi = [](int32_t codec) {
        // The number is captured by value, since the returned function is called long after avi()
        // has returned.
        return [codec](EncoderSettings& s, TVideoFileInfo&) { s.Avi.Codec = codec; };
    };
    // Preset 0 is the PAL DVD, 1 the NTSC DVD and 2 the custom one; version 0 is MPEG-1 and 1 is
    // MPEG-2. The DVD rows pass differing versions and still get their target, as the version
    // counts for the custom preset.
    const auto mpg = [](int32_t preset, int32_t version) {
        return [preset, version](EncoderSettings& s, TVideoFileInfo&) {
            s.OutputFormat = ofMpg;
            s.Mpg.Preset = preset;
            s.Mpg.MpegVersion = version;
        };
    };
    CheckTable(
        {
            {"xvid", avi(0), "-c:v libxvid"},
            {"msmpeg4 v3", avi(1), "-c:v msmpeg4"},
            {"h264", avi(2), "-c:v libx264"},
            {"iso mpeg-4", avi(3), "-c:v mpeg4"},
            {"msmpeg4 v2", avi(4), "-c:v msmpeg4v2"},
            {"wmv1", avi(5), "-c:v wmv1"},
            {"wmv2", avi(6), "-c:v wmv2"},
            {"mjpeg", avi(7), "-c:v mjpeg"},
            {"huffyuv", avi(8), "-c:v huffyuv"},
            {"copy", avi(9), "-c:v copy"},
            {"unknown item", avi(12), "-c:v libxvid"},
            {"no video (avi)", [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.DontCopy = true; }, "-vn"},
            {"pal dvd", mpg(0, 1), "-target pal-dvd"},
            {"ntsc dvd", mpg(1, 0), "-target ntsc-dvd"},
            {"custom mpeg-1", mpg(2, 0), "-c:v mpeg1video"},
            {"custom mpeg-2 in an mpeg-2 program stream", mpg(2, 1), "-c:v mpeg2video -f dvd"},
            {"custom mpeg-2 of sound alone",
             [mpg](EncoderSettings& s, TVideoFileInfo& m) {
                 // Takes the settings of the custom MPEG-2 row first and then removes the video
                 // stream: "-f dvd" is expected with pictures only, so it must be gone here.
                 mpg(2, 1)(s, m);
                 m.NumberOfVideoStreams = 0;
             },
             "-c:v mpeg2video"},
            {"no video (mpg)",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.OutputFormat = ofMpg;
                 s.Mpg.DontCopy = true;
             },
             "-vn"},
        },
        [](const TParameterBuilders& b) { return Joined(b.GetVideoCodecStr()); });
}

// Covers bitrate, rate, threads, peak and buffer, and the filters of a copied stream. An automatic
// AVI rate is written with three decimals (25.000) while a typed one keeps its digits (29.97), so
// the expected text also tells which of the two was used.
TEST_F(ParameterBuildersTest, VideoParameters)
{
    // Chooses the custom MPEG preset and leaves the version, bitrate and rate at their defaults
    // for the row to change.
    const auto mpgCustom = [](EncoderSettings& s) {
        s.OutputFormat = ofMpg;
        s.Mpg.Preset = ItemIndex::MpgPresetCustom;
    };
    CheckTable(
        {
            {"source bitrate within 0.3 bits per pixel", [](EncoderSettings&, TVideoFileInfo&) {},
             "-b:v 5000k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"rich source lowered to 0.3 bits per pixel",
             [](EncoderSettings&, TVideoFileInfo& m) {
                 // The source has 0.6 bits per pixel, twice the limit of 0.3 for AVI: 51840000
                 // pixels a second x 0.3 is 15552000 bits, hence 15552k in place of 30000k.
                 m.VideoStreams[0].Bitrate = 30000;
                 m.VideoStreams[0].BitsPerPixel = 0.6;
             },
             "-b:v 15552k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"h264 automatic threads: half the processors",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.Codec = ItemIndex::AviCodecH264; },
             "-threads 4 -bf 0 -b:v 5000k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"h264 typed threads",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Avi.Codec = ItemIndex::AviCodecH264;
                 // Blanks around a typed number are dropped before it is read.
                 s.Avi.Threads = ComboText::Typed(" 3 ");
             },
             "-threads 3 -bf 0 -b:v 5000k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"h264 threads that are no number count as automatic",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Avi.Codec = ItemIndex::AviCodecH264;
                 // Text that is no number gives the automatic 8 / 2 = 4 threads without a warning,
                 // unlike a typed bitrate or frame rate, which is refused.
                 s.Avi.Threads = ComboText::Typed("many");
             },
             "-threads 4 -bf 0 -b:v 5000k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"xvid two passes keep to the bitrate",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.TwoPass = true; },
             "-b:v 5000k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"typed bitrate and decimal comma",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 // The bitrate is trimmed, and the decimal comma of the rate becomes a point on
                 // the command line.
                 s.Avi.Bitrate = ComboText::Typed(" 2500 ");
                 s.Avi.FPS = ComboText::Typed("29,97");
             },
             "-b:v 2500k -r 29.97 -fps_mode cfr -avoid_negative_ts disabled"},
            {"custom size: estimate at the target size",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 // The bitrate is reckoned anew for the target frame at the source's bits per
                 // pixel: 640 x 360 x 25 x 0.1 is 576000 bits a second, hence 576k.
                 s.Advanced.Resolution = ItemIndex::ResolutionCustom;
                 s.Advanced.ResWidth = 640;
                 s.Advanced.ResHeight = 360;
             },
             "-b:v 576k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            // Above 65535 kbit/s: the estimate keeps all its bits.
            {"large estimate",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 // 3840 x 2160 x 60 is 497664000 pixels a second; at the limit of 0.3, below the
                 // source's 0.5, that is 149299k. Held in 16 bits, the number would come out as
                 // 18227.
                 s.Advanced.Resolution = ItemIndex::ResolutionCustom;
                 s.Advanced.ResWidth = 3840;
                 s.Advanced.ResHeight = 2160;
                 m.VideoStreams[0].FPS = 60;
                 m.VideoStreams[0].BitsPerPixel = 0.5;
                 m.VideoStreams[0].Bitrate = 200000;
             },
             "-b:v 149299k -r 60.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"custom size of a source without facts: the usual automatic bitrate",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.Advanced.Resolution = ItemIndex::ResolutionCustom;
                 // Clears size, rate, bitrate and bits per pixel at once. There is nothing to
                 // estimate from, so a fixed 800k is expected, and no "-r" because the rate is
                 // unknown.
                 m.VideoStreams[0] = {};
             },
             "-b:v 800k -fps_mode cfr -avoid_negative_ts disabled"},
            {"odd source at its own size",
             [](EncoderSettings&, TVideoFileInfo& m) { m.VideoStreams[0].Width = 721; },
             "-b:v 5000k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled -s 722x1080"},
            {"odd source shown turned a quarter",
             [](EncoderSettings&, TVideoFileInfo& m) {
                 // The odd side is the stored width, 721. Shown turned, the picture is 1080 x 721,
                 // so the size is given with its sides exchanged and the odd one raised to 722.
                 m.VideoStreams[0].Width = 721;
                 m.VideoStreams[0].Rotation = 90;
             },
             "-b:v 5000k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled -s 1080x722"},
            {"odd source the user turns a quarter",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 // A quarter turn made by the user exchanges the sides just as one stated by the
                 // file does: 721 x 1080 comes out as 1080 x 722.
                 m.VideoStreams[0].Width = 721;
                 s.Advanced.Rotate = true;
                 s.Advanced.RotateText = "270";
             },
             "-b:v 5000k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled -s 1080x722"},
            {"odd source turned at an angle: the turn sets the frame",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 m.VideoStreams[0].Width = 721;
                 s.Advanced.Rotate = true;
                 // At 30 degrees the rotate filter works out a widened frame and rounds both sides
                 // up to even itself, so a "-s" with the source's size must not follow.
                 s.Advanced.RotateText = "30";
             },
             "-b:v 5000k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"odd source scaled",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 // The odd height does not matter once the picture is scaled to 1280 x 720, so
                 // "-s" is absent. The bitrate is that of the new frame: 1280 x 720 x 25 x 0.1
                 // gives 2304k.
                 m.VideoStreams[0].Height = 481;
                 s.Advanced.Resolution = 2;
             },
             "-b:v 2304k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"lossless codec takes no bitrate",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.Codec = ItemIndex::AviCodecHuffYUV; },
             "-r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"source stating a billion pictures a second, at the highest rate an avi takes",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.Avi.Codec = ItemIndex::AviCodecHuffYUV;
                 // A rate taken from the source is lowered to 65535 without a word; the same
                 // excess typed by the user is refused, as the refusal test shows for 65536.
                 m.VideoStreams[0].FPS = 1e9;
             },
             "-r 65535.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"typed at the highest rate an avi takes",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 // The limit itself is still accepted, and is written as typed, without decimals.
                 s.Avi.Codec = ItemIndex::AviCodecHuffYUV;
                 s.Avi.FPS = ComboText::Typed("65535");
             },
             "-r 65535 -fps_mode cfr -avoid_negative_ts disabled"},
            // An AVI file holds H.264 and HEVC pictures behind start codes, and HEVC by its tag.
            {"copied h264 gets its start codes",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 // A copied stream gets no bitrate and no sync options. HdSource states no
                 // CadenceFPS, so "-r" is missing as well and the stream filter stands alone.
                 s.Avi.Codec = ItemIndex::AviCodecCopy;
                 m.VideoStreams[0].CodecFF = "h264";
             },
             "-bsf:v h264_mp4toannexb"},
            {"copied hevc gets its start codes and tag",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.Avi.Codec = ItemIndex::AviCodecCopy;
                 m.VideoStreams[0].CodecFF = "hevc";
             },
             "-bsf:v hevc_mp4toannexb -tag:v HEVC"},
            {"h264 encoded takes no filter of the stream",
             [](EncoderSettings&, TVideoFileInfo& m) { m.VideoStreams[0].CodecFF = "h264"; },
             "-b:v 5000k -r 25.000 -fps_mode cfr -avoid_negative_ts disabled"},
            {"copied stream keeps bitrate and rate",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Avi.Codec = ItemIndex::AviCodecCopy;
                 // This would be refused for an encoded stream. A copy does not use the field, so
                 // it must neither warn nor stop the conversion.
                 s.Avi.Bitrate = ComboText::Typed("bad");
                 s.Avi.FPS = ComboText::Typed("30");
             },
             ""},
            // Copied pictures are stated at their own rate, as its fraction, where the encoder finds them
            // coming at it; a variable or measured rate, or pictures that come at another, are left to the
            // encoder.
            {"copied at its own rate",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.Avi.Codec = ItemIndex::AviCodecCopy;
                 // Equal to the 25 of FPS, which is what allows the rate to be stated for a copy.
                 m.VideoStreams[0].CadenceFPS = 25;
             },
             "-r 25"},
            {"copied at ntsc's rate",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.Avi.Codec = ItemIndex::AviCodecCopy;
                 m.VideoStreams[0].FPS = 29.97;
                 // 30000/1001 is 29.97003, so the rounded 29.97 has to be matched to the fraction
                 // with some tolerance. The exact fraction keeps the stated times from drifting
                 // over a long file.
                 m.VideoStreams[0].CadenceFPS = 29.97;
             },
             "-r 30000/1001"},
            {"copied fields that come apart",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.Avi.Codec = ItemIndex::AviCodecCopy;
                 // Twice the 25 stated in FPS: the two disagree, so no rate is given.
                 m.VideoStreams[0].CadenceFPS = 50;
             },
             ""},
            {"copied at a variable rate",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.Avi.Codec = ItemIndex::AviCodecCopy;
                 m.VideoStreams[0].CadenceFPS = 25;
                 // Both numbers agree on 25 here, so it is the mode alone that keeps "-r" away.
                 m.VideoStreams[0].FrameRateMode = "VFR";
             },
             ""},
            {"copied at a measured rate",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.Avi.Codec = ItemIndex::AviCodecCopy;
                 m.VideoStreams[0].CadenceFPS = 25;
                 // Again the numbers agree; a rate that was measured and not stated by the file is
                 // not passed on as exact.
                 m.VideoStreams[0].RateMeasured = true;
             },
             ""},
            {"no video", [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.DontCopy = true; }, ""},
            {"mpg custom: 0.5 bits per pixel, automatic rate left to the encoder",
             [mpgCustom](EncoderSettings& s, TVideoFileInfo& m) {
                 mpgCustom(s);
                 // MPEG allows 0.5 bits per pixel where AVI allows 0.3: 51840000 x 0.5 gives
                 // 25920k. The peak is twice that in bits a second, 51840000, and the automatic
                 // rate adds no "-r".
                 m.VideoStreams[0].Bitrate = 40000;
                 m.VideoStreams[0].BitsPerPixel = 0.8;
             },
             "-b:v 25920k -maxrate:v 51840000 -bufsize:v 6340608"},
            {"mpg custom typed",
             [mpgCustom](EncoderSettings& s, TVideoFileInfo&) {
                 mpgCustom(s);
                 // The peak follows the typed bitrate: 2 x 9000000 is 18000000 bits a second. Two
                 // pictures at 23.976 need only about 750750 bits, less than the buffer expected.
                 s.Mpg.Bitrate = ComboText::Typed("9000");
                 s.Mpg.FPS = ComboText::Typed("23.976");
             },
             "-b:v 9000k -r 23.976 -maxrate:v 18000000 -bufsize:v 2195456"},
            // Peaks of twice the bitrate, in a buffer that holds two pictures at the bitrate.
            {"mpg custom at one picture a second",
             [mpgCustom](EncoderSettings& s, TVideoFileInfo&) {
                 mpgCustom(s);
                 s.Mpg.MpegVersion = 1;
                 s.Mpg.Bitrate = ComboText::Typed("5000");
                 // Two pictures at 5000000 bits a second and one picture a second are 10000000
                 // bits, which here sets the buffer. MPEG-2 is chosen above, as the row needs a
                 // version that takes this rate.
                 s.Mpg.FPS = ComboText::Typed("1");
             },
             "-b:v 5000k -r 1 -maxrate:v 10000000 -bufsize:v 10000000"},
            {"mpg custom peak beyond what a program stream declares",
             [mpgCustom](EncoderSettings& s, TVideoFileInfo&) {
                 mpgCustom(s);
                 // The peak would be 1800000000 bits a second. Both the peak and the buffer are
                 // then left out together, and the bitrate stays as typed.
                 s.Mpg.Bitrate = ComboText::Typed("900000");
             },
             "-b:v 900000k"},
            {"dvd target brings its own",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.OutputFormat = ofMpg;
                 s.Mpg.Preset = ItemIndex::MpgPresetPalDvd;
             },
             ""},
        },
        [](const TParameterBuilders& b) {
            // A refused group comes back without arguments. Without this word it would look the
            // same as the rows that rightly expect an empty text.
            const TBuiltParams built = b.GetVideoParamsStr();
            return built.Refused ? "refused" : Joined(built.Params);
        });
}

// The source frame rate is unknown: no rate option rather than a rate of zero, or the MPEG rate nearest it.
TEST_F(ParameterBuildersTest, UnknownSourceRateLeavesTheRateToTheEncoder)
{
    // Sets the format and version but leaves the preset at its default, which the rows expect to
    // act as the custom one.
    const auto mpg = [](int32_t version) {
        return [version](EncoderSettings& s, TVideoFileInfo&) {
            s.OutputFormat = ofMpg;
            s.Mpg.MpegVersion = version;
        };
    };
    // Wraps a tweak so that the source has no known rate. An empty one is allowed, for the row
    // that changes nothing else.
    const auto unknownRate = [](TTweak tweak) {
        return [tweak](EncoderSettings& s, TVideoFileInfo& m) {
            // Zero stands for an unknown rate. The source's own bitrate of 5000k is still used,
            // because the size does not change.
            m.VideoStreams[0].FPS = 0;
            // Calling an empty std::function would throw, and the AVI row passes one.
            if (tweak)
                tweak(s, m);
        };
    };
    // The MPEG-2 buffer follows from a lowest rate of 750/1001 pictures a second, about 0.749: 2 x
    // 5000000 x 1001 / 750 is 13346666.7 bits, rounded up to 13346667.
    CheckTable(
        {
            {"avi", unknownRate({}), "-b:v 5000k -fps_mode cfr -avoid_negative_ts disabled"},
            {"mpeg-1", unknownRate(mpg(0)), "-b:v 5000k -maxrate:v 10000000 -bufsize:v 1835008"},
            // The buffer holds two pictures at the lowest rate MPEG-2 carries.
            {"mpeg-2", unknownRate(mpg(1)), "-b:v 5000k -maxrate:v 10000000 -bufsize:v 13346667"},
        },
        [](const TParameterBuilders& b) { return Joined(b.GetVideoParamsStr().Params); });
}

// The automatic item decides by the channels that will be written: MP3 for the stereo track, A/52
// for six channels, whether they come from the first track, the chosen track or the channels asked
// for. MPG takes MP2 in either case.
TEST_F(ParameterBuildersTest, AudioCodec)
{
    const auto codec = [](int32_t item) {
        return [item](EncoderSettings& s, TVideoFileInfo&) { s.Audio.Codec = item; };
    };
    CheckTable(
        {
            {"auto for stereo", codec(0), "-c:a libmp3lame"},
            {"auto for six channels", [](EncoderSettings&, TVideoFileInfo& m) { SixChannelFirst(m); },
             "-c:a ac3"},
            {"auto asked for six channels", [](EncoderSettings& s, TVideoFileInfo&) { s.Audio.Channels = 3; },
             "-c:a ac3"},
            {"auto for a chosen six-channel track",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Advanced.AudioTrackNo = 2; }, "-c:a ac3"},
            {"mp3", codec(1), "-c:a libmp3lame"},
            {"mp2", codec(2), "-c:a mp2"},
            {"a/52", codec(3), "-c:a ac3"},
            {"aac: the encoder the build has", codec(4), "-c:a aac"},
            {"wma 1", codec(5), "-c:a wmav1"},
            {"wma 2", codec(6), "-c:a wmav2"},
            {"pcm", codec(7), "-c:a pcm_s16le"},
            {"copy", codec(8), "-c:a copy"},
            {"unknown item", codec(11), "-c:a libmp3lame"},
            {"no audio", [](EncoderSettings& s, TVideoFileInfo&) { s.Audio.DontCopy = true; }, "-an"},
            {"mpg custom auto",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.OutputFormat = ofMpg;
                 // Six channels would bring A/52 in AVI; the MPG page must still give MP2.
                 SixChannelFirst(m);
             },
             "-c:a mp2"},
            {"mpg custom without audio",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.OutputFormat = ofMpg;
                 s.Audio.DontCopy = true;
             },
             "-an"},
            {"dvd target brings its own",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.OutputFormat = ofMpg;
                 s.Mpg.Preset = ItemIndex::MpgPresetNtscDvd;
                 // The box for no audio is not heeded for a DVD target, so "-an" must not appear.
                 s.Audio.DontCopy = true;
             },
             ""},
            {"tracks that hold nothing, into a dvd",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.OutputFormat = ofMpg;
                 s.Mpg.Preset = ItemIndex::MpgPresetNtscDvd;
                 // No track with sound is left and one empty track is counted apart. Only then is
                 // "-an" given for a DVD too, which keeps the target from encoding the empty
                 // track.
                 m.NumberOfAudioStreams = 0;
                 m.NumberOfEmptyAudioStreams = 1;
             },
             "-an"},
        },
        [](const TParameterBuilders& b) { return Joined(b.GetAudioCodecStr()); });

    // Outside the table because it needs another environment: the AAC encoder is named by the
    // environment, not fixed in the builders, whose default in the table is "aac".
    TBuilderEnvironment external = Environment();
    external.AacEncoder = "libfdk_aac";
    EncoderSettings settings = DefaultEncoderSettings(0);
    settings.Audio.Codec = 4;
    const TVideoFileInfo media = HdSource();
    const TParameterBuilders builders(settings, media, external);
    EXPECT_EQ(Joined(builders.GetAudioCodecStr()), "-c:a libfdk_aac");
    // The plain name of the codec must agree with the one written into the arguments above.
    EXPECT_EQ(builders.GetSelectedAudioCodecStr(), "libfdk_aac");
}

// The first audio stream as sound of that bitrate and rate (8 kHz unless given), converted with the codec
// item into the format.
TTweak SoundAt(int32_t codec, int32_t bitrate, TOutputFormat format = ofAvi, int32_t hertz = 8000)
{
    // Everything is copied into the function, which runs after SoundAt has returned.
    return [=](EncoderSettings& s, TVideoFileInfo& m) {
        s.OutputFormat = format;
        s.Audio.Codec = codec;
        m.AudioStreams[0].SamplingRate = hertz;
        m.AudioStreams[0].Bitrate = bitrate;
    };
}

// Bitrate, rate, channels and audio filters come in that order. A source bitrate is raised to the
// lowest automatic one, limited to what the codec takes at the rate written, and never above what
// the container allows. The sync filter stays in each row that encodes sound or targets a DVD and
// is missing from a copy or a file without audio.
TEST_F(ParameterBuildersTest, AudioParameters)
{
    // In AVI, low-rate MP3 is raised to a whole multiple of its rate: 8000 x 6 and 16000 x 3 are
    // 48000, 11025 x 4 and 22050 x 2 are 44100. The limit of 8 kbit/s a kHz gives 32 x 8 = 256k;
    // at 44.1 kHz it would be 352, so MP3's own 320 applies, as it does in MPG at 32 kHz.
    CheckTable(
        {
            {"auto from the first stream", [](EncoderSettings&, TVideoFileInfo&) {},
             "-b:a 192k -af aresample=async=1:first_pts=0"},
            {"six-channel a/52 into mp3: mixed down, limited to 320",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 // Two limits act on the 448 kbit/s six-channel track: MP3 takes at most 320 and
                 // two channels, so "-ac 2" is added although the user chose no channels.
                 SixChannelFirst(m);
                 s.Audio.Codec = 1;
             },
             "-b:a 320k -ac 2 -af aresample=async=1:first_pts=0"},
            {"six channels kept in a/52", [](EncoderSettings&, TVideoFileInfo& m) { SixChannelFirst(m); },
             "-b:a 448k -af aresample=async=1:first_pts=0"},
            // The first samples laid where they belong, before the sync pads the start up to them.
            {"first samples stamped late",
             [](EncoderSettings&, TVideoFileInfo& m) { m.AudioStreams[0].FirstSamplesLate = -0.0125; },
             "-b:a 192k -af asetpts=if(eq(N\\,0)\\,PTS-0.012500/TB\\,PTS),aresample=async=1:first_pts=0"},
            {"first samples stamped early",
             [](EncoderSettings&, TVideoFileInfo& m) { m.AudioStreams[0].FirstSamplesLate = 0.045; },
             "-b:a 192k -af asetpts=if(eq(N\\,0)\\,PTS+0.045000/TB\\,PTS),aresample=async=1:first_pts=0"},
            {"unknown source bitrate",
             [](EncoderSettings&, TVideoFileInfo& m) { m.AudioStreams[0].Bitrate = 0; },
             "-b:a 96k -af aresample=async=1:first_pts=0"},
            // Automatic MP3 of 22050 Hz sound in AVI is written at 44.1 kHz, where its encoder's start is
            // short.
            {"auto codec at a low rate",
             [](EncoderSettings&, TVideoFileInfo& m) {
                 m.AudioStreams[0].SamplingRate = 22050;
                 // The stated 256 survives because the limit is taken at the 44100 Hz the sound is
                 // written at, not at the 22050 Hz of the source.
                 m.AudioStreams[0].Bitrate = 256;
             },
             "-b:a 256k -ar 44100 -af aresample=async=1:first_pts=0"},
            // Each at the rate the encoder writes the sound at, from 8 kHz sound: MP2 at 16 kHz, A/52 at
            // 32 kHz, AAC at 8 kHz, MP3 in AVI at 48 kHz; MP2 at the rate chosen.
            {"mp2 of 8 kHz sound in mpg", SoundAt(ItemIndex::AudioCodecAuto, 256, ofMpg),
             "-b:a 160k -ac 2 -af aresample=async=1:first_pts=0"},
            {"a/52 of 8 kHz sound", SoundAt(ItemIndex::AudioCodecAc3, 256),
             "-b:a 256k -af aresample=async=1:first_pts=0"},
            {"mp3 of 8 kHz sound", SoundAt(ItemIndex::AudioCodecAuto, 256),
             "-b:a 256k -ar 48000 -af aresample=async=1:first_pts=0"},
            {"mp3 of 11.025 kHz sound", SoundAt(ItemIndex::AudioCodecMp3, 64, ofAvi, 11025),
             "-b:a 96k -ar 44100 -af aresample=async=1:first_pts=0"},
            {"mp3 of 8 kHz sound in mpg keeps its rate", SoundAt(ItemIndex::AudioCodecMp3, 256, ofMpg),
             "-b:a 64k -ac 2 -af aresample=async=1:first_pts=0"},
            {"aac of 8 kHz sound, below the lowest automatic bitrate", SoundAt(ItemIndex::AudioCodecAac, 64),
             "-b:a 48k -af aresample=async=1:first_pts=0"},
            // A small source bitrate is raised to the lowest automatic one, and no higher than the encoder
            // takes at the rate.
            {"mp3 of 8 kHz sound of a small bitrate", SoundAt(ItemIndex::AudioCodecMp3, 32),
             "-b:a 96k -ar 48000 -af aresample=async=1:first_pts=0"},
            {"aac of 8 kHz sound of a small bitrate", SoundAt(ItemIndex::AudioCodecAac, 32),
             "-b:a 48k -af aresample=async=1:first_pts=0"},
            {"mp2 of 8 kHz sound of a small bitrate in mpg", SoundAt(ItemIndex::AudioCodecAuto, 32, ofMpg),
             "-b:a 96k -ac 2 -af aresample=async=1:first_pts=0"},
            {"a/52 of 8 kHz sound of a small bitrate", SoundAt(ItemIndex::AudioCodecAc3, 32),
             "-b:a 96k -af aresample=async=1:first_pts=0"},
            // Sound of a rate nothing read: a bitrate the encoder takes at every rate it may write it at.
            {"mp2 of sound of an unknown rate in mpg", SoundAt(ItemIndex::AudioCodecAuto, 256, ofMpg, 0),
             "-b:a 160k -ac 2 -af aresample=async=1:first_pts=0"},
            {"mp3 of sound of an unknown rate", SoundAt(ItemIndex::AudioCodecMp3, 256, ofAvi, 0),
             "-b:a 64k -af aresample=async=1:first_pts=0"},
            // WMA is given the highest rate it takes for sound above it, which it would fail on.
            {"wma 1 of 96 kHz sound", SoundAt(ItemIndex::AudioCodecWma1, 256, ofAvi, 96000),
             "-b:a 256k -ar 48000 -af aresample=async=1:first_pts=0"},
            {"wma 2 of 88.2 kHz sound", SoundAt(ItemIndex::AudioCodecWma2, 256, ofAvi, 88200),
             "-ar 48000 -af aresample=async=1:first_pts=0"},
            {"wma 2 of 48 kHz sound", SoundAt(ItemIndex::AudioCodecWma2, 256, ofAvi, 48000),
             "-af aresample=async=1:first_pts=0"},
            {"mp3 of 96 kHz sound, which its encoder resamples",
             SoundAt(ItemIndex::AudioCodecMp3, 256, ofAvi, 96000),
             "-b:a 256k -af aresample=async=1:first_pts=0"},
            // An AVI file holds MP3 frames no larger than its block of a frame's samples: 8 kbit/s a kHz.
            {"mp3 of 32 kHz pcm in avi", SoundAt(ItemIndex::AudioCodecAuto, 1024, ofAvi, 32000),
             "-b:a 256k -af aresample=async=1:first_pts=0"},
            {"mp3 of 37.8 kHz sound written at 32 kHz in avi",
             SoundAt(ItemIndex::AudioCodecMp3, 1210, ofAvi, 37800),
             "-b:a 256k -af aresample=async=1:first_pts=0"},
            {"mp3 of 16 kHz sound in avi, written at 48 kHz",
             SoundAt(ItemIndex::AudioCodecMp3, 256, ofAvi, 16000),
             "-b:a 256k -ar 48000 -af aresample=async=1:first_pts=0"},
            {"mp3 of 44.1 kHz pcm in avi", SoundAt(ItemIndex::AudioCodecMp3, 1411, ofAvi, 44100),
             "-b:a 320k -af aresample=async=1:first_pts=0"},
            {"mp3 of 32 kHz pcm in mpg", SoundAt(ItemIndex::AudioCodecMp3, 1024, ofMpg, 32000),
             "-b:a 320k -ac 2 -af aresample=async=1:first_pts=0"},
            {"mp2 at a rate chosen",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.Audio.Codec = ItemIndex::AudioCodecMp2;
                 // The chosen rate, not the source's 44100, sets the limit: MP2 at 22050 Hz takes
                 // at most 160 of the 256 kbit/s.
                 s.Audio.Sampling = ComboText::Typed("22050");
                 m.AudioStreams[0].Bitrate = 256;
             },
             "-b:a 160k -ar 22050 -af aresample=async=1:first_pts=0"},
            {"typed bitrate, rate and channels",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 // A typed bitrate is kept as it is and is not limited or raised like an automatic
                 // one. Blanks on either side are dropped from both numbers.
                 s.Audio.Bitrate = ComboText::Typed(" 96");
                 s.Audio.Sampling = ComboText::Typed("22050 ");
                 s.Audio.Channels = 1;
             },
             "-b:a 96k -ar 22050 -ac 1 -af aresample=async=1:first_pts=0"},
            {"six channels asked", [](EncoderSettings& s, TVideoFileInfo&) { s.Audio.Channels = 3; },
             "-b:a 192k -ac 6 -af aresample=async=1:first_pts=0"},
            {"wma 2 takes no bitrate",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Audio.Codec = 6;
                 // WMA 2 is given no bitrate, so the field is not even read: text that would be
                 // refused for another codec passes here.
                 s.Audio.Bitrate = ComboText::Typed("not checked");
             },
             "-af aresample=async=1:first_pts=0"},
            {"pcm", [](EncoderSettings& s, TVideoFileInfo&) { s.Audio.Codec = 7; },
             "-af aresample=async=1:first_pts=0"},
            {"copy",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 // Copied sound cannot be resampled, mixed or filtered, so the rate and channels
                 // asked for are dropped and the sync filter goes too.
                 s.Audio.Codec = 8;
                 s.Audio.Sampling = ComboText::Typed("44100");
                 s.Audio.Channels = 1;
             },
             ""},
            {"volume", [](EncoderSettings& s, TVideoFileInfo&) { s.Audio.Volume = 150; },
             "-b:a 192k -af aresample=async=1:first_pts=0,volume=1.50"},
            // The bitrate and the channels of the track converted, limited to what MP2 takes.
            {"chosen six-channel track mixed down for mp2",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Audio.Codec = 2;
                 // Track numbers count from 1, so this is the six-channel track. Its 448 kbit/s,
                 // not the first track's 192, is what gets limited to MP2's 384.
                 s.Advanced.AudioTrackNo = 2;
             },
             "-b:a 384k -ac 2 -af aresample=async=1:first_pts=0"},
            {"track beyond the file's means the first",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Audio.Codec = 2;
                 // The source has three tracks. The bitrate of 192 and the missing "-ac 2" show
                 // that the stereo first track was taken.
                 s.Advanced.AudioTrackNo = 7;
             },
             "-b:a 192k -af aresample=async=1:first_pts=0"},
            {"mpg custom: stereo mp2",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 s.OutputFormat = ofMpg;
                 // MPG's automatic MP2 mixes the six channels down by itself. Asking for six
                 // channels there is refused instead, as the refusal test shows.
                 SixChannelFirst(m);
             },
             "-b:a 384k -ac 2 -af aresample=async=1:first_pts=0"},
            {"no audio",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Audio.DontCopy = true;
                 // With audio off this text must not cause a warning.
                 s.Audio.Bitrate = ComboText::Typed("bad");
             },
             ""},
            // The audio controls are off for a DVD target: none of them applies, the box for no audio
            // included.
            {"dvd target",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.OutputFormat = ofMpg;
                 s.Mpg.Preset = ItemIndex::MpgPresetPalDvd;
                 s.Audio.DontCopy = true;
                 // Neither checked nor used for a DVD target. The volume below would otherwise add
                 // a filter, and the box above would empty the group.
                 s.Audio.Bitrate = ComboText::Typed("bad");
                 s.Audio.Volume = 50;
             },
             "-af aresample=async=1:first_pts=0"},
        },
        [](const TParameterBuilders& b) {
            // Tells a refusal from the rows that expect no arguments at all, as for the video
            // group.
            const TBuiltParams built = b.GetAudioParamsStr();
            return built.Refused ? "refused" : Joined(built.Params);
        });
}

// A choice that cannot be carried out must give no arguments, return its warning and show the same
// text once. The rows name the group that should object, since each group checks its own fields.
TEST_F(ParameterBuildersTest, RefusalsShowTheirWarning)
{
    using TGroup = TBuiltParams (TParameterBuilders::*)() const;
    // The three groups share one signature, so a row can hold the one to call as a pointer to a
    // member function.
    const TGroup video = &TParameterBuilders::GetVideoParamsStr;
    const TGroup audio = &TParameterBuilders::GetAudioParamsStr;
    const TGroup advanced = &TParameterBuilders::GetAdvancedParamsStr;
    // Like TCase, but with the group chosen row by row and the warning in place of the arguments.
    struct TRefusal
    {
        const char* Name;
        TTweak Tweak;
        TGroup Group;
        // The full text, compared character by character: the offending value first, as the user
        // gave it, then the rule it breaks.
        const char* Warning;
    };
    const TRefusal refusals[] = {
        {"avi bitrate", [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.Bitrate = ComboText::Typed("12a"); },
         video, "Video bitrate: 12a\nThe bitrate must be a whole number."},
        {"mpg bitrate",
         [](EncoderSettings& s, TVideoFileInfo&) {
             s.OutputFormat = ofMpg;
             // A number, but not a whole one. It is refused rather than rounded.
             s.Mpg.Bitrate = ComboText::Typed("1.5");
         },
         video, "Video bitrate: 1.5\nThe bitrate must be a whole number."},
        {"avi rate", [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.FPS = ComboText::Typed("25 fps"); },
         video, "Video FPS: 25 fps\nThe frame rate must be a number, such as 25 or 29.97."},
        // A bitrate that rounds to nothing would be taken for no limit at all.
        {"custom size too small for an automatic bitrate",
         [](EncoderSettings& s, TVideoFileInfo&) {
             s.Advanced.Resolution = ItemIndex::ResolutionCustom;
             // 2 x 3 x 25 x 0.1 is 15 bits a second, far less than half a kbit, so the estimate
             // rounds to 0. The warning names the size as entered, not raised to even.
             s.Advanced.ResWidth = 2;
             s.Advanced.ResHeight = 3;
         },
         video,
         "Resolution: 2 x 3\nThe picture is too small for an automatic video bitrate: choose a larger "
         "resolution or type a bitrate!"},
        {"audio bitrate",
         [](EncoderSettings& s, TVideoFileInfo&) { s.Audio.Bitrate = ComboText::Typed("high"); }, audio,
         "Audio bitrate: high\nThe bitrate must be a whole number."},
        {"sampling",
         [](EncoderSettings& s, TVideoFileInfo&) { s.Audio.Sampling = ComboText::Typed("44.1k"); }, audio,
         "Audio sampling frequency: 44.1k\nThe frequency must be a whole number."},
        {"avi rate of nothing",
         [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.FPS = ComboText::Typed("0"); }, video,
         "Video FPS: 0\nThe frame rate must be greater than zero."},
        {"avi rate above what the file takes",
         [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.FPS = ComboText::Typed("65536"); }, video,
         "Video FPS: 65536\nAVI cannot carry this frame rate: choose one from the list!"},
        {"mpeg-1 rate a twentieth off a carried one",
         [](EncoderSettings& s, TVideoFileInfo&) {
             s.OutputFormat = ofMpg;
             // The nearest rate carried is 24, and 0.05 is too far from it. A typed rate that does
             // not fit is refused, whereas an automatic one moves to the nearest rate carried.
             s.Mpg.FPS = ComboText::Typed("24.05");
         },
         video, "Video FPS: 24.05\nMPEG-1 cannot carry this frame rate: choose one from the list!"},
        // MPEG-2 could code it, but its encoder writes 12.5 as 12.
        {"mpeg-2 rate its encoder does not write",
         [](EncoderSettings& s, TVideoFileInfo&) {
             s.OutputFormat = ofMpg;
             s.Mpg.MpegVersion = 1;
             s.Mpg.FPS = ComboText::Typed("12.5");
         },
         video, "Video FPS: 12.5\nMPEG-2 cannot carry this frame rate: choose one from the list!"},
        {"sampling rate of nothing",
         [](EncoderSettings& s, TVideoFileInfo&) { s.Audio.Sampling = ComboText::Typed("0"); }, audio,
         "Audio sampling frequency: 0\nThe frequency must be greater than zero."},
        {"sampling rate mp3 does not take",
         [](EncoderSettings& s, TVideoFileInfo&) {
             s.Audio.Codec = ItemIndex::AudioCodecMp3;
             // Even a rate the codec would have to lower is not changed silently when the user
             // typed it; the warning lists the rates to choose from.
             s.Audio.Sampling = ComboText::Typed("96000");
         },
         audio,
         "Audio sampling frequency: 96000\nThe audio codec takes only these frequencies: MP3 - MPEG-1 Layer "
         "3: "
         "8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000 Hz"},
        // The automatic item of a six-channel track encodes A/52.
        {"sampling rate the automatic codec does not take",
         [](EncoderSettings& s, TVideoFileInfo& m) {
             // With the stereo track first, the automatic codec would be MP3, which takes 22050
             // Hz. The check must use the codec chosen for the track, not the item shown.
             SixChannelFirst(m);
             s.Audio.Sampling = ComboText::Typed("22050");
         },
         audio,
         "Audio sampling frequency: 22050\nThe audio codec takes only these frequencies: AC-3 - ATSC A/52A: "
         "32000, 44100, 48000 Hz"},
        {"sampling rate above what wma takes",
         [](EncoderSettings& s, TVideoFileInfo&) {
             s.Audio.Codec = ItemIndex::AudioCodecWma2;
             // Sound that comes at 96000 Hz is lowered to 48000 without a warning; only a typed
             // rate is refused.
             s.Audio.Sampling = ComboText::Typed("96000");
         },
         audio,
         "Audio sampling frequency: 96000\nThe audio codec takes only these frequencies: WMA v2 - Windows "
         "Media Audio 2: 1 - 48000 Hz"},
        // MPG's automatic item encodes MP2, which takes two channels at most.
        {"six channels for mpg's automatic codec",
         [](EncoderSettings& s, TVideoFileInfo&) {
             s.OutputFormat = ofMpg;
             // Item 3 of the channel list means six channels, which is the number the warning
             // gives.
             s.Audio.Channels = 3;
         },
         audio,
         "Audio channels: 6\nMP2 - MPEG-1 Layer 2 takes at most two channels: choose Auto, mono or stereo!"},
        {"vorbis copied into avi",
         [](EncoderSettings& s, TVideoFileInfo& m) {
             s.Audio.Codec = ItemIndex::AudioCodecCopy;
             m.AudioStreams[0].CodecFF = "vorbis";
         },
         audio,
         "Audio codec: COPY (vorbis)\nAn AVI file cannot hold this audio as it is: choose a codec to convert "
         "it "
         "to!"},
        {"crop higher than the picture",
         [](EncoderSettings& s, TVideoFileInfo&) {
             // 544 + 536 is 1080, the whole height. The filter table has the counterpart that
             // passes, 536 + 536, which leaves eight rows.
             s.Advanced.CropTop = 544;
             s.Advanced.CropBottom = 536;
         },
         advanced,
         "Cropping: Top: 544, Bottom: 536, Left: 0, Right: 0\nThe cropping must leave part of the picture "
         "(1920 x 1080)."},
        // An AVI file states no turn: the copy would play on its side.
        {"a turned picture copied into avi",
         [](EncoderSettings& s, TVideoFileInfo& m) {
             s.Avi.Codec = ItemIndex::AviCodecCopy;
             m.VideoStreams[0].CodecFF = "h264";
             // The same stated turn is accepted when the video is encoded, since the picture is
             // then turned for good; it is the copy that is refused.
             m.VideoStreams[0].Rotation = 90;
         },
         video,
         "Video codec: COPY (h264)\nPlayers show this picture turned by 90 degrees, which an AVI file cannot "
         "state: copied as it is, it would play turned. Choose a codec to convert it to!"},
        // An AVI file states no times: B-pictures shown before their key picture would play early.
        {"open gops copied into avi",
         [](EncoderSettings& s, TVideoFileInfo& m) {
             s.Avi.Codec = ItemIndex::AviCodecCopy;
             m.VideoStreams[0].CodecFF = "mpeg2video";
             m.VideoStreams[0].OpenGops = true;
         },
         video,
         "Video codec: COPY (mpeg2video)\nAn AVI file states no times of its pictures, and this video shows "
         "B-pictures before the key picture they follow in the file (open GOPs): copied as it is, it would "
         "play early in some players. Choose a codec to convert it to!"},
        // The picture shown turned a quarter is 1080 wide.
        {"crop wider than the picture shown",
         [](EncoderSettings& s, TVideoFileInfo& m) {
             m.VideoStreams[0].Rotation = 90;
             // 1000 + 80 is 1080, the full width as shown. Measured against the stored width of
             // 1920 the crop would pass, so the check must use the turned size, which the warning
             // also names.
             s.Advanced.CropLeft = 1000;
             s.Advanced.CropRight = 80;
         },
         advanced,
         "Cropping: Top: 0, Bottom: 0, Left: 1000, Right: 80\nThe cropping must leave part of the picture "
         "(1080 x 1920)."},
    };
    // Does by hand what CheckTable does, since that function expects no warning and builds a
    // single group for the whole table.
    for (const TRefusal& r : refusals) {
        // Drops the warning of the row before, so that the last check below sees this row's alone.
        Shown.clear();
        EncoderSettings settings = DefaultEncoderSettings(0);
        TVideoFileInfo media = HdSource();
        r.Tweak(settings, media);
        const TParameterBuilders builders(settings, media, Environment());
        // Calls the group the row names on these builders.
        const TBuiltParams built = (builders.*r.Group)();
        EXPECT_TRUE(built.Refused) << r.Name;
        // A refusal must not leave the arguments built before the fault was found, or a caller
        // could start the encoder with half a group.
        EXPECT_TRUE(built.Params.empty()) << r.Name;
        EXPECT_EQ(built.Warning, r.Warning) << r.Name;
        // Compares the whole list, so a warning shown twice or a second one for another field
        // fails the row.
        EXPECT_EQ(Shown, std::vector<std::string>{r.Warning}) << r.Name;
    }
}

// What the output file holds as it is and what the encoders take passes: audio copied that the file holds,
// the rates MPEG-2 and the audio encoders take.
TEST_F(ParameterBuildersTest, ChoicesTheFileAndTheEncodersTakeAreAccepted)
{
    // Names the codec of the first audio stream as the encoder would report it and copies that
    // stream into the given format.
    const auto copied = [](const char* codec, TOutputFormat format) {
        return [codec, format](EncoderSettings& s, TVideoFileInfo& m) {
            s.OutputFormat = format;
            s.Audio.Codec = ItemIndex::AudioCodecCopy;
            m.AudioStreams[0].CodecFF = codec;
        };
    };
    // Types the rate, so it is checked against what the version carries and is not moved to the
    // nearest one.
    const auto mpeg2 = [](const char* fps) {
        return [fps](EncoderSettings& s, TVideoFileInfo&) {
            s.OutputFormat = ofMpg;
            s.Mpg.MpegVersion = 1;
            s.Mpg.FPS = ComboText::Typed(fps);
        };
    };
    const auto sampled = [](int32_t codec, const char* hertz) {
        return [codec, hertz](EncoderSettings& s, TVideoFileInfo&) {
            s.Audio.Codec = codec;
            s.Audio.Sampling = ComboText::Typed(hertz);
        };
    };
    const auto audio = [](const TParameterBuilders& b) {
        return b.GetAudioParamsStr().Refused ? "refused" : "taken";
    };
    // Shows the arguments rather than a mere verdict, so the rows also verify that the typed rate
    // is the one written, with "59,94" turned into 59.94.
    const auto video = [](const TParameterBuilders& b) {
        const TBuiltParams built = b.GetVideoParamsStr();
        return built.Refused ? "refused" : Joined(built.Params);
    };
    CheckTable(
        {
            {"ac-3 copied into mpg", copied("ac3", ofMpg), "taken"},
            {"ac-3 copied into avi", copied("ac3", ofAvi), "taken"},
            {"mp3 copied into avi", copied("mp3", ofAvi), "taken"},
            {"pcm copied into avi", copied("pcm_s16le", ofAvi), "taken"},
            {"an unknown codec copied into avi", copied("", ofAvi), "taken"},
            {"mp3 at 8000 Hz", sampled(ItemIndex::AudioCodecMp3, "8000"), "taken"},
            {"aac at 96000 Hz", sampled(ItemIndex::AudioCodecAac, "96000"), "taken"},
            {"wma at 11025 Hz", sampled(ItemIndex::AudioCodecWma1, "11025"), "taken"},
            {"pcm at 96000 Hz", sampled(ItemIndex::AudioCodecPcm, "96000"), "taken"},
        },
        audio);
    // The buffer is the same in the three rows: two pictures need at most about 834000 bits, at
    // 11.988 pictures a second, which is below the 1835008 expected.
    CheckTable(
        {
            {"mpeg-2 at 12", mpeg2("12"), "-b:v 5000k -r 12 -maxrate:v 10000000 -bufsize:v 1835008"},
            {"mpeg-2 at 11.988", mpeg2("11.988"),
             "-b:v 5000k -r 11.988 -maxrate:v 10000000 -bufsize:v 1835008"},
            {"mpeg-2 at 59.94", mpeg2("59,94"), "-b:v 5000k -r 59.94 -maxrate:v 10000000 -bufsize:v 1835008"},
        },
        video);
}

// Compares the chain of video filters alone; the mapping and the final rate are cut off by
// WithoutMapping. Filters apply in the order written, so a changed order gives another picture
// even with the same filters.
TEST_F(ParameterBuildersTest, FilterChain)
{
    // Shortens rows that touch nothing but the advanced settings.
    const auto filters = [](std::function<void(AdvancedSettings&)> tweak) {
        return [tweak](EncoderSettings& s, TVideoFileInfo&) { tweak(s.Advanced); };
    };
    // A DVD target of a picture of that size, whose pixels the file states as square or not at all.
    const auto dvd = [](int32_t preset, uint16_t width, uint16_t height, bool statesPixels) {
        // An upright 1080 x 1920 picture fills 720 x (9/16) / (4/3) = 303.75 columns of a 4:3 DVD
        // frame, hence the 304 of the rows below. The rest of the 720 columns are black bars.
        return [=](EncoderSettings& s, TVideoFileInfo& m) {
            s.OutputFormat = ofMpg;
            s.Mpg.Preset = preset;
            m.VideoStreams[0].Width = width;
            m.VideoStreams[0].Height = height;
            // HdSource states square pixels, so the fact has to be taken away for a file that says
            // nothing of them.
            if (!statesPixels)
                m.VideoStreams[0].PixelAspect.reset();
        };
    };
    CheckTable(
        {
            {"nothing", filters([](AdvancedSettings&) {}), ""},
            // A file that states no pixel aspect has square pixels: scaled, it keeps its shape as one that
            // states them does.
            {"a size chosen for pixels of unstated shape",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 m.VideoStreams[0].PixelAspect.reset();
                 s.Advanced.Resolution = ItemIndex::ResolutionCustom;
                 s.Advanced.ResWidth = 640;
                 s.Advanced.ResHeight = 480;
             },
             "-vf setsar=1,scale=640:480"},
            {"unstated pixels not scaled",
             [](EncoderSettings&, TVideoFileInfo& m) { m.VideoStreams[0].PixelAspect.reset(); }, ""},
            {"a dvd of a 4:3 picture of unstated pixels", dvd(ItemIndex::MpgPresetNtscDvd, 640, 480, false),
             "-vf setsar=1"},
            // A DVD's frame is 4:3 or 16:9: an upright picture stands in the 4:3 one, between black bars.
            {"a dvd of an upright picture", dvd(ItemIndex::MpgPresetNtscDvd, 1080, 1920, false),
             "-vf setsar=1,scale=304:480,pad=720:480:(ow-iw)/2:(oh-ih)/2"},
            {"a pal dvd of a picture turned upright",
             [dvd](EncoderSettings& s, TVideoFileInfo& m) {
                 // The turn is made first, so the 1920 x 1080 picture counts as 1080 x 1920 when
                 // it is fitted, and the transpose stands before the scaling in the chain.
                 dvd(ItemIndex::MpgPresetPalDvd, 1920, 1080, true)(s, m);
                 s.Advanced.Rotate = true;
                 s.Advanced.RotateText = "90";
             },
             "-vf transpose=clock,scale=304:576,pad=720:576:(ow-iw)/2:(oh-ih)/2"},
            {"a dvd of a picture wider than the cinema's", dvd(ItemIndex::MpgPresetPalDvd, 1920, 800, true),
             "-vf scale=720:428,pad=720:576:(ow-iw)/2:(oh-ih)/2"},
            {"a dvd of a 16:9 picture", dvd(ItemIndex::MpgPresetPalDvd, 1920, 1080, true), ""},
            {"crop",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 // The filter takes width, height, left and top: 576 - 8 - 8 is 560 rows, starting
                 // at row 8.
                 m.VideoStreams[0].Width = 720;
                 m.VideoStreams[0].Height = 576;
                 s.Advanced.CropTop = 8;
                 s.Advanced.CropBottom = 8;
             },
             "-vf crop=720:560:0:8"},
            {"crop leaving eight rows", filters([](AdvancedSettings& a) { a.CropTop = a.CropBottom = 536; }),
             "-vf crop=1920:8:0:536"},
            // The encoder crops the picture as it is shown, turned a quarter.
            {"crop of a turned picture",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 m.VideoStreams[0].Width = 640;
                 m.VideoStreams[0].Height = 360;
                 // Stored 640 x 360 but shown 360 x 640: the right side takes 16 of 360 and the
                 // top 8 of 640, which leaves 344 x 632.
                 m.VideoStreams[0].Rotation = 270;
                 s.Advanced.CropTop = 8;
                 s.Advanced.CropRight = 16;
             },
             "-vf crop=344:632:0:8"},
            // The command-line preview without a file: the encoder reckons the size left, as it does for a
            // file whose size was not found.
            {"crop of a picture of unknown size",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 // The whole record is blank, stream count included. The size left is then written
                 // with the encoder's own names for the input width and height, iw and ih.
                 m = TVideoFileInfo{};
                 s.Advanced.CropTop = 64;
             },
             "-vf crop=iw:ih-64:0:64"},
            {"crop of every side of a picture of unknown size",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 // One unknown side is enough: the height of 1080 is known, yet both sides are
                 // written as expressions. Opposite edges are added up, 16 + 32 = 48 and 8 + 8 =
                 // 16.
                 m.VideoStreams[0].Width = 0;
                 s.Advanced.CropTop = s.Advanced.CropBottom = 8;
                 s.Advanced.CropLeft = 16;
                 s.Advanced.CropRight = 32;
             },
             "-vf crop=iw-48:ih-16:16:8"},
            {"custom size raised to even", filters([](AdvancedSettings& a) {
                 a.Resolution = ItemIndex::ResolutionCustom;
                 // Each odd side goes up by one, 853 to 854 and 479 to 480, as the usual 4:2:0
                 // pictures need even sides.
                 a.ResWidth = 853;
                 a.ResHeight = 479;
             }),
             "-vf scale=854:480"},
            {"listed size", filters([](AdvancedSettings& a) { a.Resolution = 5; }), "-vf scale=1280:720"},
            {"a quarter turn turns the frame", filters([](AdvancedSettings& a) {
                 a.Rotate = true;
                 // Read after trimming. A quarter turn uses transpose, which exchanges the sides
                 // without resampling.
                 a.RotateText = " 90 ";
             }),
             "-vf transpose=clock"},
            {"a quarter turn back", filters([](AdvancedSettings& a) {
                 a.Rotate = true;
                 a.RotateText = "-90";
             }),
             "-vf transpose=cclock"},
            {"another angle widens the frame", filters([](AdvancedSettings& a) {
                 a.Rotate = true;
                 // 45 degrees is 0.7854 radians. The new frame is as wide and high as the turned
                 // picture needs, and halving, rounding up and doubling makes both sides even.
                 a.RotateText = "45";
             }),
             "-vf rotate=0.7854:ow=ceil(rotw(0.7854)/2)*2:oh=ceil(roth(0.7854)/2)*2"},
            {"rotate that is no number", filters([](AdvancedSettings& a) {
                 a.Rotate = true;
                 // No turn and no warning: this text is ignored, where a bad bitrate or rate would
                 // be refused.
                 a.RotateText = "quarter";
             }),
             ""},
            {"rotate unchecked", filters([](AdvancedSettings& a) { a.RotateText = "90"; }), ""},
            {"brightness and saturation", filters([](AdvancedSettings& a) {
                 a.Brightness = true;
                 // The sliders count tenths, so 2 becomes 0.2 and 15 becomes 1.5. Both go into a
                 // single hue filter.
                 a.BrightnessValue = 2;
                 a.Saturation = true;
                 a.SaturationValue = 15;
             }),
             "-vf hue=s=1.5:b=0.2"},
            {"brightness alone", filters([](AdvancedSettings& a) {
                 a.Brightness = true;
                 // Saturation is not ticked, so its part is left out instead of being written with
                 // a neutral value.
                 a.BrightnessValue = -5;
             }),
             "-vf hue=b=-0.5"},
            {"grayscale", filters([](AdvancedSettings& a) { a.ConvertColors = true; }),
             "-vf colorchannelmixer=.3:.4:.3:0:.3:.4:.3:0:.3:.4:.3"},
            {"sepia", filters([](AdvancedSettings& a) {
                 a.ConvertColors = true;
                 // Without this line the same box gives grayscale, the default of the row above.
                 a.ConvertColorsValue = ItemIndex::ConvertColorsSepia;
             }),
             "-vf colorchannelmixer=.393:.769:.189:0:.349:.686:.168:0:.272:.534:.131"},
            {"deinterlace",
             filters([](AdvancedSettings& a) { a.Interlacing = ItemIndex::InterlacingDeinterlace; }),
             "-vf yadif"},
            {"auto deinterlace of an interlaced source",
             [](EncoderSettings&, TVideoFileInfo& m) { m.VideoStreams[0].ScanType = " Interlaced"; },
             "-vf yadif"},
            {"auto deinterlace of H.264 fields in macroblock pairs",
             [](EncoderSettings&, TVideoFileInfo& m) { m.VideoStreams[0].ScanType = "MBAFF"; }, "-vf yadif"},
            {"auto deinterlace of H.264 fields stored apart",
             [](EncoderSettings&, TVideoFileInfo& m) { m.VideoStreams[0].ScanType = "PAFF"; }, "-vf yadif"},
            {"auto keeps a progressive source",
             [](EncoderSettings&, TVideoFileInfo& m) { m.VideoStreams[0].ScanType = "Progressive"; }, ""},
            {"keep interlacing",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 m.VideoStreams[0].ScanType = "Interlaced";
                 // An explicit wish to keep the fields wins over what the scan type says.
                 s.Advanced.Interlacing = ItemIndex::InterlacingKeep;
             },
             ""},
            // Deinterlacing is a video filter: it does not depend on the audio.
            {"deinterlace without audio",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Audio.DontCopy = true;
                 s.Advanced.Interlacing = ItemIndex::InterlacingDeinterlace;
             },
             "-vf yadif"},
            {"aspect",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.Aspect = ComboText::Typed(" 16 : 9 "); },
             "-vf setdar=16/9"},
            // A decimal comma would split the chain.
            {"aspect with a decimal comma",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.Aspect = ComboText::Typed("1,85"); },
             "-vf setdar=1.85"},
            {"aspect of a lossless codec",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Avi.Codec = ItemIndex::AviCodecHuffYUV;
                 // The chosen aspect is not written for HuffYUV, without a warning.
                 s.Avi.Aspect = ComboText::Typed("4:3");
             },
             ""},
            {"everything, in chain order",
             [](EncoderSettings& s, TVideoFileInfo& m) {
                 AdvancedSettings& a = s.Advanced;
                 // Lower case on purpose: the scan type is recognised in either spelling, as the
                 // capitalised " Interlaced" with its leading blank is above.
                 m.VideoStreams[0].ScanType = "interlaced";
                 // Cropping comes before scaling, so the crop is counted in pixels of the source:
                 // 1920 - 16 leaves 1904 columns, which are then scaled to 640.
                 a.CropLeft = 16;
                 a.Resolution = ItemIndex::ResolutionCustom;
                 a.ResWidth = 640;
                 a.ResHeight = 360;
                 a.Saturation = true;
                 a.FlipHorizontal = a.FlipVertical = a.Negative = a.ConvertColors = true;
                 a.Rotate = true;
                 // Half a turn keeps the frame, so rotate is written without the widened size that
                 // 45 degrees needs.
                 a.RotateText = "180";
                 // Set last in the chain, where neither the scaling nor the turn can alter the
                 // aspect any more.
                 s.Avi.Aspect = ComboText::Typed("16:9");
             },
             "-vf yadif,crop=1904:1080:16:0,scale=640:360,hue=s=1.0,hflip,vflip,"
             "colorchannelmixer=.3:.4:.3:0:.3:.4:.3:0:.3:.4:.3,negate,rotate=3.1416,setdar=16/9"},
            {"copied video takes no filter",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 // A copied stream is not decoded, so there are no pictures to filter: both the
                 // flip and the deinterlacing asked for are dropped.
                 s.Avi.Codec = ItemIndex::AviCodecCopy;
                 s.Advanced.FlipHorizontal = true;
                 s.Advanced.Interlacing = ItemIndex::InterlacingDeinterlace;
             },
             ""},
            {"mpg custom filters and size",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.OutputFormat = ofMpg;
                 s.Advanced.Resolution = 2;
                 s.Advanced.Negative = true;
             },
             "-vf scale=1280:720,negate"},
            {"dvd target: filters without size or crop",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.OutputFormat = ofMpg;
                 s.Mpg.Preset = ItemIndex::MpgPresetPalDvd;
                 // The target fixes the frame, so the size and the crop below are ignored while
                 // the colour filter still applies.
                 s.Advanced.Resolution = 2;
                 s.Advanced.CropTop = 8;
                 s.Advanced.Negative = true;
             },
             "-vf negate"},
        },
        [](const TParameterBuilders& b) { return WithoutMapping(b.GetAdvancedParamsStr().Params); });
}

// MPEG-1 and MPEG-2 state a few shapes only: a picture none of them gives in the chosen frame stands in it
// whole between black bars, in square pixels; one they state is scaled over the frame as before.
TEST_F(ParameterBuildersTest, AnMpegPictureOfAShapeItCannotStateFitsTheFrame)
{
    // The source stored width x height, turned by the degrees, into MPEG-1 or MPEG-2 at width x height.
    const auto mpeg = [](int32_t version, uint16_t width, uint16_t height, int16_t rotation,
                         int32_t frameWidth, int32_t frameHeight) {
        // Sets the size as stored and the turn apart from it, so the rows show that the shape is
        // judged as the picture is shown.
        return [=](EncoderSettings& s, TVideoFileInfo& m) {
            s.OutputFormat = ofMpg;
            s.Mpg.MpegVersion = version;
            m.VideoStreams[0].Width = width;
            m.VideoStreams[0].Height = height;
            m.VideoStreams[0].Rotation = rotation;
            s.Advanced.Resolution = ItemIndex::ResolutionCustom;
            s.Advanced.ResWidth = frameWidth;
            s.Advanced.ResHeight = frameHeight;
        };
    };
    // The numbers of the version list, named here so that the rows read without looking them up.
    constexpr int32_t Mpeg1 = 0;
    constexpr int32_t Mpeg2 = 1;
    // A 9:16 picture 480 high is 270 wide, which gives scale=270:480; at a height of 200 it is
    // 112.5, written as 112. The bars fill the rest, half on either side.
    CheckTable(
        {
            {"upright into mpeg-2 640x480", mpeg(Mpeg2, 720, 1280, 0, 640, 480),
             "-vf scale=270:480,pad=640:480:(ow-iw)/2:(oh-ih)/2,setsar=1"},
            {"upright into mpeg-1 320x200", mpeg(Mpeg1, 720, 1280, 0, 320, 200),
             "-vf scale=112:200,pad=320:200:(ow-iw)/2:(oh-ih)/2,setsar=1"},
            {"turned phone clip into mpeg-2 640x480", mpeg(Mpeg2, 1920, 1080, 90, 640, 480),
             "-vf scale=270:480,pad=640:480:(ow-iw)/2:(oh-ih)/2,setsar=1"},
            // Stored 1440x1080 in pixels a third wider than high (16:9 shown), turned with its pixels: 9:16.
            {"turned clip of wide pixels into mpeg-2 640x480",
             [mpeg](EncoderSettings& s, TVideoFileInfo& m) {
                 mpeg(Mpeg2, 1440, 1080, 90, 640, 480)(s, m);
                 // 1440 x 4/3 is 1920, so the picture is 16:9 before the turn and 9:16 after it.
                 // Ignoring the pixel shape would take it for 3:4 and give 360 columns instead of
                 // 270.
                 m.VideoStreams[0].PixelAspect = 4.0 / 3;
             },
             "-vf scale=270:480,pad=640:480:(ow-iw)/2:(oh-ih)/2,setsar=1"},
            // The frame turns with the picture: turned, the upright picture is 16:9, which MPEG-2 states.
            {"upright turned into mpeg-2 640x480",
             [mpeg](EncoderSettings& s, TVideoFileInfo& m) {
                 mpeg(Mpeg2, 720, 1280, 0, 640, 480)(s, m);
                 // The scaling stands before the transpose, so 640 x 480 is the frame before the
                 // turn and the output is 480 x 640.
                 s.Advanced.Rotate = true;
                 s.Advanced.RotateText = "90";
             },
             "-vf scale=640:480,transpose=clock"},
            {"16:9 into mpeg-2 640x480", mpeg(Mpeg2, 1920, 1080, 0, 640, 480), "-vf scale=640:480"},
            // 0.8 % off the nearest pixel shape MPEG-1 states.
            {"16:9 into mpeg-1 320x200", mpeg(Mpeg1, 1920, 1080, 0, 320, 200), "-vf scale=320:200"},
            {"4:3 into mpeg-1 320x200", mpeg(Mpeg1, 1440, 1080, 0, 320, 200), "-vf scale=320:200"},
            {"upright into avi 640x480",
             [mpeg](EncoderSettings& s, TVideoFileInfo& m) {
                 mpeg(Mpeg2, 720, 1280, 0, 640, 480)(s, m);
                 // Must follow the call above, which chooses MPG. In AVI the upright picture is
                 // scaled straight to the chosen frame, without bars.
                 s.OutputFormat = ofAvi;
             },
             "-vf scale=640:480"},
            {"upright listed into mpeg-2",
             [mpeg](EncoderSettings& s, TVideoFileInfo& m) {
                 mpeg(Mpeg2, 720, 1280, 0, 0, 0)(s, m);
                 // Replaces the custom size, so the two zeros passed above are not used. The frame
                 // is the listed 1280 x 720, in which the picture is 720 x 9/16 = 405 wide, raised
                 // to the even 406.
                 s.Advanced.Resolution = 2;
             },
             "-vf scale=406:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2,setsar=1"},
        },
        [](const TParameterBuilders& b) { return WithoutMapping(b.GetAdvancedParamsStr().Params); });
}

// The rest of the advanced group: the tag of the video stream, then the choice of streams, which
// comes last. The automatic choice uses "0:V:0?" and "0:a:0?", whose question mark lets the
// encoder go on when the file has no such stream; a chosen track is named by its stream number.
TEST_F(ParameterBuildersTest, VideoTagAndMapping)
{
    CheckTable(
        {
            {"tag", [](EncoderSettings& s, TVideoFileInfo&) { s.Advanced.ForceVideoTag = true; },
             "-vtag XVID -map 0:V:0? -map 0:a:0?"},
            {"blank tag",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Advanced.ForceVideoTag = true;
                 // A tag of blanks counts as none, so "-vtag" must not be written with an empty
                 // value after it.
                 s.Advanced.VideoTag = "  ";
             },
             "-map 0:V:0? -map 0:a:0?"},
            {"tag unchecked", [](EncoderSettings& s, TVideoFileInfo&) { s.Advanced.VideoTag = "DX50"; },
             "-map 0:V:0? -map 0:a:0?"},
            {"tag without video",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 // Without video both the tag and the video mapping go, and the audio mapping
                 // stays.
                 s.Avi.DontCopy = true;
                 s.Advanced.ForceVideoTag = true;
             },
             "-map 0:a:0?"},
            // The automatic track is the first audio track, with the first video stream that is no cover.
            {"automatic track with a dvd target",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.OutputFormat = ofMpg;
                 s.Mpg.Preset = ItemIndex::MpgPresetPalDvd;
             },
             "-map 0:V:0? -map 0:a:0?"},
            {"second track with the video",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Advanced.AudioTrackNo = 2; }, "-map 0:0 -map 0:2"},
            {"second track without the video",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Avi.DontCopy = true;
                 // The third track is stream 3 of the file. The video is off, so it is the only
                 // stream mapped.
                 s.Advanced.AudioTrackNo = 3;
             },
             "-map 0:3"},
            {"track the file does not have: the first",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Advanced.AudioTrackNo = 4; },
             "-map 0:V:0? -map 0:a:0?"},
            {"track while audio is off",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 s.Audio.DontCopy = true;
                 // With audio off the chosen track is not used, and no "-map" is written at all.
                 s.Advanced.AudioTrackNo = 2;
             },
             ""},
            // A track that holds nothing is never mapped.
            {"automatic track after one that holds nothing",
             [](EncoderSettings&, TVideoFileInfo& m) {
                 m.NumberOfEmptyAudioStreams = 1;
                 // The empty track is stream 1 and the first one with sound is stream 2. "0:a:0?"
                 // would pick the empty one, so the stream is mapped by its number.
                 m.AudioStreams[0].StreamIndex = 2;
             },
             "-map 0:V:0? -map 0:2"},
            {"only tracks that hold nothing",
             [](EncoderSettings&, TVideoFileInfo& m) {
                 // The empty tracks are counted apart and leave no audio track to map, so the
                 // video mapping stands alone.
                 m.NumberOfAudioStreams = 0;
                 m.NumberOfEmptyAudioStreams = 2;
             },
             "-map 0:V:0?"},
            {"filters, tag, mapping",
             [](EncoderSettings& s, TVideoFileInfo&) {
                 // Together with the two lines below this fixes the order within the group:
                 // filters, then tag, then mapping.
                 s.Advanced.Negative = true;
                 s.Advanced.ForceVideoTag = true;
                 s.Advanced.AudioTrackNo = 2;
             },
             "-vf negate -vtag XVID -map 0:0 -map 0:2"},
        },
        [](const TParameterBuilders& b) { return Joined(WithoutTheRate(b.GetAdvancedParamsStr().Params)); });
}

// A re-encoded picture stream is set at the output's rate by the last filter of the chain, where the last
// picture is held for its own time: the rate given to the encoder, the one an MPEG stream keeps of the
// source's or a DVD's. Where the encoder keeps the pictures (a copy, no video) or chooses the rate itself
// (of a source of unknown rate), no filter.
TEST_F(ParameterBuildersTest, TheChainEndsAtTheOutputsRate)
{
    const auto mpg = [](int32_t preset, int32_t version, double sourceFps) {
        // The version is passed for the DVD presets too, where the rate expected comes from the
        // preset: 25 for PAL and 30000/1001 for NTSC, whatever the source has.
        return [=](EncoderSettings& s, TVideoFileInfo& m) {
            s.OutputFormat = ofMpg;
            s.Mpg.Preset = preset;
            s.Mpg.MpegVersion = version;
            m.VideoStreams[0].FPS = sourceFps;
        };
    };
    CheckTable(
        {
            {"avi at the source's rate", [](EncoderSettings&, TVideoFileInfo&) {}, "-vf fps=25.000"},
            {"avi of a source stating a billion pictures a second",
             [](EncoderSettings&, TVideoFileInfo& m) { m.VideoStreams[0].FPS = 1e9; }, "-vf fps=65535.000"},
            {"avi at a rate typed with a comma",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.FPS = ComboText::Typed(" 29,97 "); },
             "-vf fps=29.97"},
            {"avi at the highest rate it takes, typed",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.FPS = ComboText::Typed("65535"); },
             "-vf fps=65535"},
            {"after the other filters",
             [](EncoderSettings& s, TVideoFileInfo&) { s.Advanced.Negative = true; },
             "-vf negate,fps=25.000"},
            {"avi copy", [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.Codec = ItemIndex::AviCodecCopy; },
             ""},
            {"no video", [](EncoderSettings& s, TVideoFileInfo&) { s.Avi.DontCopy = true; }, ""},
            {"source of unknown rate", [](EncoderSettings&, TVideoFileInfo& m) { m.VideoStreams[0].FPS = 0; },
             ""},
            // A source that states no rate tells no end of its last picture, which the rate filter would
            // drop: it is held to the end its stream states first, or the file's, or where no length is
            // known, for a picture's time at the rate measured.
            {"source of a measured rate",
             [](EncoderSettings&, TVideoFileInfo& m) {
                 m.VideoStreams[0].FPS = 0.649;
                 m.VideoStreams[0].RateMeasured = true;
                 // The stream's own 7.7 seconds win over the file's 8. The last picture is
                 // repeated for that full length, more than can be needed, and trim then cuts the
                 // whole back to 7.7 seconds.
                 m.VideoStreams[0].DurationMs = 7700;
                 m.Duration = 8000;
             },
             "-vf tpad=stop_mode=clone:stop_duration=7.700,trim=duration=7.700,fps=0.649"},
            {"source of a measured rate whose stream states no length",
             [](EncoderSettings&, TVideoFileInfo& m) {
                 m.VideoStreams[0].FPS = 0.5;
                 m.VideoStreams[0].RateMeasured = true;
                 // The stream states no length, so the file's 4000 ms are used, written in
                 // seconds.
                 m.Duration = 4000;
             },
             "-vf tpad=stop_mode=clone:stop_duration=4.000,trim=duration=4.000,fps=0.500"},
            {"source of a measured rate of unknown length",
             [](EncoderSettings&, TVideoFileInfo& m) {
                 // At half a picture a second one picture lasts 1 / 0.5 = 2 seconds, so the last
                 // is held that long. There is no trim, as no end is known to cut at.
                 m.VideoStreams[0].FPS = 0.5;
                 m.VideoStreams[0].RateMeasured = true;
             },
             "-vf tpad=stop_mode=clone:stop_duration=2.000,fps=0.500"},
            {"mpeg-1 of a film", mpg(ItemIndex::MpgPresetCustom, 0, 23.976), "-vf fps=24000/1001"},
            {"mpeg-1 of 12 fps, at the nearest it carries", mpg(ItemIndex::MpgPresetCustom, 0, 12),
             "-vf fps=24000/1001"},
            {"mpeg-2 of 12 fps", mpg(ItemIndex::MpgPresetCustom, 1, 12), "-vf fps=12"},
            {"mpeg-2 at a rate typed",
             [mpg](EncoderSettings& s, TVideoFileInfo& m) {
                 mpg(ItemIndex::MpgPresetCustom, 1, 25)(s, m);
                 // The typed rate replaces the 25 of the source in the filter.
                 s.Mpg.FPS = ComboText::Typed("50");
             },
             "-vf fps=50"},
            {"pal dvd", mpg(ItemIndex::MpgPresetPalDvd, 0, 23.976), "-vf fps=25"},
            {"ntsc dvd", mpg(ItemIndex::MpgPresetNtscDvd, 0, 25), "-vf fps=30000/1001"},
        },
        [](const TParameterBuilders& b) {
            // Cut before the mapping like WithoutMapping, but with the rate left in, as it is what
            // this test is about. Both ends of the range come from this one list.
            const TParamList params = b.GetAdvancedParamsStr().Params;
            return Joined(TParamList(params.begin(), std::find(params.begin(), params.end(), "-map")));
        });
}

// A tag that came in some other way than the four-character box never adds options of its own.
TEST_F(ParameterBuildersTest, AVideoTagOfMoreWordsStaysOneArgument)
{
    EncoderSettings settings = DefaultEncoderSettings(0);
    settings.Advanced.ForceVideoTag = true;
    settings.Advanced.VideoTag = " XVID -f avi /home/u/thesis.avi ";
    const TVideoFileInfo media = HdSource();
    const TParamList params =
        TParameterBuilders(settings, media, Environment()).GetAdvancedParamsStr().Params;
    // Looks at the list itself, because joined text could not show whether the tag is one argument
    // or several.
    const auto tag = std::find(params.begin(), params.end(), "-vtag");
    // These two checks end the test on failure, before an iterator at or beyond the end of the
    // list is read.
    ASSERT_NE(tag, params.end());
    ASSERT_NE(tag + 1, params.end());
    EXPECT_EQ(tag[1], "XVID -f avi /home/u/thesis.avi");
    // The letters "-f" occur inside the tag, but must not stand as an argument of their own, where
    // the encoder would take them for an option.
    EXPECT_EQ(std::count(params.begin(), params.end(), "-f"), 0);
}

TEST_F(ParameterBuildersTest, AdditionalParametersSplitLikeACommandLine)
{
    EncoderSettings settings = DefaultEncoderSettings(0);
    // Typed over several lines: a quoted value with escaped quotes inside, an empty line between
    // Windows line ends, and a final line end. Line ends separate arguments like blanks do, and
    // neither the empty line nor the last end may add an empty argument.
    settings.Advanced.AdditionalParams =
        "-metadata title=\"My \\\"best\\\" film\"\r\n\r\n-movflags +faststart\n";
    const TVideoFileInfo media = HdSource();
    // Compared as lists, since the title holds blanks: the outer quotes are gone, the escaped ones
    // stay, and "title=" is joined to the quoted text after it as one argument.
    EXPECT_EQ(TParameterBuilders(settings, media, Environment()).GetAdditionalParamsStr(),
              (TParamList{"-metadata", "title=My \"best\" film", "-movflags", "+faststart"}));
}

} // namespace
