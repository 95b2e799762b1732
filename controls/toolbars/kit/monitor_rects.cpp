/*
 * Answers where on the desktop something may be placed. A rectangle, point or window is turned
 * into its nearest monitor by Screen, and AreaOf then picks that monitor's whole area or its work
 * area. The primary monitor's rectangle stands in when Screen names no monitor.
 */
#include "controls/toolbars/kit/monitor_rects.h"

#include "platform/gui/forms/screen.h"
#include "platform/gui/forms/system_parameters.h"
#include "platform/gui/windows/system_metrics.h"

namespace {

TRect AreaOf(const TMonitor* monitor, bool workArea)
{
    if (!monitor)
        return GetPrimaryMonitorRect(workArea);
    return workArea ? monitor->WorkareaRect() : monitor->BoundsRect();
}

} // namespace

TRect GetPrimaryMonitorRect(bool workArea)
{
    TRect r;
    if (workArea && SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0))
        return r;
    // Reached for the whole area, and also for the work area when the desktop gives no answer, in
    // which case its panels are not left out.
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool HasMultipleMonitors()
{
    return GetSystemMetrics(SM_CMONITORS) > 1;
}

TRect GetMonitorRectOfRect(const TRect& r, bool workArea)
{
    return AreaOf(Screen->MonitorFromRect(r, mdNearest), workArea);
}

TRect GetMonitorRectOfPoint(TPoint p, bool workArea)
{
    return AreaOf(Screen->MonitorFromPoint(p, mdNearest), workArea);
}

TRect GetMonitorRectOfWindow(HWND window, bool workArea)
{
    return AreaOf(Screen->MonitorFromWindow(window, mdNearest), workArea);
}
