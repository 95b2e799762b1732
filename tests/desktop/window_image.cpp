#include "window_image.h"

// Xlib's macros (None, Bool, Status, ...) would clash with the names of the other sources: this file is
// compiled alone, outside the suite's unity batches.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// One colour of a pixel, as the image's mask for it selects it, scaled to 0 .. 255.
class TColourPart
{
public:
    explicit TColourPart(unsigned long mask) : mask_(mask)
    {
        while (mask != 0 && ((mask >> shift_) & 1) == 0)
            ++shift_;
        largest_ = mask == 0 ? 1 : mask >> shift_;
    }
    uint32_t Of(unsigned long pixel) const
    {
        return static_cast<uint32_t>(((pixel & mask_) >> shift_) * 255 / largest_);
    }

private:
    unsigned long mask_;
    int shift_ = 0;
    unsigned long largest_ = 1;
};

void CopyPixels(XImage& image, WindowImage& result)
{
    result.Width = image.width;
    result.Height = image.height;
    result.Pixels.resize(static_cast<size_t>(image.width) * image.height);
    uint32_t* out = result.Pixels.data();
    // The screens of the tests: 32 bits a pixel, red, green and blue in the low three bytes.
    const bool plain = image.bits_per_pixel == 32 && image.red_mask == 0xFF0000 &&
                       image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
    const TColourPart red(image.red_mask), green(image.green_mask), blue(image.blue_mask);
    for (int y = 0; y < image.height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(image.data + static_cast<size_t>(y) * image.bytes_per_line);
        for (int x = 0; x < image.width; ++x) {
            if (plain) {
                *out++ = row[x] & 0xFFFFFF;
            } else {
                const unsigned long pixel = XGetPixel(&image, x, y);
                *out++ = red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
            }
        }
    }
}

} // namespace

WindowCamera::WindowCamera(const std::string& displayName) : FDisplay(XOpenDisplay(displayName.c_str())) {}

WindowCamera::~WindowCamera()
{
    if (FDisplay)
        XCloseDisplay(static_cast<::Display*>(FDisplay));
}

std::optional<WindowImage> WindowCamera::Capture(const std::string& windowId) const
{
    auto* display = static_cast<::Display*>(FDisplay);
    if (!display)
        return std::nullopt;
    const ::Window window = std::stoul(windowId);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    WindowImage result;
    CopyPixels(*image, result);
    XDestroyImage(image);
    return result;
}
