#include "battle/loop/testing/talent_loop.h"

namespace ORV::Battle::Testing {

namespace {
// The owner of the channels a held unit has closed.
constexpr std::uint32_t HoldOwner = 0x7E570000u;
}  // namespace

TalentLoop::TalentLoop()
    : Bullets(Rig.Field.Manager.Arena, Rig.Field.Manager.Units, Rig.Field.Slots, BulletBuffs,
              Managers::BulletSettings{0.5f, "Fx/hit"}),
      Controller({.Manager = Rig.Field.Manager,
                  .Slots = Rig.Field.Slots,
                  .Bullets = Bullets,
                  .Context = Rig.Field.Context,
                  .Targets = Rig.Targets,
                  .Talents = Rig.Talents,
                  .State = State,
                  .Clock = Rig.Field.Clock,
                  .Mobs = nullptr,
                  .Settings = {},
                  .Events = nullptr,
                  .Views = nullptr}) {
    StartFight();
}

Logic::BattleUnit& TalentLoop::Add(const PlacedUnit& placed) {
    Logic::BattleUnit& unit = Rig.Add(placed);
    unit.AddChannelDisabler(Logic::BattleUnitChannelsE::AttackOwner, HoldOwner);
    unit.AddChannelDisabler(Logic::BattleUnitChannelsE::Walk, HoldOwner);
    return unit;
}

void TalentLoop::StepTo(std::int32_t frame) {
    Logic::BattleContext& context = Rig.Field.Context;
    while (context.Round.Frame <= frame) {
        // The first tick of a round runs frame 0 whatever the clock says.
        if (context.Round.Frame > 0) {
            while (context.GetActualFrame() < context.Round.Frame) ++Rig.Field.Clock.Now;
        }
        const std::int32_t before = context.Round.Frame;
        Controller.Tick();
        // A stopped loop (a castle down, the battle disposed) runs nothing more.
        if (context.Round.Frame == before) break;
    }
}

void TalentLoop::NextRound() {
    ++Rig.Field.Context.Round.Index;
    StartFight();
}

void TalentLoop::StartFight() {
    State.StartFightTime = Rig.Field.Clock.Now;
    Controller.OnRoundStarted();
    Controller.OnRoundPreparationFinished();
    Controller.OnBattleUnitsReady();
}

}  // namespace ORV::Battle::Testing
