#include "engine/tools/work_beside_windows.h"

#include "engine/tools/console_runner.h"
#include "platform/system/windows_wait.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A thread that does one work after another, waiting in between. Kept for the next work once one has ended:
// a thread started and joined for each file's analysis added a quarter to the analysis of a small file, in
// wake-ups more than in starting.
class TWorker
{
public:
    TWorker() : FThread([this] { Serve(); }) {}
    ~TWorker()
    {
        {
            const std::lock_guard lock(FMutex);
            FQuit = true;
        }
        FChanged.notify_all();
        FThread.join();
    }
    TWorker(const TWorker&) = delete;
    TWorker& operator=(const TWorker&) = delete;

    // Starts the work; its console runs end their children once stop is set.
    void Start(const std::function<void()>& work, const std::atomic<bool>& stop)
    {
        {
            const std::lock_guard lock(FMutex);
            FWork = &work;
            FStop = &stop;
            FDone = false;
            FFailure = nullptr;
        }
        FChanged.notify_all();
    }
    bool WaitForEnd(std::chrono::milliseconds time)
    {
        std::unique_lock lock(FMutex);
        return FChanged.wait_for(lock, time, [this] { return FDone; });
    }
    bool Done()
    {
        const std::lock_guard lock(FMutex);
        return FDone;
    }
    void WaitForEnd()
    {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return FDone; });
    }
    // Rethrows what the work threw; call once it has ended.
    void PassOnFailure() const
    {
        if (FFailure)
            std::rethrow_exception(FFailure);
    }
    // The process the thread runs in.
    pid_t Process() const { return FProcess; }

private:
    void Serve()
    {
        std::unique_lock lock(FMutex);
        for (;;) {
            FChanged.wait(lock, [this] { return FQuit || FWork; });
            if (FQuit)
                return;
            const std::function<void()>& work = *FWork;
            const std::atomic<bool>& stop = *FStop;
            lock.unlock();
            std::exception_ptr failure;
            {
                const TConsoleStopWatch watch(stop);
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            lock.lock();
            FWork = nullptr;
            FFailure = failure;
            FDone = true;
            // The windows' wait, woken under the lock, sees the end before it can go on and end the program.
            if (IWindowsWait* windows = WindowsWait())
                windows->Wake();
            // Told with the lock let go: the caller woken would otherwise wait for it once more.
            lock.unlock();
            FChanged.notify_all();
            lock.lock();
        }
    }

    std::mutex FMutex;                            // guards the fields below but the last two
    std::condition_variable FChanged;             // a work given, a work done, or the end asked
    const std::function<void()>* FWork = nullptr; // the work to do; null while idle
    const std::atomic<bool>* FStop = nullptr;     // the stop the work's console runs watch
    bool FDone = false;                           // the last work given has ended
    bool FQuit = false;                           // the thread is to end
    std::exception_ptr FFailure;                  // what the last work threw
    const pid_t FProcess = ::getpid();            // the process the thread was started in
    std::thread FThread;                          // last: it starts once the rest is in place
};

// The workers waiting for work. A work given while another runs (a turn of the windows may start one) gets a
// worker of its own. A process forked from this one has none of their threads: it leaves their objects as
// they are, never joined, and starts workers of its own.
class TIdleWorkers
{
public:
    ~TIdleWorkers() { ForgetIfForked(); }
    std::unique_ptr<TWorker> Take()
    {
        const std::lock_guard lock(FMutex);
        ForgetIfForked();
        if (FIdle.empty())
            return std::make_unique<TWorker>();
        std::unique_ptr<TWorker> worker = std::move(FIdle.back());
        FIdle.pop_back();
        return worker;
    }
    void GiveBack(std::unique_ptr<TWorker> worker)
    {
        const std::lock_guard lock(FMutex);
        ForgetIfForked();
        if (worker->Process() != FProcess)
            (void)worker.release(); // lent before a fork: its thread is not here
        else if (FIdle.size() < KeptIdle)
            FIdle.push_back(std::move(worker));
    }

private:
    void ForgetIfForked()
    {
        if (FProcess == ::getpid())
            return;
        for (std::unique_ptr<TWorker>& worker : FIdle)
            (void)worker.release();
        FIdle.clear();
        FProcess = ::getpid();
    }

    static constexpr size_t KeptIdle = 2;
    std::mutex FMutex;                           // guards the fields below
    std::vector<std::unique_ptr<TWorker>> FIdle; // at most KeptIdle, all of FProcess
    pid_t FProcess = ::getpid();                 // the process whose threads the idle workers are
};

TIdleWorkers& IdleWorkers()
{
    static TIdleWorkers workers;
    return workers;
}

// A work under way on a worker lent for it. However the caller's wait ends (a turn of the windows may
// throw), the work is stopped and waited for before the worker goes back: it reads the caller's work and
// stop.
class TWorkUnderWay
{
public:
    explicit TWorkUnderWay(const std::function<void()>& work) : FWorker(IdleWorkers().Take())
    {
        FWorker->Start(work, FStop);
    }
    ~TWorkUnderWay()
    {
        if (!FEnded) {
            FStop = true;
            FWorker->WaitForEnd();
        }
        IdleWorkers().GiveBack(std::move(FWorker));
    }
    TWorkUnderWay(const TWorkUnderWay&) = delete;
    TWorkUnderWay& operator=(const TWorkUnderWay&) = delete;

    // The windows' thread handles their events as they come while it waits (a screen reader's calls, input,
    // painting), where the windows give their wait; another caller sleeps. A look that does not wait turns
    // no events: its caller (a timer watching the work) must not be entered again, nor the work freed,
    // under it.
    bool WaitForEnd(std::chrono::milliseconds time)
    {
        IWindowsWait* windows = time > std::chrono::milliseconds(0) ? WindowsWait() : nullptr;
        if (windows && windows->HandleEventsUntil([this] { return FWorker->Done(); }, time))
            FEnded = FWorker->Done();
        else
            FEnded = FWorker->WaitForEnd(time);
        return FEnded;
    }
    void Stop() { FStop = true; }
    bool Stopped() const { return FStop; }
    void PassOnFailure() const { FWorker->PassOnFailure(); }

private:
    std::unique_ptr<TWorker> FWorker; // the worker lent
    std::atomic<bool> FStop = false;  // the windows asked the work to stop
    bool FEnded = false;              // the work has been seen to end
};

} // namespace

class TWorkAside::TUnderWay : public TWorkUnderWay
{
    using TWorkUnderWay::TWorkUnderWay;
};

TWorkAside::TWorkAside(std::function<void()> work) : FWork(std::move(work))
{
    try {
        FUnderWay = std::make_unique<TUnderWay>(FWork);
    } catch (const std::system_error&) {
        // No thread to be had (too many running): the work is done here, as DoBesideWindows does it.
        try {
            FWork();
        } catch (...) {
            FFailure = std::current_exception();
        }
    }
}

TWorkAside::~TWorkAside() = default;

bool TWorkAside::Ended()
{
    return !FUnderWay || FUnderWay->WaitForEnd(std::chrono::milliseconds(0));
}

void TWorkAside::Stop()
{
    if (FUnderWay)
        FUnderWay->Stop();
}

void TWorkAside::PassOnFailure() const
{
    if (FFailure)
        std::rethrow_exception(FFailure);
    if (FUnderWay)
        FUnderWay->PassOnFailure();
}

bool DoBesideWindows(const std::function<void()>& work, const std::function<void()>& turn,
                     const std::function<bool()>& stopped)
{
    std::optional<TWorkUnderWay> underWay;
    try {
        underWay.emplace(work);
    } catch (const std::system_error&) {
        // No thread to be had (too many running): the work is done here, as it was before it had one.
        work();
        return true;
    }
    while (!underWay->WaitForEnd(std::chrono::milliseconds(ConsoleIdleTickMs))) {
        turn();
        if (!underWay->Stopped() && stopped())
            underWay->Stop();
    }
    underWay->PassOnFailure();
    return !underWay->Stopped();
}
