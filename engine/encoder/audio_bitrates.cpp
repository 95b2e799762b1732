/*
 * Knows which bitrates each audio codec may use and fits a wanted bitrate to them. The fixed
 * limits are expanded into the global AudioBitrateTable, where names and rates are looked up as
 * column and row; the maximum queries and the information text read from such a table. Rates below
 * the table have rules of their own for MP3 and AAC. RoundAudioBitrate does not use the table: its
 * caller passes in the limits.
 */
#include "engine/encoder/audio_bitrates.h"

#include "support/text_routines.h"
#include "support/utf8.h"

#include <algorithm>
#include <fstream>

namespace {

// Both ends are allowed bitrates.
struct TBitrateRange
{
    int32_t Min;
    int32_t Max;
};

// Limits per sampling rate (rows) and codec (columns), kbit/s.
constexpr TBitrateRange Limits[6][6] = {
    {{8, 160}, {8, 160}, {16, 320}, {8, 96}, {24, 640}, {24, 640}},
    {{8, 160}, {8, 160}, {16, 320}, {8, 128}, {24, 640}, {24, 640}},
    {{8, 160}, {8, 160}, {16, 320}, {8, 128}, {24, 640}, {24, 640}},
    {{32, 320}, {32, 384}, {32, 640}, {8, 192}, {24, 640}, {24, 640}},
    {{32, 320}, {32, 384}, {32, 640}, {8, 256}, {24, 640}, {24, 640}},
    {{32, 320}, {32, 384}, {32, 640}, {8, 256}, {24, 640}, {24, 640}},
};

// These two must match the columns of Limits and the positions in AudioBitrateCodecNames.
constexpr int Mp3CodecIndex = 0;
constexpr int AacCodecIndex = 3;

// Below the table's rates, MP3 is written in its MPEG 2.5 layer, which carries at most 64 kbit/s, and AAC
// carries at most 6,144 bits a channel for 1,024 samples: 6 bits a sample.
constexpr int32_t Mp3LowRateMaxBitrate = 64;
constexpr int32_t AacBitsPerSample = 6;

// The steps a bitrate is rounded up to; the lowest steps are below any automatic bitrate.
constexpr std::array<int32_t, 19> RoundingSteps = {32,  40,  48,  56,  64,  80,  96,  112, 128, 160,
                                                   192, 224, 256, 320, 384, 448, 512, 576, 640};

// In the column order of the table, and all of one width so that the steps line up below each
// other.
constexpr std::array<std::string_view, 6> InfoCodecLabels = {
    " MP3: ", " MP2: ", " AC3: ", " AAC: ", "WMA1: ", "WMA2: "};

TAudioBitrateTable MakeAudioBitrateTable()
{
    TAudioBitrateTable table{};
    for (size_t rate = 0; rate < 6; ++rate) {
        for (size_t codec = 0; codec < 6; ++codec) {
            // Row by row: AC-3 at 44,100 Hz is row 4, column 2, and so entry 26.
            TAudioBitrateEntry& entry = table[rate * 6 + codec];
            entry.Min = Limits[rate][codec].Min;
            entry.Max = Limits[rate][codec].Max;
            // AAC at 16,000 Hz, with limits 8 and 96, gets the first ten steps marked, from 8 to
            // 96.
            for (size_t i = 0; i < AudioBitrateSteps.size(); ++i)
                entry.Steps[i] = entry.Min <= AudioBitrateSteps[i] && AudioBitrateSteps[i] <= entry.Max;
        }
    }
    return table;
}

int CodecIndexOf(std::string_view codecName)
{
    // The listed names are in lower case, so lowering the argument makes the search ignore letter
    // case.
    const std::string name = AsciiLowerCase(codecName);
    if (name == "aac")
        return AacCodecIndex;
    const auto found = std::find(AudioBitrateCodecNames.begin(), AudioBitrateCodecNames.end(), name);
    return found == AudioBitrateCodecNames.end() ? -1
                                                 : static_cast<int>(found - AudioBitrateCodecNames.begin());
}

int RateIndexOf(int32_t samplingRate)
{
    const auto found =
        std::find(AudioBitrateSamplingRates.begin(), AudioBitrateSamplingRates.end(), samplingRate);
    return found == AudioBitrateSamplingRates.end()
               ? -1
               : static_cast<int>(found - AudioBitrateSamplingRates.begin());
}

} // namespace

TAudioBitrateTable AudioBitrateTable = MakeAudioBitrateTable();
uint16_t MinAudioBitrate = 96;

void InitAudioBitrateTable()
{
    // The table can be written to by others; this replaces all of it with the fixed limits again.
    AudioBitrateTable = MakeAudioBitrateTable();
}

int32_t GetMaxAudioBitrate(std::string_view codecName, int32_t samplingRate, int32_t defaultBitrate)
{
    const int codec = CodecIndexOf(codecName);
    const int rate = RateIndexOf(samplingRate);
    if (codec < 0 || rate < 0)
        return defaultBitrate;
    return AudioBitrateTable[static_cast<size_t>(rate * 6 + codec)].Max;
}

int32_t MaxAudioBitrateAt(std::string_view codecName, int32_t samplingRate, int32_t defaultBitrate)
{
    const int codec = CodecIndexOf(codecName);
    // Only rates above 0 and below 16,000 Hz go on to the special rules. A rate between two of the
    // table's, such as 30,000 Hz, ends in the table lookup too and gets defaultBitrate there.
    if (RateIndexOf(samplingRate) >= 0 || samplingRate <= 0 || samplingRate >= AudioBitrateSamplingRates[0])
        return GetMaxAudioBitrate(codecName, samplingRate, defaultBitrate);
    if (codec == Mp3CodecIndex)
        return Mp3LowRateMaxBitrate;
    if (codec == AacCodecIndex) {
        // At 12,000 Hz the limit is 72, and the highest step not above it is 64; at 7,350 Hz it is
        // 44, which gives 40. The rate is below 16,000 here, so the product cannot overflow.
        const int32_t limit = AacBitsPerSample * samplingRate / 1000;
        const auto step = std::find_if(AudioBitrateSteps.rbegin(), AudioBitrateSteps.rend(),
                                       [limit](int32_t candidate) { return candidate <= limit; });
        // Under 1,334 Hz the limit falls below 8 and no step fits, so the lowest step is returned.
        return step == AudioBitrateSteps.rend() ? AudioBitrateSteps.front() : *step;
    }
    return defaultBitrate;
}

int32_t RoundAudioBitrate(int32_t bitrate, int32_t defaultBitrate, int32_t minBitrate, int32_t maxBitrate)
{
    // The steps ascend, so the first one that is large enough is the nearest above: 100 becomes
    // 112, while 128 stays.
    const auto step = std::find_if(RoundingSteps.begin(), RoundingSteps.end(),
                                   [bitrate](int32_t candidate) { return candidate >= bitrate; });
    int32_t result = step == RoundingSteps.end() ? defaultBitrate : *step;
    // Both limits are compared with the given bitrate, not with the rounded one, so 100 with a
    // maximum of 110 still gives 112. A bitrate of 0 with minimum 96 and maximum 64 gives 96. A
    // caller whose maximum must hold has to apply it again to the result, as AddAudioBitrate does.
    if (bitrate < minBitrate)
        result = minBitrate;
    if (bitrate > maxBitrate)
        result = maxBitrate;
    return result;
}

std::vector<std::string> AudioBitrateInfoLines(const TAudioBitrateTable& table)
{
    std::vector<std::string> lines{"AUDIO BITRATE INFO"};
    for (size_t rate = 0; rate < AudioBitrateSamplingRates.size(); ++rate) {
        lines.emplace_back();
        lines.push_back("Sampling rate: " + std::to_string(AudioBitrateSamplingRates[rate]));
        for (size_t codec = 0; codec < InfoCodecLabels.size(); ++codec) {
            const TAudioBitrateEntry& entry = table[rate * 6 + codec];
            std::string line(InfoCodecLabels[codec]);
            // Steps have at most three digits, so a width of four leaves a space between
            // neighbours.
            for (size_t i = 0; i < AudioBitrateSteps.size(); ++i)
                line += PadLeft(entry.Steps[i] ? std::to_string(AudioBitrateSteps[i]) : "-", 4, U' ');
            lines.push_back(line);
        }
    }
    return lines;
}

bool GetAudioBitrateInfoText(const TAudioBitrateTable& table, const std::string& fileName)
{
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    for (const std::string& line : AudioBitrateInfoLines(table))
        file << line << '\n';
    // Closing flushes what is still buffered, so a write that fails only then is seen by the test
    // below. A failed open also leaves the stream in its failed state until there.
    file.close();
    return static_cast<bool>(file);
}
