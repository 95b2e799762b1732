// A reader's complaint is weighed by what came out: damage to what a file says of itself (its metadata,
// tags, chapters, the index of its parts) leaves every stream whole, and the row is Done; damage to the
// streams' data loses pictures or sound, and the row says so.

#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::BigEndian;
using real_media::DecodedPictures;
using real_media::Overwritten;
using real_media::WriteAll;
using test_media::Quote;
using test_media::ReadAll;

// Two seconds of the lively clip (160x120, 25 fps) in MPEG-4 with an AAC tone in Matroska, with two chapters
// and tags for the file and its streams, as a video editor writes it.
std::string MatroskaWithChapters()
{
    const std::string chapters = test_media::Folder() + "/chapters.txt";
    WriteAll(chapters, ";FFMETADATA1\ntitle=Clip\n"
                       "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=One\n"
                       "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\ntitle=Two\n");
    return test_media::Generated(
        "chapters.mkv",
        "-i " + Quote(test_media::LivelyClip(160, 120, "25", 2)) +
            " -f lavfi -i sine=frequency=440:sample_rate=44100 -i " + Quote(chapters) +
            " -map 0:v -map 1:a -map_metadata 2 -map_chapters 2 -t 2 -c:v mpeg4 -q:v 4 -c:a aac "
            "-metadata artist=Someone -metadata comment='a comment long enough to damage'");
}

// The Matroska clip with bytes overwritten inside the element of that ID (its last one: the index at the
// file's start names the others), from that far into it.
std::string MatroskaWithAnElementOverwritten(const std::string& element, const std::string& id, size_t into,
                                             size_t count)
{
    const std::string clip = MatroskaWithChapters();
    const size_t at = ReadAll(clip).rfind(id);
    EXPECT_NE(at, std::string::npos);
    return Overwritten(clip, element + " overwritten.mkv", at + into, count);
}

// The Flash Video clip whose metadata holds a value of an unknown type where its duration's type stands.
std::string FlashVideoWithAnUnknownMetadataType()
{
    const std::string clip = real_media::FlashVideo();
    std::string bytes = ReadAll(clip);
    const size_t duration = bytes.find("duration");
    EXPECT_NE(duration, std::string::npos);
    bytes[duration + 8] = 0x2A;
    const std::string file = test_media::Folder() + "/unknown metadata type.flv";
    WriteAll(file, bytes);
    return file;
}

} // namespace

// Damage to what a file says of itself costs its streams nothing: a Flash Video file whose metadata holds a
// value of an unknown type, and Matroska files with bytes overwritten inside their index of parts, chapters
// or tags, are Done in the common forms, though their readers complain, and their outputs hold every picture
// and all the sound. Damage to the streams' data, where the reader alone complains too (bytes zeroed in a
// Matroska cluster, copied as it is), loses pictures or sound and is no plain Done.
TEST_F(RealMediaRun, AReadersComplaintIsWeighedByWhatCameOut)
{
    struct Case
    {
        std::string Clip;
        const char* Complaint; // of the reader, as a plain decode gives it
    };
    const Case described[] = {
        {FlashVideoWithAnUnknownMetadataType(), "unsupported amf type 42"},
        {MatroskaWithAnElementOverwritten("seek head", "\x11\x4D\x9B\x74", 20, 20),
         "exceeds containing master"},
        {MatroskaWithAnElementOverwritten("chapters", "\x10\x43\xA7\x70", 30, 24), "Duplicate element"},
        {MatroskaWithAnElementOverwritten("tags", "\x12\x54\xC3\x67", 60, 28), "Duplicate element"},
    };
    const std::string matroska = MatroskaWithChapters();
    const size_t matroskaSize = ReadAll(matroska).size();
    const std::string streamDamaged[] = {
        real_media::Zeroed(matroska, "zeroed cluster.mkv", matroskaSize * 2 / 7, 4000),
        Overwritten(matroska, "overwritten block.mkv", matroskaSize * 2 / 7, 20),
        real_media::Zeroed(real_media::FlashVideo(), "zeroed tags.flv",
                           ReadAll(real_media::FlashVideo()).size() * 2 / 7, 4000),
        Overwritten(test_media::TwoSecondClip(), "overwritten sample.mp4",
                    ReadAll(test_media::TwoSecondClip()).size() * 3 / 7, 24),
    };
    std::vector<real_media::Format> forms;
    for (const real_media::Format& form : real_media::EveryOutputForm()) {
        const std::string name = form.Name;
        if (name == "Xvid" || name == "H.264" || name == "MPEG-2")
            forms.push_back(form);
    }
    for (const Case& c : described) {
        const std::string notes =
            test_media::Capture(Quote(test_media::FFmpegPath()) + " -i " + Quote(c.Clip) + " -f null - 2>&1");
        ASSERT_NE(notes.find(c.Complaint), std::string::npos) << notes;
        ASSERT_EQ(DecodedPictures(c.Clip), 50);
        for (const real_media::Format& form : forms) {
            const std::string input = std::string(form.Name) + " " + fs::path(c.Clip).filename().string();
            SCOPED_TRACE(input);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, input, c.Clip, form.Set), "Done")
                << ::testing::PrintToString(host.LogLines);
            const std::string output = (fs::path(Dir) / input).replace_extension(form.Extension).string();
            EXPECT_NEAR(DecodedPictures(output), 50, 1); // another rate may round the last one's time up
            EXPECT_GE(real_media::DecodedSoundSeconds(output), 1.95);
        }
    }
    for (const std::string& clip : streamDamaged) {
        std::vector<real_media::Format> damagedForms = forms;
        if (clip == streamDamaged[0])
            damagedForms.push_back(real_media::EveryOutputForm()[ItemIndex::AviCodecCount - 1]);
        for (const real_media::Format& form : damagedForms) {
            const std::string input = std::string(form.Name) + " " + fs::path(clip).filename().string();
            SCOPED_TRACE(input);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, input, clip, form.Set), "Done - input damaged or cut short")
                << ::testing::PrintToString(host.LogLines);
        }
    }
}

namespace {

// A second of H.264 pictures of the lively clip (160x120) at 12 fps with an AAC tone in MP4, whose twelfth
// and last access unit holds no picture, side data alone, as some encoders end a stream: eleven pictures
// over 0.917 s, and a sample that lasts to 1.0 s. Its parser says so at error level.
std::string AnAccessUnitWithoutAPicture()
{
    const std::string twelve = test_media::Generated(
        "twelve pictures at 12 fps.mp4", "-i " + Quote(test_media::LivelyClip(160, 120, "12", 1)) +
                                             " -c:v libx264 -bf 0 -bsf:v h264_metadata=aud=insert");
    const std::string eleven =
        test_media::Generated("eleven pictures.mp4", "-i " + Quote(twelve) + " -frames:v 11 -c copy");
    const std::string none = test_media::Generated(
        "side data alone.mp4",
        "-i " + Quote(twelve) + " -frames:v 1 -c copy -bsf:v filter_units=remove_types=5");
    const std::string list = test_media::Folder() + "/eleven and none.txt";
    WriteAll(list, "file " + Quote(eleven) + "\nfile " + Quote(none) + "\n");
    const std::string joined = test_media::Generated("eleven pictures and none.mp4",
                                                     "-f concat -safe 0 -i " + Quote(list) + " -c copy");
    return test_media::Generated(
        "an access unit without a picture.mp4",
        "-i " + Quote(joined) +
            " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=1 -c:v copy -c:a aac");
}

// A second of H.264 pictures of the lively clip (160x120) at 12 fps in MP4 without sound, whose twelfth and
// last sample is an access unit of 5 bytes that holds an end of sequence alone: its table of samples lists 12
// pictures, a whole decode finds eleven, and its parser says so at error level.
std::string AnAccessUnitWithoutAPictureAlone()
{
    std::string bytes = ReadAll(test_media::Generated(
        "twelve pictures without sound.mp4",
        "-i " + Quote(test_media::LivelyClip(160, 120, "12", 1)) + " -c:v libx264 -bf 0"));
    // The pictures are the only samples, written before the file's index: the last ends the media data.
    const size_t data = bytes.find("mdat") - 4;
    const size_t sizes = bytes.find("stsz");
    EXPECT_EQ(BigEndian(bytes, sizes + 12, 4), 12u);
    const size_t lastSize = sizes + 16 + 4 * 11;
    const size_t last = data + BigEndian(bytes, data, 4) - BigEndian(bytes, lastSize, 4);
    bytes.replace(lastSize, 4, std::string("\0\0\0\5", 4));
    bytes.replace(last, 5, std::string("\0\0\0\1\x0A", 5)); // a unit of one byte: the end of a sequence
    const std::string file = test_media::Folder() + "/an access unit of 5 bytes.mp4";
    WriteAll(file, bytes);
    return file;
}

} // namespace

// An H.264 clip whose last access unit holds no picture is healthy: its parser's complaint, and its
// decoder's word that it found no picture there (where it holds side data) or its silence (where it holds an
// end of sequence alone), are weighed by what came out. With sound, into AVI and MPEG, and without sound, in
// each of the three forms, the row is Done and the output holds the eleven pictures a whole decode finds,
// over their 0.917 s, and the sound.
TEST_F(RealMediaRun, AnAccessUnitWithoutAPictureIsNoDamage)
{
    std::vector<real_media::Format> forms;
    for (const real_media::Format& form : real_media::EveryOutputForm()) {
        const std::string name = form.Name;
        if (name == "Xvid" || name == "H.264" || name == "MPEG-1" || name == "MPEG-2")
            forms.push_back(form);
    }
    struct Case
    {
        std::string Clip;
        bool Sound;
        const char* Complaint;
        std::vector<real_media::Format> Forms;
    };
    const Case cases[] = {
        {AnAccessUnitWithoutAPicture(), true, "missing picture in access unit", forms},
        {AnAccessUnitWithoutAPictureAlone(), false, "missing picture in access unit with size 5",
         real_media::OutputFormats()},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(real_media::Probe(c.Clip, "stream=codec_type"), c.Sound ? "video\naudio\n" : "video\n");
        ASSERT_EQ(real_media::Probe(c.Clip, "stream=nb_frames -select_streams v"), "12\n");
        ASSERT_EQ(DecodedPictures(c.Clip), 11);
        ASSERT_NE(real_media::DecoderErrors(c.Clip).find(c.Complaint), std::string::npos);
        for (const real_media::Format& form : c.Forms) {
            const std::string name =
                form.Name + std::string(c.Sound ? " no picture.mp4" : " no picture alone.mp4");
            SCOPED_TRACE(name);
            FakeRunHost host;
            EXPECT_EQ(ConvertAlone(host, name, c.Clip, form.Set), "Done")
                << ::testing::PrintToString(host.LogLines);
            const std::string output = (fs::path(Dir) / name).replace_extension(form.Extension).string();
            const std::string rate = real_media::Probe(output, "stream=r_frame_rate -select_streams v");
            const double seconds = DecodedPictures(output) * std::atof(rate.c_str() + rate.find('/') + 1) /
                                   std::atof(rate.c_str());
            EXPECT_NEAR(seconds, 11 / 12.0, 1 / 12.0 + 0.01) << DecodedPictures(output);
            if (c.Sound) {
                EXPECT_GE(real_media::DecodedSoundSeconds(output), 0.95);
            }
        }
    }
}
