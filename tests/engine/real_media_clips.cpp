/*
 * Makes the media clips the engine's tests convert. Healthy clips come from ffmpeg through
 * test_media::Generated; damaged ones are mostly byte edits of those. An edit reads the clip into
 * a string, finds its spot by a container's markers or by positions ffprobe gives, changes the
 * bytes and writes a new file in the test folder, whose path is returned. Zeroing and overwriting
 * keep the file's length, so sizes and offsets stored elsewhere in it still hold. The searches
 * lean on the ffmpeg options that made the clip, so the two have to change together. A failed
 * EXPECT is recorded, but the function goes on.
 */
#include "real_media_clips.h"

#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace real_media_clips {

namespace {

// Goes from the last byte down, so that the first ends up lowest: 34 12 00 00 gives 0x1234. The
// result holds 32 bits, so size may be 4 at most.
uint32_t LittleEndian(const std::string& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

using real_media::Probe;
using real_media::WriteAll;
using real_media::Zeroed;
using test_media::Capture;
using test_media::Quote;
using test_media::ReadAll;

std::string WebmStoppingAtZeros()
{
    const std::string clip = test_media::Generated(
        "vp8 vorbis.webm", "-i " + Quote(test_media::LivelyClip(320, 240, "24", 9)) +
                               " -f lavfi -i sine=frequency=440:sample_rate=44100 -t 8.1 -c:v libvpx "
                               "-b:v 400k -c:a libvorbis");
    const std::string bytes = ReadAll(clip);
    // These four bytes are Matroska's identifier of a cluster. The zeroes start halfway from the
    // last one to the file's end: a cluster at 300,000 in a file of 340,000 bytes is hit at
    // 320,000. At least 8,192 bytes must follow that point, or the replacement would lengthen the
    // file.
    const size_t lastCluster = bytes.rfind("\x1F\x43\xB6\x75");
    EXPECT_NE(lastCluster, std::string::npos);
    // Its middle holds the headers of blocks, not only a keyframe's data.
    return Zeroed(clip, "zeroed block.webm", (lastCluster + bytes.size()) / 2, 8192);
}

std::string PalDvdTitle()
{
    // The I-frame distance (-g 12), the rate and the length settle which picture
    // Mpeg2WithAZeroedIFrame damages; its count of I-frames and its index have to follow any
    // change here.
    return test_media::Generated("pal.mpg", "-i " + Quote(test_media::LivelyClip(720, 576, "25", 6)) +
                                                " -f lavfi -i sine=frequency=440:sample_rate=48000 -t 6 -c:v "
                                                "mpeg2video -b:v 5000k -g 12 -c:a mp2 -f vob");
}

std::string Mpeg2WithAZeroedIFrame()
{
    const std::string clip = PalDvdTitle();
    // "pkt_pos=2914318|pict_type=I" for each picture; the I-frames come every 12 pictures.
    std::istringstream frames(
        Capture("ffprobe -v error -select_streams v -show_entries frame=pkt_pos,pict_type "
                "-of compact=p=0 " +
                Quote(clip)));
    std::vector<size_t> iFrames;
    // The number is read from behind "pkt_pos=" and ends by itself at the '|' before the picture's
    // type.
    for (std::string line; std::getline(frames, line);)
        if (line.find("pict_type=I") != std::string::npos)
            iFrames.push_back(std::stoul(line.substr(line.find("pkt_pos=") + 8)));
    EXPECT_EQ(iFrames.size(), 13u);
    // Six seconds at 25 fps are 150 pictures, with I-frames at 0, 12, ... 144, thirteen in all.
    // Index 11 is picture 132, at 132 / 25 = 5.28 s. at() throws if the list is too short, as the
    // EXPECT above would not stop the function.
    const size_t position = iFrames.at(11);
    constexpr size_t PackSize = 2048;
    std::string bytes = ReadAll(clip);
    int videoPackets = 0;
    // Packs are 2,048 bytes long and start at multiples of that, so the position is rounded down
    // to its pack: 2914318 becomes 2914304, the 14 bytes between being the pack's header. The walk
    // ends after six video packets.
    for (size_t pack = position - position % PackSize; pack + PackSize <= bytes.size() && videoPackets < 6;
         pack += PackSize) {
        // The start code of a video packet; its length is given because the literal begins with
        // zero bytes. The search may run on into a later pack or find nothing, and either way the
        // test below passes this pack over uncounted. The first two video packets are counted but
        // left whole, so the third to the sixth are zeroed.
        const size_t header = bytes.find(std::string("\0\0\1\xE0", 4), pack);
        if (header >= pack + PackSize || ++videoPackets < 3)
            continue;
        // Nine fixed bytes, the last of which gives the length of the optional fields after them:
        // with 10 there, the payload begins 19 bytes in. The header stays whole so that the packet
        // is still recognized and its payload reaches the decoder.
        const size_t payload = header + 9 + static_cast<unsigned char>(bytes[header + 8]);
        bytes.replace(payload, pack + PackSize - payload, pack + PackSize - payload, '\0');
    }
    const std::string file = test_media::Folder() + "/zeroed I-frame.mpg";
    WriteAll(file, bytes);
    return file;
}

std::string TransportStreamWithSoundFramesDamaged()
{
    const std::string clip = test_media::Generated(
        "mpeg2 aac.ts", "-i " + Quote(test_media::LivelyClip(320, 240, "25", 4)) +
                            " -f lavfi -i sine=frequency=440:sample_rate=48000 -t 4 -c:v mpeg2video -q:v 5 "
                            "-c:a aac -b:a 128k -threads 1");
    std::string bytes = ReadAll(clip);
    const std::vector<real_media::TransportPacket> packets = real_media::TransportPackets(bytes);
    size_t counted = 0;
    for (size_t i = packets.size() / 3; i < packets.size(); ++i) {
        const real_media::TransportPacket& p = packets[i];
        // The counter moves only for sound packets that open nothing, since the tests before it
        // cut the expression short. The 6th, 12th, 18th of those are damaged.
        if (!p.Sound || p.Opens || ++counted % 6 != 0)
            continue;
        // The packet's view points into this same string, so the difference of the pointers is its
        // offset in the file. The writes below never resize the string, which would leave the
        // views dangling.
        const size_t at = static_cast<size_t>(p.Bytes.data() - bytes.data());
        // A packet has four header bytes and, where bit 0x20 is set, an adaptation field led by
        // its length byte: a length of 7 puts the payload at 4 + 1 + 7 = 12.
        const size_t payload = 4 + ((p.Bytes[3] & 0x20) ? 1 + static_cast<unsigned char>(p.Bytes[4]) : 0);
        // A fixed pattern, the same on every run: 59, 226, 142 and so on, each below 251.
        for (size_t k = payload; k < p.Bytes.size(); ++k)
            bytes[at + k] = static_cast<char>(((k - payload) * 167 + 59) % 251);
    }
    // More than 60 counted packets mean at least ten damaged ones.
    EXPECT_GT(counted, 60u);
    const std::string file = test_media::Folder() + "/sound frames damaged.ts";
    WriteAll(file, bytes);
    return file;
}

std::string AviWithAc3CutAtBothEnds()
{
    // 270 pictures at 24000/1001 a second last 11.26 s, a little less than the 11.3 s of sound.
    const std::string video = test_media::Generated(
        "asp.avi", "-r 24000/1001 -i " + Quote(test_media::LivelyClip(320, 240, "24", 12)) +
                       " -frames:v 270 -c:v mpeg4 -vtag XVID -q:v 4");
    const std::string sound = test_media::Generated(
        "tone 11.3s.ac3",
        "-f lavfi -i sine=frequency=440:sample_rate=48000 -t 11.3 -ac 2 -c:a ac3 -b:a 192k");
    const std::string frames = ReadAll(sound);
    const std::string cut = test_media::Folder() + "/cut at both ends.ac3";
    // Drops 300 bytes in front and 7 at the end, hence 307. An AC-3 frame at 192 kbit/s and 48 kHz
    // has 768 bytes, so the first keeps its last 468 and the final one its first 761. The streams
    // are then copied, as encoding the sound anew would write whole frames again.
    WriteAll(cut, frames.substr(300, frames.size() - 307));
    return test_media::Generated("asp ac3.avi", "-i " + Quote(video) + " -f ac3 -i " + Quote(cut) +
                                                    " -map 0:v -map 1:a -c copy");
}

std::string AviCutAtAChunk()
{
    const std::string whole = AviWithAc3CutAtBothEnds();
    const std::string bytes = ReadAll(whole);
    std::istringstream positions(Probe(whole, "packet=pos"));
    size_t chunk = 0;
    // The condition does all the work: it leaves in chunk the first packet position at or past 60
    // % of the file.
    while (positions >> chunk && chunk < bytes.size() * 6 / 10) {
    }
    const std::string file = test_media::Folder() + "/cut at a chunk.avi";
    WriteAll(file, bytes.substr(0, chunk - 8)); // before the chunk's identifier and size
    return file;
}

std::string AviWithASoundFrameZeroedInItsMiddle()
{
    const std::string clip = test_media::Generated(
        "h264 aac.avi", "-i " + Quote(test_media::LivelyClip(320, 240, "25", 9)) +
                            " -f lavfi -i sine=frequency=440:sample_rate=44100 -t 8.4 -c:v libx264 -c:a aac");
    std::string bytes = ReadAll(clip);
    const size_t index = bytes.rfind("idx1");
    // The first sound chunk past a third of the file. The index at the file's end repeats the
    // chunks' identifiers, so the match must lie before it to be a real chunk.
    size_t chunk = bytes.find("01wb", bytes.size() / 3);
    EXPECT_LT(chunk, index);
    // The low two bytes of the chunk's size, lowest first: 74 01 is 0x174, or 372 bytes. This
    // holds for chunks under 65,536 bytes. The identifier and size are left as they are, so that
    // the demuxer still hands the zeroed frame on.
    const size_t size = static_cast<unsigned char>(bytes[chunk + 4]) |
                        static_cast<size_t>(static_cast<unsigned char>(bytes[chunk + 5])) << 8;
    bytes.replace(chunk + 8, size, size, '\0');
    const std::string file = test_media::Folder() + "/zeroed sound frame.avi";
    WriteAll(file, bytes);
    return file;
}

std::string Mp3OfEstimatedLength()
{
    // eval=frame has the volume worked out again for each frame; worked out once, it could not
    // rise after five seconds. The quiet start takes few bits at variable bitrate, which is what
    // misleads an estimate made from the first frames.
    return test_media::Generated(
        "vbr without header.mp3",
        "-f lavfi -i " + Quote("sine=frequency=440:duration=10,volume='if(lt(t,5),0.01,1)':eval=frame") +
            " -c:a libmp3lame -q:a 2 -write_xing 0");
}

std::string OggScreencast()
{
    return test_media::Generated("screencast.ogv",
                                 "-i " + Quote(test_media::LivelyClip(160, 120, "15", 4)) +
                                     " -f lavfi -i sine=frequency=440:sample_rate=44100 -t 4 -c:v libtheora "
                                     "-q:v 5 -c:a libvorbis");
}

std::string OggWithAZeroedPage()
{
    const std::string clip = OggScreencast();
    const std::string bytes = ReadAll(clip);
    std::vector<size_t> pages;
    for (size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 4))
        pages.push_back(at);
    EXPECT_GT(pages.size(), 4u);
    const size_t page = pages[pages.size() / 2];
    // Byte 26 counts the entries of the segment table that follows the 27 header bytes: with 10 of
    // them the body begins at 37. The header keeps its old checksum, which the zeroed body no
    // longer matches. The body ends where the next page starts, so at least three pages are
    // needed.
    const size_t body = page + 27 + static_cast<unsigned char>(bytes[page + 26]); // past the segment table
    return Zeroed(clip, "zeroed page.ogv", body, pages[pages.size() / 2 + 1] - body);
}

namespace {

// The checksum of an Ogg page: its bytes with the checksum's own four zeroed, divided by the polynomial
// 0x04C11DB7 most significant bit first.
uint32_t OggChecksum(const std::string& page)
{
    // Starts from zero and has no final inversion. Each byte enters at the top and is shifted out
    // over eight steps: a lone 0x01 reaches the top bit after seven, and the eighth leaves
    // 0x04C11DB7. As bytes 22 to 25 count as zero, a page can be passed with its old checksum
    // still in it.
    uint32_t sum = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        sum ^= static_cast<uint32_t>(i >= 22 && i < 26 ? 0 : static_cast<unsigned char>(page[i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            sum = sum & 0x80000000u ? sum << 1 ^ 0x04C11DB7u : sum << 1;
    }
    return sum;
}

} // namespace

std::string OggWithUndecodableSound(int seconds)
{
    const std::string name = "undecodable sound " + std::to_string(seconds) + " s.ogv";
    const std::string file = test_media::Folder() + "/" + name;
    // A file made earlier in this folder is used again; the length in its name keeps the different
    // lengths apart.
    if (fs::exists(file))
        return file;
    const std::string whole = test_media::Generated(
        "whole " + name, "-i " + Quote(test_media::LivelyClip(160, 120, "10", 2)) +
                             " -f lavfi -i sine=frequency=440:sample_rate=44100 -t " +
                             std::to_string(seconds) + " -c:v libtheora -q:v 5 -c:a flac -frame_size 1152");
    std::string bytes = ReadAll(whole);
    std::optional<uint32_t> flac; // the serial number of the sound's pages
    long damaged = 0;
    for (size_t page = bytes.find("OggS"); page != std::string::npos; page = bytes.find("OggS", page + 4)) {
        const uint32_t serial = LittleEndian(bytes, page + 14, 4);
        const size_t segments = static_cast<unsigned char>(bytes[page + 26]);
        size_t body = page + 27 + segments;
        // The sound's stream is known by its first packet, which begins with 0x7F and "FLAC". The
        // literal is split because the F would otherwise be read as another digit of the
        // hexadecimal escape.
        if (!flac && bytes.compare(body, 5,
                                   "\x7F"
                                   "FLAC") == 0)
            flac = serial;
        // Starts as the header and segment table, and grows by each segment to the whole page's
        // length, which the checksum must cover.
        size_t size = body - page;
        // A packet begins at the page's first segment unless it goes on from the page before, and after
        // every segment shorter than 255 bytes. A frame's header begins with its sync code, 0xFF 0xF8.
        bool begins = (bytes[page + 5] & 1) == 0;
        // Segments of 255, 255 and 90 bytes make one packet of 600, and the next segment begins
        // another. The flag is set anew for every page, as pages of both streams alternate.
        for (size_t i = 0; i < segments; ++i) {
            const size_t lacing = static_cast<unsigned char>(bytes[page + 27 + i]);
            if (flac && serial == *flac && begins && lacing > 6 && bytes[body] == '\xFF') {
                // The exclusive or changes the byte whatever it held, so the header's own checksum
                // no longer fits. The segment has more than six bytes, so the byte lies inside it.
                bytes[body + 4] = static_cast<char>(bytes[body + 4] ^ 0x55);
                ++damaged;
            }
            begins = lacing < 255;
            body += lacing;
            size += lacing;
        }
        // Has to come after the damage: with the old checksum the reader would drop the page, and
        // the decoder would never meet the frames. It is stored lowest byte first, 0x04C11DB7 as
        // B7 1D C1 04.
        const uint32_t sum = OggChecksum(bytes.substr(page, size));
        for (size_t i = 0; i < 4; ++i)
            bytes[page + 22 + i] = static_cast<char>(sum >> (8 * i));
    }
    // 44,100 samples a second in frames of 1,152 make about 38 frames a second, so 30 leaves some
    // margin.
    EXPECT_GT(damaged, 30 * seconds);
    WriteAll(file, bytes);
    return file;
}

std::string MjpegClip()
{
    return test_media::Generated(
        "camera mjpeg.avi", "-i " + Quote(test_media::LivelyClip(160, 120, "10", 2)) + " -c:v mjpeg -q:v 3");
}

namespace {

// Where the picture of the motion JPEG clip whose chunk begins at the offset lies: its data's offset and
// size.
std::pair<size_t, size_t> Picture(const std::string& bytes, size_t chunk)
{
    EXPECT_NE(chunk, std::string::npos);
    const size_t size = static_cast<unsigned char>(bytes[chunk + 4]) |
                        static_cast<size_t>(static_cast<unsigned char>(bytes[chunk + 5])) << 8;
    return {chunk + 8, size};
}

std::pair<size_t, size_t> MiddlePicture(const std::string& bytes)
{
    return Picture(bytes, bytes.find("00dc", bytes.size() / 2));
}

// The picture before the last, its chunk found back from the file's index.
std::pair<size_t, size_t> SecondToLastPicture(const std::string& bytes)
{
    // The search back starts at the index, whose entries repeat "00dc". The next one starts a byte
    // before the chunk found, since rfind also accepts a match at its starting position.
    const size_t last = bytes.rfind("00dc", bytes.rfind("idx1"));
    return Picture(bytes, bytes.rfind("00dc", last - 1));
}

} // namespace

std::string MjpegWithADamagedPicture()
{
    const auto [data, size] = MiddlePicture(ReadAll(MjpegClip()));
    // In a picture of 3,000 bytes this zeroes bytes 1,500 to 1,699. The picture needs at least 400
    // bytes for the damage to stay inside it.
    return Zeroed(MjpegClip(), "damaged picture.avi", data + size / 2, 200);
}

namespace {

// The motion JPEG clip with the last bytes of a picture zeroed: its end marker, and what came before it.
std::string MjpegWithAPicturesEndLost(const std::string& name, std::pair<size_t, size_t> picture, size_t lost)
{
    // Counted back from the picture's end: with 3,000 bytes and 300 lost, bytes 2,700 to 2,999 are
    // zeroed. The 2 used for the second-to-last picture covers just a JPEG's two-byte end marker.
    // More than the picture's size would reach into what lies before it.
    const auto [data, size] = picture;
    return Zeroed(MjpegClip(), name, data + size - lost, lost);
}

} // namespace

std::string MjpegWithAPicturesEndLost()
{
    return MjpegWithAPicturesEndLost("picture's end lost.avi", MiddlePicture(ReadAll(MjpegClip())), 300);
}

std::string MjpegWithTheSecondToLastPicturesEndLost()
{
    return MjpegWithAPicturesEndLost("second-to-last picture's end lost.avi",
                                     SecondToLastPicture(ReadAll(MjpegClip())), 2);
}

std::string FlashVideoWithItsHeaderZeroed()
{
    const std::string clip = real_media::FlashVideo();
    // The name has ten bytes, so it stays readable and the zeroes begin 30 bytes after it.
    return Zeroed(clip, "header zeroed.flv", ReadAll(clip).find("onMetaData") + 40, 1000);
}

std::string WaveTone()
{
    return test_media::Generated("tone.wav",
                                 "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=0.525 "
                                 "-c:a pcm_s16le");
}

std::string FloatWaveTone()
{
    std::string bytes = ReadAll(test_media::Generated(
        "tone float.wav", "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=0.525 -c:a pcm_f32le"));
    // Skips the chunk's identifier and size to the two-byte format tag, 0xFFFE for the extensible
    // form, stored lowest byte first. Tag 3 is IEEE float. The replacement has the same length, so
    // nothing after it moves.
    const size_t format = bytes.find("fmt ") + 8;
    EXPECT_EQ(bytes.substr(format, 2), "\xFE\xFF");
    bytes.replace(format, 2, std::string("\x03\x00", 2));
    const std::string file = test_media::Folder() + "/tone ieee float.wav";
    WriteAll(file, bytes);
    return file;
}

// keptBytes counts sample data alone: 16,384 bytes of the float tone are 4,096 samples, 0.186 s at
// 22,050 Hz. The name does not tell the length, so a second cut of the same tone replaces the
// first.
std::string WaveCutShort(const std::string& tone, size_t keptBytes)
{
    const std::string bytes = ReadAll(tone);
    const size_t data = bytes.find("data") + 8;
    const std::string file = test_media::Folder() + "/cut short " + fs::path(tone).filename().string();
    WriteAll(file, bytes.substr(0, data + keptBytes));
    return file;
}

std::string SoundStoppingEarlyStoredShort()
{
    const std::string sound = test_media::Generated(
        "tone 1s.ac3", "-f lavfi -i sine=frequency=440:sample_rate=48000 -t 1 -ac 2 -c:a ac3 -b:a 192k");
    const std::string frames = ReadAll(sound);
    const std::string cut = test_media::Folder() + "/last frame short.ac3";
    // Takes 7 bytes off the last AC-3 frame, 761 of its 768 staying. The sound is copied into the
    // Matroska file, as an encoder would write a whole frame in its place.
    WriteAll(cut, frames.substr(0, frames.size() - 7));
    return test_media::Generated("sound stops early.mkv",
                                 "-i " + Quote(test_media::LivelyClip(160, 120, "25", 2)) + " -f ac3 -i " +
                                     Quote(cut) + " -map 0:v -map 1:a -c:v mpeg4 -q:v 4 -c:a copy");
}

std::string AviClip()
{
    return test_media::Generated("25 fps.avi", "-i " + Quote(test_media::LivelyClip(160, 120, "25", 2)) +
                                                   " -c:v mpeg4 -q:v 4");
}

std::string AviLosingTwoPictures()
{
    std::string bytes = ReadAll(AviClip());
    size_t chunk = bytes.find("00dc", bytes.size() / 2);
    for (int lost = 0; lost < 2; ++lost) {
        const size_t size = static_cast<unsigned char>(bytes[chunk + 4]) |
                            static_cast<size_t>(static_cast<unsigned char>(bytes[chunk + 5])) << 8;
        // Chunks are padded to an even length: one of 1,001 bytes at offset 0 is followed by the
        // next at 8 + 1,001 + 1 = 1,010. The size has to be read before the header holding it is
        // zeroed. The picture's data stays, so the file keeps its length.
        const size_t next = chunk + 8 + size + size % 2;
        bytes.replace(chunk, 8, 8, '\0');
        chunk = next;
    }
    const std::string file = test_media::Folder() + "/two pictures lost.avi";
    WriteAll(file, bytes);
    return file;
}

} // namespace real_media_clips
