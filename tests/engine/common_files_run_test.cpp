// Common healthy files through the real encoder in the forms users choose most, each beside a damaged copy:
// every healthy one is Done and comes out whole, as a whole decode of the output finds it.

#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::DecodedPictures;
using real_media::Format;
using real_media::Probe;
using real_media::WriteAll;
using test_media::Quote;
using test_media::ReadAll;

// The packets of each of the file's streams, counted by reading them all: "video,50\naudio,78\n".
std::string Packets(const std::string& file)
{
    return Probe(file, "stream=codec_type,nb_read_packets -count_packets");
}

// 0.4 s of PCM sound in Flash Video, 4.4 KB as a sound recorder writes it, in 130 small packets; and a copy
// whose metadata array ends without its end marker. The reader says so and reads every sound packet.
std::string PcmFlashVideo()
{
    return test_media::Generated(
        "pcm sound.flv",
        "-f lavfi -i sine=frequency=440:sample_rate=11025:samples_per_frame=34:duration=0.4 -c:a pcm_u8");
}

std::string WithoutItsMetadataEnd(const std::string& clip, const std::string& name)
{
    std::string bytes = ReadAll(clip);
    const size_t end = bytes.find(std::string("\0\0\x09", 3), bytes.find("onMetaData"));
    EXPECT_NE(end, std::string::npos);
    bytes[end + 2] = '\0';
    const std::string file = test_media::Folder() + "/" + name;
    WriteAll(file, bytes);
    return file;
}

// A tone that swells and fades, that many seconds long, in a constant-rate MP3 (128 kbit/s at 44.1 kHz)
// with the header that states its frames ("Info"), as encoders write it.
std::string Mp3(int seconds)
{
    const std::string tone = "sine=frequency=440:sample_rate=44100:duration=" + std::to_string(seconds) +
                             ",volume='0.5+0.4*sin(t)':eval=frame";
    return test_media::Generated(std::to_string(seconds) + " s.mp3",
                                 "-f lavfi -i " + Quote(tone) + " -c:a libmp3lame -b:a 128k");
}

// The MP3 with a cover picture of that type ("png", "mjpeg") as tag editors attach it.
std::string WithACover(const std::string& mp3, const std::string& codec)
{
    const std::string cover =
        test_media::Generated("cover." + codec, "-i " + Quote(test_media::LivelyClip(160, 120, "10", 2)) +
                                                    " -frames:v 1 -s 64x64 -c:v " + codec + " -f image2");
    return test_media::Generated(fs::path(mp3).stem().string() + " with a " + codec + " cover.mp3",
                                 "-i " + Quote(mp3) + " -i " + Quote(cover) +
                                     " -map 0 -map 1 -c copy -disposition:v attached_pic -id3v2_version 3 "
                                     "-metadata:s:v title=Cover -metadata:s:v comment='Cover (front)'");
}

// 30 s of MP3 with a PNG cover, cut 0.26 s into its sound, inside a frame: its Info header still states
// 1,149 frames.
std::string CutMp3()
{
    const std::string bytes = ReadAll(WithACover(Mp3(30), "png"));
    const size_t frame = bytes.find("Info") - 21; // after the frame's header and side data, mono
    const std::string file = test_media::Folder() + "/cut.mp3";
    WriteAll(file, bytes.substr(0, frame + 417 + 4160 + 100));
    return file;
}

// Two seconds of H.264 or HEVC pictures of the lively clip with AAC sound in Matroska, as cameras and
// phones give them, and the same streams in another container ("mp4", "flv", "ts").
std::string CameraClip(const std::string& codec)
{
    const std::string quiet = codec == "libx265" ? " -x265-params log-level=error" : "";
    return test_media::Generated(codec + ".mkv", "-i " + Quote(test_media::LivelyClip(320, 240, "25", 2)) +
                                                     " -f lavfi -i sine=frequency=440:sample_rate=48000 -t 2 "
                                                     "-c:v " +
                                                     codec + " -preset veryfast" + quiet + " -c:a aac");
}

std::string Remuxed(const std::string& clip, const std::string& extension)
{
    return test_media::Generated(fs::path(clip).stem().string() + "." + extension,
                                 "-i " + Quote(clip) + " -c copy");
}

// Two seconds of speech-band sound at 8 kHz in a WAVE file of the sample format given ("pcm_f32le").
std::string Wave8kHz(const std::string& format, int channels)
{
    return test_media::Generated(
        "8 kHz " + format + " " + std::to_string(channels) + ".wav",
        "-f lavfi -i " +
            Quote("sine=frequency=440:sample_rate=8000:duration=2,volume='0.5+0.4*sin(3*t)':eval=frame") +
            " -ac " + std::to_string(channels) + " -c:a " + format);
}

} // namespace

// An MP3 with a PNG cover holds no picture stream: with "Don't copy audio stream" nothing is left to
// convert, and its row is refused with its reason in each form, no file written, where a file of the cover
// alone came out.
TEST_F(RealMediaRun, ASoundFileWithoutItsSoundIsRefused)
{
    const std::string mp3 = WithACover(Mp3(2), "png");
    ASSERT_EQ(Probe(mp3, "stream=codec_name:stream_disposition=attached_pic"), "mp3,0\npng,1\n");
    for (const Format& form : real_media::OutputFormats()) {
        SCOPED_TRACE(form.Name);
        FakeRunHost host;
        const std::string input = std::string(form.Name) + " sound only.mp3";
        EXPECT_EQ(ConvertAlone(host, input, mp3,
                               [&form](EncoderSettings& s) {
                                   if (form.Set)
                                       form.Set(s);
                                   s.Audio.DontCopy = true;
                               }),
                  "Refused - Don't copy audio stream");
        EXPECT_TRUE(Logged(host, "there is nothing to convert")) << ::testing::PrintToString(host.LogLines);
        EXPECT_FALSE(fs::exists((fs::path(Dir) / input).replace_extension(form.Extension)));
    }
}

// A reader's error about what a file says of itself (its metadata) is no damage to its streams: a Flash
// Video file whose metadata array lost its end marker, with sound alone or with pictures, is Done in every
// common form, and its output holds every picture and all the sound. Its streams whole, the damage the
// reader names is not in them.
TEST_F(RealMediaRun, AMessageAboutTheFilesMetadataIsNoDamage)
{
    const std::string sound = WithoutItsMetadataEnd(PcmFlashVideo(), "pcm without metadata end.flv");
    const std::string pictures = WithoutItsMetadataEnd(real_media::FlashVideo(), "without metadata end.flv");
    for (const std::string& copy : {sound, pictures}) {
        const std::string notes =
            test_media::Capture(Quote(test_media::FFmpegPath()) + " -i " + Quote(copy) + " -f null - 2>&1");
        ASSERT_NE(notes.find("Missing AMF_END_OF_OBJECT"), std::string::npos) << notes;
    }
    ASSERT_EQ(Packets(sound), Packets(PcmFlashVideo()));
    ASSERT_EQ(Packets(pictures), Packets(real_media::FlashVideo()));
    for (const Format& form : real_media::CommonOutputForms()) {
        for (const auto& [clip, name] : {std::pair(sound, "sound"), std::pair(pictures, "pictures")}) {
            SCOPED_TRACE(std::string(name) + " into " + form.Name);
            FakeRunHost host;
            const std::string input = std::string(form.Name) + " " + name + ".flv";
            EXPECT_EQ(ConvertAlone(host, input, clip, form.Set), "Done")
                << ::testing::PrintToString(host.LogLines);
            const std::string output = (fs::path(Dir) / input).replace_extension(form.Extension).string();
            // An encoder's frames may pad the sound's end.
            EXPECT_GE(real_media::DecodedSoundSeconds(output), real_media::DecodedSoundSeconds(clip) - 0.05);
            // Within a picture: another rate may round the last one's time up.
            if (clip == pictures) {
                EXPECT_NEAR(DecodedPictures(output), DecodedPictures(clip), 1);
            }
        }
    }
}

// An MP3's cover is no picture stream: an MP3 with a PNG or a JPEG cover converts whole and is Done in AVI,
// MPEG and DVD form, its sound read back and held against the input's. A copy cut short, whose Info header
// still states its whole length, is held against that length: the row says the input is damaged or cut
// short.
TEST_F(RealMediaRun, AnMp3sCoverIsNoPictureStreamAndACutMp3IsFound)
{
    const std::string cut = CutMp3();
    ASSERT_NEAR(real_media::DecodedSoundSeconds(cut), 0.26, 0.03);
    ASSERT_EQ(Probe(cut, "stream=codec_name:stream_disposition=attached_pic"), "mp3,0\npng,1\n");
    const std::vector<Format> forms = real_media::CommonOutputForms();
    for (const Format& form : {forms.front(), forms[4], forms.back()}) {
        for (const auto& [clip, status] :
             {std::pair(WithACover(Mp3(6), "png"), "Done"), std::pair(WithACover(Mp3(6), "mjpeg"), "Done"),
              std::pair(cut, "Done - input damaged or cut short")}) {
            const std::string input = std::string(form.Name) + " " + fs::path(clip).filename().string();
            SCOPED_TRACE(input);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, input, clip, form.Set), status)
                << ::testing::PrintToString(host.LogLines);
            const std::string output = (fs::path(Dir) / input).replace_extension(form.Extension).string();
            EXPECT_GE(real_media::DecodedSoundSeconds(output), real_media::DecodedSoundSeconds(clip) - 0.05);
            if (clip == cut) {
                EXPECT_TRUE(Logged(host, "of the input's 30.0")) << ::testing::PrintToString(host.LogLines);
            }
        }
    }
}

// H.264 and HEVC pictures are copied into an AVI file from every container that holds them: Matroska, MP4
// and Flash Video keep them without the start codes an AVI file holds them with, a transport stream with
// them. Each row is Done, and the output holds every picture, as the encoder's whole decode counts them, of
// the codec it was, and the sound.
TEST_F(RealMediaRun, H264AndHevcAreCopiedIntoAviFromEveryContainer)
{
    const std::string h264 = CameraClip("libx264");
    const std::string hevc = CameraClip("libx265");
    const std::pair<std::string, const char*> clips[] = {
        {h264, "h264"},
        {Remuxed(h264, "mp4"), "h264"},
        {Remuxed(h264, "flv"), "h264"},
        {Remuxed(h264, "ts"), "h264"},
        {hevc, "hevc"},
        {Remuxed(hevc, "mp4"), "hevc"},
    };
    for (const auto& [clip, codec] : clips) {
        const fs::path file(clip);
        const std::string extension = file.extension().string();
        const std::string input =
            "copy of " + file.stem().string() + " from " + extension.substr(1) + extension;
        SCOPED_TRACE(input);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, input, clip,
                               [](EncoderSettings& s) { s.Avi.Codec = ItemIndex::AviCodecCopy; }),
                  "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / input).replace_extension(".avi").string();
        EXPECT_EQ(Probe(output, "stream=codec_name -select_streams v"), std::string(codec) + "\n");
        EXPECT_EQ(DecodedPictures(output), DecodedPictures(clip));
        EXPECT_GE(real_media::DecodedSoundSeconds(output), real_media::DecodedSoundSeconds(clip) - 0.05);
    }
}

// The automatic audio bitrate is one the encoder takes at the rate it writes the sound at: 8 kHz WAVE files
// of 256 kbit/s (mono 32-bit float, stereo 16-bit) become MP2 at 16 kHz in MPEG files, at most 160 kbit/s;
// one of 128 kbit/s converts as before. Each row is Done, in every form, the sound whole.
TEST_F(RealMediaRun, TheAutomaticAudioBitrateIsOneTheEncoderTakes)
{
    const std::string waves[] = {Wave8kHz("pcm_f32le", 1), Wave8kHz("pcm_s16le", 2),
                                 Wave8kHz("pcm_s16le", 1)};
    ASSERT_EQ(Probe(waves[0], "stream=bit_rate"), "256000\n");
    ASSERT_EQ(Probe(waves[1], "stream=bit_rate"), "256000\n");
    const std::vector<Format> forms = real_media::CommonOutputForms();
    for (const Format& form : {forms.front(), forms[4], forms[5], forms.back()}) {
        for (const std::string& wave : waves) {
            const std::string input = std::string(form.Name) + " " + fs::path(wave).filename().string();
            SCOPED_TRACE(input);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, input, wave, form.Set), "Done")
                << ::testing::PrintToString(host.LogLines);
            const std::string output = (fs::path(Dir) / input).replace_extension(form.Extension).string();
            EXPECT_GE(real_media::DecodedSoundSeconds(output), real_media::DecodedSoundSeconds(wave) - 0.05);
            if (form.Name == std::string("MPEG-1") || form.Name == std::string("MPEG-2")) {
                EXPECT_EQ(Probe(output, "stream=codec_name,sample_rate"), "mp2,16000\n");
            }
        }
    }
}
