#pragma once

#include <cstdint>

// The shapes an MPEG-1 or MPEG-2 stream can state for its picture. MPEG-1 states the shape of its pixels, one
// of fourteen; MPEG-2 the shape of its frame: of square pixels, 4:3, 16:9 or 2.21:1. The encoder states the
// one nearest to the shape the filters set, and a player shows the picture in that shape.

// The display aspect (width over height, as shown) that a stream of a frame of that size states for a picture
// of that display aspect.
double StatedMpegAspect(bool mpeg2, int32_t width, int32_t height, double displayAspect);
