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
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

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

struct Format
{
    const char* Name;
    const char* Extension;
    std::function<void(EncoderSettings&)> Set;
};

std::vector<Format> OutputFormats()
{
    return {
        {"AVI", ".avi", {}},
        {"MPEG-1", ".mpg", [](EncoderSettings& s) { s.OutputFormat = ofMpg; }},
        {"MPEG-2", ".mpg",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Mpg.MpegVersion = 1;
         }},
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

// How long the file's sound plays as a whole decode finds it, its samples over their rate; 0 without sound.
double DecodedSoundSeconds(const std::string& file)
{
    std::istringstream frames(Probe(file, "frame=nb_samples -select_streams a:0"));
    double samples = 0;
    for (double count = 0; frames >> count;)
        samples += count;
    const double rate = std::atof(Probe(file, "stream=sample_rate -select_streams a:0").c_str());
    return rate > 0 ? samples / rate : 0;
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

// An output that cannot be read back, as a USB stick's driver left an AVI file whose header rewrite it
// lost, is no plain Done: the row and the error log say that it was not checked.
TEST_F(RealMediaRun, AnOutputThatCannotBeReadBackIsNoPlainDone)
{
    const std::string encoder = Dir + "/program/losing-ffmpeg";
    std::ofstream(encoder) << "#!/bin/sh\n"
                           << Quote(test_media::FFmpegPath()) << " \"$@\" || exit\n"
                           << "case \" $* \" in *' -y '*) ;; *) exit 0 ;; esac\n"
                           << "for output; do :; done\n"
                           << "# Zeros stand from the file's type to its data, where the headers were.\n"
                           << "data=$(grep -boa movi \"$output\" | head -n 1 | cut -d: -f1)\n"
                           << "dd if=/dev/zero of=\"$output\" bs=1 seek=12 count=$((data - 20)) conv=notrunc "
                              "status=none\n";
    fs::permissions(encoder, fs::perms::owner_all);
    AppParams.ffmpeg = encoder;
    FakeRunHost host;
    FakeFileList files;
    Input(files, "clip.mp4", test_media::TwoSecondClip());
    Run(host, files, DefaultEncoderSettings(0));
    EXPECT_EQ(files.Statuses[0], "Done - output could not be checked");
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_TRUE(Logged(host, "Unchecked output: ")) << ::testing::PrintToString(host.LogLines);
    EXPECT_EQ(Probe(Dir + "/clip.avi", "format=duration"), "N/A\n");
    EXPECT_EQ(Probe(Dir + "/clip.avi", "stream=codec_name"), "");
}

namespace {

// Every form the program writes: the AVI codecs (the copy too), MPEG-1, MPEG-2 and the two DVD forms.
std::vector<Format> EveryOutputForm()
{
    const char* const aviCodecs[ItemIndex::AviCodecCount] = {
        "Xvid", "DivX 3", "H.264", "MPEG-4", "MS MPEG-4 v2", "WMV 1", "WMV 2", "MJPEG", "HuffYUV", "copy"};
    std::vector<Format> forms;
    for (int32_t codec = 0; codec < ItemIndex::AviCodecCount; ++codec)
        forms.push_back({aviCodecs[codec], ".avi", [codec](EncoderSettings& s) { s.Avi.Codec = codec; }});
    for (const Format& mpeg : OutputFormats())
        if (std::string(mpeg.Extension) == ".mpg")
            forms.push_back(mpeg);
    for (const auto& [name, preset] : {std::pair("PAL DVD", ItemIndex::MpgPresetPalDvd),
                                       std::pair("NTSC DVD", ItemIndex::MpgPresetNtscDvd)})
        forms.push_back({name, ".mpg", [preset = preset](EncoderSettings& s) {
                             s.OutputFormat = ofMpg;
                             s.Mpg.Preset = preset;
                         }});
    return forms;
}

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
// last picture ends as the demuxer hands it on (the QuickTime clip's held for its 0.92 s), and no longer than
// the input; a copy keeps each picture. Each form converts the screencast with sound and one other clip.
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
            EXPECT_LE(pictures.Seconds(), clip.Seconds + 0.1) << pictures.Count;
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
        EXPECT_EQ(Probe(output, "stream=codec_type"), "video\n");
    }
}
