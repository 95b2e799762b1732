#pragma once

#include <optional>
#include <string>
#include <string_view>

// An input the encoder could not open at all: a text file under a video's name, a file gone meanwhile. The
// encoder says why in one line before it describes any input, "<input>: Invalid data found when processing
// input" (since 6.1 "[in#0 @ 0x55d8] Error opening input: Invalid data found when processing input"), and
// ends with an error; the line that says why reads like a decoder's complaint about one packet, which the
// cleaned output leaves out as noise.
//
// Follows the lines of one encoder pass, as they come.
class TInputOpenWatch
{
public:
    explicit TInputOpenWatch(std::string input);

    void ReadLine(std::string_view line);
    // Why the encoder could not open the input, in its words ("Invalid data found when processing input");
    // nothing where it opened it.
    const std::optional<std::string>& Failure() const { return FFailure; }

private:
    std::string FInput;
    std::string FShownInput; // as the encoder's lines show a name that is no UTF-8
    bool FDescribed = false; // the encoder has described an input: it opened it
    std::optional<std::string> FFailure;
};
