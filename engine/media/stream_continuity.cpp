#include "engine/media/stream_continuity.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>

namespace {

constexpr size_t TransportPacketSize = 188;
// A Blu-ray or camera's transport stream (M2TS) puts a time of four bytes before each packet.
constexpr size_t StampedPacketSize = 192;
constexpr uint8_t TransportSync = 0x47;
constexpr uint16_t NullPacketId = 0x1FFF;

// Each packet of a stream that carries a payload counts on by one (modulo 16) from the one before: once
// repeated is allowed, and a packet that states a discontinuity starts the count anew.
bool TransportPacketsFollowOn(std::istream& file)
{
    char first = 0;
    file.get(first);
    const size_t stamp = static_cast<uint8_t>(first) == TransportSync ? 0 : 4;
    file.seekg(0);
    std::map<uint16_t, uint8_t> counters;
    std::array<char, StampedPacketSize> stamped{};
    while (file.read(stamped.data(), static_cast<std::streamsize>(TransportPacketSize + stamp))) {
        const auto byte = [&stamped, stamp](size_t at) { return static_cast<uint8_t>(stamped[stamp + at]); };
        if (byte(0) != TransportSync)
            return false;
        const uint16_t id = static_cast<uint16_t>((byte(1) & 0x1F) << 8 | byte(2));
        const bool payload = (byte(3) & 0x10) != 0;
        const bool adaptation = (byte(3) & 0x20) != 0;
        const bool discontinuity = adaptation && byte(4) > 0 && (byte(5) & 0x80) != 0;
        if (id == NullPacketId || !payload)
            continue;
        const uint8_t counter = byte(3) & 0x0F;
        const auto before = counters.find(id);
        if (before != counters.end() && !discontinuity && counter != before->second &&
            counter != ((before->second + 1) & 0x0F))
            return false;
        counters[id] = counter;
    }
    return file.eof();
}

uint32_t LittleEndian32(const std::array<char, 27>& bytes, size_t at)
{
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
        if (before != numbers.end() && number != before->second + 1)
            return false;
        numbers[serial] = number;
        std::array<char, 255> lacing{};
        const auto segments = static_cast<uint8_t>(header[26]);
        if (!file.read(lacing.data(), segments))
            return false;
        std::streamoff body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += static_cast<uint8_t>(lacing[i]);
        if (!file.seekg(body, std::ios::cur))
            return false;
    }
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
    if (demuxer == "mpegts")
        return TransportPacketsFollowOn(stream);
    if (demuxer == "ogg")
        return OggPagesFollowOn(stream);
    return false;
}
