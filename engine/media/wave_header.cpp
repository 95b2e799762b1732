#include "engine/media/wave_header.h"

#include "support/byte_order.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

// A header holds a few chunks before the data: its format, a list of texts, a broadcast extension.
constexpr int MostChunksBeforeTheData = 64;
// The sizes a writer puts while the length is not known yet (a file written as a stream): 0, or near the
// most a size holds, signed or not (0x7FFFF000, 0x7FFFFFFF, 0xFFFFFFFF), less the page or so of header it
// leaves room for. A file that holds that many bytes states its length so; one gigabytes shorter was never
// that long.
constexpr uint32_t UnknownSizesSpan = 0x1000;

bool IsUnknownSize(uint32_t size, uintmax_t fileBytes)
{
    const bool nearTheMost = (size >= 0x80000000u - UnknownSizesSpan && size <= 0x7FFFFFFFu) ||
                             size >= 0xFFFFFFFFu - (UnknownSizesSpan - 1);
    return size == 0 || (nearTheMost && size > fileBytes);
}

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
    std::error_code error;
    const uintmax_t fileBytes = std::filesystem::file_size(fileName, error);
    char riff[12];
    if (error || !file.read(riff, sizeof riff) || std::string_view(riff, 4) != "RIFF" ||
        std::string_view(riff + 8, 4) != "WAVE" || IsUnknownSize(LittleEndian(riff + 4, 4), fileBytes))
        return std::nullopt;
    std::optional<uint32_t> bytesPerSecond;
    for (int chunk = 0; chunk < MostChunksBeforeTheData; ++chunk) {
        char header[8];
        if (!file.read(header, sizeof header))
            return std::nullopt;
        const std::string_view id(header, 4);
        const uint32_t size = LittleEndian(header + 4, 4);
        if (id == "data") {
            if (!bytesPerSecond || *bytesPerSecond == 0 || IsUnknownSize(size, fileBytes))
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
