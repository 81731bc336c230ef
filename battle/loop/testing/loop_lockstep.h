#pragma once
// Several clients of one fight, each a LoopField with its own clock and its own pattern of
// engine frames, all set up alike by the test. The first client is the master: after each of
// its ticks a Referee judges the round, and its verdict's final frame reaches every client as
// the round end. Each client's digest (context, units, mobs, castles, loop) is taken at the start
// of every frame it simulates and once after the round end; Difference names the first frame
// and field where a client departs from the master ("frame 412: units.Units[3].Hp = 120 vs 118
// on client 1"), found by playing the fight once more with a field dump at that frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/digest/state_digest.h"
#include "battle/loop/testing/loop_field.h"
#include "battle/loop/testing/referee.h"

namespace ORV::Battle::Testing {

struct EnginePattern {
    // Engine frame length: 16 runs about one round frame per tick, 117 bursts of 7.
    std::int32_t StepMs = 16;
    // When the opponent reveal ends on this client (its ticks run nothing before).
    std::int32_t RevealEndMs = 0;
};

struct LockstepFight {
    std::vector<EnginePattern> Clients;
    LoopFieldSetup Setup{};
    // Places the same units on each client.
    std::function<void(LoopField&)> Place;
    // A test's hand in one client's frame (called at the start of every frame); none by default.
    std::function<void(std::size_t client, std::int32_t frame, LoopField&)> Tamper;
    // The master judges no longer than this.
    std::int32_t LimitMs = 60000;
};

struct LockstepResult {
    RoundVerdict Verdict;
    // Per client, the digests in order of the frames.
    std::vector<std::vector<std::uint64_t>> Digests;
    // Per client, the frame after the round end.
    std::vector<std::int32_t> Frames;
    std::vector<std::int32_t> BlueCastles;
    std::vector<std::int32_t> RedCastles;
};

LockstepResult PlayLockstepRound(const LockstepFight& fight, std::int32_t dumpFrame = -1,
                                 std::vector<std::vector<Digest::DigestLine>>* dumps = nullptr);
// Empty when every client digested every frame as the master did.
std::string LockstepDifference(const LockstepFight& fight, const LockstepResult& result);

}  // namespace ORV::Battle::Testing
