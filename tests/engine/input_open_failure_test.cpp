#include "engine/progress/input_open_failure.h"
#include "support/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The encoder's lines of a pass: an input it could not open is known by the line that says why before it
// describes any input, in the words of each version; a read that fails later, or a line of another file,
// is no such line.
TEST(InputOpenWatch, TheReasonIsTheLineBeforeTheInputIsDescribed)
{
    const std::string input = "/media/notes.avi";
    const std::string notUtf8 = "/media/caf\xe9.avi";
    const std::string lowScore =
        "[avi @ 0x55] Format avi detected only with low score of 1, misdetection possible!";
    struct Case
    {
        const char* What;
        std::string Input;
        std::vector<std::string> Lines;
        std::optional<std::string> Failure;
    };
    const Case cases[] = {
        {"up to 6.0",
         input,
         {lowScore, input + ": Invalid data found when processing input"},
         "Invalid data found when processing input"},
        {"from 6.1",
         input,
         {lowScore, "[in#0 @ 0x55] Error opening input: Invalid data found when processing input",
          "Error opening input file " + input + ".",
          "Error opening input files: Invalid data found when processing input"},
         "Invalid data found when processing input"},
        {"a file gone", input, {input + ": No such file or directory"}, "No such file or directory"},
        {"a name that is no UTF-8",
         notUtf8,
         {SanitizeUtf8(notUtf8) + ": Permission denied"},
         "Permission denied"},
        {"a read that fails once the input is open",
         input,
         {"Input #0, avi, from '" + input + "':", input + ": Input/output error"},
         std::nullopt},
        {"another file", input, {"/tmp/run/notes.avi: Permission denied"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TInputOpenWatch watch(c.Input);
        for (const std::string& line : c.Lines)
            watch.ReadLine(line);
        EXPECT_EQ(watch.Failure(), c.Failure);
    }
}

} // namespace
