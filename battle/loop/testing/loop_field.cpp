/*
 * Builds one client's fight around a real frame loop and lets a test drive it by hand. The
 * constructor wires the controller to the field's managers, fakes and recorder; Add puts units on
 * cells, StartFight sends the round's messages, and TickAt moves the manual clock before each
 * controller tick. Units are looked up by id through handles, among the living and the dead alike.
 */
#include "battle/loop/testing/loop_field.h"

#include <utility>

namespace ORV::Battle::Testing {

// Members are built in the order the class declares them, not the order written here. Field comes
// first because the later members are given its parts, and Controller last because it is given
// nearly all of them. Only Rules is moved out of the setup, so its other values can still be read
// afterwards.
LoopField::LoopField(LoopFieldSetup setup)
    : Field(1.0f, std::move(setup.Rules)),
      Factory(Field.Manager),
      Predicates(Factory),
      Targets(Field.Manager, Predicates, Field.Slots, Field.Context, setup.Settings.UnitsVerticalOffset),
      Bullets(Field.Manager.Arena, Field.Manager.Units, Field.Slots, BulletBuffs,
              Managers::BulletSettings{setup.Settings.UnitsVerticalOffset, "Fx/hit"}),
      Talents(Field.Manager),
      Controller({.Manager = Field.Manager,
                  .Slots = Field.Slots,
                  .Bullets = Bullets,
                  .Context = Field.Context,
                  .Targets = Targets,
                  .Talents = Talents,
                  .State = State,
                  .Clock = Field.Clock,
                  .Mobs = &Mobs,
                  .Settings = setup.Settings,
                  .Events = setup.Events != nullptr ? setup.Events : &Events,
                  .Views = setup.Views}) {
    // Lets the recorder note the frame of an abort; while the pointer is null it stores -1
    // instead.
    Events.Round = &Field.Context.Round;
    if (!setup.Recording) {
        Field.UseCountingFakes();
        Talents.KeepCalls = false;
        Events.Keep = false;
    }
    // Closes a circle: Targets needs Predicates, which needs Factory, so Factory can get its
    // selector only once all three exist.
    Factory.SetSelector(&Targets);
    Field.Context.SetSeats({{1, Logic::Team::Blue, 0, 1, 0}, {2, Logic::Team::Red, 0, 1, 0}}, 1);
    Controller.SetCastle(Logic::Team::Blue, setup.CastleHp, setup.CastleHp);
    Controller.SetCastle(Logic::Team::Red, setup.CastleHp, setup.CastleHp);
    // The first card made, so it has id 200. Add falls back to it for units placed without a card.
    _melee = &Card();
}

const ServerData::Cards& LoopField::Card(ServerData::CardType type, float attackDistance, std::int32_t damage,
                                         float speed) {
    // Ids follow the number of cards made so far: 200, 201, 202. Each card is held by a shared
    // pointer, so references returned earlier stay valid when _cards grows.
    auto card = MakeUnitCard({.Id = static_cast<std::int32_t>(_cards.size()) + 200,
                              .Hp = 100,
                              .Damage = damage,
                              .Subunits = 1,
                              .Speed = speed,
                              .AttackDelay = 0.5f,
                              .AttackCooldown = 1,
                              .Melee = true});
    card->CardType = type;
    card->AttackDistance = attackDistance;
    card->AttackLines = 1;
    _cards.push_back(card);
    return *card;
}

Logic::BattleUnit& LoopField::Add(const LoopUnit& placed) {
    const Logic::Coords cell = placed.Cell;
    Logic::BattleUnit& unit = Field.Add({.Id = placed.Id,
                                         .Team = placed.Team,
                                         .Cell = cell,
                                         .Y = static_cast<float>(cell.Row),
                                         .Hp = 100,
                                         .Card = placed.Card != nullptr ? placed.Card : _melee,
                                         .OwnerId = placed.OwnerId,
                                         .Buffs = {}});
    // The same id, team and owner go into the init data as into the placement above. Everything
    // set on the unit after Init is meant to override or complete what Init leaves.
    Logic::BattleUnitInitConf conf(placed.Id);
    conf.Team = placed.Team;
    conf.BuffFactor = 1;
    conf.OwnerId = placed.OwnerId;
    conf.Source = placed.Team == Logic::Team::Mob ? Logic::UnitSourceE::Mob : Logic::UnitSourceE::Squad;
    unit.Init(conf);
    // 0 or less keeps the hp the unit already has; a placed 30 replaces it.
    if (placed.Hp > 0) unit.Hp = placed.Hp;
    unit.LogicPosition = Field.Slots.GetLogicPosition(cell);
    // On a field of 8 rows, a Blue unit in column 2 gets the target {7, 2} and a Red one {0, 2}.
    const std::int32_t lastRow = Field.Context.Rows() - 1;
    if (placed.Team == Logic::Team::Blue) {
        unit.LogicDirection = {0, 1, 0};
        unit.LogicTargetCoords = {lastRow, cell.Col};
    } else if (placed.Team == Logic::Team::Red) {
        unit.LogicDirection = {0, -1, 0};
        unit.LogicTargetCoords = {0, cell.Col};
    } else {
        // A mob targets its own cell and gets no direction here. It must also join the mobs list,
        // which holds its handle.
        unit.LogicTargetCoords = cell;
        Mobs.Mobs.push_back(unit.Self);
    }
    return unit;
}

void LoopField::StartFight(std::int32_t roundIndex) {
    // The round index and the start time are written before the messages go out, so that whatever
    // handles them finds the values of this round.
    Field.Context.Round.Index = roundIndex;
    State.StartFightTime = Field.Clock.Now;
    Controller.OnRoundStarted();
    Controller.OnRoundPreparationFinished();
    Controller.OnBattleUnitsReady();
}

void LoopField::TickAt(std::int32_t milliseconds) {
    Field.Clock.Now = milliseconds;
    Controller.Tick();
}

void LoopField::RunTo(std::int32_t milliseconds) {
    // RunTo(500) on a new field ticks at 0 and at 500. Once the frame has left 0, a later
    // RunTo(900) ticks only at 900; the clock does not go back.
    if (Frame() == 0) TickAt(0);
    TickAt(milliseconds);
}

// The living are searched before the dead, so a fallen unit is still found by its id. Handles that
// no longer resolve are skipped, and an unknown id gives null.
Logic::BattleUnit* LoopField::Unit(std::int32_t id) const {
    for (const auto* list : {&Field.Manager.Units, &Field.Manager.DeadUnits}) {
        for (Logic::UnitHandle handle : *list) {
            Logic::BattleUnit* unit = Field.Manager.Get(handle);
            if (unit != nullptr && unit->UniqId == id) return unit;
        }
    }
    return nullptr;
}

namespace {
// Keeps the order of the list but drops handles that no longer resolve, so the result can be
// shorter than the list.
std::vector<std::int32_t> IdsOf(const Logic::BattleManager& manager, const std::vector<Logic::UnitHandle>& list) {
    std::vector<std::int32_t> ids;
    for (Logic::UnitHandle handle : list) {
        if (const Logic::BattleUnit* unit = manager.Get(handle)) ids.push_back(unit->UniqId);
    }
    return ids;
}
}  // namespace

std::vector<std::int32_t> LoopField::UnitIds() const { return IdsOf(Field.Manager, Field.Manager.Units); }
std::vector<std::int32_t> LoopField::DeadIds() const { return IdsOf(Field.Manager, Field.Manager.DeadUnits); }

}  // namespace ORV::Battle::Testing
