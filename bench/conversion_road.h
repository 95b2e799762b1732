#pragma once

// What the benchmarks of the conversion road share: clips made with the encoder, a file list of them, runs
// of the road (converting, or writing its shell script) and the clock and CPU figures of a piece of work.

#include "engine/kit/app_params.h"
#include "engine/progress/file_list.h"
#include "engine/progress/run_state.h"
#include "engine/run/conversion_run.h"
#include "engine/tools/tool_discovery.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace conversion_road {

using TClock = std::chrono::steady_clock;

// Every clip checked, as a user's list of them.
class TClipList : public IFileList
{
public:
    int32_t RowCount() const override { return static_cast<int32_t>(Files.size()); }
    bool IsChecked(int32_t) const override { return true; }
    std::string FullFileName(int32_t row) const override { return Files[row]; }
    void SetStatus(int32_t, const std::string&) override {}
    uint64_t RowId(int32_t row) const override { return static_cast<uint64_t>(row) + 1; }
    int32_t RowOfId(uint64_t id) const override { return static_cast<int32_t>(id) - 1; }
    std::vector<std::string> Files;
};

inline double Seconds(TClock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

inline double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// CPU seconds (user + system) of this process and of its ended children so far.
struct TCpuTimes
{
    double Self = 0;
    double Children = 0;
};

inline TCpuTimes CpuTimes()
{
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return {Seconds(self.ru_utime) + Seconds(self.ru_stime),
            Seconds(children.ru_utime) + Seconds(children.ru_stime)};
}

struct TMeasure
{
    double Wall = 0;
    TCpuTimes Cpu;
};

template <typename Work> TMeasure Measure(Work&& work)
{
    const TCpuTimes before = CpuTimes();
    const auto start = TClock::now();
    work();
    const auto end = TClock::now();
    const TCpuTimes after = CpuTimes();
    return {Seconds(end - start), {after.Self - before.Self, after.Children - before.Children}};
}

// A run of the road with the settings (the default ones where none are given) into outDir, writing over what
// is there; with batchOnly it writes the shell script instead (the Save shell script command).
inline void RunConversion(IRunHost& host, TClipList& clips, const std::string& outDir, bool batchOnly,
                          const std::string& script,
                          const EncoderSettings& settings = DefaultEncoderSettings(0))
{
    RunOptions options;
    options.OutDirIsInDir = false;
    options.OutDir = outDir;
    options.OutputExists = oeOverwrite;
    BatchOnlyMode = batchOnly;
    BatchScriptFileName = script;
    TConversionRun run(host, clips, settings, options, DefaultBuilderEnvironment());
    run.Execute();
    BatchOnlyMode = false;
}

// The shell runs the script in the folder, quietly.
inline void RunScript(const std::string& folder, const std::string& script)
{
    const std::string command = "cd " + folder + " && sh " + script + " </dev/null >/dev/null 2>&1";
    if (std::system(command.c_str()) < 0)
        std::exit(1);
}

// One round of two sides, each timed by the caller: the first goes first in even rounds, the second in odd
// ones, which evens out what a round's start costs.
template <typename First, typename Second> void RunInTurns(int round, First&& first, Second&& second)
{
    if (round % 2 == 0) {
        first();
        second();
    } else {
        second();
        first();
    }
}

inline double Min(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A new folder of the benchmark's own under the temporary folder, named from the prefix; nothing, having
// said why, when it cannot be made.
inline std::optional<std::string> MakeBenchFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror(("no temporary folder " + pattern).c_str());
        return std::nullopt;
    }
    return pattern;
}

// count clips of the given seconds and picture size (25 fps, with a tone) in the folder, by the encoder the
// program found; False when one cannot be made.
inline bool MakeClips(int count, int seconds, const std::string& size, const std::string& folder,
                      TClipList& clips)
{
    for (int i = 0; i < count; ++i) {
        const std::string clip = folder + "/clip" + std::to_string(i) + ".mkv";
        const std::string duration = std::to_string(seconds);
        const std::string command =
            AppParams.ffmpeg + " -nostdin -v error -y -f lavfi -i testsrc=size=" + size +
            ":rate=25:duration=" + duration + " -f lavfi -i sine=frequency=440:duration=" + duration +
            " -c:v mpeg4 -c:a mp2 " + clip;
        if (std::system(command.c_str()) != 0)
            return false;
        clips.Files.push_back(clip);
    }
    return true;
}

// The tools as the program starts: beside it first, then the system's. False, saying which, when one is
// missing.
inline bool FindTools()
{
    InitAppParams(AppParams);
    GetFFmpegExePath(AppParams);
    GetMediaInfoDllPath(AppParams);
    std::printf("encoder: %s\nMediaInfo library: %s\n",
                AppParams.ffmpeg.empty() ? "(not found)" : AppParams.ffmpeg.c_str(),
                AppParams.MediaInfoDll.empty() ? "(not found)" : AppParams.MediaInfoDll.c_str());
    if (!AppParams.ffmpeg.empty() && !AppParams.MediaInfoDll.empty())
        return true;
    std::fprintf(stderr, "the %s was not found beside the benchmark or on the system\n",
                 AppParams.ffmpeg.empty() ? "encoder" : "MediaInfo library");
    return false;
}

} // namespace conversion_road
