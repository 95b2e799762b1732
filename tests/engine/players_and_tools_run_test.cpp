// Outputs as the tools users hand them to read them, each judged by the tool that shows where it goes wrong:
// DVD authoring takes an MPEG-2 output, an MPEG program stream declares the rate its streams need, GStreamer
// (the decoding GNOME's players play with) shows copied pictures of an AVI file at their times, and ffmpeg
// shows an AVI file's first picture at 0. Each input's facts are asserted first.

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/media_info_records.h"
#include "real_media_fixture.h"
#include "sync_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::BigEndian;
using real_media::FirstLine;
using real_media::Probe;
using sync_marks::BeepAfterFlash;
using sync_marks::GStreamerBeepAfterFlash;
using sync_marks::Marks;
using test_media::Capture;
using test_media::Quote;

// How far a picture may show from its time, in seconds, before a viewer notices the sound out of step with
// it: a frame and a little more.
constexpr double NoticedOffset = 0.045;

// The marks of a clip of 12 s: every 6 s from 3 s on; the one looked at is the second, 9 s in.
constexpr int ClipSeconds = 12;
constexpr int MarkEvery = 6;
constexpr double MarkLookedAt = 6;

// Six seconds of a DVB recording as the air brings it: MPEG-2 720x576, 25 interlaced pictures a second, top
// field first, 16:9, in groups of 12 with two B-pictures between references (open groups), and MP2 at
// 48 kHz, in a transport stream.
std::string DvbRecording()
{
    return test_media::Generated(
        "dvb.ts", "-f lavfi -i testsrc2=s=720x576:r=50:d=6,interlace=scan=tff -f lavfi -i sine=r=48000:d=6 "
                  "-c:v mpeg2video -b:v 5M -maxrate 8M -bufsize 1835k -g 12 -bf 2 -flags +ilme+ildct -top 1 "
                  "-aspect 16:9 -c:a mp2 -b:a 256k");
}

// Six seconds of an NTSC DVD's title as it lies on the disc: MPEG-2 720x480, 29.97 interlaced pictures a
// second, with two B-pictures between references (open groups), and AC-3 5.1.
std::string NtscDvdTitle()
{
    return test_media::Generated(
        "ntsc.vob", "-f lavfi -i testsrc2=s=720x480:r=60000/1001:d=6,interlace=scan=tff -f lavfi -i " +
                        Quote("sine=r=48000:d=6,pan=5.1|FL=c0|FR=c0|FC=c0|LFE=c0|BL=c0|BR=c0") +
                        " -target ntsc-dvd -bf 2 -flags +ilme+ildct -top 1 -aspect 4:3 -c:a ac3 -b:a 448k");
}

// Six seconds of real-looking pictures, 720x576 at 25 a second, held losslessly, with MP2 sound (Matroska):
// what an encoder meets in filmed pictures.
std::string LivelyPal()
{
    return test_media::Generated("lively pal.mkv",
                                 "-i " + Quote(test_media::LivelyClip(720, 576, "25", 6)) +
                                     " -f lavfi -i sine=r=48000:d=6 -c:v copy -c:a mp2 -b:a 256k");
}

// What the program's own analysis reads of the file (the MediaInfo library's facts with the encoder's).
TVideoFileInfo Analysed(const std::string& file)
{
    return GetFFmpegFileInfo(file, test_media::FFmpegPath(), test_media::MediaInfoLibrary());
}

// The picture types of the file's first second of pictures, in their order ("IBBPBB...").
std::string PictureTypes(const std::string& file)
{
    std::string types = Probe(file, "frame=pict_type -select_streams v:0 -read_intervals %+1");
    types.erase(std::remove(types.begin(), types.end(), '\n'), types.end());
    return types;
}

// What DVD authoring says of the MPEG file as the title of a disc of the standard ("PAL", "NTSC"): its
// warnings and errors, and the size of the title it wrote.
struct Authoring
{
    std::string Notes;
    uintmax_t TitleBytes = 0;
};

Authoring Authored(const std::string& mpg, const std::string& standard)
{
    const std::string disc = mpg + " disc";
    std::istringstream lines(Capture("VIDEO_FORMAT=" + standard + " timeout 300 dvdauthor -o " + Quote(disc) +
                                     " -t " + Quote(mpg) + " 2>&1"));
    Authoring authoring;
    std::string last;
    for (std::string line; std::getline(lines, line);) {
        // A note repeated for each sector it skips is given once.
        if ((line.starts_with("WARN") || line.starts_with("ERR")) && line != last)
            authoring.Notes += line + "\n";
        last = line;
    }
    const fs::path title = fs::path(disc) / "VIDEO_TS" / "VTS_01_1.VOB";
    std::error_code error;
    authoring.TitleBytes = fs::exists(title, error) ? fs::file_size(title, error) : 0;
    return authoring;
}

// An MPEG program stream as its packs bring it: the rate its first pack declares, where each pack begins with
// the time its system clock states (90 kHz), and where the payload of each of its video packets lies.
struct ProgramStream
{
    bool Mpeg2 = false;  // pack headers of MPEG-2 ('01'), not of an MPEG-1 system stream ('0010')
    int64_t MuxRate = 0; // bit/s
    std::vector<std::pair<size_t, int64_t>> Packs;
    std::vector<std::pair<size_t, size_t>> VideoPayloads; // offset and size
};

// The pack header at the offset: its clock, its declared rate in units of 50 bytes a second, its length.
void ReadPackHeader(const std::string& bytes, size_t at, ProgramStream& stream, size_t& length)
{
    const bool mpeg2 = (static_cast<unsigned char>(bytes[at + 4]) >> 6) == 1;
    int64_t clock = 0;
    uint32_t rate = 0;
    if (mpeg2) {
        const uint64_t bits = uint64_t{BigEndian(bytes, at + 4, 2)} << 32 | BigEndian(bytes, at + 6, 4);
        clock = static_cast<int64_t>((bits >> 43 & 7) << 30 | (bits >> 27 & 0x7FFF) << 15 |
                                     (bits >> 11 & 0x7FFF));
        rate = BigEndian(bytes, at + 10, 3) >> 2;
        length = 14 + (static_cast<unsigned char>(bytes[at + 13]) & 7);
    } else {
        const uint64_t bits = uint64_t{BigEndian(bytes, at + 4, 1)} << 32 | BigEndian(bytes, at + 5, 4);
        clock =
            static_cast<int64_t>((bits >> 33 & 7) << 30 | (bits >> 17 & 0x7FFF) << 15 | (bits >> 1 & 0x7FFF));
        rate = BigEndian(bytes, at + 9, 3) >> 1 & 0x3FFFFF;
        length = 12;
    }
    if (stream.Packs.empty()) {
        stream.Mpeg2 = mpeg2;
        stream.MuxRate = int64_t{rate} * 50 * 8;
    }
    stream.Packs.emplace_back(at, clock);
}

// Where the payload of the video packet at the offset begins: after its MPEG-2 header, or after an MPEG-1
// packet's stuffing, buffer size and times.
size_t VideoPayloadStart(const std::string& bytes, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (byte(at + 6) >> 6 == 2)
        return at + 9 + byte(at + 8);
    size_t p = at + 6;
    while (byte(p) == 0xFF)
        ++p;
    if (byte(p) >> 6 == 1)
        p += 2;
    return p + (byte(p) >> 4 == 2 ? 5 : byte(p) >> 4 == 3 ? 10 : 1);
}

ProgramStream ReadProgramStream(const std::string& file)
{
    const std::string bytes = test_media::ReadAll(file);
    ProgramStream stream;
    for (size_t at = 0; at + 14 <= bytes.size();) {
        if (bytes.compare(at, 3, std::string("\0\0\1", 3)) != 0) {
            ++at;
            continue;
        }
        const unsigned char id = static_cast<unsigned char>(bytes[at + 3]);
        size_t length = 4;
        if (id == 0xBA) {
            ReadPackHeader(bytes, at, stream, length);
        } else if (id >= 0xBB) {
            length = 6 + BigEndian(bytes, at + 4, 2);
            if (id == 0xE0) {
                const size_t payload = VideoPayloadStart(bytes, at);
                stream.VideoPayloads.emplace_back(payload, at + length - payload);
            }
        }
        at += length;
    }
    return stream;
}

// The pictures whose last byte arrives, at the rate the stream declares, after the time they are decoded at:
// each a picture the declared rate cannot bring in time. The pictures' sizes and times are ffmpeg's.
int PicturesArrivingLate(const std::string& file)
{
    const ProgramStream stream = ReadProgramStream(file);
    if (stream.MuxRate <= 0 || stream.Packs.empty())
        return -1;
    std::istringstream pictures(Probe(file, "packet=dts,size -select_streams v:0"));
    size_t payload = 0;
    size_t before = 0; // the video bytes of the payloads before that one
    size_t end = 0;    // the video bytes up to the end of the picture
    int late = 0;
    for (std::string line; std::getline(pictures, line);) {
        end += std::stoul(line.substr(line.find(',') + 1));
        while (payload < stream.VideoPayloads.size() && before + stream.VideoPayloads[payload].second < end)
            before += stream.VideoPayloads[payload++].second;
        if (line.starts_with("N/A") || payload == stream.VideoPayloads.size())
            continue;
        const size_t offset = stream.VideoPayloads[payload].first + (end - 1 - before);
        const auto pack = std::prev(
            std::upper_bound(stream.Packs.begin(), stream.Packs.end(), std::pair(offset, INT64_MAX)));
        const double arrival = static_cast<double>(pack->second) +
                               static_cast<double>(offset - pack->first) * 8 * 90000 / stream.MuxRate;
        if (arrival > std::stod(line))
            ++late;
    }
    return late;
}

// The file's average rate in bit/s, as ffprobe reckons it from its size and length.
double AverageRate(const std::string& file)
{
    return std::atof(Probe(file, "format=bit_rate").c_str());
}

// The time ffmpeg shows the first decoded picture or sound at, as players take it, from the first ten packets
// (more than a decoder holds back to put pictures in their order); not a number where none is decoded.
double FirstTime(const std::string& file, const std::string& kind)
{
    const std::string time =
        Probe(file, "frame=best_effort_timestamp_time -select_streams " + kind + ":0 -read_intervals %+#10");
    return std::isdigit(static_cast<unsigned char>(time[0])) ? std::atof(time.c_str())
                                                             : std::numeric_limits<double>::quiet_NaN();
}

// A marked clip, what its first streams state ("codec,rate\ncodec,sample rate,channels"), and how much later
// its beep sounds than its flash shows in ffmpeg and in GStreamer.
struct MarkedClip
{
    std::string File;
    std::string Facts;
    double Ffmpeg = 0;
    double GStreamer = 0;
};

// The clip states its facts, and its beep sounds with its flash in ffmpeg and GStreamer, or where not in
// step, as it sounds.
void AssertMarkedFacts(MarkedClip& clip, bool inStep = true)
{
    ASSERT_EQ(FirstLine(clip.File, "stream=codec_name,r_frame_rate -select_streams v:0") +
                  FirstLine(clip.File, "stream=codec_name,sample_rate,channels -select_streams a:0"),
              clip.Facts);
    clip.Ffmpeg = BeepAfterFlash(clip.File, MarkLookedAt);
    clip.GStreamer = GStreamerBeepAfterFlash(clip.File, MarkLookedAt);
    ASSERT_FALSE(std::isnan(clip.GStreamer));
    if (inStep) {
        ASSERT_NEAR(clip.Ffmpeg, 0, NoticedOffset);
        ASSERT_NEAR(clip.GStreamer, 0, NoticedOffset);
    }
}

// The output's beep sounds with its flash as the input's does, in ffmpeg and in GStreamer.
void ExpectInStepInBothReaders(const std::string& output, const MarkedClip& input)
{
    EXPECT_NEAR(BeepAfterFlash(output, MarkLookedAt), input.Ffmpeg, NoticedOffset) << "ffmpeg";
    EXPECT_NEAR(GStreamerBeepAfterFlash(output, MarkLookedAt), input.GStreamer, NoticedOffset) << "GStreamer";
}

// The AVI file's picture rate as its header states it, and as the pictures come ("25/1,25/1").
std::string StatedRates(const std::string& avi)
{
    return Probe(avi, "stream=r_frame_rate,avg_frame_rate -select_streams v:0");
}

} // namespace

// Custom MPEG-2 is written as an MPEG-2 program stream, which DVD authoring takes as it takes the DVD forms
// (those without a word); and the rate an MPEG output declares is what its streams need: each picture
// arrives at that rate by the time it is decoded, and the rate is a small multiple of the file's own, where
// the encoder left alone declares 440 Mbit/s. A DVD declares its 10.08 Mbit/s.
TEST_F(RealMediaRun, AnMpegOutputIsTakenByDvdAuthoringAndDeclaresTheRateItNeeds)
{
    const std::string dvb = DvbRecording();
    ASSERT_EQ(FirstLine(dvb, "stream=codec_name,width,height,r_frame_rate,field_order,display_aspect_ratio "
                             "-select_streams v:0"),
              "mpeg2video,720,576,16:9,tt,25/1\n");
    ASSERT_EQ(FirstLine(dvb, "stream=codec_name,sample_rate -select_streams a:0"), "mp2,48000\n");
    ASSERT_EQ(PictureTypes(dvb).substr(0, 13), "IBBPBBPBBPBBI");
    const std::string ntsc = NtscDvdTitle();
    ASSERT_EQ(FirstLine(ntsc, "stream=codec_name,width,height,r_frame_rate,field_order -select_streams v:0"),
              "mpeg2video,720,480,tt,30000/1001\n");
    ASSERT_EQ(FirstLine(ntsc, "stream=codec_name,channels -select_streams a:0"), "ac3,6\n");
    const std::string lively = LivelyPal();

    // The form of that name among those the program writes.
    const auto form = [](const std::string& name) {
        for (const real_media::Format& format : real_media::EveryOutputForm())
            if (format.Name == name)
                return format.Set;
        ADD_FAILURE() << name;
        return std::function<void(EncoderSettings&)>();
    };
    struct Row
    {
        std::string Name;
        std::string Input;
        const char* Form;
        bool Mpeg2;
        bool Dvd;
        const char* Standard; // the disc authored of it, or none
    };
    const Row rows[] = {
        {"dvb MPEG-2.ts", dvb, "MPEG-2", true, false, "PAL"},
        {"dvb PAL DVD.ts", dvb, "PAL DVD", true, true, "PAL"},
        {"ntsc NTSC DVD.vob", ntsc, "NTSC DVD", true, true, "NTSC"},
        {"lively MPEG-1.mkv", lively, "MPEG-1", false, false, nullptr},
        {"lively MPEG-2.mkv", lively, "MPEG-2", true, false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        FakeRunHost host;
        ASSERT_EQ(ConvertAlone(host, row.Name, row.Input, form(row.Form)), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / row.Name).replace_extension(".mpg").string();
        const ProgramStream stream = ReadProgramStream(output);
        EXPECT_EQ(stream.Mpeg2, row.Mpeg2);
        EXPECT_EQ(PicturesArrivingLate(output), 0);
        if (row.Dvd) {
            EXPECT_EQ(stream.MuxRate, 10080000);
        } else {
            EXPECT_GT(stream.MuxRate, AverageRate(output));
            EXPECT_LT(stream.MuxRate, 3 * AverageRate(output));
        }
        if (row.Standard) {
            const Authoring authoring = Authored(output, row.Standard);
            EXPECT_EQ(authoring.Notes, "");
            EXPECT_GT(authoring.TitleBytes, fs::file_size(output) / 2);
        }
    }
}

// An AVI file states no times of its pictures. Copied into one, MPEG-2 pictures are stated at their own rate,
// not at their fields', one to a chunk; and where B-pictures follow their group's key picture and show
// before it (the open groups of a DVB recording or a DVD), which GStreamer would show early, the copy is
// refused, saying so. What is copied plays in step in GStreamer and ffmpeg alike: MPEG-2 in closed groups, a
// phone's H.264 and an Xvid rip with B-pictures.
TEST_F(RealMediaRun, PicturesCopiedIntoAviShowAtTheirTimesOrAreRefused)
{
    const std::string dvb = DvbRecording();
    const std::string ntsc = NtscDvdTitle();
    for (const std::string& open : {dvb, ntsc}) {
        ASSERT_TRUE(Analysed(open).VideoStreams[0].OpenGops) << open;
        ASSERT_EQ(PictureTypes(open).substr(0, 3), "IBB") << open;
    }
    MarkedClip closed{Marks("closed groups.ts",
                            {.Seconds = ClipSeconds, .Rate = "30000/1001", .Every = MarkEvery},
                            "-c:v mpeg2video -q:v 5 -g 15 -bf 2 -flags +cgop -sc_threshold 1000000000 "
                            "-c:a mp2 -b:a 192k"),
                      "mpeg2video,30000/1001\nmp2,48000,2\n"};
    MarkedClip phone{Marks("constant phone.mp4", {.Seconds = ClipSeconds, .Rate = "30", .Every = MarkEvery},
                           "-c:v libx264 -preset ultrafast -bf 0 -pix_fmt yuv420p -c:a aac"),
                     "h264,30/1\naac,48000,2\n"};
    MarkedClip rip{Marks("rip.avi", {.Seconds = ClipSeconds, .Every = MarkEvery},
                         "-c:v libxvid -bf 2 -b:v 800k -c:a libmp3lame -b:a 128k"),
                   "mpeg4,25/1\nmp3,48000,2\n"};
    for (MarkedClip* clip : {&closed, &phone, &rip}) {
        SCOPED_TRACE(clip->File);
        // ffmpeg shows the rip's pictures as late as its encoder held its first pictures back: its copy is
        // held against it as it is.
        ASSERT_NO_FATAL_FAILURE(AssertMarkedFacts(*clip, clip != &rip));
        ASSERT_FALSE(Analysed(clip->File).VideoStreams[0].OpenGops);
    }
    ASSERT_EQ(PictureTypes(closed.File).substr(0, 3), "IBB");
    ASSERT_NE(PictureTypes(rip.File).find('B'), std::string::npos);

    FakeRunHost host;
    FakeFileList files;
    for (const auto& [name, clip] :
         {std::pair("dvb.ts", dvb), std::pair("ntsc.vob", ntsc), std::pair("closed groups.ts", closed.File),
          std::pair("phone.mp4", phone.File), std::pair("rip.avi", rip.File)})
        Input(files, name, clip);
    // Into a folder of their own, where the rip's copy keeps its name.
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/copies";
    fs::create_directories(Options.OutDir);
    EncoderSettings settings = DefaultEncoderSettings(0);
    settings.Avi.Codec = ItemIndex::AviCodecCopy;
    Run(host, files, settings);
    EXPECT_EQ(files.Statuses,
              (std::vector<std::string>{"Refused - Video codec: COPY (mpeg2video)",
                                        "Refused - Video codec: COPY (mpeg2video)", "Done", "Done", "Done"}));
    EXPECT_TRUE(Logged(host, "this video shows B-pictures before the key picture they follow in the file"))
        << ::testing::PrintToString(host.LogLines);
    EXPECT_FALSE(fs::exists(Options.OutDir + "/dvb.avi"));
    EXPECT_FALSE(fs::exists(Options.OutDir + "/ntsc.avi"));

    struct Copy
    {
        std::string Output;
        const MarkedClip& Input;
        std::string Rates;
    };
    for (const Copy& copy : {Copy{"closed groups.avi", closed, "30000/1001,30000/1001\n"},
                             Copy{"phone.avi", phone, "30/1,30/1\n"}, Copy{"rip.avi", rip, "25/1,25/1\n"}}) {
        SCOPED_TRACE(copy.Output);
        const std::string output = Options.OutDir + "/" + copy.Output;
        EXPECT_EQ(StatedRates(output), copy.Rates);
        // A chunk to a picture, and a few empty ones where the input's encoder held its first pictures back.
        const int chunks = std::atoi(Probe(output, "stream=nb_frames -select_streams v:0").c_str());
        const int pictures = real_media::DecodedPictures(copy.Input.File);
        EXPECT_GE(chunks, pictures);
        EXPECT_LE(chunks, pictures + 4);
        ExpectInStepInBothReaders(output, copy.Input);
    }
}

// An AVI file holds its pictures in their decoding order without their times. H.264 is written without
// B-pictures, whose reordering ffmpeg's readers would show two pictures late: its first picture shows at 0
// with the sound, and every picture with its sound, at 25 and at 29.97 pictures a second, in one pass or two.
// The other codecs, with stereo sound as MP3 and 5.1 as AC-3, play in step in ffmpeg and GStreamer alike,
// each AVI file with its index, and so do custom MPEG-1 and MPEG-2.
TEST_F(RealMediaRun, AnOutputShowsItsPicturesWithTheirSoundInEveryReader)
{
    const std::string h264 = "-c:v libx264 -preset ultrafast -pix_fmt yuv420p ";
    MarkedClip stereo{
        Marks("marked stereo.mkv", {.Seconds = ClipSeconds, .Every = MarkEvery}, h264 + "-c:a aac"),
        "h264,25/1\naac,48000,2\n"};
    MarkedClip surround{Marks("marked 5.1.mkv", {.Seconds = ClipSeconds, .Channels = 6, .Every = MarkEvery},
                              h264 + "-c:a ac3"),
                        "h264,25/1\nac3,48000,6\n"};
    MarkedClip ntsc{Marks("ntsc phone.mp4",
                          {.Seconds = ClipSeconds, .Rate = "30000/1001", .Every = MarkEvery},
                          h264 + "-c:a aac"),
                    "h264,30000/1001\naac,48000,2\n"};
    for (MarkedClip* clip : {&stereo, &surround, &ntsc}) {
        SCOPED_TRACE(clip->File);
        ASSERT_NO_FATAL_FAILURE(AssertMarkedFacts(*clip));
    }
    const auto codec = [](int32_t item, bool twoPasses = false) {
        return [=](EncoderSettings& s) {
            s.Avi.Codec = item;
            s.Avi.TwoPass = twoPasses;
        };
    };
    struct Row
    {
        std::string Name;
        const MarkedClip& Input;
        std::function<void(EncoderSettings&)> Set;
        const char* Extension = ".avi";
    };
    const Row rows[] = {
        {"H.264.mkv", stereo, codec(ItemIndex::AviCodecH264)},
        {"H.264 at 29.97.mp4", ntsc, codec(ItemIndex::AviCodecH264)},
        {"H.264 two passes.mkv", stereo, codec(ItemIndex::AviCodecH264, true)},
        {"Xvid.mkv", stereo, codec(ItemIndex::AviCodecXvid)},
        {"DivX 3 5.1.mkv", surround, codec(ItemIndex::AviCodecDivX3)},
        {"MPEG-4.mkv", stereo, codec(ItemIndex::AviCodecMpeg4)},
        {"MS MPEG-4 v2 5.1.mkv", surround, codec(ItemIndex::AviCodecMsMpeg4v2)},
        {"MPEG-1.mkv", stereo, real_media::OutputFormats()[1].Set, ".mpg"},
        {"MPEG-2.mkv", stereo, real_media::OutputFormats()[2].Set, ".mpg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        FakeRunHost host;
        ASSERT_EQ(ConvertAlone(host, row.Name, row.Input.File, row.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / row.Name).replace_extension(row.Extension).string();
        ExpectInStepInBothReaders(output, row.Input);
        if (std::string(row.Extension) == ".mpg")
            continue;
        EXPECT_EQ(FirstTime(output, "v"), 0);
        EXPECT_EQ(FirstTime(output, "a"), 0);
        EXPECT_NE(test_media::ReadAll(output).find("idx1"), std::string::npos);
    }
}
