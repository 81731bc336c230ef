#pragma once
// One bullet in flight, in logic space: where it is, where it came from, its range end and
// destination line, and whether a boomerang is on its way back. Held by value in the bullet
// pool and named by handle; the owner is a unit handle, whose storage outlives the bullet.

#include <cstdint>
#include <optional>

#include "battle/bullets/spawn_bullet_info.h"
#include "battle/logic/coords.h"
#include "battle/units/unit_handle.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Logic {

class IBulletView;

struct BattleBullet {
    const ServerData::CardBullets* Card = nullptr;
    // The number of live bullets when it was spawned; not unique once bullets were removed.
    std::int32_t Id = 0;
    // The battle-wide spawn count: unique, the same on every client.
    std::uint32_t CreationNumber = 0;
    IBulletView* View = nullptr;
    // View only: the owner's full scale.
    Platform::Math::Vector3 BaseScale{1, 1, 1};
    UnitHandle Owner;
    DTO::BulletCastleHit OnHitCastle;
    DTO::BulletEnemyHit OnHitEnemy;
    std::int32_t LogicCol = 0;
    std::optional<float> LogicDestinationY;
    Coords LogicCoords;
    Platform::Math::Vector3 LogicPosition{0, 0, 0};
    Platform::Math::Vector3 LogicDirection{0, 1, 0};
    Platform::Math::Vector3 LogicStartPosition{0, 0, 0};
    // Where the bullet was before its last step that swept past no unit.
    Platform::Math::Vector3 LogicPrevPosition{0, 0, 0};
    Platform::Math::Vector3 LogicLimitPosition{0, 0, 0};
    bool IsReturning = false;
    BulletHandle Self;
};

}  // namespace ORV::Battle::Logic
