#include "engine/kit/run_folder_owner.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Twenty fields after the command name: the start is the last of them.
std::string StatLine(const std::string& name, const std::string& start)
{
    return "4242 (" + name + ") S 1 4242 4242 0 -1 4194560 100 0 0 0 0 0 0 0 20 0 1 0 " + start +
           " 1000 50\n";
}

} // namespace

// A stat file that opens but fails its read, as one does whose process ended between the opening and the
// reading, tells no start: its process is taken for ended, and the sweep that asked goes on.
TEST(ProcessStartTicks, AFileThatCannotBeReadOrHoldsNoStartTellsNone)
{
    ScratchFolder folder;
    const struct
    {
        std::string File;
        std::optional<unsigned long long> Start;
    } cases[] = {
        {folder.MakeDir("opens but fails its read"), std::nullopt},
        {folder / "missing", std::nullopt},
        {folder.Write("cut", "4242 (name) S 1 4242"), std::nullopt},
        {folder.Write("start not a number", StatLine("name", "x12")), std::nullopt},
        {folder.Write("name with blanks and parentheses", StatLine("a) (b c", "987654")), 987654ull},
    };
    for (const auto& test : cases) {
        std::optional<unsigned long long> start;
        EXPECT_NO_THROW(start = ProcessStartTicks(test.File)) << test.File;
        EXPECT_EQ(start, test.Start) << test.File;
    }
    EXPECT_TRUE(ProcessStartTicks("/proc/self/stat").has_value());
}
