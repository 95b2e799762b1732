// Pictures come out as players show their input: the right way up and of the same shape. Each output is read
// back with ffprobe.

#include "engine/media/ffmpeg_report_analysis.h"
#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::Probe;
using test_media::Capture;
using test_media::Quote;

// The width and height of what a search for black bars leaves of the file's last picture: false where no
// picture is found.
bool PictureInsideBars(const std::string& file, int& width, int& height)
{
    const std::string bars = Capture(Quote(test_media::FFmpegPath()) + " -hide_banner -i " + Quote(file) +
                                     " -vf cropdetect=limit=16:round=2:reset=1 -f null - 2>&1");
    const size_t crop = bars.rfind("crop=");
    return crop != std::string::npos &&
           std::sscanf(bars.c_str() + crop, "crop=%d:%d", &width, &height) == 2 && width > 0 && height > 0;
}

// The shape a player shows the picture between the file's black bars in: the width and height of what a
// search for black bars leaves of its last picture, and the shape of its pixels as the file states it (square
// where it states none); 0 where no picture is found.
double ShownPictureAspect(const std::string& file)
{
    int width = 0;
    int height = 0;
    if (!PictureInsideBars(file, width, height))
        return 0;
    int across = 1;
    int down = 1;
    const std::string pixels = Probe(file, "stream=sample_aspect_ratio -select_streams v");
    if (std::sscanf(pixels.c_str(), "%d:%d", &across, &down) != 2 || across <= 0 || down <= 0)
        across = down = 1;
    return static_cast<double>(width) * across / down / height;
}

// Whether black bars stand beside or above and below the file's last picture.
bool BetweenBars(const std::string& file)
{
    int width = 0;
    int height = 0;
    return PictureInsideBars(file, width, height) &&
           Probe(file, "stream=width,height -select_streams v") !=
               std::to_string(width) + "," + std::to_string(height) + "\n";
}

} // namespace

// An AVI file states no turn: a turned phone clip copied into one would play on its side, so its row is
// refused before the encoder, and the batch goes on. Encoded, the clip comes out upright; a clip that is not
// turned is copied as it is.
TEST_F(RealMediaRun, AClipTheAviFileCannotShowTurnedIsNotCopied)
{
    const std::string turned = test_media::TurnedPhoneClip();
    ASSERT_EQ(Probe(turned, "stream=width,height,codec_name:stream_side_data=rotation -select_streams v"),
              "h264,320,180,-90\n");
    const std::string unturned = test_media::PortraitClip();
    FakeRunHost host;
    FakeFileList files;
    Input(files, "turned.mp4", turned);
    Input(files, "unturned.mp4", unturned);
    EncoderSettings settings = DefaultEncoderSettings(0);
    settings.Avi.Codec = ItemIndex::AviCodecCopy;
    Run(host, files, settings);
    EXPECT_EQ(files.Statuses, (std::vector<std::string>{"Refused - Video codec: COPY (h264)", "Done"}));
    EXPECT_TRUE(
        Logged(host, "Players show this picture turned by 90 degrees, which an AVI file cannot state"))
        << ::testing::PrintToString(host.LogLines);
    EXPECT_FALSE(fs::exists(Dir + "/turned.avi"));
    EXPECT_EQ(Probe(Dir + "/unturned.avi", "stream=codec_name,width,height -select_streams v"),
              "h264,360,640\n");

    FakeRunHost encoding;
    EXPECT_EQ(ConvertAlone(encoding, "encoded.mp4", turned,
                           [](EncoderSettings& s) { s.Avi.Codec = ItemIndex::AviCodecH264; }),
              "Done");
    EXPECT_EQ(Probe(Dir + "/encoded.avi", "stream=width,height -select_streams v"), "180,320\n");
}

// MPEG-1 and MPEG-2 state a few shapes only. An upright clip, or a phone clip shown turned, scaled to a size
// of the resolution list or a size typed is shown in its own shape, between black bars, in a frame of the
// size chosen; a 4:3 or 16:9 clip fills the frame, and AVI keeps the upright clip's shape through its
// pixels'.
TEST_F(RealMediaRun, APictureScaledIntoMpegIsShownInItsOwnShape)
{
    const auto lively = [](const std::string& name, int width, int height) {
        return test_media::Generated(name, "-i " + Quote(test_media::LivelyClip(width, height, "25", 1)) +
                                               " -c:v libx264 -preset ultrafast");
    };
    const std::string portrait = test_media::PortraitClip();
    const std::string turned = test_media::TurnedPhoneClip();
    const std::string wide = lively("16x9.mp4", 640, 360);
    const std::string fourThree = lively("4x3.mp4", 480, 360);
    struct TSize
    {
        const char* Name;
        int32_t Item; // of the resolution list
        const char* ItemText;
        int32_t Width;
        int32_t Height;
    };
    const TSize vga = {"vga", 8, "640 x 480 - VGA", 640, 480};
    const TSize cga = {"cga", 12, "320 x 200 - CGA", 320, 200};
    const TSize typed = {"typed", ItemIndex::ResolutionCustom, "", 480, 270};
    struct TCase
    {
        const char* Name;
        std::string Clip;
        double Aspect; // as the clip is shown
        std::vector<TSize> Sizes;
    };
    const TCase cases[] = {
        {"portrait", portrait, 9.0 / 16, {vga, cga, typed}},
        {"turned", turned, 9.0 / 16, {vga, cga}},
        {"16x9", wide, 16.0 / 9, {vga, cga}},
        {"4x3", fourThree, 4.0 / 3, {cga}},
    };
    const auto convert = [&](const std::string& name, const std::string& clip, const TSize& size,
                             const std::function<void(EncoderSettings&)>& form) {
        SCOPED_TRACE(name);
        FakeRunHost host;
        FakeFileList files;
        const std::string input = Input(files, name, clip);
        EncoderSettings settings = DefaultEncoderSettings(0);
        form(settings);
        settings.Advanced.Resolution = size.Item;
        settings.Advanced.ResWidth = size.Width;
        settings.Advanced.ResHeight = size.Height;
        TBuilderEnvironment environment = DefaultBuilderEnvironment();
        environment.ResolutionItemText = size.ItemText;
        TConversionRun(host, files, settings, Options, environment).Execute();
        EXPECT_EQ(files.Statuses[0], "Done") << ::testing::PrintToString(host.LogLines);
        const std::string output =
            fs::path(input).replace_extension(settings.OutputFormat == ofMpg ? ".mpg" : ".avi").string();
        EXPECT_EQ(Probe(output, "stream=width,height -select_streams v"),
                  std::to_string(size.Width) + "," + std::to_string(size.Height) + "\n");
        return output;
    };
    for (const TCase& c : cases) {
        for (const real_media::Format& form : real_media::OutputFormats()) {
            if (std::string(form.Extension) != ".mpg")
                continue;
            for (const TSize& size : c.Sizes) {
                const std::string output = convert(
                    std::string(c.Name) + " " + form.Name + " " + size.Name + ".mp4", c.Clip, size, form.Set);
                EXPECT_NEAR(ShownPictureAspect(output) / c.Aspect, 1, 0.04) << output;
            }
        }
    }
    const std::string avi = convert("portrait vga.mp4", portrait, vga, [](EncoderSettings&) {});
    EXPECT_NEAR(ShownPictureAspect(avi) / (9.0 / 16), 1, 0.04);
}

// Players show a phone clip held upside down or turned the other way as its display matrix says: neither is
// copied into an AVI file, which states no turn, and the refusal names the angle it is shown at.
TEST_F(RealMediaRun, AClipShownTurnedAtAnyAngleIsNotCopiedIntoAvi)
{
    const auto turned = [](const std::string& name, const char* matrix) {
        return test_media::Generated(name, "-i " + Quote(test_media::PortraitClip()) +
                                               " -c copy -metadata:s:v:0 rotate=" + matrix);
    };
    const struct
    {
        std::string Clip;
        int16_t Degrees; // clockwise, as players show it
    } cases[] = {
        {turned("upside down.mp4", "180"), 180},
        {turned("turned left.mp4", "90"), 270},
    };
    FakeRunHost host;
    FakeFileList files;
    for (const auto& c : cases) {
        const TVideoFileInfo facts =
            GetFFmpegFileInfo(c.Clip, test_media::FFmpegPath(), test_media::MediaInfoLibrary());
        ASSERT_EQ(facts.NumberOfVideoStreams, 1) << c.Clip;
        ASSERT_EQ(facts.VideoStreams[0].CodecFF, "h264") << c.Clip;
        ASSERT_EQ(facts.VideoStreams[0].Rotation, c.Degrees) << c.Clip;
        Input(files, std::to_string(c.Degrees) + ".mp4", c.Clip);
    }
    EncoderSettings settings = DefaultEncoderSettings(0);
    settings.Avi.Codec = ItemIndex::AviCodecCopy;
    Run(host, files, settings);
    for (size_t row = 0; row < std::size(cases); ++row) {
        const std::string degrees = std::to_string(cases[row].Degrees);
        EXPECT_EQ(files.Statuses[row], "Refused - Video codec: COPY (h264)");
        EXPECT_TRUE(Logged(host, "Players show this picture turned by " + degrees +
                                     " degrees, which an AVI file cannot state"))
            << ::testing::PrintToString(host.LogLines);
        EXPECT_FALSE(fs::exists(Dir + "/" + degrees + ".avi"));
    }
}

// A picture whose shape lies between those MPEG states (16:10, 3:2, 6:5), or that is turned by the user or
// shown turned with pixels not square, is shown in its own shape: between black bars in a frame of the size
// chosen where no stated shape lies within 2 % of its own, over the whole frame where one does (2.35:1 in
// MPEG-1's pixels).
TEST_F(RealMediaRun, APictureBetweenTheShapesMpegStatesIsShownInItsOwnShape)
{
    const auto lively = [](const std::string& name, int width, int height, const std::string& more = "") {
        return test_media::Generated(name, "-i " + Quote(test_media::LivelyClip(width, height, "25", 1)) +
                                               more + " -c:v libx264 -preset ultrafast");
    };
    const std::string pal = lively("pal 64x45.mp4", 720, 576, " -vf setsar=64/45");
    const std::string turnedPal = test_media::Generated(
        "pal 64x45 turned.mp4", "-i " + Quote(pal) + " -c copy -metadata:s:v:0 rotate=270");
    const auto mpeg = [](int32_t version, int32_t width, int32_t height) {
        return [=](EncoderSettings& s) {
            s.OutputFormat = ofMpg;
            s.Mpg.MpegVersion = version;
            s.Advanced.Resolution = ItemIndex::ResolutionCustom;
            s.Advanced.ResWidth = width;
            s.Advanced.ResHeight = height;
        };
    };
    constexpr int32_t Mpeg1 = 0;
    constexpr int32_t Mpeg2 = 1;
    struct TCase
    {
        const char* Name;
        std::string Clip;
        const char* Facts; // stored size, turn and pixels' shape as the program reads them
        std::function<void(EncoderSettings&)> Form;
        const char* Frame; // of the output
        double Aspect;     // as the picture is shown
        bool Bars;
    };
    const TCase cases[] = {
        {"16x10 into mpeg-2", lively("16x10.mp4", 1920, 1200), "1920x1200 0 1.000", mpeg(Mpeg2, 640, 480),
         "640,480", 16.0 / 10, true},
        {"3x2 into mpeg-2", lively("3x2.mp4", 1620, 1080), "1620x1080 0 1.000", mpeg(Mpeg2, 640, 480),
         "640,480", 3.0 / 2, true},
        {"16x10 onto a pal dvd", lively("16x10.mp4", 1920, 1200), "1920x1200 0 1.000",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Mpg.Preset = ItemIndex::MpgPresetPalDvd;
         },
         "720,576", 16.0 / 10, true},
        {"upright turned by the user into mpeg-1", lively("9x16.mp4", 720, 1280), "720x1280 0 1.000",
         [&](EncoderSettings& s) {
             mpeg(Mpeg1, 320, 200)(s);
             s.Advanced.Rotate = true;
             s.Advanced.RotateText = "90";
         },
         "200,320", 16.0 / 9, true},
        {"6x5 into mpeg-1", lively("6x5.mp4", 720, 600), "720x600 0 1.000", mpeg(Mpeg1, 320, 200), "320,200",
         6.0 / 5, true},
        {"2.35x1 into mpeg-1", lively("2.35x1.mp4", 846, 360), "846x360 0 1.000", mpeg(Mpeg1, 320, 200),
         "320,200", 2.35, false},
        {"turned pal of wide pixels into mpeg-2", turnedPal, "720x576 90 1.422", mpeg(Mpeg2, 640, 480),
         "640,480", 9.0 / 16, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TVideoFileInfo facts =
            GetFFmpegFileInfo(c.Clip, test_media::FFmpegPath(), test_media::MediaInfoLibrary());
        ASSERT_EQ(facts.NumberOfVideoStreams, 1);
        const TVideoStreamInfo& video = facts.VideoStreams[0];
        char read[64];
        std::snprintf(read, sizeof read, "%dx%d %d %.3f", video.Width, video.Height, video.Rotation,
                      video.PixelAspect.value_or(1));
        ASSERT_STREQ(read, c.Facts);

        FakeRunHost host;
        FakeFileList files;
        const std::string input = Input(files, std::string(c.Name) + ".mp4", c.Clip);
        EncoderSettings settings = DefaultEncoderSettings(0);
        c.Form(settings);
        Run(host, files, settings);
        ASSERT_EQ(files.Statuses[0], "Done") << ::testing::PrintToString(host.LogLines);
        const std::string output = fs::path(input).replace_extension(".mpg").string();
        EXPECT_EQ(Probe(output, "stream=width,height -select_streams v"), std::string(c.Frame) + "\n");
        EXPECT_NEAR(ShownPictureAspect(output) / c.Aspect, 1, 0.04) << output;
        EXPECT_EQ(BetweenBars(output), c.Bars) << output;
    }
}
