/*
 * Checks the SafeInvoke overloads for plain callbacks, for functions that return a value and for
 * sequences. The callback tests record what ran in a local log or vector, so skipped calls and the
 * order of the others show in one comparison.
 */
#include "core/pools/action_extensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ORV::Project::ActionExtensions {
namespace {

TEST(SafeInvoke, RunsSetCallbacksWithTheirArgumentsAndSkipsUnsetOnes) {
    std::string log;
    std::function<void()> none;
    std::function<void()> zero = [&] { log += "0;"; };
    std::function<void(int)> one = [&](int a) { log += std::to_string(a) + ";"; };
    std::function<void(int, const std::string&)> two = [&](int a, const std::string& b) {
        log += std::to_string(a) + b + ";";
    };
    std::function<void(int, int, int)> three = [&](int a, int b, int c) { log += std::to_string(a + b + c) + ";"; };
    std::function<void(int)> unsetOne;
    std::function<void(int, int, int)> unsetThree;

    // Unset functions add nothing, so only the four set calls leave an entry, the last one being 1
    // + 2 + 3 = 6.
    SafeInvoke(none);
    SafeInvoke(zero);
    SafeInvoke(one, 7);
    SafeInvoke(unsetOne, 7);
    SafeInvoke(two, 1, std::string("x"));
    SafeInvoke(three, 1, 2, 3);
    SafeInvoke(unsetThree, 1, 2, 3);
    EXPECT_EQ(log, "0;7;1x;6;");
}

TEST(SafeInvoke, UnsetFunctionGivesTheDefaultValue) {
    std::function<int()> unset;
    std::function<std::string()> unsetText;
    std::function<int()> set = [] { return 5; };
    // Calling an unset std::function directly would throw std::bad_function_call; here the result
    // is int{}, which is 0.
    EXPECT_EQ(SafeInvoke(unset), 0);
    EXPECT_EQ(SafeInvoke(unsetText), "");
    EXPECT_EQ(SafeInvoke(set), 5);
}

TEST(SafeInvoke, SequencesRunInOrderSkippingUnsetAndStopAtAFailure) {
    std::vector<int> seen;
    std::vector<std::function<void(int)>> actions = {
        [&](int a) { seen.push_back(a); },
        nullptr,
        [&](int a) { seen.push_back(a * 10); },
    };
    // Both set elements receive 2 despite the unset one between them: the first pushes 2, the last
    // 2 * 10 = 20.
    SafeInvoke(actions, 2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));

    std::vector<std::function<void()>> failing = {
        [&] { seen.push_back(1); },
        [] { throw std::runtime_error("boom"); },
        [&] { seen.push_back(3); },
    };
    // Drops the 2 and 20 from above, so that a lone 1 shows the third callback did not run after
    // the throw.
    seen.clear();
    EXPECT_THROW(SafeInvoke(failing), std::runtime_error);
    EXPECT_EQ(seen, std::vector<int>{1});
}

}  // namespace
}  // namespace ORV::Project::ActionExtensions
