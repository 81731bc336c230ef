#pragma once
// One client's fight for frame-loop tests and benchmarks: a filled duel context (6 x 8, slot
// height 1 from the origin), the unit registry, the grid, target selection, the bullets, mobs,
// a recording talent engine and the frame loop, with units placed by hand on logic cells and a
// recorder of what the loop raises (or, for benchmarks, counters and headless views). StartFight runs a round's messages up to its first Tick.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/bullets/bullet_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/loop/battle_controller.h"
#include "battle/loop/testing/recording_talents.h"
#include "battle/payloads/shared_state.h"
#include "battle/predicates/predicate_condition_factory.h"
#include "battle/predicates/predicate_manager.h"
#include "battle/predicates/testing/target_field.h"
#include "battle/targeting/battle_target_manager.h"

namespace ORV::Battle::Testing {

// Keeps what the loop raises, or with Keep off (benchmarks) only counts it.
class RecordingLoopEvents final : public Logic::IBattleLoopEvents {
public:
    void OnRoundFightStarted() override { ++FightStarts; }
    void OnUnitSpawn(Logic::BattleUnit& unit) override {
        ++SpawnCount;
        if (Keep) Spawned.push_back(unit.UniqId);
    }
    void OnCastleDamage(const Logic::BattleUnitDamageInfo& info) override {
        ++CastleHits;
        if (Keep) Castle.push_back(info);
    }
    void OnAbortRound(Logic::AbortReason reason) override {
        ++AbortCount;
        if (!Keep) return;
        Aborts.push_back(reason);
        AbortFrames.push_back(Round != nullptr ? Round->Frame : -1);
    }

    bool Keep = true;
    std::int64_t SpawnCount = 0;
    std::int64_t CastleHits = 0;
    std::int64_t AbortCount = 0;
    std::int32_t FightStarts = 0;
    std::vector<std::int32_t> Spawned;
    std::vector<Logic::BattleUnitDamageInfo> Castle;
    std::vector<Logic::AbortReason> Aborts;
    std::vector<std::int32_t> AbortFrames;
    const Logic::Round* Round = nullptr;
};

struct NoBulletBuffs final : Logic::IBulletBuffs {
    void ApplyBuffs(const ServerData::CardBullets&, Logic::BattleUnit&, Logic::BattleUnit&,
                    Platform::Math::Vector3) override {}
};

struct LoopFieldSetup {
    Logic::LoopSettings Settings{};
    std::int32_t CastleHp = 100;
    Logic::BattleRules Rules = SampleRules();
    Logic::ILoopViews* Views = nullptr;
    // What the loop reports to; the field's recorder when null.
    Logic::IBattleLoopEvents* Events = nullptr;
    // Off: the fakes count instead of keeping records, and the units' views show nothing, as in
    // a headless run.
    bool Recording = true;
};

struct LoopUnit {
    std::int32_t Id = 1;
    Logic::Team Team = Logic::Team::Blue;
    Logic::Coords Cell{0, 0};
    const ServerData::Cards* Card = nullptr;  // the field's default melee card when null
    std::int32_t Hp = 0;                      // 0: the card's
    std::int32_t OwnerId = 0;
};

class LoopField {
public:
    explicit LoopField(LoopFieldSetup setup = {});

    // A unit on a logic cell facing the other side (Blue up, Red down, a mob stays put); its
    // target cell is the enemy castle row of its column.
    Logic::BattleUnit& Add(const LoopUnit& placed);
    // Round start, end of preparation and ready units (the fight starts at the clock's now).
    void StartFight(std::int32_t roundIndex = 0);
    // Moves the clock and ticks once.
    void TickAt(std::int32_t milliseconds);
    // From a fight not yet started: the first tick at 0 (the fight's start), then one at `milliseconds`.
    void RunTo(std::int32_t milliseconds);
    std::int32_t Frame() const { return Field.Context.Round.Frame; }
    const ServerData::Cards& Card(ServerData::CardType type = ServerData::CardType::Unit, float attackDistance = 1,
                                  std::int32_t damage = 10, float speed = 1);
    Logic::BattleUnit* Unit(std::int32_t id) const;
    std::vector<std::int32_t> UnitIds() const;
    std::vector<std::int32_t> DeadIds() const;

    TargetField Field;
    Talents::Predicates::PredicateConditionFactory Factory;
    Talents::Predicates::PredicateManager Predicates;
    Logic::BattleTargetManager Targets;
    NoBulletBuffs BulletBuffs;
    Managers::BulletManager Bullets;
    Payloads::SharedState State;
    Logic::MobsManager Mobs;
    RecordingTalents Talents;
    RecordingLoopEvents Events;
    Logic::BattleController Controller;

private:
    std::vector<std::shared_ptr<ServerData::Cards>> _cards;
    const ServerData::Cards* _melee = nullptr;
};

}  // namespace ORV::Battle::Testing
