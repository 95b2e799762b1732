#include "engine/progress/missing_pictures.h"

#include "engine/media/avi_index.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view PictureStreamSummary = "Input stream #";
constexpr std::string_view PictureStreamKind = " (video): ";
constexpr std::string_view Decoded = " frames decoded";
constexpr std::string_view Read = " packets read";

// The number before the words in the line ("...; 50 frames decoded"), or nothing where they are not in it.
std::optional<long> CountBefore(std::string_view line, std::string_view words)
{
    const size_t at = line.find(words);
    if (at == std::string_view::npos)
        return std::nullopt;
    const size_t blank = line.rfind(' ', at - 1);
    const size_t number = blank == std::string_view::npos ? 0 : blank + 1;
    return std::strtol(std::string(line.substr(number, at - number)).c_str(), nullptr, 10);
}

} // namespace

std::optional<long> PicturesTaken(std::string_view summaryLine)
{
    const std::string_view line =
        summaryLine.substr(std::min(summaryLine.find_first_not_of(' '), summaryLine.size()));
    if (!line.starts_with(PictureStreamSummary) || line.find(PictureStreamKind) == std::string_view::npos)
        return std::nullopt;
    if (const std::optional<long> decoded = CountBefore(line, Decoded))
        return decoded;
    return CountBefore(line, Read);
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
