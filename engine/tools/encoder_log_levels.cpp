/*
 * Builds the arguments that make the encoder tag its log lines, and takes the tag off a line again
 * while telling its level. The reader steps over leading bracketed part names until it meets a
 * known level word.
 */
#include "engine/tools/encoder_log_levels.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 3> ErrorLevels = {"error", "fatal", "panic"};
constexpr std::array<std::string_view, 3> OtherLevels = {"warning", "info", "quiet"};
constexpr std::array<std::string_view, 3> VerboseLevels = {"verbose", "debug", "trace"};

template <size_t Count> bool IsOneOf(const std::array<std::string_view, Count>& words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace

std::vector<std::string> LogLevelTagArguments(bool levelTags)
{
    if (!levelTags)
        return {};
    return {"-loglevel", "+level"};
}

std::vector<std::string> ConversionLogArguments(bool levelTags)
{
    if (!levelTags)
        return {};
    return {"-loglevel", "+level+verbose"};
}

TTaggedLine ReadLogLevel(std::string_view line)
{
    // Past the names of the parts that printed the line, "[mpeg2video @ 0x55d8] ", to the tag.
    for (size_t at = 0; at < line.size() && line[at] == '[';) {
        const size_t close = line.find("] ", at);
        if (close == std::string_view::npos)
            break;
        const std::string_view word = line.substr(at + 1, close - at - 1);
        const bool error = IsOneOf(ErrorLevels, word);
        const bool verbose = IsOneOf(VerboseLevels, word);
        if (error || verbose || IsOneOf(OtherLevels, word)) {
            // In "[mpeg2video @ 0x55d8] [error] ac-tex damaged" the second round has at = 22 and
            // close = 28; the part name before the tag is kept, giving "[mpeg2video @ 0x55d8]
            // ac-tex damaged".
            std::string text(line.substr(0, at));
            text += line.substr(close + 2);
            return {std::move(text), error     ? TLogLevel::Error
                                     : verbose ? TLogLevel::Verbose
                                               : TLogLevel::Other};
        }
        // Brackets without " @ " belong to the message, so a level word after them is not taken
        // for a tag: "[x] [error] y" stays whole and Unknown.
        if (word.find(" @ ") == std::string_view::npos)
            break;
        at = close + 2;
    }
    return {std::string(line), TLogLevel::Unknown};
}
