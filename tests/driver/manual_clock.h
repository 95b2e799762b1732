#pragma once

// A clock for the layer's timers and tick count that moves only when the test moves it; it is the timer
// source while it lives.
//
// The timers started on it keep their source after it: a timer that a window stops or restarts after the
// clock has gone (a window freed by the fixture's TearDown after the test's own clock, or after an assertion
// that ended the test early) finds a source that is still there. Such a timer never falls due again. What is
// still pending once the whole test has ended was left behind: the check after each test reports it.

#include <cstdint>
#include <string>
#include <vector>

class TManualClock
{
public:
    explicit TManualClock(int64_t start = 0);
    ~TManualClock();
    TManualClock(const TManualClock&) = delete;
    TManualClock& operator=(const TManualClock&) = delete;

    // Moves the time on by milliseconds, running what falls due on the way in the order it falls due.
    void Advance(int64_t milliseconds);

private:
    // The number of this clock among those made so far: the timers started while it is the source.
    unsigned generation_;
};

// For the check after each test: what is left of the manual clocks, one line each (the timers still pending
// on one, one that is still the timer source), and forgetting it.
std::vector<std::string> ManualClockLeftovers();
void ForgetManualClockLeftovers();
