#pragma once
// A talent engine for loop tests: it casts nothing, records every call in order ("TryCast 13
// U4") or, with KeepCalls off (benchmarks), only counts them, and gives every unit the same cry frames: a battle cry ending at LastCry, the fight
// starting three frames later.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/talents/talent_engine.h"

namespace ORV::Battle::Testing {

class RecordingTalents final : public Talents::ITalentEngine {
public:
    explicit RecordingTalents(const Logic::BattleManager& manager) : _manager(manager) {}

    bool TryCast(Talents::TalentTrigger trigger, Logic::BattleUnit& caster,
                 const std::shared_ptr<const Logic::BuffContext>&) override {
        if (Counted()) Record("TryCast " + std::to_string(static_cast<std::int32_t>(trigger)), caster);
        return false;
    }
    bool HasTalent(const Logic::BattleUnit& unit, Talents::TalentTrigger trigger) override {
        for (const auto& [id, owned] : Talents) {
            if (id == unit.UniqId && owned == trigger) return true;
        }
        return false;
    }
    void RoundFrameTick() override {
        ++FrameTicks;
        if (OnFrameTick) OnFrameTick();
    }
    void ClearRound() override {
        if (Counted()) Calls.emplace_back("ClearRound");
    }
    void ApplyStartBuffs(std::span<const Logic::UnitHandle> units) override {
        if (Counted()) Calls.emplace_back("ApplyStartBuffs " + std::to_string(units.size()));
    }
    void ApplyBattleCry(std::span<const Logic::UnitHandle> units) override {
        for (Logic::UnitHandle handle : units) {
            Logic::BattleUnit* unit = _manager.Get(handle);
            if (unit == nullptr) continue;
            unit->StartBattleCryFrame = -1;
            unit->LastBattleCryFrame = LastCry;
            unit->StartFightFrame = LastCry + 3;
            unit->SetState(Logic::BattleUnitStatesE::BattleCry, 0);
        }
        if (Counted()) Calls.emplace_back("ApplyBattleCry " + std::to_string(units.size()));
    }
    void OnBattleUnitDead(Logic::BattleUnit& unit) override {
        if (Counted()) Record("Dead", unit);
    }
    bool OnDamageEnemy(Logic::BattleUnit& unit, const Logic::BattleUnit&, const Logic::BattleBullet*) override {
        if (Counted()) Record("DamageEnemy", unit);
        return false;
    }
    void BattleUnitsReady() override {
        if (Counted()) Calls.emplace_back("BattleUnitsReady");
    }
    void OnUnitChangeCol(const Logic::UnitChangeColInfo& info) override {
        if (Counted()) Calls.push_back("ChangeCol " + std::to_string(info.PrevCol) + " " + UnitText(info.Unit));
    }
    void OnBattleSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) override {
        if (Counted()) Calls.push_back("SubUnitDeath " + std::to_string(info.Count) + " " + UnitText(info.Unit));
    }

    // The calls whose text starts with `prefix`, in order.
    std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : Calls) {
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        }
        return found;
    }

    std::int32_t LastCry = 0;
    // (unit id, trigger) pairs the units own.
    std::vector<std::pair<std::int32_t, Talents::TalentTrigger>> Talents;
    std::vector<std::string> Calls;
    // Off: calls are only counted, so that a benchmark measures the loop and not the recorder.
    bool KeepCalls = true;
    std::int64_t CallCount = 0;
    std::int32_t FrameTicks = 0;
    // Runs at the start of every simulated frame: a test's hand in the frame.
    std::function<void()> OnFrameTick;

private:
    std::string UnitText(Logic::UnitHandle handle) const {
        const Logic::BattleUnit* unit = _manager.Get(handle);
        return unit != nullptr ? "U" + std::to_string(unit->UniqId) : "none";
    }
    // Counts the call; true when it is also to be recorded.
    bool Counted() {
        ++CallCount;
        return KeepCalls;
    }
    void Record(const std::string& what, const Logic::BattleUnit& unit) {
        Calls.push_back(what + " U" + std::to_string(unit.UniqId));
    }

    const Logic::BattleManager& _manager;
};

}  // namespace ORV::Battle::Testing
