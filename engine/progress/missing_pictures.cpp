#include "engine/progress/missing_pictures.h"

#include "engine/media/avi_index.h"

#include <cstdlib>

namespace {

// The number after "name=" in the line, blanks before it skipped; 0 where the line has no such field (the
// encoder leaves out "dup=" and "drop=" while they are 0).
long Field(std::string_view line, std::string_view name)
{
    const size_t at = line.find(name);
    if (at == std::string_view::npos)
        return 0;
    return std::strtol(std::string(line.substr(at + name.size(), 24)).c_str(), nullptr, 10);
}

} // namespace

std::optional<long> PicturesTaken(std::string_view progressLine)
{
    if (!progressLine.starts_with("frame="))
        return std::nullopt;
    return Field(progressLine, "frame=") - Field(progressLine, " dup=") + Field(progressLine, " drop=");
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
