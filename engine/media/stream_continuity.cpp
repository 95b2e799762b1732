/*
 * Answers from the reader's name first: two container families pass without the file being opened,
 * and an Ogg file is walked page by page. The walk reads only page headers and their segment sizes
 * and seeks over the bodies. A read, seek or numbering failure ends it with false.
 */
#include "engine/media/stream_continuity.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <string_view>

namespace {

uint32_t LittleEndian32(const std::array<char, 27>& bytes, size_t at)
{
    // Built from the highest byte down: 01 02 00 00 gives 0x0201, 513. The cast stops a byte above
    // 0x7F from being sign-extended into the result.
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Each page of a stream (its serial number) bears the number after the one before.
bool OggPagesFollowOn(std::istream& file)
{
    std::map<uint32_t, uint32_t> numbers;
    std::array<char, 27> header{};
    while (file.read(header.data(), header.size())) {
        if (std::string_view(header.data(), 4) != "OggS")
            return false;
        const uint32_t serial = LittleEndian32(header, 14);
        const uint32_t number = LittleEndian32(header, 18);
        const auto before = numbers.find(serial);
        // A stream's first page may bear whatever number it likes; the unsigned sum wraps, so 0
        // follows 0xFFFFFFFF.
        if (before != numbers.end() && number != before->second + 1)
            return false;
        numbers[serial] = number;
        std::array<char, 255> lacing{};
        const auto segments = static_cast<uint8_t>(header[26]);
        if (!file.read(lacing.data(), segments))
            return false;
        // The segment sizes add up to the page's body: 255, 255 and 10 skip 520 bytes.
        std::streamoff body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += static_cast<uint8_t>(lacing[i]);
        if (!file.seekg(body, std::ios::cur))
            return false;
    }
    // A tail of 1 to 26 bytes also ends the loop at the end of the file, but leaves gcount above 0
    // and is refused.
    return file.eof() && file.gcount() == 0;
}

} // namespace

bool LostNoBytes(const std::string& file, const std::string& demuxer)
{
    if (demuxer == "matroska,webm" || demuxer == "mov,mp4,m4a,3gp,3g2,mj2")
        return true;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return false;
    if (demuxer == "ogg")
        return OggPagesFollowOn(stream);
    return false;
}
