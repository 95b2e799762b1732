#pragma once

#include <functional>
#include <optional>

// Work that may take seconds (a file's analysis, a read of a file by the encoder) done on another thread
// while the calling thread, the windows' thread, takes its turns of the message loop: the windows paint,
// take clicks and keys, and may ask for the work to stop.
//
// turn() is called about every ConsoleIdleTickMs until the work is done, and stopped() after each turn; in
// between, the windows' own wait (windows_wait.h) handles their events as they come.
// Once stopped() has answered true, the console runs the work makes end their children at once and start no
// more (TConsoleStopWatch); the work is still waited for, turning, but what it gives is dropped. The work
// must leave the windows alone: it runs beside them. An exception the work throws reaches the caller.

// True when the work ran to its end unstopped.
bool DoBesideWindows(const std::function<void()>& work, const std::function<void()>& turn,
                     const std::function<bool()>& stopped);

// What the work gives; nothing when it was stopped.
template <typename Result>
std::optional<Result> WorkBesideWindows(const std::function<Result()>& work,
                                        const std::function<void()>& turn,
                                        const std::function<bool()>& stopped)
{
    std::optional<Result> result;
    if (!DoBesideWindows([&] { result.emplace(work()); }, turn, stopped))
        result.reset();
    return result;
}
