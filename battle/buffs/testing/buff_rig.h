#pragma once
// One client's buff engine over a small content source built in code: buff and group rows from
// their content forms, units with recording views and real holders, the pool, both factories,
// the applier and a frame stepper. With a field (UseField) the effects that need the grid and the
// context (spawns, line movers) have them, and spawned units get recording views and holders.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "battle/buffs/buff_applier.h"
#include "battle/buffs/buff_context.h"
#include "battle/buffs/buff_holder.h"
#include "battle/buffs/buff_pool.h"
#include "battle/buffs/deactivation_factory.h"
#include "battle/buffs/effect_factory.h"
#include "battle/controllers/battle_manager.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/testing/frame_stepper.h"
#include "battle/units/testing/unit_fakes.h"
#include "core/amf/amf.h"
#include "data/content/content_source.h"
#include "data/tables/battle_groups.h"
#include "data/tables/card_buff.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Testing {

class FakeBuffContent final : public Data::ContentSource {
public:
    void NoteUnknownTag(std::string_view, std::string_view) override {}
    // A buff row from its content form ("id", "title", "conf", "group", ...).
    const ServerData::CardBuff& AddBuff(const Amf& row);
    void AddGroup(std::int32_t id);
    void AddCard(std::shared_ptr<ServerData::Cards> card);
    // A bullet row of the given speed.
    void AddBullet(std::int32_t id, float speed);

    Data::ContentTable<ServerData::CardBuff> Buffs;
    Data::ContentTable<ServerData::Cards> Cards;
    Data::ContentTable<ServerData::BuffGroup> Groups;
    Data::ContentTable<ServerData::CardBullets> Bullets;

protected:
    const void* TableAt(Data::TableId table) override;
};

struct RigUnit {
    Logic::BattleUnit* Unit = nullptr;
    RecordingUnitView* View = nullptr;
    Talents::Effects::BuffHolder* Holder = nullptr;
};

// How many of the unit's held buffs (active or waiting) are made from the row.
std::int32_t CountRows(const RigUnit& unit, std::int32_t id);

class BuffRig {
public:
    BuffRig();

    RigUnit AddUnit(Logic::Team team = Logic::Team::Blue, const UnitCardSetup& card = {});
    // Applies the rows of `ids` from `caster` to `target` (the caster's own cell as context).
    std::vector<Logic::BuffHandle> Apply(const std::vector<std::int32_t>& ids, Logic::BattleUnit& caster,
                                         Logic::BattleUnit& target);
    Talents::Effects::Buff* Get(Logic::BuffHandle handle) const { return Pool.Get(handle); }
    // A 6 x 8 field with cells of height 1 from the origin over `context`, or over a duel
    // context of the rig's own when null.
    void UseField(Logic::BattleContext* context = nullptr);
    Logic::BattleContext* Context() const { return Services.Context; }
    Grid::SlotManager* Slots() const { return _slots.get(); }
    // Stands the unit on the cell's centre, walking towards the same cell.
    void Place(Logic::BattleUnit& unit, Logic::Coords cell) const;

    FakeBuffContent Content;
    Logic::BattleManager Manager;
    std::vector<Logic::UnitHandle> Spawned;
    Talents::Effects::BuffServices Services;
    Talents::Effects::EffectFactory Effects{Services};
    Talents::Effects::DeactivationFactory Deactivations{Services};
    Talents::Effects::BuffPool Pool{&Effects, &Deactivations};
    Talents::Effects::BuffApplier Applier{Content, Pool};
    FrameStepper Stepper{Manager};

private:
    std::unique_ptr<Logic::BattleUnit> MakeUnit(const ServerData::Cards& card, RigUnit* made);

    std::vector<std::shared_ptr<ServerData::Cards>> _cards;
    ManualBattleClock _clock;
    std::unique_ptr<Logic::BattleContext> _context;
    std::unique_ptr<Grid::NumericBattleground> _view;
    FakeIndicatorPool _indicators;
    std::unique_ptr<Grid::SlotManager> _slots;
};

}  // namespace ORV::Battle::Testing
