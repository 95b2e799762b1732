/*
 * Counts ticks and stops the timer once a limit is reached.
 */
#include "controls/pack/base/repeat_timer.h"

TKvpCustomTimer::TKvpCustomTimer(TComponent* owner)
    : TTimer(owner), FTagExt(std::make_unique<TKvpTagExt>(this))
{}

TKvpCustomTimer::~TKvpCustomTimer()
{
    SetEnabled(false);
}

void TKvpCustomTimer::Start()
{
    if (FClearCounterOnStart)
        FCounter = 0;
    SetEnabled(true);
}

void TKvpCustomTimer::Stop()
{
    SetEnabled(false);
}

void TKvpCustomTimer::Restart()
{
    Stop();
    Start();
}

void TKvpCustomTimer::Timer()
{
    // The limit is fixed for this tick, but the counter is read again after OnTimer, so a handler
    // that clears it keeps the timer going.
    const uint32_t limit = FRepeatCountLimit;
    if (limit == 0 || FCounter < limit) {
        ++FCounter;
        if (OnTimer)
            OnTimer(this);
        if (limit == 0 || FCounter < limit)
            return;
    }
    // Stopping first lets the handler start the timer again.
    Stop();
    if (OnRepeatCountLimitReached)
        OnRepeatCountLimitReached(this);
}
