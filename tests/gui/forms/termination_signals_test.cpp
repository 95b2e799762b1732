#include "platform/gui/forms/application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// A signal reaches the handler from the message loop, not from inside the signal handler; without a
// handler the signals have their default action again.
TEST(TerminationSignals, ReachTheHandlerFromTheMessageLoop)
{
    std::vector<int> received;
    Application->WatchTerminationSignals([&](int signal) { received.push_back(signal); });
    ASSERT_EQ(::raise(SIGHUP), 0);
    EXPECT_TRUE(received.empty()) << "handled inside the signal handler";
    for (int pump = 0; pump < 100 && received.empty(); ++pump)
        Application->ProcessMessages();
    EXPECT_EQ(received, std::vector<int>{SIGHUP});

    Application->WatchTerminationSignals(nullptr);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action = {};
        ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

} // namespace
