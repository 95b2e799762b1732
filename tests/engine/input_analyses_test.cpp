#include "engine/media/input_analyses.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/ffmpeg_reports.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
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
        Encoder = Dir + "/ffmpeg";
        WriteEncoder(Encoder);
    }
    void TearDown() override
    {
        ForgetKeptInputAnalyses();
        fs::remove_all(Dir);
    }

    // Writes an encoder to path: the real one, with a line in the log for every start and one in the other
    // log for every end. Its report goes through reportFilter when there is one (a shell command, such as
    // "sed ..."); afterLook is a shell command run once it has looked at the files, before it ends.
    void WriteEncoder(const std::string& path, const std::string& reportFilter = "",
                      const std::string& afterLook = "") const
    {
        const std::string look = test_media::FFmpegPath() + " \"$@\"";
        std::ofstream(path) << "#!/bin/sh\necho \"$*\" >> " << test_media::Quote(Log()) << "\n"
                            << (reportFilter.empty() ? look : look + " 2>&1 | " + reportFilter + " >&2")
                            << "\nstatus=$?\n"
                            << afterLook << "\necho \"$*\" >> " << test_media::Quote(Log("ended"))
                            << "\nexit $status\n";
        fs::permissions(path, fs::perms::owner_all);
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
    // Waits until the encoder has ended a look at the file, for at most 20 s.
    void WaitForALookAt(const std::string& file) const
    {
        for (int i = 0; i < 400 && StartsFor(file, "ended") == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
    // Rewrites the bytes in place, as a tag editor does, and puts the file's times back: only the time of
    // its status change tells the file from what it was.
    static void RewriteInPlace(const std::string& file, const std::string& from, const std::string& to)
    {
        ASSERT_EQ(from.size(), to.size());
        const std::string bytes = test_media::ReadAll(file);
        const size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << "the bytes stand in more than one place";
        struct stat was;
        ASSERT_EQ(::stat(file.c_str(), &was), 0);
        {
            std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
            out.seekp(static_cast<std::streamoff>(at));
            ASSERT_TRUE(out.write(to.data(), static_cast<std::streamsize>(to.size())).flush());
        }
        const timespec putBack[2] = {was.st_atim, was.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), putBack, 0), 0);
        struct stat now;
        ASSERT_EQ(::stat(file.c_str(), &now), 0);
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        ASSERT_TRUE(now.st_ino == was.st_ino && now.st_size == was.st_size && same(now.st_mtim, was.st_mtim));
        ASSERT_FALSE(same(now.st_ctim, was.st_ctim)) << "the file system did not note the rewrite";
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

// Changes that leave the file's name, size and time of modification as they were, made between two runs:
// the later run analyses the file anew instead of taking the analysis kept from the first.
TEST_F(InputAnalyses, AKeptAnalysisIsNotTakenAfterAChangeOnlyTheStatusOrTheEncoderTells)
{
    // A track's language in a Matroska file: the element's ID, a length of 3 and the code.
    const auto language = [](const std::string& code) { return std::string("\x22\xB5\x9C\x83") + code; };
    const struct
    {
        std::string Name;
        std::function<void(const std::string& file)> Change;
    } cases[] = {
        {"retagged",
         [&](const std::string& file) { RewriteInPlace(file, language("ger"), language("ita")); }},
        {"under_a_newer_encoder",
         [&](const std::string&) {
             // Put in place of the encoder under its name; it names a codec in words of its own.
             WriteEncoder(Dir + "/newer", "sed 's/Audio: mp2,/Audio: mp2 (layer II),/'");
             fs::rename(Dir + "/newer", Encoder);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ForgetKeptInputAnalyses();
        WriteEncoder(Encoder);
        const std::string file = Copy(test_media::VideoWithThreeAudio(), c.Name + ".mkv");
        const TVideoFileInfo first = Analyse({file})[0];
        c.Change(file);
        const TVideoFileInfo later = Analyse({file})[0];
        EXPECT_EQ(StartsFor(file), 2) << "the analysis kept from the first run was taken";
        EXPECT_EQ(later, GetFFmpegFileInfo(file, Encoder, test_media::MediaInfoLibrary()));
        EXPECT_NE(later, first) << "the change does not show in the analysis";
    }
}

// A file rewritten while the encoder looked at it, and not since: the report read ahead tells of the
// contents it held before.
TEST_F(InputAnalyses, AReportReadAheadWhileItsFileWasRewrittenIsNotUsed)
{
    const std::string file = Copy(test_media::VideoWithThreeAudio(), "rewritten.mkv");
    const std::string rewrite = Copy(test_media::Rotated(), "rewrite.pending");
    // The encoder rewrites the file once, in place, when its first look at it is over.
    const std::string pending = test_media::Quote(rewrite);
    WriteEncoder(Encoder, "",
                 "if [ -e " + pending + " ]; then cat " + pending + " > " + test_media::Quote(file) +
                     " && rm " + pending + "; fi");
    TInputAnalyses analyses(Encoder, test_media::MediaInfoLibrary(), {file});
    WaitForALookAt(file);
    ASSERT_EQ(StartsFor(file, "ended"), 1) << "the file was not read ahead";
    ASSERT_FALSE(fs::exists(rewrite)) << "the file was not rewritten";
    const TVideoFileInfo info = analyses.Get(file);
    EXPECT_EQ(info, AnalysedAlone(file));
    // The encoder's description of the contents the file holds now: its second stream is AAC, not MP2.
    EXPECT_NE(info.StreamsStr[1].Str1.find("Audio: aac"), std::string::npos) << info.StreamsStr[1].Str1;
}

// A file changed after its report was read ahead, before its analysis is taken.
TEST_F(InputAnalyses, AReportReadAheadOfAFileChangedSinceIsNotUsed)
{
    const std::string first = Copy(test_media::VideoWithThreeAudio(), "first.mkv");
    const std::string second = Copy(test_media::VideoWithThreeAudio(), "second.mkv");
    TInputAnalyses analyses(Encoder, test_media::MediaInfoLibrary(), {first, second});
    analyses.Get(first);
    WaitForALookAt(second);
    ASSERT_EQ(StartsFor(second, "ended"), 1) << "the second file was not read ahead";
    fs::copy_file(test_media::Rotated(), second, fs::copy_options::overwrite_existing);
    const TVideoFileInfo info = analyses.Get(second);
    EXPECT_EQ(info, AnalysedAlone(second));
    EXPECT_EQ(info.VideoStreams[0].Rotation, 90);
}

} // namespace
