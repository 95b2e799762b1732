/*
 * Counts analyses as they begin on their own threads and runs the test's acts from a timer, which
 * picks up the count on its next tick.
 */
#include "analyses_watch.h"

#include <algorithm>

TAnalysesWatch::TAnalysesWatch(TFileAdding& adding)
{
    // The analyzer captures this, so the watch must outlive the analyses.
    adding.SetAnalyzer([this](const std::string& name, TFileAnalysis mode, TVideoFileInfo& info) {
        ++FBegun;
        AnalyzeAddedFile(name, mode, info);
    });
    FTimer.SetInterval(1);
    FTimer.OnTimer = [this](TObject*) { Tick(); };
    FTimer.UpdateTimer();
}

void TAnalysesWatch::When(int begun, std::function<void()> act)
{
    FActs.push_back({begun, std::move(act)});
}

void TAnalysesWatch::Tick()
{
    // Read once, so OnTurn and the acts judge by the same count.
    const int begun = FBegun;
    if (OnTurn)
        OnTurn(begun);
    // Taken out first: an act may turn the loop again.
    std::vector<TAct> due;
    for (auto act = FActs.begin(); act != FActs.end();) {
        if (act->Begun <= begun) {
            due.push_back(std::move(*act));
            act = FActs.erase(act);
        } else {
            ++act;
        }
    }
    for (const TAct& act : due)
        act.Act();
}
