/*
 * Stops a run in two stages that share the program-wide abort flags. The timer is only a due time
 * on the steady clock: it fires when Tick or CheckTimer is called, not by itself.
 */
#include "engine/progress/abort_control.h"

#include "engine/tools/console_runner.h"
#include "engine/progress/run_state.h"

TAbortControl::TAbortResult TAbortControl::actAbortExecute()
{
    if (AbortRequested)
        return arAlreadyRequested;
    if (!ConversionRunning)
        return arNotRunning;
    WriteToConsoleApp("q");
    FTimerDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(AbortTimeoutMs);
    AbortRequested = true;
    return arRequested;
}

void TAbortControl::tmAbortTimer()
{
    AbortTimeoutElapsed = true;
    FTimerDue.reset();
}

void TAbortControl::CheckTimer()
{
    if (FTimerDue && std::chrono::steady_clock::now() >= *FTimerDue)
        tmAbortTimer();
}

void TAbortControl::Tick()
{
    CheckTimer();
    if (!AbortTimeoutElapsed || FForcedStopDone)
        return;
    // Once per child: terminating again would put off the forced kill that follows a refused termination.
    FForcedStopDone = true;
    // The wait is skipped where "q" could not be written. A Tick that arrives during it returns
    // early, as FForcedStopDone is already set.
    if (WriteToConsoleApp("q"))
        PauseWithMessages(FHost, ForcedStopWaitMs, [this] { CheckTimer(); });
    TerminateApp();
}

void TAbortControl::EndRun()
{
    // FForcedStopDone is left alone here; BeginEncoderRun clears it.
    FTimerDue.reset();
    AbortRequested = false;
    AbortTimeoutElapsed = false;
}

bool TerminateApp()
{
    return TerminateConsoleApp();
}
