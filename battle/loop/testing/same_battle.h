#pragma once
// The headless battle tests' check that a run computed the reference battle: every client digested each
// frame of every round as the reference's master did, the rounds ended on the same frames and
// the same side won.

#include <gtest/gtest.h>

#include "battle/loop/testing/headless_battle.h"

namespace ORV::Battle::Testing {

inline void ExpectSameBattle(const HeadlessResult& result,
                             const HeadlessResult& reference) {
    ASSERT_EQ(result.Rounds.size(), reference.Rounds.size());
    for (std::size_t r = 0; r < result.Rounds.size(); ++r) {
        const auto& digests = result.Rounds[r].Digests;
        for (std::size_t k = 0; k < digests.size(); ++k) {
            EXPECT_EQ(digests[k], reference.Rounds[r].Digests[0]) << "round " << r << " client " << k;
        }
        EXPECT_EQ(result.Rounds[r].Verdict.LastFrame, reference.Rounds[r].Verdict.LastFrame);
    }
    EXPECT_EQ(result.Winner, reference.Winner);
}

}  // namespace ORV::Battle::Testing
