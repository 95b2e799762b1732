#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A read of the input that failed: a share that dropped, a disk or stick that fails. The encoder says so in
// a line "<input>: <the system's message>" and goes on as at the input's end: it ends with 0, and what it
// wrote holds the input up to there. That is no verdict on the input, which may be whole: the conversion
// failed.
//
// Follows the lines of one encoder pass; the messages are the system's for failed reads (an I/O error, a
// connection lost or timed out, a handle gone stale, a device gone), in the program's language and in
// English.
class TInputReadWatch
{
public:
    explicit TInputReadWatch(std::string input);

    void ReadLine(std::string_view line);
    // The system's message for the failed read: the encoder's, or, where it named none, what reading the
    // input now meets (a share that is gone answers every read).
    std::optional<std::string> Failure() const;

private:
    std::string FInput;
    std::string FShownInput;             // as the encoder's lines show a name that is no UTF-8
    std::vector<std::string> FMessages;  // the system's messages for failed reads
    std::optional<std::string> FFailure; // what the encoder said
};
