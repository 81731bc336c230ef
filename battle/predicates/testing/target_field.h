#pragma once
// A fight field for target selection and predicate tests, benchmarks and fuzzing: a filled
// context (6 x 8 unless changed), a grid of the given slot height from the origin, a registry and units placed by hand
// with cards built in code and fixed buff rows. Units are listed in the order they are added.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/units/testing/unit_fakes.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Testing {

struct PlacedUnit {
    std::int32_t Id = 1;
    Logic::Team Team = Logic::Team::Blue;
    Logic::Coords Cell{0, 0};
    float Y = 0;  // logic y; x is the column and z is 0
    std::int32_t Hp = 100;
    const ServerData::Cards* Card = nullptr;  // the field's default card when null
    std::int32_t OwnerId = 0;
    std::vector<const ServerData::CardBuff*> Buffs{};
};

// Holds fixed buff rows, in order.
class BuffRowsHolder final : public Logic::IBuffHolder {
public:
    void Add(Logic::IBuff&) override {}
    void Remove(Logic::IBuff&) override {}
    void ApplyChanges(std::int32_t) override {}
    void Tick(std::int32_t) override {}
    void Clear() override {}
    const std::vector<Logic::IDamageModifier*>& DamageModifiers() const override { return _damage; }
    const std::vector<Logic::IIncomeDamageModifier*>& IncomeDamageModifiers() const override { return _income; }
    const std::vector<Logic::IParamValuesModifier*>& ParamValuesModifiers() const override { return _params; }
    const std::vector<Logic::ISpeedModifier*>& SpeedModifiers() const override { return _speed; }
    const std::vector<Logic::IBuffGroupChecker*>& BuffGroupCheckers() const override { return _checkers; }
    void ForeachBuffNumber(void (*)(void*, std::uint32_t), void*) const override {}
    bool ForeachBuffs(bool (*each)(void*, const ServerData::CardBuff&), void* context) const override {
        for (const ServerData::CardBuff* buff : Rows) {
            if (each(context, *buff)) return true;
        }
        return false;
    }

    std::vector<const ServerData::CardBuff*> Rows;

private:
    std::vector<Logic::IDamageModifier*> _damage;
    std::vector<Logic::IIncomeDamageModifier*> _income;
    std::vector<Logic::IParamValuesModifier*> _params;
    std::vector<Logic::ISpeedModifier*> _speed;
    std::vector<Logic::IBuffGroupChecker*> _checkers;
};

class TargetField {
public:
    explicit TargetField(float slotHeight = 1.0f, Logic::BattleRules rules = SampleRules());
    // On a context filled elsewhere (a lockstep client's), which the field does not refill.
    TargetField(Logic::BattleContext& context, float slotHeight);

    Logic::BattleUnit& Add(const PlacedUnit& placed);
    // A card of the given type, attack distance and band, owned by the field.
    const ServerData::Cards& Card(ServerData::CardType type = ServerData::CardType::Unit, float attackDistance = 1,
                                  std::int32_t attackLines = 1);
    // The ids of the units, in list order.
    static std::vector<std::int32_t> Ids(const std::vector<Logic::BattleUnit*>& units);

    Logic::BattleUnit& At(std::size_t index) const { return *Manager.Get(Manager.Units[index]); }
    // Units added from now on get counting views and events that keep no records (benchmarks).
    void UseCountingFakes() { _counting = true; }
    // The views of units added from now on; absent: the fakes.
    std::function<std::unique_ptr<Logic::IUnitView>(const ServerData::Cards&)> Views{};

    ManualBattleClock Clock;

private:
    std::unique_ptr<Logic::BattleContext> _ownContext;

public:
    Logic::BattleContext& Context;
    Logic::BattleManager Manager;
    Grid::NumericBattleground View;
    FakeIndicatorPool Indicators;
    Grid::SlotManager Slots;

private:
    RecordingUnitEvents _events;
    CountingUnitEvents _countingEvents;
    bool _counting = false;
    std::vector<std::shared_ptr<ServerData::Cards>> _cards;
    const ServerData::Cards* _default = nullptr;
};

}  // namespace ORV::Battle::Testing
