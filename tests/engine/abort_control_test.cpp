/*
 * Checks how a running conversion is aborted: a first request sets AbortRequested and starts a
 * timer, and when the timer elapses the encoder may be terminated. The state lives in globals
 * shared by all tests here, so each test sets ConversionRunning itself and ends with EndRun, which
 * clears the abort flags.
 */
#include "engine/progress/abort_control.h"
#include "engine/tools/console_runner.h"
#include "engine/progress/progress_monitor.h"
#include "engine/progress/run_state.h"
#include "fake_run_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

TEST(AbortControl, OutsideARunTheWindowClosesAndASecondPressDoesNothing)
{
    FakeRunHost host;
    TAbortControl abort(host);
    ConversionRunning = false;
    AbortRequested = false;
    EXPECT_EQ(abort.actAbortExecute(), TAbortControl::arNotRunning);
    EXPECT_FALSE(abort.TimerEnabled());

    ConversionRunning = true;
    EXPECT_EQ(abort.actAbortExecute(), TAbortControl::arRequested);
    EXPECT_TRUE(AbortRequested);
    EXPECT_TRUE(abort.TimerEnabled());
    EXPECT_EQ(abort.actAbortExecute(), TAbortControl::arAlreadyRequested);

    // Called directly, so the test need not wait for the time-out.
    abort.tmAbortTimer();
    EXPECT_TRUE(AbortTimeoutElapsed);
    EXPECT_FALSE(abort.TimerEnabled());
    abort.EndRun();
    EXPECT_FALSE(AbortRequested);
    EXPECT_FALSE(AbortTimeoutElapsed);
    ConversionRunning = false;
}

// An encoder that ignores "q" on its input keeps printing progress: after the time-out it is terminated.
TEST(AbortControl, AnEncoderThatIgnoresQuitIsTerminated)
{
    FakeRunHost host;
    TAbortControl abort(host);
    std::vector<std::string> output;
    TProgressContext context;
    TAppStrings strings;
    TProgressMonitor monitor(host, abort, output, context, strings);
    ConversionRunning = true;
    host.OnMessages = [&] {
        // Messages are handled repeatedly during the run; only the first pass asks for the abort.
        if (!AbortRequested)
            abort.actAbortExecute();
    };

    const auto start = std::chrono::steady_clock::now();
    // The shell loop never reads its input, so only a signal can end it.
    const int exitCode = RunConsoleApp(
        "/bin/sh",
        std::vector<std::string>{"-c", "while :; do echo 'frame=1 fps=1 speed=1x'; sleep 0.05; done"},
        &output, &monitor.Observer(), "");
    const auto elapsed = std::chrono::steady_clock::now() - start;

    // A child ended by a signal is reported the way shells do it, as 128 plus the signal's number.
    EXPECT_EQ(exitCode, 128 + SIGTERM);
    EXPECT_TRUE(AbortTimeoutElapsed);
    // The two waits follow one another, so the run lasts at least their sum.
    EXPECT_GE(elapsed,
              std::chrono::milliseconds(TAbortControl::AbortTimeoutMs + TAbortControl::ForcedStopWaitMs));
    EXPECT_FALSE(TerminateApp()); // no child is left to stop
    abort.EndRun();
    ConversionRunning = false;
}
