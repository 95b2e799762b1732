// The status of a finished file follows from its output, read back exactly in every format the program
// writes: healthy clips of many rates and lengths are never called damaged, damaged copies of them never
// plain Done. Each output is held against ffprobe's whole decode of it.

#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::DecodedSoundSeconds;
using real_media::EveryOutputForm;
using real_media::Format;
using real_media::LengthsReadBack;
using real_media::OutputFormats;
using real_media::Probe;
using real_media::Seconds;
using real_media::WriteAll;
using test_media::Quote;
using test_media::ReadAll;

std::string Lively(const char* fps, int seconds)
{
    return "-i " + Quote(test_media::LivelyClip(160, 120, fps, seconds));
}

std::string Tone(int seconds)
{
    return " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=" + std::to_string(seconds);
}

struct Clip
{
    const char* Name;
    std::string File;
    double FrameSeconds = 0.04; // the time of its pictures
    // Zeros in its middle show to a reader. In some files nothing shows them: the demuxer steps over the
    // pictures it cannot read without a word, the encoder fills their time with the picture before, and no
    // header counts the pictures to hold the rest against.
    bool ZerosShow = true;
};

// Clips as users have them, at the rates and lengths an MPEG program stream stamps least often.
std::vector<Clip> HealthyClips()
{
    return {
        {"5 fps, 10 pictures.avi", test_media::Generated("5 fps.avi", Lively("5", 2) + " -c:v ffv1"), 0.2, false},
        {"12 fps, 12 pictures.mp4",
         test_media::Generated("12 fps.mp4", Lively("12", 1) + Tone(1) + " -t 1 -c:v libx264 -c:a aac")},
        {"12.05 fps.mkv", test_media::Generated("12.05 fps.mkv", Lively("12.05", 5) + " -c:v msvideo1")},
        {"10 fps, 80 s.avi", test_media::Generated("10 fps 80 s.avi", Lively("10", 80) + Tone(80) +
                                                                          " -t 80 -c:v msmpeg4 -c:a libmp3lame")},
        {"17 fps.mp4",
         test_media::Generated("17 fps.mp4", Lively("17", 20) + Tone(20) + " -t 20 -c:v libx264 -c:a aac")},
        {"30 fps, 20 pictures.mp4",
         test_media::Generated("20 pictures.mp4", Lively("30", 1) + " -frames:v 20 -c:v libx264")},
        {"60 fps.mkv", test_media::Generated("60 fps.mkv", Lively("60", 3) + Tone(3) + " -t 3 -c:v mpeg4 -c:a aac")},
        // Its container states only its time base, a thousandth of a second: no frame rate.
        // Written at another rate, its last picture lasts a picture of the output: the file states no time for it.
        {"1 fps, 2 pictures.wmv", test_media::Generated("1 fps.wmv", Lively("1", 2) + " -c:v wmv2"), 1, false},
    };
}

// The pictures of the file's first picture stream a whole decode finds, and their rate.
struct CountedPictures
{
    int Count = 0;
    double Rate = 0;

    double Seconds() const { return Rate > 0 ? Count / Rate : 0; }
};

CountedPictures DecodedPictures(const std::string& file)
{
    const std::string probed =
        Probe(file, "stream=r_frame_rate,nb_read_frames -count_frames -select_streams v:0");
    if (probed.empty())
        return {};
    const double rate = std::atof(probed.c_str()) / std::atof(probed.c_str() + probed.find('/') + 1);
    return {std::atoi(probed.c_str() + probed.find(',') + 1), rate};
}

// How long the file plays as a whole decode finds it: its pictures over their rate, or its sound's samples.
double DecodedSeconds(const std::string& file)
{
    const CountedPictures pictures = DecodedPictures(file);
    return pictures.Count > 0 ? pictures.Seconds() : DecodedSoundSeconds(file);
}

} // namespace

// Healthy clips into every output format: each row says Done, and each output, decoded whole, is as long
// as its input (but for the last picture of a file that states no time for it). Without the MediaInfo
// library the encoder reads the outputs back, alike.
TEST_F(RealMediaRun, NoHealthyOutputIsCalledDamagedInAnyFormat)
{
    const auto convert = [&](const Format& format, const Clip& clip, const std::string& folder) {
        SCOPED_TRACE(std::string(clip.Name) + " into " + format.Name + " in " + folder);
        FakeRunHost host;
        FakeFileList files;
        const std::string input = Input(files, clip.Name, clip.File);
        Options.OutDirIsInDir = false;
        Options.OutDir = Dir + "/" + folder;
        EncoderSettings settings = DefaultEncoderSettings(0);
        if (format.Set)
            format.Set(settings);
        Run(host, files, settings);
        EXPECT_EQ(files.Statuses[0], "Done") << ::testing::PrintToString(host.LogLines);
        const std::string output =
            Options.OutDir + "/" + fs::path(clip.Name).replace_extension(format.Extension).string();
        // Another rate may round it up by a picture or two of the output.
        const double decoded = DecodedSeconds(output);
        EXPECT_GE(decoded, Seconds(input) - std::max(0.1, clip.FrameSeconds));
        EXPECT_LE(decoded, Seconds(input) + 0.3);
    };
    const std::vector<Clip> clips = HealthyClips();
    for (const Format& format : OutputFormats())
        for (const Clip& clip : clips)
            convert(format, clip, format.Name);
    AppParams.MediaInfoDll = Dir + "/no library.so";
    for (const Format& format : OutputFormats())
        for (const Clip& clip : {clips[0], clips[2], clips[3]})
            convert(format, clip, std::string("no library ") + format.Name);
}

namespace {

// Each picture of the file as a decoder shows it, by its checksum.
std::string Pictures(const std::string& file)
{
    return test_media::Capture(Quote(test_media::FFmpegPath()) + " -v error -i " + Quote(file) +
                               " -map 0:v -f framemd5 -");
}

// A copy of the clip cut short, keeping that share of its bytes.
std::string Cut(const Clip& clip, int percent)
{
    const std::string bytes = ReadAll(clip.File);
    const std::string file = test_media::Folder() + "/cut at " + std::to_string(percent) + " " + clip.Name;
    WriteAll(file, bytes.substr(0, bytes.size() * percent / 100));
    return file;
}

} // namespace

// Copies of the healthy clips cut at 30, 60 and 90 % of their bytes, or with 64 KiB (an eighth of a small
// clip) zeroed at their middle, are never plain Done, whatever the output format, unless the cut took
// nothing a decoder shows.
TEST_F(RealMediaRun, NoDamagedCopyIsPlainDone)
{
    const std::vector<Clip> clips = HealthyClips();
    const std::vector<Format> formats = OutputFormats();
    size_t formatNo = 0;
    for (const Clip& clip : clips) {
        const size_t size = fs::file_size(clip.File);
        // 64 KiB, or an eighth of a small clip.
        const size_t zeroed = std::min<size_t>(65536, size / 8);
        std::vector<std::pair<std::string, std::string>> copies = {
            {"cut at 30 %", Cut(clip, 30)}, {"cut at 60 %", Cut(clip, 60)}, {"cut at 90 %", Cut(clip, 90)}};
        if (clip.ZerosShow)
            copies.emplace_back("zeroed at 50 %",
                                real_media::Zeroed(clip.File, std::string("zeroed ") + clip.Name, size / 2, zeroed));
        for (const auto& [damage, file] : copies) {
            const Format& format = formats[formatNo++ % formats.size()];
            SCOPED_TRACE(std::string(clip.Name) + " " + damage + " into " + format.Name);
            FakeRunHost host;
            FakeFileList files;
            Input(files, damage + " " + clip.Name, file);
            EncoderSettings settings = DefaultEncoderSettings(0);
            if (format.Set)
                format.Set(settings);
            Run(host, files, settings);
            if (files.Statuses[0] == "Done") {
                // Only a copy that lost nothing a decoder shows (a cut through the index at the end alone).
                EXPECT_EQ(Pictures(file), Pictures(clip.File));
            } else {
                EXPECT_EQ(ErrorCount, 1);
            }
        }
    }
}

namespace {

// An encoder that converts as the real one does, then harms the output it wrote as the shell commands say,
// "$output" naming it.
std::string HarmingEncoder(const std::string& folder, const std::string& harm)
{
    const std::string encoder = folder + "/program/harming-ffmpeg";
    std::ofstream(encoder) << "#!/bin/sh\n"
                           << Quote(test_media::FFmpegPath()) << " \"$@\" || exit\n"
                           << "case \" $* \" in *' -y '*) ;; *) exit 0 ;; esac\n"
                           << "for output; do :; done\n"
                           << harm;
    fs::permissions(encoder, fs::perms::owner_all);
    return encoder;
}

} // namespace

// What a USB stick's driver may leave of an AVI output, each read back with ffprobe. An output whose streams
// cannot all be read back is no plain Done, the row and the error log saying that it was not checked: one
// whose header rewrite was lost, which reads back as nothing, and one whose pictures read back whole but
// whose sound was lost. An output whose header lost only its sound's length is Done: the encoder counts the
// sound's packets, which a whole decode finds all there.
TEST_F(RealMediaRun, AnOutputIsPlainDoneOnlyWhereEachOfItsStreamsReadsBack)
{
    const std::string unchecked = "Done - output could not be checked";
    const auto pictures = [](const std::string& output) {
        return Probe(output, "stream=nb_read_frames -count_frames -select_streams v");
    };
    struct Case
    {
        const char* Name;
        std::string Harm;
        std::string Status;
        std::function<void(const std::string& output)> ReadsBack;
    };
    const Case cases[] = {
        {"headers lost.mp4",
         "# Zeros stand from the file's type to its data, where the headers were.\n"
         "data=$(grep -boa movi \"$output\" | head -n 1 | cut -d: -f1)\n"
         "dd if=/dev/zero of=\"$output\" bs=1 seek=12 count=$((data - 20)) conv=notrunc status=none\n",
         unchecked,
         [](const std::string& output) {
             EXPECT_EQ(Probe(output, "format=duration"), "N/A\n");
             EXPECT_EQ(Probe(output, "stream=codec_name"), "");
         }},
        {"sound lost.mp4",
         Quote(test_media::FFmpegPath()) + " -v error -y -i \"$output\" -map 0:v -c copy -f avi \"$0.avi\" "
                                           "&& cat \"$0.avi\" > \"$output\"\n",
         unchecked,
         [&](const std::string& output) {
             EXPECT_EQ(Probe(output, "stream=codec_type"), "video\n");
             EXPECT_EQ(pictures(output), "50\n");
         }},
        {"sound's length lost.mp4",
         "# The sound stream's header states its length 32 bytes after its type.\n"
         "sound=$(grep -boa auds \"$output\" | head -n 1 | cut -d: -f1)\n"
         "dd if=/dev/zero of=\"$output\" bs=1 seek=$((sound + 32)) count=4 conv=notrunc status=none\n",
         "Done",
         [&](const std::string& output) {
             EXPECT_EQ(Probe(output, "stream=duration -select_streams a"), "0.000000\n");
             EXPECT_NEAR(DecodedSoundSeconds(output), 2, 0.1);
             EXPECT_EQ(pictures(output), "50\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AppParams.ffmpeg = HarmingEncoder(Dir, c.Harm);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, c.Name, test_media::TwoSecondClip()), c.Status)
            << ::testing::PrintToString(host.LogLines);
        const bool checked = c.Status == "Done";
        EXPECT_EQ(ErrorCount, checked ? 0 : 1);
        EXPECT_EQ(Logged(host, "Unchecked output: "), !checked) << ::testing::PrintToString(host.LogLines);
        c.ReadsBack((fs::path(Dir) / c.Name).replace_extension(".avi").string());
    }
}

namespace {

// Where the file's pictures end as a demuxer hands them on: the end of its last picture packet.
double DeliveredPicturesEnd(const std::string& file)
{
    std::istringstream packets(Probe(file, "packet=pts_time,duration_time -select_streams v:0"));
    double end = 0;
    for (std::string line; std::getline(packets, line);)
        end = std::max(end, std::atof(line.c_str()) + std::atof(line.c_str() + line.find(',') + 1));
    return end;
}

} // namespace

// Screen recordings hold their last picture until the recording ends: a Theora screencast in Ogg by empty
// packets up to its end-of-stream granule, which the demuxer drops with them, a QuickTime clip by the time it
// gives its last picture. In every form the program writes, each row says Done, and each output, decoded
// whole, holds every picture and all the sound of its input: its pictures, counted, last until the input's
// last picture ends as the demuxer hands it on (the QuickTime clip's held for its 0.92 s), and no longer,
// within a picture; a copy keeps each picture. Each form converts the screencast with sound and one other
// clip.
TEST_F(RealMediaRun, AHeldLastPictureComesOutWholeAndTheInputIsNotBlamed)
{
    struct Held
    {
        const char* Name;
        std::string File;
        double PicturesEnd = DeliveredPicturesEnd(File);
        double Seconds = real_media::Seconds(File);
        int Pictures = DecodedPictures(File).Count;
        double Sound = DecodedSoundSeconds(File);
    };
    const Held withSound = {"screencast with sound.ogg", test_media::HeldTheoraScreencast(true)};
    const Held others[] = {{"held with sound.mov", test_media::HeldQuickTimeClip(true)},
                           {"held.mov", test_media::HeldQuickTimeClip(false)},
                           {"screencast.ogg", test_media::HeldTheoraScreencast(false)}};
    ASSERT_NEAR(withSound.PicturesEnd, 3.6, 0.01);
    ASSERT_NEAR(withSound.Seconds, 5.1, 0.01);
    ASSERT_NEAR(others[0].PicturesEnd, 2.88, 0.01);
    const auto convert = [&](const Format& form, const Held& clip) {
        SCOPED_TRACE(std::string(clip.Name) + " into " + form.Name);
        FakeRunHost host;
        FakeFileList files;
        const std::string input = Input(files, form.Name + std::string(" ") + clip.Name, clip.File);
        EncoderSettings settings = DefaultEncoderSettings(0);
        form.Set(settings);
        Run(host, files, settings);
        EXPECT_EQ(files.Statuses[0], "Done") << ::testing::PrintToString(host.LogLines);
        const std::string output = fs::path(input).replace_extension(form.Extension).string();
        const CountedPictures pictures = DecodedPictures(output);
        if (settings.OutputFormat == ofAvi && settings.Avi.Codec == ItemIndex::AviCodecCopy) {
            EXPECT_EQ(pictures.Count, clip.Pictures);
        } else {
            EXPECT_GE(pictures.Seconds(), clip.PicturesEnd - 1 / pictures.Rate) << pictures.Count;
            EXPECT_LE(pictures.Seconds(), clip.PicturesEnd + 1 / pictures.Rate) << pictures.Count;
        }
        if (clip.Sound > 0) {
            EXPECT_GE(DecodedSoundSeconds(output), clip.Sound - 0.1);
        }
    };
    const std::vector<Format> forms = EveryOutputForm();
    for (size_t form = 0; form < forms.size(); ++form) {
        convert(forms[form], withSound);
        convert(forms[form], others[form % std::size(others)]);
    }
}

// Additional parameters that may shorten the output or drop a stream leave it unjudged, and the streams
// they leave out are the user's choice: the first ten pictures of an MPEG-2 program stream whose sound
// starts after them (the encoder ends the output at the tenth, without sound), and a mapping that takes
// the sound out again, are Done.
TEST_F(RealMediaRun, StreamsTheUsersParametersLeaveOutAreTheUsersChoice)
{
    // Its sound starts a second after its pictures: the first ten come out before any of it.
    const std::string programStream = test_media::Generated(
        "program stream.mpg", "-i " + Quote(test_media::LivelyClip(320, 240, "25", 2)) +
                                  " -itsoffset 1 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=1 "
                                  "-c:v mpeg2video -b:v 2000k -c:a mp2 -f vob");
    struct Case
    {
        const char* Name;
        const char* Parameters;
        int Pictures;
    };
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    for (const Case& c :
         {Case{"ten pictures.mpg", "-frames:v 10", 10}, Case{"no sound.mpg", "-map -0:a", 50}}) {
        SCOPED_TRACE(c.Name);
        FakeRunHost host;
        FakeFileList files;
        Input(files, c.Name, programStream);
        EncoderSettings settings = DefaultEncoderSettings(0);
        settings.OutputFormat = ofMpg;
        settings.Mpg.MpegVersion = 1;
        settings.Advanced.AdditionalParams = c.Parameters;
        Run(host, files, settings);
        EXPECT_EQ(files.Statuses[0], "Done") << ::testing::PrintToString(host.LogLines);
        EXPECT_EQ(ErrorCount, 0);
        const std::string output = Options.OutDir + "/" + c.Name;
        EXPECT_EQ(DecodedPictures(output).Count, c.Pictures);
        // The navigation packs of an MPEG-2 program stream, and the pictures.
        EXPECT_EQ(Probe(output, "stream=codec_type"), "data\nvideo\n");
    }
}

// A slideshow's pictures are held each until the next, the last for its own frame up to the end of the
// stream. In every form the program writes, the row is Done and the output's pictures, decoded whole and
// counted, end where the input's end, within a picture of the output, however long the pictures before
// the last were held; its sound is whole, and plays as the run reads it back. A copy keeps the seven
// pictures and their times.
TEST_F(RealMediaRun, AnOutputsPicturesEndWhereTheInputsEnd)
{
    const std::string slideshow = test_media::TheoraSlideshow();
    ASSERT_EQ(DecodedPictures(slideshow).Count, 7);
    const double end = DeliveredPicturesEnd(slideshow);
    ASSERT_NEAR(end, 15.0, 0.001);
    const double sound = DecodedSoundSeconds(slideshow);
    ASSERT_NEAR(sound, 15.02, 0.01);
    for (const Format& form : EveryOutputForm()) {
        SCOPED_TRACE(form.Name);
        FakeRunHost host;
        const std::string name = form.Name + std::string(" slideshow.ogg");
        EXPECT_EQ(ConvertAlone(host, name, slideshow, form.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(form.Extension).string();
        const CountedPictures pictures = DecodedPictures(output);
        if (std::string(form.Name) == "copy") {
            EXPECT_EQ(pictures.Count, 7);
            EXPECT_NEAR(DeliveredPicturesEnd(output), end, 0.04);
        } else {
            EXPECT_NEAR(pictures.Seconds(), end, 1 / pictures.Rate + 1e-9) << pictures.Count;
        }
        EXPECT_GE(DecodedSoundSeconds(output), sound - 0.1);
        // The sound as the run reads it back without the library is where a whole decode lays it out.
        const double plays = real_media::SoundPlays(output);
        EXPECT_NEAR(LengthsReadBack(output, Dir + "/no library.so", false).SoundPlays.value_or(0), plays,
                    0.001);
    }
}

// An output whose pictures run past the input's is no plain Done, whatever made it so: an encoder that holds
// the last picture two seconds longer gives a row and a record that say so, the pictures read back whole.
TEST_F(RealMediaRun, AnOutputWhosePicturesRunPastTheInputsIsNoPlainDone)
{
    AppParams.ffmpeg = HarmingEncoder(
        Dir, Quote(test_media::FFmpegPath()) +
                 " -v error -y -i \"$output\" -vf tpad=stop_mode=clone:stop_duration=2 -c:v mpeg4 -c:a copy "
                 "-f avi \"$0.avi\" && cat \"$0.avi\" > \"$output\" || exit 3\n");
    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "held longer.mp4", test_media::TwoSecondClip()),
              "Done - output longer than its input")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_TRUE(Logged(host, "Long output: the output's pictures last 4.0"))
        << ::testing::PrintToString(host.LogLines);
    EXPECT_TRUE(Logged(host, "past the input's 2.00 s"));
    EXPECT_GE(DecodedPictures(Dir + "/held longer.avi").Count, 100);
}

// An output whose sound plays past the input's is no plain Done: MP3 chosen at 320 kbit/s of 32 kHz sound
// has frames larger than the block an AVI file states for them, and plays twice as long as its samples,
// half of it silence. The row and the record say so.
TEST_F(RealMediaRun, AnOutputWhoseSoundPlaysPastTheInputsIsNoPlainDone)
{
    const std::string tone = test_media::Generated(
        "2 s at 32 kHz.wav",
        "-f lavfi -i sine=frequency=440:sample_rate=32000:duration=2 -ac 2 -c:a pcm_s16le");
    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "320 kbit at 32 kHz.wav", tone,
                           [](EncoderSettings& s) {
                               s.Audio.Codec = ItemIndex::AudioCodecMp3;
                               s.Audio.Bitrate = ComboText::Typed("320");
                           }),
              "Done - output longer than its input")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_TRUE(Logged(host, "Long output: the output's sound lasts 4.0"))
        << ::testing::PrintToString(host.LogLines);
    // As the run reads it back, with the library, where a whole decode lays it out.
    const std::string output = Dir + "/320 kbit at 32 kHz.avi";
    EXPECT_NEAR(LengthsReadBack(output, test_media::MediaInfoLibrary(), false).SoundPlays.value_or(0),
                real_media::SoundPlays(output), 0.001);
    EXPECT_NEAR(real_media::SoundPlays(output), 4.0, 0.1);
    EXPECT_NEAR(DecodedSoundSeconds(output), 2.0, 0.1);
}

// An output whose copied sound holds less than its AVI header states is no plain Done: an encoder that drops
// every fourth of the sound's packets and keeps the others' stamps leaves a header that states the whole
// length. The row and the record say how long the sound lasts, as a whole decode of its packets finds it.
TEST_F(RealMediaRun, AnOutputWhoseCopiedSoundHoldsLessThanItsHeaderStatesIsNoPlainDone)
{
    const std::string clip = test_media::Generated(
        "5 s with AAC.mkv", "-f lavfi -i testsrc2=s=320x240:r=25:d=5 -f lavfi -i sine=f=440:r=48000:d=5 "
                            "-c:v libx264 -preset ultrafast -c:a aac");
    const std::string ffmpeg = Quote(test_media::FFmpegPath());
    AppParams.ffmpeg = HarmingEncoder(
        Dir,
        ffmpeg + " -v error -y -i \"$output\" -map 0 -c copy -bsf:a \"noise=drop=not(mod(n\\,4))\" " +
            "\"$0.mkv\" && " + ffmpeg +
            " -v error -y -i \"$0.mkv\" -map 0 -c copy -f avi \"$0.avi\" && cat \"$0.avi\" > \"$output\" " +
            "|| exit 3\n");
    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "sound packets dropped.mkv", clip,
                           [](EncoderSettings& s) { s.Audio.Codec = ItemIndex::AudioCodecCopy; }),
              "Done - input damaged or cut short")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_TRUE(Logged(host, "Damaged input: the output's sound lasts 3.7"))
        << ::testing::PrintToString(host.LogLines);
    const std::string output = Dir + "/sound packets dropped.avi";
    EXPECT_NEAR(std::atof(Probe(output, "stream=duration -select_streams a:0").c_str()), 5.03, 0.01);
    EXPECT_NEAR(DecodedSoundSeconds(output), 3.77, 0.02);
}
