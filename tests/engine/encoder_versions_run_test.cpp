// The encoders users have, read and driven alike: Debian 11's ffmpeg 4.3, Debian 12's 5.1 and Debian 13's 7.1
// (other_encoders.h), each the encoder of the whole run, its analyses and checks included. The cases are
// those that read the encoder's words or give it options; each output is read back with ffprobe.

#include "other_encoders.h"
#include "real_media_clips.h"
#include "real_media_fixture.h"
#include "written_sound_clips.h"

#include "engine/progress/run_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::DecodedPictures;
using real_media::DecodedSoundSeconds;
using real_media::Probe;
using real_media::TransportPackets;
using real_media::WriteAll;
using test_media::Capture;
using test_media::Quote;
using test_media::ReadAll;

constexpr int ToneRate = 48000;

// A shell program standing in for the encoder at the path, running the commands given.
std::string ShellEncoder(const std::string& path, const std::string& commands)
{
    std::ofstream(path) << "#!/bin/sh\n" << commands;
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

// A tone that tells the second it plays in by its pitch: 300 Hz in the first, 100 Hz higher each second.
std::string SecondsTone(int seconds)
{
    return "-f lavfi -i \"aevalsrc=exprs='0.5*sin(2*PI*(300+100*floor(t))*t)':s=" + std::to_string(ToneRate) +
           ":d=" + std::to_string(seconds) + "\"";
}

// The pitch of the file's sound at the time, as a player decodes it: the tone's crossings of zero over a
// tenth of a second; 0 where it is silent.
double PitchAt(const std::string& file, double seconds)
{
    constexpr double Window = 0.1;
    const std::string samples =
        Capture("ffmpeg -v error -ss " + std::to_string(seconds) + " -i " + Quote(file) + " -t " +
                std::to_string(Window) + " -map 0:a:0 -ac 1 -ar " + std::to_string(ToneRate) + " -f s16le -");
    int crossings = 0;
    int16_t before = 0;
    for (size_t at = 0; at + 1 < samples.size(); at += 2) {
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(samples[at]) |
                                                 static_cast<uint8_t>(samples[at + 1]) << 8);
        crossings += (sample > 0) != (before > 0) && at > 0 ? 1 : 0;
        before = sample;
    }
    return crossings / 2.0 / Window;
}

// The times of the file's sound packets, in order.
std::vector<double> SoundPacketTimes(const std::string& file)
{
    std::istringstream lines(Probe(file, "packet=pts_time -select_streams a:0"));
    std::vector<double> times;
    for (double time = 0; lines >> time;)
        times.push_back(time);
    return times;
}

// Where the sound's longest pause between two packets begins and ends.
std::pair<double, double> LongestSoundPause(const std::string& file)
{
    const std::vector<double> times = SoundPacketTimes(file);
    std::pair<double, double> pause;
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i] - times[i - 1] > pause.second - pause.first)
            pause = {times[i - 1], times[i]};
    return pause;
}

// 8 s of H.264 pictures (320x240, 25 fps) and MP3 sound (48 kHz) whose tone tells the second in Matroska,
// without sound packets from 2 to 4 s, as a recorder that paused the sound writes it.
std::string PausedSoundClip()
{
    return test_media::Generated(
        "paused sound.mkv", "-i " + Quote(test_media::LivelyClip(320, 240, "25", 8)) + " " + SecondsTone(8) +
                                " -af \"aselect='not(between(t,2,4))'\" -c:v libx264 -pix_fmt yuv420p "
                                "-c:a libmp3lame");
}

// 20 s of MPEG-2 pictures and MP2 sound whose tone tells the second in a transport stream, and a copy without
// the sound's packets from 30 % to 45 % of the file's packets: from the first that opens a packet of sound to
// the last before one that does.
std::string TransportStreamLosingSound()
{
    const std::string clip = test_media::Generated(
        "tone 20s.ts", "-i " + Quote(test_media::LivelyClip(160, 120, "25", 20)) + " " + SecondsTone(20) +
                           " -c:v mpeg2video -q:v 5 -c:a mp2 -b:a 192k");
    const std::string bytes = ReadAll(clip);
    const std::vector<real_media::TransportPacket> packets = TransportPackets(bytes);
    std::string kept;
    bool dropping = false;
    for (size_t i = 0; i < packets.size(); ++i) {
        const real_media::TransportPacket& p = packets[i];
        const double share = static_cast<double>(i) / static_cast<double>(packets.size());
        if (p.Sound && p.Opens)
            dropping = share >= 0.3 && share < 0.45;
        if (!(p.Sound && dropping))
            kept += p.Bytes;
    }
    const std::string file = test_media::Folder() + "/sound lost from 30 to 45 percent.ts";
    WriteAll(file, kept);
    return file;
}

} // namespace

class EncoderVersionsRun : public RealMediaRun, public ::testing::WithParamInterface<std::string>
{
protected:
    void SetUp() override
    {
        RealMediaRun::SetUp();
        Encoder = other_encoders::Encoder(GetParam());
        if (Encoder.Path.empty())
            GTEST_SKIP() << Encoder.Missing;
        AppParams.ffmpeg = Encoder.Path;
    }

    // The output the clip converted alone under the name got, in the form's file type.
    std::string OutputOf(const std::string& name, const char* extension) const
    {
        return (fs::path(Dir) / name).replace_extension(extension).string();
    }

    other_encoders::TestEncoder Encoder;
};

INSTANTIATE_TEST_SUITE_P(Versions, EncoderVersionsRun, ::testing::ValuesIn(other_encoders::VersionNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Sound that pauses for two seconds, into AVI with the defaults: the output's sound is padded with silence
// over the pause, and plays in step to its end, its tone at the second it tells (7.x, which takes "-async 1"
// and ignores it, closed the pause up, and everything after it played 2 s early). A transport stream that
// lost its sound's packets from 30 to 45 % of its bytes is padded alike, and its row says that the input was
// damaged.
TEST_P(EncoderVersionsRun, APauseInTheSoundIsPaddedInAvi)
{
    const std::string paused = PausedSoundClip();
    ASSERT_EQ(Probe(paused, "stream=codec_name,width,height,r_frame_rate -select_streams v"),
              "h264,320,240,25/1\n");
    ASSERT_EQ(Probe(paused, "stream=codec_name,sample_rate -select_streams a"), "mp3,48000\n");
    const auto [pauseStart, pauseEnd] = LongestSoundPause(paused);
    ASSERT_NEAR(pauseStart, 2.02, 0.03);
    ASSERT_NEAR(pauseEnd, 4.05, 0.03);

    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "paused.mkv", paused), "Done") << ::testing::PrintToString(host.LogLines);
    const std::string output = OutputOf("paused.mkv", ".avi");
    EXPECT_NEAR(DecodedPictures(output), DecodedPictures(paused), 1);
    EXPECT_NEAR(DecodedSoundSeconds(output), 8.06, 0.05);
    EXPECT_EQ(PitchAt(output, 3), 0);
    EXPECT_NEAR(PitchAt(output, 4.5), 700, 30);
    EXPECT_NEAR(PitchAt(output, 7.5), 1000, 30);

    const std::string lost = TransportStreamLosingSound();
    ASSERT_NEAR(DecodedPictures(lost) / 25.0, 20.04, 0.05);
    ASSERT_NEAR(DecodedSoundSeconds(lost), 17, 0.25);
    FakeRunHost lostHost;
    EXPECT_EQ(ConvertAlone(lostHost, "lost.ts", lost), "Done - input damaged or cut short")
        << ::testing::PrintToString(lostHost.LogLines);
    const std::string lostOutput = OutputOf("lost.ts", ".avi");
    EXPECT_NEAR(DecodedSoundSeconds(lostOutput), 20.06, 0.06);
    EXPECT_NEAR(PitchAt(lostOutput, 15.5), 1800, 30);
}

// An AVI file whose reader skips two picture chunks without a word (48 of the 50 its index lists): the row
// says that the input was damaged, the encoder's count of what it took read from its summary (which 7.x
// prints under its input's name).
TEST_P(EncoderVersionsRun, PicturesLostWithoutAWordAreCounted)
{
    const std::string lost = real_media_clips::AviLosingTwoPictures();
    ASSERT_EQ(Probe(lost, "stream=nb_frames,nb_read_frames,nb_read_packets -count_frames -count_packets"),
              "50,48,48\n");
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "lost.avi", lost), "Done - input damaged or cut short")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_TRUE(Logged(host, "Damaged input: the encoder took 48 of the 50 pictures the input's index lists"))
        << ::testing::PrintToString(host.LogLines);
}

// Sound that ends a second before the pictures, its last A/52 frame stored short, as a common muxer stores
// it: the decoder's single note of that frame lies at the sound's end (7.x signs it with the stream's name,
// "[aist#0:1/ac3 @ ...]", and numbers the packets of the stream it reads again as "ist_index:0:1"): Done.
TEST_P(EncoderVersionsRun, SoundEndingEarlyWithItsLastFrameShortIsHealthy)
{
    const std::string clip = real_media_clips::SoundStoppingEarlyStoredShort();
    ASSERT_EQ(Probe(clip, "stream=codec_name,sample_rate"), "mpeg4\nac3,48000\n");
    ASSERT_NEAR(DecodedSoundSeconds(clip), 1, 0.04);
    ASSERT_NEAR(DecodedPictures(clip) / 25.0, 2, 0.05);
    ASSERT_NE(Capture(Quote(Encoder.Path) + " -v error -i " + Quote(clip) + " -map 0:a -f null - 2>&1")
                  .find("incomplete frame"),
              std::string::npos);
    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "sound stops early.mkv", clip), "Done")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_NEAR(real_media::Seconds(OutputOf("sound stops early.mkv", ".avi")), 2, 0.1);
}

// The default form, AVI with Xvid, and the script saved for it give the encoder the options it takes: the
// pictures' rate mode as "-vsync" where it lacks "-fps_mode" (4.x), the sound's sync as the resampler's;
// each converts the clip whole.
TEST_P(EncoderVersionsRun, TheRunAndItsScriptGiveTheOptionsTheEncoderTakes)
{
    const std::string clip = test_media::TwoSecondClip();
    const std::string mode = Encoder.Version == "4.3" ? "-vsync cfr" : "-fps_mode cfr";

    FakeFileList files;
    Input(files, "scripted.mp4", clip);
    BatchOnlyMode = true;
    BatchScriptFileName = Dir + "/convert.sh";
    FakeRunHost scriptHost;
    Run(scriptHost, files, DefaultEncoderSettings(0));
    BatchOnlyMode = false;
    const std::string script = ReadAll(BatchScriptFileName);
    EXPECT_NE(script.find("VParams='-b:v "), std::string::npos) << script;
    EXPECT_NE(script.find(" " + mode + " "), std::string::npos) << script;
    EXPECT_NE(script.find("-af aresample=async=1:first_pts=0"), std::string::npos) << script;
    EXPECT_EQ(script.find("-async"), std::string::npos) << script;
    EXPECT_EQ(std::system(("sh " + Quote(BatchScriptFileName) + " </dev/null >/dev/null 2>&1").c_str()), 0);
    const std::string scripted = OutputOf("scripted.mp4", ".avi");
    EXPECT_EQ(DecodedPictures(scripted), DecodedPictures(clip));
    EXPECT_NEAR(DecodedSoundSeconds(scripted), DecodedSoundSeconds(clip), 0.1);

    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "run.mp4", clip), "Done") << ::testing::PrintToString(host.LogLines);
    const std::string output = OutputOf("run.mp4", ".avi");
    EXPECT_EQ(DecodedPictures(output), DecodedPictures(clip));
    EXPECT_NEAR(DecodedSoundSeconds(output), DecodedSoundSeconds(clip), 0.1);
}

// A text file under a video's name: every version takes it for AVI on a low score and cannot open it, each
// saying why in its own words; the record says that the input could not be read, and why.
TEST_P(EncoderVersionsRun, AnInputTheEncoderCannotOpenSaysWhyInItsRecord)
{
    fs::create_directories(Dir + "/text");
    const std::string notes = Dir + "/text/notes.avi";
    WriteAll(notes, "These are my notes.\nNothing to see here.\n");
    const std::string said =
        Capture(Quote(Encoder.Path) + " -hide_banner -i " + Quote(notes) + " -f avi - 2>&1");
    ASSERT_NE(said.find("Format avi detected only with low score"), std::string::npos) << said;
    ASSERT_NE(said.find("Invalid data found when processing input"), std::string::npos) << said;

    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "notes.avi", notes).rfind("Error", 0), 0u);
    EXPECT_TRUE(Logged(host, "Format avi detected only with low score"))
        << ::testing::PrintToString(host.LogLines);
    EXPECT_TRUE(Logged(host, "Unreadable input: the encoder could not open it: Invalid data found when "
                             "processing input"))
        << ::testing::PrintToString(host.LogLines);
}

namespace {

// Four seconds of MPEG-4 ASP with B-pictures (Xvid's) and MP3 in AVI, as the rips of the DivX era are.
std::string XvidRip()
{
    return test_media::Generated("xvid rip.avi", "-i " + Quote(test_media::LivelyClip(320, 240, "25", 4)) +
                                                     " -f lavfi -i sine=frequency=440:sample_rate=44100 -t 4 "
                                                     "-c:v libxvid -bf 2 -q:v 4 -c:a libmp3lame -b:a 128k");
}

// Three seconds of VP8 and Opus in WebM at an uneven rate, as a browser records a call: three pictures of
// every ten left out.
std::string BrowserRecording()
{
    return test_media::Generated("browser.webm",
                                 "-i " + Quote(test_media::LivelyClip(160, 120, "25", 3)) +
                                     " -f lavfi -i sine=frequency=440:sample_rate=48000 -t 3 -vf " +
                                     Quote("select='not(between(mod(n,10),3,5))'") +
                                     " -fps_mode vfr -c:v libvpx -b:v 300k -c:a libopus");
}

// The output form of the name (real_media::EveryOutputForm).
real_media::Format Form(const std::string& name)
{
    for (const real_media::Format& form : real_media::EveryOutputForm())
        if (form.Name == name)
            return form;
    ADD_FAILURE() << "no form " << name;
    return {};
}

} // namespace

// Healthy and damaged clips as users have them, each into one form, every form once among them: each row's
// status is the same with every version, and so is what its output holds. The healthy are Done, their
// pictures and sound whole; the damaged say that the input was damaged or cut short.
TEST_P(EncoderVersionsRun, HealthyAndDamagedClipsGiveTheSameStatusesInEveryForm)
{
    const std::string damaged = "Done - input damaged or cut short";
    struct Case
    {
        const char* What;
        std::string Clip;
        const char* Form;
        std::string Status;
    };
    const Case cases[] = {
        {"an Xvid rip with B-pictures", XvidRip(), "copy", "Done"},
        {"a phone's clip", test_media::PortraitClip(), "MPEG-1", "Done"},
        {"a browser's recording", BrowserRecording(), "MPEG-2", "Done"},
        {"a DVD's title", real_media_clips::PalDvdTitle(), "PAL DVD", "Done"},
        {"a note at each end of the sound", real_media_clips::AviWithAc3CutAtBothEnds(), "H.264", "Done"},
        {"a zeroed I-frame", real_media_clips::Mpeg2WithAZeroedIFrame(), "Xvid", damaged},
        {"a reader stopping at zeros", real_media_clips::WebmStoppingAtZeros(), "H.264", damaged},
        {"a sound frame zeroed in the middle", real_media_clips::AviWithASoundFrameZeroedInItsMiddle(),
         "NTSC DVD", damaged},
        {"an Ogg page zeroed", real_media_clips::OggWithAZeroedPage(), "MJPEG", damaged},
        {"an AVI cut at a chunk", real_media_clips::AviCutAtAChunk(), "copy", damaged},
        {"Vorbis in a WebM of GStreamer's",
         written_sound_clips::VorbisWebm("vorbis of every version", {.Seconds = 8.1, .SoundSeconds = 8}),
         "Xvid", "Done"},
        {"sound the decoder fails on", real_media_clips::OggWithUndecodableSound(4), "MPEG-2",
         "Error - input damaged or cut short"},
    };
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const real_media::Format form = Form(c.Form);
        const std::string name = std::string(c.What) + fs::path(c.Clip).extension().string();
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, c.Clip, form.Set), c.Status)
            << ::testing::PrintToString(host.LogLines);
        if (c.Status != "Done")
            continue;
        const std::string output =
            (fs::path(Options.OutDir) / name).replace_extension(form.Extension).string();
        EXPECT_NEAR(real_media::Seconds(output), real_media::Seconds(c.Clip), 0.15);
        EXPECT_NEAR(DecodedSoundSeconds(output), DecodedSoundSeconds(c.Clip), 0.15);
    }
}

namespace {

// An encoder built without the encoders named (as a build under the lesser licence alone has no libxvid):
// the system's, which lists none of them and fails a conversion that asks for one as such a build does. It
// notes each time it is started.
std::string EncoderWithout(const std::string& folder, const std::string& lacked)
{
    const std::string system = Quote(test_media::FFmpegPath());
    return ShellEncoder(folder + "/program/ffmpeg-without-" + lacked,
                        "echo \"$*\" >> \"$0.calls\"\n"
                        "case \" $* \" in\n"
                        "*' -encoders '*) " +
                            system + " \"$@\" | grep -Ev ' (" + lacked +
                            ") '; exit ;;\n"
                            "*' -c:'[va]' '" +
                            lacked + "' '*) echo \"Unknown encoder '" + lacked +
                            "'\" >&2; exit 1 ;;\n"
                            "esac\n"
                            "exec " +
                            system + " \"$@\"\n");
}

} // namespace

// A build without the encoder of the codec chosen (Xvid, the default) converts nothing where the run starts
// and says so once, naming the codec and the video codecs the build has; no row changes and the encoder
// converts nothing. With one of those codecs chosen, the run converts. A codec the file chooses (A/52 for
// sound of six channels) that the build lacks refuses that row before its encoder starts.
TEST_F(RealMediaRun, ACodecTheBuildLacksIsNamedBeforeTheRun)
{
    const std::string clip = test_media::TwoSecondClip();
    AppParams.ffmpeg = EncoderWithout(Dir, "libxvid");
    FakeRunHost host;
    FakeFileList files;
    Input(files, "first.mp4", clip);
    Input(files, "second.mp4", clip);
    Run(host, files, DefaultEncoderSettings(0));
    ASSERT_EQ(host.Warnings.size(), 1u) << ::testing::PrintToString(host.Warnings);
    EXPECT_TRUE(host.Warnings[0].starts_with("Video codec: Xvid (libxvid)\n")) << host.Warnings[0];
    EXPECT_NE(host.Warnings[0].find("MPEG4 - FFmpeg ISO MPEG-4"), std::string::npos) << host.Warnings[0];
    EXPECT_EQ(host.Warnings[0].find("Xvid", host.Warnings[0].find('\n')), std::string::npos)
        << host.Warnings[0];
    EXPECT_EQ(files.Statuses, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(ReadAll(AppParams.ffmpeg + ".calls").find(" -y "), std::string::npos);
    EXPECT_FALSE(fs::exists(Dir + "/first.avi"));

    EXPECT_EQ(ConvertAlone(host, "mpeg-4.mp4", clip,
                           [](EncoderSettings& s) { s.Avi.Codec = ItemIndex::AviCodecMpeg4; }),
              "Done");

    AppParams.ffmpeg = EncoderWithout(Dir, "ac3");
    const std::string sixChannels = test_media::Generated(
        "six channels.mkv", "-i " + Quote(clip) +
                                " -f lavfi -i sine=frequency=440:sample_rate=48000 -t 2 "
                                "-map 0:v -map 1:a -ac 6 -c:v copy -c:a pcm_s16le");
    FakeRunHost sixHost;
    EXPECT_EQ(ConvertAlone(sixHost, "six.mkv", sixChannels), "Refused - Audio codec: AUTO (ac3)")
        << ::testing::PrintToString(sixHost.LogLines);
    EXPECT_TRUE(Logged(sixHost, "choose one it has, such as MP3 - MPEG-1 Layer 3"))
        << ::testing::PrintToString(sixHost.LogLines);
    EXPECT_EQ(ConvertAlone(sixHost, "stereo.mp4", clip), "Done");
}

namespace {

// The system's encoder as one whose sync does not pad the sound (as 7.x given "-async 1"): the resampler's
// sync is left out of the sound's filters it is given.
std::string EncoderClosingPauses(const std::string& folder)
{
    const std::string sync = "aresample=async=1:first_pts=0";
    return ShellEncoder(folder + "/program/ffmpeg-closing-pauses",
                        "for argument; do\n"
                        "    shift\n"
                        "    case $argument in\n"
                        "    " +
                            sync + ") set -- \"$@\" anull ;;\n    " + sync +
                            ",*) set -- \"$@\" \"${argument#" + sync +
                            ",}\" ;;\n"
                            "    *) set -- \"$@\" \"$argument\" ;;\n"
                            "    esac\n"
                            "done\n"
                            "exec " +
                            Quote(test_media::FFmpegPath()) + " \"$@\"\n");
}

} // namespace

// An output is checked for what it holds, whatever the encoder was told: where the encoder closed up a pause
// in the sound instead of padding it, the sound after it plays early, and the row says that the sound is out
// of step, naming how long it lasts against the input's stamps.
TEST_F(RealMediaRun, SoundWhosePauseTheEncoderClosedUpIsOutOfStep)
{
    AppParams.ffmpeg = EncoderClosingPauses(Dir);
    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "paused.mkv", PausedSoundClip()), "Done - sound out of step")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_TRUE(Logged(host, "the encoder closed up the pauses in it"))
        << ::testing::PrintToString(host.LogLines);
    const std::string output = Dir + "/paused.avi";
    EXPECT_NEAR(DecodedSoundSeconds(output), 6.05, 0.05);
    EXPECT_NEAR(PitchAt(output, 4.5), 900, 30);
}
