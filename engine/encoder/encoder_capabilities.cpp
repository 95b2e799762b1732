/*
 * Asks an ffmpeg executable for its encoders and its command line options and remembers the
 * answers by path. Both getters look in their map first, run the tool on a miss, have the matching
 * parser read its lines, and store a usable answer. The parsers work on the lines alone and touch
 * no shared state.
 */
#include "engine/encoder/encoder_capabilities.h"

#include "engine/tools/encoder_log_levels.h"
#include "engine/tools/tool_output.h"

#include <map>
#include <mutex>
#include <sstream>

namespace {

constexpr char ExternalAacEncoder[] = "libfdk_aac";
constexpr char NativeAacEncoder[] = "aac";

// Guards both maps. It is released while the tool runs, so a slow executable holds up no other
// thread; two threads may then ask the same one, and the later answer replaces the earlier.
std::mutex CacheMutex;
// Keyed by the path as spelled. Entries are never removed, so an executable exchanged under the
// same path keeps its old answers until the program ends.
std::map<std::string, std::set<std::string>> EncoderNamesByPath;
std::map<std::string, TEncoderOptions> EncoderOptionsByPath;

// The arguments that ask for the long help, which lists the command line's options.
const std::vector<std::string> OptionListArguments = {"-hide_banner", "-h", "long"};

} // namespace

std::set<std::string> ParseEncoderList(const std::vector<std::string>& lines)
{
    std::set<std::string> names;
    bool legendOver = false;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string flags;
        std::string name;
        words >> flags >> name;
        if (!legendOver) {
            // A blank line has no character other than a dash either, so it is ruled out first.
            // Without the wait for the dashes, a legend line such as "V..... = Video" would add
            // "=" as an encoder.
            legendOver = !flags.empty() && flags.find_first_not_of('-') == std::string::npos;
            continue;
        }
        if (!name.empty())
            names.insert(name);
    }
    return names;
}

std::set<std::string> GetEncoderNames(const std::string& ffmpegPath)
{
    {
        const std::lock_guard lock(CacheMutex);
        if (const auto found = EncoderNamesByPath.find(ffmpegPath); found != EncoderNamesByPath.end())
            return found->second;
    }
    std::set<std::string> names = ParseEncoderList(ReadToolOutput(ffmpegPath, {"-hide_banner", "-encoders"}));
    if (!names.empty()) {
        const std::lock_guard lock(CacheMutex);
        EncoderNamesByPath[ffmpegPath] = names;
    }
    return names;
}

bool HasEncoder(const std::string& ffmpegPath, std::string_view encoderName)
{
    return GetEncoderNames(ffmpegPath).contains(std::string(encoderName));
}

std::string GetAacEncoderName(const std::string& ffmpegPath)
{
    return AacEncoderName(GetEncoderNames(ffmpegPath));
}

std::string AacEncoderName(const std::set<std::string>& encoderNames)
{
    // An empty set, as from an executable that cannot be asked, gives "aac" too.
    return encoderNames.contains(ExternalAacEncoder) ? ExternalAacEncoder : NativeAacEncoder;
}

std::optional<TEncoderOptions> ParseOptionList(const std::vector<std::string>& lines)
{
    std::set<std::string> options;
    for (const std::string& line : lines) {
        if (line.starts_with('-'))
            options.insert(line.substr(0, line.find_first_of(" [<")));
    }
    if (options.empty())
        return std::nullopt;
    TEncoderOptions listed;
    // LevelTags keeps its default of true here, as the listing does not show it; GetEncoderOptions
    // corrects it.
    listed.FpsMode = options.contains("-fps_mode");
    return listed;
}

TEncoderOptions GetEncoderOptions(const std::string& ffmpegPath)
{
    {
        const std::lock_guard lock(CacheMutex);
        if (const auto found = EncoderOptionsByPath.find(ffmpegPath); found != EncoderOptionsByPath.end())
            return found->second;
    }
    std::vector<std::string> tagged = LogLevelTagArguments(true);
    tagged.insert(tagged.end(), OptionListArguments.begin(), OptionListArguments.end());
    std::optional<TEncoderOptions> options = ParseOptionList(ReadToolOutput(ffmpegPath, tagged));
    if (!options) {
        // The second run tells a version that refuses the tags from an executable that gives no
        // listing at all.
        options = ParseOptionList(ReadToolOutput(ffmpegPath, OptionListArguments));
        if (!options)
            return {};
        options->LevelTags = false;
    }
    const std::lock_guard lock(CacheMutex);
    EncoderOptionsByPath[ffmpegPath] = *options;
    return *options;
}

bool EncoderListsKept(const std::string& ffmpegPath)
{
    const std::lock_guard lock(CacheMutex);
    return EncoderNamesByPath.contains(ffmpegPath) && EncoderOptionsByPath.contains(ffmpegPath);
}
