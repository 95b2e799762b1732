// Losses no part of the encoder reports: a reader that stops at bytes it cannot read past, and pages, tags,
// packets or sample sizes missing from the middle of a file, which the encoder fills with silence and the
// picture before. What the encoder read is held against what the file states of itself; healthy files of
// uneven timing are Done. Each output is read back and held against a whole decode of its input.

#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::BigEndian;
using real_media::DecodedPictures;
using real_media::DecodedSoundSeconds;
using real_media::DecoderErrors;
using real_media::Probe;
using real_media::WriteAll;
using test_media::Quote;
using test_media::ReadAll;

std::string LivelyWithTone(int seconds)
{
    return "-i " + Quote(test_media::LivelyClip(160, 120, "25", seconds)) +
           " -f lavfi -i sine=frequency=440:sample_rate=44100 -t " + std::to_string(seconds) + " ";
}

// A tag of a Flash Video file: where it begins, its kind (8 sound, 9 pictures), its size with its header and
// trailer, its time in milliseconds, and whether it holds a key picture.
struct FlvTag
{
    size_t Offset;
    int Kind;
    size_t Size;
    uint32_t Time;
    bool Key;
};

std::vector<FlvTag> FlvTags(const std::string& bytes)
{
    std::vector<FlvTag> tags;
    for (size_t at = BigEndian(bytes, 5, 4) + 4; at + 11 <= bytes.size();) {
        const size_t data = BigEndian(bytes, at + 1, 3);
        const uint32_t time = BigEndian(bytes, at + 4, 3) | BigEndian(bytes, at + 7, 1) << 24;
        const bool key = at + 11 < bytes.size() && (static_cast<unsigned char>(bytes[at + 11]) >> 4) == 1;
        tags.push_back({at, bytes[at], 11 + data + 4, time, key});
        at += 11 + data + 4;
    }
    return tags;
}

// Four seconds of H.264 and AAC in Flash Video, as a camera's streaming app records it, and a copy with the
// header of its first picture tag past that share of its bytes overwritten: the reader stops there without
// a word, though the file's metadata and the encoder's report still state 4 s.
std::string FlashVideoOfACamera()
{
    return test_media::Generated("camera h264.flv", LivelyWithTone(4) + "-c:v libx264 -c:a aac");
}

std::string FlashVideoStoppingAt(int percent)
{
    const std::string clip = FlashVideoOfACamera();
    const std::string bytes = ReadAll(clip);
    for (const FlvTag& tag : FlvTags(bytes))
        if (tag.Kind == 9 && tag.Offset >= bytes.size() * percent / 100)
            return real_media::Overwritten(clip, "stops at " + std::to_string(percent) + ".flv", tag.Offset,
                                           11);
    ADD_FAILURE() << "no picture tag past " << percent << " %";
    return clip;
}

// The camera's clip with the duration its metadata states set to 4.4 s, as some recorders state it: it
// disagrees with its tags, which the reader reads whole.
std::string FlashVideoStatingALittleMore()
{
    std::string bytes = ReadAll(FlashVideoOfACamera());
    const size_t value = bytes.find("duration") + 8;
    EXPECT_EQ(bytes[value], 0);                                     // a number
    const std::string seconds = "\x40\x11\x99\x99\x99\x99\x99\x9a"; // 4.4
    bytes.replace(value + 1, 8, seconds);
    const std::string file = test_media::Folder() + "/stating 4.4 s.flv";
    WriteAll(file, bytes);
    return file;
}

// Four seconds of Sorenson video and MP3 in Flash Video, and a copy without its tags of about a second, from
// a key picture to the last before the next after it.
std::string FlashVideoWithoutASecondOfTags()
{
    const std::string bytes =
        ReadAll(test_media::Generated("web camera 4 s.flv", LivelyWithTone(4) + "-c:v flv1 -c:a libmp3lame"));
    const std::vector<FlvTag> tags = FlvTags(bytes);
    uint32_t from = 0;
    uint32_t to = 0;
    for (const FlvTag& tag : tags) {
        if (tag.Kind == 9 && tag.Key && from == 0 && tag.Time >= 1400)
            from = tag.Time;
        else if (tag.Kind == 9 && tag.Key && from > 0 && tag.Time >= from + 900 && to == 0)
            to = tag.Time;
    }
    EXPECT_GT(to, from);
    std::string kept = bytes.substr(0, tags.front().Offset);
    for (const FlvTag& tag : tags)
        if (tag.Time < from || tag.Time >= to)
            kept += bytes.substr(tag.Offset, tag.Size);
    const std::string file = test_media::Folder() + "/a second of tags removed.flv";
    WriteAll(file, kept);
    return file;
}

// Four seconds of Theora and Vorbis in Ogg in pages of a fifth of a second, as a screen recorder writes
// them, and copies without every tenth page of the middle: of both streams, or of the sound only.
std::string OggOfSmallPages()
{
    return test_media::Generated(
        "small pages.ogv", LivelyWithTone(4) + "-c:v libtheora -q:v 5 -c:a libvorbis -page_duration 200000");
}

std::string OggWithoutATenthOfItsPages(bool soundOnly)
{
    const std::string bytes = ReadAll(OggOfSmallPages());
    std::vector<size_t> pages;
    for (size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 4))
        pages.push_back(at);
    pages.push_back(bytes.size());
    // The serial number of each page's stream; the sound's is the one the last page bears.
    const auto serial = [&](size_t page) { return bytes.substr(pages[page] + 14, 4); };
    const std::string sound = serial(pages.size() - 2);
    std::string kept;
    int counted = 0;
    for (size_t page = 0; page + 1 < pages.size(); ++page) {
        const bool middle = page >= 8 && page + 4 < pages.size();
        if (middle && (!soundOnly || serial(page) == sound) && ++counted % 10 == 0)
            continue;
        kept += bytes.substr(pages[page], pages[page + 1] - pages[page]);
    }
    const std::string file = test_media::Folder() + (soundOnly ? "/a tenth of its sound's pages removed.ogv"
                                                               : "/a tenth of its pages removed.ogv");
    WriteAll(file, kept);
    return file;
}

// Four seconds of MPEG-2 and MP2 in a transport stream, and a copy without the sound's packets of a fifth
// of the file, from its middle on.
std::string Broadcast()
{
    return test_media::Generated("broadcast.ts", LivelyWithTone(4) + "-c:v mpeg2video -b:v 1500k -c:a mp2");
}

std::string TransportStreamWithoutSomeOfItsSound()
{
    const std::string bytes = ReadAll(Broadcast());
    const std::vector<real_media::TransportPacket> packets = real_media::TransportPackets(bytes);
    std::string kept;
    for (size_t packet = 0; packet < packets.size(); ++packet) {
        if (!packets[packet].Sound || packet < packets.size() * 2 / 5 || packet >= packets.size() * 3 / 5)
            kept += packets[packet].Bytes;
    }
    const std::string file = test_media::Folder() + "/some sound packets removed.ts";
    WriteAll(file, kept);
    return file;
}

// A copy of the MP4 or QuickTime clip whose table of sample sizes lists 25 of its pictures, from the one of
// that number on, as empty; the table of its first track, its pictures', lists that many.
std::string WithPicturesOfNoSize(const std::string& clip, uint32_t listed, size_t from,
                                 const std::string& name)
{
    std::string bytes = ReadAll(clip);
    const size_t table = bytes.find("stsz");
    EXPECT_EQ(BigEndian(bytes, table + 12, 4), listed);
    bytes.replace(table + 16 + 4 * from, 4 * 25, 4 * 25, '\0');
    const std::string file = test_media::Folder() + "/" + name;
    WriteAll(file, bytes);
    return file;
}

// Four seconds of H.264 in pictures of a second between key pictures and AAC, as a phone records them, in
// MP4 or QuickTime, and a copy whose table of sample sizes lists the second second's 25 pictures as empty:
// the reader hands none of them on.
std::string PhoneClipWithoutASecondOfPictures(const std::string& extension)
{
    const std::string clip = test_media::Generated(
        "phone gop 25." + extension,
        LivelyWithTone(4) + "-c:v libx264 -g 25 -keyint_min 25 -sc_threshold 0 -c:a aac");
    return WithPicturesOfNoSize(clip, 100, 25, "25 pictures of no size." + extension);
}

// Ten seconds of MPEG-4 pictures at 25 fps, each a key picture, with AAC sound in MP4 or PCM sound in
// QuickTime, and a copy whose table of sample sizes lists the 25 pictures from 40 % of it on as empty: the
// reader hands them on empty, and no decoder needs them for a later picture, so nothing complains.
std::string IntraClipWithoutASecondOfPictures(const std::string& extension)
{
    const std::string clip = test_media::Generated("intra 10 s." + extension,
                                                   LivelyWithTone(10) + "-c:v mpeg4 -g 1 -q:v 4 " +
                                                       (extension == "mov" ? "-c:a pcm_s16le" : "-c:a aac"));
    return WithPicturesOfNoSize(clip, 250, 100, "25 intra pictures of no size." + extension);
}

} // namespace

// A reader that stops at a picture tag whose header is overwritten, a third or three fifths into a Flash
// Video file, says nothing, and what the library reads of the file's streams stops there too: the row says
// that the input was damaged or cut short, and how much came out of what the file declares. The output holds
// the pictures a whole decode of the input finds, a part of the file whole's. A healthy file whose metadata
// states a little more than its tags hold is Done, its pictures whole.
TEST_F(RealMediaRun, AReaderThatStopsEarlyIsFound)
{
    const std::string whole = FlashVideoOfACamera();
    const auto form = [](const std::string& name) {
        for (const real_media::Format& form : real_media::EveryOutputForm())
            if (form.Name == name)
                return form;
        return real_media::Format{};
    };
    for (const auto& [percent, into] : {std::pair(30, form("Xvid")), std::pair(60, form("MPEG-2"))}) {
        const std::string clip = FlashVideoStoppingAt(percent);
        ASSERT_EQ(DecoderErrors(clip), "");
        ASSERT_LT(DecodedPictures(clip), DecodedPictures(whole) * (percent + 20) / 100);
        const std::string name = into.Name + (" stops at " + std::to_string(percent) + ".flv");
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, clip, into.Set), "Done - input damaged or cut short")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(Logged(host, "Damaged input: the input's reader stopped after "))
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(Logged(host, " of the 4.0")) << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(into.Extension).string();
        // Every picture a whole decode of the copy finds (held on while its sound plays), a part of the
        // file's.
        EXPECT_GE(DecodedPictures(output), DecodedPictures(clip) - 1);
        EXPECT_LT(DecodedPictures(output), DecodedPictures(whole) * (percent + 20) / 100);
    }
    const std::string statingMore = FlashVideoStatingALittleMore();
    ASSERT_NEAR(real_media::Seconds(statingMore), 4.4, 0.01);
    FakeRunHost host;
    EXPECT_EQ(ConvertAlone(host, "stating more.flv", statingMore, form("H.264").Set), "Done")
        << ::testing::PrintToString(host.LogLines);
    EXPECT_NEAR(DecodedPictures(Dir + "/stating more.avi"), DecodedPictures(whole), 1);
}

// Pictures and sound lost in the middle of a file without a word from the encoder, which fills the gap with
// the picture before and silence: a tenth of an Ogg file's pages removed (of both streams, or of the sound
// only), a second of a Flash Video file's tags, a fifth of a transport stream's sound packets, and a second
// of a phone clip's pictures listed empty in its table of sample sizes (MP4 and QuickTime). Each row says
// that the input was damaged, naming what the encoder took as a whole decode of the input finds it, against
// what the file states. Healthy files of uneven timing are Done, their outputs whole: a phone clip of
// variable rate with a pause and B-pictures, one cut by an edit list, one whose sound begins half a second
// late, and the Ogg file and the transport stream whole (held pictures are tried with every form elsewhere).
TEST_F(RealMediaRun, LossesNothingReportsAreFoundByWhatTheFileStates)
{
    std::vector<real_media::Format> forms = real_media::CommonOutputForms();
    std::erase_if(forms, [](const real_media::Format& form) { return std::string(form.Name) == "copy"; });
    size_t formNo = 0;
    struct Damaged
    {
        std::string Clip;
        const char* Logged;
    };
    const Damaged damaged[] = {
        {OggWithoutATenthOfItsPages(false), " of sound"},
        {OggWithoutATenthOfItsPages(true), " of sound"},
        {FlashVideoWithoutASecondOfTags(), " of sound"},
        {TransportStreamWithoutSomeOfItsSound(), " of sound"},
        {PhoneClipWithoutASecondOfPictures("mp4"), "the encoder took 75 of the 100 pictures"},
        {PhoneClipWithoutASecondOfPictures("mov"), "the encoder took 75 of the 100 pictures"},
    };
    for (const Damaged& c : damaged) {
        const real_media::Format& form = forms[formNo++ % forms.size()];
        const std::string name = form.Name + (" " + fs::path(c.Clip).filename().string());
        SCOPED_TRACE(name);
        ASSERT_EQ(DecoderErrors(c.Clip), "");
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, c.Clip, form.Set), "Done - input damaged or cut short")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(Logged(host, c.Logged)) << ::testing::PrintToString(host.LogLines);
        // The sound the encoder took, as the record names it, is what a whole decode of the input finds.
        if (std::string(c.Logged) == " of sound") {
            char took[16];
            std::snprintf(took, sizeof took, "took %.2f s", DecodedSoundSeconds(c.Clip));
            EXPECT_TRUE(Logged(host, took)) << took << ::testing::PrintToString(host.LogLines);
        }
    }
    const std::string sine = " -f lavfi -i sine=frequency=440:sample_rate=48000 ";
    const std::string lively = "-i " + Quote(test_media::LivelyClip(160, 120, "30", 4));
    const std::string phone = test_media::Generated(
        "phone variable rate.mp4", lively + sine +
                                       "-t 4 -vf \"select='not(between(t,1.5,2.2))'\" -fps_mode vfr "
                                       "-c:v libx264 -c:a aac");
    const std::string healthy[] = {
        phone,
        test_media::Generated("cut by an edit list.mp4", "-ss 1.3 -i " + Quote(phone) + " -c copy"),
        test_media::Generated("sound half a second late.mp4",
                              lively + " -itsoffset 0.5" + sine +
                                  "-t 4 -map 0:v -map 1:a -c:v libx264 -c:a aac"),
        OggOfSmallPages(),
        Broadcast(),
    };
    for (const std::string& clip : healthy) {
        const real_media::Format& form = forms[formNo++ % forms.size()];
        const std::string name = form.Name + (" " + fs::path(clip).filename().string());
        SCOPED_TRACE(name);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, clip, form.Set), "Done")
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(form.Extension).string();
        EXPECT_GE(DecodedSoundSeconds(output), DecodedSoundSeconds(clip) - 0.1);
        EXPECT_GE(real_media::Seconds(output), real_media::Seconds(clip) - 0.1);
    }
}

// A second of an intra-coded clip's pictures listed empty in its table of sample sizes (MP4 with AAC sound,
// QuickTime with PCM sound): the reader hands the empty packets on without a word, and the decoder makes no
// picture of them. Into AVI the row says that the input was damaged, naming the pictures a whole decode of
// the input finds against the 250 the table lists; the output holds those pictures, held over the gap, and
// the whole sound.
TEST_F(RealMediaRun, PicturesListedEmptyInAnIntraCodedClipAreFound)
{
    for (const std::string& clip :
         {IntraClipWithoutASecondOfPictures("mp4"), IntraClipWithoutASecondOfPictures("mov")}) {
        const std::string extension = fs::path(clip).extension().string();
        const std::string name = "Xvid intra " + extension.substr(1) + extension;
        SCOPED_TRACE(name);
        ASSERT_EQ(DecoderErrors(clip), "");
        ASSERT_EQ(Probe(clip, "stream=nb_frames -select_streams v"), "250\n");
        ASSERT_EQ(DecodedPictures(clip), 225);
        FakeRunHost host;
        EXPECT_EQ(ConvertAlone(host, name, clip, real_media::EveryOutputForm()[0].Set),
                  "Done - input damaged or cut short")
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(Logged(host, "the encoder took " + std::to_string(DecodedPictures(clip)) +
                                     " of the 250 pictures"))
            << ::testing::PrintToString(host.LogLines);
        const std::string output = (fs::path(Dir) / name).replace_extension(".avi").string();
        EXPECT_NEAR(DecodedPictures(output), 250, 1);
        EXPECT_GE(DecodedSoundSeconds(output), DecodedSoundSeconds(clip) - 0.1);
    }
}
