#include "engine/progress/input_open_failure.h"

#include "engine/progress/encoder_part_names.h"
#include "support/utf8.h"

#include <utility>

namespace {

// 6.1 and later, under the input's name: "Error opening input: <why>".
constexpr std::string_view OpeningError = "Error opening input: ";

// The reason of a line "<name>: <why>", or nothing.
std::optional<std::string> ReasonAfterName(std::string_view line, std::string_view name)
{
    if (name.empty() || !line.starts_with(name) || !line.substr(name.size()).starts_with(": "))
        return std::nullopt;
    const std::string_view reason = line.substr(name.size() + 2);
    return reason.empty() ? std::nullopt : std::optional<std::string>(reason);
}

} // namespace

TInputOpenWatch::TInputOpenWatch(std::string input)
    : FInput(std::move(input)), FShownInput(SanitizeUtf8(FInput))
{}

void TInputOpenWatch::ReadLine(std::string_view line)
{
    if (FFailure || FDescribed)
        return;
    if (line.starts_with("Input #")) {
        FDescribed = true;
        return;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    if (IsInputFileLine(line)) {
        const std::string_view message = WithoutOwnPartNames(line);
        if (message.starts_with(OpeningError) && message.size() > OpeningError.size())
            FFailure = std::string(message.substr(OpeningError.size()));
        return;
    }
    FFailure = ReasonAfterName(line, FInput);
    if (!FFailure)
        FFailure = ReasonAfterName(line, FShownInput);
}
