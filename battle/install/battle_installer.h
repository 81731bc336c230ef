#pragma once
// The battle scene's bindings for what exists of the battle so far: the context given by the
// parent (also as the UI's view of it), the shared round state, the battle's units and mobs, the
// grid over the scene's battlefield geometry, the battle's simulation when the content is named,
// the host of the battle's routines, and the end-of-battle watch that stops the room the frame
// after the phase first reaches BattleFinished. The room stop is the
// session client's (given as a seam). Later parts of the battle add their bindings in Install,
// after these, and their inputs to BattleSceneSetup.

#include <functional>
#include <memory>

#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/loop/battle_simulation.h"
#include "battle/logic/battle_context.h"
#include "platform/di/di_container.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/disposable.h"

namespace Platform::Engine {
class Scene;
}

namespace ORV::Battle::Logic {
class BattleManager;
class MobsManager;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle {

struct BattleSceneSetup {
    std::shared_ptr<Logic::BattleContext> Context{};
    // Stops the fight mode's room manager; called once, the frame after the battle finished.
    std::function<void()> StopRoom{};
    // The app's one battle offers its round clock to core's waits; the lockstep rig's several
    // battles do not.
    bool InstallRoundClock = false;
    // The scene that gets the routine host; null: no host (a battle without a frame driver).
    Platform::Engine::Scene* Scene = nullptr;
    // The battlefield (the scene's view, or a numeric one) and its buff indicators; the grid is
    // bound when both are given.
    std::shared_ptr<Grid::IBattlegroundGeometry> Battleground{};
    std::shared_ptr<Grid::IBuffIndicatorPool> Indicators{};
    // The living mobs' logic cells and the content cards, as the grid reads them.
    Grid::MobCells Mobs{};
    Grid::CardLookup Cards{};
    // The battle's players and units, and its mobs; bound when given, made when the simulation
    // needs them and they are not.
    std::shared_ptr<Logic::BattleManager> Manager{};
    std::shared_ptr<Logic::MobsManager> MobUnits{};
    // With its content named, the scene computes the battle's frames (it then needs the
    // battlefield and its indicators for the grid).
    SimulationSetup Simulation{};
};

// Ticks once per frame: a BattleFinished seen during one frame stops the room on the next.
class BattleFinishWatch final : public Platform::Engine::ITickable, public Platform::Reactive::IDisposable {
public:
    BattleFinishWatch(Logic::BattleContext& context, std::function<void()> stopRoom);
    void Tick() override;
    void Dispose() override { _subscription.Dispose(); }

private:
    std::function<void()> _stopRoom;
    Platform::Reactive::Disposable _subscription;
    bool _finished = false;
    bool _stopped = false;
};

class BattleInstaller {
public:
    // Throws std::invalid_argument without a context, or with a simulation but no battlefield,
    // and std::out_of_range for a fight mode other than Duel and Coop.
    static void Install(Platform::DI::DiContainer& container, const BattleSceneSetup& setup);
};

}  // namespace ORV::Battle
