#pragma once
// The battle's bullets, held by value in reusable slots, so that a round's steady state spawns
// and removes bullets without touching the heap; a removed bullet's handles read as none.

#include <optional>

#include "battle/bullets/battle_bullet.h"
#include "battle/logic/slot_arena.h"

namespace ORV::Battle::Logic {

using BulletPool = SlotArena<BattleBullet, BulletTag, std::optional<BattleBullet>>;

}  // namespace ORV::Battle::Logic
