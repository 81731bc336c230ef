/*
 * Assembles the objects that run a battle and feeds them the master's messages. Parts builds and
 * owns the engines and ties them together, while BattleSimulation keeps the shared state up to
 * date and passes each message on to the units controller and the loop in a fixed order. A round
 * goes from OnRoundStarted through picks and squads to OnPreparationFinished, then through Tick
 * calls made from outside until OnRoundFinished. Write feeds the resulting state to a digest.
 * Dispose ends both the subscriptions and the loop.
 */
#include "battle/loop/battle_simulation.h"

#include <stdexcept>

#include "battle/buffs/applier_bullet_buffs.h"
#include "battle/buffs/buff_applier.h"
#include "battle/buffs/buff_context.h"
#include "battle/buffs/buff_digest.h"
#include "battle/buffs/buff_holder.h"
#include "battle/buffs/buff_pool.h"
#include "battle/buffs/buff_services.h"
#include "battle/buffs/deactivation_factory.h"
#include "battle/buffs/effect_factory.h"
#include "battle/bullets/bullet_manager.h"
#include "battle/controllers/battle_manager.h"
#include "battle/controllers/battle_units_controller.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/digest/battle_digests.h"
#include "battle/digest/bullet_digests.h"
#include "battle/digest/unit_digests.h"
#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/loop/loop_digest.h"
#include "battle/loop/round_start_record.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player.h"
#include "battle/predicates/predicate_condition_factory.h"
#include "battle/predicates/predicate_manager.h"
#include "battle/talents/hooked_talent_engine.h"
#include "battle/talents/talent_engine.h"
#include "battle/talents/talent_manager.h"
#include "battle/targeting/battle_target_manager.h"
#include "core/events/streams.h"
#include "data/storage/storage.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "data/tables/effect_cells.h"

namespace ORV::Battle {

using Logic::Team;
using Logic::UnitHandle;
using Modules::Streams::Core::Streams;

namespace {

// A unit's damage goes to the hub (statistics, bots); its sub-unit deaths to the talents.
class SimulationUnitEvents final : public Logic::IBattleUnitEvents {
public:
    // With `hub` false, unit damage is not raised at all; sub-unit deaths reach the talents either
    // way. The manager is held by reference and has to outlive this object.
    SimulationUnitEvents(Talents::TalentManager& talents, bool hub) : _talents(talents), _hub(hub) {}
    void OnDamage(const Logic::BattleUnitDamageInfo& info) override {
        if (_hub) Streams::Raise(SyncEvent::BattleUnitDamage, info);
    }
    void OnSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) override { _talents.OnBattleSubUnitDeath(info); }
    void OnFirstAttack(const std::string&) override {}
    void OnAttackStart(Logic::IUnitView&) override {}
    void OnAttackImpact(Logic::IUnitView&) override {}

private:
    Talents::TalentManager& _talents;
    bool _hub;
};

// The loop's castle damage and aborts go to the hub, where the master's game controller judges;
// the fight's start goes there too, for the shared round state a take-over starts from.
class HubLoopEvents final : public Logic::IBattleLoopEvents {
public:
    // Raises whatever RaiseOnHub says. It serves when the setup brings no LoopEvents, so a run
    // that must keep its loop reports off the hub has to supply its own.
    void OnRoundFightStarted() override { Streams::Raise(SyncEvent::RoundFightStarted); }
    void OnAbortRound(Logic::AbortReason) override { Streams::Raise(ServerEvent::AbortBattleRound); }
    void OnCastleDamage(const Logic::BattleUnitDamageInfo& info) override {
        Streams::Raise(SyncEvent::BattleUnitDamage, info);
    }
};

}  // namespace

// Declared in the order they are built; members read the ones above them.
class BattleSimulation::Parts {
public:
    // Wires the parts in dependency order. Services is filled step by step, and the effect and
    // deactivation factories were already given it as members, so a pointer set in this body is
    // not there until its line has run. Several callbacks capture `this`, which ties them to this
    // object's address.
    Parts(SimulationServices& s, SimulationSetup& setup)
        : Storage(*setup.Content),
          VerticalOffset(Storage.GameSettings() != nullptr ? Storage.GameSettings()->UnitsVerticalOffset : 0.0f),
          Conditions(s.Manager),
          Predicates(Conditions) {
        const Grid::CardLookup cards = [this](std::int32_t id) { return CardRow(id); };
        Services.Context = &s.Context;
        Services.Manager = &s.Manager;
        Services.Slots = &s.Slots;
        Services.Pool = &Pool;
        Applier = std::make_unique<Talents::Effects::BuffApplier>(Storage, Pool, setup.RefusedBuffs);
        Services.Applier = Applier.get();
        Targets = std::make_unique<Logic::BattleTargetManager>(s.Manager, Predicates, s.Slots, s.Context, VerticalOffset);
        // Closes a cycle: the target manager needs the predicates, the predicates are built on the
        // conditions, and the conditions need the target manager as their selector. The last link
        // can therefore only be set once Targets exists.
        Conditions.SetSelector(Targets.get());
        Services.Targets = Targets.get();
        TalentEngine = std::make_unique<Talents::TalentManager>(s.Context, s.Manager, *Targets, *Applier, setup.Skeleton);
        TalentEngine->SetRefusedTalents(setup.RefusedTalents);
        Services.Waiter = TalentEngine.get();
        UnitEvents = std::make_unique<SimulationUnitEvents>(*TalentEngine, setup.RaiseOnHub);
        // The loop is given this wrapper, while unit events, the waiter and the digest use the
        // inner engine directly.
        Hooked = std::make_unique<Talents::HookedTalentEngine>(*TalentEngine);
        // The hook is left unset when the caller gave none. The callback is copied, but the
        // context is held by reference, so the number passed is the frame at the time of the call.
        if (setup.OnFrame) {
            Hooked->OnFrame = [onFrame = setup.OnFrame, &context = s.Context] { onFrame(context.Round.Frame); };
        }
        Services.UnitFactory = [this, views = setup.UnitViews, skeleton = setup.Skeleton](const ServerData::Cards& card) {
            Logic::BattleUnitParts parts;
            parts.View = views(card);
            parts.BuffHolder = std::make_unique<Talents::Effects::BuffHolder>(&Pool);
            parts.Skeleton = skeleton ? skeleton : [](const ServerData::Cards&, std::string_view) { return 0.0f; };
            parts.Events = UnitEvents.get();
            return std::make_unique<Logic::BattleUnit>(card, std::move(parts));
        };
        BulletBuffs = std::make_unique<Talents::Effects::ApplierBulletBuffs>(*Applier);
        Bullets = std::make_unique<Managers::BulletManager>(s.Manager.Arena, s.Manager.Units, s.Slots, *BulletBuffs,
                                                            Managers::BulletSettings{VerticalOffset, "Fx/hit"});
        // Restart starts as null because of the build order: the record needs the units
        // controller, and that controller's ready callback calls the loop. SetRestart fills it in
        // at the end of the constructor. The clock is dereferenced here, which relies on the check
        // in BattleSimulation's constructor.
        Loop = std::make_unique<Logic::BattleController>(Logic::BattleControllerDeps{
            .Manager = s.Manager,
            .Slots = s.Slots,
            .Bullets = *Bullets,
            .Context = s.Context,
            .Targets = *Targets,
            .Talents = *Hooked,
            .State = s.State,
            .Clock = *setup.Clock,
            .Mobs = &s.Mobs,
            .Settings = {.EnableAbortSystem = true, .UnitsVerticalOffset = VerticalOffset},
            .Events = setup.LoopEvents != nullptr ? setup.LoopEvents : &Events,
            .Views = setup.LoopViews,
            .Restart = nullptr});
        // The list lives inside the loop, and the buff services only point at it. Units put there
        // are picked up by the loop, so the pointer is good only as long as Loop is.
        Services.SpawnedUnits = &Loop->SpawnedUnits;

        Controllers::UnitsControllerDeps deps{s.Manager, s.Mobs, s.Slots, s.Context, Services.UnitFactory, cards,
                                              nullptr, setup.SelfId};
        deps.SpecialCells = [this](std::int32_t id) {
            const auto* table = Storage.SpecialCells();
            const ServerData::SpecialCells* cell = table != nullptr ? table->Find(id) : nullptr;
            // A missing table, an unknown id and a cell without a configuration all give an empty
            // MobKind, so the caller has a single case to handle.
            if (cell == nullptr || !cell->Conf) return Controllers::MobKind{};
            return Controllers::MobKind{cell, cell->Conf->Card()};
        };
        Units = std::make_unique<Controllers::BattleUnitsController>(std::move(deps));
        // The loop hears first, so hub listeners and the caller's callback already find it past
        // its own ready step. The hub is told only with RaiseOnHub; the callback is optional and
        // comes last.
        Units->UnitsReady = [this, hub = setup.RaiseOnHub, ready = setup.OnUnitsReady](const std::vector<UnitHandle>& units) {
            Loop->OnBattleUnitsReady();
            if (hub) Streams::Raise(SyncEvent::BattleUnitsReady, units);
            if (ready) ready(units);
        };
        Record = std::make_unique<Logic::RoundStartRecord>(s.Context, s.Manager, s.Mobs, *Units, Pool, setup.SelfId);
        // Last step of the wiring: only now do both the loop and the record exist.
        Loop->SetRestart(Record.get());
    }

    // Gives null both for an unknown id and when storage has no card table, so callers must check
    // the result.
    const ServerData::Cards* CardRow(std::int32_t id) const {
        const auto* table = Storage.Cards();
        return table != nullptr ? table->Find(id) : nullptr;
    }

    ORV::Data::Storage& Storage;
    float VerticalOffset = 0.0f;
    Talents::Effects::BuffServices Services;
    Talents::Effects::EffectFactory EffectMaker{Services};
    Talents::Effects::DeactivationFactory DeactivationMaker{Services};
    // Holds the addresses of the two factories above, so it must stay declared below them.
    Talents::Effects::BuffPool Pool{&EffectMaker, &DeactivationMaker};
    std::unique_ptr<Talents::Effects::BuffApplier> Applier;
    Talents::Predicates::PredicateConditionFactory Conditions;
    Talents::Predicates::PredicateManager Predicates;
    std::unique_ptr<Logic::BattleTargetManager> Targets;
    std::unique_ptr<Talents::TalentManager> TalentEngine;
    std::unique_ptr<SimulationUnitEvents> UnitEvents;
    std::unique_ptr<Talents::HookedTalentEngine> Hooked;
    std::unique_ptr<Talents::Effects::ApplierBulletBuffs> BulletBuffs;
    std::unique_ptr<Managers::BulletManager> Bullets;
    HubLoopEvents Events;
    // Members are destroyed in reverse order, so the loop goes before the bullets, talents and
    // targets it was given references to.
    std::unique_ptr<Logic::BattleController> Loop;
    std::unique_ptr<Controllers::BattleUnitsController> Units;
    std::unique_ptr<Logic::RoundStartRecord> Record;
};

BattleSimulation::BattleSimulation(SimulationServices services, SimulationSetup setup)
    : _services(services), _setup(std::move(setup)) {
    // Checked before Parts is built, because that constructor dereferences the content and the
    // clock, and the unit factory calls UnitViews without a test of its own.
    if (_setup.Content == nullptr || _setup.Clock == nullptr || !_setup.UnitViews) {
        throw std::invalid_argument("BattleSimulation: no content, battle clock or unit views");
    }
    // Passes the members, not the parameters: `setup` has been moved from, and Parts keeps
    // references into what the services refer to.
    _parts = std::make_unique<Parts>(_services, _setup);
}

// Runs while _parts is still alive, so the loop can be disposed and the handlers that capture
// `this` are dropped before the object goes.
BattleSimulation::~BattleSimulation() { Dispose(); }

const Logic::BattleController& BattleSimulation::Loop() const { return *_parts->Loop; }
Logic::BattleController& BattleSimulation::Loop() { return *_parts->Loop; }
const Managers::BulletManager& BattleSimulation::Bullets() const { return *_parts->Bullets; }

void BattleSimulation::Initialize() {
    // The units controller is called from here, not from its own subscriptions, so that each
    // message reaches the units, the loop and the round's record in one order on every client.
    Streams::AddRange(
        _subscriptions,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
            NetPlayerEvent::BattleStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartBattleData>& data) {
                if (data) OnBattleStarted(*data);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                if (data) OnRoundStarted(*data);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerPickedData>>(
            NetGlobalEvent::PlayerPicked,
            [this](const std::shared_ptr<Payloads::PlayerPickedData>& data) {
                if (data) OnPlayerPicked(*data);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::SquadUpdateData>>(
            NetGlobalEvent::SquadUpdate,
            [this](const std::shared_ptr<Payloads::SquadUpdateData>& data) {
                if (data) OnSquadUpdate(*data);
            }),
        Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished, [this] { OnPreparationFinished(); }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerEndRoundData>>(
            NetPlayerEvent::RoundFinished,
            [this](const std::shared_ptr<Payloads::PlayerEndRoundData>& data) {
                if (data) OnRoundFinished(*data);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish,
            [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>& data) {
                // The payload is not used beyond this test, but a message without one is still
                // ignored.
                if (data) OnBattleFinish();
            }));
}

// The units controller takes in the battle data before the loop enters its started phase.
void BattleSimulation::OnBattleStarted(const Payloads::PlayerStartBattleData& data) {
    _parts->Units->OnBattleStarted(data);
    _parts->Loop->OnBattleStarted();
}

void BattleSimulation::OnPlayerPicked(const Payloads::PlayerPickedData& data) {
    // Seats are added only by a round start, so a pick for an unknown player changes nothing.
    // WasPicked keeps the value from the round's start.
    if (auto* player = _services.State.GetState(data.PlayerId)) player->IsPicked = data.IsPicked;
}

void BattleSimulation::OnSquadUpdate(const Payloads::SquadUpdateData& data) {
    // An unknown player skips only the shared state; the units controller still gets the update
    // below.
    if (auto* player = _services.State.GetState(data.PlayerId)) {
        player->SquadInfo.assign(data.Squad.begin(), data.Squad.end());
        player->LastSummons = data.Summons;
    }
    _parts->Units->OnSquadUpdate(data);
}

// The shared flags and history are settled before the loop is told, so whatever the loop does
// while finishing at data.Frame already sees the round as over in the shared state.
void BattleSimulation::OnRoundFinished(const Payloads::PlayerEndRoundData& data) {
    Payloads::SharedState& state = _services.State;
    state.IsPreparation = false;
    state.WaitForRoundFinish = false;
    state.RoundHistory.assign(data.RoundHistory.begin(), data.RoundHistory.end());
    _parts->Loop->OnRoundFinished(data.Frame);
}

void BattleSimulation::OnBattleFinish() {
    // A repeated finish message stops here, so the loop and the units controller are told once.
    // The flag is set before the calls, which also covers a finish that arrives during them.
    if (_battleFinished) return;
    _battleFinished = true;
    _parts->Loop->OnBattleFinish();
    _parts->Units->OnBattleFinished();
}

// Runs for each player's round start, in two parts. The round index, the seat and the units are
// updated for whichever player is named; the loop and the castles follow only the local player's
// message. With SelfId 1, a start for player 2 refreshes seat 2 and returns before the loop is
// touched.
void BattleSimulation::OnRoundStarted(const Payloads::PlayerStartRoundData& data) {
    Logic::BattleContext& context = _services.Context;
    Payloads::SharedState& state = _services.State;
    context.OnRoundStarted(data.RoundIndex);
    state.RoundIndex = data.RoundIndex;
    state.IsPreparation = true;
    if (state.GetState(data.PlayerId) == nullptr) {
        // Seats come in the master's order of round starts, which every client hears alike.
        state.States.emplace_back();
        state.States.back().PlayerId = data.PlayerId;
    }
    // Looked up after the possible insert, so a seat added just above is filled in by this same
    // message.
    if (auto* player = state.GetState(data.PlayerId)) {
        player->IsReadyForFight = false;
        // Both flags start from the message; a later pick message moves only IsPicked.
        player->WasPicked = data.IsPicked;
        player->IsPicked = data.IsPicked;
        player->ShopCards.assign(data.ShopData.Cards.begin(), data.ShopData.Cards.end());
    }
    _parts->Units->OnRoundStarted(data.PlayerId);
    if (data.PlayerId != _setup.SelfId) return;
    Logic::BattleController& loop = *_parts->Loop;
    loop.OnRoundStarted();
    const Logic::Player* self = _services.Manager.GetPlayer(_setup.SelfId);
    // If the manager does not know the local player yet, the castles are set up as if it were
    // Blue.
    const Team own = self != nullptr ? self->Team : Team::Blue;
    const Team other = own == Team::Blue ? Team::Red : Team::Blue;
    // "Player" here means the local player, whatever the team. When the local player is Red, Red's
    // castle gets this value and Blue's gets the opponent's.
    const std::int32_t ownHp = context.GetPlayerCastleHp(data.RoundIndex);
    const std::int32_t otherHp = context.GetOpponentCastleHp(data.RoundIndex);
    // Set after the loop's own round start, so the new values are the last ones written for the
    // round.
    loop.SetCastle(own, ownHp, ownHp);
    loop.SetCastle(other, otherHp, otherHp);
}

// Every client hears the master's preparation end at once; the fight's start time is its own
// clock's then.
void BattleSimulation::OnPreparationFinished(const std::function<void()>& beforeSquads) {
    Payloads::SharedState& state = _services.State;
    state.IsPreparation = false;
    // Written before the loop enters the fight phase, so that the loop, which is handed this same
    // state, finds the new start time and not the previous round's.
    state.StartFightTime = _setup.Clock->Timestamp();
    _parts->Loop->OnRoundPreparationFinished();
    // Captured after the phase change but before the squads are handled, so the record describes
    // the point from which the fight's units are built.
    _parts->Record->Capture();
    // Anything this callback changes comes too late for the capture above but in time for the
    // units controller below.
    if (beforeSquads) beforeSquads();
    // Comes last because this controller reports through UnitsReady, which calls the loop's
    // OnBattleUnitsReady; the loop must have left the preparation by then.
    _parts->Units->OnRoundPreparationFinished();
}

void BattleSimulation::Tick() {
    // Does nothing after Dispose, so whoever drives the frames may call it once more without
    // reaching a disposed loop.
    if (!_disposed) _parts->Loop->Tick();
}

void BattleSimulation::Dispose() {
    if (_disposed) return;
    // Set before the work, so a call made during the disposal, or the later one from the
    // destructor, returns at once. The subscriptions go before the loop, which keeps messages from
    // reaching it afterwards.
    _disposed = true;
    _subscriptions.Dispose();
    if (_parts) _parts->Loop->Dispose();
}

// Feeds the state to one digest in a fixed order. Two simulations can be compared only if both
// write the same sections in the same order, so a change here has to reach every side of the
// comparison.
void BattleSimulation::Write(Digest::StateDigest& digest) const {
    Digest::DigestContext(digest, _services.Context);
    Digest::DigestUnits(digest, _services.Manager);
    Talents::Effects::DigestBuffs(digest, _services.Manager);
    Digest::DigestMobs(digest, _services.Manager, _services.Mobs);
    Digest::DigestBullets(digest, *_parts->Bullets, _services.Manager.Arena);
    // Castle state is read from the loop, which received it through SetCastle at the round start.
    Digest::DigestCastles(digest, *_parts->Loop);
    Digest::DigestLoop(digest, *_parts->Loop, _services.Manager);
    // Goes to the inner talent engine, so the per-frame hook around it is not part of the digest.
    _parts->TalentEngine->Digest(digest);
}

}  // namespace ORV::Battle
