#pragma once
// The real talent engine under the frame loop: a talent rig's field, targets and talents driven
// by a BattleController, one engine frame per round frame. The round's messages have run before
// the first unit is placed, so the ready casts of the round find an empty field; every unit
// placed here stands still and attacks nothing, which leaves the talents the only actors.

#include <cstdint>

#include "battle/bullets/bullet_manager.h"
#include "battle/loop/battle_controller.h"
#include "battle/loop/testing/loop_field.h"
#include "battle/payloads/shared_state.h"
#include "battle/talents/testing/talent_rig.h"

namespace ORV::Battle::Testing {

class TalentLoop {
public:
    TalentLoop();

    // A rig unit that neither walks nor attacks.
    Logic::BattleUnit& Add(const PlacedUnit& placed);
    // Runs every frame up to and including `frame`, one tick each.
    void StepTo(std::int32_t frame);
    // The next frame to run.
    std::int32_t Frame() const { return Rig.Field.Context.Round.Frame; }
    // The next round's messages, up to its first tick (its ready casts run on the units there are).
    void NextRound();

    Talents::Testing::TalentRig Rig;
    NoBulletBuffs BulletBuffs;
    Managers::BulletManager Bullets;
    Payloads::SharedState State;
    Logic::BattleController Controller;

private:
    void StartFight();
};

}  // namespace ORV::Battle::Testing
