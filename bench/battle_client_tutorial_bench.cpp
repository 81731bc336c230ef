#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/players/player_factory.h"
#include "battle_client/controllers/battle_tutorial_controller.h"
#include "battle_client/controllers/player_controller.h"
#include "bench/support/alloc_counter.h"
#include "data/tutorial/tutorial_dialogs.h"
#include "data/tutorial/tutorial_settings.h"
#include "platform/engine/frame_driver.h"
#include "platform/time/clock.h"

namespace {

using namespace ORV::Battle;
using Show = ORV::Data::BattleShowTriggerInfo::TriggerType;
using Hide = ORV::Data::BattleHideTriggerInfo::TriggerType;

// A duel's director over a phase of ten dialogs (dialog 0 counting as open), each closed by a unit's move
// to a cell and the next shown by a summons count.
struct Director {
    Director() {
        auto phase = std::make_shared<ORV::Data::TutorialPhaseConf>();
        phase->TechnicalName = "bench";
        for (int i = 0; i < 10; ++i) {
            ORV::Data::BattleDialogInfo dialog;
            dialog.TechnicalName = "dialog_" + std::to_string(i);
            dialog.ShowTrigger.Type = Show::SummonsCount;
            dialog.ShowTrigger.SummonsCount = i;
            dialog.HideTrigger.Type = Hide::UnitMovedToCoords;
            dialog.HideTrigger.CardId = 1;
            dialog.HideTrigger.Coords = {i % 4, 1};
            phase->Dialogs.push_back(dialog);
        }
        controller = std::make_unique<Controllers::BattleTutorialController>(
            Controllers::BattleTutorialDeps{context, phase, player, teams, manager});
        controller->Initialize();
    }
    ~Director() {
        controller->Dispose();
        teams.Dispose();
    }
    static bool Fill(Logic::BattleContext& battle) {
        battle.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1));
        return true;
    }

    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    Testing::ManualBattleClock battleClock;
    Logic::BattleContext context{Testing::SampleRules(), battleClock};
    bool filled = Fill(context);
    Logic::BattleManager manager;
    Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
    Logic::Teams teams{manager, context, factory, {}, {}, 1};
    Controllers::PlayerController player{context, 1};
    std::unique_ptr<Controllers::BattleTutorialController> controller;
};

// An event that neither closes the open dialog nor shows the next one: a unit moved elsewhere
// with its summons count, as the placement and the purchases raise them all round long.
void BM_TutorialPerformEvent(benchmark::State& state) {
    Director director;
    const ORV::Data::HideTriggerQuery hide{.Trigger = Hide::UnitMovedToCoords, .Round = 0, .CardId = 1,
                                           .Coords = Logic::Coords(3, 3)};
    const ORV::Data::ShowTriggerQuery show{.Trigger = Show::SummonsCount, .Round = 0, .SummonsCount = 7};
    const auto before = Bench::AllocationCount();
    for (auto _ : state) director.controller->Perform(&hide, &show);
    state.counters["allocs/event"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    if (director.controller->LastOpenedIndex() != 0) state.SkipWithError("the event changed the dialogs");
}
BENCHMARK(BM_TutorialPerformEvent);

}  // namespace
