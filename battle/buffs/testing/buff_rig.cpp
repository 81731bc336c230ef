/*
 * Builds a small buff engine that tests can drive directly. FakeBuffContent keeps rows in tables
 * by id and serves them through TableAt, while BuffRig joins the manager, pool, applier and
 * stepper through Services. UseField adds the context, the slots and the unit factory, so call it
 * before Place when a unit's position matters and before effects that need the grid. AddUnit
 * registers a unit and starts its round, after which Apply can run rows on it.
 */
#include "battle/buffs/testing/buff_rig.h"

namespace ORV::Battle::Testing {

std::int32_t CountRows(const RigUnit& unit, std::int32_t id) {
    std::int32_t count = 0;
    unit.Holder->ForeachBuffs([&](Talents::Effects::IBuff& buff) {
        count += buff.Card().Id == id ? 1 : 0;
        return false;
    });
    return count;
}

const ServerData::CardBuff& FakeBuffContent::AddBuff(const Amf& row) {
    auto buff = ServerData::CardBuff::Create(this, row);
    // Refers to the row itself, not to the pointer, so it stays good after ownership moves into
    // the table.
    const ServerData::CardBuff& ref = *buff;
    const std::int32_t id = buff->Id;  // read before the move: the order of argument evaluation is not fixed
    Buffs.Add(id, std::move(buff));
    return ref;
}

void FakeBuffContent::AddGroup(std::int32_t id) {
    auto group = std::make_shared<ServerData::BuffGroup>();
    group->Id = id;
    Groups.Add(id, std::move(group));
}

void FakeBuffContent::AddCard(std::shared_ptr<ServerData::Cards> card) {
    const std::int32_t id = card->Id;
    Cards.Add(id, std::move(card));
}

void FakeBuffContent::AddBullet(std::int32_t id, float speed) {
    auto bullet = std::make_shared<ServerData::CardBullets>();
    bullet->Id = id;
    bullet->Speed = speed;
    Bullets.Add(id, std::move(bullet));
}

// The result is untyped, so the compiler cannot check that an id is paired with the right table
// type. Tables this source does not hold give null.
const void* FakeBuffContent::TableAt(Data::TableId table) {
    if (table == Data::TableId::Cards) return &Cards;
    if (table == Data::TableId::CardBullets) return &Bullets;
    if (table == Data::TableId::CardBuffs) return &Buffs;
    if (table == Data::TableId::BuffGroups) return &Groups;
    return nullptr;
}

BuffRig::BuffRig() {
    // Services points at members of this object, so a rig must stay where it was built and not be
    // copied or moved.
    Services.Manager = &Manager;
    Services.Applier = &Applier;
    Services.Pool = &Pool;
    Services.SpawnedUnits = &Stepper.Spawned;
}

std::unique_ptr<Logic::BattleUnit> BuffRig::MakeUnit(const ServerData::Cards& card, RigUnit* made) {
    auto view = std::make_unique<RecordingUnitView>();
    auto holder = std::make_unique<Talents::Effects::BuffHolder>(&Pool);
    // The raw pointers are taken before the owners move into the parts. Unit stays null until
    // AddUnit has put the unit in the arena.
    if (made != nullptr) *made = RigUnit{nullptr, view.get(), holder.get()};
    Logic::BattleUnitParts parts;
    parts.View = std::move(view);
    parts.BuffHolder = std::move(holder);
    return std::make_unique<Logic::BattleUnit>(card, std::move(parts));
}

void BuffRig::UseField(Logic::BattleContext* context) {
    // The rig owns the context it makes here. One passed in is only pointed to and must outlive
    // the rig's use of it.
    if (context == nullptr) {
        _context = std::make_unique<Logic::BattleContext>(SampleRules(), _clock);
        _context->Fill(SampleFill(Logic::FightMode::Duel, 7));
        context = _context.get();
    }
    // The grid takes its size from the context, so the context must be filled by now.
    _view = std::make_unique<Grid::NumericBattleground>(context->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0f,
                                                        1.0f);
    _slots = std::make_unique<Grid::SlotManager>(
        *context, *_view, _indicators, [](const std::function<void(const Logic::Coords&)>&) {},
        [](std::int32_t) -> const ServerData::Cards* { return nullptr; });
    Services.Context = context;
    Services.Slots = _slots.get();
    // Units spawned by effects are built the same way as those from AddUnit, but nobody receives
    // their view and holder pointers.
    Services.UnitFactory = [this](const ServerData::Cards& card) { return MakeUnit(card, nullptr); };
}

void BuffRig::Place(Logic::BattleUnit& unit, Logic::Coords cell) const {
    unit.LogicCoords = cell;
    unit.LogicTargetCoords = cell;
    // Without a field only the cells are set and the position is left as it was.
    if (_slots) unit.LogicPosition = _slots->GetLogicPosition(cell);
}

RigUnit BuffRig::AddUnit(Logic::Team team, const UnitCardSetup& card) {
    // The rig keeps the card because the unit is built from a reference to it. Shared pointers
    // keep its address steady as the list grows.
    _cards.push_back(MakeUnitCard(card));
    RigUnit made;
    Logic::UnitHandle handle = Manager.Arena.Add(MakeUnit(*_cards.back(), &made));
    Manager.Units.push_back(handle);
    made.Unit = Manager.Get(handle);
    // Taken after the push, so the first unit gets 1, the second 2.
    Logic::BattleUnitInitConf conf(static_cast<std::int32_t>(Manager.Units.size()));
    conf.Team = team;
    conf.BuffFactor = 1;
    made.Unit->Init(conf);
    made.Unit->RoundInit();
    return made;
}

std::vector<Logic::BuffHandle> BuffRig::Apply(const std::vector<std::int32_t>& ids, Logic::BattleUnit& caster,
                                              Logic::BattleUnit& target) {
    std::vector<Logic::BuffHandle> results;
    Applier.ApplyBuffs(ids, Talents::Effects::MakeBuffContext(caster), &caster, target, &results);
    return results;
}

}  // namespace ORV::Battle::Testing
