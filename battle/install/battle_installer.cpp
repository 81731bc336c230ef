/*
 * Turns a scene setup into container bindings, adding the optional parts only when the setup gives
 * them or a simulation needs them. The grid, the simulation, the finish watch and the round clock
 * are bound as factories that resolve their dependencies from the container, so the order of the
 * blocks follows what each one needs. The finish watch joins two paths: the battle phase stream
 * sets a flag, and the container's tick acts on it. The round clock is shared through core's
 * global slot, filled on construction and emptied on disposal.
 */
#include "battle/install/battle_installer.h"

#include <stdexcept>
#include <string>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/install/battle_coroutine.h"
#include "battle/payloads/shared_state.h"
#include "core/seams/battle_context_view.h"
#include "core/utils/round_clock.h"
#include "data/storage/storage.h"
#include "data/tables/cards.h"
#include "platform/engine/game_object.h"

namespace ORV::Battle {

namespace {

// Uninstalls the round clock when the battle's container is disposed.
class RoundClockInstall final : public Platform::Reactive::IDisposable {
public:
    // Only a pointer is kept, so the context that owns the clock has to live until Dispose has
    // run.
    explicit RoundClockInstall(const ORV::Project::IRoundClock& clock) : _clock(&clock) {
        ORV::Project::SetRoundClock(_clock);
    }
    void Dispose() override {
        // Clears the slot only while it still holds this clock, so a clock installed later by
        // another battle survives. The null pointer then makes a second Dispose do nothing.
        if (_clock != nullptr && ORV::Project::GetRoundClock() == _clock) ORV::Project::SetRoundClock(nullptr);
        _clock = nullptr;
    }

private:
    const ORV::Project::IRoundClock* _clock;
};

}  // namespace

// The subscription is made in the body, after both flags have their initial values. Its callback
// captures this, so the watch must stay at one address until it is disposed.
BattleFinishWatch::BattleFinishWatch(Logic::BattleContext& context, std::function<void()> stopRoom)
    : _stopRoom(std::move(stopRoom)) {
    _subscription = context.BattlePhase.Subscribe([this](const Logic::BattlePhase& phase) {
        // The flag latches: a later phase does not clear it. The room is not stopped here, so the
        // stop does not run inside the phase notification.
        if (phase == Logic::BattlePhase::BattleFinished) _finished = true;
    });
}

void BattleFinishWatch::Tick() {
    if (!_finished || _stopped) return;
    // Set before the call, so the room is stopped once even if the callback throws or ticks the
    // watch again.
    _stopped = true;
    if (_stopRoom) _stopRoom();
}

void BattleInstaller::Install(Platform::DI::DiContainer& container, const BattleSceneSetup& setup) {
    if (!setup.Context) throw std::invalid_argument("BattleInstaller: no battle context");
    const auto mode = setup.Context->FightMode();
    if (mode != Logic::FightMode::Duel && mode != Logic::FightMode::Coop) {
        throw std::out_of_range("BattleInstaller: fight mode " + std::to_string(static_cast<int>(mode)));
    }

    container.BindInstance(setup.Context);
    // The interface maps to the context bound above, so both resolve to the same object.
    container.BindInterface<ORV::Project::IBattleContextView, Logic::BattleContext>();
    container.BindInstance(std::make_shared<Payloads::SharedState>());

    const bool simulate = setup.Simulation.Content != nullptr;
    // The simulation's factory resolves the grid, which is bound only when both parts are given.
    // Refusing here reports the cause before anything is resolved.
    if (simulate && (!setup.Battleground || !setup.Indicators)) {
        throw std::invalid_argument("BattleInstaller: a simulation without a battlefield");
    }
    auto manager = setup.Manager;
    auto mobUnits = setup.MobUnits;
    // Without a simulation, missing managers stay missing and are simply not bound.
    if (simulate && !manager) manager = std::make_shared<Logic::BattleManager>();
    if (simulate && !mobUnits) mobUnits = std::make_shared<Logic::MobsManager>();
    if (manager) container.BindInstance(manager);
    if (mobUnits) container.BindInstance(mobUnits);

    if (setup.Battleground && setup.Indicators) {
        Grid::MobCells mobs = setup.Mobs;
        if (!mobs && simulate) {
            // The lambda holds raw pointers, so both managers must outlive the grid that calls it.
            // Handles for which Get returns null are skipped.
            mobs = [manager = manager.get(), living = mobUnits.get()](const std::function<void(const Logic::Coords&)>& each) {
                for (auto handle : living->Mobs) {
                    if (const auto* unit = manager->Get(handle)) each(unit->LogicCoords);
                }
            };
        }
        Grid::CardLookup cards = setup.Cards;
        if (!cards && simulate) {
            // The table is asked for on each lookup rather than cached; with no table, every id
            // answers null.
            cards = [storage = setup.Simulation.Content](std::int32_t id) -> const ServerData::Cards* {
                const auto* table = storage->Cards();
                return table != nullptr ? table->Find(id) : nullptr;
            };
        }
        container.BindInstance(setup.Battleground);
        container.BindInstance(setup.Indicators);
        container.BindSingle<Grid::SlotManager>(
            [mobs, cards](Platform::DI::DiContainer& c) {
                return std::make_shared<Grid::SlotManager>(*c.Resolve<Logic::BattleContext>(),
                                                           *c.Resolve<Grid::IBattlegroundGeometry>(),
                                                           *c.Resolve<Grid::IBuffIndicatorPool>(), mobs, cards);
            },
            Platform::DI::Laziness::NonLazy);
    }
    if (simulate) {
        container.BindSingle<BattleSimulation>(
            [simulation = setup.Simulation](Platform::DI::DiContainer& c) {
                SimulationServices services{*c.Resolve<Logic::BattleContext>(), *c.Resolve<Logic::BattleManager>(),
                                            *c.Resolve<Logic::MobsManager>(), *c.Resolve<Payloads::SharedState>(),
                                            *c.Resolve<Grid::SlotManager>()};
                return std::make_shared<BattleSimulation>(services, simulation);
            },
            Platform::DI::Laziness::NonLazy);
    }

    if (setup.Scene != nullptr) {
        auto& host = Platform::Engine::GameObject::Create(BattleCoroutine::ObjectName, *setup.Scene);
        auto& routines = host.AddComponent<BattleCoroutine>();
        // The object owns the component; the binding shares that ownership.
        for (const auto& component : host.Components()) {
            if (component.get() == &routines) {
                // AddComponent returns a plain reference, hence the search for its owning pointer.
                // This constructor shares that pointer's count while pointing at the concrete
                // type.
                container.BindInstance(std::shared_ptr<BattleCoroutine>(component, &routines));
            }
        }
    }

    // NonLazy because nothing here resolves the watch; it has to exist for its subscription and
    // ticks to work.
    container.BindSingle<BattleFinishWatch>(
        [stopRoom = setup.StopRoom](Platform::DI::DiContainer& c) {
            return std::make_shared<BattleFinishWatch>(*c.Resolve<Logic::BattleContext>(), stopRoom);
        },
        Platform::DI::Laziness::NonLazy);
    if (setup.InstallRoundClock) {
        container.BindSingle<RoundClockInstall>(
            [](Platform::DI::DiContainer& c) {
                return std::make_shared<RoundClockInstall>(c.Resolve<Logic::BattleContext>()->RoundClock());
            },
            Platform::DI::Laziness::NonLazy);
    }
}

}  // namespace ORV::Battle
