/*
 * Places units on a numeric field and runs the buff engine with targeting and delayed actions. The
 * constructor fills the context, builds the grid and slots from it and adds them to the BuffRig's
 * services; Add then builds, registers and positions one unit, and Step moves the round on by a
 * frame. The member order in the class matters, since later members are built from earlier ones.
 */
#include "battle/buffs/testing/field_rig.h"

namespace ORV::Battle::Testing {
namespace {

// Lets the View initializer fill the context first. The size is written after Fill so that it
// replaces whatever Fill chose.
Logic::FieldSize Filled(Logic::BattleContext& context, std::int32_t seed, Logic::FieldSize size) {
    context.Fill(SampleFill(Logic::FightMode::Duel, seed));
    context.FieldSize = size;
    return size;
}

}  // namespace

FieldRig::FieldRig(std::int32_t seed, Logic::FieldSize size)
    : Context(SampleRules(), Clock),
      View(Filled(Context, seed, size), Platform::Math::Vector3{0, 0, 0}, 1.0f, 1.0f),
      Slots(Context, View, Indicators, [](const std::function<void(const Logic::Coords&)>&) {},
            [](std::int32_t) -> const ServerData::Cards* { return nullptr; }) {
    // Targets is built from Predicates, which is built from Conditions, so the link back can be
    // made only once they exist.
    Conditions.SetSelector(&Targets);
    Buffs.Services.Context = &Context;
    Buffs.Services.Slots = &Slots;
    Buffs.Services.Targets = &Targets;
    Buffs.Services.Waiter = &Waiter;
}

RigUnit FieldRig::Add(const FieldUnit& placed) {
    UnitCardSetup setup = placed.Card;
    // Tests whether a speed was given, so a speed of 0 still makes a shooter. The bullet id is the
    // card count plus one, 1 for the first unit placed, which gives each shooter its own row.
    if (placed.BulletSpeed) {
        setup.Melee = false;
        setup.BulletId = static_cast<std::int32_t>(_cards.size()) + 1;
        setup.Source = &Buffs.Content;
        Buffs.Content.AddBullet(setup.BulletId, *placed.BulletSpeed);
    }
    auto card = MakeUnitCard(setup);
    card->CardType = placed.Type;
    _cards.push_back(card);
    auto view = std::make_unique<RecordingUnitView>();
    auto holder = std::make_unique<Talents::Effects::BuffHolder>(&Buffs.Pool);
    RigUnit made{nullptr, view.get(), holder.get()};
    Logic::BattleUnitParts parts;
    parts.View = std::move(view);
    parts.BuffHolder = std::move(holder);
    const float seconds = placed.AnimationSeconds;
    parts.Skeleton = [seconds](const ServerData::Cards&, std::string_view) { return seconds; };
    Logic::BattleManager& manager = Buffs.Manager;
    Logic::UnitHandle handle = manager.Arena.Add(std::make_unique<Logic::BattleUnit>(*card, std::move(parts)));
    manager.Units.push_back(handle);
    made.Unit = manager.Get(handle);
    Logic::BattleUnitInitConf conf(static_cast<std::int32_t>(manager.Units.size()));
    conf.Team = placed.Team;
    conf.IsOpponent = placed.Team == Logic::Team::Red;
    conf.BuffFactor = 1;
    made.Unit->Init(conf);
    made.Unit->RoundInit();
    // Set after Init and RoundInit so that neither can overwrite the placement.
    made.Unit->LogicCoords = placed.Cell;
    // Red heads for row 0 and Blue for the last row, both in their own column.
    made.Unit->LogicTargetCoords = Logic::Coords(placed.Team == Logic::Team::Red ? 0 : Context.Rows() - 1, placed.Cell.Col);
    made.Unit->LogicPosition = Slots.GetLogicPosition(placed.Cell);
    made.Unit->LogicDirection = {0, placed.Team == Logic::Team::Red ? -1.0f : 1.0f, 0};
    return made;
}

void FieldRig::Step() {
    // The waiter reads the stepper's frame, so it must tick before the stepper moves on.
    Waiter.Tick();
    Buffs.Stepper.Step();
}

}  // namespace ORV::Battle::Testing
