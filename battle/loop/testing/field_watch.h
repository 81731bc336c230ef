#pragma once
// A look at client 0's field in every frame, for the tests that show a look changes no digest,
// the referee's and the session rig's alike: per round the castles' first and lowest hit points,
// and the live bullets seen over the battle.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/controllers/field_snapshot.h"

namespace ORV::Battle::Testing {

struct FieldWatch {
    struct Round {
        std::int32_t LowestBlue = 1 << 30;
        std::int32_t LowestRed = 1 << 30;
        std::int32_t FirstBlue = -1;
    };

    void See(std::size_t client, std::int32_t round, std::int32_t frame, const Logic::FieldSnapshot& field) {
        if (client != 0) return;
        if (field.Units == nullptr) ++Blind;
        if (Rounds.size() <= static_cast<std::size_t>(round)) Rounds.resize(static_cast<std::size_t>(round) + 1);
        Round& seen = Rounds[static_cast<std::size_t>(round)];
        if (frame == 0) seen.FirstBlue = field.BlueCastleHp;
        if (field.BlueCastleHp < seen.LowestBlue) seen.LowestBlue = field.BlueCastleHp;
        if (field.RedCastleHp < seen.LowestRed) seen.LowestRed = field.RedCastleHp;
        Bullets += field.Bullets.size();
    }

    std::vector<Round> Rounds;
    std::size_t Bullets = 0;
    // Looks that came without the units.
    std::size_t Blind = 0;
};

}  // namespace ORV::Battle::Testing
