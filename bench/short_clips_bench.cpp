// A batch of short clips, where what the road spends on each file besides the encoder shows most: 40 clips
// of 1 s at 640x360 converted by a run against the same command lines run by the road's own shell script
// with sh (interleaved rounds, medians; goal: the run at most 1.15 times the script), with the default
// settings and into AVI with the sound copied, which the run reads before the encoder and after it; and the
// Save shell script command over 300 such clips (median of its rounds; goal: at most 15 s). Both sides run
// on the same two cores, as on the machine of a user who met it, and every round analyses its inputs anew,
// as a first run of new files does. The tools are resolved as the program resolves them.

#include "bench_run_host.h"
#include "conversion_road.h"
#include "engine/kept/encoder_settings.h"
#include "engine/media/input_analyses.h"
#include "figure_report.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sched.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using namespace conversion_road;

namespace {

constexpr int ConvertedClips = 40;
constexpr int ScriptClips = 300;
constexpr int ConversionRounds = 5;
constexpr int ScriptRounds = 3;
constexpr double ScriptSecondsGoal = 15;

// Keeps this process and its children to the first two cores it may use; false, having said why, when it
// cannot (it may use fewer).
bool UseTwoCores()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
        std::perror("the cores this process may use could not be read");
        return false;
    }
    cpu_set_t two;
    CPU_ZERO(&two);
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE && cores.size() < 2; ++core) {
        if (CPU_ISSET(core, &allowed)) {
            CPU_SET(core, &two);
            cores.push_back(core);
        }
    }
    if (cores.size() < 2) {
        std::fprintf(stderr, "both sides run on two cores, and this process may use only %zu: give it two\n",
                     cores.size());
        return false;
    }
    if (sched_setaffinity(0, sizeof(two), &two) != 0) {
        std::perror("this process could not be kept to two cores");
        return false;
    }
    std::printf("on cores %d and %d\n", cores[0], cores[1]);
    return true;
}

// The run with the settings against its own saved script; what the figure names them.
void ConvertAgainstTheScript(TClipList& clips, const std::string& folder, const EncoderSettings& settings,
                             const std::string& settingsName)
{
    const std::string script = folder + "/convert.sh";
    TBenchHost scriptHost;
    RunConversion(scriptHost, clips, folder + "/by-script", true, script, settings);
    std::vector<double> road, shell;
    for (int round = 0; round < ConversionRounds; ++round) {
        const auto runRoad = [&] {
            ForgetKeptInputAnalyses();
            TBenchHost host;
            road.push_back(
                Measure([&] { RunConversion(host, clips, folder + "/by-run", false, "", settings); }).Wall);
        };
        const auto runShell = [&] { shell.push_back(Measure([&] { RunScript(folder, script); }).Wall); };
        RunInTurns(round, runRoad, runShell);
    }
    std::printf("  run:    min %.3f s, median %.3f s\n", Min(road), Median(road));
    std::printf("  script: min %.3f s, median %.3f s\n", Min(shell), Median(shell));
    std::printf("  (%s)\n", settingsName.c_str());
    ReportFigure(std::to_string(ConvertedClips) + " clips of 1 s, " + settingsName +
                     ": wall time, run against its shell script (medians)",
                 "run " + Amount(Median(road), "s"), "script " + Amount(Median(shell), "s"),
                 Median(road) / Median(shell), AtMost(1.15));
}

void SaveTheScript(TClipList& clips, const std::string& folder)
{
    TClipList many;
    for (int i = 0; i < ScriptClips; ++i) {
        // Copies, not links: each is a file of its own to analyse.
        const std::string copy = folder + "/copy" + std::to_string(i) + ".mkv";
        fs::copy_file(clips.Files[i % clips.Files.size()], copy, fs::copy_options::overwrite_existing);
        many.Files.push_back(copy);
    }
    std::vector<double> saving;
    for (int round = 0; round < ScriptRounds; ++round) {
        ForgetKeptInputAnalyses();
        TBenchHost host;
        saving.push_back(
            Measure([&] { RunConversion(host, many, folder + "/out", true, folder + "/many.sh"); }).Wall);
    }
    std::printf("  saving the script: min %.3f s, median %.3f s\n", Min(saving), Median(saving));
    ReportFigure("Save shell script of " + std::to_string(ScriptClips) + " clips of 1 s (median)",
                 "saving " + Amount(Median(saving), "s"), "goal " + Amount(ScriptSecondsGoal, "s"),
                 Median(saving) / ScriptSecondsGoal, AtMost(1));
}

} // namespace

int main()
{
    if (!UseTwoCores() || !FindTools())
        return 1;
    const std::optional<std::string> temporary = MakeBenchFolder("qm_short");
    if (!temporary)
        return 1;
    const std::string folder = *temporary;
    TClipList clips;
    const bool made = MakeClips(ConvertedClips, 1, "640x360", folder, clips);
    if (made) {
        ConvertAgainstTheScript(clips, folder, DefaultEncoderSettings(0), "default settings");
        EncoderSettings copied = DefaultEncoderSettings(0);
        copied.Audio.Codec = ItemIndex::AudioCodecCopy;
        ConvertAgainstTheScript(clips, folder, copied, "AVI with the sound copied");
        SaveTheScript(clips, folder);
    } else {
        std::fprintf(stderr, "the clips could not be made (the encoder's words above)\n");
    }
    fs::remove_all(folder);
    return made ? 0 : 1;
}
