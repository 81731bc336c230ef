/*
 * Builds talent rows, cards and placed units in memory, runs a talent manager over them and turns
 * the buffs it asks for into text lines. Cards point back to Content, which hands out its tables
 * by table id. The usual order is rows, a card naming them, units, then StartRound, which works on
 * the units in the field at that moment. The applier reads the frame from the field's context, so
 * each kept line can be matched to its frame.
 */
#include "battle/talents/testing/talent_rig.h"

#include "data/content/test_amf.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Talents::Testing {

using namespace ORV::Data::Testing;

Amf Trigger(const char* choice, std::initializer_list<std::pair<std::string, Amf>> fields) {
    Amf value = Obj(fields);
    // The variant name sits in the same object as its fields and is written last, so it wins over
    // a field called "choice".
    value["choice"] = Amf(std::string(choice));
    return value;
}

// The address is untyped, so each id must be paired with the member of the matching row type. Any
// other id gives null.
const void* FakeTalentContent::TableAt(Data::TableId table) {
    if (table == Data::TableId::CardTalents) return &Talents;
    if (table == Data::TableId::BattleCryPrioritys) return &Priorities;
    if (table == Data::TableId::CardBuffs) return &Buffs;
    return nullptr;
}

void RecordingApplier::Record(std::int32_t id, const Logic::BattleUnit* caster, const Logic::BattleUnit& target) {
    // Counting comes before the KeepLines check, so Applied grows even when no text is kept.
    ++Applied;
    if (!KeepLines) return;
    // Buff 7 from caster 3 on target 5 reads "7 3>5", and a missing caster is written as 0. Lines
    // and Frames grow together, so the same index in both describes one buff.
    Lines.push_back(std::to_string(id) + " " + std::to_string(caster != nullptr ? caster->UniqId : 0) + ">" +
                    std::to_string(target.UniqId));
    Frames.push_back(Context != nullptr ? Context->Round.Frame : 0);
}

void RecordingApplier::ApplyBuffs(const std::vector<std::int32_t>& ids,
                                  const std::shared_ptr<const Effects::BuffContext>&, Logic::BattleUnit* caster,
                                  Logic::BattleUnit& target, std::vector<Logic::BuffHandle>*) {
    // Nothing is applied to the target and the results vector is left as it came, so a caller gets
    // no buff handles from this applier.
    for (std::int32_t id : ids) Record(id, caster, target);
}

void RecordingApplier::ApplyBuffs(const std::vector<const ServerData::CardBuff*>& rows,
                                  const std::shared_ptr<const Effects::BuffContext>&, Logic::BattleUnit* caster,
                                  Logic::BattleUnit& target, std::vector<Logic::BuffHandle>*) {
    // Buffs passed as rows are logged with id -1, one line per row, which tells them apart from
    // buffs passed by id.
    for (std::size_t i = 0; i < rows.size(); ++i) Record(-1, caster, target);
}

// Members are built in the order the class declares them, and each takes references to earlier
// ones. Targets needs Predicates, which needs Factory, so Factory can only be given its selector
// in the body, once Targets exists. Applier.Context points into this same object, so the rig must
// stay at one address.
TalentRig::TalentRig()
    : Factory(Field.Manager),
      Predicates(Factory),
      Targets(Field.Manager, Predicates, Field.Slots, Field.Context, 0.5f),
      Talents(Field.Context, Field.Manager, Targets, Applier) {
    Factory.SetSelector(&Targets);
    Applier.Context = &Field.Context;
}

const ServerData::CardTalents& TalentRig::AddTalent(const TalentSetup& setup) {
    Amf conf = Obj({{"trigger", setup.Trigger},
                    {"casterBuffs", List({})},
                    {"targetBuffs", List({})},
                    {"minTargetCount", setup.MinTargetCount},
                    {"targetCount", setup.TargetCount},
                    {"casterBuffsOnce", Flag(setup.CasterBuffsOnce)}});
    for (std::int32_t id : setup.CasterBuffs) conf["casterBuffs"].Add(Amf(id));
    for (std::int32_t id : setup.TargetBuffs) conf["targetBuffs"].Add(Amf(id));
    // Without EnemiesOnly the targetPredicates key is left out altogether rather than written as
    // an empty list.
    if (setup.EnemiesOnly) {
        conf["targetPredicates"] = List({Obj({{"conditions", List({Obj({{"condition", Obj({{"choice", "Relative"},
                                                                                           {"Value", "Enemy"}})},
                                                                         {"invert", Flag(false)}})})}})});
    }
    auto row = ServerData::CardTalents::Create(&Content, Obj({{"id", setup.Id},
                                                              {"title", setup.Title},
                                                              {"conf", conf},
                                                              {"castApplyDelay", setup.Delay},
                                                              {"castDuration", setup.Duration},
                                                              {"hideCasterFxBeforeApply", Flag(setup.HideCasterFx)}}));
    // The reference is taken before the pointer is moved into the table. It names the row itself,
    // so it stays good for as long as the table keeps that row.
    const ServerData::CardTalents& ref = *row;
    Content.Talents.Add(setup.Id, std::move(row));
    return ref;
}

void TalentRig::AddPriority(std::int32_t id, std::int32_t priority) {
    auto row = std::make_shared<ServerData::BattleCryPriority>();
    row->Id = id;
    row->Priority = priority;
    Content.Priorities.Add(id, std::move(row));
}

void TalentRig::AddBuff(std::int32_t id) {
    auto row = std::make_shared<ServerData::CardBuff>();
    row->Id = id;
    Content.Buffs.Add(id, std::move(row));
}

const ServerData::Cards& TalentRig::Card(const std::vector<std::int32_t>& talents, std::int32_t subunits) {
    // Ids follow the number of cards made so far: the first card gets 500, the second 501.
    auto card = ORV::Battle::Testing::MakeUnitCard({.Id = static_cast<std::int32_t>(_cards.size()) + 500,
                                                    .Subunits = subunits});
    card->Storage = &Content;
    card->_Talents.Ids = talents;
    // The rig shares ownership of the card, so the returned reference survives growth of the
    // vector and lasts as long as the rig.
    _cards.push_back(card);
    return *card;
}

Logic::BattleUnit& TalentRig::Add(const ORV::Battle::Testing::PlacedUnit& placed, std::int32_t summonRound) {
    Logic::BattleUnit& unit = Field.Add(placed);
    Logic::BattleUnitInitConf conf(placed.Id);
    conf.Team = placed.Team;
    conf.SummonRoundIndex = summonRound;
    conf.BuffFactor = 1;
    conf.OwnerId = placed.OwnerId;
    unit.Init(conf);
    unit.RoundInit();
    // Hp and cells are written after Init and RoundInit, so the placed values override whatever
    // those calls set. The target cell equals the unit's own cell, so it starts with nowhere else
    // to go.
    unit.Hp = placed.Hp;
    unit.LogicCoords = placed.Cell;
    unit.LogicTargetCoords = placed.Cell;
    return unit;
}

void TalentRig::StartRound() {
    // The frame is reset first, so buffs recorded during the two calls below carry frame 0.
    SetFrame(0);
    Talents.ApplyStartBuffs(Field.Manager.Units);
    Talents.ApplyBattleCry(Field.Manager.Units);
}

}  // namespace ORV::Battle::Talents::Testing
