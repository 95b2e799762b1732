#include "engine/progress/missing_pictures.h"

#include "engine/media/avi_index.h"
#include "engine/progress/encoder_part_names.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view SummaryStart = "Input stream #";
constexpr std::string_view PictureStreamKind = " (video): ";
constexpr std::string_view SoundStreamKind = " (audio): ";
constexpr std::string_view Decoded = " frames decoded";
constexpr std::string_view DecodedSamples = " samples)";
constexpr std::string_view Read = " packets read";
constexpr std::string_view Statistics = "Statistics: ";
constexpr std::string_view BytesRead = " bytes read";

// The number before the words in the line ("...; 50 frames decoded"), or nothing where they are not in it.
std::optional<long> CountBefore(std::string_view line, std::string_view words)
{
    const size_t at = line.find(words);
    if (at == std::string_view::npos)
        return std::nullopt;
    const size_t blank = line.rfind(' ', at - 1);
    const size_t number = blank == std::string_view::npos ? 0 : blank + 1;
    // "(88704 samples)": the count may open a bracket.
    const size_t digits = line[number] == '(' ? number + 1 : number;
    return std::strtol(std::string(line.substr(digits, at - digits)).c_str(), nullptr, 10);
}

// The summary line of a stream of that kind, without its indent and the name the encoder prints it under
// in 7.x ("[in#0/avi @ 0x55d8]   Input stream #0:0 ..."); empty for another line.
std::string_view StreamSummary(std::string_view line, std::string_view kind)
{
    line = WithoutOwnPartNames(line);
    line = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    return line.starts_with(SummaryStart) && line.find(kind) != std::string_view::npos ? line : "";
}

} // namespace

std::optional<long> PicturesTaken(std::string_view summaryLine)
{
    const std::string_view line = StreamSummary(summaryLine, PictureStreamKind);
    if (line.empty())
        return std::nullopt;
    if (const std::optional<long> decoded = CountBefore(line, Decoded))
        return decoded;
    return CountBefore(line, Read);
}

std::optional<long> PicturePacketsRead(std::string_view summaryLine)
{
    const std::string_view line = StreamSummary(summaryLine, PictureStreamKind);
    return line.empty() ? std::nullopt : CountBefore(line, Read);
}

std::optional<std::pair<int, long>> SoundSamplesTaken(std::string_view summaryLine)
{
    const std::string_view line = StreamSummary(summaryLine, SoundStreamKind);
    const std::optional<long> samples = line.empty() ? std::nullopt : CountBefore(line, DecodedSamples);
    if (!samples)
        return std::nullopt;
    // "Input stream #0:1": the stream's number after the file's.
    const size_t colon = line.find(':');
    return std::pair(std::atoi(std::string(line.substr(colon + 1)).c_str()), *samples);
}

std::optional<int64_t> InputBytesRead(std::string_view line)
{
    const size_t at = line.find(Statistics);
    const size_t end = at == std::string_view::npos ? at : line.find(BytesRead, at);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string number(line.substr(at + Statistics.size(), end - at - Statistics.size()));
    char* parsed = nullptr;
    const long long bytes = std::strtoll(number.c_str(), &parsed, 10);
    if (parsed == number.c_str() || *parsed != '\0')
        return std::nullopt;
    return bytes;
}

std::optional<std::string> MissingPictures(const std::string& inputFile, const TVideoFileInfo& input,
                                           const TEncoderParams& params, std::optional<long> taken)
{
    if (!taken || input.Demuxer != "avi" || !params.Additional.empty())
        return std::nullopt;
    const std::optional<uint32_t> indexed = IndexedAviPictures(inputFile);
    if (!indexed || *taken >= static_cast<long>(*indexed))
        return std::nullopt;
    return "Damaged input: the encoder took " + std::to_string(*taken) + " of the " +
           std::to_string(*indexed) + " pictures the input's index lists";
}
