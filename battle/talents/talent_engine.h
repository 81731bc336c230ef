#pragma once
// What the frame loop asks of the talent engine: casts by trigger, the delayed actions of the
// round's frames, the start buffs and battle cries of a round's units, the casts on death, on a
// damaged enemy and when a round's units are ready, and the end of a round.

#include <memory>
#include <span>

#include "battle/predicates/buff_context.h"
#include "battle/units/unit_handle.h"
#include "data/tables/card_talents.h"

namespace ORV::Battle::Logic {
class BattleUnit;
struct BattleBullet;
struct BattleSubUnitDeathInfo;
struct UnitChangeColInfo;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Talents {

using TalentTrigger = ServerData::CardTalents::ConfStruct::TriggersE;

class ITalentEngine {
public:
    virtual ~ITalentEngine() = default;

    // Casts the caster's first talent of that trigger whose checks pass; whether one was cast.
    // The context is kept for a delayed apply, hence shared.
    virtual bool TryCast(TalentTrigger trigger, Logic::BattleUnit& caster,
                         const std::shared_ptr<const Logic::BuffContext>& context) = 0;
    virtual bool HasTalent(const Logic::BattleUnit& unit, TalentTrigger trigger) = 0;
    // Runs the delayed actions whose frame has come.
    virtual void RoundFrameTick() = 0;
    // The round is over: what still waits is dropped.
    virtual void ClearRound() = 0;
    virtual void ApplyStartBuffs(std::span<const Logic::UnitHandle> units) = 0;
    // Puts every unit into its battle cry and sets its cry and fight start frames.
    virtual void ApplyBattleCry(std::span<const Logic::UnitHandle> units) = 0;
    virtual void OnBattleUnitDead(Logic::BattleUnit& unit) = 0;
    // Whether a talent was cast on the hit (then the loop shows no damage effect).
    virtual bool OnDamageEnemy(Logic::BattleUnit& unit, const Logic::BattleUnit& enemy,
                               const Logic::BattleBullet* bullet) = 0;
    virtual void BattleUnitsReady() = 0;
    // A unit walked or was moved out of a column.
    virtual void OnUnitChangeCol(const Logic::UnitChangeColInfo& info) = 0;
    virtual void OnBattleSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) = 0;
};

}  // namespace ORV::Battle::Talents
