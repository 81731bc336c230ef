#pragma once
// A headless battle's client: its context, shared state, teams, units and the game's own
// simulation, fed the room's messages. Shared by headless_battle.cpp, which plays the rounds, and
// headless_battle_client.cpp, which builds the client: in one unit the build needed too much
// memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "battle/bullets/bullet_manager.h"
#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/controllers/teams.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/loop/battle_simulation.h"
#include "battle/loop/testing/headless_battle.h"
#include "battle/payloads/payload_registration.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player.h"
#include "battle/stats/statistic_manager.h"
#include "core/battle_net/payload_serializer.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/storage/storage.h"
#include "data/tables/bots.h"
#include "data/tables/cards.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/time.h"
#include "platform/random/generator.h"
#include "platform/relay/in_process_room.h"

namespace ORV::Battle::Logic {
class BotBehaviour;
class BotDataFactory;
class PlayerFactory;
struct BotServices;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Testing {

// The hub is the process's: only client 0, the local one, hands its damage to it (its bots and
// statistics listen there).
class HeadlessLoopEvents final : public Logic::IBattleLoopEvents {
public:
    explicit HeadlessLoopEvents(bool hub) : _hub(hub) {}
    void OnAbortRound(Logic::AbortReason) override { ++Aborts; }
    void OnCastleDamage(const Logic::BattleUnitDamageInfo& info) override {
        if (_hub) Modules::Streams::Core::Streams::Raise(SyncEvent::BattleUnitDamage, info);
    }
    std::size_t Aborts = 0;

private:
    bool _hub;
};

class HeadlessBattle::Client final : public Platform::Relay::IOnEventCallback {
public:
    Client(const HeadlessContent& content, const HeadlessInput& input, const HeadlessOptions& options,
           Platform::Relay::InProcessRelayClient& relay, std::size_t index, std::int32_t selfId,
           const std::set<std::int32_t>& refusedBuffs, const std::set<std::int32_t>& refusedTalents);

    // The battle's players as the room announces them: scripted seats by their ready message,
    // bot seats built from their rows (alike on every client), bots started on the master.
    void SeatPlayers(const HeadlessInput& input, const HeadlessOptions& options, const Grid::CardLookup& cards);

    std::int32_t SelfOrder(const HeadlessInput& input) const {
        for (const HeadlessSeat& seat : input.Seats) {
            if (seat.PlayerId == SelfId) return seat.Order;
        }
        return 0;
    }

    const ServerData::Cards* CardRow(std::int32_t id) const {
        const auto* table = _storage.Cards();
        return table != nullptr ? table->Find(id) : nullptr;
    }
    const ServerData::Bot* BotRow(std::int32_t id) const {
        const auto* table = _storage.Bots();
        return table != nullptr ? table->Find(id) : nullptr;
    }

    Logic::BotServices BotServicesOf();

    // The master's routine host follows the battle clock.
    void StepRoutines(std::int32_t nowMs) {
        RoutineTime.UnscaledTime = static_cast<double>(nowMs) / 1000.0;
        RoutineTime.Time = RoutineTime.UnscaledTime;
        Within([this] {
            Routines.BeginFrame();
            Routines.RunUpdate();
            Routines.RunEndOfFrame();
        });
    }

    ~Client() override;

    void OnEvent(const Platform::Relay::EventData& event) override;
    void Within(const std::function<void()>& work) {
        if (Views.Enter) {
            Views.Enter(work);
        } else {
            work();
        }
    }
    void Tick(std::int32_t nowMs) {
        Within([&] {
            if (Views.Frame) Views.Frame(nowMs);
            Simulation->Tick();
        });
    }

    template <class T>
    void Apply(const T&) {}
    void Apply(const Payloads::PlayerStartBattleData& data);
    void Apply(const Payloads::PlayerStartRoundData& data);
    void Apply(const Payloads::PlayerPickedData& data);
    void Apply(const Payloads::SquadUpdateData& data);
    void Apply(const Payloads::PlayerEndRoundData& data);
    void Apply(const Payloads::PlayerBattleFinishData& data);

    // The master's preparation end, which every client hears from the shared state; the fight
    // starts at the client's clock's now, the master's.
    void FinishPreparation();

    // The local side's opponent, as the statistics know it.
    const Logic::Player* FirstOpponent() const {
        const auto opponents = Seating->GetOpponents();
        return opponents[0] != nullptr ? opponents[0] : opponents[1];
    }

    void Write(Digest::StateDigest& digest) const { Simulation->Write(digest); }
    Logic::BattleController& Controller() { return Simulation->Loop(); }

    Platform::Relay::InProcessRelayClient& Relay;
    std::int32_t SelfId = 0;
    // First: the views' owner outlives the units that show them.
    HeadlessViews Views;
    bool IsMaster = false;
    Logic::Team SelfTeam = Logic::Team::Blue;
    // The client's own generator: shops and bot choices, never shared state.
    Platform::Random::Generator Engine;
    Platform::Engine::FrameTime RoutineTime;
    Platform::Engine::RoutineRunner Routines{RoutineTime};
    ManualBattleClock Clock;
    std::unique_ptr<Logic::BattleContext> Context;
    Payloads::SharedState State;
    Logic::BattleManager Manager;
    Logic::MobsManager Mobs;
    std::unique_ptr<Grid::NumericBattleground> View;
    FakeIndicatorPool Indicators;
    std::unique_ptr<Grid::SlotManager> Slots;
    HeadlessLoopEvents Events;
    std::unique_ptr<BattleSimulation> Simulation;
    // The round's look at each simulated frame, at its start; none between rounds.
    std::function<void()> OnFrame;
    Modules::Network::PayloadSerializer Serializer;
    std::size_t Refused = 0;
    bool Ended = false;
    std::int32_t NextTickMs = 0;
    std::vector<std::uint64_t> Digests;
    bool Replayed = false;
    std::unique_ptr<Logic::PlayerFactory> Factory;
    std::unique_ptr<Logic::BotDataFactory> BotData;
    std::unique_ptr<Logic::Teams> Seating;
    // The master's bot behaviours (owned by their players).
    std::vector<Logic::BotBehaviour*> Brains;
    std::unique_ptr<Logic::StatisticManager> Stats;
    std::function<void(const HeadlessFinish&)> OnFinish;

private:
    ORV::Data::Storage& _storage;
    const ORV::Data::BattleSettings& _settings;
};

}  // namespace ORV::Battle::Testing
