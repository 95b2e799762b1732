/*
 * Measures a window's client area plus its frame against an area, as a single look for callers
 * that poll or with the wait built in, and words the same measurements for failure messages.
 */
#include "window_on_screen.h"

#include "waiting.h"

#include <gtest/gtest.h>
#include <sstream>

bool WhollyWithin(const XDisplay& display, const WindowId& window, const MonitorPlace& area)
{
    const auto frame = display.FrameOf(window);
    if (!frame)
        return false;
    const WindowPlace place = display.PlaceOf(window);
    const WindowSize size = display.SizeOf(window);
    // The place is the client area's, so the frame widens it on each side: a client at 1 with a
    // left frame of 4 begins at -3, outside an area starting at 0. Touching an edge counts as
    // within.
    return place.Left - frame->Left >= area.Left && place.Top - frame->Top >= area.Top &&
           place.Left + size.Width + frame->Right <= area.Left + area.Width &&
           place.Top + size.Height + frame->Bottom <= area.Top + area.Height;
}

bool WhollyInTheWorkArea(const XDisplay& display, const WindowId& window)
{
    return WhollyWithin(display, window, display.WorkArea());
}

void ExpectWhollyInTheWorkArea(const XDisplay& display, const std::vector<WindowId>& windows)
{
    // Each window has its own full wait, and a failed one does not stop the rest from being
    // checked.
    for (const WindowId& window : windows)
        EXPECT_TRUE(WaitUntil([&] { return WhollyInTheWorkArea(display, window); }))
            << display.Title(window) << ": " << DescribePlace(display, window);
}

std::string DescribePlace(const XDisplay& display, const WindowId& window)
{
    // An unframed window gets default extents, so the message can still be written.
    const FrameExtents frame = display.FrameOf(window).value_or(FrameExtents{});
    std::ostringstream text;
    text << "client at " << display.PlaceOf(window) << " size " << display.SizeOf(window) << ", frame "
         << frame.Left << "/" << frame.Top << "/" << frame.Right << "/" << frame.Bottom << ", screen "
         << display.ScreenSize() << ", work area " << display.WorkArea();
    return text.str();
}
