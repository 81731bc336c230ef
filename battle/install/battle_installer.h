#pragma once
// The battle scene's bindings for what exists of the battle so far: the context given by the
// parent (also as the UI's view of it), the shared round state, and the end-of-battle watch
// that stops the room the frame after the phase first reaches BattleFinished (the room stop is
// given by the session client). Later parts of the battle add their own bindings here.

#include <functional>
#include <memory>

#include "battle/logic/battle_context.h"
#include "platform/di/di_container.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Battle {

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
    // `installRoundClock`: the app's one battle offers its round clock to core's waits; the
    // lockstep rig's several battles do not.
    static void Install(Platform::DI::DiContainer& container, std::shared_ptr<Logic::BattleContext> context,
                        std::function<void()> stopRoom, bool installRoundClock);
};

}  // namespace ORV::Battle
