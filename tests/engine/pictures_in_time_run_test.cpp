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

namespace {

// The longest step from one packet of the file's first picture stream to the next, as its reader times them,
// in seconds.
double LongestPictureStep(const std::string& file)
{
    std::istringstream times(Probe(file, "packet=dts_time -select_streams v:0"));
    double longest = 0;
    double before = 0;
    for (double time = 0; times >> time; before = time)
        longest = before == 0 ? longest : std::max(longest, time - before);
    return longest;
}

double StatedBitrate(const std::string& file)
{
    return std::atof(Probe(file, "format=bit_rate").c_str());
}

} // namespace

// A transport stream whose clock jumps an hour ahead after 3 s of its 6 s, as a recorder whose clock was set
// anew leaves it, plays 6 s: it is analysed as 6 s long, and its 150 pictures and its sound are converted end
// to end, in step, at the bitrate the same pictures get without the jump. Transport streams whose clock runs
// on, or wraps past its end with two programs, come out as they did.
TEST_F(RealMediaRun, ClockThatJumpsIsConvertedEndToEnd)
{
    const std::string content = "-f lavfi -i testsrc2=s=720x576:r=25:d=6 -f lavfi -i sine=r=48000:d=6 ";
    const std::string codecs = " -c:v mpeg2video -b:v 3M -c:a mp2";
    const std::string steady = test_media::Generated("steady clock.ts", content + codecs);
    const std::string wrapping = test_media::Generated(
        "wrapping clock.ts", content + "-map 0:v -map 1:a -map 0:v -map 1:a" + codecs +
                                 " -program title=One:st=0:st=1 -program title=Two:st=2:st=3 "
                                 "-output_ts_offset 95441");
    const std::string jumping = test_media::Generated(
        "jumping clock.ts", content + "-vf " + Quote("setpts='PTS+gte(T\\,3)*3600/TB'") + " -af " +
                                Quote("asetpts='PTS+gte(T\\,3)*3600/TB'") + codecs +
                                " -fps_mode passthrough");
    // A transport stream lists its streams under its programs too.
    for (const std::string& clip : {steady, jumping})
        ASSERT_EQ(Probe(clip, "format=format_name:stream=codec_name"),
                  "mpeg2video\nmp2\nmpeg2video\nmp2\nmpegts\n");
    ASSERT_EQ(Probe(wrapping, "format=format_name:stream=codec_name"),
              "mpeg2video\nmp2\nmpeg2video\nmp2\nmpeg2video\nmp2\nmpeg2video\nmp2\nmpegts\n");
    ASSERT_NEAR(LongestPictureStep(steady), 0.04, 1e-3);
    ASSERT_NEAR(LibraryFacts(steady).DeclaredDurationMs, 6000, 100);
    // The clock passes its end (2^33 ticks of 1/90000 s) after a second: the reader times what came before
    // it below 0.
    ASSERT_EQ(Probe(wrapping, "program=program_id"), "1\n2\n");
    ASSERT_LT(std::atof(Probe(wrapping, "format=start_time").c_str()), -1);
    ASSERT_NEAR(LongestPictureStep(wrapping), 0.04, 1e-3);
    ASSERT_NEAR(LibraryFacts(wrapping).DeclaredDurationMs, 6000, 100);
    ASSERT_NEAR(LongestPictureStep(jumping), 3600.04, 1e-3);
    ASSERT_NEAR(LibraryFacts(jumping).DeclaredDurationMs, 3606000, 100);

    std::vector<real_media::Format> forms = real_media::EveryOutputForm();
    std::erase_if(forms, [](const real_media::Format& form) {
        const std::string name = form.Name;
        return name != "Xvid" && name != "copy" && name != "MPEG-1";
    });
    std::vector<double> steadyBitrates;
    for (const std::string& clip : {steady, wrapping, jumping}) {
        EXPECT_NEAR(
            GetFFmpegFileInfo(clip, test_media::FFmpegPath(), test_media::MediaInfoLibrary()).Duration, 6000,
            50);
        for (size_t i = 0; i < forms.size(); ++i) {
            const std::string name = forms[i].Name + (" " + fs::path(clip).filename().string());
            SCOPED_TRACE(name);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, name, clip, forms[i].Set), "Done")
                << ::testing::PrintToString(host.LogLines);
            const std::string output = (fs::path(Dir) / name).replace_extension(forms[i].Extension).string();
            EXPECT_NEAR(real_media::Seconds(output), 6, 0.1);
            EXPECT_EQ(real_media::DecodedPictures(output), 150);
            EXPECT_NEAR(real_media::DecodedSoundSeconds(output), 6, 0.1);
            const Timing timing = TimingOf(output);
            EXPECT_NEAR(timing.PicturesBegin, timing.SoundBegins, 0.04);
            EXPECT_NEAR(timing.PicturesEnd - timing.PicturesBegin, 6, 0.04);
            if (clip == steady)
                steadyBitrates.push_back(StatedBitrate(output));
            else
                EXPECT_GE(StatedBitrate(output), 0.8 * steadyBitrates.at(i));
        }
    }
}

// Of a file whose clock jumps, no more than ten minutes are read: a transport stream of eleven minutes whose
// clock jumps a day ahead is reckoned as long as its bytes run on, and its length stated as estimated.
TEST_F(RealMediaRun, ClockThatJumpsPastWhatIsReadIsReckonedFromTheBytes)
{
    const std::string clip = test_media::Generated(
        "eleven minutes over a day.ts",
        "-f lavfi -i testsrc2=s=160x120:r=25:d=660 -f lavfi -i sine=r=48000:d=660 -vf " +
            Quote("setpts='PTS+gte(T\\,3)*86400/TB'") + " -af " + Quote("asetpts='PTS+gte(T\\,3)*86400/TB'") +
            " -c:v mpeg2video -c:a mp2 -b:a 64k -fps_mode passthrough");
    ASSERT_EQ(Probe(clip, "format=format_name:stream=codec_name"),
              "mpeg2video\nmp2\nmpeg2video\nmp2\nmpegts\n");
    ASSERT_NEAR(LongestPictureStep(clip), 86400.04, 1e-3);
    ASSERT_NEAR(LibraryFacts(clip).DeclaredDurationMs, 87060000, 1000);
    const TVideoFileInfo info =
        GetFFmpegFileInfo(clip, test_media::FFmpegPath(), test_media::MediaInfoLibrary());
    EXPECT_TRUE(info.DurationEstimated);
    EXPECT_NEAR(info.Duration, 660000, 33000);
    EXPECT_NEAR(info.VideoStreams[0].Frames, 660 * 25, 660 * 25 / 20);
}
