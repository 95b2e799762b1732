// The overhead of the conversion road: clips converted by a run against the same command lines run one
// after another by the shell (the run's own shell script), in two cases: 10 clips of 3 s at 640x360, where
// the fixed cost per file dominates, and 3 clips of 60 s at 1280x720, closer to real files. The two sides
// run interleaved over several rounds; the report gives min and median of each, their ratio (goal: at most
// 1.05), this process's CPU time against its children's (goal: at most 1 %: waiting must never spin), and
// the fixed cost per file as measured in the run: the pauses, the analysis (the encoder's report and the
// MediaInfo library, as much of it as was not read ahead) and the rest, which is ours. Each round of the run
// analyses its inputs anew, as a first run of new files does. The tools are resolved as the program resolves
// them. Built with the rest, run by hand.

#include "bench_run_host.h"
#include "conversion_road.h"
#include "engine/media/input_analyses.h"
#include "engine/texts/app_strings.h"
#include "figure_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using namespace conversion_road;

namespace {

struct TCase
{
    const char* Name;
    int ClipCount;
    int Seconds;
    const char* Size;
    int Rounds;
};

const TCase Cases[] = {
    {"10 clips of 3 s at 640x360", 10, 3, "640x360", 5},
    {"3 clips of 60 s at 1280x720", 3, 60, "1280x720", 5},
};

// A host that notes when the run calls it, to tell afterwards where the run's time went.
class TTimelineHost : public TBenchHost
{
public:
    void ProcessMessages() override { Note(true); }
    void SetStatusMarkup(const std::string& markup) override
    {
        Note(false, markup);
        TBenchHost::SetStatusMarkup(markup);
    }
    void SetInputFileText(const std::string&) override { Note(false); }
    bool IsEncoderOutputHidden() override
    {
        Note(false);
        return false;
    }

    // A pause calls ProcessMessages every 10 ms and nothing else; the encoder's passes call it between
    // other calls (for each output line) or 50 ms apart (while the encoder is silent).
    double PauseSeconds() const
    {
        constexpr auto PauseStep = std::chrono::milliseconds(25);
        constexpr auto ShortestPause = std::chrono::milliseconds(100);
        double total = 0;
        for (size_t first = 0; first < FCalls.size();) {
            size_t last = first;
            while (last + 1 < FCalls.size() && FCalls[last].Messages && FCalls[last + 1].Messages &&
                   FCalls[last + 1].Time - FCalls[last].Time <= PauseStep)
                ++last;
            if (FCalls[last].Time - FCalls[first].Time >= ShortestPause)
                total += Seconds(FCalls[last].Time - FCalls[first].Time);
            first = last + 1;
        }
        return total;
    }

    // The analysis runs between the message pass after "Please wait" and the pause after it.
    double AnalysisSeconds(const std::string& pleaseWait) const
    {
        double total = 0;
        for (size_t i = 0; i + 2 < FCalls.size(); ++i)
            if (FCalls[i].Status == pleaseWait)
                total += Seconds(FCalls[i + 2].Time - FCalls[i + 1].Time);
        return total;
    }

private:
    struct TCall
    {
        TClock::time_point Time;
        bool Messages;      // ProcessMessages, else another call
        std::string Status; // the status markup set, if that was the call
    };

    void Note(bool messages, const std::string& status = "")
    {
        FCalls.push_back({TClock::now(), messages, status});
    }

    std::vector<TCall> FCalls;
};

// The status text the run shows while it analyses a file.
std::string PleaseWait()
{
    return (AppStrings ? *AppStrings : TAppStrings()).Main.PleaseWait;
}

bool RunCase(const TCase& c, const std::string& root)
{
    const std::string folder = root + "/case" + std::to_string(c.ClipCount) + "x" + std::to_string(c.Seconds);
    fs::create_directories(folder);
    TClipList clips;
    if (!MakeClips(c.ClipCount, c.Seconds, c.Size, folder, clips))
        return false;
    const std::string script = folder + "/convert.sh";
    TBenchHost scriptHost;
    RunConversion(scriptHost, clips, folder + "/by-script", true, script);

    std::vector<double> road, shell, ownCpu, childrenCpu, ownShare, pauses, analysis;
    for (int round = 0; round < c.Rounds; ++round) {
        TTimelineHost host;
        const auto runRoad = [&] {
            ForgetKeptInputAnalyses(); // every round analyses its inputs, as a first run of new files does
            const TMeasure measure =
                Measure([&] { RunConversion(host, clips, folder + "/by-run", false, ""); });
            road.push_back(measure.Wall);
            ownCpu.push_back(measure.Cpu.Self);
            childrenCpu.push_back(measure.Cpu.Children);
            ownShare.push_back(measure.Cpu.Self / measure.Cpu.Children);
        };
        const auto runShell = [&] { shell.push_back(Measure([&] { RunScript(folder, script); }).Wall); };
        RunInTurns(round, runRoad, runShell);
        pauses.push_back(host.PauseSeconds() / c.ClipCount);
        analysis.push_back(host.AnalysisSeconds(PleaseWait()) / c.ClipCount);
    }

    std::vector<double> ours;
    for (size_t i = 0; i < road.size(); ++i)
        ours.push_back((road[i] - shell[i]) / c.ClipCount - pauses[i] - analysis[i]);
    std::printf("\n%s, %d rounds, interleaved\n", c.Name, c.Rounds);
    std::printf("  run:   min %.3f s, median %.3f s\n", Min(road), Median(road));
    std::printf("  shell: min %.3f s, median %.3f s\n", Min(shell), Median(shell));
    std::printf("  wall-time ratio run / shell by the minima: %.3f (no goal: the medians have it)\n",
                Min(road) / Min(shell));
    ReportFigure(std::string(c.Name) + ": wall time, run against shell (medians)",
                 "run " + Amount(Median(road), "s"), "shell " + Amount(Median(shell), "s"),
                 Median(road) / Median(shell), AtMost(1.05));
    ReportFigure(std::string(c.Name) + ": own CPU against the children's (median)",
                 "own " + Amount(Median(ownCpu), "s"), "children's " + Amount(Median(childrenCpu), "s"),
                 Median(ownShare), AtMost(0.01));
    std::printf(
        "  fixed cost per file (medians): pauses %.0f ms, analysis %.0f ms, ours %.0f ms (rounds from "
        "%.0f to %.0f ms)\n",
        1000 * Median(pauses), 1000 * Median(analysis), 1000 * Median(ours), 1000 * Min(ours),
        1000 * *std::max_element(ours.begin(), ours.end()));
    return true;
}

} // namespace

int main()
{
    if (!FindTools())
        return 1;
    const std::optional<std::string> temporary = MakeBenchFolder("qm_road");
    if (!temporary)
        return 1;
    const std::string root = *temporary;

    bool ok = true;
    for (const TCase& c : Cases)
        ok = ok && RunCase(c, root);
    fs::remove_all(root);
    return ok ? 0 : 1;
}
