// Sound copied as it is keeps its time where the output can state it, and is refused before the encoder
// where an AVI file would move it: an AVI file plays copied sound packet after packet from its start,
// whatever the packets' stamps say. Each input's facts are asserted from its packets first; each output is
// read back by a player's clock, the decoded sound's first time against the first picture's.

#include "real_media_clips.h"
#include "real_media_fixture.h"
#include "sync_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

using real_media::DecodedSoundSeconds;
using real_media::Probe;
using sync_marks::BeepAfterFlash;
using sync_marks::Marked;
using test_media::Quote;

// A packet's or a decoded frame's time and how long it lasts, in seconds.
struct Timed
{
    double Time;
    double Length;
};

// The file's first stream of the kind ("a", "v"): the two entries asked for of each of its packets or frames
// ("packet=pts_time,duration_time"). One without a time ahead of every timed one is taken at 0, as an AVI
// file's first pictures (B-pictures packed with the pictures they follow) show at its start; one after them
// has none (an MPEG-1 program stream may give its last picture none) and is left out.
std::vector<Timed> Times(const std::string& file, const std::string& kind, const std::string& entries)
{
    std::istringstream lines(Probe(file, entries + " -select_streams " + kind + ":0"));
    std::vector<Timed> times;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("N/A") && !times.empty())
            continue;
        const size_t comma = line.find(',');
        times.push_back(
            {std::atof(line.c_str()), comma == std::string::npos ? 0 : std::atof(line.c_str() + comma + 1)});
    }
    return times;
}

double First(const std::vector<Timed>& times)
{
    double first = times.empty() ? 0 : times.front().Time;
    for (const Timed& time : times)
        first = std::min(first, time.Time);
    return first;
}

// How much later the sound begins than the pictures, decoded as a player decodes them.
double SoundLead(const std::string& file)
{
    return First(Times(file, "a", "frame=pts_time")) - First(Times(file, "v", "frame=pts_time"));
}

// The sound's frames decoded: each one's time, and how long its samples last.
std::vector<Timed> DecodedSound(const std::string& file)
{
    const double rate = std::atof(Probe(file, "stream=sample_rate -select_streams a:0").c_str());
    std::vector<Timed> frames = Times(file, "a", "frame=pts_time,nb_samples");
    for (Timed& frame : frames)
        frame.Length /= rate;
    return frames;
}

// The longest pause between one sound frame's end and the next one's time.
double LongestSoundGap(const std::string& file)
{
    const std::vector<Timed> frames = DecodedSound(file);
    double longest = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        longest = std::max(longest, frames[i].Time - frames[i - 1].Time - frames[i - 1].Length);
    return longest;
}

// From the sound's first time to its last frame's end, less what its samples last: positive where the
// stamps run faster than the samples, or leave pauses.
double StampsPastSamples(const std::string& file)
{
    const std::vector<Timed> frames = DecodedSound(file);
    double samples = 0;
    for (const Timed& frame : frames)
        samples += frame.Length;
    return frames.back().Time + frames.back().Length - frames.front().Time - samples;
}

const std::string Pictures5 = "-f lavfi -i testsrc2=s=320x240:r=25:d=5 ";

// Six seconds of pictures and sound without packets from 2 to 4 s, as a recorder that paused the sound
// writes it, in the file named, its sound in the codec.
std::string PausedSound(const std::string& name, const std::string& codec)
{
    return test_media::Generated(
        name, "-f lavfi -i testsrc2=s=320x240:r=25:d=6 -f lavfi -i sine=f=440:r=48000:d=6 -af "
              "\"aselect='not(between(t,2,4))'\" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a " +
                  codec);
}

void CopySound(EncoderSettings& settings)
{
    settings.Audio.Codec = ItemIndex::AudioCodecCopy;
}

// The lines of the file's first picture stream copied into the encoder's frame checksums that print the
// "no time" value for a packet's showing time.
int UntimedPictures(const std::string& file)
{
    std::istringstream lines(test_media::Capture(Quote(test_media::FFmpegPath()) + " -v error -i " +
                                                 Quote(file) + " -map 0:V:0 -c copy -f framecrc -"));
    int untimed = 0;
    for (std::string line; std::getline(lines, line);)
        untimed += line.find(", -9223372036854775808,") != std::string::npos ? 1 : 0;
    return untimed;
}

} // namespace

class CopiedSoundRun : public RealMediaRun
{
protected:
    // What a viewer notices of sound against its pictures, in seconds: sound early by more than 45 ms, or
    // late by more than 125 ms.
    static constexpr double EarlyNoticed = 0.045;
    static constexpr double LateNoticed = 0.125;

    // A clip and its facts, as its sound decoded is stamped, in seconds: where it begins after the first
    // picture, its longest pause, and how far its stamps run past its samples; and its codec.
    struct Clip
    {
        std::string File;
        double Lead, Gap, StampsPast;
        const char* Codec;
    };

    static void AssertFacts(const Clip& c)
    {
        const double lead =
            First(Times(c.File, "a", "packet=pts_time")) - First(Times(c.File, "v", "packet=pts_time"));
        ASSERT_NEAR(lead, c.Lead, 0.03);
        ASSERT_NEAR(LongestSoundGap(c.File), c.Gap, 0.03);
        ASSERT_NEAR(StampsPastSamples(c.File), c.StampsPast, 0.03);
        ASSERT_TRUE(
            Probe(c.File, "stream=codec_name -select_streams a").starts_with(std::string(c.Codec) + "\n"));
    }

    // The clip with its sound copied into AVI with the picture codec: refused with its reason, nothing left.
    void ExpectRefusedInAvi(const Clip& c, const char* name, int32_t codec)
    {
        const std::string input = name + (" " + fs::path(c.File).filename().string());
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, input, c.File,
                               [codec](EncoderSettings& s) {
                                   CopySound(s);
                                   s.Avi.Codec = codec;
                               }),
                  "Refused - Audio codec: COPY (" + std::string(c.Codec) + ")")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(Logged(host, "out of step with the pictures")) << ::testing::PrintToString(host.LogLines);
        EXPECT_FALSE(fs::exists((fs::path(Dir) / input).replace_extension(".avi")));
    }

    // The clip encoded into AVI with Xvid and into MPEG-1: the status (Done) and a record that begins as the
    // headline given, if any, with every picture and its sound as long as the input plays it; the output's
    // names.
    std::vector<std::string> ExpectWholeEncoded(const std::string& clip, const std::string& status = "Done",
                                                const std::string& headline = "")
    {
        std::vector<std::string> outputs;
        for (const real_media::Format& form : real_media::EveryOutputForm()) {
            if (std::string(form.Name) != "Xvid" && std::string(form.Name) != "MPEG-1")
                continue;
            const fs::path file(clip);
            const std::string name =
                form.Name + (" " + file.stem().string() + " " + file.extension().string().substr(1) +
                             file.extension().string());
            SCOPED_TRACE(name);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, name, clip, form.Set), status)
                << ::testing::PrintToString(host.LogLines);
            EXPECT_TRUE(headline.empty() || Logged(host, headline))
                << ::testing::PrintToString(host.LogLines);
            const std::string output = (fs::path(Dir) / name).replace_extension(form.Extension).string();
            EXPECT_NEAR(real_media::DecodedPictures(output), real_media::DecodedPictures(clip), 1);
            EXPECT_NEAR(real_media::SoundPlays(output), real_media::SoundPlays(clip), 0.1);
            outputs.push_back(output);
        }
        return outputs;
    }

    // The clip with its sound copied into AVI, its pictures converted to Xvid and copied, into a folder of
    // their own: each row Done, the output's sound as long as the input's and as far from its first picture
    // as a viewer lets it be.
    void ExpectCopiedInStep(const std::string& clip)
    {
        Options.OutDirIsInDir = false;
        Options.OutDir = Dir + "/copied";
        fs::create_directories(Options.OutDir);
        for (const auto& [form, codec] :
             {std::pair("Xvid", ItemIndex::AviCodecXvid), std::pair("copy", ItemIndex::AviCodecCopy)}) {
            const std::string name = form + (" " + fs::path(clip).filename().string());
            SCOPED_TRACE(name);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, name, clip,
                                   [codec = codec](EncoderSettings& s) {
                                       CopySound(s);
                                       s.Avi.Codec = codec;
                                   }),
                      "Done")
                << ::testing::PrintToString(host.LogLines);
            const std::string output = (fs::path(Options.OutDir) / name).replace_extension(".avi").string();
            EXPECT_EQ(Probe(output, "stream=codec_name -select_streams a"),
                      Probe(clip, "stream=codec_name -select_streams a"));
            EXPECT_NEAR(DecodedSoundSeconds(output), DecodedSoundSeconds(clip), 0.05);
            EXPECT_NEAR(real_media::DecodedPictures(output), real_media::DecodedPictures(clip), 1);
            const double late = SoundLead(output) - SoundLead(clip);
            EXPECT_TRUE(late >= -EarlyNoticed && late <= LateNoticed) << late;
        }
    }
};

// Sound that begins half a second after the first picture (a TS recording), two seconds late (Matroska with
// AAC, MP4 with an edit list), or that pauses for two seconds (Matroska with MP3, MP4 with AAC): copied into
// AVI with Xvid (and the TS recording with its pictures copied too), the row is refused before the encoder,
// with the reason, and no output is left. Into MPEG-1 the TS recording's sound keeps its lead.
TEST_F(CopiedSoundRun, SoundThatBeginsLateOrPausesIsRefusedInAvi)
{
    const std::string lateTs = test_media::Generated(
        "late sound.ts",
        Pictures5 + "-itsoffset 0.5 -f lavfi -i sine=f=440:r=48000:d=4.5 -c:v mpeg2video -c:a mp2");
    const std::string lateMkv = test_media::Generated(
        "late aac.mkv", Pictures5 + "-itsoffset 2 -f lavfi -i sine=f=440:r=48000:d=3 -c:v libx264 -preset "
                                    "ultrafast -pix_fmt yuv420p -c:a aac");
    const Clip clips[] = {
        {lateTs, 0.49, 0, 0, "mp2"},
        {lateMkv, 2, 0, 0, "aac"},
        {test_media::Generated("late aac.mp4", "-i " + Quote(lateMkv) + " -c copy -use_editlist 1"), 2, 0, 0,
         "aac"},
        {PausedSound("sound gap.mkv", "libmp3lame -b:a 128k"), 0, 2, 2, "mp3"},
        {PausedSound("sound gap.mp4", "aac"), 0, 2, 2, "aac"},
    };
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.File);
        ASSERT_NO_FATAL_FAILURE(AssertFacts(c));
        ExpectRefusedInAvi(c, "Xvid", ItemIndex::AviCodecXvid);
    }
    ExpectRefusedInAvi(clips[0], "copy", ItemIndex::AviCodecCopy);
    FakeRunHost host;
    ASSERT_EQ(ConvertAlone(host, "late sound.ts", lateTs,
                           [](EncoderSettings& s) {
                               CopySound(s);
                               s.OutputFormat = ofMpg;
                           }),
              "Done")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_NEAR(SoundLead(Dir + "/late sound.mpg"), SoundLead(lateTs), 0.045);
}

// Rows whose sound is copied into AVI have their sound read before the encoder, many rows at one start of it:
// a row after the first whose sound the encoder fails on (Theora pictures with 20 s of FLAC whose every frame
// is damaged, on which it ends with 69) fails the reading of both, and each row is read again alone. The
// first row, a TS recording whose sound begins half a second after its pictures, is refused with its reason,
// as when it is converted alone, and no output is left.
TEST_F(CopiedSoundRun, ARowIsReadAloneWhereTheRowsReadTogetherFail)
{
    const std::string lateTs = test_media::Generated(
        "late sound.ts",
        Pictures5 + "-itsoffset 0.5 -f lavfi -i sine=f=440:r=48000:d=4.5 -c:v mpeg2video -c:a mp2");
    const Clip late{lateTs, 0.49, 0, 0, "mp2"};
    ASSERT_NO_FATAL_FAILURE(AssertFacts(late));
    const std::string damaged = real_media_clips::OggWithUndecodableSound(20);
    ASSERT_EQ(Probe(damaged, "stream=codec_name"), "theora\nflac\n");
    // The sound of both decoded together fails, and the recording's alone does not.
    const auto decoded = [](const std::string& inputs, const std::string& maps) {
        const int status = std::system((Quote(test_media::FFmpegPath()) + " -v quiet -nostdin " + inputs +
                                        maps + " -f null - >/dev/null 2>&1")
                                           .c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(decoded("-i " + Quote(lateTs) + " -i " + Quote(damaged), " -map 0:a -map 1:a"), 69);
    ASSERT_EQ(decoded("-i " + Quote(lateTs), " -map 0:a"), 0);
    FakeFileList files;
    Input(files, "late sound.ts", lateTs);
    Input(files, "damaged.ogv", damaged);
    EncoderSettings settings = DefaultEncoderSettings(0);
    CopySound(settings);
    FakeRunHost host;
    Run(host, files, settings);
    EXPECT_EQ(files.Statuses.at(0), "Refused - Audio codec: COPY (mp2)")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_TRUE(Logged(host, "out of step with the pictures")) << ::testing::PrintToString(host.LogLines);
    EXPECT_FALSE(fs::exists(Dir + "/late sound.avi"));
}

// Cameras' AVI files of motion JPEG with ADPCM sound at 22.05 kHz mono, IMA's and Microsoft's: the encoder's
// own copy of such sound into AVI writes a header that times each block short, so that players play the
// sound faster than its pictures, or longer. Their sound copied into AVI, each row is refused with its
// reason, and no output is left; converted with the default MP3, each is Done.
TEST_F(CopiedSoundRun, AdpcmIsNotCopiedIntoAvi)
{
    for (const std::string codec : {"adpcm_ima_wav", "adpcm_ms"}) {
        const std::string camera =
            test_media::Generated("camera " + codec + ".avi",
                                  "-i " + Quote(test_media::LivelyClip(160, 120, "15", 8)) +
                                      " -f lavfi -i sine=r=22050:d=8 -ac 1 -c:v mjpeg -q:v 5 -c:a " + codec);
        SCOPED_TRACE(camera);
        ASSERT_EQ(Probe(camera, "stream=codec_name,sample_rate,channels"), "mjpeg\n" + codec + ",22050,1\n");
        ASSERT_NEAR(real_media::SoundPlays(camera), 8, 0.1);
        const std::string copied =
            test_media::Generated("encoder's copy of " + codec + ".avi", "-i " + Quote(camera) + " -c copy");
        ASSERT_GT(std::abs(real_media::SoundPlays(copied) - real_media::SoundPlays(camera)), 1);
        Options.OutDirIsInDir = false;
        Options.OutDir = Dir + "/out";
        fs::create_directories(Options.OutDir);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, "copied " + codec + ".avi", camera, CopySound),
                  "Refused - Audio codec: COPY (" + codec + ")")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(Logged(host, "An AVI file cannot hold this audio as it is"))
            << ::testing::PrintToString(host.LogLines);
        EXPECT_FALSE(fs::exists(Options.OutDir + "/copied " + codec + ".avi"));
        FakeRunHost encoding;
        EXPECT_EQ(ConvertAlone(encoding, "encoded " + codec + ".avi", camera), "Done")
            << ::testing::PrintToString(encoding.LogLines);
    }
}

// Marks whose sound's stamps run 0.1 % faster or slower than its samples over 150 s (sound from another
// clock than the pictures, as screen and camera recorders and capture cards write it; played from the TS,
// beep and flash coincide): copied into AVI with Xvid, the row is refused before the encoder with the reason.
TEST_F(CopiedSoundRun, SoundOnAClockOfItsOwnIsRefusedInAvi)
{
    for (const Clip& c : {Clip{Marked("stamps fast.ts", 150, 1.001), 0, 0, 0.15, "mp2"},
                          Clip{Marked("stamps slow.ts", 150, 0.999), 0, 0, -0.15, "mp2"}}) {
        SCOPED_TRACE(c.File);
        ASSERT_NO_FATAL_FAILURE(AssertFacts(c));
        ASSERT_NEAR(BeepAfterFlash(c.File, 80), 0, 0.045);
        ExpectRefusedInAvi(c, "Xvid", ItemIndex::AviCodecXvid);
    }
}

// An AVI file holds copied sound packet after packet, and its header states how long their stamps run: for
// marks whose sound's stamps run 0.1 % faster than its samples (150 s of stamps), copied into AVI as the
// encoder writes it, 0.15 s more than the packets hold. Read back as the run reads a copy, with the library
// and without, the sound lasts what a whole decode of its packets finds, and plays as a player lays them out;
// so does copied sound whose stamps and samples agree, in each codec a copy may carry, and MP3 whose frames
// a player times as two blocks each.
TEST_F(CopiedSoundRun, CopiedSoundIsReadBackAsItsPacketsHoldIt)
{
    const Clip fast{Marked("stamps fast.ts", 150, 1.001), 0, 0, 0.15, "mp2"};
    ASSERT_NO_FATAL_FAILURE(AssertFacts(fast));
    const auto copied = [](const std::string& name, const std::string& input) {
        return test_media::Generated(name, "-i " + Quote(input) + " -map 0 -c:v mpeg4 -q:v 5 -c:a copy");
    };
    const std::string drifting = copied("stamps fast copied.avi", fast.File);
    ASSERT_NEAR(std::atof(Probe(drifting, "stream=duration -select_streams a:0").c_str()), 150, 0.03);
    ASSERT_NEAR(DecodedSoundSeconds(drifting), 149.85, 0.01);
    std::vector<std::string> outputs{drifting};
    for (const std::string codec : {"mp2", "libmp3lame", "ac3", "aac", "pcm_s16le"}) {
        const std::string inStep = test_media::Generated(
            "in step " + codec + ".mkv",
            Pictures5 + "-f lavfi -i sine=f=440:r=48000:d=5 -c:v libx264 -preset ultrafast -c:a " + codec);
        outputs.push_back(copied("in step " + codec + " copied.avi", inStep));
    }
    // MP3 frames larger than the blocks an AVI file times them by: a reader plays each for two blocks.
    const std::string large = test_media::Generated(
        "in step mp3 320k 32k.mkv",
        Pictures5 +
            "-f lavfi -i anoisesrc=r=32000:d=5 -c:v libx264 -preset ultrafast -c:a libmp3lame -b:a 320k");
    outputs.push_back(copied("in step mp3 320k 32k copied.avi", large));
    ASSERT_GT(real_media::SoundPlays(outputs.back()), DecodedSoundSeconds(outputs.back()) * 1.5);
    for (const std::string& output : outputs) {
        for (const std::string& library : {test_media::MediaInfoLibrary(), Dir + "/no library.so"}) {
            SCOPED_TRACE(output + " read with " + library);
            const TOutputLengths lengths = real_media::LengthsReadBack(output, library, true);
            EXPECT_NEAR(lengths.Audio.value_or(0), DecodedSoundSeconds(output), 0.001);
            EXPECT_NEAR(lengths.SoundPlays.value_or(0), real_media::SoundPlays(output), 0.001);
        }
    }
}

// Copied sound that keeps its step in an AVI file is copied as before: sound that begins half a second before
// the first picture, and marks of a flash and a beep whose stamps and samples agree. Each output's sound
// lasts as the input's; the beep sounds with the flash, and sound that begins early with its pictures, the
// first picture held over its lead.
TEST_F(CopiedSoundRun, SoundInStepIsCopiedIntoAvi)
{
    const std::string early = test_media::Generated(
        "early sound.ts",
        Pictures5 + "-itsoffset -0.5 -f lavfi -i sine=f=440:r=48000:d=5.5 -c:v mpeg2video -c:a mp2");
    const std::string marks = Marked("marks in step.ts", 90, 1);
    for (const std::string& clip : {early, marks}) {
        SCOPED_TRACE(clip);
        ASSERT_NEAR(LongestSoundGap(clip), 0, 0.03);
        ASSERT_NEAR(StampsPastSamples(clip), 0, 0.03);
        const std::string name = fs::path(clip).filename().string();
        FakeRunHost host;
        ASSERT_EQ(ConvertAlone(host, name, clip, CopySound), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(".avi").string();
        EXPECT_EQ(Probe(output, "stream=codec_name -select_streams a"), "mp2\n");
        EXPECT_NEAR(DecodedSoundSeconds(output), DecodedSoundSeconds(clip), 0.05);
        if (clip == marks) {
            ASSERT_NEAR(BeepAfterFlash(clip), 0, 0.045);
            EXPECT_NEAR(BeepAfterFlash(output), 0, 0.045);
        } else {
            // The first picture is held over the sound's lead; every picture after it in its time.
            EXPECT_NEAR(SoundLead(output), 0, 0.045);
            EXPECT_NEAR(real_media::DecodedPictures(output), 5.5 * 25, 2);
        }
    }
}

// A pause in the sound's times (Matroska with MP3, MP4 with AAC: no packets from 2 to 4 s) is no loss:
// encoded into AVI with Xvid and into MPEG-1, each row is Done, the output holds every picture and its sound
// as long as the input plays it, silent over the pause.
TEST_F(CopiedSoundRun, APauseInTheSoundIsNoLoss)
{
    for (const Clip& c : {Clip{PausedSound("sound gap.mkv", "libmp3lame -b:a 128k"), 0, 2, 2, "mp3"},
                          Clip{PausedSound("sound gap.mp4", "aac"), 0, 2, 2, "aac"}}) {
        SCOPED_TRACE(c.File);
        ASSERT_NO_FATAL_FAILURE(AssertFacts(c));
        ExpectWholeEncoded(c.File);
    }
}

// Marks whose sound's stamps run 0.1 % faster than its samples over 150 s, encoded into AVI with Xvid and
// into MPEG-1: none of the sound is lost, and the encoder pads it with silence whenever it falls a tenth of a
// second behind its stamps, but between the pads it plays up to that much before its pictures, which a viewer
// notices. The row says so, naming the samples against their stamps; each output is whole, its beep as early
// as the record says (at 90 s, before the first pad). Stamped 0.1 % slower, the encoder drops samples as
// soon, and the row is Done, the beep in step. The fast marks without 16 packets of their sound from the
// middle of the stream, which its packets' counters (modulo 16) do not show, are found as lost sound.
TEST_F(CopiedSoundRun, SoundOnAClockOfItsOwnIsEncodedInStepOrSaysHowFarItRuns)
{
    const Clip fast{Marked("stamps fast.ts", 150, 1.001), 0, 0, 0.15, "mp2"};
    const Clip slow{Marked("stamps slow.ts", 150, 0.999), 0, 0, -0.15, "mp2"};
    for (const Clip& c : {fast, slow}) {
        SCOPED_TRACE(c.File);
        ASSERT_NO_FATAL_FAILURE(AssertFacts(c));
        ASSERT_NEAR(BeepAfterFlash(c.File, 80), 0, 0.045);
    }
    char held[64];
    std::snprintf(held, sizeof held, "the input's sound holds %.2f s of samples stamped over 150.0",
                  DecodedSoundSeconds(fast.File));
    for (const std::string& output : ExpectWholeEncoded(fast.File, "Done - sound out of step",
                                                        "Sound out of step: " + std::string(held))) {
        SCOPED_TRACE(output);
        EXPECT_NEAR(BeepAfterFlash(output, 80), -0.1, 0.055);
    }
    for (const std::string& output : ExpectWholeEncoded(slow.File)) {
        SCOPED_TRACE(output);
        const double late = BeepAfterFlash(output, 80);
        EXPECT_TRUE(late >= -0.045 && late <= 0.125) << late;
    }
    const Clip lost{real_media::WithoutSoundPackets(fast.File, "stamps fast 16 packets lost.ts", 0.5, 16), 0,
                    0.12, 0.27, "mp2"};
    ASSERT_NO_FATAL_FAILURE(AssertFacts(lost));
    ASSERT_EQ(real_media::DecoderErrors(lost.File), "");
    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "16 packets lost.ts", lost.File), "Done - input damaged or cut short")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_TRUE(Logged(host, " of sound")) << ::testing::PrintToString(host.LogLines);
}

// AVI files with B-pictures as the file-sharing years wrote them (Xvid with MP3 or AC-3 sound, the real
// Megamind.avi of a Debian package): their reader gives some of their pictures no time, which the encoder's
// checksum lines print as the "no time" value. Their sound copied into AVI, with their pictures converted to
// Xvid or copied, each row is Done and its sound plays with its pictures as in the input; so does a PAL VCD's
// (whose every picture this encoder's reader stamps, where others leave some without a time), and that of
// AVI files without B-pictures (DivX 3 with MP3, motion JPEG with PCM).
TEST_F(CopiedSoundRun, PicturesWithoutATimeLeaveCopiedSoundInStep)
{
    const std::string xvid = "-f lavfi -i testsrc2=s=320x176:r=25:d=6 -f lavfi -i sine=r=44100:d=6 -c:v "
                             "mpeg4 -vtag XVID -q:v 4 -bf 1 ";
    struct Clip
    {
        std::string File, Streams;
        bool Untimed; // some pictures have no time
    };
    std::vector<Clip> clips = {
        {test_media::Generated("xvid_bframes_mp3.avi", xvid + "-c:a libmp3lame -b:a 128k"), "mpeg4\nmp3\n",
         true},
        {test_media::Generated("xvid_bframes_ac3.avi", xvid + "-c:a ac3"), "mpeg4\nac3\n", true},
        {test_media::Generated("pal_vcd.mpg", "-f lavfi -i testsrc2=s=320x176:r=25:d=6 -f lavfi -i "
                                              "sine=r=44100:d=6 -target pal-vcd"),
         "mpeg1video\nmp2\n", false},
        {test_media::Generated("div3_mp3.avi",
                               "-f lavfi -i testsrc2=s=320x176:r=25:d=6 -f lavfi -i sine=r=44100:d=6 "
                               "-c:v msmpeg4 -q:v 4 -c:a libmp3lame -b:a 128k"),
         "msmpeg4v3\nmp3\n", false},
        {test_media::Generated("mjpeg_pcm.avi",
                               "-f lavfi -i testsrc2=s=320x176:r=25:d=6 -f lavfi -i sine=r=48000:d=6 "
                               "-c:v mjpeg -q:v 4 -c:a pcm_s16le"),
         "mjpeg\npcm_s16le\n", false},
    };
    const std::string megamind = real_media::RealClip("Megamind.avi");
    if (!megamind.empty())
        clips.push_back({megamind, "mpeg4\nac3\n", true});
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.File);
        ASSERT_EQ(Probe(c.File, "stream=codec_name"), c.Streams);
        ASSERT_EQ(UntimedPictures(c.File) > 0, c.Untimed);
        ExpectCopiedInStep(c.File);
    }
    if (megamind.empty())
        GTEST_SKIP() << "Megamind.avi is not in the test media folder (scripts/setup-media takes it from the "
                        "opencv-doc package)";
}

// A Windows Media clip (WMV2 with WMA2 sound), whose first sound packet comes with its first picture but
// whose sound's decoder gives its first samples two packets later: copied into AVI, with its pictures
// converted to Xvid or copied, each row is Done and its sound plays with its pictures as in the input.
TEST_F(CopiedSoundRun, SoundWhoseDecoderStartsLateIsCopiedIntoAvi)
{
    const std::string wmv = test_media::Generated(
        "wmv2 wma2.wmv", "-f lavfi -i testsrc2=s=320x240:r=25:d=6 -f lavfi -i sine=r=44100:d=6 "
                         "-c:v wmv2 -b:v 800k -c:a wmav2 -b:a 128k");
    ASSERT_EQ(Probe(wmv, "stream=codec_name"), "wmv2\nwmav2\n");
    const double firstPicture = First(Times(wmv, "v", "packet=pts_time"));
    ASSERT_NEAR(First(Times(wmv, "a", "packet=pts_time")), 0, 0.001);
    ASSERT_NEAR(firstPicture, 0.046, 0.001);
    const double firstSamples = std::atof(Probe(wmv, "frame=pts_time -select_streams a:0").c_str());
    ASSERT_NEAR(firstSamples - firstPicture, 0.046, 0.001);
    ExpectCopiedInStep(wmv);
}

// Batches of short clips copied into AVI with their sound: each row is Done, and the encoder starts once
// more for each further row, to convert it, however many rows: the packets of the rows' sound are read for
// many rows at a start before the encoder, and the outputs' sound is read back from their index, where each
// row started the encoder three times.
TEST_F(CopiedSoundRun, EachFurtherRowCopiedIntoAviStartsTheEncoderOnce)
{
    const std::string clip = test_media::Generated(
        "short clip.mkv",
        "-f lavfi -i testsrc2=s=160x120:r=25:d=1 -f lavfi -i sine=r=48000:d=1 -c:v mpeg4 -c:a mp2");
    const std::string starts = Dir + "/starts";
    const std::string encoder = Dir + "/program/counting-ffmpeg";
    std::ofstream(encoder) << "#!/bin/sh\necho >>" << Quote(starts) << "\nexec "
                           << Quote(test_media::FFmpegPath()) << " \"$@\"\n";
    fs::permissions(encoder, fs::perms::owner_all);
    AppParams.ffmpeg = encoder;
    const auto startsFor = [&](int rows) {
        fs::remove(starts);
        FakeFileList files;
        for (int row = 0; row < rows; ++row)
            Input(files, std::to_string(rows) + " rows " + std::to_string(row) + ".mkv", clip);
        EncoderSettings settings = DefaultEncoderSettings(0);
        CopySound(settings);
        FakeRunHost host;
        Run(host, files, settings);
        EXPECT_EQ(files.Statuses, std::vector<std::string>(static_cast<size_t>(rows), "Done"))
            << ::testing::PrintToString(host.LogLines);
        std::istringstream lines(test_media::ReadAll(starts));
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            ++count;
        return count;
    };
    startsFor(1); // the program asks an encoder once what it takes, at its first run
    const int two = startsFor(2);
    EXPECT_EQ(startsFor(8) - two, 6);
}
