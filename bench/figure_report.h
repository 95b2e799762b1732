#pragma once

// One compared figure of a benchmark: our side, the side it is measured against, their ratio and the goal the
// ratio has. Printed as "<what>: <ours>, <baseline>, ratio <r> (goal <= 1.3: met)"; when the environment
// names a file in QM_BENCH_TABLE, also added to that file as one tab-separated row (figure, ours, baseline,
// ratio, goal, verdict), from which scripts/bench makes its table of every benchmark.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// The largest ratio that meets a goal; with within, the ratio must also be at least its inverse (two sides
// that must cost the same, whichever of them is the larger). A figure without a goal has atMost 0.
struct TGoal
{
    double atMost = 0;
    bool within = false;

    bool Exists() const { return atMost > 0; }
    bool Met(double ratio) const
    {
        return !Exists() || (ratio <= atMost && (!within || ratio * atMost >= 1));
    }
    std::string Text() const
    {
        if (!Exists())
            return "no goal";
        std::ostringstream text;
        text << (within ? "within " : "<= ") << atMost;
        return text.str();
    }
};

inline TGoal AtMost(double ratio)
{
    return {ratio, false};
}

inline TGoal Within(double ratio)
{
    return {ratio, true};
}

inline constexpr TGoal NoGoal{};

// A measured amount with its unit, as "12.5 ms"; seconds below one are given in a smaller unit.
inline std::string Amount(double value, std::string unit)
{
    if (unit == "s")
        for (const char* smaller : {"ms", "us", "ns"}) {
            if (value >= 1 || value == 0)
                break;
            value *= 1000;
            unit = smaller;
        }
    std::ostringstream text;
    text.precision(4);
    text << value;
    if (!unit.empty())
        text << " " << unit;
    return text.str();
}

// A ratio of 0 stands for a figure that was not measured: a benchmark failed or was left out.
inline std::string Verdict(double ratio, TGoal goal)
{
    if (!(ratio > 0))
        return "NOT MEASURED";
    if (!goal.Exists())
        return "-";
    return goal.Met(ratio) ? "met" : "MISSED";
}

inline void ReportFigure(const std::string& what, const std::string& ours, const std::string& baseline,
                         double ratio, TGoal goal)
{
    std::ostringstream ratioText;
    ratioText.setf(std::ios::fixed);
    ratioText.precision(ratio < 0.1 ? 4 : 3);
    ratioText << ratio;
    const std::string verdict = Verdict(ratio, goal);
    std::string note = goal.Exists() ? "goal " + goal.Text() : goal.Text();
    if (verdict != "-")
        note += ": " + verdict;
    std::printf("%s: %s, %s, ratio %s (%s)\n", what.c_str(), ours.c_str(), baseline.c_str(),
                ratioText.str().c_str(), note.c_str());
    std::fflush(stdout);
    if (const char* table = std::getenv("QM_BENCH_TABLE"); table && *table)
        std::ofstream(table, std::ios::app)
            << what << '\t' << ours << '\t' << baseline << '\t' << ratioText.str() << '\t' << goal.Text()
            << '\t' << verdict << '\n';
}
