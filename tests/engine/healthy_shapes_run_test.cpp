// Healthy clips from every writer on the machine (healthy_shapes.h), each converted into the AVI default, AVI
// with its sound copied, MPEG-1 and the PAL DVD: Done, its sound whole, and each beep with its flash at the
// start and the end as in the input, in ffmpeg and in GStreamer; a copy that cannot be made refused with its
// true reason. Each clip's streams are asserted first. The lines "healthy shape:" say per output what its row
// reads and how far the beeps sound after their flashes at the start and the end.

#include "healthy_shapes.h"
#include "real_media_fixture.h"
#include "sync_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using healthy_shapes::Shape;
using real_media::DecodedSoundSeconds;
using real_media::SoundFromTheStart;

// How far an encoded output's beep may sound from its flash; a copy's, as far as a viewer does not notice:
// 45 ms early, 125 ms late.
constexpr double StepKept = 0.04;
constexpr double EarlyNoticed = 0.045;
constexpr double LateNoticed = 0.125;

// The first picture stream's codec, and the first sound stream's codec and rate.
std::string Streams(const std::string& file)
{
    return real_media::FirstLine(file, "stream=codec_name -select_streams v:0") +
           real_media::FirstLine(file, "stream=codec_name,sample_rate -select_streams a:0");
}

std::string Offsets(const std::vector<double>& offsets)
{
    std::string text;
    for (const double offset : offsets) {
        char number[16];
        std::snprintf(number, sizeof number, "%+.3f", offset);
        text += (text.empty() ? "" : " ") + std::string(number);
    }
    return text;
}

// Each beep of the output as far from its flash as in the input, within the bounds, at the start and the
// end, as one player reads the output. The players may read the input apart (GStreamer lays an MP4 file's
// sound end to end without an edit list): the nearer of their readings counts.
void ExpectInStep(const std::vector<double>& output, const std::vector<double>& ffmpegIn,
                  const std::vector<double>& gstreamerIn, double early, double late, const char* player)
{
    EXPECT_EQ(output.size(), 2u) << player;
    for (size_t i = 0; i < std::min(output.size(), ffmpegIn.size()); ++i) {
        const double input = std::abs(output[i] - ffmpegIn[i]) < std::abs(output[i] - gstreamerIn[i])
                                 ? ffmpegIn[i]
                                 : gstreamerIn[i];
        const double after = output[i] - input;
        EXPECT_TRUE(after >= -early && after <= late)
            << player << ", mark " << i << ": " << output[i] << " against " << input << " in the input";
    }
}

std::string SafeName(const std::string& name)
{
    std::string safe;
    for (const char c : name)
        safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return safe;
}

} // namespace

// Where a run's set-up asks (QM_HEALTHY_SHAPES names the folder), every clip is made once, in two lanes.
TEST(HealthyShapeClips, AreMadeOnce)
{
    const char* folder = std::getenv("QM_HEALTHY_SHAPES");
    if (!folder || !*folder)
        GTEST_SKIP() << "QM_HEALTHY_SHAPES names no folder to make the clips into";
    fs::remove_all(folder);
    fs::create_directories(folder);
    healthy_shapes::MakeAll(2);
}

class HealthyShapes : public RealMediaRun, public ::testing::WithParamInterface<Shape>
{
protected:
    struct Form
    {
        const char* Name;
        const char* Extension;
        std::function<void(EncoderSettings&)> Set;
    };

    static std::vector<Form> Forms()
    {
        const std::vector<real_media::Format> every = real_media::EveryOutputForm();
        const auto named = [&](const std::string& name) {
            for (const real_media::Format& form : every)
                if (form.Name == name)
                    return form.Set;
            return std::function<void(EncoderSettings&)>();
        };
        return {{"AVI", ".avi", {}},
                {"AVI copied", ".avi", [](EncoderSettings& s) { s.Audio.Codec = ItemIndex::AudioCodecCopy; }},
                {"MPEG-1", ".mpg", named("MPEG-1")},
                {"DVD", ".mpg", named("PAL DVD")}};
    }

    std::string ExpectedStatus(const Shape& shape, const Form& form, const std::string& codec) const
    {
        if (std::string(form.Name) != "AVI copied" || shape.CopyIntoAvi == healthy_shapes::Copy::Done)
            return "Done";
        return "Refused - Audio codec: COPY (" + codec + ")";
    }
};

TEST_P(HealthyShapes, AreDoneWholeAndInStep)
{
    const Shape& shape = GetParam();
    if (const std::string missing = healthy_shapes::Missing(shape); !missing.empty())
        GTEST_SKIP() << shape.Name << " skipped: " << missing;
    const std::string clip = healthy_shapes::Clip(shape);
    ASSERT_FALSE(clip.empty());
    ASSERT_EQ(Streams(clip), shape.Streams);
    const std::vector<double> ffmpegIn = sync_marks::BeepsAfterFlashes(clip);
    const std::vector<double> gstreamerIn = sync_marks::GStreamerBeepsAfterFlashes(clip);
    ASSERT_EQ(ffmpegIn.size(), 2u) << Offsets(ffmpegIn);
    ASSERT_EQ(gstreamerIn.size(), 2u) << Offsets(gstreamerIn);
    const std::string codec = shape.Streams.substr(shape.Streams.find('\n') + 1,
                                                   shape.Streams.find(',') - shape.Streams.find('\n') - 1);
    const double sound = SoundFromTheStart(clip);
    // The outputs apart from the inputs, whose names they share.
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    fs::create_directories(Options.OutDir);
    std::printf("healthy shape: %s: input: ffmpeg %s, GStreamer %s\n", shape.Name.c_str(),
                Offsets(ffmpegIn).c_str(), Offsets(gstreamerIn).c_str());
    for (const Form& form : Forms()) {
        const std::string name = std::string(form.Name) + " " + shape.Name;
        SCOPED_TRACE(name);
        FakeRunHost host;
        const std::string status = ConvertAlone(host, name, clip, form.Set);
        EXPECT_EQ(status, ExpectedStatus(shape, form, codec)) << ::testing::PrintToString(host.LogLines);
        if (status != "Done") {
            std::printf("healthy shape: %s: %s: %s\n", shape.Name.c_str(), form.Name, status.c_str());
            const bool notHeld = shape.CopyIntoAvi == healthy_shapes::Copy::NotHeld;
            EXPECT_TRUE(Logged(host, notHeld ? "An AVI file cannot hold this audio as it is"
                                             : "out of step with the pictures"))
                << ::testing::PrintToString(host.LogLines);
            continue;
        }
        const std::string output =
            (fs::path(Options.OutDir) / name).replace_extension(form.Extension).string();
        const double outputSound = DecodedSoundSeconds(output);
        EXPECT_GE(outputSound, sound - 0.05);
        EXPECT_LE(outputSound, sound + 0.25);
        const std::vector<double> ffmpegOut = sync_marks::BeepsAfterFlashes(output);
        const std::vector<double> gstreamerOut = sync_marks::GStreamerBeepsAfterFlashes(output);
        std::printf("healthy shape: %s: %s: %s: ffmpeg %s, GStreamer %s\n", shape.Name.c_str(), form.Name,
                    status.c_str(), Offsets(ffmpegOut).c_str(), Offsets(gstreamerOut).c_str());
        const bool copied = std::string(form.Name) == "AVI copied";
        // GStreamer's reader of an MPEG-1 program stream of few bits a picture (a dark clip's automatic
        // bitrate) may time a beep up to a picture later against its flash than ffmpeg's, which finds the two
        // in step.
        const double readLater = form.Name == std::string("MPEG-1") ? 0.04 : 0;
        for (const auto& [offsets, player] :
             {std::pair(ffmpegOut, "ffmpeg"), std::pair(gstreamerOut, "GStreamer")})
            ExpectInStep(offsets, ffmpegIn, gstreamerIn, copied ? EarlyNoticed : StepKept,
                         (copied ? LateNoticed : StepKept) +
                             (player == std::string("GStreamer") ? readLater : 0),
                         player);
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, HealthyShapes, ::testing::ValuesIn(healthy_shapes::Shapes()),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return SafeName(info.param.Name);
                         });
