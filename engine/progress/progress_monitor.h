#pragma once

#include "engine/progress/abort_control.h"
#include "engine/texts/app_strings.h"
#include "engine/tools/console_runner.h"
#include "engine/progress/progress_markup.h"
#include "engine/progress/progress_parser.h"
#include "engine/progress/run_host.h"

#include <string>
#include <vector>

// Follows the encoder's output for the progress window: after every output line (conev) it keeps the
// window responsive, lets the abort stop the encoder, cleans the collected output and shows the status,
// the percentage and the output. The work per line does not grow with the length of the output: lines
// already looked at are remembered, and the memo is told which lines are new.
class TProgressMonitor
{
public:
    // encoderOutput is the list the encoder run fills; context describes the file being converted.
    TProgressMonitor(IRunHost& host, TAbortControl& abort, std::vector<std::string>& encoderOutput,
                     const TProgressContext& context, const TAppStrings& strings);

    // The line handler; pID and OutputLine are not needed: the collected output is read instead.
    void conev(int pID, const std::string& OutputLine);
    // A quiet moment of the encoder: messages and the abort are served.
    void OnIdle();
    // The collected output was emptied (a new encoder run starts).
    void ResetOutput();
    // A run begins: the window shows nothing of an earlier one (output, status, file names, percentage).
    void ClearWindow();
    // A file begins: the window shows nothing of the file before, and the captions and the title start
    // again at 0 %, as the bar does.
    void StartFile();
    // Shows the whole output in the memo (once the run or a pass has ended).
    void ShowOutput();

    // The observer to hand to the console runner.
    const TConsoleObserver& Observer() const { return FObserver; }

private:
    void Update(const TEncoderProgress& progress, bool outputHidden);
    void ShowMemo(const TEncoderProgress& progress, int32_t percent, bool outputHidden);
    void LeaveOutSettledLines();

    IRunHost& FHost;
    TAbortControl& FAbort;
    std::vector<std::string>& FOutput;
    const TProgressContext& FContext;
    const TAppStrings& FStrings;
    TConsoleObserver FObserver;

    size_t FSeenCount = 0;    // list size at the previous line
    size_t FCleanedCount = 0; // leading lines already cleaned (the last of them may have been rewritten)
    TEncoderProgress FStable; // what the lines before the last one say
    size_t FStableCount = 0;  // lines folded into FStable
    size_t FMemoValid = 0;    // leading lines the memo shows as they are
    size_t FLeftOut = 0;      // lines of a flood left out of the list (output_tail.h)
};
