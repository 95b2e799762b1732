// Common healthy files through the real encoder in the forms users choose most, each beside a damaged copy:
// every healthy one is Done and comes out whole, as a whole decode of the output finds it.

#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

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

// The pictures of the file's first picture stream a whole decode finds.
int DecodedPictures(const std::string& file)
{
    return std::atoi(Probe(file, "stream=nb_read_frames -count_frames -select_streams v:0").c_str());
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

} // namespace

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
