/*
 * Finds the frames of a GIF by scanning its raw bytes for markers, and reads a frame's position
 * and size from the descriptor behind a marker.
 */
#include "controls/edits/markup/gif_frames.h"

namespace {

// The marker, the descriptor's separator and its four 16-bit values: bytes marker .. marker + 16.
constexpr size_t MarkerLength = 17;

uint16_t Word(std::string_view data, size_t at)
{
    // Low byte first: 0x2C 0x01 gives 44 + 256 = 300. The unsigned casts keep bytes from 0x80 up
    // from turning negative.
    return static_cast<uint16_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8);
}

} // namespace

std::vector<size_t> GifFrameMarkers(std::string_view data)
{
    std::vector<size_t> markers;
    for (size_t p = 0; p + MarkerLength <= data.size(); ++p)
        if (data[p] == '\x21' && data[p + 1] == '\xF9' && data[p + 2] == '\x04' && data[p + 8] == '\x2C')
            markers.push_back(p);
    return markers;
}

TGifFrame GifFrameAt(std::string_view data, size_t marker)
{
    if (marker + MarkerLength > data.size())
        return {};
    return {Word(data, marker + 9), Word(data, marker + 11), Word(data, marker + 13),
            Word(data, marker + 15)};
}
