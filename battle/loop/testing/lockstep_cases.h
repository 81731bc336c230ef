#pragma once
// The sample pack's battles that every lockstep check plays, the referee's and the session
// rig's alike: the squads file, the seats that bots play in its bot case, and the engine frame
// lengths of its clients in ms (one per round frame, bursts of 7 round frames, and between).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ORV::Battle::Testing {

struct LockstepCase {
    const char* File;
    std::vector<std::size_t> BotSeats;
    std::vector<std::int32_t> StepMs;
};

inline const std::vector<LockstepCase>& LockstepCases() {
    static const std::vector<LockstepCase> cases = {
        {"duel.json", {1}, {16, 117}},
        {"duel.json", {0}, {117, 33}},
        {"coop.json", {1, 2}, {16, 117, 50, 16}},
    };
    return cases;
}

}  // namespace ORV::Battle::Testing
