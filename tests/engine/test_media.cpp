/*
 * Makes the media files the tests work on by running ffmpeg through the shell, and offers the
 * helpers for quoting, running commands and temporary folders that this takes. The clips go into
 * one temporary folder, created at first use and removed when the process ends. A file's name is
 * its key there: the first request generates it and later ones get the same path. Where ffmpeg's
 * output is not enough, the bytes are rewritten here, as with held Theora pictures and uncoded
 * MPEG-4 ones.
 */
#include "test_media.h"

#include "engine/kit/app_params.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace test_media {

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        // A single quote cannot be escaped within single quotes, so the quoting is closed, an
        // escaped quote added and the quoting opened again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string Capture(const std::string& command)
{
    std::string text;
    // Where no pipe can be opened the text stays empty, as for a command that prints nothing.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, count);
        ::pclose(pipe);
    }
    return text;
}

std::string CommandFailure(const std::string& command)
{
    // Capture gives only text, so the shell prints the exit status as the last line: "exit 0"
    // makes the result empty, and anything else returns the command with its output, errors
    // included.
    const std::string output = Capture(command + " 2>&1; echo \"exit $?\"");
    return output.ends_with("exit 0\n") ? "" : command + ": " + output;
}

std::string ReadAll(const std::string& file)
{
    // A file that cannot be opened reads as empty.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string MakeTempFolder(const std::string& prefix)
{
    // mkdtemp replaces the six X in place, so pattern holds the created folder's path afterwards.
    // An empty result means failure.
    std::string pattern = (fs::temp_directory_path() / (prefix + "_XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::string SetUpProgramFolder(const std::string& prefix)
{
    const std::string folder = MakeTempFolder(prefix);
    if (folder.empty())
        return folder;
    // The two library and program paths are set after InitAppParams, so that they stand whatever
    // it filled in.
    InitAppParams(AppParams, folder + "/program/quillmark");
    fs::create_directories(folder + "/program");
    AppParams.ffmpeg = FFmpegPath();
    AppParams.MediaInfoDll = MediaInfoLibrary();
    return folder;
}

namespace {

class TMediaFolder
{
public:
    TMediaFolder()
    {
        Path = MakeTempFolder("qm_media");
        // Without a folder the files would be written relative to the current one, so no object
        // comes into being.
        if (Path.empty()) {
            throw std::runtime_error("cannot create the test media folder");
        }
    }
    ~TMediaFolder()
    {
        // With an error code remove_all reports trouble instead of throwing, which a destructor
        // must not do.
        std::error_code error;
        fs::remove_all(Path, error);
    }

    // Generates the file once; later calls return the same path.
    std::string File(const std::string& name, const std::string& ffmpegArgs)
    {
        const std::string path = (fs::path(Path) / name).string();
        // Only the name is looked up, so each name must always come with the same arguments.
        if (!fs::exists(path)) {
            const std::string command = Quote(FFmpegPath()) + " -nostdin -hide_banner -loglevel error -y " +
                                        ffmpegArgs + " " + Quote(path);
            const int status = std::system(command.c_str());
            // This marks the running test as failed but does not stop it; the path is returned all
            // the same.
            if (status != 0 || !fs::exists(path)) {
                ADD_FAILURE() << "ffmpeg could not generate " << name;
            }
        }
        return path;
    }

    std::string Path;
};

TMediaFolder& MediaFolder()
{
    // Constructed at the first call and destroyed at the end of the process. If the constructor
    // throws, the next call tries again.
    static TMediaFolder folder;
    return folder;
}

// The space at the end lets callers append further inputs or options directly.
const char* const Tone = "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=1 ";

// An Ogg page's checksum: CRC-32 of the polynomial 0x04c11db7, unreflected, from 0, over the page with its
// checksum field zeroed.
uint32_t OggChecksum(const std::string& page)
{
    uint32_t crc = 0;
    for (const char byte : page) {
        // The unreflected CRC takes each byte in at the top. The cast to unsigned char keeps bytes
        // from 0x80 on from spreading their sign over the other bits.
        crc ^= static_cast<uint32_t>(static_cast<unsigned char>(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

uint64_t LittleEndian(const std::string& bytes, size_t at, int size)
{
    uint64_t value = 0;
    // Goes from the last byte to the first: the bytes 34 12 give 0x1234. The caller makes sure
    // that size bytes lie within the string.
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

void PutLittleEndian(std::string& bytes, size_t at, int size, uint64_t value)
{
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xff);
}

// The Ogg file with empty Theora packets (a picture held for a frame's time each) added at the end of the
// video pages that end after the given frame numbers, and at the end of the stream; the granules (each the
// number of the page's last frame: its keyframe's number, shifted, plus the frames since) follow.
std::string WithHeldPictures(const std::string& ogg, const std::map<uint64_t, int>& heldAfterFrame,
                             int heldAtEnd)
{
    std::string written;
    uint64_t theoraSerial = UINT64_MAX;
    int shift = 0;
    // The frame numbers of the original stream after which pictures were held, and how many.
    std::map<uint64_t, int> held;
    // Counts the pictures held after frames earlier than the given one. With 3 held after frame 6
    // and 3 after 12, frame 12 moves by 3 and frame 13 by 6.
    const auto heldBefore = [&held](uint64_t frame) {
        int count = 0;
        for (const auto& [after, frames] : held)
            count += after < frame ? frames : 0;
        return static_cast<uint64_t>(count);
    };
    // Each round takes one page: 27 bytes of header, as many lacing values as its last byte says,
    // and a body as long as their sum.
    for (size_t at = 0; at + 27 <= ogg.size();) {
        const size_t segments = static_cast<unsigned char>(ogg[at + 26]);
        std::string lacing = ogg.substr(at + 27, segments);
        size_t bodySize = 0;
        for (const char value : lacing)
            bodySize += static_cast<unsigned char>(value);
        std::string header = ogg.substr(at, 27);
        const std::string body = ogg.substr(at + 27 + segments, bodySize);
        at += 27 + segments + bodySize;
        // The header holds the granule in 8 bytes from offset 6 and the stream's serial number in
        // 4 from offset 14.
        const uint64_t serial = LittleEndian(header, 14, 4);
        const auto granule = static_cast<int64_t>(LittleEndian(header, 6, 8));
        // Flag 2 marks the first page of a stream. Theora's begins with its identification header,
        // a type byte followed by the name, so this is where the video's serial number is learnt.
        if ((header[5] & 2) != 0 && body.compare(1, 6, "theora") == 0) {
            theoraSerial = serial;
            // The shift is a 5-bit field across two bytes: the low two bits of byte 40 and the top
            // three of byte 41. The branch after it passes over header pages, whose granule is 0,
            // and pages where no packet ends, whose granule is -1. It also needs a last lacing
            // value below 255, since an added zero would otherwise end an unfinished packet.
            shift = (body[40] & 3) << 3 | static_cast<unsigned char>(body[41]) >> 5;
        } else if (serial == theoraSerial && granule > 0 && static_cast<unsigned char>(lacing.back()) < 255) {
            // With a shift of 6, granule 706 is 11 * 64 + 2: keyframe 11 and two frames since, so
            // the page ends with frame 13.
            const uint64_t keyframe = static_cast<uint64_t>(granule) >> shift;
            const uint64_t last = keyframe + (static_cast<uint64_t>(granule) & ((1u << shift) - 1));
            // Flag 4 marks the stream's last page. An entry for that page's last frame takes the
            // place of heldAtEnd.
            int added = (header[5] & 4) != 0 ? heldAtEnd : 0;
            if (const auto after = heldAfterFrame.find(last); after != heldAfterFrame.end())
                added = after->second;
            // With 3 pictures held after frame 6 and 3 due after 12, a page ending at frame 12
            // with keyframe 11 gets keyframe 14 and last frame 12 + 3 + 3 = 18, so its granule
            // counts 4 frames since the keyframe.
            const uint64_t shiftedKeyframe = keyframe + heldBefore(keyframe);
            const uint64_t shiftedLast = last + heldBefore(last + 1) + static_cast<uint64_t>(added);
            // Noted only after the new numbers are computed, or this page's own pictures would
            // count twice.
            held[last] = added;
            // A lacing value of 0 is an empty packet, so the body needs no bytes for it.
            lacing.append(static_cast<size_t>(added), '\0');
            PutLittleEndian(header, 6, 8, shiftedKeyframe << shift | (shiftedLast - shiftedKeyframe));
        }
        // The count is a single byte, so a page has room for 255 lacing values, the added ones
        // included.
        header[26] = static_cast<char>(lacing.size());
        std::string page = header + lacing + body;
        // The checksum is computed over a zeroed field, so the old one has to go first.
        PutLittleEndian(page, 22, 4, 0);
        PutLittleEndian(page, 22, 4, OggChecksum(page));
        written += page;
    }
    return written;
}

// An MPEG-4 picture's start code ("VOP"), and the bits of a picture's header after it.
const std::string PictureStart("\0\0\1\xB6", 4);

class TBits
{
public:
    explicit TBits(std::string_view bytes) : FBytes(bytes) {}
    int Next()
    {
        // Bits come from the highest of each byte down: position 9 is the second-highest bit of
        // the second byte. Callers must stay within the bytes given.
        const int bit = static_cast<unsigned char>(FBytes[FAt / 8]) >> (7 - FAt % 8) & 1;
        ++FAt;
        return bit;
    }

private:
    std::string_view FBytes;
    size_t FAt = 0;
};

// An uncoded P-picture at the time of the picture given (a stream whose time increments take 15 bits, as
// at 30000/1001 fps): its type (01), no second passed (0), a marker, the time, a marker, "not coded" (0),
// and the stuffing to the byte (0, then ones).
std::string UncodedPictureAfter(std::string_view picture)
{
    // The picture must begin with its start code, which is skipped without being compared.
    TBits header(picture.substr(PictureStart.size()));
    // These two bits are the picture's type, which the new picture does not take over.
    header.Next();
    header.Next();
    // One bit of 1 stands for each second passed; the loop also consumes the 0 that ends them.
    while (header.Next() == 1) {
    }
    header.Next();
    std::vector<int> bits = {0, 1, 0, 1};
    for (int i = 0; i < 15; ++i)
        bits.push_back(header.Next());
    // After the marker and the "not coded" bit comes the stuffing's 0. That makes 22 bits, and two
    // ones fill them to 24: three bytes after the start code.
    bits.insert(bits.end(), {1, 0, 0});
    while (bits.size() % 8 != 0)
        bits.push_back(1);
    std::string bytes = PictureStart;
    for (size_t at = 0; at < bits.size(); at += 8) {
        int byte = 0;
        for (size_t i = at; i < at + 8; ++i)
            byte = byte << 1 | bits[i];
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

} // namespace

std::string FFmpegPath()
{
    return "/usr/bin/ffmpeg";
}

std::string MediaInfoLibrary()
{
    return "libmediainfo.so.0";
}

std::string Folder()
{
    return MediaFolder().Path;
}

std::string VideoWithThreeAudio()
{
    // The tones are inputs 1 to 3. Without the explicit maps ffmpeg would choose a single audio
    // stream.
    return MediaFolder().File("three_audio.mkv",
                              std::string("-f lavfi -i testsrc=size=64x48:rate=25:duration=1 ") + Tone +
                                  Tone + Tone +
                                  "-map 0:v -map 1:a -map 2:a -map 3:a -c:v mpeg4 -c:a mp2 -ac 1 "
                                  "-metadata:s:a:0 language=eng -metadata:s:a:1 language=ger "
                                  "-metadata:s:a:2 language=fre");
}

std::string AudioOnly()
{
    return MediaFolder().File("audio_only.m4a", std::string(Tone) + "-c:a aac -b:a 48k");
}

std::string OddDimensions()
{
    // An odd width or height needs yuv444p, as 4:2:0 halves the colour planes and x264 refuses
    // such sizes there.
    return MediaFolder().File("odd.mp4", "-f lavfi -i testsrc=size=33x17:rate=10:duration=1 "
                                         "-c:v libx264 -preset ultrafast -pix_fmt yuv444p");
}

std::string Interlaced()
{
    // The flags make the encoder use interlaced motion estimation and transform, and -top 1 puts
    // the top field first.
    return MediaFolder().File("interlaced.ts",
                              std::string("-f lavfi -i testsrc=size=64x48:rate=25:duration=1 ") + Tone +
                                  "-c:v mpeg2video -flags +ilme+ildct -top 1 -c:a mp2");
}

std::string TwoSecondClip()
{
    return MediaFolder().File("two_seconds.mp4",
                              "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 "
                              "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=2 "
                              "-c:v mpeg4 -c:a aac -b:a 64k -shortest");
}

std::string TwoSecondVgaClip()
{
    return MediaFolder().File("two_seconds_vga.mp4",
                              "-f lavfi -i testsrc=size=640x480:rate=25:duration=2 "
                              "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=2 "
                              "-c:v mpeg4 -c:a aac -b:a 64k -shortest");
}

std::string XvidRip()
{
    // The tag names the stream XVID in the AVI, although ffmpeg's own mpeg4 encoder writes it.
    return MediaFolder().File("xvid rip.avi",
                              "-i " + Quote(LivelyClip(160, 120, "25", 2)) +
                                  " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=2 "
                                  "-c:v mpeg4 -vtag XVID -bf 2 -q:v 4 -c:a libmp3lame -ac 2 "
                                  "-b:a 128k -shortest");
}

std::string TwoLanguages()
{
    // The two languages also differ in pitch and channels: English is 440 Hz in mono, German 880
    // Hz in stereo.
    return MediaFolder().File("two_languages.ts",
                              "-f lavfi -i testsrc=size=64x48:rate=25:duration=1 "
                              "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=1 "
                              "-f lavfi -i sine=frequency=880:sample_rate=48000:duration=1 "
                              "-map 0:v -map 1:a -map 2:a -c:v mpeg2video -c:a mp2 -ac:a:0 1 -ac:a:1 2 "
                              "-metadata:s:a:0 language=eng -metadata:s:a:1 language=ger");
}

std::string Rotated()
{
    // The pictures stay stored as 64x36. 270 degrees counter-clockwise is a quarter turn
    // clockwise, so a player shows 36x64.
    const std::string filmed =
        MediaFolder().File("filmed.mp4", "-f lavfi -i testsrc=size=64x36:rate=25:duration=1 " +
                                             std::string(Tone) + "-c:v mpeg4 -c:a aac");
    // The encoder writes the turn only into a copied stream; its "rotate" counts counter-clockwise.
    return MediaFolder().File("rotated.mp4", "-i " + Quote(filmed) + " -c copy -metadata:s:v:0 rotate=270");
}

namespace {

// 2 s of the lively clip of that size at 30 fps in H.264, with AAC sound, in MP4.
std::string LivelyMp4(const std::string& name, int width, int height)
{
    return MediaFolder().File(name, "-i " + Quote(LivelyClip(width, height, "30", 2)) +
                                        " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=2 "
                                        "-c:v libx264 -preset veryfast -crf 26 -c:a aac -b:a 64k");
}

} // namespace

std::string TurnedPhoneClip()
{
    const std::string filmed = LivelyMp4("phone as stored.mp4", 320, 180);
    return MediaFolder().File("turned phone clip.mp4",
                              "-i " + Quote(filmed) + " -c copy -metadata:s:v:0 rotate=270");
}

std::string PortraitClip()
{
    // Stored upright with no turn in its metadata, where TurnedPhoneClip stores 320x180 and has it
    // turned.
    return LivelyMp4("portrait.mp4", 360, 640);
}

std::string HeldTheoraScreencast(bool sound)
{
    const std::string name = sound ? "held screencast with sound.ogg" : "held screencast.ogg";
    // Written by a stream below and not by ffmpeg, so the check that File makes for its own files
    // is made here.
    const std::string file = (fs::path(Folder()) / name).string();
    if (fs::exists(file))
        return file;
    // 2 s of pictures, sound for the 5.1 s the stream lasts once held.
    const std::string recorded =
        MediaFolder().File("recorded " + name,
                           "-i " + Quote(LivelyClip(160, 120, "10", 2)) +
                               (sound ? " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=5.1 -c:a "
                                        "libvorbis"
                                      : "") +
                               " -c:v libtheora -q:v 6 -g 10 -page_duration 1");
    // The tiny page duration gives each picture a page of its own, so that every frame number in
    // the map ends a page. 20 recorded pictures and 3 + 3 + 5 + 5 + 15 held ones make 51, which is
    // 5.1 s at 10 per second.
    std::ofstream(file, std::ios::binary)
        << WithHeldPictures(ReadAll(recorded), {{6, 3}, {12, 3}, {18, 5}, {19, 5}}, 15);
    return file;
}

std::string TheoraSlideshow()
{
    const std::string file = (fs::path(Folder()) / "slideshow.ogg").string();
    if (fs::exists(file))
        return file;
    // Seven pictures one after another, every third of the clip, each a key frame on a page of its own.
    const std::string pictures = MediaFolder().File(
        "seven pictures.ogg", "-i " + Quote(LivelyClip(160, 120, "10", 2)) +
                                  " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=15.02 -vf " +
                                  Quote("select='not(mod(n,3))',setpts=N/25/TB") +
                                  " -r 25 -c:v libtheora -q:v 6 -g 1 -c:a libvorbis -page_duration 1");
    // 7 pictures and 4 * 61 + 2 * 62 = 368 held ones make 375, or 15 s at 25 per second. The first
    // four show for 62 frames, 2.48 s each, and the seventh for a single one.
    std::ofstream(file, std::ios::binary)
        << WithHeldPictures(ReadAll(pictures), {{1, 61}, {2, 61}, {3, 61}, {4, 61}, {5, 62}, {6, 62}}, 0);
    return file;
}

std::string HeldQuickTimeClip(bool sound)
{
    // A 51st picture 0.92 s after the 50th gives the 50th its time; the copy leaves the 51st out.
    const std::string recorded = MediaFolder().File(
        "51 pictures.mov", "-i " + Quote(LivelyClip(160, 120, "25", 3)) +
                               " -vf \"select='lte(n,50)',setpts='if(eq(N,50),PTS+0.88/TB,PTS)'\" "
                               "-fps_mode passthrough -c:v mpeg4 -q:v 4");
    // The 50th picture starts at 49 / 25 = 1.96 s and lasts 0.92 s, so the clip runs 2.88 s, the
    // length the sound is given below.
    const std::string held =
        MediaFolder().File("held last picture.mov", "-i " + Quote(recorded) + " -c copy -frames:v 50");
    if (!sound)
        return held;
    // The pictures are copied, not encoded again, so that the last one keeps its long duration.
    return MediaFolder().File("held last picture with sound.mov",
                              "-i " + Quote(held) +
                                  " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=2.88 -c:v copy "
                                  "-c:a aac");
}

std::string AviWithUncodedPictures()
{
    // Without B-pictures the stream's order is the display order, so a picture inserted after
    // another can take over its time.
    const std::string coded =
        ReadAll(MediaFolder().File("29.97 fps.m4v", "-i " + Quote(LivelyClip(160, 120, "30", 2)) +
                                                        " -r 30000/1001 -c:v mpeg4 -q:v 4 -bf 0 -f m4v"));
    std::vector<size_t> starts;
    for (size_t at = coded.find(PictureStart); at != std::string::npos; at = coded.find(PictureStart, at + 1))
        starts.push_back(at);
    // The end of the stream closes the last picture's range like a further start code would.
    starts.push_back(coded.size());
    // What stands before the first picture are the stream's headers, kept as they are.
    std::string stream = coded.substr(0, starts.front());
    for (size_t picture = 0; picture + 1 < starts.size(); ++picture) {
        // A range runs to the next start code, so headers that precede a following key picture
        // belong to it as well.
        const std::string_view bytes =
            std::string_view(coded).substr(starts[picture], starts[picture + 1] - starts[picture]);
        stream += bytes;
        // Before a P-picture, never before the headers that come with a key picture.
        const bool beforeAP = picture + 2 < starts.size() &&
                              (static_cast<unsigned char>(coded[starts[picture + 1] + 4]) >> 6) == 1;
        // Counting from 0, this picks pictures 2, 8, 14 and so on, where the next one's type bits
        // are 01. The last picture has no next one and is passed over.
        if (picture % 6 == 2 && beforeAP)
            stream += UncodedPictureAfter(bytes);
    }
    const std::string elementary = (fs::path(Folder()) / "uncoded pictures.m4v").string();
    if (!fs::exists(elementary))
        std::ofstream(elementary, std::ios::binary) << stream;
    // The rate stands before the input, so it sets the times at which the raw stream's pictures
    // are read; the copy keeps the uncoded ones.
    return MediaFolder().File("uncoded pictures.avi", "-r 30000/1001 -i " + Quote(elementary) + " -c copy");
}

std::string Generated(const std::string& name, const std::string& ffmpegArgs)
{
    // The arguments reach the shell as they are, so callers quote whatever in them needs it.
    return MediaFolder().File(name, ffmpegArgs);
}

std::string LivelyClip(int width, int height, const std::string& fps, int seconds)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string cells = std::to_string(width / 2) + "x" + std::to_string(height / 2);
    // The name carries everything the pictures depend on, so two shapes never share a file. The
    // rate is part of it and must therefore be fit for a file name: "30", not "30000/1001".
    const std::string name = "lively_" + size + "_" + fps + "fps_" + std::to_string(seconds) + "s.mkv";
    // Colours, their line, the gradients' course and the colony's first cells fixed, not drawn at random:
    // every run converts the same pictures, and damage planted in them falls on the same bytes.
    const std::string colours = "gradients=s=" + size + ":rate=" + fps +
                                ":speed=0.02:n=5:c0=0x1f4e79:c1=0xc05a28:c2=0x3c8d2f:c3=0xe0b040:c4=0x6a3d9a"
                                ":x0=0:y0=0:x1=" +
                                std::to_string(width) + ":y1=" + std::to_string(height) + ":seed=1";
    // The colony is computed at half size and scaled up, so at 160x120 there are 80x60 cells, each
    // 2x2 pixels before the blur.
    const std::string colony = "life=s=" + cells + ":rate=" + fps +
                               ":mold=10:ratio=0.3:seed=1:death_color=#000000:life_color=#e0c080,scale=" + size +
                               ",boxblur=1";
    // The caption moves 60 pixels a second and wraps at the right edge while it swings a quarter
    // of the height about the middle. The comma within mod is escaped, or it would end the filter.
    const std::string caption =
        "[0:v][1:v]blend=all_mode=average,drawtext=text=Quillmark:fontsize=" + std::to_string(height / 8) +
        ":fontcolor=white:x=mod(t*60\\,w):y=h/2+h/4*sin(t),format=yuv420p";
    // FFV1 is lossless, so clips made from this one start from the exact pictures.
    return MediaFolder().File(name, "-f lavfi -i " + Quote(colours) + " -f lavfi -i " + Quote(colony) +
                                        " -filter_complex " + Quote(caption) + " -t " +
                                        std::to_string(seconds) + " -c:v ffv1");
}

std::string AwkwardName()
{
    const std::string source = VideoWithThreeAudio();
    // The name starts with a dash and holds an accented letter in UTF-8, a comma, a space and a
    // colon, which a program could take for an option or a separator.
    const std::string path = (fs::path(Folder()) / "-caf\xC3\xA9, 1:2.mkv").string();
    if (!fs::exists(path)) {
        fs::copy_file(source, path);
    }
    return path;
}

} // namespace test_media
