/*
 * Spawns bullets, flies them one step per round frame and settles what they reach. CreateBullets
 * sends one bullet down each attack line inside the field through SpawnBullet, which keeps the
 * bullet in a pool and its handle in a list. RoundFrameTick walks that list, and TickBullet tests
 * the destination line, the range end, the units in the column and the castle line, in that order,
 * before it moves the bullet. Buffs and hit callbacks run in the middle of a tick and may remove
 * bullets, so the code after them looks the bullet up by handle again.
 */
#include "battle/bullets/bullet_manager.h"

#include <algorithm>
#include <cmath>

#include "battle/grid/slot_manager.h"
#include "battle/units/battle_unit.h"
#include "battle/units/unit_arena.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "platform/log/log.h"
#include "platform/text/composite_format.h"

namespace ORV::Battle::Managers {

using Logic::BattleBullet;
using Logic::BattleUnit;
using Logic::BulletHandle;
using Logic::UnitHandle;
using Platform::Math::Vector3;

namespace {

// Both bounds included, in either order.
bool Between(float value, float a, float b) { return value >= std::min(a, b) && value <= std::max(a, b); }

bool HasBuffs(const ServerData::CardBullets& row) { return !row._Buffs.Ids.empty(); }

}  // namespace

// Rises from 0 at the start to 1 halfway and falls back to 0 at the destination. From 1 to 9 the
// half is 4: at 3 it gives 2 / 4 = 0.5, at 7 it gives 2 - 6 / 4 = 0.5. Past the destination the
// clamp holds it at 0, and equal ends give 0 instead of a division by zero.
float BallistaFlightT(float startY, float destinationY, float currentY) {
    const float half = std::fabs(startY - destinationY) * 0.5f;
    if (!(half > 0)) return 0;
    const float passed = std::fabs(startY - currentY);
    const float t = passed <= half ? passed / half : 2.0f - passed / half;
    return std::clamp(t, 0.0f, 1.0f);
}

// The views may be null: bullets then fly and hit without being shown.
BulletManager::BulletManager(const Logic::UnitArena& arena, const std::vector<UnitHandle>& units,
                             const Grid::SlotManager& slots, Logic::IBulletBuffs& buffs, BulletSettings settings,
                             Logic::IBulletViews* views)
    : _arena(arena), _units(units), _slots(slots), _buffs(buffs), _settings(std::move(settings)), _views(views) {}

BulletHandle BulletManager::SpawnBullet(DTO::SpawnBulletInfo info) {
    BattleUnit* owner = _arena.Get(info.Owner);
    if (info.Card == nullptr || owner == nullptr) {
        Platform::Log::Warning("#logic# Bullet without a row or an owner is not spawned");
        return {};
    }
    // Written as a negation so that NaN is refused along with zero and negative speeds. A bullet
    // that does not advance would not reach its range end.
    if (!(info.Card->Speed > 0)) {
        Platform::Log::Warning(Platform::Text::Format("#logic# Bullet {0} with speed {1} is not spawned",
                                                      {info.Card->Id, info.Card->Speed}));
        return {};
    }
    BattleBullet bullet;
    bullet.Card = info.Card;
    bullet.Owner = info.Owner;
    bullet.OnHitCastle = std::move(info.OnHitCastle);
    bullet.OnHitEnemy = std::move(info.OnHitEnemy);
    bullet.LogicCol = info.LogicCol;
    bullet.LogicDestinationY = info.DestinationY;

    const Vector3 start = info.LogicStartPosition + owner->LogicDirection * BulletOffset;
    bullet.LogicStartPosition = start;
    bullet.LogicPrevPosition = start;
    bullet.LogicPosition = start;
    bullet.LogicCoords = _slots.GetCoordsByLogic(start);
    bullet.IsReturning = false;
    bullet.LogicDirection = owner->LogicDirection;

    // The range counts from the shifted start. With 3 cells of height 1, an offset of 0.2 and 2
    // units on the position it is 3 + 0.4, plus BulletRangeOffset.
    const float cell = _slots.SlotHeight();
    const float range = owner->Card->AttackDistance * cell +
                        _settings.UnitsVerticalOffset * static_cast<float>(owner->SamePositionUnitsCount) +
                        BulletRangeOffset;
    bullet.LogicLimitPosition = start + bullet.LogicDirection * range;
    bullet.Id = static_cast<std::int32_t>(_bullets.size());
    // Refused bullets have returned before this, so they use up no number.
    bullet.CreationNumber = _spawned++;

    if (_views != nullptr) {
        const std::string& path =
            owner->IsOpponent && !info.Card->PrefabEnemy.empty() ? info.Card->PrefabEnemy : info.Card->Prefab;
        bullet.View = _views->Take(path);
        // A missing template costs only the picture; the bullet still flies and hits.
        if (bullet.View == nullptr) {
            Platform::Log::Warning(Platform::Text::Format("#logic# Bullet {0} has no template '{1}'", {info.Card->Id, path}));
        } else {
            bullet.View->SetPosition(_slots.GetAutoViewPosition(start));
            bullet.View->SetRotation(owner->IsOpponent ? 0.0f : 180.0f);
            bullet.View->SetScale(bullet.BaseScale);
            bullet.View->PlayFlight();
        }
    }
    const BulletHandle handle = _pool.Add(std::move(bullet));
    // The handle exists only once the pool has taken the bullet, so Self is filled in afterwards.
    _pool.Get(handle)->Self = handle;
    _bullets.push_back(handle);
    return handle;
}

void BulletManager::CreateBullets(BattleUnit& shooter, std::int32_t fieldCols, const DTO::BulletCastleHit& onHitCastle,
                                  const DTO::BulletEnemyHit& onHitEnemy) {
    const std::int32_t lines = shooter.Card->AttackLines;
    if (lines <= 0) {
        Platform::Log::Warning(Platform::Text::Format("#logic# {0} attacks on {1} lines: no bullet",
                                                      {shooter.View().GetCode(), lines}));
        return;
    }
    // Centres the lines on the shooter: 3 lines from column 2 cover 1 to 3. An even count leans to
    // the lower side, so 2 lines cover 1 and 2. At column 0, 3 lines start at -1, which the loop
    // skips, leaving two bullets.
    const std::int32_t first = shooter.LogicCoords.Col - lines / 2;
    for (std::int32_t i = 0; i < lines; ++i) {
        const std::int32_t col = first + i;
        if (col < 0 || col >= fieldCols) continue;
        DTO::SpawnBulletInfo info;
        info.Card = shooter.GetBullet();
        info.Owner = shooter.Self;
        info.LogicCol = col;
        info.LogicStartPosition = shooter.LogicPosition;
        info.LogicStartPosition.X = _slots.GetLogicPosition(shooter.LogicCoords.Row, col).X;
        info.DestinationY = shooter.GetNextBulletDestinationY();
        info.OnHitCastle = onHitCastle;
        info.OnHitEnemy = onHitEnemy;
        SpawnBullet(std::move(info));
    }
}

void BulletManager::RoundFrameTick() {
    // Runs from the back, so removing the current bullet does not shift the ones still to come. A
    // hit may remove further bullets, which is why the index is checked again before each tick.
    for (std::size_t i = _bullets.size(); i-- > 0;) {
        if (i < _bullets.size()) TickBullet(i);
    }
}

void BulletManager::Reset() {
    for (std::size_t i = _bullets.size(); i-- > 0;) RemoveBullet(i);
}

// The result is the shared _tmpTargets list, filled anew by each call, so it holds only until the
// next one.
const std::vector<UnitHandle>& BulletManager::GetTargets(const BattleBullet& bullet) {
    _tmpTargets.clear();
    const BattleUnit* owner = _arena.Get(bullet.Owner);
    if (owner == nullptr) return _tmpTargets;
    for (UnitHandle handle : _units) {
        const BattleUnit* unit = _arena.Get(handle);
        if (unit == nullptr || unit->LogicCoords.Col != bullet.LogicCoords.Col || unit->Team == owner->Team) continue;
        if (unit->Card->IsIgnoreAttacks() || !unit->IsChannelAllow(Logic::BattleUnitChannelsE::BulletReceiver)) continue;
        _tmpTargets.push_back(handle);
    }
    // The owner goes in last, so enemies in the same step are handled before the catch removes the
    // bullet.
    if (bullet.IsReturning && owner->Card->IsBoomerang()) _tmpTargets.push_back(bullet.Owner);
    return _tmpTargets;
}

void BulletManager::ApplyBuffs(const BattleBullet& bullet, BattleUnit& target, Vector3 position) {
    BattleUnit* owner = _arena.Get(bullet.Owner);
    if (owner == nullptr || bullet.Card == nullptr) return;
    _buffs.ApplyBuffs(*bullet.Card, *owner, target, position);
}

void BulletManager::RemoveBullet(std::size_t index) {
    if (index >= _bullets.size()) return;
    const BulletHandle handle = _bullets[index];
    _bullets.erase(_bullets.begin() + static_cast<std::ptrdiff_t>(index));
    // The view has to be released before Free, since its pointer is read from the pooled bullet.
    if (BattleBullet* bullet = _pool.Get(handle); bullet != nullptr && bullet->View != nullptr) bullet->View->Release();
    _pool.Free(handle);
}

// Searches by handle because indices may have shifted since the tick began. A handle no longer in
// the list is ignored, so removing twice does no harm.
void BulletManager::Remove(BulletHandle handle) {
    const auto it = std::find(_bullets.begin(), _bullets.end(), handle);
    if (it != _bullets.end()) RemoveBullet(static_cast<std::size_t>(it - _bullets.begin()));
}

void BulletManager::MoveView(const BattleBullet& bullet) const {
    if (bullet.View != nullptr) bullet.View->SetPosition(_slots.GetAutoViewPosition(bullet.LogicPosition));
}

void BulletManager::ShowBallistaScale(const BattleBullet& bullet) const {
    if (bullet.View == nullptr) return;
    // Needs a live owner, which TickBullet has checked before it calls this.
    const float castle = _slots.GetLogicPosition(_arena.Get(bullet.Owner)->LogicTargetCoords).Y;
    const float destination = bullet.LogicDestinationY.value_or(castle);
    const float t = BallistaFlightT(bullet.LogicStartPosition.Y, destination, bullet.LogicPosition.Y);
    // With a flight scale of 1.5 the bullet is drawn at 1.25 when t is 0.5 and at 1.5 halfway
    // through the flight.
    const float factor = 1.0f + (bullet.Card->ProjectileFlightScale - 1.0f) * t;
    bullet.View->SetScale(bullet.BaseScale * factor);
}

void BulletManager::ShowImpact(const BattleBullet& bullet) {
    if (_views == nullptr) return;
    const std::string& path = bullet.Card->CustomDamageEffectPrefab.empty() ? _settings.DamageEffectPrefab
                                                                            : bullet.Card->CustomDamageEffectPrefab;
    const float length = _views->ShowImpact(path, _slots.GetAutoViewPosition(bullet.LogicPosition), bullet.BaseScale);
    if (length < 0) {
        Platform::Log::Warning(Platform::Text::Format("#logic# Bullet {0} has no impact template '{1}'", {bullet.Card->Id, path}));
        return;
    }
    const std::string name = bullet.View != nullptr ? bullet.View->Name() : std::string();
    Platform::Log::Info(Platform::Text::Format("Bullet {0} dead, FX({1}) time: {2}", {name, path, length}));
}

void BulletManager::TickBullet(std::size_t index) {
    const BulletHandle handle = _bullets[index];
    BattleBullet* bullet = _pool.Get(handle);
    const BattleUnit* owner = bullet != nullptr ? _arena.Get(bullet->Owner) : nullptr;
    if (owner == nullptr || !owner->Card->AttackTypeIsBullet()) return;

    const float cell = _slots.SlotHeight();
    // The far edge of the target row: with cells of height 1, row 9 gives 9.5 for an owner facing
    // up and row 0 gives -0.5 for one facing down. It uses the owner's direction, so the line
    // stays put when a boomerang turns.
    const float castleY = _slots.GetLogicPosition(owner->LogicTargetCoords).Y + owner->LogicDirection.Y * cell * 0.5f;
    const ServerData::CardBullets& row = *bullet->Card;
    GetTargets(*bullet);
    if (row.IsBallistaProjectile) ShowBallistaScale(*bullet);

    const Vector3 step = bullet->LogicDirection * row.Speed * Logic::FrameDuration;
    const Vector3 current = bullet->LogicPosition;
    Vector3 next = current + step;

    if (bullet->LogicDestinationY && Between(*bullet->LogicDestinationY, current.Y, next.Y)) {
        const float destination = *bullet->LogicDestinationY;
        if (HasBuffs(row)) {
            // Only the first unit in list order within the radius gets the buffs. With a radius of
            // 0.5 cells of height 1 and a destination of 4, a unit at 4.4 qualifies.
            for (UnitHandle target : _tmpTargets) {
                BattleUnit* unit = _arena.Get(target);
                if (unit != nullptr && std::fabs(unit->LogicPosition.Y - destination) <= row.BallistaRadius * cell) {
                    ApplyBuffs(*bullet, *unit, {next.X, destination, next.Z});
                    break;
                }
            }
        }
        if (BattleBullet* still = _pool.Get(handle)) ShowImpact(*still);
        Remove(handle);
        return;
    }
    // Tested before the units, so a unit lying in the same step as the range end is not hit. A
    // boomerang skips this and flies on to the castle line.
    if (!row.IsBoomerang && Between(bullet->LogicLimitPosition.Y, current.Y, next.Y)) {
        Remove(handle);
        return;
    }

    bool hit = false;
    for (std::size_t t = 0; t < _tmpTargets.size(); ++t) {
        const UnitHandle target = _tmpTargets[t];
        BattleUnit* unit = _arena.Get(target);
        bullet = _pool.Get(handle);
        if (unit == nullptr || bullet == nullptr) continue;
        const float y = unit->LogicPosition.Y;
        const bool inStep = Between(y, current.Y, next.Y);
        // Also covers the stretch behind the bullet, for a unit that moved into it: after a miss
        // from 2.0 to 2.5, a unit now at 2.3 is still hit.
        const bool behind = Between(y, bullet->LogicPrevPosition.Y, current.Y);
        if (inStep || behind) hit = true;
        // A ballista projectile passes over units and acts only where it lands.
        if (!(inStep || behind) || row.IsBallistaProjectile) continue;
        // Closes the stretch behind the bullet, so a boomerang flying on does not hit the same
        // unit again through it.
        bullet->LogicPrevPosition = next;
        if (!row.IsBoomerang) {
            if (HasBuffs(row)) ApplyBuffs(*bullet, *unit, next);
            if (BattleBullet* b = _pool.Get(handle); b != nullptr && b->OnHitEnemy) b->OnHitEnemy(*b, *unit);
            Remove(handle);
            return;
        }
        if (target == bullet->Owner) {
            Remove(handle);
            return;
        }
        if (HasBuffs(row)) ApplyBuffs(*bullet, *unit, next);
        if (BattleBullet* b = _pool.Get(handle); b != nullptr && b->OnHitEnemy) b->OnHitEnemy(*b, *unit);
    }

    bullet = _pool.Get(handle);
    if (bullet == nullptr) return;
    if (Between(castleY, current.Y, next.Y)) {
        if (bullet->OnHitCastle) bullet->OnHitCastle(*bullet);
        bullet = _pool.Get(handle);
        if (bullet == nullptr) return;
        if (!row.IsBoomerang || row.DisableBoomerangReturn) {
            Remove(handle);
            return;
        }
        if (!bullet->IsReturning) {
            bullet->IsReturning = true;
            const bool down = bullet->LogicDirection == Vector3::Down();
            bullet->LogicDirection = down ? Vector3::Up() : Vector3::Down();
            // The turn replaces this frame's step: the bullet goes back from where it was and does
            // not cross the line.
            next = current - step;
        }
    }

    const Vector3 before = bullet->LogicPosition;
    bullet->LogicPosition = next;
    bullet->LogicCoords = _slots.GetCoordsByLogic(next);
    MoveView(*bullet);
    // After a hit the mark set in the loop must stand; moving it back to the old position would
    // reopen the stretch just swept.
    if (!hit) bullet->LogicPrevPosition = before;
}

}  // namespace ORV::Battle::Managers
