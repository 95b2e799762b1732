#include "platform/system/windows_wait.h"

#include <atomic>

namespace {

// Read by the threads that work for the windows, set once at the start.
std::atomic<IWindowsWait*> windowsWait = nullptr;

} // namespace

IWindowsWait* WindowsWait()
{
    return windowsWait;
}

void SetWindowsWait(IWindowsWait* wait)
{
    windowsWait = wait;
}
