#include "battle/loop/testing/headless_battle.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "battle/buffs/battle_content_check.h"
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
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/content_rules.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/loop/loop_digest.h"
#include "battle/loop/round_start_record.h"
#include "battle/payloads/payload_registration.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player.h"
#include "battle/predicates/predicate_condition_factory.h"
#include "battle/predicates/predicate_manager.h"
#include "battle/talents/talent_content_check.h"
#include "battle/talents/talent_engine.h"
#include "battle/talents/talent_manager.h"
#include "battle/targeting/battle_target_manager.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/testing/payload_dispatch.h"
#include "data/storage/storage.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "platform/relay/in_process_room.h"

namespace ORV::Battle::Testing {

using namespace ORV::Battle::Payloads;
using Logic::Team;
using Logic::UnitHandle;

namespace {

// The bullet row's buffs from the owner to the target, in a context at the hit point.
class ApplierBulletBuffs final : public Logic::IBulletBuffs {
public:
    explicit ApplierBulletBuffs(Talents::Effects::IBuffApplier& applier) : _applier(applier) {}
    void ApplyBuffs(const ServerData::CardBullets& bullet, Logic::BattleUnit& owner, Logic::BattleUnit& target,
                    Platform::Math::Vector3 logicPosition) override {
        const auto rows = bullet.Buffs();
        if (rows.empty()) return;
        auto context = std::make_shared<Talents::Effects::BuffContext>();
        context->LogicPosition = logicPosition;
        _applier.ApplyBuffs(rows, context, &owner, target, nullptr);
    }

private:
    Talents::Effects::IBuffApplier& _applier;
};

// What the hub carries between a unit and the talents in the game.
class TalentUnitEvents final : public Logic::IBattleUnitEvents {
public:
    explicit TalentUnitEvents(Talents::TalentManager& talents) : _talents(talents) {}
    void OnDamage(const Logic::BattleUnitDamageInfo&) override {}
    void OnSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) override { _talents.OnBattleSubUnitDeath(info); }
    void OnFirstAttack(const std::string&) override {}
    void OnAttackStart(Logic::IUnitView&) override {}
    void OnAttackImpact(Logic::IUnitView&) override {}

private:
    Talents::TalentManager& _talents;
};

// The talent manager as the loop sees it, with a hook at the start of each frame's talent step.
class HookedTalents final : public Talents::ITalentEngine {
public:
    explicit HookedTalents(Talents::TalentManager& inner) : _inner(inner) {}
    bool TryCast(Talents::TalentTrigger trigger, Logic::BattleUnit& caster,
                 const std::shared_ptr<const Talents::Effects::BuffContext>& context) override {
        return _inner.TryCast(trigger, caster, context);
    }
    bool HasTalent(const Logic::BattleUnit& unit, Talents::TalentTrigger trigger) override {
        return _inner.HasTalent(unit, trigger);
    }
    void RoundFrameTick() override {
        if (OnFrame) OnFrame();
        _inner.RoundFrameTick();
    }
    void ClearRound() override { _inner.ClearRound(); }
    void ApplyStartBuffs(std::span<const UnitHandle> units) override { _inner.ApplyStartBuffs(units); }
    void ApplyBattleCry(std::span<const UnitHandle> units) override { _inner.ApplyBattleCry(units); }
    void OnBattleUnitDead(Logic::BattleUnit& unit) override { _inner.OnBattleUnitDead(unit); }
    bool OnDamageEnemy(Logic::BattleUnit& unit, const Logic::BattleUnit& enemy,
                       const Logic::BattleBullet* bullet) override {
        return _inner.OnDamageEnemy(unit, enemy, bullet);
    }
    void BattleUnitsReady() override { _inner.BattleUnitsReady(); }
    void OnUnitChangeCol(const Logic::UnitChangeColInfo& info) override { _inner.OnUnitChangeCol(info); }
    void OnBattleSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) override {
        _inner.OnBattleSubUnitDeath(info);
    }

    std::function<void()> OnFrame;

private:
    Talents::TalentManager& _inner;
};

class CountingLoopEvents final : public Logic::IBattleLoopEvents {
public:
    void OnAbortRound(Logic::AbortReason) override { ++Aborts; }
    std::size_t Aborts = 0;
};

}  // namespace

class HeadlessBattle::Client final : public Platform::Relay::IOnEventCallback {
public:
    Client(const HeadlessContent& content, const HeadlessInput& input, const HeadlessOptions& options,
           Platform::Relay::InProcessRelayClient& relay, std::size_t index, std::int32_t selfId,
           const std::set<std::int32_t>& refusedBuffs, const std::set<std::int32_t>& refusedTalents)
        : Relay(relay),
          SelfId(selfId),
          _storage(content.Storage) {
        const auto* game = _storage.GameSettings();
        const float verticalOffset = game != nullptr ? game->UnitsVerticalOffset : 0.0f;
        Context = std::make_unique<Logic::BattleContext>(
            Logic::ReadBattleRules({content.Storage, content.Settings, content.Tweaks}, {.RatingMax = 1000}), Clock);
        Logic::BattleFill fill;
        fill.RoomInfo.FightMode = input.Mode;
        fill.RoomInfo.Seed = options.Seed;
        fill.RoomInfo.RoomId = "headless";
        fill.RatingMax = 1000;
        fill.CastleLevel = 1;
        const std::string reason = Context->Fill(fill);
        if (!reason.empty()) throw std::invalid_argument("no battle: " + reason);
        std::vector<Logic::BattleSeat> seats;
        for (const HeadlessSeat& seat : input.Seats) seats.push_back({seat.PlayerId, seat.Team, seat.Order, 1, 1000});
        Context->SetSeats(seats, selfId);
        for (const HeadlessSeat& seat : input.Seats) {
            State.States.emplace_back();
            State.States.back().PlayerId = seat.PlayerId;
            auto player = std::make_unique<Logic::Player>(Logic::ShopRules{2, 2.0f});
            player->PlayerId = seat.PlayerId;
            player->Team = seat.Team;
            player->CoopOrder = seat.Order;
            Manager.Players.push_back(std::move(player));
        }
        if (options.Views) {
            Views = options.Views({index, selfId, SelfTeam(), Context.get(), &Manager,
                                   [this] { return Controller != nullptr && Controller->Replaying(); }});
        }

        View = std::make_unique<Grid::NumericBattleground>(Context->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0f,
                                                           1.0f);
        auto cards = [this](std::int32_t id) -> const ServerData::Cards* {
            const auto* table = _storage.Cards();
            return table != nullptr ? table->Find(id) : nullptr;
        };
        Slots = std::make_unique<Grid::SlotManager>(
            *Context, *View, Indicators,
            [this](const std::function<void(const Logic::Coords&)>& each) {
                for (auto handle : Mobs.Mobs) {
                    if (const auto* unit = Manager.Get(handle)) each(unit->LogicCoords);
                }
            },
            cards);

        Services.Context = Context.get();
        Services.Manager = &Manager;
        Services.Slots = Slots.get();
        Services.Pool = &Pool;
        Applier = std::make_unique<Talents::Effects::BuffApplier>(_storage, Pool, refusedBuffs);
        Services.Applier = Applier.get();
        Targets = std::make_unique<Logic::BattleTargetManager>(Manager, Predicates, *Slots, *Context, verticalOffset);
        Conditions.SetSelector(Targets.get());
        Services.Targets = Targets.get();
        TalentEngine = std::make_unique<Talents::TalentManager>(*Context, Manager, *Targets, *Applier, content.Skeleton);
        TalentEngine->SetRefusedTalents(refusedTalents);
        Services.Waiter = TalentEngine.get();
        UnitEvents = std::make_unique<TalentUnitEvents>(*TalentEngine);
        Hooked = std::make_unique<HookedTalents>(*TalentEngine);
        Services.UnitFactory = [this, skeleton = content.Skeleton](const ServerData::Cards& card) {
            Logic::BattleUnitParts parts;
            parts.View = Views.UnitViews ? Views.UnitViews(card) : std::make_unique<CountingUnitView>();
            parts.BuffHolder = std::make_unique<Talents::Effects::BuffHolder>(&Pool);
            parts.Skeleton = skeleton ? skeleton : [](const ServerData::Cards&, std::string_view) { return 0.0f; };
            parts.Events = UnitEvents.get();
            return std::make_unique<Logic::BattleUnit>(card, std::move(parts));
        };
        BulletBuffs = std::make_unique<ApplierBulletBuffs>(*Applier);
        Bullets = std::make_unique<Managers::BulletManager>(Manager.Arena, Manager.Units, *Slots, *BulletBuffs,
                                                            Managers::BulletSettings{verticalOffset, "Fx/hit"});
        Controller = std::make_unique<Logic::BattleController>(Logic::BattleControllerDeps{
            .Manager = Manager,
            .Slots = *Slots,
            .Bullets = *Bullets,
            .Context = *Context,
            .Targets = *Targets,
            .Talents = *Hooked,
            .State = State,
            .Clock = Clock,
            .Mobs = &Mobs,
            .Settings = {.EnableAbortSystem = true, .UnitsVerticalOffset = verticalOffset},
            .Events = &Events,
            .Views = Views.Loop.get(),
            .Restart = nullptr});
        Services.SpawnedUnits = &Controller->SpawnedUnits;

        Controllers::UnitsControllerDeps deps{Manager, Mobs, *Slots, *Context, Services.UnitFactory, cards, nullptr,
                                              selfId};
        deps.SpecialCells = [this](std::int32_t id) {
            const auto* table = _storage.SpecialCells();
            const ServerData::SpecialCells* cell = table != nullptr ? table->Find(id) : nullptr;
            if (cell == nullptr || !cell->Conf) return Controllers::MobKind{};
            return Controllers::MobKind{cell, cell->Conf->Card()};
        };
        Units = std::make_unique<Controllers::BattleUnitsController>(std::move(deps));
        Units->UnitsReady = [this](const std::vector<UnitHandle>&) { Controller->OnBattleUnitsReady(); };
        Record = std::make_unique<Logic::RoundStartRecord>(*Context, Manager, Mobs, *Units, selfId);
        Controller->SetRestart(Record.get());

        RegisterBattlePayloads(Serializer, Relay);
        Relay.AddCallbackTarget(*this);
    }
    ~Client() override { Relay.RemoveCallbackTarget(*this); }

    void OnEvent(const Platform::Relay::EventData& event) override {
        Within([&] {
            if (!DispatchPayload(event, Context->Limits(), [this](const auto& payload) { Apply(payload); })) ++Refused;
        });
    }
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
            Controller->Tick();
        });
    }

    template <class T>
    void Apply(const T&) {}
    void Apply(const PlayerStartBattleData& data) {
        Units->OnBattleStarted(data);
        Controller->OnBattleStarted();
    }
    void Apply(const PlayerStartRoundData& data) {
        Context->OnRoundStarted(data.RoundIndex);
        State.RoundIndex = data.RoundIndex;
        State.IsPreparation = true;
        if (auto* player = State.GetState(data.PlayerId)) {
            player->IsReadyForFight = false;
            player->WasPicked = data.IsPicked;
            player->IsPicked = data.IsPicked;
            player->ShopCards.assign(data.ShopData.Cards.begin(), data.ShopData.Cards.end());
        }
        Units->OnRoundStarted(data.PlayerId);
        if (data.PlayerId != SelfId) return;
        Controller->OnRoundStarted();
        const Team self = SelfTeam();
        const Team other = self == Team::Blue ? Team::Red : Team::Blue;
        const std::int32_t own = Context->GetPlayerCastleHp(data.RoundIndex);
        const std::int32_t opponent = Context->GetOpponentCastleHp(data.RoundIndex);
        Controller->SetCastle(self, own, own);
        Controller->SetCastle(other, opponent, opponent);
    }
    void Apply(const SquadUpdateData& data) {
        if (auto* player = State.GetState(data.PlayerId)) {
            player->SquadInfo.assign(data.Squad.begin(), data.Squad.end());
            player->LastSummons = data.Summons;
        }
        Units->OnSquadUpdate(data);
    }
    void Apply(const PlayerEndRoundData& data) {
        State.IsPreparation = false;
        State.WaitForRoundFinish = false;
        State.RoundHistory.assign(data.RoundHistory.begin(), data.RoundHistory.end());
        Controller->OnRoundFinished(data.Frame);
        Ended = true;
    }
    void Apply(const PlayerBattleFinishData&) {
        Controller->OnBattleFinish();
        Units->OnBattleFinished();
    }

    // The master's preparation end, which every client hears from the shared state.
    void FinishPreparation(std::int32_t startFightTime) {
        Within([&] {
            State.IsPreparation = false;
            State.StartFightTime = startFightTime;
            Controller->OnRoundPreparationFinished();
            Record->Capture();
            Units->OnRoundPreparationFinished();
        });
    }

    Team SelfTeam() const {
        for (const auto& player : Manager.Players) {
            if (player->PlayerId == SelfId) return player->Team;
        }
        return Team::Blue;
    }

    void Write(Digest::StateDigest& digest) const {
        Digest::DigestContext(digest, *Context);
        Digest::DigestUnits(digest, Manager);
        Talents::Effects::DigestBuffs(digest, Manager);
        Digest::DigestMobs(digest, Manager, Mobs);
        Digest::DigestBullets(digest, *Bullets, Manager.Arena);
        Digest::DigestCastles(digest, *Controller);
        Digest::DigestLoop(digest, *Controller, Manager);
        TalentEngine->Digest(digest);
    }

    Platform::Relay::InProcessRelayClient& Relay;
    std::int32_t SelfId = 0;
    // First: the views' owner outlives the units that show them.
    HeadlessViews Views;
    ManualBattleClock Clock;
    std::unique_ptr<Logic::BattleContext> Context;
    SharedState State;
    Logic::BattleManager Manager;
    Logic::MobsManager Mobs;
    std::unique_ptr<Grid::NumericBattleground> View;
    FakeIndicatorPool Indicators;
    std::unique_ptr<Grid::SlotManager> Slots;
    Talents::Effects::BuffServices Services;
    Talents::Effects::EffectFactory EffectMaker{Services};
    Talents::Effects::DeactivationFactory DeactivationMaker{Services};
    Talents::Effects::BuffPool Pool{&EffectMaker, &DeactivationMaker};
    std::unique_ptr<Talents::Effects::BuffApplier> Applier;
    Talents::Predicates::PredicateConditionFactory Conditions{Manager};
    Talents::Predicates::PredicateManager Predicates{Conditions};
    std::unique_ptr<Logic::BattleTargetManager> Targets;
    std::unique_ptr<Talents::TalentManager> TalentEngine;
    std::unique_ptr<TalentUnitEvents> UnitEvents;
    std::unique_ptr<HookedTalents> Hooked;
    std::unique_ptr<ApplierBulletBuffs> BulletBuffs;
    std::unique_ptr<Managers::BulletManager> Bullets;
    CountingLoopEvents Events;
    std::unique_ptr<Logic::BattleController> Controller;
    std::unique_ptr<Controllers::BattleUnitsController> Units;
    std::unique_ptr<Logic::RoundStartRecord> Record;
    Modules::Network::PayloadSerializer Serializer;
    std::size_t Refused = 0;
    bool Ended = false;
    std::int32_t NextTickMs = 0;
    std::vector<std::uint64_t> Digests;
    bool Replayed = false;

private:
    ORV::Data::Storage& _storage;
};

class HeadlessBattle::Impl {
public:
    Impl(const HeadlessContent& content, HeadlessInput input, HeadlessOptions options)
        : Input(std::move(input)), Options(std::move(options)) {
        if (Input.Seats.size() != 2 && Input.Seats.size() != 4) {
            throw std::invalid_argument("a battle has 2 or 4 seats, not " + std::to_string(Input.Seats.size()));
        }
        // Refused rows are kept off the fight alike on every client.
        const auto buffs = Talents::Effects::CheckBuffKinds(content.Storage, content.Storage.CheckContent());
        const auto talents = Talents::CheckTalentRows(content.Storage, buffs.RefusedBuffs);
        for (const HeadlessSeat& seat : Input.Seats) {
            Clients.push_back(std::make_unique<Client>(content, Input, Options, Room.Join(), Clients.size(),
                                                       seat.PlayerId, buffs.RefusedBuffs, talents.RefusedTalents));
        }
    }

    void Raise(std::size_t from, std::uint8_t code, const std::any& payload) {
        Platform::Relay::RaiseEventOptions options;
        options.Receivers = Platform::Relay::ReceiverGroup::All;
        Clients[from]->Relay.RaiseEvent(code, payload, options, {});
    }
    template <class T>
    void Raise(std::size_t from, const std::shared_ptr<T>& payload) {
        Raise(from, T::Code, payload);
        Room.Tick();
    }

    std::int32_t StepOf(std::size_t client) const {
        return client < Options.StepMs.size() ? std::max(1, Options.StepMs[client]) : 16;
    }

    HeadlessRound PlayRound(std::int32_t round, Referee& referee, HeadlessResult& result);

    HeadlessInput Input;
    HeadlessOptions Options;
    Platform::Relay::InProcessRoom Room;
    std::vector<std::unique_ptr<Client>> Clients;
    std::int32_t Now = 0;
};

HeadlessRound HeadlessBattle::Impl::PlayRound(std::int32_t round, Referee& referee, HeadlessResult& result) {
    for (const HeadlessSeat& seat : Input.Seats) {
        Raise(0, PlayerStartRoundData::Create(seat.PlayerId, round, false, {}));
    }
    for (std::size_t k = 0; k < Input.Seats.size(); ++k) {
        const HeadlessSeat& seat = Input.Seats[k];
        std::vector<SquadUnitInfo> squad;
        if (!seat.Rounds.empty()) {
            const auto& units = seat.Rounds[std::min<std::size_t>(static_cast<std::size_t>(round), seat.Rounds.size() - 1)];
            for (std::size_t i = 0; i < units.size(); ++i) {
                SquadUnitInfo info;
                info.UniqId = seat.PlayerId * 1000 + static_cast<std::int32_t>(i) + 1;
                info.CardUnitId = units[i].Card;
                info.LevelIndex = units[i].Level;
                info.OwnerId = seat.PlayerId;
                info.IsStationary = units[i].Stationary;
                info.Coords = units[i].Cell;
                squad.push_back(info);
            }
        }
        Raise(k, SquadUpdateData::Create(seat.PlayerId, static_cast<std::int32_t>(squad.size()), squad));
    }
    Now += static_cast<std::int32_t>(Clients[0]->Context->GetPrepareDuration(round) * 1000.0f);
    for (std::size_t i = 0; i < Clients.size(); ++i) {
        Client& client = *Clients[i];
        client.Clock.Now = Now;
        client.NextTickMs = Now;
        client.Ended = false;
        client.Digests.clear();
        client.Replayed = false;
        client.Hooked->OnFrame = [this, &client, &result, i, round] {
            const std::int32_t frame = client.Context->Round.Frame;
            if (frame == 0 && !client.Digests.empty()) {
                client.Digests.clear();
                client.Replayed = true;
            }
            if (Options.Tamper) Options.Tamper(i, round, frame, client.Manager);
            const bool dump = (Options.DumpRound < 0 || round == Options.DumpRound) && frame == Options.DumpFrame;
            Digest::StateDigest digest(Digest::DigestScope::Shared, dump ? &result.Dump[i] : nullptr);
            client.Write(digest);
            client.Digests.push_back(digest.Value());
        };
        client.FinishPreparation(Now);
    }

    Client& master = *Clients[0];
    const std::int32_t limitMs = Now + static_cast<std::int32_t>(master.Context->GetFightDuration(round) * 1000.0f) + 60000;
    std::size_t aborts = master.Events.Aborts;
    std::optional<RoundVerdict> verdict;
    for (; Now <= limitMs && !verdict; ++Now) {
        for (std::size_t i = 0; i < Clients.size() && !verdict; ++i) {
            Client& client = *Clients[i];
            if (Now < client.NextTickMs) continue;
            client.NextTickMs += StepOf(i);
            client.Clock.Now = Now;
            client.Tick(Now);
            if (i != 0) continue;
            const bool aborted = master.Events.Aborts > aborts;
            aborts = master.Events.Aborts;
            verdict = referee.Judge(*master.Controller, *master.Context, aborted);
            const std::int32_t outside = static_cast<std::size_t>(round) < Options.EndRoundAt.size()
                                             ? Options.EndRoundAt[static_cast<std::size_t>(round)]
                                             : -1;
            if (!verdict && outside >= 0 && master.Context->Round.Frame - 1 >= outside) {
                verdict = RoundVerdict{outside, Logic::WinnerType::Nobody, RoundEndReason::Outside};
            }
        }
    }
    if (!verdict) throw std::logic_error("the round did not end within its time limit");
    referee.Record(*verdict);
    std::vector<Logic::WinnerType> history;
    for (const RoundVerdict& played : referee.Rounds()) history.push_back(played.Winner);
    Raise(0, PlayerEndRoundData::Create(false, false, history, {}, verdict->LastFrame));

    HeadlessRound played;
    played.Index = round;
    played.Verdict = *verdict;
    for (auto& owned : Clients) {
        Client& client = *owned;
        client.Hooked->OnFrame = nullptr;
        Digest::StateDigest digest(Digest::DigestScope::Shared);
        client.Write(digest);
        client.Digests.push_back(digest.Value());
        played.Digests.push_back(std::move(client.Digests));
        client.Digests.clear();
        played.Frames.push_back(client.Context->Round.Frame);
        played.Replayed.push_back(client.Replayed);
        played.BlueCastles.push_back(client.Controller->CastleHp(Team::Blue));
        played.RedCastles.push_back(client.Controller->CastleHp(Team::Red));
    }
    return played;
}

HeadlessBattle::HeadlessBattle(const HeadlessContent& content, HeadlessInput input, HeadlessOptions options)
    : _impl(std::make_unique<Impl>(content, std::move(input), std::move(options))) {}

HeadlessBattle::~HeadlessBattle() = default;

HeadlessResult HeadlessBattle::Run() {
    Impl& impl = *_impl;
    HeadlessResult result;
    result.Dump.assign(impl.Clients.size(), {});
    const std::int32_t cap = std::max(1, impl.Clients[0]->Context->GeMaxRoundsCount());
    Referee referee(cap / 2 + 1, cap);
    auto start = std::make_shared<PlayerStartBattleData>();
    start->Id = impl.Input.Seats[0].PlayerId;
    impl.Raise(0, start);
    for (std::int32_t round = 0; !referee.BattleOver(); ++round) {
        result.Rounds.push_back(impl.PlayRound(round, referee, result));
    }
    std::vector<Logic::WinnerType> history;
    for (const RoundVerdict& played : referee.Rounds()) history.push_back(played.Winner);
    result.Winner = referee.BattleWinner();
    impl.Raise(0, PlayerBattleFinishData::Create(history, false, "", result.Winner));
    for (const auto& client : impl.Clients) result.Refused += client->Refused;
    return result;
}

std::string HeadlessBattle::Difference(const HeadlessContent& content, const HeadlessInput& input,
                                       const HeadlessOptions& options, const HeadlessResult& result) {
    for (const HeadlessRound& round : result.Rounds) {
        const auto& master = round.Digests[0];
        for (std::size_t c = 1; c < round.Digests.size(); ++c) {
            const auto& mine = round.Digests[c];
            const std::size_t common = std::min(master.size(), mine.size());
            std::size_t frame = 0;
            while (frame < common && master[frame] == mine[frame]) ++frame;
            const std::string client = " on client " + std::to_string(c);
            const std::string where = "round " + std::to_string(round.Index) + " ";
            if (frame == common) {
                if (master.size() == mine.size()) continue;
                return where + std::to_string(mine.size()) + " digests vs " + std::to_string(master.size()) + client;
            }
            if (frame + 1 == master.size() || frame + 1 == mine.size()) return where + "after the round end" + client;
            HeadlessOptions again = options;
            again.DumpRound = round.Index;
            again.DumpFrame = static_cast<std::int32_t>(frame);
            HeadlessBattle replay(content, input, again);
            const HeadlessResult dumped = replay.Run();
            const auto& a = dumped.Dump[0];
            const auto& b = dumped.Dump[c];
            const std::size_t line = Digest::FirstLineApart(a, b);
            const std::string at = where + "frame " + std::to_string(frame) + ": ";
            if (line == a.size() || line == b.size()) return at + "a list of another length" + client;
            return at + a[line].Field + " = " + a[line].Value + " vs " + b[line].Value + client;
        }
    }
    return {};
}

std::string WinnerName(Logic::WinnerType winner) {
    switch (winner) {
        case Logic::WinnerType::Blue:
            return "Blue";
        case Logic::WinnerType::Red:
            return "Red";
        default:
            return "Nobody";
    }
}

}  // namespace ORV::Battle::Testing
