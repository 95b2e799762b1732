#pragma once

#include "engine/encoder/encoder_command.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The shell script that does what a conversion run does: a header naming the encoder and the functions that
// make, name and take back an output's file, then per file a block of variables with a comment line and
// one encoder command per pass, and a closing line counting what it converted, skipped and failed, a prompt
// in a terminal; it exits with the status of its conversions. Every file name and parameter is quoted so
// that the shell passes it to the encoder exactly as the run does and no character of it can run a command
// of its own. An output's name is used only where nothing stands under it, or, where the batch replaces
// files, where a regular file stands, which it replaces once the output is whole, but never an output the
// script wrote itself, under whatever spelling the file system finds it; the encoder never opens a name in
// the output's folder. Each failure names its output, and a conversion whose encoder reported damage in its
// input says that the input is damaged.

// What the script does where something stands under an output's name as it runs.
enum TScriptOutputExists
{
    seRefuse,  // the conversion fails, and what stands there stays
    seReplace, // a regular file is replaced once the output is whole; anything else fails the conversion
    seSkip     // the file is not converted, and the script says so
};

class TBatchScript
{
public:
    TBatchScript(const std::string& encoderPath, TScriptOutputExists outputExists);

    // The block of one file with the command's groups; fileNo counts skipped files too.
    void AddFile(int32_t fileNo, const TEncoderCommand& command);
    // The line counting the conversions, the closing prompt when run in a terminal, and the exit status.
    void Finish();

    const std::vector<std::string>& Lines() const { return FLines; }
    std::string Text() const;
    // Writes the script in UTF-8 with mode 0755. False with errorText when it cannot be written.
    bool SaveToFile(const std::string& fileName, std::string& errorText) const;

private:
    static std::string PassLine(const TEncoderCommand& command, int32_t passNo);

    std::vector<std::string> FLines;
};

// The word as the shell reads it back: as it is when it holds only characters without meaning to the
// shell, else in single quotes (a single quote written as '\'').
std::string ShellQuote(std::string_view word);
// The words quoted and joined by blanks.
std::string ShellWords(const std::vector<std::string>& words);
