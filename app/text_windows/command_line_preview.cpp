/*
 * Turns settings and media facts into preview text through the encoder command builder. The
 * output, and an absent input file, are given as placeholders, and a refused command yields its
 * warnings in place of its display text.
 */
#include "app/text_windows/command_line_preview.h"

#include "engine/encoder/encoder_command.h"
#include "engine/progress/run_host.h"

#include <string>
#include <vector>

namespace {

// A blank line parts the warnings, with none before the first: A and B give "A\n\nB", and an empty
// list gives an empty text.
std::string JoinedWarnings(const std::vector<std::string>& warnings)
{
    std::string text;
    for (const std::string& warning : warnings)
        text += (text.empty() ? "" : "\n\n") + warning;
    return text;
}

} // namespace

std::string BuildCommandLinePreview(IRunHost& host, const std::optional<std::string>& inputFile,
                                    const TVideoFileInfo& media, const EncoderSettings& settings,
                                    TBuilderEnvironment environment, const std::string& encoderPath)
{
    // environment is this call's own copy, so the fallback, which holds host by reference, does
    // not reach the caller's.
    if (!environment.ShowWarning)
        environment.ShowWarning = [&host](const std::string& text) { host.ShowWarning(text); };
    const TEncoderCommand command = BuildEncoderCommand(encoderPath, settings, media,
                                                        inputFile.value_or(std::string(InputFilePlaceholder)),
                                                        std::string(OutputFilePlaceholder), environment);
    // A refused setting leaves the command unfinished: the window tells why instead.
    if (command.Refused)
        return JoinedWarnings(command.Warnings);
    return command.DisplayText();
}
