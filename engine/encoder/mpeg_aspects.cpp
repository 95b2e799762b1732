/*
 * Picks the shape an MPEG stream will state by trying each candidate and keeping the closest to
 * the wanted display aspect.
 */
#include "engine/encoder/mpeg_aspects.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// MPEG-1's pixel shapes, height over width, as its stream codes them.
constexpr std::array<double, 14> Mpeg1PixelShapes = {1.0,    0.6735, 0.7031, 0.7615, 0.8055, 0.8437, 0.8935,
                                                     0.9157, 0.9815, 1.0255, 1.0695, 1.0950, 1.1575, 1.2015};

// MPEG-2's frame shapes besides the square pixels'.
constexpr std::array<double, 3> Mpeg2FrameShapes = {4.0 / 3, 16.0 / 9, 2.21};

} // namespace

double StatedMpegAspect(bool mpeg2, int32_t width, int32_t height, double displayAspect)
{
    const double frame = static_cast<double>(width) / height;
    double stated = frame;
    double error = std::numeric_limits<double>::infinity();
    const auto consider = [&](double aspect) {
        // The comparison is strict, so on a tie the earlier candidate stays.
        if (std::abs(aspect - displayAspect) < error) {
            error = std::abs(aspect - displayAspect);
            stated = aspect;
        }
    };
    if (mpeg2) {
        consider(frame);
        for (const double shape : Mpeg2FrameShapes)
            consider(shape);
    } else {
        // Dividing turns a pixel shape into a display aspect: 720 x 576 is 1.25, and for a wanted
        // 4:3 the shape 0.9157 wins with about 1.365.
        for (const double shape : Mpeg1PixelShapes)
            consider(frame / shape);
    }
    return stated;
}
