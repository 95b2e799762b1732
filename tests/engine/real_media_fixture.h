#pragma once

// Conversions of media as users have it through the real encoder and the whole conversion road, each output
// read back with ffprobe.

#include "engine/kit/app_params.h"
#include "engine/media/input_analyses.h"
#include "engine/media/output_lengths.h"
#include "engine/progress/run_state.h"
#include "engine/run/conversion_run.h"
#include "fake_file_list.h"
#include "fake_run_host.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace real_media {

using test_media::Capture;
using test_media::Quote;
using test_media::ReadAll;

// What ffprobe says of the file: the entries asked for ("format=duration", "stream=codec_name,nb_frames"),
// one line per section, values separated by commas (the empty lines and fields of side data left out).
inline std::string Probe(const std::string& file, const std::string& entries)
{
    std::istringstream lines(
        Capture("ffprobe -v error -show_entries " + entries + " -of csv=p=0 " + Quote(file)));
    std::string probed;
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && line.back() == ',')
            line.pop_back();
        if (!line.empty())
            probed += line + "\n";
    }
    return probed;
}

// The first line ffprobe gives of the file's entries (a transport stream lists its streams again under its
// program).
inline std::string FirstLine(const std::string& file, const std::string& entries)
{
    const std::string probed = Probe(file, entries);
    return probed.substr(0, probed.find('\n') + 1);
}

inline double Seconds(const std::string& file)
{
    return std::atof(Probe(file, "format=duration").c_str());
}

// How long the file's sound plays as a whole decode finds it, its samples over their rate; 0 without sound.
inline double DecodedSoundSeconds(const std::string& file)
{
    std::istringstream frames(Probe(file, "frame=nb_samples -select_streams a:0"));
    double samples = 0;
    for (double count = 0; frames >> count;)
        samples += count;
    const double rate = std::atof(Probe(file, "stream=sample_rate -select_streams a:0").c_str());
    return rate > 0 ? samples / rate : 0;
}

// How long the file's sound lasts from the file's start, its first picture or sound: its decoded samples,
// after the silence before its first sample where it begins after the pictures, which an output fills.
inline double SoundFromTheStart(const std::string& file)
{
    const double lead = std::atof(Probe(file, "stream=start_time -select_streams a:0").c_str()) -
                        std::atof(Probe(file, "format=start_time").c_str());
    return std::max(lead, 0.0) + DecodedSoundSeconds(file);
}

// The output's streams as the run reads them back, through a descriptor the encoder inherits, with the
// MediaInfo library named or without it; its sound copied from the input or not.
inline TOutputLengths LengthsReadBack(const std::string& output, const std::string& library, bool soundCopied)
{
    const int descriptor = ::open(output.c_str(), O_RDONLY | O_CLOEXEC);
    const TOutputLengths lengths = ReadOutputLengths(output, descriptor, output.ends_with(".mpg"),
                                                     soundCopied, test_media::FFmpegPath(), library);
    ::close(descriptor);
    return lengths;
}

// How long the file's sound plays as a player times it, decoded whole: from its first frame's time to its
// last one's end (silence where the times leave gaps); 0 without sound.
inline double SoundPlays(const std::string& file)
{
    std::istringstream frames(Probe(file, "frame=pts_time,pkt_duration_time -select_streams a:0"));
    double first = -1;
    double end = 0;
    for (std::string line; std::getline(frames, line);) {
        const double time = std::atof(line.c_str());
        first = first < 0 ? time : std::min(first, time);
        const size_t comma = line.find(',');
        end = std::max(end, time + (comma == std::string::npos ? 0 : std::atof(line.c_str() + comma + 1)));
    }
    return first < 0 ? 0 : end - first;
}

// The pictures of the file's first picture stream a whole decode finds.
inline int DecodedPictures(const std::string& file)
{
    return std::atoi(Probe(file, "stream=nb_read_frames -count_frames -select_streams v:0").c_str());
}

// Whether a decoder of the file reports any error, reading it whole.
inline std::string DecoderErrors(const std::string& file)
{
    return Capture(Quote(test_media::FFmpegPath()) + " -v error -i " + Quote(file) + " -f null - 2>&1");
}

// The number of that many bytes at the offset, written with its most significant byte first.
inline uint32_t BigEndian(const std::string& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

inline void WriteAll(const std::string& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// A copy of the clip with the bytes from offset on zeroed.
inline std::string Zeroed(const std::string& clip, const std::string& name, size_t offset, size_t count)
{
    std::string bytes = ReadAll(clip);
    bytes.replace(offset, count, count, '\0');
    const std::string file = test_media::Folder() + "/" + name;
    WriteAll(file, bytes);
    return file;
}

// A copy of the clip with count bytes from offset on overwritten by a fixed run of arbitrary values, as a
// bad sector or a careless tag editor leaves them.
inline std::string Overwritten(const std::string& clip, const std::string& name, size_t offset, size_t count)
{
    std::string bytes = ReadAll(clip);
    EXPECT_LE(offset + count, bytes.size());
    for (size_t i = 0; i < count && offset + i < bytes.size(); ++i)
        bytes[offset + i] = static_cast<char>((i * 167 + 59) % 251);
    const std::string file = test_media::Folder() + "/" + name;
    WriteAll(file, bytes);
    return file;
}

// A transport stream's packet: its bytes, whether it carries the sound (the stream whose first packet opens
// a packet of sound, 0xC0), and whether it opens a packet of it.
struct TransportPacket
{
    std::string_view Bytes;
    bool Sound;
    bool Opens;
};

inline std::vector<TransportPacket> TransportPackets(const std::string& bytes)
{
    constexpr size_t PacketSize = 188;
    uint32_t soundId = 0x2000;
    std::vector<TransportPacket> packets;
    for (size_t at = 0; at + PacketSize <= bytes.size(); at += PacketSize) {
        const std::string_view p = std::string_view(bytes).substr(at, PacketSize);
        const uint32_t id = BigEndian(bytes, at + 1, 2) & 0x1FFF;
        const size_t payload = 4 + ((p[3] & 0x20) ? 1 + static_cast<unsigned char>(p[4]) : 0);
        const bool opensSound = (p[1] & 0x40) && payload + 4 <= PacketSize &&
                                p.substr(payload, 4) == std::string_view("\0\0\1\xC0", 4);
        if (opensSound)
            soundId = id;
        packets.push_back({p, id == soundId, (p[1] & 0x40) != 0});
    }
    return packets;
}

// A copy of the transport stream without that many of its sound's packets, from the first past the share of
// the file's packets that opens a packet of sound.
inline std::string WithoutSoundPackets(const std::string& clip, const std::string& name, double share,
                                       size_t count)
{
    const std::string bytes = ReadAll(clip);
    const std::vector<TransportPacket> packets = TransportPackets(bytes);
    std::string kept;
    size_t removed = 0;
    for (size_t i = 0; i < packets.size(); ++i) {
        const TransportPacket& p = packets[i];
        const bool past = static_cast<double>(i) >= static_cast<double>(packets.size()) * share;
        if (p.Sound && past && removed < count && (removed > 0 || p.Opens))
            ++removed;
        else
            kept += p.Bytes;
    }
    const std::string file = test_media::Folder() + "/" + name;
    WriteAll(file, kept);
    return file;
}

// A real clip as a Debian package ships it, which scripts/setup-media takes into $QM_TEST_MEDIA (by default
// /var/cache/quillmark/test-media); empty where it is not there.
inline std::string RealClip(const std::string& name)
{
    const char* folder = std::getenv("QM_TEST_MEDIA");
    const std::filesystem::path clip =
        std::filesystem::path(folder && *folder ? folder : "/var/cache/quillmark/test-media") / name;
    std::error_code error;
    return std::filesystem::is_regular_file(clip, error) ? clip.string() : "";
}

// Two seconds of Sorenson video and MP3 in Flash Video, as a web camera's recorder writes it.
inline std::string FlashVideo()
{
    return test_media::Generated("clip.flv", "-i " + Quote(test_media::LivelyClip(160, 120, "25", 2)) +
                                                 " -f lavfi -i sine=frequency=440:sample_rate=44100 -t 2 "
                                                 "-c:v flv1 -c:a libmp3lame");
}

// An output form: its name, its file's extension and the settings that choose it.
struct Format
{
    const char* Name;
    const char* Extension;
    std::function<void(EncoderSettings&)> Set;
};

// The three formats: AVI, MPEG-1 and MPEG-2.
inline std::vector<Format> OutputFormats()
{
    return {
        {"AVI", ".avi", {}},
        {"MPEG-1", ".mpg", [](EncoderSettings& s) { s.OutputFormat = ofMpg; }},
        {"MPEG-2", ".mpg",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Mpg.MpegVersion = 1;
         }},
    };
}

// Every form the program writes: the AVI codecs (the copy too), MPEG-1, MPEG-2 and the two DVD forms.
inline std::vector<Format> EveryOutputForm()
{
    const char* const aviCodecs[ItemIndex::AviCodecCount] = {
        "Xvid", "DivX 3", "H.264", "MPEG-4", "MS MPEG-4 v2", "WMV 1", "WMV 2", "MJPEG", "HuffYUV", "copy"};
    std::vector<Format> forms;
    for (int32_t codec = 0; codec < ItemIndex::AviCodecCount; ++codec)
        forms.push_back({aviCodecs[codec], ".avi", [codec](EncoderSettings& s) { s.Avi.Codec = codec; }});
    for (const Format& mpeg : OutputFormats())
        if (std::string(mpeg.Extension) == ".mpg")
            forms.push_back(mpeg);
    for (const auto& [name, preset] : {std::pair("PAL DVD", ItemIndex::MpgPresetPalDvd),
                                       std::pair("NTSC DVD", ItemIndex::MpgPresetNtscDvd)})
        forms.push_back({name, ".mpg", [preset = preset](EncoderSettings& s) {
                             s.OutputFormat = ofMpg;
                             s.Mpg.Preset = preset;
                         }});
    return forms;
}

// The forms most used: AVI with Xvid, H.264, motion JPEG and the copy; MPEG-1, MPEG-2 and the PAL DVD.
inline std::vector<Format> CommonOutputForms()
{
    std::vector<Format> forms;
    for (const Format& form : EveryOutputForm()) {
        const std::string name = form.Name;
        if (name == "Xvid" || name == "H.264" || name == "MJPEG" || name == "copy" || name == "MPEG-1" ||
            name == "MPEG-2" || name == "PAL DVD")
            forms.push_back(form);
    }
    return forms;
}

} // namespace real_media

class RealMediaRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dir = test_media::SetUpProgramFolder("qm_real_media");
        ASSERT_FALSE(Dir.empty());
        Options.OutDirIsInDir = true;
        BatchOnlyMode = false;
        ForgetKeptInputAnalyses();
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // A copy of the clip under the given name in the test folder, on its own list.
    std::string Input(FakeFileList& files, const std::string& name, const std::string& clip)
    {
        const std::string file = Dir + "/" + name;
        std::filesystem::copy_file(clip, file, std::filesystem::copy_options::overwrite_existing);
        files.Add(file);
        return file;
    }

    void Run(FakeRunHost& host, FakeFileList& files, const EncoderSettings& settings)
    {
        TBuilderEnvironment environment = DefaultBuilderEnvironment();
        environment.DefaultThreadCount = 2;
        TConversionRun run(host, files, settings, Options, environment);
        run.Execute();
    }

    // The clip converted alone under the name, with the settings the test changes: its row's status.
    std::string ConvertAlone(FakeRunHost& host, const std::string& name, const std::string& clip,
                             const std::function<void(EncoderSettings&)>& change = {})
    {
        FakeFileList files;
        Input(files, name, clip);
        EncoderSettings settings = DefaultEncoderSettings(0);
        if (change)
            change(settings);
        Run(host, files, settings);
        return files.Statuses.at(0);
    }

    // The clip converted under the name with the default settings by the saved script, run as a user runs it,
    // into a folder of its own: the output's name; empty where the script failed.
    std::string ConvertedByScript(const std::string& name, const std::string& clip)
    {
        FakeFileList files;
        Input(files, name, clip);
        Options.OutDirIsInDir = false;
        Options.OutDir = Dir + "/by script";
        std::filesystem::create_directories(Options.OutDir);
        BatchOnlyMode = true;
        BatchScriptFileName = Dir + "/convert.sh";
        FakeRunHost host;
        Run(host, files, DefaultEncoderSettings(0));
        BatchOnlyMode = false;
        const std::string command =
            "cd " + test_media::Quote(Dir) + " && timeout 300 sh convert.sh </dev/null >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return "";
        return (std::filesystem::path(Options.OutDir) / name).replace_extension(".avi").string();
    }

    static bool Logged(const FakeRunHost& host, const std::string& text)
    {
        return std::any_of(host.LogLines.begin(), host.LogLines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::string Dir;
    RunOptions Options;
};
