#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A window's pixels as the X server shows them, or those of an area of a compositor's monitor.
struct WindowImage
{
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels; // 0x00RRGGBB, row by row

    // The sum of a pixel's red, green and blue, 0 (black) to 765 (white).
    int Brightness(int x, int y) const
    {
        const uint32_t pixel = Pixels[static_cast<size_t>(y) * Width + x];
        return static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
    }
    bool operator==(const WindowImage&) const = default;
};

// A connection to the display through which windows are read straight from the server: quick enough to look
// at a window after every key a test presses.
class WindowCamera
{
public:
    explicit WindowCamera(const std::string& displayName);
    ~WindowCamera();
    WindowCamera(const WindowCamera&) = delete;
    WindowCamera& operator=(const WindowCamera&) = delete;

    // The window's image; nullopt when the display could not be opened or the window is not shown.
    std::optional<WindowImage> Capture(const std::string& windowId) const;

private:
    void* FDisplay = nullptr; // the Xlib display, kept out of this header
};
