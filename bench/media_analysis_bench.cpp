// Media analysis in process through the MediaInfo library against the `mediainfo` command over the same
// 20 small generated files. Prints the ratio of the two at the end; the in-process analysis must win (goal:
// at most 1).

#include "engine/media/mediainfo_analysis.h"
#include "engine/tools/tool_output.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both benchmarks walk the same list of clips, one calling GetMediaInfoFileInfo for each and the
// other reading the command's output. The clips come from one shared set, which ffmpeg generates
// on the first call of Media() and whose folder is removed when the process ends normally. main
// makes that first call before it starts the benchmarks; otherwise the first one to run would be
// charged for the encoding.
const std::string FFmpeg = "/usr/bin/ffmpeg";
const std::string MediaInfoCommand = "/usr/bin/mediainfo";
const std::string MediaInfoLibrary = "libmediainfo.so.0";

// 20 files of one second: four containers, five picture sizes, with and without audio.
class TBenchMedia
{
public:
    TBenchMedia()
    {
        // mkdtemp writes the folder's real name over the six X's, so the pattern has to be a
        // writable string, and it holds the finished path afterwards.
        std::string pattern = (fs::temp_directory_path() / "qm_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "cannot create a temporary folder\n";
            std::exit(1);
        }
        Folder = pattern;
        const char* containers[] = {"mkv", "mp4", "avi", "ts"};
        const char* sizes[] = {"64x48", "96x64", "128x96", "160x120", "33x17"};
        int n = 0;
        for (const char* container : containers) {
            for (const char* size : sizes) {
                const std::string file = Folder + "/clip" + std::to_string(n) + "." + container;
                // The file name has taken n before it is raised here, so clip0 has audio and clip1
                // has none. With five sizes to a container the parity flips: mkv has audio at its
                // first, third and fifth size, mp4 (clip5 to clip9) at its second and fourth.
                const bool withAudio = n++ % 2 == 0;
                // yuv420p halves the colour planes both ways, so the scale filter rounds each side
                // down to an even number: 33x17 becomes 32x16.
                const std::string command =
                    FFmpeg + " -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=" + size +
                    ":rate=25:duration=1" +
                    (withAudio ? " -f lavfi -i sine=sample_rate=22050:duration=1 -c:a mp2" : "") +
                    " -c:v mpeg4 -pix_fmt yuv420p -vf 'scale=trunc(iw/2)*2:trunc(ih/2)*2' '" + file + "'";
                if (std::system(command.c_str()) != 0) {
                    std::cerr << "ffmpeg could not generate " << file << "\n";
                    std::exit(1);
                }
                Files.push_back(file);
            }
        }
    }
    ~TBenchMedia() { fs::remove_all(Folder); }

    std::string Folder;
    std::vector<std::string> Files;
};

const TBenchMedia& Media()
{
    static const TBenchMedia media;
    return media;
}

void BM_InProcessAnalysis(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& file : Media().Files) {
            TVideoFileInfo info;
            GetMediaInfoFileInfo(file, MediaInfoLibrary, info);
            benchmark::DoNotOptimize(info.MediaInfoFull);
        }
    }
}

void BM_MediainfoCommand(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& file : Media().Files) {
            benchmark::DoNotOptimize(ReadToolOutput(MediaInfoCommand, {file}));
        }
    }
}

BENCHMARK(BM_InProcessAnalysis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MediainfoCommand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Media(); // generate the files before any timing
    return RunBenchmarksWithRatios(argc, argv,
                                   {{"20 files analysed", "BM_InProcessAnalysis", "in process",
                                     "BM_MediainfoCommand", "mediainfo command", AtMost(1)}});
}
