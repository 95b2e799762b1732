// Rates the encoder would not take as the file has them, or that nothing states: the automatic settings
// give the encoder what it takes, and the output holds the whole input.

#include "engine/media/mediainfo_analysis.h"
#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::Probe;
using real_media::Seconds;
using real_media::WriteAll;
using test_media::Capture;
using test_media::Quote;
using test_media::ReadAll;

// Two seconds of a stereo tone at the sampling rate in a WAVE file of 16-bit samples.
std::string WaveAt(const std::string& hertz)
{
    return test_media::Generated("tone " + hertz + " Hz.wav", "-f lavfi -i sine=frequency=440:sample_rate=" +
                                                                  hertz + ":duration=2 -ac 2 -c:a pcm_s16le");
}

uint32_t LittleEndian(const std::string& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The field of that size at the offset, written with its most significant byte first.
void ToBigEndian(std::string& bytes, size_t at, size_t size)
{
    std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
}

// The 8 kHz stereo tone as a big-endian WAVE file ("RIFX"), as some sound tools write it: every number of
// its header and every sample with its most significant byte first. The MediaInfo library reads no sampling
// rate of it; the encoder reads it whole.
std::string BigEndianWave()
{
    std::string bytes = ReadAll(WaveAt("8000"));
    bytes.replace(0, 4, "RIFX");
    ToBigEndian(bytes, 4, 4);
    for (size_t chunk = 12; chunk + 8 <= bytes.size();) {
        const std::string id = bytes.substr(chunk, 4);
        const size_t size = LittleEndian(bytes, chunk + 4, 4);
        ToBigEndian(bytes, chunk + 4, 4);
        const size_t data = chunk + 8;
        if (id == "fmt ") {
            for (const auto& [offset, width] : {std::pair(0, 2), std::pair(2, 2), std::pair(4, 4),
                                                std::pair(8, 4), std::pair(12, 2), std::pair(14, 2)})
                ToBigEndian(bytes, data + offset, width);
        } else if (id == "data") {
            for (size_t sample = data; sample + 2 <= data + size && sample + 2 <= bytes.size(); sample += 2)
                ToBigEndian(bytes, sample, 2);
        }
        chunk = data + size + size % 2;
    }
    const std::string file = test_media::Folder() + "/big-endian 8 kHz.wav";
    WriteAll(file, bytes);
    return file;
}

} // namespace

// Automatic sound settings give the encoder a rate and a bitrate it takes, that the output holds truly: WMA,
// whose encoder fails on sound above 48 kHz rather than choose a rate, is written at 48 kHz from 88.2 and
// 96 kHz sound; a big-endian WAVE file, of which only the encoder's report states the rate (8 kHz), becomes
// MPEG sound at a bitrate the MP2 encoder takes at the 16 kHz it writes it at; 32 kHz sound (a camcorder's
// PCM, a WAVE file, and 37.8 kHz sound written at 32 kHz) becomes MP3 whose frames the AVI file's blocks
// hold. Each output's sound plays as long as its input, as a player times it.
TEST_F(RealMediaRun, AutomaticSoundSettingsSuitTheEncoder)
{
    Options.OutDirIsInDir = false; // an AVI file is converted as well
    Options.OutDir = Dir + "/out";
    const auto wma = [](int32_t codec) { return [codec](EncoderSettings& s) { s.Audio.Codec = codec; }; };
    const auto mpeg = [](int32_t version) {
        return [version](EncoderSettings& s) {
            s.OutputFormat = ofMpg;
            s.Mpg.MpegVersion = version;
        };
    };
    struct Case
    {
        std::string Clip;
        std::string Name;
        std::function<void(EncoderSettings&)> Set;
        const char* Extension;
        const char* Sound; // the output's, as ffprobe gives it
    };
    const std::string bigEndian = BigEndianWave();
    ASSERT_NE(Capture(Quote(test_media::FFmpegPath()) + " -hide_banner -i " + Quote(bigEndian) + " 2>&1")
                  .find("8000 Hz, stereo"),
              std::string::npos);
    const Case cases[] = {
        {WaveAt("96000"), "96 kHz into wma 1.wav", wma(ItemIndex::AudioCodecWma1), ".avi", "wmav1,48000\n"},
        {WaveAt("88200"), "88.2 kHz into wma 1.wav", wma(ItemIndex::AudioCodecWma1), ".avi", "wmav1,48000\n"},
        {WaveAt("96000"), "96 kHz into wma 2.wav", wma(ItemIndex::AudioCodecWma2), ".avi", "wmav2,48000\n"},
        {WaveAt("88200"), "88.2 kHz into wma 2.wav", wma(ItemIndex::AudioCodecWma2), ".avi", "wmav2,48000\n"},
        {bigEndian, "big-endian into mpeg-1.wav", mpeg(0), ".mpg", "mp2,16000\n"},
        {bigEndian, "big-endian into mpeg-2.wav", mpeg(1), ".mpg", "mp2,16000\n"},
        {test_media::Generated("camcorder 32 kHz.avi",
                               "-i " + Quote(test_media::LivelyClip(160, 120, "25", 2)) +
                                   " -f lavfi -i sine=frequency=440:sample_rate=32000 -t 2 -ac 2 -c:v mjpeg "
                                   "-q:v 3 -c:a pcm_s16le"),
         "camcorder.avi",
         {},
         ".avi",
         "mp3,32000\n"},
        {WaveAt("32000"), "32 kHz.wav", {}, ".avi", "mp3,32000\n"},
        {WaveAt("37800"), "37.8 kHz.wav", {}, ".avi", "mp3,32000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, c.Name, c.Clip, c.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output =
            (fs::path(Options.OutDir) / c.Name).replace_extension(c.Extension).string();
        EXPECT_EQ(Probe(output, "stream=codec_name,sample_rate -select_streams a"), c.Sound);
        EXPECT_NEAR(real_media::SoundPlays(output), 2.0, 0.1);
    }
}

// A clip whose file states no rate of its pictures, two of them at 0 and 1 s of a Windows Media file of
// 2 s, comes out whole among healthy clips: both pictures over 2 s, and Done.
TEST_F(RealMediaRun, AClipOfTwoPicturesWithoutAStatedRateKeepsBoth)
{
    const std::string twoPictures = test_media::Generated(
        "two pictures.wmv", "-f lavfi -i testsrc=size=84x33:rate=1 -frames:v 2 -c:v msmpeg4 -r 1");
    ASSERT_EQ(Probe(twoPictures, "stream=codec_name,avg_frame_rate,nb_read_frames -count_frames"),
              "msmpeg4v3,0/0,2\n");
    ASSERT_NEAR(Seconds(twoPictures), 2.0, 0.01);
    FakeRunHost host;
    FakeFileList files;
    Input(files, "before.mp4", test_media::TwoSecondClip());
    const std::string input = Input(files, "example.wmv", twoPictures);
    Input(files, "after.mp4", test_media::TwoSecondClip());
    Run(host, files, DefaultEncoderSettings(0));
    EXPECT_EQ(files.Statuses, (std::vector<std::string>{"Done", "Done", "Done"}))
        << ::testing::PrintToString(host.LogLines);
    const std::string output = fs::path(input).replace_extension(".avi").string();
    EXPECT_EQ(Probe(output, "stream=nb_read_frames -count_frames -select_streams v"), "2\n");
    EXPECT_NEAR(Seconds(output), 2.0, 0.05);
}

namespace {

// Pictures of the lively clip (160x120) at uneven times, as a screen recorder that writes a picture only
// where the screen changed keeps them, in a file that states no rate: each of the clip's frames picked,
// shown at its time, the last until the stream's end. In WebM (VP8, with Vorbis sound as long or none) or
// Matroska (MPEG-4, with AC-3 sound or none). The encoder only guesses a rate from the first pictures'
// times, and gives the last picture no time of its own.
struct UnevenPictures
{
    std::vector<int> Frames;   // of two seconds of the lively clip at 25 fps
    std::vector<double> Times; // where each is shown
    double End = 0;            // of the stream
};

// The filters that pick the pictures of the lively clip and show each at its time.
std::string PicturesAtTheirTimes(const UnevenPictures& pictures)
{
    std::string select;
    std::string times = "0";
    for (size_t i = 0; i < pictures.Frames.size(); ++i) {
        select += (i ? "+eq(n," : "eq(n,") + std::to_string(pictures.Frames[i]) + ")";
        if (i > 0)
            times =
                "if(eq(N," + std::to_string(i) + ")," + std::to_string(pictures.Times[i]) + "," + times + ")";
    }
    return "select='" + select + "',setpts='(" + times + ")/TB'";
}

const char* PicturesCodec(bool matroska)
{
    return matroska ? " -c:v mpeg4 -bf 0 -q:v 4" : " -c:v libvpx -b:v 300k";
}

// The default duration of a picture, which states the rate, made a void element of its size.
void WithoutTheDefaultDuration(std::string& bytes)
{
    const size_t stated = bytes.find("\x23\xE3\x83");
    EXPECT_NE(stated, std::string::npos);
    const size_t size = 4 + (static_cast<unsigned char>(bytes[stated + 3]) & 0x7F);
    bytes.replace(stated, size,
                  std::string(1, '\xEC') + static_cast<char>(0x80 | (size - 2)) +
                      std::string(size - 2, '\0'));
}

std::string WithoutARate(const std::string& name, const UnevenPictures& pictures, bool matroska, bool sound)
{
    const std::string extension = matroska ? ".mkv" : ".webm";
    const std::string timed = test_media::Generated(name + " timed" + extension,
                                                    "-i " + Quote(test_media::LivelyClip(160, 120, "25", 2)) +
                                                        " -vf " + Quote(PicturesAtTheirTimes(pictures)) +
                                                        " -fps_mode passthrough" + PicturesCodec(matroska));
    // The last picture's own time, in the stream's milliseconds.
    const long last = std::lround((pictures.End - pictures.Times.back()) * 1000);
    const std::string withSound =
        " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=" + std::to_string(pictures.End) +
        (matroska ? " -c:a ac3" : " -c:a libvorbis");
    std::string bytes = ReadAll(test_media::Generated(
        name + " held" + extension,
        "-i " + Quote(timed) + (sound ? withSound : "") + " -c:v copy -bsf:v " +
            Quote("setts=duration='if(eq(N," + std::to_string(pictures.Frames.size() - 1) + ")," +
                  std::to_string(last) + ",DURATION)'")));
    WithoutTheDefaultDuration(bytes);
    const std::string file = test_media::Folder() + "/" + name + extension;
    WriteAll(file, bytes);
    return file;
}

// The pictures at their times to the millisecond, as a recorder that clocks its pictures in milliseconds
// keeps them, with no duration stated of any: neither a default one nor one of a block. The file states its
// length, to the last picture's end.
std::string WithoutAnyDuration(const std::string& name, const UnevenPictures& pictures, bool matroska)
{
    const std::string extension = matroska ? ".mkv" : ".webm";
    std::string bytes = ReadAll(
        test_media::Generated(name + " clocked" + extension,
                              "-i " + Quote(test_media::LivelyClip(160, 120, "25", 2)) + " -vf " +
                                  Quote("settb=1/1000," + PicturesAtTheirTimes(pictures)) +
                                  " -fps_mode passthrough -enc_time_base 1/1000" + PicturesCodec(matroska)));
    WithoutTheDefaultDuration(bytes);
    // The segment's length, in milliseconds as an 8-byte float, written with its most significant byte first.
    const size_t length = bytes.find("\x44\x89\x88");
    EXPECT_NE(length, std::string::npos);
    const double ms = pictures.End * 1000;
    uint64_t bits = 0;
    std::memcpy(&bits, &ms, sizeof bits);
    for (size_t i = 0; i < 8; ++i)
        bytes[length + 3 + i] = static_cast<char>(bits >> (56 - 8 * i));
    const std::string file = test_media::Folder() + "/" + name + extension;
    WriteAll(file, bytes);
    return file;
}

// Each picture of the file's first picture stream decoded whole, made small and grey (16 x 12: enough to
// tell apart pictures of the lively clip a second or more apart); and where the file shows each from its
// first, and for how long.
struct ShownPictures
{
    std::vector<std::string> Pictures;
    std::vector<double> Times, Lengths;
};

ShownPictures Shown(const std::string& file, int width = 16, int height = 12)
{
    const auto PictureBytes = static_cast<size_t>(width * height);
    ShownPictures shown;
    const std::string bytes =
        Capture(Quote(test_media::FFmpegPath()) + " -v error -i " + Quote(file) +
                " -map 0:v:0 -vf scale=" + std::to_string(width) + ":" + std::to_string(height) +
                ",format=gray -fps_mode passthrough -f rawvideo -");
    for (size_t at = 0; at + PictureBytes <= bytes.size(); at += PictureBytes)
        shown.Pictures.push_back(bytes.substr(at, PictureBytes));
    // An MPEG program stream stamps few of its pictures: each follows the one before by its length.
    std::istringstream lengths(Probe(file, "frame=pkt_duration_time -select_streams v:0"));
    double time = 0;
    for (std::string line; std::getline(lengths, line); time += shown.Lengths.back()) {
        shown.Times.push_back(time);
        shown.Lengths.push_back(std::atof(line.c_str())); // 0 for a picture of no time of its own
    }
    EXPECT_EQ(shown.Times.size(), shown.Pictures.size());
    return shown;
}

// Which of the input's pictures the picture shows: the nearest.
size_t NearestPicture(const std::string& picture, const std::vector<std::string>& pictures)
{
    size_t nearest = 0;
    long least = -1;
    for (size_t i = 0; i < pictures.size(); ++i) {
        long distance = 0;
        for (size_t at = 0; at < picture.size(); ++at)
            distance += std::abs(static_cast<unsigned char>(picture[at]) -
                                 static_cast<unsigned char>(pictures[i][at]));
        if (least < 0 || distance < least) {
            least = distance;
            nearest = i;
        }
    }
    return nearest;
}

// The input's pictures the output shows, one after another, and where it begins to show the last of them.
struct PicturesInTurn
{
    std::vector<size_t> Order;
    size_t LastFrom = 0; // of the output's pictures
};

PicturesInTurn InTurn(const ShownPictures& output, const ShownPictures& input)
{
    PicturesInTurn turn;
    for (size_t i = 0; i < output.Pictures.size(); ++i) {
        const size_t picture = NearestPicture(output.Pictures[i], input.Pictures);
        if (turn.Order.empty() || turn.Order.back() != picture) {
            turn.Order.push_back(picture);
            turn.LastFrom = i;
        }
    }
    return turn;
}

// The output, decoded whole, shows each of the input's pictures in their order, the last for its time, and
// ends where the input's pictures end, each within the output's rounding.
void ExpectEachShownTheLastForItsTime(const std::string& file, const ShownPictures& input,
                                      const UnevenPictures& pictures)
{
    const ShownPictures output = Shown(file);
    const PicturesInTurn turn = InTurn(output, input);
    std::vector<size_t> each(input.Pictures.size());
    std::iota(each.begin(), each.end(), 0);
    EXPECT_EQ(turn.Order, each);
    if (turn.Order != each)
        return;
    const double frame = *std::max_element(output.Lengths.begin(), output.Lengths.end());
    const double end = output.Times.back() + output.Lengths.back();
    // The output's rate rounds where a picture begins and where it ends, by a picture of its own each.
    EXPECT_NEAR(end - output.Times[turn.LastFrom], pictures.End - pictures.Times.back(), 2 * frame);
    EXPECT_NEAR(end, pictures.End, 2 * frame);
}

} // namespace

// A file that states no rate of its pictures at uneven times (five over 7.7 s, three over 4.7 s, each kept
// until the next and the last for its own time) comes out whole in the forms the program writes: the row
// says Done, and its output, decoded whole, shows each of the input's pictures in their order, the last for
// its time, and ends where the input's pictures end, each within the output's rounding.
TEST_F(RealMediaRun, PicturesOfAFileThatStatesNoRateAllShowTheLastForItsTime)
{
    const UnevenPictures five = {{0, 12, 24, 36, 49}, {0, 1.0, 2.6, 4.32, 6.08}, 7.7};
    const UnevenPictures three = {{0, 24, 49}, {0, 1.86, 3.72}, 4.7};
    struct Case
    {
        std::string Clip;
        const UnevenPictures& Pictures;
    };
    const Case cases[] = {
        {WithoutARate("five pictures", five, false, false), five},
        {WithoutARate("five pictures with sound", five, false, true), five},
        {WithoutARate("five pictures", five, true, false), five},
        {WithoutARate("five pictures with sound", five, true, true), five},
        {WithoutARate("three pictures", three, false, false), three},
        {WithoutARate("three pictures", three, true, false), three},
    };
    const std::vector<real_media::Format> forms = real_media::OutputFormats();
    size_t formNo = 0;
    for (const Case& c : cases) {
        const ShownPictures input = Shown(c.Clip);
        ASSERT_EQ(input.Pictures.size(), c.Pictures.Frames.size()) << c.Clip;
        ASSERT_EQ(Probe(c.Clip, "stream=avg_frame_rate -select_streams v"), "0/0\n") << c.Clip;
        ASSERT_NEAR(Seconds(c.Clip), c.Pictures.End, 0.05) << c.Clip;
        const real_media::Format& form = forms[formNo++ % forms.size()];
        // Of the WebM file and of its Matroska twin, an output each.
        const std::string extension = fs::path(c.Clip).extension().string();
        const std::string name =
            form.Name + (" " + fs::path(c.Clip).stem().string() + " " + extension.substr(1) + extension);
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, c.Clip, form.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        ExpectEachShownTheLastForItsTime((fs::path(Dir) / name).replace_extension(form.Extension).string(),
                                         input, c.Pictures);
    }
}

// Five pictures at uneven times (0, 1.8, 3.7, 5.2 and 6.7 s) of a Matroska or WebM file 7.7 s long that
// states no duration of any picture, whose reader guesses a rate from their times and knows no average one,
// come out whole in every form the program encodes: the row says Done, and the output shows each picture in
// turn, the last for its time, to the input's end. (A copy keeps the pictures' own times.)
TEST_F(RealMediaRun, PicturesWithoutAnyDurationAllShowTheLastForItsTime)
{
    const UnevenPictures five = {{0, 12, 24, 36, 49}, {0, 1.8, 3.7, 5.2, 6.7}, 7.7};
    for (const bool matroska : {true, false}) {
        const std::string clip = WithoutAnyDuration("five pictures without durations", five, matroska);
        const ShownPictures input = Shown(clip);
        ASSERT_EQ(input.Pictures.size(), 5u) << clip;
        ASSERT_EQ(Probe(clip, "stream=avg_frame_rate -select_streams v"), "0/0\n") << clip;
        ASSERT_EQ(Probe(clip, "packet=pts_time,duration_time -select_streams v"),
                  "0.000000,N/A\n1.800000,N/A\n3.700000,N/A\n5.200000,N/A\n6.700000,N/A\n")
            << clip;
        ASSERT_NEAR(Seconds(clip), five.End, 0.001) << clip;
        std::vector<real_media::Format> forms = real_media::EveryOutputForm();
        std::erase_if(forms, [](const real_media::Format& form) { return std::string(form.Name) == "copy"; });
        for (const real_media::Format& form : forms) {
            const std::string extension = fs::path(clip).extension().string();
            const std::string name = form.Name + (" without durations " + extension.substr(1) + extension);
            SCOPED_TRACE(name);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, name, clip, form.Set), "Done")
                << ::testing::PrintToString(host.LogLines);
            ExpectEachShownTheLastForItsTime(
                (fs::path(Dir) / name).replace_extension(form.Extension).string(), input, five);
        }
    }
}

// A screen recording as recorders write it, an MP4 of H.264 at a variable rate: two bursts of 2 s of motion
// at 30 pictures a second, at 0 and at 10 s, nothing between, with AAC sound 20 s long; the library states
// its average rate, 10, and calls it variable. With the automatic rate every picture of each burst comes out
// in its turn in every form, the last picture of the first burst held over the pause.
TEST_F(RealMediaRun, EveryPictureOfAVariableRateClipIsKept)
{
    const std::string clip = test_media::Generated(
        "bursts.mp4", "-f lavfi -i testsrc2=s=320x240:r=30:d=20 -f lavfi -i sine=r=48000:d=20 -vf "
                      "select='lt(mod(t\\,10)\\,2)' -fps_mode vfr -c:v libx264 -preset ultrafast "
                      "-pix_fmt yuv420p -c:a aac -video_track_timescale 90000");
    ASSERT_EQ(Probe(clip, "stream=codec_name,r_frame_rate,avg_frame_rate,nb_frames -select_streams v"),
              "h264,30/1,10/1,120\n");
    std::istringstream packets(Probe(clip, "packet=pts_time -select_streams v"));
    std::vector<double> times;
    for (double time = 0; packets >> time;)
        times.push_back(time);
    ASSERT_EQ(times.size(), 120u);
    for (size_t i = 1; i < times.size(); ++i)
        ASSERT_NEAR(times[i] - times[i - 1], i == 60 ? 10 - 59 / 30.0 : 1 / 30.0, 1e-4) << i;
    TVideoFileInfo library;
    GetMediaInfoFileInfo(clip, test_media::MediaInfoLibrary(), library);
    ASSERT_EQ(library.VideoStreams[0].FPS, 10);
    ASSERT_EQ(library.VideoStreams[0].FrameRateMode, "VFR");
    const ShownPictures input = Shown(clip, 40, 30);
    ASSERT_EQ(input.Pictures.size(), 120u);
    std::vector<size_t> each(input.Pictures.size());
    std::iota(each.begin(), each.end(), 0);
    for (const real_media::Format& form : real_media::OutputFormats()) {
        const std::string name = form.Name + std::string(" bursts.mp4");
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, clip, form.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(form.Extension).string();
        EXPECT_EQ(InTurn(Shown(output, 40, 30), input).Order, each);
        EXPECT_NEAR(Seconds(output), 20, 0.2);
    }
}

// Five pictures of a test pattern at 0, 1.8, 3.699, 5.2 and 6.7 s of a file 7.7 s long, clocked in
// milliseconds, in H.264 in Matroska or VP8 in WebM, their default duration made void: no picture states how
// long it lasts, the Matroska reader guesses a rate of its clock's, 1000 a second, and knows no average one.
// Every picture comes out in turn in AVI and MPEG, the last for its time, where the average rate stepped over
// the last.
TEST_F(RealMediaRun, FivePicturesAtAGuessedRateAllShow)
{
    const UnevenPictures five = {{0, 1, 2, 3, 4}, {0, 1.8, 3.699, 5.2, 6.7}, 7.7};
    struct Case
    {
        std::string Extension, Codec, GuessedRate;
    };
    const Case cases[] = {{".mkv", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p", "1000/1"},
                          {".webm", "-c:v libvpx -b:v 300k", "10/1"}};
    for (const Case& c : cases) {
        std::string bytes = ReadAll(test_media::Generated(
            "five pictures clocked" + c.Extension,
            "-f lavfi -i testsrc2=s=320x240:r=1:d=5 -vf " +
                Quote("settb=1/1000,setpts='(N*1.5+if(gte(N,1),0.3,0)+if(gte(N,2),0.4,0))/TB'") +
                " -fps_mode vfr -enc_time_base:v 1:1000 " + c.Codec));
        WithoutTheDefaultDuration(bytes);
        const std::string clip = test_media::Folder() + "/five pictures without durations" + c.Extension;
        WriteAll(clip, bytes);
        ASSERT_EQ(Probe(clip, "stream=r_frame_rate,avg_frame_rate -select_streams v"),
                  c.GuessedRate + ",0/0\n");
        ASSERT_EQ(Probe(clip, "packet=pts_time,duration_time -select_streams v"),
                  "0.000000,N/A\n1.800000,N/A\n3.699000,N/A\n5.200000,N/A\n6.700000,N/A\n");
        ASSERT_NEAR(Seconds(clip), five.End, 0.001);
        const ShownPictures input = Shown(clip);
        ASSERT_EQ(input.Pictures.size(), 5u);
        for (const real_media::Format& form : real_media::OutputFormats()) {
            const std::string name = form.Name + (" guessed rate " + c.Extension.substr(1) + c.Extension);
            SCOPED_TRACE(name);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, name, clip, form.Set), "Done")
                << ::testing::PrintToString(host.LogLines);
            ExpectEachShownTheLastForItsTime(
                (fs::path(Dir) / name).replace_extension(form.Extension).string(), input, five);
        }
    }
}

namespace {

// The rate of the file's first picture stream its header states ("30000/1001"), in pictures a second.
double StatedRate(const std::string& file)
{
    const std::string rate = Probe(file, "stream=r_frame_rate -select_streams v:0");
    const double denominator = std::atof(rate.substr(rate.find('/') + 1).c_str());
    return denominator > 0 ? std::atof(rate.c_str()) / denominator : 0;
}

} // namespace

// A phone's clip as phones stamp it in a 90 kHz clock, H.264 and AAC at 30 pictures a second, one picture in
// 17 stamped 12 ms late and one in 23 dropped: its reader guesses a rate of 240 for the stamps, and the
// library states 30 at a variable rate, its highest 46.899. With Auto frames per second every form writes 30
// pictures a second, and an AVI file holds each picture once, not half of them twice.
TEST_F(RealMediaRun, APhoneClipWithALatePictureKeepsItsRate)
{
    const std::string clip = test_media::Generated(
        "phone_late_frame.mp4",
        "-f lavfi -i testsrc2=s=320x240:r=30:d=6 -f lavfi -i sine=r=48000:d=6 -vf "
        "\"select='not(eq(mod(n,23),11))',settb=1/90000,setpts='(N/30+0.012*eq(mod(N,17),5))/TB'\" "
        "-fps_mode passthrough -enc_time_base:v 1/90000 -c:v libx264 -bf 0 -c:a aac -video_track_timescale "
        "90000");
    ASSERT_NE(Capture(Quote(test_media::FFmpegPath()) + " -hide_banner -i " + Quote(clip) + " 2>&1")
                  .find("30 fps, 240 tbr, 90k tbn"),
              std::string::npos);
    ASSERT_EQ(
        Capture("mediainfo '--Inform=Video;%FrameRate% %FrameRate_Mode% %FrameRate_Maximum%' " + Quote(clip)),
        "30.000 VFR 46.899\n");
    const int pictures = real_media::DecodedPictures(clip);
    for (const real_media::Format& form : real_media::OutputFormats()) {
        const std::string name = form.Name + std::string(" phone late frame.mp4");
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, clip, form.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(form.Extension).string();
        EXPECT_EQ(StatedRate(output), 30);
        EXPECT_NEAR(real_media::DecodedPictures(output), pictures, 2);
    }
}

// A browser's recording as browsers write it: WebM of VP8 and Opus clocked in milliseconds, stating no
// default duration of its pictures, 30 pictures a second whose stamps jitter by up to 4 ms. With Auto frames
// per second an AVI file holds 30 pictures a second (within 0.05), MPEG-1 and MPEG-2 30 or 29.97.
TEST_F(RealMediaRun, ABrowsersRecordingKeepsItsRate)
{
    std::string bytes = ReadAll(test_media::Generated(
        "browser recording timed.webm",
        "-f lavfi -i testsrc2=s=320x240:r=30:d=6 -f lavfi -i sine=r=48000:d=6 -vf "
        "\"settb=1/1000,setpts='(N/30+0.004*sin(N*2.7))/TB'\" -fps_mode passthrough -enc_time_base:v 1/1000 "
        "-c:v libvpx -b:v 500k -c:a libopus"));
    WithoutTheDefaultDuration(bytes);
    ASSERT_EQ(bytes.find("\x23\xE3\x83"), std::string::npos);
    const std::string clip = test_media::Folder() + "/browser recording.webm";
    WriteAll(clip, bytes);
    ASSERT_EQ(Probe(clip, "stream=codec_name,time_base"), "vp8,1/1000\nopus,1/1000\n");
    std::istringstream packets(Probe(clip, "packet=pts_time -select_streams v"));
    std::vector<double> steps;
    double last = -1;
    for (std::string line; std::getline(packets, line);) {
        const double time = std::atof(line.c_str());
        if (last >= 0)
            steps.push_back(time - last);
        last = time;
    }
    ASSERT_EQ(steps.size(), 179u);
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    ASSERT_LE(*shortest, 0.026);
    ASSERT_GE(*longest, 0.040);
    ASSERT_NEAR(std::accumulate(steps.begin(), steps.end(), 0.0) / steps.size(), 1 / 30.0, 0.0001);
    for (const real_media::Format& form : real_media::OutputFormats()) {
        const std::string name = form.Name + std::string(" browser recording.webm");
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, clip, form.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        const double rate = StatedRate((fs::path(Dir) / name).replace_extension(form.Extension).string());
        if (std::string(form.Extension) == ".avi")
            EXPECT_NEAR(rate, 30, 0.05);
        else
            EXPECT_TRUE(rate == 30 || std::abs(rate - 30000 / 1001.0) < 1e-9) << rate;
    }
}

namespace {

// The steps from one of the file's pictures to the next, in seconds, in their order.
std::vector<double> PictureSteps(const std::string& file)
{
    std::istringstream packets(Probe(file, "packet=pts_time -select_streams v"));
    std::vector<double> times;
    for (double time = 0; packets >> time;)
        times.push_back(time);
    std::sort(times.begin(), times.end());
    std::vector<double> steps;
    for (size_t i = 1; i < times.size(); ++i)
        steps.push_back(times[i] - times[i - 1]);
    return steps;
}

} // namespace

// Phones' clips of H.264 and AAC at 30 pictures a second on a 90 kHz clock: one whose stamps jitter by up to
// 1.5 ms, of which ffprobe states 30/1 and the library 30.000 at a variable rate, and one in low light, whose
// pictures come at 15 a second after two brighter seconds at 30, and the same with one picture in 17 stamped
// 12 ms late, for whose stamps the reader guesses a rate of 240, so that only the library's average, 18.828,
// is stated. With Auto frames per second the AVI files of the first two hold 30 pictures a second, and each
// AVI file every picture of its input: a recorder's jitter is told from pictures that come at half the rate, and the rate the
// pictures come at is measured where only their average is stated.
TEST_F(RealMediaRun, APhonesPicturesKeepTheirRateWhateverTheirStampsDo)
{
    const std::string pictures =
        "-i " + Quote(test_media::LivelyClip(320, 240, "30", 8)) + " -f lavfi -i sine=r=48000:d=8 ";
    const std::string phone =
        " -fps_mode passthrough -enc_time_base:v 1/90000 -c:v libx264 -preset ultrafast "
        "-bf 0 -c:a aac -video_track_timescale 90000";
    const std::string jittering = test_media::Generated(
        "phone jittering.mp4",
        pictures + "-vf \"settb=1/90000,setpts='(round(T*30)/30+0.0015*sin(N*2.7))/TB'\"" + phone);
    const std::string lowLight = test_media::Generated(
        "phone in low light.mp4",
        pictures + "-vf \"select='lt(t\\,2)+eq(mod(n\\,2)\\,0)',settb=1/90000,setpts=round(T*30)/30/TB\"" +
            phone);
    const std::string lateInLowLight = test_media::Generated(
        "phone late in low light.mp4",
        pictures + "-vf \"select='lt(t\\,2)+eq(mod(n\\,2)\\,0)',settb=1/90000,setpts='(round(T*30)/30+0.012*" +
            "eq(mod(N\\,17)\\,5))/TB'\"" + phone);
    struct Clip
    {
        std::string File, Stated, Library;
    };
    for (const Clip& c : {Clip{jittering, "h264,30/1,240\n", "30.000 VFR\n"},
                          Clip{lowLight, "h264,30/1,150\n", "18.828 VFR\n"},
                          Clip{lateInLowLight, "h264,240/1,150\n", "18.828 VFR\n"}}) {
        SCOPED_TRACE(c.File);
        ASSERT_EQ(Probe(c.File, "stream=codec_name,r_frame_rate,nb_frames -select_streams v"), c.Stated);
        ASSERT_EQ(Capture("mediainfo '--Inform=Video;%FrameRate% %FrameRate_Mode%' " + Quote(c.File)),
                  c.Library);
    }
    const std::vector<double> jitter = PictureSteps(jittering);
    const auto [shortest, longest] = std::minmax_element(jitter.begin(), jitter.end());
    ASSERT_NEAR(*shortest, 1 / 30.0 - 0.003, 0.0003);
    ASSERT_NEAR(*longest, 1 / 30.0 + 0.003, 0.0003);
    const std::vector<double> dim = PictureSteps(lowLight);
    const auto at30 =
        std::count_if(dim.begin(), dim.end(), [](double s) { return std::abs(s - 1 / 30.0) < 1e-4; });
    const auto at15 =
        std::count_if(dim.begin(), dim.end(), [](double s) { return std::abs(s - 1 / 15.0) < 1e-4; });
    ASSERT_EQ(at30, 60);
    ASSERT_EQ(at15, 89);
    for (const std::string& clip : {jittering, lowLight, lateInLowLight}) {
        const std::string name = "Xvid " + fs::path(clip).filename().string();
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, clip), "Done") << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(".avi").string();
        if (clip == lateInLowLight) {
            // Its late pictures step quicker than 30 a second: every picture comes out in turn.
            const ShownPictures input = Shown(clip, 40, 30);
            std::vector<size_t> each(input.Pictures.size());
            std::iota(each.begin(), each.end(), 0);
            EXPECT_EQ(InTurn(Shown(output, 40, 30), input).Order, each);
            continue;
        }
        EXPECT_EQ(Probe(output, "stream=r_frame_rate -select_streams v"), "30/1\n");
        EXPECT_NEAR(real_media::DecodedPictures(output), 240, 1);
    }
}
