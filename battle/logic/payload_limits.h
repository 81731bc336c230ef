#pragma once
// What a received payload is checked against before the battle acts on it: the field, the cards
// and level ranges of the content, and the last frame a round's fight can reach. The battle
// context builds one; tests and the fuzz target build their own.

#include <cstdint>
#include <functional>

#include "battle/logic/coords.h"

namespace ORV::Battle::Logic {

struct PayloadLimits {
    FieldSize Field;
    // The card exists and the level index is within its levels; absent: every card passes.
    std::function<bool(std::int32_t cardId, std::int32_t levelIndex)> CardLevel;
    // The last frame a round-end message may name (the fight's frames plus a minute of slack).
    std::int32_t MaxRoundFrame = 0;
    // How many smiles the battle settings list; -1: not known, every index from 0 passes.
    std::int32_t SmileCount = -1;

    FieldSize Half() const { return {Field.x, Field.y / 2}; }
    bool IsCardOk(std::int32_t cardId, std::int32_t levelIndex) const {
        return !CardLevel || CardLevel(cardId, levelIndex);
    }
};

}  // namespace ORV::Battle::Logic
