/*
 * Finds the screen area a popup may use, moves the popup into it and keeps clicks from activating
 * it. The area comes from an override if one is set, else from the nearest monitor, else from the
 * screen.
 */
#include "controls/memo/parts/popups.h"

#include "platform/gui/forms/screen.h"
#include "platform/gui/windows/messages.h"

#include <algorithm>
#include <utility>

namespace {

std::function<TRect(TPoint)>& WorkAreaSource()
{
    static std::function<TRect(TPoint)> source;
    return source;
}

} // namespace

TRect NearestWorkArea(TPoint point)
{
    if (WorkAreaSource())
        return WorkAreaSource()(point);
    if (const TMonitor* monitor = Screen->MonitorFromPoint(point, mdNearest))
        return monitor->WorkareaRect();
    return Screen->WorkAreaRect();
}

// Keeps the source before it and puts it back at the end, so nested overrides must end in reverse
// order.
TWorkAreaOverride::TWorkAreaOverride(std::function<TRect(TPoint)> workAreaAt)
    : previous_(std::exchange(WorkAreaSource(), std::move(workAreaAt)))
{}

TWorkAreaOverride::~TWorkAreaOverride()
{
    WorkAreaSource() = std::move(previous_);
}

// The right and bottom limits are applied last and therefore win. In an area from 0 to 1000 with
// margin 10, a popup 300 wide at 900 moves to 690; one 1200 wide lands at -210.
TPoint ClampIntoArea(TPoint origin, const TRect& area, int width, int height, int margin)
{
    int x = std::max(origin.X, area.Left);
    x = std::min(x, area.Right - width - margin);
    int y = std::max(origin.Y, area.Top);
    y = std::min(y, area.Bottom - height - margin);
    return {x, y};
}

bool RefuseMouseActivation(TMessage& message)
{
    if (message.Msg != WM_MOUSEACTIVATE)
        return false;
    message.Result = MA_NOACTIVATE;
    return true;
}
