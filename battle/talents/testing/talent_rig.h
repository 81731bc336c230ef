#pragma once
// One client's talent engine over a small field built in code: talent and battle-cry priority
// rows from their content forms, cards naming them, units placed by hand (initialised as a
// round's units are, so cooldown talents get their entries), target selection with the real
// predicates and an applier that records every buff it is asked for. Whole frames run under the
// frame loop (battle/loop/testing/talent_loop.h).

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_applier.h"
#include "battle/predicates/predicate_condition_factory.h"
#include "battle/predicates/predicate_manager.h"
#include "battle/predicates/testing/target_field.h"
#include "battle/talents/talent_manager.h"
#include "battle/targeting/battle_target_manager.h"
#include "core/amf/amf.h"
#include "data/content/content_source.h"
#include "data/tables/battle_groups.h"
#include "data/tables/card_buff.h"
#include "data/tables/card_talents.h"

namespace ORV::Battle::Talents::Testing {

class FakeTalentContent final : public Data::ContentSource {
public:
    void NoteUnknownTag(std::string_view, std::string_view) override {}
    Data::ContentTable<ServerData::CardTalents> Talents;
    Data::ContentTable<ServerData::BattleCryPriority> Priorities;
    Data::ContentTable<ServerData::CardBuff> Buffs;

protected:
    const void* TableAt(Data::TableId table) override;
};

// "buff caster>target" per applied buff id, in order; a null context reads "start".
class RecordingApplier final : public Effects::IBuffApplier {
public:
    void ApplyBuffs(const std::vector<std::int32_t>& ids, const std::shared_ptr<const Effects::BuffContext>& context,
                    Logic::BattleUnit* caster, Logic::BattleUnit& target,
                    std::vector<Logic::BuffHandle>* results) override;
    void ApplyBuffs(const std::vector<const ServerData::CardBuff*>& rows,
                    const std::shared_ptr<const Effects::BuffContext>& context, Logic::BattleUnit* caster,
                    Logic::BattleUnit& target, std::vector<Logic::BuffHandle>* results) override;

    std::vector<std::string> Lines;
    // The round frame of each line.
    std::vector<std::int32_t> Frames;
    const Logic::BattleContext* Context = nullptr;
    // Off: only counts (a benchmark measures the engine, not the record).
    bool KeepLines = true;
    std::int64_t Applied = 0;

private:
    void Record(std::int32_t id, const Logic::BattleUnit* caster, const Logic::BattleUnit& target);
};

// A trigger in its content form: the variant and its fields.
Amf Trigger(const char* choice, std::initializer_list<std::pair<std::string, Amf>> fields = {});

struct TalentSetup {
    std::int32_t Id = 1;
    Amf Trigger;  // the trigger union: {"choice": ..., fields}
    float Delay = 0;
    float Duration = 0;
    std::vector<std::int32_t> CasterBuffs{};
    std::vector<std::int32_t> TargetBuffs{};
    bool EnemiesOnly = true;  // else every unit, caster included
    std::int32_t MinTargetCount = 0;
    std::int32_t TargetCount = 0;
    bool CasterBuffsOnce = false;
    bool HideCasterFx = false;
    std::string Title = "Talent";
};

class TalentRig {
public:
    TalentRig();

    const ServerData::CardTalents& AddTalent(const TalentSetup& setup);
    void AddPriority(std::int32_t id, std::int32_t priority);
    // A buff row with only its id.
    void AddBuff(std::int32_t id);
    // A card with the talents of these ids, in this order.
    const ServerData::Cards& Card(const std::vector<std::int32_t>& talents, std::int32_t subunits = 1);
    // A unit of the card, initialised for the round (team and summon round from the setup).
    Logic::BattleUnit& Add(const ORV::Battle::Testing::PlacedUnit& placed, std::int32_t summonRound = 0);

    // Frame 0 of a round: start buffs and the battle-cry schedule for all units.
    void StartRound();
    std::int32_t Frame() const { return Field.Context.Round.Frame; }
    void SetFrame(std::int32_t frame) { Field.Context.Round.Frame = frame; }

    FakeTalentContent Content;
    ORV::Battle::Testing::TargetField Field;
    Talents::Predicates::PredicateConditionFactory Factory;
    Talents::Predicates::PredicateManager Predicates;
    Logic::BattleTargetManager Targets;
    RecordingApplier Applier;
    TalentManager Talents;

private:
    std::vector<std::shared_ptr<ServerData::Cards>> _cards;
};

}  // namespace ORV::Battle::Talents::Testing
