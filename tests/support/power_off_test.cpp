#include "support/power_off.h"

#include <gtest/gtest.h>

namespace {

class FakePowerOff : public IPowerOff
{
public:
    bool PowerOff(std::string& failure) override
    {
        ++calls;
        failure = refusal;
        return refusal.empty();
    }
    int calls = 0;
    std::string refusal;
};

TEST(PowerOff, GoesThroughTheInstalledImplementationOnly)
{
    std::string failure;
    EXPECT_FALSE(PowerOffWindows(failure)); // nothing installed: nothing happens
    EXPECT_NE(failure, "");

    FakePowerOff fake;
    SetPowerOff(&fake);
    EXPECT_TRUE(PowerOffWindows(failure));
    EXPECT_EQ(failure, "");
    fake.refusal = "refused";
    EXPECT_FALSE(PowerOffWindows(failure));
    EXPECT_EQ(failure, "refused");
    SetPowerOff(nullptr);
    EXPECT_EQ(fake.calls, 2);
}

// The command runner of the system implementation, with harmless commands in place of the real one: a
// refusal names the command, how it ended and the last thing it said on its error output (the reason,
// after whatever it said first about what it was doing).
TEST(PowerOff, CommandCountsAsAcceptedWhenItSucceedsAndSaysWhyNot)
{
    const struct
    {
        std::vector<std::string> Command;
        std::string Failure; // empty: accepted
    } cases[] = {
        {{"true"}, ""},
        {{"sh", "-c", "exit 0", "ignored"}, ""},
        {{"false"}, "\"false\" ended with exit code 1"},
        {{"sh", "-c", "echo working; echo Checking >&2; echo 'Access denied ' >&2; echo >&2; exit 4"},
         "\"sh -c echo working; echo Checking >&2; echo 'Access denied ' >&2; echo >&2; exit 4\" ended with "
         "exit code 4: Access denied"},
        {{"sh", "-c", "echo Checking >&2; echo 'Asking to switch off' >&2; echo 'Access denied' >&2; exit 1"},
         "\"sh -c echo Checking >&2; echo 'Asking to switch off' >&2; echo 'Access denied' >&2; exit 1\" "
         "ended with exit code 1: Access denied"},
        {{"sh", "-c", "kill -TERM $$"}, "\"sh -c kill -TERM $$\" was ended by signal 15 (Terminated)"},
        {{"/nonexistent/quillmark-power-off"},
         "\"/nonexistent/quillmark-power-off\" could not be started: No such file or directory"},
        {{}, "no command to switch the computer off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command.empty() ? "no command" : c.Command.back());
        std::string failure = "left over";
        EXPECT_EQ(TCommandPowerOff(c.Command).PowerOff(failure), c.Failure.empty());
        EXPECT_EQ(failure, c.Failure);
    }
}

} // namespace
