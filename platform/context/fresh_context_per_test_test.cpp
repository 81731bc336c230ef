#include "platform/context/fresh_context_per_test.h"

#include <gtest/gtest.h>

namespace Platform::Testing {
namespace {

[[maybe_unused]] const bool installed = InstallFreshContextPerTest();

struct Marker {
    int Writes = 0;
};

// Both write the same slot; whichever runs second sees the other's write if the context leaks.
class FreshContextPerTestTest : public ::testing::TestWithParam<int> {};

TEST_P(FreshContextPerTestTest, NoTestSeesWhatAnotherLeftInItsContext) {
    EXPECT_NE(&ClientContext::Current(), &ClientContext::ProcessDefault());
    EXPECT_EQ(ClientContext::Current().Get<Marker>().Writes, 0);
    ++ClientContext::Current().Get<Marker>().Writes;
}

INSTANTIATE_TEST_SUITE_P(TwoTests, FreshContextPerTestTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace Platform::Testing
