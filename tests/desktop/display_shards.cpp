// The desktop suite's own entry: its processes share the tests out by the desktop each test runs on, so that
// every window manager is started in one process of the suite rather than in each.

#include "x_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct TestGroup
{
    std::string Key;
    std::vector<std::string> Tests; // full names, "Suite.Test"
};

// Whether a test's parameter, as the test framework prints it, names a window manager ("mutter").
bool NamesAManager(const char* parameter)
{
    for (int manager = static_cast<int>(WindowManager::Openbox);
         manager <= static_cast<int>(WindowManager::Muffin); ++manager)
        if (NameOf(static_cast<WindowManager>(manager)) == parameter)
            return true;
    return false;
}

// The tests by the desktop they run on: a test whose parameter names a window manager goes with the other
// tests under that manager; any other keeps to its fixture, which chooses its desktop.
std::vector<TestGroup> GroupsByDesktop()
{
    std::map<std::string, TestGroup> groups;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            const char* parameter = test.value_param();
            const std::string key = parameter && NamesAManager(parameter) ? parameter : suite.name();
            groups[key].Key = key;
            groups[key].Tests.push_back(std::string(suite.name()) + "." + test.name());
        }
    }
    std::vector<TestGroup> sorted;
    for (auto& [key, group] : groups)
        sorted.push_back(std::move(group));
    // The largest first, each to the process that has the fewest tests so far: every process, knowing the
    // same tests, shares them alike.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TestGroup& a, const TestGroup& b) { return a.Tests.size() > b.Tests.size(); });
    return sorted;
}

// Where the test framework is asked to run a share of the tests (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX) and
// no filter of its own, this process's share by desktop instead: the filter names its tests, and the
// framework's own sharing, by the tests' order, is left off.
void ShareByDesktop()
{
    const char* total = std::getenv("GTEST_TOTAL_SHARDS");
    const char* index = std::getenv("GTEST_SHARD_INDEX");
    if (!total || !index || GTEST_FLAG_GET(filter) != "*")
        return;
    const int shards = std::atoi(total);
    const int shard = std::atoi(index);
    if (shards < 1 || shard < 0 || shard >= shards)
        return;
    std::vector<size_t> counts(static_cast<size_t>(shards), 0);
    std::string filter;
    for (const TestGroup& group : GroupsByDesktop()) {
        const auto fewest = std::min_element(counts.begin(), counts.end());
        *fewest += group.Tests.size();
        if (fewest - counts.begin() != shard)
            continue;
        for (const std::string& test : group.Tests)
            filter += (filter.empty() ? "" : ":") + test;
    }
    // A share without a test runs none ("-" matches no name).
    GTEST_FLAG_SET(filter, filter.empty() ? "-*" : filter);
    ::unsetenv("GTEST_TOTAL_SHARDS");
    ::unsetenv("GTEST_SHARD_INDEX");
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ShareByDesktop();
    return RUN_ALL_TESTS();
}
