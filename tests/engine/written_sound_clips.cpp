/*
 * Builds sound and video clips by running command-line tools, each step taking the path the step
 * before returned. A marked source is split into a VP8 file and an Ogg file, which a GStreamer
 * pipeline joins again. The WAVE file instead comes from patching the header of a finished tone.
 */
#include "written_sound_clips.h"

#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

namespace written_sound_clips {

using test_media::Quote;

std::string MarksSource(const std::string& name, sync_marks::Shape shape)
{
    shape.Every = 4;
    return sync_marks::Marks(name, shape, "-c:v ffv1 -c:a pcm_s16le");
}

std::string Vp8Of(const std::string& source)
{
    // The name comes from the source's stem alone, so sources need distinct stems. A key frame
    // comes at least every 25 pictures, one second here.
    return test_media::Generated(fs::path(source).stem().string() + " vp8.ivf",
                                 "-i " + Quote(source) + " -map 0:v -c:v libvpx -b:v 200k -g 25");
}

std::string SoundOf(const std::string& source, const std::string& codec)
{
    return test_media::Generated(fs::path(source).stem().string() + " " + codec + ".ogg",
                                 "-i " + Quote(source) + " -map 0:a -c:a " + codec);
}

std::string MuxedByGStreamer(const std::string& name, const std::string& muxer,
                             const std::vector<std::pair<std::string, std::string>>& streams)
{
    const std::string file = test_media::Folder() + "/" + name;
    // A file is reused by name alone, so other streams need another name.
    if (fs::exists(file))
        return file;
    // The inner quotes are for the pipeline's own parser, which would otherwise split paths at
    // their spaces.
    const auto location = [](const std::string& path) { return Quote("location=\"" + path + "\""); };
    std::string command = "timeout 120 gst-launch-1.0 -q " + muxer + " name=m ! filesink " + location(file);
    // Each stream is a branch of its own, linked to the muxer by its name m.
    for (const auto& [input, elements] : streams)
        command += " filesrc " + location(input) + " ! " + elements + " ! m.";
    EXPECT_EQ(test_media::CommandFailure(command), "");
    return file;
}

std::string VorbisWebm(const std::string& name, const sync_marks::Shape& shape)
{
    const std::string source = MarksSource(name + ".mkv", shape);
    return MuxedByGStreamer(
        name + ".webm", "webmmux",
        {{Vp8Of(source), "ivfparse"}, {SoundOf(source, "libvorbis"), "oggdemux ! vorbisparse"}});
}

std::string WaveWrittenAsAStream(uint32_t statedDataBytes)
{
    const std::string file =
        test_media::Folder() + "/tone written as a stream of " + std::to_string(statedDataBytes) + ".wav";
    if (fs::exists(file))
        return file;
    std::string bytes = test_media::ReadAll(test_media::Generated(
        "tone 8 kHz.wav", "-f lavfi -i sine=frequency=440:sample_rate=8000:duration=1.5 -c:a pcm_s16le "
                          "-bitexact -map_metadata -1"));
    const auto write = [&](size_t at, uint32_t value) {
        // Lowest byte first, as RIFF stores sizes: 0x7FFFF000 becomes 00 F0 FF 7F.
        for (size_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    // The RIFF size also counts the 36 header bytes after it, giving 0x7FFFF024; a stated 0 stays
    // 0 in both fields.
    write(4, statedDataBytes == 0 ? 0 : statedDataBytes + 0x24);
    write(bytes.find("data") + 4, statedDataBytes);
    real_media::WriteAll(file, bytes);
    return file;
}

} // namespace written_sound_clips
