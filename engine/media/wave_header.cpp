#include "engine/media/wave_header.h"

#include "support/byte_order.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace {

// A header holds a few chunks before the data: its format, a list of texts, a broadcast extension.
constexpr int MostChunksBeforeTheData = 64;
// The sizes of a file written as a stream, before its length was known.
constexpr uint32_t UnknownSize = 0xFFFFFFFF;

// WAVE format tags of sound with a constant number of bytes a second.
constexpr std::array<uint16_t, 5> ConstantRateFormats = {0x0001, 0x0003, 0x0006, 0x0007, 0xFFFE};

uint32_t LittleEndian(const char* bytes, int count)
{
    return static_cast<uint32_t>(ReadLittleEndian(reinterpret_cast<const uint8_t*>(bytes), count));
}

} // namespace

std::optional<double> StatedWaveSeconds(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    char riff[12];
    if (!file.read(riff, sizeof riff) || std::string_view(riff, 4) != "RIFF" ||
        std::string_view(riff + 8, 4) != "WAVE" || LittleEndian(riff + 4, 4) == UnknownSize)
        return std::nullopt;
    std::optional<uint32_t> bytesPerSecond;
    for (int chunk = 0; chunk < MostChunksBeforeTheData; ++chunk) {
        char header[8];
        if (!file.read(header, sizeof header))
            return std::nullopt;
        const std::string_view id(header, 4);
        const uint32_t size = LittleEndian(header + 4, 4);
        if (id == "data") {
            if (!bytesPerSecond || *bytesPerSecond == 0 || size == 0 || size == UnknownSize)
                return std::nullopt;
            return static_cast<double>(size) / *bytesPerSecond;
        }
        if (id == "fmt ") {
            char format[16];
            if (size < sizeof format || !file.read(format, sizeof format))
                return std::nullopt;
            const auto tag = static_cast<uint16_t>(LittleEndian(format, 2));
            bool constantRate = false;
            for (const uint16_t constant : ConstantRateFormats)
                constantRate = constantRate || tag == constant;
            if (!constantRate)
                return std::nullopt;
            bytesPerSecond = LittleEndian(format + 8, 4);
            file.seekg(static_cast<std::streamoff>(size - sizeof format + size % 2), std::ios::cur);
        } else {
            file.seekg(static_cast<std::streamoff>(size + size % 2), std::ios::cur);
        }
    }
    return std::nullopt;
}
