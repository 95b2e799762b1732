#include "another_user.h"
#include "engine/tools/console_runner.h"
#include "engine/tools/work_beside_windows.h"
#include "platform/system/windows_wait.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using TLines = std::vector<std::string>;

// A child that waits, at most 30 s, for the file to be there, then says so.
std::string WaitingFor(const std::string& file)
{
    return "n=0; while [ ! -e '" + file +
           "' ] && [ $n -lt 1500 ]; do sleep 0.02; n=$((n+1)); done; echo there";
}

} // namespace

// The work runs on a thread of its own: its child waits for what only the caller's turns make, and the
// caller gets what the work gave.
TEST(WorkBesideWindows, TheCallerTakesItsTurnsWhileTheWorkRuns)
{
    ScratchFolder folder;
    const std::string made = folder / "made by the third turn";
    int turns = 0;
    const std::optional<TLines> lines = WorkBesideWindows<TLines>(
        [&] {
            TLines output;
            RunConsoleApp("/bin/sh", {"-c", WaitingFor(made)}, &output, nullptr, "");
            return output;
        },
        [&] {
            if (++turns == 3)
                std::ofstream{made};
        },
        [] { return false; });
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (TLines{"there", ""}));
    EXPECT_GE(turns, 3);
}

// Stopped, the work's child is killed at once, without the grace a termination gives, and the work's next
// child is never started; what the work gives is dropped.
TEST(WorkBesideWindows, AStopEndsTheWorksChildAndStartsNoOther)
{
    ScratchFolder folder;
    const std::string pidFile = folder / "pid";
    const std::string second = folder / "second child started";
    int firstExit = 0;
    int pid = 0;
    const std::optional<int> given = WorkBesideWindows<int>(
        [&] {
            firstExit = RunConsoleApp(
                "/bin/sh", {"-c", "trap '' TERM; echo $$ > '" + pidFile + "'; sleep 30; echo slept"}, nullptr,
                nullptr, "");
            RunConsoleApp("/bin/sh", {"-c", ": > '" + second + "'"}, nullptr, nullptr, "");
            return 1;
        },
        [] {}, [&] { return std::filesystem::exists(pidFile) && std::filesystem::file_size(pidFile) > 0; });
    std::ifstream(pidFile) >> pid;
    EXPECT_FALSE(given);
    EXPECT_EQ(firstExit, StoppedConsoleExitCode);
    EXPECT_FALSE(std::filesystem::exists(second));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(::kill(pid, 0) != 0 && errno == ESRCH) << "the child is gone";

    // The thread the stopped work ran on serves the next work, whose children run to their end.
    const std::optional<TLines> next = WorkBesideWindows<TLines>(
        [] {
            TLines output;
            RunConsoleApp("/bin/sh", {"-c", std::string("sleep 0.2; echo ran")}, &output, nullptr, "");
            return output;
        },
        [] {}, [] { return false; });
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, (TLines{"ran", ""}));
}

TEST(WorkBesideWindows, WhatTheWorkThrowsReachesTheCaller)
{
    EXPECT_THROW(WorkBesideWindows<int>([]() -> int { throw std::runtime_error("unreadable"); }, [] {},
                                        [] { return false; }),
                 std::runtime_error);
}

// A process forked once a work was done here (a worker left waiting for the next) has none of the threads:
// its works get threads of their own instead of waiting for ever.
TEST(WorkBesideWindows, AForkedProcessDoesItsWorksOnThreadsOfItsOwn)
{
    ASSERT_EQ(WorkBesideWindows<int>([] { return 1; }, [] {}, [] { return false; }), 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::optional<int> given =
            WorkBesideWindows<int>([] { return 2; }, [] {}, [] { return false; });
        ::_exit(given == 2 ? 0 : 1);
    }
    EXPECT_EQ(ExitStatusOf(child), 0) << "the child's work was done within two minutes";
}

namespace {

// Waits, at most 30 s, for the condition; whether it holds.
bool WaitUntil(const std::function<bool()>& condition)
{
    for (int wait = 0; wait < 3000 && !condition(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
}

} // namespace

// Started aside, the work runs while the caller goes on without waiting for it, and asks after its end. A
// stop ends the work's child at once, as does the object's going, which waits for the work; what the work
// threw reaches the caller once it has ended.
TEST(WorkAside, TheCallerAsksAfterItsEndAndAStopOrItsGoingEndsItsChild)
{
    ScratchFolder folder;
    const std::string made = folder / "made by the caller";
    TLines output;
    TWorkAside waiting([&] { RunConsoleApp("/bin/sh", {"-c", WaitingFor(made)}, &output, nullptr, ""); });
    EXPECT_FALSE(waiting.Ended()) << "the child waits for the caller";
    std::ofstream{made};
    ASSERT_TRUE(WaitUntil([&] { return waiting.Ended(); }));
    EXPECT_EQ(output, (TLines{"there", ""}));

    // A child that would sleep for half a minute and then say so: it is ended before it does.
    const auto sleeper = [&](const std::string& name, int& exit) {
        return [&exit, pidFile = folder / (name + ".pid"), slept = folder / (name + " slept")] {
            exit = RunConsoleApp(
                "/bin/sh", {"-c", "trap '' TERM; echo $$ > '" + pidFile + "'; sleep 30; : > '" + slept + "'"},
                nullptr, nullptr, "");
        };
    };
    const auto started = [&](const std::string& name) {
        return WaitUntil([&] {
            std::error_code error;
            return std::filesystem::file_size(folder / (name + ".pid"), error) > 0;
        });
    };
    int stoppedExit = 0;
    int goneExit = 0;
    {
        TWorkAside stopped(sleeper("stopped", stoppedExit));
        TWorkAside going(sleeper("going", goneExit));
        ASSERT_TRUE(started("stopped") && started("going"));
        stopped.Stop();
        ASSERT_TRUE(WaitUntil([&] { return stopped.Ended(); }));
        EXPECT_FALSE(going.Ended());
    }
    for (const auto& [name, exit] : {std::pair{"stopped", stoppedExit}, std::pair{"going", goneExit}}) {
        EXPECT_EQ(exit, StoppedConsoleExitCode) << name;
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string(name) + " slept"))) << name;
    }

    TWorkAside failing([] { throw std::runtime_error("unreadable"); });
    ASSERT_TRUE(WaitUntil([&] { return failing.Ended(); }));
    EXPECT_THROW(failing.PassOnFailure(), std::runtime_error);
}

// A look at the work's end, as a timer of the windows asks it, handles none of the windows' events: under
// the look another turn of that timer would run, and could free the very work being looked at.
TEST(WorkAside, ALookAtItsEndHandlesNoEventsOfTheWindows)
{
    struct TCountingWait : IWindowsWait
    {
        int Turns = 0;
        bool HandleEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds) override
        {
            ++Turns;
            return done();
        }
        void Wake() override {}
    } windows;
    IWindowsWait* const before = WindowsWait();
    SetWindowsWait(&windows);
    {
        TWorkAside work([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
        EXPECT_TRUE(WaitUntil([&] { return work.Ended(); }));
    }
    SetWindowsWait(before);
    EXPECT_EQ(windows.Turns, 0) << "a look at the work's end turned the windows' events";
}
