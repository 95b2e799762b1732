// Every picture of the input comes out in its time and as players show it: interlaced pictures
// deinterlaced, a variable rate's pictures all kept, pictures on time with their sound. Each input is first
// shown to hold the facts it stands for, each output read back whole.

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/mediainfo_analysis.h"
#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::Probe;
using test_media::Capture;
using test_media::Quote;

// What the media library states of the file, as the analysis keeps it.
TVideoFileInfo LibraryFacts(const std::string& file)
{
    TVideoFileInfo info;
    GetMediaInfoFileInfo(file, test_media::MediaInfoLibrary(), info);
    return info;
}

// The frames of the file's pictures the interlace detector takes for combed (two fields of different times),
// and those it takes for whole pictures.
struct Combing
{
    int Interlaced = 0;
    int Progressive = 0;
};

Combing CombedFrames(const std::string& file)
{
    const std::string report = Capture(Quote(test_media::FFmpegPath()) + " -hide_banner -i " + Quote(file) +
                                       " -map 0:v:0 -vf idet -f null - 2>&1");
    Combing combing;
    const size_t multi = report.rfind("Multi frame detection:");
    int tff = 0;
    int bff = 0;
    if (multi == std::string::npos ||
        std::sscanf(report.c_str() + multi, "Multi frame detection: TFF: %d BFF: %d Progressive: %d", &tff,
                    &bff, &combing.Progressive) != 3)
        ADD_FAILURE() << report;
    combing.Interlaced = tff + bff;
    return combing;
}

} // namespace

// Interlaced H.264 as cameras and broadcasts store it, in field pairs of macroblocks (the library's scan type
// "MBAFF"), is deinterlaced with the automatic interlacing item, as an interlaced MPEG-2 stream of the same
// picture is: every output's pictures are whole.
TEST_F(RealMediaRun, InterlacedPicturesOfEveryScanTypeAreDeinterlaced)
{
    const std::string fields = "-f lavfi -i testsrc2=s=720x576:r=50:d=1,interlace=scan=tff -f lavfi -i "
                               "sine=r=48000:d=1 -c:a mp2 ";
    const std::string mbaff = test_media::Generated(
        "mbaff.ts",
        fields + "-c:v libx264 -preset ultrafast -flags +ildct+ilme -x264opts tff=1 -pix_fmt yuv420p");
    const std::string mpeg2 = test_media::Generated(
        "interlaced mpeg-2.ts", fields + "-c:v mpeg2video -b:v 6M -flags +ildct+ilme -top 1");
    struct Case
    {
        std::string Clip, Codec, ScanType;
    };
    const Case clips[] = {{mbaff, "h264", "MBAFF"}, {mpeg2, "mpeg2video", "Interlaced"}};
    for (const Case& clip : clips) {
        // A transport stream lists its streams under its program too.
        ASSERT_EQ(Probe(clip.Clip, "format=format_name"), "mpegts\n");
        ASSERT_EQ(Probe(clip.Clip, "stream=codec_name,field_order -select_streams v"),
                  clip.Codec + ",tt\n" + clip.Codec + ",tt\n");
        ASSERT_EQ(LibraryFacts(clip.Clip).VideoStreams[0].ScanType, clip.ScanType);
        ASSERT_EQ(CombedFrames(clip.Clip).Progressive, 0);
        for (const real_media::Format& form : real_media::OutputFormats()) {
            const std::string name = form.Name + (" " + fs::path(clip.Clip).filename().string());
            SCOPED_TRACE(name);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, name, clip.Clip, form.Set), "Done")
                << ::testing::PrintToString(host.LogLines);
            // The detector takes the first pictures of an output for combed as it settles.
            const Combing combing =
                CombedFrames((fs::path(Dir) / name).replace_extension(form.Extension).string());
            EXPECT_GE(combing.Progressive, 3 * combing.Interlaced + 1);
        }
    }
}

namespace {

// Where the file's first picture stream and its sound begin and where its pictures end, as a whole decode
// times them, in seconds.
struct Timing
{
    double PicturesBegin = -1, PicturesEnd = 0, SoundBegins = -1;
};

Timing TimingOf(const std::string& file)
{
    Timing timing;
    std::istringstream pictures(
        Probe(file, "frame=best_effort_timestamp_time,pkt_duration_time -select_streams v:0"));
    for (std::string line; std::getline(pictures, line);) {
        // H.264 in AVI times its pictures in their decoding order.
        const double time = std::atof(line.c_str());
        timing.PicturesBegin = timing.PicturesBegin < 0 ? time : std::min(timing.PicturesBegin, time);
        timing.PicturesEnd =
            std::max(timing.PicturesEnd, time + std::atof(line.c_str() + line.find(',') + 1));
    }
    std::istringstream sound(Probe(file, "frame=pts_time -select_streams a:0"));
    sound >> timing.SoundBegins;
    return timing;
}

} // namespace

// H.264 clips with AAC sound as long, in MP4, at 1 and at 25 pictures a second: their pictures come out in
// time with their sound in AVI (Xvid, MPEG-4, H.264), the first with the sound's beginning and
// the last ending with it, where Xvid showed each picture after the first a picture late.
TEST_F(RealMediaRun, PicturesStayInTimeWithTheirSound)
{
    struct Case
    {
        int Rate, Seconds;
    };
    for (const Case c : {Case{1, 8}, Case{25, 2}}) {
        const std::string rate = std::to_string(c.Rate);
        const std::string length = std::to_string(c.Seconds);
        const std::string clip = test_media::Generated(
            "h264 at " + rate + " fps.mp4", "-f lavfi -i testsrc2=s=320x240:r=" + rate + ":d=" + length +
                                                " -f lavfi -i sine=r=48000:d=" + length +
                                                " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac");
        ASSERT_EQ(Probe(clip, "stream=codec_name,avg_frame_rate,nb_frames -select_streams v"),
                  "h264," + rate + "/1," + std::to_string(c.Rate * c.Seconds) + "\n");
        ASSERT_EQ(Probe(clip, "stream=codec_name -select_streams a"), "aac\n");
        const Timing input = TimingOf(clip);
        ASSERT_EQ(input.PicturesBegin, 0);
        ASSERT_NEAR(input.PicturesEnd, c.Seconds, 1e-6);
        ASSERT_EQ(input.SoundBegins, 0);
        std::vector<real_media::Format> forms = real_media::EveryOutputForm();
        std::erase_if(forms, [](const real_media::Format& form) {
            const std::string name = form.Name;
            return name != "Xvid" && name != "MPEG-4" && name != "H.264";
        });
        for (const real_media::Format& form : forms) {
            const std::string name = form.Name + (" at " + rate + " fps.mp4");
            SCOPED_TRACE(name);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, name, clip, form.Set), "Done")
                << ::testing::PrintToString(host.LogLines);
            const std::string output = (fs::path(Dir) / name).replace_extension(form.Extension).string();
            const Timing timing = TimingOf(output);
            const double frame = 1.0 / c.Rate;
            EXPECT_NEAR(timing.PicturesBegin, timing.SoundBegins, frame / 2);
            EXPECT_NEAR(timing.PicturesEnd - timing.PicturesBegin, c.Seconds, frame / 2);
        }
    }
}
