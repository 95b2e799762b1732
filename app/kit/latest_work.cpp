/*
 * Keeps at most one work whose end will be shown; superseded works are stopped and parked in
 * FDropped until the timer's Watch finds them ended.
 */
#include "app/kit/latest_work.h"

#include "engine/tools/console_runner.h"

#include <utility>

TLatestWork::TLatestWork()
{
    FWatch.SetEnabled(false);
    FWatch.SetInterval(ConsoleIdleTickMs);
    FWatch.OnTimer = [this](TObject*) { Watch(); };
}

TLatestWork::~TLatestWork()
{
    FWatch.SetEnabled(false);
    // All are ended before the first is waited for.
    Drop();
    for (const std::unique_ptr<TWorkAside>& work : FDropped)
        work->Stop();
}

void TLatestWork::Start(std::function<void()> work, std::function<void()> show)
{
    Drop();
    FLatest = std::make_unique<TWorkAside>(std::move(work));
    FShow = std::move(show);
    FWatch.SetEnabled(true);
}

void TLatestWork::Drop()
{
    if (!FLatest)
        return;
    FLatest->Stop();
    FDropped.push_back(std::move(FLatest));
    FShow = nullptr;
}

void TLatestWork::Watch()
{
    std::erase_if(FDropped, [](const std::unique_ptr<TWorkAside>& work) { return work->Ended(); });
    // Both are moved out and the timer is set before show runs, because show may itself call
    // Start. PassOnFailure comes first, so a work that threw is not shown.
    std::unique_ptr<TWorkAside> ended;
    std::function<void()> show;
    if (FLatest && FLatest->Ended()) {
        ended = std::move(FLatest);
        show = std::exchange(FShow, nullptr);
    }
    FWatch.SetEnabled(FLatest || !FDropped.empty());
    if (!ended)
        return;
    ended->PassOnFailure();
    show();
}
