#pragma once
// The talent manager as the frame loop sees it, with a hook at the start of each frame's talent
// step (before anything of the frame is simulated): where the rigs and the battle scene's
// simulation take a frame's digest.

#include <functional>
#include <memory>
#include <span>

#include "battle/talents/talent_engine.h"
#include "battle/talents/talent_manager.h"

namespace ORV::Battle::Talents {

class HookedTalentEngine final : public ITalentEngine {
public:
    explicit HookedTalentEngine(TalentManager& inner) : _inner(inner) {}
    bool TryCast(TalentTrigger trigger, Logic::BattleUnit& caster,
                 const std::shared_ptr<const Effects::BuffContext>& context) override {
        return _inner.TryCast(trigger, caster, context);
    }
    bool HasTalent(const Logic::BattleUnit& unit, TalentTrigger trigger) override {
        return _inner.HasTalent(unit, trigger);
    }
    void RoundFrameTick() override {
        if (OnFrame) OnFrame();
        _inner.RoundFrameTick();
    }
    void ClearRound() override { _inner.ClearRound(); }
    void ApplyStartBuffs(std::span<const Logic::UnitHandle> units) override { _inner.ApplyStartBuffs(units); }
    void ApplyBattleCry(std::span<const Logic::UnitHandle> units) override { _inner.ApplyBattleCry(units); }
    void OnBattleUnitDead(Logic::BattleUnit& unit) override { _inner.OnBattleUnitDead(unit); }
    bool OnDamageEnemy(Logic::BattleUnit& unit, const Logic::BattleUnit& enemy,
                       const Logic::BattleBullet* bullet) override {
        return _inner.OnDamageEnemy(unit, enemy, bullet);
    }
    void BattleUnitsReady() override { _inner.BattleUnitsReady(); }
    void OnUnitChangeCol(const Logic::UnitChangeColInfo& info) override { _inner.OnUnitChangeCol(info); }
    void OnBattleSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) override {
        _inner.OnBattleSubUnitDeath(info);
    }

    std::function<void()> OnFrame;

private:
    TalentManager& _inner;
};

}  // namespace ORV::Battle::Talents
