#include "battle/install/battle_installer.h"

#include "battle/payloads/shared_state.h"
#include "core/seams/battle_context_view.h"
#include "core/utils/round_clock.h"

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

void BattleInstaller::Install(Platform::DI::DiContainer& container, std::shared_ptr<Logic::BattleContext> context,
                              std::function<void()> stopRoom, bool installRoundClock) {
    container.BindInstance(context);
    container.BindInterface<ORV::Project::IBattleContextView, Logic::BattleContext>();
    container.BindInstance(std::make_shared<Payloads::SharedState>());
    container.BindSingle<BattleFinishWatch>(
        [stopRoom = std::move(stopRoom)](Platform::DI::DiContainer& c) {
            return std::make_shared<BattleFinishWatch>(*c.Resolve<Logic::BattleContext>(), stopRoom);
        },
        Platform::DI::Laziness::NonLazy);
    if (installRoundClock) {
        container.BindSingle<RoundClockInstall>(
            [](Platform::DI::DiContainer& c) {
                return std::make_shared<RoundClockInstall>(c.Resolve<Logic::BattleContext>()->RoundClock());
            },
            Platform::DI::Laziness::NonLazy);
    }
}

}  // namespace ORV::Battle
