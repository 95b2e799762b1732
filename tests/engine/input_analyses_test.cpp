#include "engine/media/input_analyses.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/ffmpeg_reports.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

class InputAnalyses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dir = test_media::MakeTempFolder("qm_analyses");
        ASSERT_FALSE(Dir.empty());
        ForgetKeptInputAnalyses();
        // The encoder, with a line in the log for every start and one in the other log for every end.
        Encoder = Dir + "/ffmpeg";
        std::ofstream(Encoder) << "#!/bin/sh\necho \"$*\" >> " << test_media::Quote(Log()) << "\n"
                               << test_media::FFmpegPath() << " \"$@\"\nstatus=$?\necho \"$*\" >> "
                               << test_media::Quote(Log("ended")) << "\nexit $status\n";
        fs::permissions(Encoder, fs::perms::owner_all);
    }
    void TearDown() override
    {
        ForgetKeptInputAnalyses();
        fs::remove_all(Dir);
    }

    std::string Log(const std::string& name = "started") const { return Dir + "/" + name + ".log"; }
    // How many starts (or ends) of the encoder named the file (with "", how many there were).
    int StartsFor(const std::string& file, const std::string& which = "started") const
    {
        std::ifstream log(Log(which));
        int starts = 0;
        for (std::string line; std::getline(log, line);)
            starts += line.find(file) != std::string::npos ? 1 : 0;
        return starts;
    }
    std::string Copy(const std::string& source, const std::string& name) const
    {
        const std::string file = Dir + "/" + name;
        fs::copy_file(source, file, fs::copy_options::overwrite_existing);
        return file;
    }
    // The analyses of a run over the inputs, taken in their order.
    std::vector<TVideoFileInfo> Analyse(const std::vector<std::string>& inputs) const
    {
        TInputAnalyses analyses(Encoder, test_media::MediaInfoLibrary(), inputs);
        std::vector<TVideoFileInfo> infos;
        for (const std::string& input : inputs)
            infos.push_back(analyses.Get(input));
        return infos;
    }
    TVideoFileInfo AnalysedAlone(const std::string& file) const
    {
        return GetFFmpegFileInfo(file, test_media::FFmpegPath(), test_media::MediaInfoLibrary());
    }

    std::string Dir;
    std::string Encoder;
};

// Many files of every kind read from few starts of the encoder give what each gives alone, also past a file
// the encoder cannot open, which ends a start, and past a file that is missing.
TEST_F(InputAnalyses, ReadAheadTheyAreTheAnalysesOfEachFileAlone)
{
    std::ofstream(Dir + "/not media.mkv") << "no media in here\n";
    std::vector<std::string> inputs = {test_media::VideoWithThreeAudio(),
                                       test_media::AudioOnly(),
                                       test_media::OddDimensions(),
                                       Dir + "/not media.mkv",
                                       test_media::Interlaced(),
                                       test_media::TwoLanguages(),
                                       test_media::AwkwardName(),
                                       Dir + "/missing.mkv",
                                       test_media::Rotated(),
                                       test_media::TwoSecondClip()};
    const std::vector<TVideoFileInfo> infos = Analyse(inputs);
    for (size_t i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(infos[i], AnalysedAlone(inputs[i])) << inputs[i];
    EXPECT_EQ(infos[4].VideoStreams[0].Frames, 25u);
    EXPECT_EQ(infos[8].VideoStreams[0].Rotation, 90);
    // The first alone, the rest in one start, which ends at the file it cannot open; that file alone, and
    // the files after it in one start. The missing file is not given to it.
    EXPECT_EQ(StartsFor(""), 4);
    EXPECT_EQ(StartsFor(Dir + "/missing.mkv"), 0);
}

TEST_F(InputAnalyses, AKeptAnalysisServesOnlyTheFileAsItWasAnalysed)
{
    const std::string clip = Copy(test_media::VideoWithThreeAudio(), "clip.mkv");
    const std::string other = Copy(test_media::TwoSecondClip(), "other.mp4");
    const std::vector<TVideoFileInfo> first = Analyse({clip, other});
    EXPECT_EQ(first[0], AnalysedAlone(clip));

    // A later run takes the kept analyses without starting the encoder.
    EXPECT_EQ(Analyse({clip, other}), first);
    EXPECT_EQ(StartsFor(clip), 1);
    EXPECT_EQ(StartsFor(other), 1);

    // Other contents written into the same file, its time of modification put back: analysed anew.
    struct stat before;
    ASSERT_EQ(::stat(clip.c_str(), &before), 0);
    fs::copy_file(test_media::Interlaced(), clip, fs::copy_options::overwrite_existing);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, clip.c_str(), times, 0), 0);
    // Another file put in its place under its name, of the same size and times.
    const std::string replacement = Copy(other, "replacement.mp4");
    fs::rename(replacement, other);
    const std::vector<TVideoFileInfo> changed = Analyse({clip, other});
    EXPECT_EQ(changed[0], AnalysedAlone(clip));
    EXPECT_TRUE(changed[0].VideoStreams[0].Codec.starts_with("MPEG Video"))
        << changed[0].VideoStreams[0].Codec;
    EXPECT_EQ(changed[1], AnalysedAlone(other));
    EXPECT_EQ(StartsFor(clip), 2);
    EXPECT_EQ(StartsFor(other), 2);
}

// A file changed after its report was read ahead, before its analysis is taken.
TEST_F(InputAnalyses, AReportReadAheadOfAFileChangedSinceIsNotUsed)
{
    const std::string first = Copy(test_media::VideoWithThreeAudio(), "first.mkv");
    const std::string second = Copy(test_media::VideoWithThreeAudio(), "second.mkv");
    TInputAnalyses analyses(Encoder, test_media::MediaInfoLibrary(), {first, second});
    analyses.Get(first);
    for (int i = 0; i < 400 && StartsFor(second, "ended") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(StartsFor(second, "ended"), 1) << "the second file was not read ahead";
    fs::copy_file(test_media::Rotated(), second, fs::copy_options::overwrite_existing);
    const TVideoFileInfo info = analyses.Get(second);
    EXPECT_EQ(info, AnalysedAlone(second));
    EXPECT_EQ(info.VideoStreams[0].Rotation, 90);
}

} // namespace
