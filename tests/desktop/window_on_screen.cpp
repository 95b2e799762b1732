#include "window_on_screen.h"

#include <sstream>

bool WhollyOnTheScreen(const XDisplay& display, const WindowId& window)
{
    const auto frame = display.FrameOf(window);
    if (!frame)
        return false;
    const WindowPlace place = display.PlaceOf(window);
    const WindowSize size = display.SizeOf(window);
    const WindowSize screen = display.ScreenSize();
    return place.Left - frame->Left >= 0 && place.Top - frame->Top >= 0 &&
           place.Left + size.Width + frame->Right <= screen.Width &&
           place.Top + size.Height + frame->Bottom <= screen.Height;
}

std::string DescribePlace(const XDisplay& display, const WindowId& window)
{
    const FrameExtents frame = display.FrameOf(window).value_or(FrameExtents{});
    std::ostringstream text;
    text << "client at " << display.PlaceOf(window) << " size " << display.SizeOf(window) << ", frame "
         << frame.Left << "/" << frame.Top << "/" << frame.Right << "/" << frame.Bottom << ", screen "
         << display.ScreenSize();
    return text.str();
}
