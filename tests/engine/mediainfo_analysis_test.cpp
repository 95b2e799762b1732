/*
 * Checks how the MediaInfo library's answers become the program's record of a media file, in two
 * ways. The first tests feed made-up answers through a getter function, so that odd texts, counts
 * and gaps can be tried without a file that has them. The later ones load the real library and
 * read generated files, some under names it cannot take directly or with other files beside them.
 * Those about the link made for such names point TMPDIR at a scratch folder and look at what is
 * left in it, once after an analysis killed in a child process.
 */
#include "engine/media/mediainfo_analysis.h"

#include "engine/kit/engine_utils.h"

#include "killed_run.h"
#include "support/format_settings.h"
#include "support/scratch_folder.h"
#include "system_call_refusal.h"
#include "test_media.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/syscall.h>
#include <tuple>

namespace {

// The library's answers for one made-up file: (kind, stream number, parameter) to text.
class TAnswers
{
public:
    // Returns the object itself so that calls can be chained; a second text for the same key
    // replaces the first.
    TAnswers& Set(TMediaInfoStreamKind kind, size_t number, const std::string& parameter,
                  const std::string& text)
    {
        Texts[{kind, number, parameter}] = text;
        return *this;
    }

    // The function returned refers to this object, which must therefore outlive it. Each question
    // is noted before the look-up, answered or not, and a parameter that was never set gives an
    // empty text.
    TMediaInfoGetter Getter()
    {
        return [this](TMediaInfoStreamKind kind, size_t number, const std::string& parameter) {
            Asked.insert({kind, number});
            const auto found = Texts.find({kind, number, parameter});
            return found == Texts.end() ? std::string() : found->second;
        };
    }

    // The streams asked about, without the parameter, so that a test can show that a stream beyond
    // the slots was not asked for at all.
    std::set<std::pair<int, size_t>> Asked;

private:
    std::map<std::tuple<int, size_t, std::string>, std::string> Texts;
};

// The record to start from comes by value: a test can hand in what an earlier report had filled
// and use the same one again, as the caller's stays unchanged. The answers come by reference, so
// that what was asked can be looked at afterwards.
TVideoFileInfo Read(TAnswers& answers, TVideoFileInfo info = {})
{
    ReadMediaInfoValues(answers.Getter(), info);
    return info;
}

// The six data streams are 1 video, 2 audio, 2 text and 1 menu; counting the general stream would
// make them seven.
TEST(MediaInfoValues, StreamCountsLeaveOutTheGeneralStream)
{
    TAnswers answers;
    answers.Set(mskGeneral, 0, "StreamCount", "1")
        .Set(mskVideo, 0, "StreamCount", "1")
        .Set(mskAudio, 0, "StreamCount", "2")
        .Set(mskText, 0, "StreamCount", "2")
        .Set(mskMenu, 0, "StreamCount", "1");
    const TVideoFileInfo info = Read(answers);
    EXPECT_EQ(info.NumberOfVideoStreams, 1);
    EXPECT_EQ(info.NumberOfAudioStreams, 2);
    EXPECT_EQ(info.NumberOfDataStreams, 6);
}

// The count stays at the 12 reported, while the values stop at the tenth slot, whose width is 100
// + 9. Writing on for stream 10 would go past the end of the array, so the test also makes sure
// that nothing was asked about it.
TEST(MediaInfoValues, MoreVideoStreamsThanSlotsFillOnlyTheSlots)
{
    TAnswers answers;
    answers.Set(mskVideo, 0, "StreamCount", "12");
    for (size_t i = 0; i < 12; ++i) {
        answers.Set(mskVideo, i, "Width", std::to_string(100 + i));
    }
    const TVideoFileInfo info = Read(answers);
    EXPECT_EQ(info.NumberOfVideoStreams, 12);
    EXPECT_EQ(info.VideoStreams[9].Width, 109);
    EXPECT_FALSE(answers.Asked.contains({mskVideo, 10}));
}

// The overall bitrate is given in bit/s and kept in kbit/s with the rest cut off: 557999 becomes
// 557, not 558.
TEST(MediaInfoValues, GeneralValues)
{
    TAnswers answers;
    answers.Set(mskGeneral, 0, "StreamCount", "1")
        .Set(mskGeneral, 0, "Format", "Matroska")
        .Set(mskGeneral, 0, "Format/Info", "container")
        .Set(mskGeneral, 0, "OverallBitRate", "557999")
        .Set(mskGeneral, 0, "Encoded_Library", "Lavf59");
    const TVideoFileInfo info = Read(answers);
    EXPECT_EQ(info.Format, "Matroska");
    EXPECT_EQ(info.FormatInfo, "container");
    EXPECT_EQ(info.OverallBitrate, 557);
    EXPECT_EQ(info.EncodedApplication, "Lavf59");
}

// Two rates in one text give their mean: 128000 and 96000 make 112 kbit/s. A constant rate is
// rounded, so 191999 gives 192, and the mode is known in small letters too; a variable one is cut
// to 191. A text that is no number, or a negative one, leaves the 7 that was there before.
TEST(MediaInfoValues, AudioBitrates)
{
    struct Case
    {
        const char* BitRate;
        const char* Mode;
        int32_t Expected;
    };
    for (const Case& c : {Case{"128000 / 96000", "", 112}, Case{"191999", "cbr", 192},
                          Case{"191999", "VBR", 191}, Case{"abc", "", 7}, Case{"-5000", "", 7}}) {
        TAnswers answers;
        answers.Set(mskAudio, 0, "StreamCount", "1")
            .Set(mskAudio, 0, "BitRate", c.BitRate)
            .Set(mskAudio, 0, "BitRate_Mode", c.Mode);
        TVideoFileInfo before;
        before.AudioStreams[0].Bitrate = 7;
        EXPECT_EQ(Read(answers, before).AudioStreams[0].Bitrate, c.Expected) << c.BitRate << " " << c.Mode;
    }
}

// The library's size text is taken apart: "1.21 GiB (93%)" gives the size "1.21 GB" and the share
// 93. The unit is recognised in small letters too. A text without a share leaves the earlier 12 in
// place, so a missing part does not wipe what was known.
TEST(MediaInfoValues, StreamSizeTexts)
{
    TAnswers answers;
    answers.Set(mskVideo, 0, "StreamCount", "1")
        .Set(mskVideo, 0, "StreamSize", "1299227607")
        .Set(mskVideo, 0, "StreamSize/String", "1.21 GiB (93%)")
        .Set(mskAudio, 0, "StreamCount", "2")
        .Set(mskAudio, 0, "StreamSize/String", "850 kib")
        .Set(mskAudio, 1, "StreamSize", "3000000000"); // beyond 32 bits
    TVideoFileInfo before;
    before.AudioStreams[0].StreamSizeInPercent = 12;
    const TVideoFileInfo info = Read(answers, before);
    EXPECT_EQ(info.VideoStreams[0].StreamSize, 1299227607);
    EXPECT_EQ(info.VideoStreams[0].StreamSizeStr, "1.21 GB");
    EXPECT_EQ(info.VideoStreams[0].StreamSizeInPercent, 93);
    EXPECT_EQ(info.AudioStreams[0].StreamSizeStr, "850 KB");
    EXPECT_EQ(info.AudioStreams[0].StreamSizeInPercent, 12);
    EXPECT_EQ(info.AudioStreams[1].StreamSize, 3000000000);
}

// The codec's text starts from the format and takes on what adds to it. A hint goes in brackets,
// but not where it repeats the format, as with MP3. A hint that is a bare number, such as 80,
// gives way to the descriptive text, and a version follows a dash. The PCM stream's numeric
// CodecID stays out of the codec's text but is kept in its own field.
TEST(MediaInfoValues, CodecTexts)
{
    TAnswers answers;
    answers.Set(mskVideo, 0, "StreamCount", "1")
        .Set(mskVideo, 0, "Format", "AVC")
        .Set(mskVideo, 0, "CodecID", "AVC")
        .Set(mskAudio, 0, "StreamCount", "4")
        .Set(mskAudio, 0, "Format", "AAC")
        .Set(mskAudio, 0, "CodecID/Hint", "mp4a-40-2")
        .Set(mskAudio, 1, "Format", "MP3")
        .Set(mskAudio, 1, "CodecID/Hint", "MP3")
        .Set(mskAudio, 2, "Format", "MPEG Audio")
        .Set(mskAudio, 2, "Format_Version", "Version 1")
        .Set(mskAudio, 2, "CodecID/Hint", "80")
        .Set(mskAudio, 2, "CodecID/Info", "MPEG-1 Layer 3")
        .Set(mskAudio, 3, "Format", "PCM")
        .Set(mskAudio, 3, "CodecID", "1");
    const TVideoFileInfo info = Read(answers);
    EXPECT_EQ(info.VideoStreams[0].Codec, "AVC");
    EXPECT_EQ(info.VideoStreams[0].CodecID, "AVC");
    EXPECT_EQ(info.AudioStreams[0].Codec, "AAC (mp4a-40-2)");
    EXPECT_EQ(info.AudioStreams[1].Codec, "MP3");
    EXPECT_EQ(info.AudioStreams[2].Codec, "MPEG Audio - Version 1 (MPEG-1 Layer 3)");
    EXPECT_EQ(info.AudioStreams[3].Codec, "PCM");
    EXPECT_EQ(info.AudioStreams[3].CodecID, "1");
}

// A FrameCount of -1 stands for an unknown count. Ten seconds at 25 frames a second give 10000 *
// 25 / 1000 = 250. Without a duration the count found before stays, here 3, and a stream that had
// none stays at 0; taken as an unsigned number, -1 would be over four thousand million.
TEST(MediaInfoValues, UnknownFrameCountIsEstimatedFromTheDuration)
{
    TAnswers answers;
    answers.Set(mskVideo, 0, "StreamCount", "2")
        .Set(mskVideo, 0, "FrameCount", "-1")
        .Set(mskVideo, 0, "FrameRate", "25.000")
        .Set(mskVideo, 1, "FrameCount", "-1");
    TVideoFileInfo withDuration;
    withDuration.Duration = 10000;
    EXPECT_EQ(Read(answers, withDuration).VideoStreams[0].Frames, 250u);
    // Without a duration an unknown count must not turn into a huge progress total.
    TVideoFileInfo withoutDuration;
    withoutDuration.VideoStreams[0].Frames = 3;
    EXPECT_EQ(Read(answers, withoutDuration).VideoStreams[0].Frames, 3u);
    EXPECT_EQ(Read(answers, withoutDuration).VideoStreams[1].Frames, 0u);
}

// A duration already in the record stays, with its text, and the stream's own goes to the stream
// alone. With an empty record the same 2016 ms also become the file's duration, with a text that
// shows milliseconds.
TEST(MediaInfoValues, AudioDurationFillsOnlyAnEmptyFileDuration)
{
    TAnswers answers;
    answers.Set(mskAudio, 0, "StreamCount", "1").Set(mskAudio, 0, "Duration", "2016.000000");
    TVideoFileInfo fromReport;
    fromReport.Duration = 3000;
    fromReport.DurationStr = "00:00:03.00";
    TVideoFileInfo info = Read(answers, fromReport);
    EXPECT_EQ(info.Duration, 3000);
    EXPECT_EQ(info.DurationStr, "00:00:03.00");
    EXPECT_EQ(info.AudioStreams[0].DurationMs, 2016);

    info = Read(answers);
    EXPECT_EQ(info.Duration, 2016);
    EXPECT_EQ(info.DurationStr, "00:00:02.016");
}

// A silent file: when no audio stream gives a duration, the container's gives it, then the first video
// stream's; an unknown frame count is then estimated from it, as the progress total needs.
TEST(MediaInfoValues, WithoutAnAudioDurationTheContainerOrTheVideoGivesIt)
{
    struct Case
    {
        const char* name;
        std::string general, video, audio; // the streams' "Duration" texts; empty: not given
        bool audioStream;
        double duration;
    };
    // The values differ within each case, so that the result shows which source it came from: 3000
    // is the container's, 2960 the video's and 2016 the audio's. The third case has an audio
    // stream that gives no duration, which must not stop the search as though the file's length
    // were 0.
    const Case cases[] = {
        {"container and video", "600000.000", "599960", "", false, 600000},
        {"video only", "", "599960", "", false, 599960},
        {"an audio stream without a duration", "3000", "2960", "", true, 3000},
        {"the audio stream's comes first", "3000", "2960", "2016", true, 2016},
        {"none", "", "", "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAnswers answers;
        answers.Set(mskGeneral, 0, "StreamCount", "1")
            .Set(mskGeneral, 0, "Duration", c.general)
            .Set(mskVideo, 0, "StreamCount", "1")
            .Set(mskVideo, 0, "Duration", c.video)
            .Set(mskVideo, 0, "FrameRate", "25.000")
            .Set(mskVideo, 0, "FrameCount", "-1")
            .Set(mskAudio, 0, "StreamCount", c.audioStream ? "1" : "")
            .Set(mskAudio, 0, "Duration", c.audio);
        const TVideoFileInfo info = Read(answers);
        EXPECT_EQ(info.Duration, c.duration);
        EXPECT_EQ(info.DurationStr,
                  c.duration > 0 ? MsToTimeStrWithMs(static_cast<int64_t>(c.duration)) : "");
        // At 25 frames a second a picture lasts 40 ms, hence the division: 600000 ms give 15000
        // frames and 599960 ms give 14999. The estimate therefore has to come after the duration
        // has been settled from the container or the video.
        if (!c.audioStream) {
            EXPECT_EQ(info.VideoStreams[0].Frames, static_cast<uint32_t>(c.duration / 40));
        }
    }
    // The container's duration fills a gap and nothing more: 599000 was there already and is not
    // replaced by 600000.
    TAnswers answers;
    answers.Set(mskGeneral, 0, "StreamCount", "1").Set(mskGeneral, 0, "Duration", "600000");
    TVideoFileInfo fromReport;
    fromReport.Duration = 599000;
    EXPECT_EQ(Read(answers, fromReport).Duration, 599000) << "the encoder's report stays";
}

// The texts have a decimal point while the settings in force have a comma, and the fractions must
// survive that: a frame rate read up to the point would be 23. The guard stands before the read so
// that the comma applies during it.
TEST(MediaInfoValues, DecimalTextsFollowTheLocaleSeparator)
{
    TFormatSettings comma;
    comma.DecimalSeparator = ",";
    const TFormatSettingsGuard guard(comma);
    TAnswers answers;
    answers.Set(mskVideo, 0, "StreamCount", "1")
        .Set(mskVideo, 0, "FrameRate", "23.976")
        .Set(mskVideo, 0, "DisplayAspectRatio", "1.778")
        .Set(mskVideo, 0, "DisplayAspectRatio/String", "16:9")
        .Set(mskVideo, 0, "Bits-(Pixel*Frame)", "0.104");
    const TVideoStreamInfo video = Read(answers).VideoStreams[0];
    EXPECT_DOUBLE_EQ(video.FPS, 23.976);
    EXPECT_DOUBLE_EQ(video.DAR, 1.778);
    EXPECT_EQ(video.DARStr, "16:9");
    EXPECT_DOUBLE_EQ(video.BitsPerPixel, 0.104);
}

// The real library over generated files.

TEST(MediaInfoLibrary, ReadsAGeneratedFile)
{
    // Here the four data streams are the one video and three audio streams, counted as in the test
    // with made-up answers.
    TVideoFileInfo info;
    GetMediaInfoFileInfo(test_media::VideoWithThreeAudio(), test_media::MediaInfoLibrary(), info);
    EXPECT_EQ(info.Format, "Matroska");
    EXPECT_EQ(info.NumberOfVideoStreams, 1);
    EXPECT_EQ(info.NumberOfAudioStreams, 3);
    EXPECT_EQ(info.NumberOfDataStreams, 4);
    EXPECT_EQ(info.VideoStreams[0].Width, 64);
    EXPECT_EQ(info.VideoStreams[0].Frames, 25u);
    EXPECT_EQ(info.VideoStreams[0].ScanType, "Progressive");
    EXPECT_EQ(info.AudioStreams[0].Language, "English");
    EXPECT_EQ(info.AudioStreams[1].Language, "German");
    EXPECT_EQ(info.AudioStreams[2].Language, "French");
    EXPECT_EQ(info.AudioStreams[0].SamplingRate, 22050);
    EXPECT_GT(info.AudioStreams[0].DurationMs, 900);
    EXPECT_NE(info.MediaInfoFull.find("Matroska"), std::string::npos);
}

// Nothing but the picture gives a length here, and it is about one second. The tolerance of 100 ms
// leaves room for how the container rounds or counts its last frame.
TEST(MediaInfoLibrary, ASilentFileHasTheDurationOfItsVideo)
{
    TVideoFileInfo info;
    GetMediaInfoFileInfo(test_media::OddDimensions(), test_media::MediaInfoLibrary(), info);
    ASSERT_EQ(info.NumberOfAudioStreams, 0);
    EXPECT_NEAR(info.Duration, 1000, 100);
    EXPECT_FALSE(info.DurationStr.empty());
}

TEST(MediaInfoLibrary, ReadsAnInterlacedFile)
{
    TVideoFileInfo info;
    GetMediaInfoFileInfo(test_media::Interlaced(), test_media::MediaInfoLibrary(), info);
    EXPECT_EQ(info.VideoStreams[0].ScanType, "Interlaced");
}

// Thirty files numbered in a row, each a recording of its own (as a recorder numbers them, and a launcher
// hands them over): each is read alone, its pictures its own. Read as one recording with the files numbered
// after it, the first held 750 pictures at 765 a second.
TEST(MediaInfoLibrary, EachOfFilesNumberedInARowIsReadAlone)
{
    const std::string clip = test_media::Generated(
        "h264 aac.ts",
        "-f lavfi -i testsrc=size=64x48:rate=25:duration=1 -f lavfi -i "
        "sine=frequency=440:sample_rate=44100:duration=1 -c:v libx264 -preset ultrafast -c:a aac");
    // The copies are alike in content and differ in number, so each must give the same values as
    // the clip read from its own folder under a name without a number.
    ScratchFolder folder;
    for (int i = 1; i <= 30; ++i)
        std::filesystem::copy_file(clip, folder / ("clip " + std::to_string(i) + ".ts"));
    TVideoFileInfo alone;
    GetMediaInfoFileInfo(clip, test_media::MediaInfoLibrary(), alone);
    // These make sure that the single clip was really read before it serves as the measure; two
    // records left empty would be equal as well.
    ASSERT_EQ(alone.Format, "MPEG-TS");
    ASSERT_EQ(alone.VideoStreams[0].Codec, "AVC");
    ASSERT_EQ(alone.VideoStreams[0].Frames, 25);
    // Clip 1 has numbered files after it, clip 4 has them on both sides.
    for (const int first : {1, 4}) {
        TVideoFileInfo info;
        GetMediaInfoFileInfo(folder / ("clip " + std::to_string(first) + ".ts"),
                             test_media::MediaInfoLibrary(), info);
        EXPECT_EQ(info.VideoStreams[0].FPS, alone.VideoStreams[0].FPS) << "clip " << first;
        EXPECT_EQ(info.VideoStreams[0].Frames, alone.VideoStreams[0].Frames) << "clip " << first;
        EXPECT_EQ(info.Duration, alone.Duration) << "clip " << first;
    }
}

// The report must hold the name's é as its two UTF-8 bytes, which shows that the name went in and
// came back without a change of encoding.
TEST(MediaInfoLibrary, FileNamesAreUtf8WhateverTheLocale)
{
    TVideoFileInfo info;
    GetMediaInfoFileInfo(test_media::AwkwardName(), test_media::MediaInfoLibrary(), info);
    EXPECT_EQ(info.NumberOfAudioStreams, 3);
    EXPECT_NE(info.MediaInfoFull.find("caf\xC3\xA9"), std::string::npos);
}

// The library's report without its line naming the file.
std::string WithoutCompleteName(const std::string& report)
{
    // Cuts from the label up to the line break, which stays, so that two reports on the same
    // content under different names can be compared. A report without the label comes back whole.
    const size_t start = report.find("Complete name");
    return start == std::string::npos ? report
                                      : report.substr(0, start) + report.substr(report.find('\n', start));
}

// A name whose bytes are not UTF-8 (Latin-1, as an old archive holds them) still reaches the library,
// which reads the file as under a UTF-8 name, also where it looks at the end of the file first (the MP4
// clip's index); its report names the file as well as the bytes allow. The link it reads the file through
// goes with its folder: the temporary folder is left as it was.
TEST(MediaInfoLibrary, NamesThatAreNotUtf8)
{
    const std::vector<std::string> files = {test_media::VideoWithThreeAudio(), test_media::TwoSecondClip()};
    const ScratchFolder temp;
    // The link's folder is made in the temporary folder. With one of the test's own, whatever is
    // found there at the end was left by the analysis.
    const ScopedEnvironment tmpdir("TMPDIR", temp.Path());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string extension = std::filesystem::path(file).extension().string();
        const std::string latin1 = test_media::Folder() + "/caf\xE9 cr\xE8me" + extension;
        // The copy lies in the folder the tests share, where one from an earlier run may still be;
        // without the option the copying would then throw.
        std::filesystem::copy_file(file, latin1, std::filesystem::copy_options::overwrite_existing);
        TVideoFileInfo byUtf8Name;
        TVideoFileInfo byLatin1Name;
        GetMediaInfoFileInfo(file, test_media::MediaInfoLibrary(), byUtf8Name);
        GetMediaInfoFileInfo(latin1, test_media::MediaInfoLibrary(), byLatin1Name);
        EXPECT_GT(byLatin1Name.NumberOfAudioStreams, 0);
        // Neither Latin-1 byte forms a valid UTF-8 character here, so each appears in the report
        // as one replacement character, U+FFFD.
        EXPECT_NE(byLatin1Name.MediaInfoFull.find("caf\uFFFD cr\uFFFDme" + extension), std::string::npos)
            << byLatin1Name.MediaInfoFull;
        EXPECT_EQ(WithoutCompleteName(byLatin1Name.MediaInfoFull),
                  WithoutCompleteName(byUtf8Name.MediaInfoFull));
        // The reports differ in the name, so they were compared above without that line. Emptied
        // here, they let the comparison of the whole records cover every other field.
        byUtf8Name.MediaInfoFull.clear();
        byLatin1Name.MediaInfoFull.clear();
        EXPECT_EQ(byLatin1Name, byUtf8Name);
        EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "the link or its folder was left";
    }
}

// An analysis killed while the library reads a file through its link leaves the link's folder in the
// temporary folder; the next start removes it, while a running program's analysis keeps its own and reads
// its file through it.
TEST(MediaInfoLibrary, TheFolderOfALinkAKilledAnalysisLeftIsRemoved)
{
    const std::string rip = test_media::XvidRip();
    const ScratchFolder temp;
    const ScopedEnvironment tmpdir("TMPDIR", temp.Path());
    // The input gets a folder of its own within the temporary one, so that it can be told from
    // what the analyses leave beside it.
    const std::string latin1 = temp.MakeDir("in") + "/caf\xE9.avi";
    std::filesystem::copy_file(rip, latin1);
    ASSERT_TRUE(LeaveWhatAKilledAnalysisLeaves(latin1));
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        if (entry.path().filename() != "in")
            left.push_back(entry.path());
    // The state the rest depends on: one folder left, with the link still in it. Without this the
    // removal below could pass because there had been nothing to remove.
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(left[0].filename().string().starts_with("quillmark-name-")) << left[0];
    ASSERT_TRUE(std::filesystem::is_symlink(left[0] / "file.avi")) << "the link the library opened";

    bool runningKept = false;
    // Runs while the library's opening of a file waits, which puts the sweep between the making of
    // the running analysis's link and its use. Opens of other files pass by, and so would one of
    // the dead analysis's link. Once the link has been seen to outlast a sweep, later opens of it
    // do not sweep again.
    const auto sweepMeanwhile = [&](const THeldCall& call) {
        const std::filesystem::path path = call.TextAt(1);
        if (runningKept || path.filename() != "file.avi" || path.parent_path() == left[0])
            return;
        RemoveAbandonedNameFolders();
        runningKept = std::filesystem::is_symlink(path);
    };
    TVideoFileInfo info;
    ASSERT_TRUE(RunHoldingCalls({SYS_openat}, sweepMeanwhile, [&] {
        GetMediaInfoFileInfo(latin1, test_media::MediaInfoLibrary(), info);
    })) << "the system holds no calls for a test";
    EXPECT_TRUE(runningKept) << "the running analysis lost its link";
    EXPECT_EQ(info.NumberOfVideoStreams, 1);
    EXPECT_EQ(info.NumberOfAudioStreams, 1);
    EXPECT_FALSE(std::filesystem::exists(left[0])) << "the killed analysis's folder stayed";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        names.push_back(entry.path().filename().string());
    // With the input's folder alone left, both are gone: the folder of the killed analysis, by the
    // sweep, and that of the running one, which it removed itself when done.
    EXPECT_EQ(names, std::vector<std::string>{"in"});
}

// The library or the file is at fault in turn: a library that does not exist or is not named, a
// file that is missing and one with no bytes. The mark in Format matters, since a record cleared
// before the failure would otherwise look the same as one never touched. The library may already
// be loaded by an earlier test, and a path to one that does not exist must fail even then.
TEST(MediaInfoLibrary, UnreadableInputLeavesTheRecordUnchanged)
{
    const std::string empty = test_media::Folder() + "/empty.mkv";
    std::ofstream(empty).close();
    TVideoFileInfo marked;
    marked.Format = "unchanged";
    for (const auto& [file, library] :
         {std::pair{test_media::VideoWithThreeAudio(), std::string("/nonexistent/libmediainfo.so.0")},
          std::pair{test_media::VideoWithThreeAudio(), std::string()},
          std::pair{test_media::Folder() + "/missing.mkv", test_media::MediaInfoLibrary()},
          std::pair{empty, test_media::MediaInfoLibrary()}}) {
        TVideoFileInfo info = marked;
        GetMediaInfoFileInfo(file, library, info);
        EXPECT_EQ(info, marked) << file << " with " << library;
    }
}

TEST(MediaInfoLibrary, TheFirstLoadedModuleServesLaterPaths)
{
    // Loaded here as well, so that the test holds when run alone. The path given next is a video,
    // which could not be loaded as a library: success there can come only from the module in
    // place, and the file name reported stays the first one's.
    ASSERT_TRUE(LoadMediaInfoLibrary(test_media::MediaInfoLibrary()));
    const std::string loaded = LoadedMediaInfoLibraryFile();
    EXPECT_TRUE(std::filesystem::path(loaded).is_absolute());
    // Any existing path now uses the module already loaded.
    EXPECT_TRUE(LoadMediaInfoLibrary(test_media::VideoWithThreeAudio()));
    EXPECT_EQ(LoadedMediaInfoLibraryFile(), loaded);
    EXPECT_NE(GetMediaInfoLibraryVersion().find("MediaInfoLib"), std::string::npos);
}

} // namespace
