#pragma once

#include <chrono>
#include <functional>

// How the windows' thread waits while another thread works for it (a file's analysis beside the windows):
// the windows' layer puts its own wait in place, which handles the windows' events as they come (input,
// painting, a screen reader's calls) and which the working thread wakes when it is done. Without one, or on
// another thread, the waiter sleeps.

class IWindowsWait
{
public:
    virtual ~IWindowsWait() = default;
    // On the windows' thread: handles the windows' events as they come until done() answers true or the time
    // is up; false, having waited for nothing, on any other thread.
    virtual bool HandleEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) = 0;
    // From any thread: a wait under way looks at done() again.
    virtual void Wake() = 0;
};

// The wait in place (nullptr for none); the layer's lives as long as the program.
IWindowsWait* WindowsWait();
void SetWindowsWait(IWindowsWait* wait);
