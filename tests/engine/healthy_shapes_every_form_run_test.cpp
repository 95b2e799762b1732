// AAC in MP4 without an edit list, as the corpus of healthy shapes holds it (healthy_shapes.h): H.264 at 30
// pictures a second and AAC-LC at 44.1 kHz written by the system's encoder and by 7.1, the encoder's priming
// left uncut, its packet stated to last until the sound proper begins with the first picture. Converted into
// AVI and into each MPEG form the program writes, the DVD forms among them, each row is Done and each beep
// sounds with its flash as the clip was made: at the same instant, both made at 1 s and at 3 s. The players'
// readings of the input are no measure here: one of them lays the sound of such a file end to end and hears
// it 0.044 s early.

#include "healthy_shapes.h"
#include "real_media_fixture.h"
#include "sync_marks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// How far a beep may sound from its flash: before it, less than one of the clip's pictures (a thirtieth of a
// second); after it, as far as the corpus lets an encoded output's beep sound (AVI's MP3 sounds 0.025 s late,
// its encoder's delay, which an AVI file cannot state).
constexpr double EarlyAllowed = 0.03;
constexpr double LateAllowed = 0.04;

class HealthyShapesInEveryForm : public RealMediaRun
{
protected:
    static std::vector<real_media::Format> Forms()
    {
        std::vector<real_media::Format> forms = {{"AVI", ".avi", {}}};
        for (const real_media::Format& form : real_media::EveryOutputForm())
            if (std::string(form.Extension) == ".mpg")
                forms.push_back(form);
        return forms;
    }
};

} // namespace

TEST_F(HealthyShapesInEveryForm, AacWithoutAnEditListKeepsItsBeepsWithTheirFlashes)
{
    for (const char* name : {"ffmpeg aac 44.1k no edit list.mp4", "ffmpeg 7.1 aac 44.1k no edit list.mp4"}) {
        SCOPED_TRACE(name);
        const healthy_shapes::Shape& shape = healthy_shapes::ShapeNamed(name);
        if (const std::string missing = healthy_shapes::Missing(shape); !missing.empty()) {
            std::printf("not tried: %s: %s\n", name, missing.c_str());
            continue;
        }
        const std::string clip = healthy_shapes::Clip(shape);
        ASSERT_FALSE(clip.empty());
        ASSERT_EQ(real_media::Probe(clip, "stream=codec_name,profile,sample_rate,r_frame_rate"),
                  "h264,High,30/1\naac,LC,44100,0/0\n");
        ASSERT_EQ(test_media::ReadAll(clip).find("elst"), std::string::npos);
        // The priming's packet lasts past its 1,024 samples, up to the first picture's time.
        const double pictures =
            std::atof(real_media::FirstLine(clip, "stream=start_time -select_streams v").c_str());
        ASSERT_GT(pictures, 0.02);
        ASSERT_NEAR(std::atof(real_media::FirstLine(clip, "packet=duration_time -select_streams a").c_str()),
                    pictures, 0.001);
        Options.OutDirIsInDir = false;
        Options.OutDir = Dir + "/out";
        fs::create_directories(Options.OutDir);
        for (const real_media::Format& form : Forms()) {
            const std::string output = std::string(form.Name) + " " + name;
            SCOPED_TRACE(form.Name);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, output, clip, form.Set), "Done")
                << ::testing::PrintToString(host.LogLines);
            const std::string file =
                (fs::path(Options.OutDir) / output).replace_extension(form.Extension).string();
            const std::vector<double> ffmpeg = sync_marks::BeepsAfterFlashes(file);
            const std::vector<double> gstreamer = sync_marks::GStreamerBeepsAfterFlashes(file);
            for (const auto& [marks, player] :
                 {std::pair(ffmpeg, "ffmpeg"), std::pair(gstreamer, "GStreamer")}) {
                ASSERT_EQ(marks.size(), 2u) << player;
                for (const double offset : marks)
                    EXPECT_TRUE(offset >= -EarlyAllowed && offset <= LateAllowed)
                        << player << ": the beep sounds " << offset << " s after its flash";
            }
        }
    }
}
