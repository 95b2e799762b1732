#include "engine/tools/work_beside_windows.h"

#include "engine/tools/console_runner.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <system_error>
#include <thread>

namespace {

// Ends the work's console runs and waits for the work, however the windows' turns end.
class TWorkerThread
{
public:
    explicit TWorkerThread(const std::function<void()>& work)
        : FThread([this, &work] {
              const TConsoleStopWatch watch(FStop);
              try {
                  work();
              } catch (...) {
                  FFailure = std::current_exception();
              }
              FDone.set_value();
          })
    {}
    ~TWorkerThread()
    {
        FStop = true;
        FThread.join();
    }
    TWorkerThread(const TWorkerThread&) = delete;
    TWorkerThread& operator=(const TWorkerThread&) = delete;

    bool WaitForEnd(std::chrono::milliseconds time) const
    {
        return FDoneSeen.wait_for(time) == std::future_status::ready;
    }
    void Stop() { FStop = true; }
    bool Stopped() const { return FStop; }
    // Rethrows what the work threw; call once it has ended.
    void PassOnFailure() const
    {
        if (FFailure)
            std::rethrow_exception(FFailure);
    }

private:
    std::atomic<bool> FStop = false; // the windows asked the work to stop
    std::promise<void> FDone;        // set by the worker as its last step
    std::future<void> FDoneSeen = FDone.get_future();
    std::exception_ptr FFailure; // what the work threw, read once it has ended
    std::thread FThread;         // last: it starts once the rest is in place
};

} // namespace

bool DoBesideWindows(const std::function<void()>& work, const std::function<void()>& turn,
                     const std::function<bool()>& stopped)
{
    std::optional<TWorkerThread> worker;
    try {
        worker.emplace(work);
    } catch (const std::system_error&) {
        // No thread to be had (too many running): the work is done here, as it was before it had one.
        work();
        return true;
    }
    while (!worker->WaitForEnd(std::chrono::milliseconds(ConsoleIdleTickMs))) {
        turn();
        if (!worker->Stopped() && stopped())
            worker->Stop();
    }
    const bool completed = !worker->Stopped();
    worker->PassOnFailure();
    return completed;
}
