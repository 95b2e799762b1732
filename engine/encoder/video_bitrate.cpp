/*
 * Estimates bitrates from picture size, frame rate and bits per pixel, and caps the source's own
 * bitrate by the same formula.
 */
#include "engine/encoder/video_bitrate.h"

#include "engine/media/media_info_records.h"

#include "support/math_routines.h"

#include <algorithm>
#include <limits>

int32_t CalcVideoBitrate(double bitsPerPixel, int32_t width, int32_t height, double framesPerSecond,
                         int32_t defaultBitrate, double maxBitsPerPixel)
{
    bitsPerPixel = std::min(bitsPerPixel, maxBitsPerPixel);
    if (bitsPerPixel <= 0 || width <= 0 || height <= 0 || framesPerSecond <= 0)
        return defaultBitrate;
    // For example, 0.3 x 1280 x 720 x 25 / 1000 gives 6912 kbit/s.
    const int64_t bitrate = RoundHalfEven(bitsPerPixel * width * height * framesPerSecond / 1000);
    // The cap is applied in 64 bits, before the narrowing could overflow.
    return static_cast<int32_t>(std::min<int64_t>(bitrate, std::numeric_limits<int32_t>::max()));
}

int32_t GetAutoVideoBitrate(const TVideoFileInfo& info, double bitsPerPixel)
{
    const TVideoStreamInfo& video = info.VideoStreams[0];
    int32_t bitrate = video.Bitrate;
    // The source's bitrate is also the default, so it stands where size or frame rate is unknown.
    if (bitrate > 0 && video.BitsPerPixel > bitsPerPixel)
        bitrate = CalcVideoBitrate(bitsPerPixel, video.Width, video.Height, video.FPS, bitrate, bitsPerPixel);
    return bitrate == 0 ? 800 : bitrate;
}
