#include "battle/install/battle_installer.h"

#include <stdexcept>
#include <string>

#include "battle/install/battle_coroutine.h"
#include "battle/payloads/shared_state.h"
#include "core/seams/battle_context_view.h"
#include "core/utils/round_clock.h"
#include "platform/engine/game_object.h"

namespace ORV::Battle {

namespace {

// Uninstalls the round clock when the battle's container is disposed.
class RoundClockInstall final : public Platform::Reactive::IDisposable {
public:
    explicit RoundClockInstall(const ORV::Project::IRoundClock& clock) : _clock(&clock) {
        ORV::Project::SetRoundClock(_clock);
    }
    void Dispose() override {
        if (_clock != nullptr && ORV::Project::GetRoundClock() == _clock) ORV::Project::SetRoundClock(nullptr);
        _clock = nullptr;
    }

private:
    const ORV::Project::IRoundClock* _clock;
};

}  // namespace

BattleFinishWatch::BattleFinishWatch(Logic::BattleContext& context, std::function<void()> stopRoom)
    : _stopRoom(std::move(stopRoom)) {
    _subscription = context.BattlePhase.Subscribe([this](const Logic::BattlePhase& phase) {
        if (phase == Logic::BattlePhase::BattleFinished) _finished = true;
    });
}

void BattleFinishWatch::Tick() {
    if (!_finished || _stopped) return;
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
    container.BindInterface<ORV::Project::IBattleContextView, Logic::BattleContext>();
    container.BindInstance(std::make_shared<Payloads::SharedState>());

    if (setup.Battleground && setup.Indicators) {
        container.BindInstance(setup.Battleground);
        container.BindInstance(setup.Indicators);
        container.BindSingle<Grid::SlotManager>(
            [mobs = setup.Mobs, cards = setup.Cards](Platform::DI::DiContainer& c) {
                return std::make_shared<Grid::SlotManager>(*c.Resolve<Logic::BattleContext>(),
                                                           *c.Resolve<Grid::IBattlegroundGeometry>(),
                                                           *c.Resolve<Grid::IBuffIndicatorPool>(), mobs, cards);
            },
            Platform::DI::Laziness::NonLazy);
    }

    if (setup.Scene != nullptr) {
        auto& host = Platform::Engine::GameObject::Create(BattleCoroutine::ObjectName, *setup.Scene);
        auto& routines = host.AddComponent<BattleCoroutine>();
        // The object owns the component; the binding shares that ownership.
        for (const auto& component : host.Components()) {
            if (component.get() == &routines) {
                container.BindInstance(std::shared_ptr<BattleCoroutine>(component, &routines));
            }
        }
    }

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
