/*
 * Turns each output line into an update of the progress window, reading the shared output list and
 * not the line handed over. A line's path is: serve messages and the abort, clean the list's tail,
 * fold settled lines into FStable, shorten a long list, then show status and memo. The last line
 * is read into a copy, because it may still be rewritten. The counters are positions in the shared
 * list, so whatever removes lines from it must correct them.
 */
#include "engine/progress/progress_monitor.h"

#include "engine/kit/app_params.h"
#include "engine/progress/output_tail.h"
#include "support/system_colors.h"

#include <algorithm>

TProgressMonitor::TProgressMonitor(IRunHost& host, TAbortControl& abort,
                                   std::vector<std::string>& encoderOutput, const TProgressContext& context,
                                   const TAppStrings& strings)
    : FHost(host), FAbort(abort), FOutput(encoderOutput), FContext(context), FStrings(strings)
{
    // The handlers hold this object's address, so it must stay alive and in place while the runner
    // may call them.
    FObserver.OnLine = [this](int processId, const std::string& line) { conev(processId, line); };
    FObserver.OnIdle = [this](int) { OnIdle(); };
}

void TProgressMonitor::ResetOutput()
{
    FSeenCount = 0;
    FCleanedCount = 0;
    FStable = {};
    FStableCount = 0;
    FMemoValid = 0;
    FLeftOut = 0;
}

void TProgressMonitor::ClearWindow()
{
    FHost.SetProgressPosition(0);
    FHost.SetProgressCaption(FStrings.Progress.Caption);
    FHost.SetInputFileText("");
    FHost.SetOutputFileMarkup("");
    FHost.SetStatusColor(clWindowText);
    FHost.SetStatusMarkup("");
    FHost.ShowMemoText("");
}

void TProgressMonitor::StartFile()
{
    ResetOutput();
    ClearWindow();
    // Comes after ClearWindow, which sets the caption without a percentage.
    FHost.SetProgressCaption(ProgressCaption(0, FStrings.Progress));
    FHost.SetApplicationTitle(ProgressTitle(0, FContext));
}

void TProgressMonitor::OnIdle()
{
    FHost.ProcessMessages();
    FAbort.Tick();
}

void TProgressMonitor::conev(int pID, const std::string& OutputLine)
{
    (void)pID;
    (void)OutputLine;
    OnIdle();
    if (FOutput.size() < FSeenCount)
        ResetOutput(); // emptied behind our back

    // The runner appends lines and rewrites the last one: what came before that is unchanged.
    size_t changedFrom = FSeenCount == 0 ? 0 : FSeenCount - 1;
    // Asked once, so that the cleaning and the memo go by the same answer.
    const bool outputHidden = FHost.IsEncoderOutputHidden();
    if (!outputHidden) {
        // The last cleaned line is cleaned again, as it may have been rewritten since. The result
        // npos, for no change, leaves changedFrom as it is.
        const size_t cleanFrom = std::min(FCleanedCount == 0 ? 0 : FCleanedCount - 1, FOutput.size());
        changedFrom = std::min(changedFrom, CleanEncoderOutput(FOutput, cleanFrom));
        FCleanedCount = FOutput.size();
    }
    // A line already folded has changed or gone, so its values can't be trusted and the folding
    // starts again at the first line.
    if (changedFrom < FStableCount) {
        FStable = {};
        FStableCount = 0;
    }
    FMemoValid = std::min(FMemoValid, changedFrom);
    FSeenCount = FOutput.size();

    // Values come from the earliest line that holds them: the settled lines first, then the last one.
    while (FStableCount + 1 < FOutput.size())
        ReadProgressLine(FOutput[FStableCount++], FStable);
    // Must follow the folding: the values of lines that go here survive only in FStable.
    LeaveOutSettledLines();
    TEncoderProgress progress = FStable;
    if (!FOutput.empty())
        ReadProgressLine(FOutput.back(), progress);
    if (progress.Suppressed)
        return;
    Update(progress, outputHidden);
}

// What the lines left out gave stays in FStable; the positions past them move up.
void TProgressMonitor::LeaveOutSettledLines()
{
    const TLinesLeftOut gone = LeaveOutMiddleLines(FOutput, FLeftOut);
    if (gone.Count == 0)
        return;
    // The first cut, at 2202 lines, takes 1001 lines from index 201 on: position 2201 becomes
    // 1200, and one inside the gap becomes 201.
    const auto moved = [&gone](size_t index) {
        return index < gone.At ? index : index < gone.At + gone.Count ? gone.At : index - gone.Count;
    };
    FStableCount = moved(FStableCount);
    FCleanedCount = moved(FCleanedCount);
    FMemoValid = std::min(FMemoValid, gone.At - 1); // the note changed
    FSeenCount = FOutput.size();
}

void TProgressMonitor::Update(const TEncoderProgress& progress, bool outputHidden)
{
    const int32_t percent = FilePercent(progress, FContext);
    // A percentage of 0 may also mean unknown, so the bar, caption and title then keep what they
    // show.
    if (percent > 0)
        FHost.SetProgressPosition(percent);
    FHost.SetStatusMarkup(ProgressStatusText(progress, FContext, FStrings.Progress));
    if (percent > 0) {
        FHost.SetProgressCaption(ProgressCaption(percent, FStrings.Progress));
        if (FContext.Running)
            FHost.SetApplicationTitle(ProgressTitle(percent, FContext));
    }
    ShowMemo(progress, percent, outputHidden);
}

void TProgressMonitor::ShowMemo(const TEncoderProgress& progress, int32_t percent, bool outputHidden)
{
    // The closing summary counts as the end too, since the percentage may stop short of 100. Once
    // finished, even hidden output is shown.
    const bool finished = percent == 100 || (progress.HasGlobalHeaders && progress.HasMuxingOverhead);
    if (outputHidden && !finished) {
        FHost.ShowMemoText(FStrings.Main.PleaseWait);
        // The text replaced the lines, so the next ShowMemoLines must bring them all.
        FMemoValid = 0;
        return;
    }
    FHost.ShowMemoLines(FOutput, FMemoValid);
    FMemoValid = FOutput.size();
    if (!outputHidden && AppParams.ScrollProgressToBottom)
        FHost.ScrollMemoToBottom();
}

void TProgressMonitor::ShowOutput()
{
    CleanEncoderOutput(FOutput);
    FHost.ShowMemoLines(FOutput, 0);
    ResetOutput();
    // The list now counts as shown and cleaned, but FStable is empty, so a later line folds it
    // again from the start.
    FMemoValid = FOutput.size();
    FSeenCount = FOutput.size();
    FCleanedCount = FOutput.size();
}
