#pragma once
// The small records of a battle unit: its creation record, its per-frame trigger facts and the
// events it reports. Units are named by handle, so a record kept past the call never dangles.

#include <cstdint>
#include <string>

#include "battle/logic/battle_enums.h"
#include "battle/units/unit_handle.h"

namespace ServerData {
class SpecialCells;
}

namespace ORV::Battle::Logic {

class IUnitView;

enum class BattleUnitStatesE : std::int32_t {
    None = 0, Any = 1, Spawn = 2, BattleCry = 3, Idle = 4, Movement = 5, Attack = 6, Talent = 7, Dead = 8,
};

enum class BattleUnitChannelsE : std::int32_t {
    None = 0, AttackOwner = 1, AttackReceiver = 2, BulletReceiver = 3, TalentOwner = 4, TalentReceiver = 5,
    Walk = 6, TakeDamage = 7,
};
inline constexpr std::int32_t BattleUnitChannelCount = 8;

enum class UnitSourceE : std::int32_t { Unknown = 0, Squad = 1, Spawn = 2, Mob = 3 };

struct BattleUnitInitConf {
    std::int32_t UniqId = 0;
    std::int32_t LevelIndex = 0;
    std::int32_t SummonRoundIndex = 0;
    std::int32_t BuffCount = 0;
    bool IsStationary = false;
    bool IsOpponent = false;
    Logic::Team Team = Logic::Team::Blue;
    float BuffFactor = 0;
    const ServerData::SpecialCells* SpecialCell = nullptr;
    UnitSourceE Source = UnitSourceE::Unknown;
    std::int32_t OwnerId = 0;

    BattleUnitInitConf() = default;
    explicit BattleUnitInitConf(std::int32_t uniqId) : UniqId(uniqId), Team(Logic::Team::Mob) {}
};

struct BattleUnitTriggerData {
    bool IsWalkingChanged = false;
    std::int32_t SubUnitDeathCount = 0;
    UnitHandle LastEnemy;
    BattleUnitStatesE LastState = BattleUnitStatesE::None;
    void Clear() { *this = {}; }
};

struct BattleUnitDamageInfo {
    UnitHandle Attacker;
    UnitHandle Receiver;  // none for a castle hit
    std::int32_t OriginalDamage = 0;
    std::int32_t TakenDamage = 0;
    std::int32_t HpBefore = 0;
    std::int32_t HpAfter = 0;
    std::int32_t Frame = 0;
    std::int32_t LogicCol = 0;
};

struct BattleSubUnitDeathInfo {
    std::int32_t Count = 0;  // sub-units alive before this death
    UnitHandle Unit;
    UnitHandle Killer;
};

struct UnitChangeColInfo {
    UnitHandle Unit;
    std::int32_t PrevCol = 0;
};

struct TalentCooldownData {
    std::int32_t Limit = 0;
    float Timer = 0;
};

// Where a unit reports what the battle events carry (the battle raises them on its hub).
class IBattleUnitEvents {
public:
    virtual ~IBattleUnitEvents() = default;
    virtual void OnDamage(const BattleUnitDamageInfo& info) = 0;
    virtual void OnSubUnitDeath(const BattleSubUnitDeathInfo& info) = 0;
    virtual void OnFirstAttack(const std::string& unitCode) = 0;
    // The sounds of an attack's start and impact.
    virtual void OnAttackStart(IUnitView& view) = 0;
    virtual void OnAttackImpact(IUnitView& view) = 0;
};

}  // namespace ORV::Battle::Logic
