#pragma once
// The battle's own simulation inside a battle scene: the units of every squad, their buffs,
// talents, targets and bullets, and the frame loop, driven by the master's messages on the
// client's hub (battle start, round start, squads, picks, preparation end, round end, battle end)
// and ticked once per engine frame. Every client of a battle builds one and computes the frames
// itself; the battle installer binds it when the scene's setup names the content, and the
// headless referee builds one per client and hands it the messages itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "battle/digest/state_digest.h"
#include "battle/loop/battle_controller.h"
#include "battle/units/unit_view.h"
#include "platform/di/initializable.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Data {
class Storage;
}

namespace ORV::Battle::Payloads {
class PlayerEndRoundData;
class PlayerPickedData;
class PlayerStartBattleData;
class PlayerStartRoundData;
class SquadUpdateData;
struct SharedState;
}  // namespace ORV::Battle::Payloads

namespace ORV::Battle::Grid {
class SlotManager;
}

namespace ORV::Battle::Controllers {
class BattleUnitsController;
}

namespace ORV::Battle::Talents {
class TalentManager;
}

namespace ORV::Battle::Managers {
class BulletManager;
}

namespace ORV::Battle::Logic {
class BattleManager;
class BattleTargetManager;
class MobsManager;
class RoundStartRecord;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle {

// What the simulation reads besides the scene's bindings.
struct SimulationSetup {
    // The content the cards, buffs and talents come from; null: the scene runs no simulation.
    ORV::Data::Storage* Content = nullptr;
    // The battle clock the loop counts its frames by (the context's).
    const Logic::IBattleClock* Clock = nullptr;
    std::int32_t SelfId = 0;
    // Animation lengths of the cards' view templates; none: every animation lasts 0 s.
    Logic::UnitSkeleton Skeleton{};
    // Rows the content check refused: kept off the fight alike on every client.
    std::set<std::int32_t> RefusedBuffs{};
    std::set<std::int32_t> RefusedTalents{};
    // A unit's view (one that shows nothing in a headless client).
    std::function<std::unique_ptr<Logic::IUnitView>(const ServerData::Cards&)> UnitViews{};
    // What the loop plays (none: nothing).
    Logic::ILoopViews* LoopViews = nullptr;
    // Called at the start of each simulated frame, before its talent step (digests, tests).
    std::function<void(std::int32_t frame)> OnFrame{};
    // Where the loop reports castle hits and aborts; none: the client's hub, where the master's
    // game controller judges.
    Logic::IBattleLoopEvents* LoopEvents = nullptr;
    // Whether the units' damage and the ready squads reach the client's hub: the clients of a
    // referee that share one hub leave it to the local one, whose bots and statistics listen.
    bool RaiseOnHub = true;
    // Called once the round's squads stand on the field, after the loop heard it (statistics).
    std::function<void(const std::vector<Logic::UnitHandle>& units)> OnUnitsReady{};
};

struct SimulationServices {
    Logic::BattleContext& Context;
    Logic::BattleManager& Manager;
    Logic::MobsManager& Mobs;
    Payloads::SharedState& State;
    Grid::SlotManager& Slots;
};

class BattleSimulation final : public Platform::DI::IInitializable,
                               public Platform::Engine::ITickable,
                               public Platform::Reactive::IDisposable {
public:
    // Throws std::invalid_argument without the content, the clock or the unit views.
    BattleSimulation(SimulationServices services, SimulationSetup setup);
    ~BattleSimulation() override;
    BattleSimulation(const BattleSimulation&) = delete;
    BattleSimulation& operator=(const BattleSimulation&) = delete;

    // Subscribes the handlers below to the master's messages on the client's hub.
    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // The master's messages, each reaching the units, the loop and the round's record in one
    // order on every client; a referee that delivers them itself calls these without Initialize.
    void OnBattleStarted(const Payloads::PlayerStartBattleData& data);
    void OnRoundStarted(const Payloads::PlayerStartRoundData& data);
    void OnPlayerPicked(const Payloads::PlayerPickedData& data);
    void OnSquadUpdate(const Payloads::SquadUpdateData& data);
    // `beforeSquads` runs once the round's start record is taken, before the squads take the field.
    void OnPreparationFinished(const std::function<void()>& beforeSquads = {});
    void OnRoundFinished(const Payloads::PlayerEndRoundData& data);
    void OnBattleFinish();

    const Logic::BattleController& Loop() const;
    Logic::BattleController& Loop();
    const Managers::BulletManager& Bullets() const;
    // The state every client computes alike: context, units, buffs, mobs, bullets, castles, loop
    // and talents.
    void Write(Digest::StateDigest& digest) const;

private:
    class Parts;

    SimulationServices _services;
    SimulationSetup _setup;
    std::unique_ptr<Parts> _parts;
    Platform::Reactive::CompositeDisposable _subscriptions;
    bool _battleFinished = false;
    bool _disposed = false;
};

}  // namespace ORV::Battle
