#pragma once

// The console report of a benchmark program, followed by one figure per pair of benchmarks compared, each
// with its goal (figure_report.h). A shared machine changes pace from one second to the next, so the two
// sides of every pair run in turns, a few repetitions each, and count by their medians, which one disturbed
// repetition does not move.

#include "figure_report.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// A side is a benchmark's time, named by the benchmark and its arguments ("BM_Paint", "BM_Parse/100"), or
// one of its counters ("BM_Convert.our_ms": in milliseconds when its name ends in "_ms", in seconds when it
// is a time per item).
struct TRatio
{
    std::string what;
    std::string firstBenchmark, firstLabel;
    std::string secondBenchmark, secondLabel;
    TGoal goal;
};

class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit TRatioReporter(std::vector<TRatio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                Remember(run);
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const TRatio& ratio : ratios_) {
            const TAmount first = amounts_[ratio.firstBenchmark];
            const TAmount second = amounts_[ratio.secondBenchmark];
            const bool measured = first.value > 0 && second.value > 0;
            ReportFigure(ratio.what, Side(ratio.firstLabel, first), Side(ratio.secondLabel, second),
                         measured ? first.value / second.value : 0, ratio.goal);
        }
    }

private:
    struct TAmount
    {
        double value = 0;
        std::string unit;
    };

    static std::string Side(const std::string& label, const TAmount& amount)
    {
        return label + " " + (amount.value > 0 ? Amount(amount.value, amount.unit) : "not measured");
    }

    void Remember(const Run& run)
    {
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        amounts_[name] = {run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit)};
        for (const auto& [counter, value] : run.counters) {
            const bool perItem = (value.flags & benchmark::Counter::kInvert) != 0;
            const bool milliseconds = counter.size() > 3 && counter.ends_with("_ms");
            amounts_[name + "." + counter] = {value.value, perItem ? "s" : milliseconds ? "ms" : ""};
        }
    }

    std::vector<TRatio> ratios_;
    std::map<std::string, TAmount> amounts_;
};

// Runs the benchmarks asked for on the command line with an offscreen Qt application, then the ratios. Where
// there are ratios, the benchmarks run in turns, five repetitions each, and the console shows their
// aggregates; flags on the command line override these.
inline int RunBenchmarksWithRatios(int argc, char** argv, std::vector<TRatio> ratios)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::string> steady;
    if (!ratios.empty())
        steady = {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=5",
                  "--benchmark_display_aggregates_only=true"};
    std::vector<char*> arguments(argv, argv + argc);
    for (std::string& flag : steady)
        arguments.insert(arguments.begin() + 1, flag.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    TRatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
