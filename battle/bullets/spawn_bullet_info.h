#pragma once
// What the frame loop hands the bullet manager to start one bullet of an attack line.

#include <cstdint>
#include <functional>
#include <optional>

#include "battle/units/unit_handle.h"
#include "platform/math/vector3.h"

namespace ServerData {
class CardBullets;
}
namespace ORV::Battle::Logic {
struct BattleBullet;
class BattleUnit;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::DTO {

// Kept small (a pointer or two), so that copying one into every bullet allocates nothing.
using BulletCastleHit = std::function<void(const Logic::BattleBullet&)>;
using BulletEnemyHit = std::function<void(const Logic::BattleBullet&, Logic::BattleUnit&)>;

struct SpawnBulletInfo {
    const ServerData::CardBullets* Card = nullptr;
    Logic::UnitHandle Owner;
    std::int32_t LogicCol = 0;
    Platform::Math::Vector3 LogicStartPosition{0, 0, 0};
    BulletCastleHit OnHitCastle;
    BulletEnemyHit OnHitEnemy;
    // A talent's destination line (logic y) for a targeted shot.
    std::optional<float> DestinationY;
};

}  // namespace ORV::Battle::DTO
