#pragma once
// Flies the battle's bullets: one straight step along a column per round frame, sweeping the
// whole step for enemy units, the enemy castle line or a talent's destination line. Boomerangs
// fly on through units, turn at the castle line and come back to their owner; ballista
// projectiles pass over units and land on their destination. The frame loop spawns the bullets
// of an attack (CreateBullets) and ticks them first in every round frame; hits go back to it
// through each bullet's callbacks, buffs to the talent manager through IBulletBuffs.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/bullets/battle_bullet.h"
#include "battle/bullets/bullet_buffs.h"
#include "battle/bullets/bullet_pool.h"
#include "battle/bullets/bullet_view.h"
#include "battle/bullets/spawn_bullet_info.h"
#include "battle/units/unit_handle.h"

namespace ORV::Battle::Grid {
class SlotManager;
}
namespace ORV::Battle::Logic {
class BattleUnit;
class UnitArena;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Managers {

struct BulletSettings {
    // Game settings: how far a unit queued behind others in its column reaches beyond them.
    float UnitsVerticalOffset = 0;
    // Battle settings: the impact effect of bullets without one of their own.
    std::string DamageEffectPrefab;
};

class BulletManager {
public:
    static constexpr float BulletOffset = 0.0f;
    static constexpr float BulletRangeOffset = 0.5f;

    // `units` is the fight's unit list in frame order; views may be attached later or never.
    BulletManager(const Logic::UnitArena& arena, const std::vector<Logic::UnitHandle>& units,
                  const Grid::SlotManager& slots, Logic::IBulletBuffs& buffs, BulletSettings settings,
                  Logic::IBulletViews* views = nullptr);

    void AttachViews(Logic::IBulletViews* views) { _views = views; }

    // A bullet without a row or with a speed that is not above 0 is refused with a warning.
    Logic::BulletHandle SpawnBullet(DTO::SpawnBulletInfo info);
    // One bullet per attack line of the shooter's card whose column is on the field, each with
    // the shooter's current bullet and pending destination (both used up by the first line).
    void CreateBullets(Logic::BattleUnit& shooter, std::int32_t fieldCols, const DTO::BulletCastleHit& onHitCastle,
                       const DTO::BulletEnemyHit& onHitEnemy);
    // Every bullet once, last spawned first, so that removals during the pass are safe.
    void RoundFrameTick();
    // Removes every bullet, last first: the round is over.
    void Reset();

    // The units the bullet can hit now, in unit-list order (reused between calls).
    const std::vector<Logic::UnitHandle>& GetTargets(const Logic::BattleBullet& bullet);
    void ApplyBuffs(const Logic::BattleBullet& bullet, Logic::BattleUnit& target, Platform::Math::Vector3 position);
    void RemoveBullet(std::size_t index);

    // The live bullets in spawn order.
    const std::vector<Logic::BulletHandle>& Bullets() const { return _bullets; }
    const Logic::BattleBullet* Get(Logic::BulletHandle handle) const { return _pool.Get(handle); }
    std::size_t Capacity() const { return _pool.Capacity(); }
    std::uint32_t SpawnedCount() const { return _spawned; }
    // A round played again numbers its bullets from where its first play began.
    void RestoreSpawnedCount(std::uint32_t count) { _spawned = count; }

private:
    void TickBullet(std::size_t index);
    void Remove(Logic::BulletHandle handle);
    void MoveView(const Logic::BattleBullet& bullet) const;
    void ShowBallistaScale(const Logic::BattleBullet& bullet) const;
    void ShowImpact(const Logic::BattleBullet& bullet);

    const Logic::UnitArena& _arena;
    const std::vector<Logic::UnitHandle>& _units;
    const Grid::SlotManager& _slots;
    Logic::IBulletBuffs& _buffs;
    BulletSettings _settings;
    Logic::IBulletViews* _views;
    Logic::BulletPool _pool;
    std::vector<Logic::BulletHandle> _bullets;
    std::vector<Logic::UnitHandle> _tmpTargets;
    std::uint32_t _spawned = 0;
};

// Where a ballista projectile is in its arc: 0 at the start and the destination, 1 half way.
// A start on the destination is 0 all along.
float BallistaFlightT(float startY, float destinationY, float currentY);

}  // namespace ORV::Battle::Managers
