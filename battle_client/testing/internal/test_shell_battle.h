#pragma once
// The test shell's battle state, shared by test_shell.cpp (the scenes and the seat) and
// test_shell_content.cpp (the battle of a content): in one unit the shell's build needed too
// much memory.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "battle/bots/bot_data_factory.h"
#include "battle/views/camera_state.h"
#include "battle/players/player_factory.h"
#include "battle_client/testing/internal/rig_intro.h"
#include "battle_client/testing/test_shell.h"
#include "battle_client/testing/touch_script_player.h"
#include "platform/random/generator.h"

namespace ORV::Battle {
class BattleSimulation;
}
namespace ORV::Battle::Logic {
class BattleManager;
class FightResultsManager;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers::Testing {

struct TestShell::Battle {
    // The intro closes once the master's start came, as the rig's does: a skipped intro would
    // finish before the co-op master is activated, and no round would start.
    RigIntro Intro;
    Logic::PlayerFactory Factory{{2, 2.0f}, nullptr};
    Platform::Random::Generator Engine{1};
    std::shared_ptr<Logic::BattleContext> Context;
    std::unique_ptr<Logic::BotDataFactory> Bots;
    // With a content: the players' factory of its shop rules and cards, the scene's simulation,
    // and the rows the content check refused.
    std::unique_ptr<Logic::PlayerFactory> ContentFactory;
    std::weak_ptr<BattleSimulation> Simulation;
    std::set<std::int32_t> RefusedBuffs;
    std::set<std::int32_t> RefusedTalents;
    // The battle's manager from DefaultBattleSetup (the tutorial's unit-info lock lives there),
    // before the players that point to it.
    std::shared_ptr<Logic::BattleManager> Manager;
    // The battle's players and its result flow, from DefaultBattleSetup.
    std::shared_ptr<Logic::Teams> Teams;
    std::shared_ptr<Logic::FightResultsManager> Results;
    // The seat's touch script on the battle scene, ticked before the scene's controllers, and
    // the scene's services it reads, kept until it goes.
    std::unique_ptr<TouchScriptPlayer> Touches;
    std::vector<std::shared_ptr<const void>> TouchesReads;
    // A tutorial fight's camera over the field, for its dialogs' hands and the touches; none else.
    std::shared_ptr<Views::CameraState> Camera;
    // The seat whose readiness waits for its gestures (0: none).
    std::int32_t ReadyWhenPlayed = 0;
};

}  // namespace ORV::Battle::Controllers::Testing
