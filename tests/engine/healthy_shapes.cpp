/*
 * Holds a table of short clips from different writers, codecs and sound rates, and makes each one
 * on demand. A row's Writer decides how its Arguments are read: as ffmpeg options, as parts of a
 * GStreamer pipeline, or as mkvmerge options with the name of another row to remux. Clip gets its
 * command line from Command, which first sees to the input: a lossless source, or for a remux the
 * other row's clip through Clip again. Files that exist are reused, so a shared folder saves the
 * work between runs. MakeAll fills the folder from several threads and therefore goes in stages.
 */
#include "healthy_shapes.h"

#include "other_encoders.h"
#include "sync_marks.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace healthy_shapes {

namespace {

using test_media::Quote;

const std::string H264 = "-c:v libx264 -preset veryfast -pix_fmt yuv420p";
const std::string X264 = "x264enc speed-preset=veryfast ! h264parse";
// A queue that holds whatever an encoder holds back before it gives its first frame (x264's look-ahead).
const std::string Unbounded = "queue max-size-time=0 max-size-buffers=0 max-size-bytes=0";

// A row gives the file name, writer, picture rate, sound rate, channels, arguments and the codecs
// with the sound rate. The name's extension picks the container for ffmpeg, and remux rows refer
// to other rows by name, so a renamed row must be renamed there too. GStreamer arguments are
// muxer, video encoder and sound encoder between "|"; "identity" passes the PCM sound on as it is.
std::vector<Shape> MakeShapes()
{
    using C = Copy;
    return {
        // ffmpeg, the system's: with edit lists where the container takes them, and without.
        {"ffmpeg aac 48k.mp4", "ffmpeg", "25", 48000, 2, H264 + " -c:a aac", "h264\naac,48000\n"},
        {"ffmpeg aac 44.1k no edit list.mp4", "ffmpeg", "30", 44100, 2, H264 + " -c:a aac -use_editlist 0",
         "h264\naac,44100\n"},
        {"ffmpeg aac 8k.mp4", "ffmpeg", "25", 8000, 1, H264 + " -c:a aac", "h264\naac,8000\n", C::OutOfStep},
        {"ffmpeg mp3 32k.mp4", "ffmpeg", "25", 32000, 2, H264 + " -c:a libmp3lame", "h264\nmp3,32000\n"},
        {"ffmpeg vorbis 8k.mkv", "ffmpeg", "25", 8000, 1, H264 + " -c:a libvorbis", "h264\nvorbis,8000\n",
         C::NotHeld},
        {"ffmpeg opus 48k.webm", "ffmpeg", "25", 48000, 2, "-c:v libvpx-vp9 -deadline realtime -c:a libopus",
         "vp9\nopus,48000\n", C::NotHeld},
        {"ffmpeg ac3 48k.mkv", "ffmpeg", "25", 48000, 2, H264 + " -c:a ac3", "h264\nac3,48000\n"},
        {"ffmpeg flac 16k.mkv", "ffmpeg", "25", 16000, 1, H264 + " -c:a flac", "h264\nflac,16000\n",
         C::NotHeld},
        {"ffmpeg mp3 22.05k.flv", "ffmpeg", "25", 22050, 1, "-c:v flv1 -q:v 5 -c:a libmp3lame",
         "flv1\nmp3,22050\n"},
        {"ffmpeg mp2 48k.ts", "ffmpeg", "25", 48000, 2, "-c:v mpeg2video -q:v 5 -c:a mp2",
         "mpeg2video\nmp2,48000\n"},
        {"ffmpeg theora vorbis 22.05k.ogg", "ffmpeg", "25", 22050, 2, "-c:v libtheora -q:v 5 -c:a libvorbis",
         "theora\nvorbis,22050\n", C::NotHeld},
        {"ffmpeg camera pcm 11.025k.avi", "ffmpeg", "15", 11025, 1, "-c:v mjpeg -q:v 5 -c:a pcm_s16le",
         "mjpeg\npcm_s16le,11025\n"},
        {"ffmpeg camera pcm u8 8k.avi", "ffmpeg", "15", 8000, 1, "-c:v mjpeg -q:v 5 -c:a pcm_u8",
         "mjpeg\npcm_u8,8000\n"},
        // The encoders of other releases.
        {"ffmpeg 4.3 aac 48k.mp4", "ffmpeg 4.3", "25", 48000, 2, H264 + " -c:a aac", "h264\naac,48000\n"},
        {"ffmpeg 4.3 mp3 24k.mkv", "ffmpeg 4.3", "25", 24000, 2, H264 + " -c:a libmp3lame",
         "h264\nmp3,24000\n"},
        {"ffmpeg 7.1 aac 44.1k.mp4", "ffmpeg 7.1", "30", 44100, 2, H264 + " -c:a aac", "h264\naac,44100\n"},
        {"ffmpeg 7.1 aac 44.1k no edit list.mp4", "ffmpeg 7.1", "30", 44100, 2,
         H264 + " -c:a aac -use_editlist 0", "h264\naac,44100\n"},
        {"ffmpeg 7.1 opus 48k.mkv", "ffmpeg 7.1", "25", 48000, 2, H264 + " -c:a libopus",
         "h264\nopus,48000\n", C::NotHeld},
        // GStreamer's muxers with their usual encoders.
        {"gstreamer vorbis 48k.mkv", "gstreamer", "25", 48000, 2, "matroskamux|" + X264 + "|vorbisenc",
         "h264\nvorbis,48000\n", C::NotHeld},
        {"gstreamer flac 44.1k.mkv", "gstreamer", "25", 44100, 2,
         "matroskamux|" + X264 + "|flacenc ! flacparse", "h264\nflac,44100\n", C::NotHeld},
        {"gstreamer vp8 vorbis 44.1k.webm", "gstreamer", "25", 44100, 2,
         "webmmux|vp8enc deadline=1|vorbisenc", "vp8\nvorbis,44100\n", C::NotHeld},
        {"gstreamer vp9 opus 48k.webm", "gstreamer", "25", 48000, 2, "webmmux|vp9enc deadline=1|opusenc",
         "vp9\nopus,48000\n", C::NotHeld},
        {"gstreamer aac 48k.mp4", "gstreamer", "25", 48000, 2, "mp4mux|" + X264 + "|avenc_aac ! aacparse",
         "h264\naac,48000\n"},
        {"gstreamer mp3 32k.mp4", "gstreamer", "25", 32000, 2,
         "mp4mux|" + X264 + "|lamemp3enc ! mpegaudioparse", "h264\nmp3,32000\n"},
        {"gstreamer aac 44.1k fragments.mov", "gstreamer", "30", 44100, 2,
         "qtmux fragment-duration=1000|" + X264 + "|voaacenc ! aacparse", "h264\naac,44100\n"},
        {"gstreamer theora vorbis 22.05k.ogg", "gstreamer", "25", 22050, 2, "oggmux|theoraenc|vorbisenc",
         "theora\nvorbis,22050\n", C::NotHeld},
        {"gstreamer theora opus 48k.ogg", "gstreamer", "25", 48000, 2, "oggmux|theoraenc|opusenc",
         "theora\nopus,48000\n", C::NotHeld},
        {"gstreamer mjpeg pcm 11.025k.avi", "gstreamer", "15", 11025, 1, "avimux|jpegenc|identity",
         "mjpeg\npcm_s16le,11025\n"},
        {"gstreamer mjpeg mp3 24k.avi", "gstreamer", "15", 24000, 1,
         "avimux|jpegenc|lamemp3enc ! mpegaudioparse", "mjpeg\nmp3,24000\n"},
        {"gstreamer ac3 48k.avi", "gstreamer", "25", 48000, 2, "avimux|" + X264 + "|avenc_ac3 ! ac3parse",
         "h264\nac3,48000\n"},
        {"gstreamer aac 48k.ts", "gstreamer", "25", 48000, 2, "mpegtsmux|" + X264 + "|avenc_aac ! aacparse",
         "h264\naac,48000\n"},
        {"gstreamer mp3 22.05k.flv", "gstreamer", "25", 22050, 2,
         "flvmux|" + X264 + "|lamemp3enc ! mpegaudioparse", "h264\nmp3,22050\n"},
        {"gstreamer aac 44.1k.flv", "gstreamer", "25", 44100, 2, "flvmux|" + X264 + "|voaacenc ! aacparse",
         "h264\naac,44100\n"},
        {"gstreamer phone amr 8k.3gp", "gstreamer", "15", 8000, 1, "3gppmux|" + X264 + "|amrnbenc",
         "h264\namr_nb,8000\n", C::NotHeld},
        // mkvmerge's remuxes, laced as it laces by default, and unlaced.
        {"mkvmerge laced vorbis 48k.mkv", "mkvmerge", "25", 48000, 2, "|gstreamer vorbis 48k.mkv",
         "h264\nvorbis,48000\n", C::NotHeld},
        {"mkvmerge unlaced vorbis 48k.mkv", "mkvmerge", "25", 48000, 2,
         "--disable-lacing|gstreamer vorbis 48k.mkv", "h264\nvorbis,48000\n", C::NotHeld},
        {"mkvmerge laced aac 48k.mkv", "mkvmerge", "25", 48000, 2, "|ffmpeg aac 48k.mp4",
         "h264\naac,48000\n"},
    };
}

std::string Folder()
{
    // A variable that is set but empty counts as unset.
    const char* shared = std::getenv("QM_HEALTHY_SHAPES");
    return shared && *shared ? shared : test_media::Folder();
}

// The pieces of the arguments between "|".
std::vector<std::string> Pieces(const std::string& arguments)
{
    std::vector<std::string> pieces;
    std::istringstream text(arguments);
    // An empty piece in front is kept: "|ffmpeg aac 48k.mp4" gives "" and "ffmpeg aac 48k.mp4", so
    // the name of the remuxed row is at index 1 with or without options.
    for (std::string piece; std::getline(text, piece, '|');)
        pieces.push_back(piece);
    return pieces;
}

bool OnThePath(const std::string& program)
{
    // The shell prints something for a program it finds and nothing otherwise, so the output alone
    // decides.
    return test_media::Capture("command -v " + program + " 2>/dev/null") != "";
}

bool HasElement(const std::string& element)
{
    return std::system(("gst-inspect-1.0 --exists " + element).c_str()) == 0;
}

std::string FFmpegOf(const std::string& writer)
{
    if (writer == "ffmpeg")
        return test_media::FFmpegPath();
    // Seven characters are "ffmpeg " with its space: "ffmpeg 4.3" leaves "4.3".
    return other_encoders::Encoder(writer.substr(7)).Path;
}

// The lossless source of the shape's picture rate, sound rate and channels, made once.
std::string Source(const Shape& shape)
{
    // The name holds everything in which sources differ, as in "source 25 fps 48000 Hz 2.mkv", so
    // rows with the same rates and channels share one file.
    const std::string name = "source " + shape.Rate + " fps " + std::to_string(shape.SampleRate) + " Hz " +
                             std::to_string(shape.Channels) + ".mkv";
    const std::string file = Folder() + "/" + name;
    if (fs::exists(file))
        return file;
    const std::string made = sync_marks::Marks(name,
                                               {.Seconds = 3.4,
                                                .Rate = shape.Rate,
                                                .SampleRate = shape.SampleRate,
                                                .Channels = shape.Channels,
                                                .Every = 2,
                                                .Filmed = true},
                                               "-c:v ffv1 -c:a pcm_s16le");
    // The marks may be made in another folder than the shared one; the copy puts them where the
    // next call looks.
    if (made != file)
        fs::copy_file(made, file, fs::copy_options::overwrite_existing);
    return file;
}

// The command that writes the shape's clip into the file.
std::string Command(const Shape& shape, const std::string& file)
{
    const std::vector<std::string> pieces = Pieces(shape.Arguments);
    // Clip runs while the command line is being put together, so the file to remux is there before
    // mkvmerge starts.
    if (shape.Writer == "mkvmerge")
        return "mkvmerge -q " + pieces.at(0) + " -o " + Quote(file) + " " +
               Quote(Clip(ShapeNamed(pieces.at(1))));
    const std::string source = Source(shape);
    if (shape.Writer == "gstreamer") {
        // Quoted twice, as the names hold spaces: the inner quotes are for the pipeline parser of
        // gst-launch, the outer ones for the shell.
        const auto location = [](const std::string& path) { return Quote("location=\"" + path + "\""); };
        // The demuxer d feeds a picture and a sound branch that meet again in the muxer m, which
        // is named only near the end of the line. The muxer waits for both, so while the video
        // encoder holds frames back, a bounded sound queue could fill up, block the demuxer and
        // stall the pipeline.
        return "timeout 120 gst-launch-1.0 -q filesrc " + location(source) +
               " ! matroskademux name=d d.video_0 ! " + Unbounded + " ! avdec_ffv1 ! videoconvert ! " +
               pieces.at(1) + " ! m. d.audio_0 ! " + Unbounded + " ! audioconvert ! audioresample ! " +
               pieces.at(2) + " ! m. " + pieces.at(0) + " name=m ! filesink " + location(file);
    }
    return "timeout 120 " + Quote(FFmpegOf(shape.Writer)) + " -v error -nostdin -y -i " + Quote(source) +
           " -map 0 " + shape.Arguments + " " + Quote(file);
}

} // namespace

const std::vector<Shape>& Shapes()
{
    // Built once, on the first call, which the language makes safe between threads. The table
    // never changes afterwards, so references and pointers to its rows stay valid.
    static const std::vector<Shape> shapes = MakeShapes();
    return shapes;
}

const Shape& ShapeNamed(const std::string& name)
{
    for (const Shape& shape : Shapes())
        if (shape.Name == name)
            return shape;
    throw std::out_of_range("no healthy shape named " + name);
}

std::string Missing(const Shape& shape)
{
    // A remux needs mkvmerge and also whatever writes the clip it starts from, so the question is
    // passed on to that row.
    if (shape.Writer == "mkvmerge")
        return OnThePath("mkvmerge") ? Missing(ShapeNamed(Pieces(shape.Arguments).at(1)))
                                     : "mkvmerge is not installed (scripts/setup installs mkvtoolnix)";
    if (shape.Writer == "gstreamer") {
        for (const std::string& piece : Pieces(shape.Arguments)) {
            // A piece starts with its element: "qtmux fragment-duration=1000" gives "qtmux".
            // Without a space, find returns npos and the whole piece is taken, as for "vorbisenc".
            const std::string element = piece.substr(0, piece.find(' '));
            if (!HasElement(element))
                return "GStreamer's " + element + " is not installed (scripts/setup installs its plugins)";
        }
        return "";
    }
    if (shape.Writer != "ffmpeg")
        return other_encoders::Encoder(shape.Writer.substr(7)).Missing;
    return "";
}

std::string Clip(const Shape& shape)
{
    const std::string file = Folder() + "/" + shape.Name;
    // The name alone decides: after a change to a row's arguments, a clip already in a shared
    // folder is still used until it is deleted.
    if (fs::exists(file))
        return file;
    // The extension is repeated at the end, as in "a.mp4.part.mp4", because ffmpeg picks the
    // container by it. A command that fails or is cut short leaves only this name behind, so the
    // next call starts anew.
    const std::string partial = file + ".part" + fs::path(file).extension().string();
    const std::string failure = test_media::CommandFailure(Command(shape, partial));
    // This marks the test as failed but does not leave the function, hence the separate return of
    // an empty path.
    EXPECT_EQ(failure, "") << shape.Name;
    if (!failure.empty())
        return "";
    fs::rename(partial, file);
    return file;
}

void MakeAll(int lanes)
{
    // The sources first, each once; then the shapes, a remux after what it remuxes.
    for (const Shape& shape : Shapes())
        Source(shape);
    // Were remuxes in the same batch, one thread could make a clip for its remux while another
    // makes it as a row of its own, both writing the same partial file.
    std::vector<const Shape*> first, remuxes;
    for (const Shape& shape : Shapes())
        if (Missing(shape).empty())
            (shape.Writer == "mkvmerge" ? remuxes : first).push_back(&shape);
    for (const std::vector<const Shape*>* batch : {&first, &remuxes}) {
        // Each index goes to exactly one thread. With three clips and two lanes, 0, 1 and 2 are
        // handed out, then the threads draw 3 and 4 and end.
        std::atomic<size_t> next = 0;
        std::vector<std::thread> threads;
        for (int lane = 0; lane < lanes; ++lane)
            threads.emplace_back([&] {
                for (size_t i = next++; i < batch->size(); i = next++)
                    Clip(*(*batch)[i]);
            });
        // Joining inside the loop ends the first batch before any remux begins, and keeps next
        // alive as long as a thread uses it.
        for (std::thread& thread : threads)
            thread.join();
    }
}

} // namespace healthy_shapes
