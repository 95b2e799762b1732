#include "engine/kit/app_params.h"
#include "engine/run/conversion_run.h"
#include "engine/progress/run_state.h"
#include "fake_file_list.h"
#include "fake_run_host.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>

// What the progress window is told during real conversions: the percentages and the expected total agree
// with how far the encoder really is.

namespace fs = std::filesystem;

namespace {

// 4 s of 64x48 video at 30 fps (mpeg4 in mp4).
std::string ThirtyFpsClip()
{
    const std::string path = test_media::Folder() + "/thirty_fps.mp4";
    if (!fs::exists(path)) {
        const std::string command = test_media::Quote(test_media::FFmpegPath()) +
                                    " -nostdin -hide_banner -loglevel error -y -f lavfi -i "
                                    "testsrc=size=64x48:rate=30:duration=4 -c:v mpeg4 " +
                                    test_media::Quote(path);
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    return path;
}

class ProgressRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dir = test_media::SetUpProgramFolder("qm_progress_run");
        ASSERT_FALSE(Dir.empty());
        Options.OutDirIsInDir = false;
        Options.OutDir = Dir + "/out";
        BatchOnlyMode = false;
    }
    void TearDown() override { fs::remove_all(Dir); }

    void Run(FakeRunHost& host, FakeFileList& files, const EncoderSettings& settings)
    {
        TBuilderEnvironment environment = DefaultBuilderEnvironment();
        environment.DefaultThreadCount = 2;
        TConversionRun run(host, files, settings, Options, environment);
        run.Execute();
    }

    std::string Dir;
    RunOptions Options;
};

// The highest percentage the titles of a run showed.
int HighestTitlePercent(const std::vector<std::string>& titles)
{
    const std::regex percent(R"(^\(\d+/\d+\) (\d+)% - )");
    int highest = -1;
    for (const std::string& title : titles) {
        std::smatch match;
        if (std::regex_search(title, match, percent))
            highest = std::max(highest, std::stoi(match[1]));
    }
    return highest;
}

// The total of the last status that shows one: "Frame: 61 / ~60" gives 60; -1 when none does.
int LastFrameTotal(const std::vector<std::string>& statuses)
{
    const std::regex total(R"(Frame: \d+ / ~(\d+))");
    for (auto status = statuses.rbegin(); status != statuses.rend(); ++status) {
        std::smatch match;
        if (std::regex_search(*status, match, total))
            return std::stoi(match[1]);
    }
    return -1;
}

// The last status that shows the encoder's figures; empty when none does.
std::string LastFigures(const std::vector<std::string>& statuses)
{
    const auto figures = std::find_if(statuses.rbegin(), statuses.rend(), [](const std::string& status) {
        return status.find("Speed:") != std::string::npos;
    });
    return figures == statuses.rend() ? "" : *figures;
}

} // namespace

// The encoder's last progress line is the whole file: the titles reach 100 %, whatever the output's frame
// rate, and for an input without video too; the expected total counts the output's frames, and an input
// without video shows its speed and size but no frame figures.
TEST_F(ProgressRun, FiguresFollowTheEncoder)
{
    struct Case
    {
        const char* what;
        std::string input;
        std::function<void(EncoderSettings&)> set;
        int outputFrames; // of 4 s; -1: no frame figures
    };
    const Case cases[] = {
        {"30 fps converted at 15 fps", ThirtyFpsClip(),
         [](EncoderSettings& s) { s.Avi.FPS = ComboText::Typed("15"); }, 60},
        {"30 fps to a PAL DVD (25 fps)", ThirtyFpsClip(),
         [](EncoderSettings& s) { s.OutputFormat = ofMpg, s.Mpg.Preset = ItemIndex::MpgPresetPalDvd; }, 100},
        {"an input without video", test_media::AudioOnly(), [](EncoderSettings&) {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EncoderSettings settings = DefaultEncoderSettings(0);
        c.set(settings);
        FakeRunHost host;
        FakeFileList files;
        files.Add(c.input);
        Run(host, files, settings);

        ASSERT_EQ(files.Statuses[0], "Done");
        EXPECT_GE(HighestTitlePercent(host.Titles), 97);
        EXPECT_NEAR(LastFrameTotal(host.Statuses), c.outputFrames, 2);
        const std::string figures = LastFigures(host.Statuses);
        EXPECT_NE(figures.find("    ::    <b>"), std::string::npos) << figures; // the size
        EXPECT_EQ(figures.find("frames/sec") != std::string::npos, c.outputFrames >= 0) << figures;
    }
}
