// A headless battle's clients: how each one is built and hears the room (the rounds:
// headless_battle.cpp).
#include "battle/loop/testing/internal/headless_battle_client.h"

#include <span>
#include <string>
#include <utility>

#include "battle/bots/bot_behaviour.h"
#include "battle/bots/bot_data_factory.h"
#include "battle/controllers/league_bots.h"
#include "battle/loop/testing/content_battle.h"
#include "battle/players/player_factory.h"
#include "battle/testing/payload_dispatch.h"
#include "battle/units/testing/unit_fakes.h"
#include "core/battle_net/network_utils.h"
#include "data/facts/battle_settings.h"
#include "data/tables/game_settings.h"

namespace ORV::Battle::Testing {

using namespace ORV::Battle::Payloads;
using Logic::Team;
using Logic::UnitHandle;

// Builds the client in dependency order: context and states, then views, slots, simulation, seats,
// and the relay last. Every client seeds its Engine from the same options.Seed, and only index 0
// is the master.
HeadlessBattle::Client::Client(const HeadlessContent& content, const HeadlessInput& input,
                               const HeadlessOptions& options, Platform::Relay::InProcessRelayClient& relay,
                               std::size_t index, std::int32_t selfId, const std::set<std::int32_t>& refusedBuffs,
                               const std::set<std::int32_t>& refusedTalents)
    : Relay(relay),
      SelfId(selfId),
      IsMaster(index == 0),
      Engine(static_cast<std::uint32_t>(options.Seed)),
      Events(index == 0),
      _storage(content.Storage),
      _settings(content.Settings) {
    std::vector<ContentBattleSeat> players;
    for (const HeadlessSeat& seat : input.Seats) players.push_back({seat.PlayerId, seat.Team, seat.Order, seat.Bot});
    Context = MakeContentBattle({content.Storage, content.Settings, content.Tweaks}, input.Mode, options.Seed,
                                players, Clock);
    std::vector<Logic::BattleSeat> seats;
    for (const HeadlessSeat& seat : input.Seats) seats.push_back({seat.PlayerId, seat.Team, seat.Order, 1, 1000});
    Context->SetSeats(seats, selfId);
    // One state per seat, in input order. SelfTeam is settled here because the views below and the
    // relay group at the end both read it.
    for (const HeadlessSeat& seat : input.Seats) {
        State.States.emplace_back();
        State.States.back().PlayerId = seat.PlayerId;
        if (seat.PlayerId == selfId) SelfTeam = seat.Team;
    }
    // The views are made before the simulation, so the replay query tests Simulation for null and
    // answers false until it exists.
    if (options.Views) {
        Views = options.Views({index, selfId, SelfTeam, Context.get(), &Manager,
                               [this] { return Simulation != nullptr && Simulation->Loop().Replaying(); }});
    }

    View = std::make_unique<Grid::NumericBattleground>(Context->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0f,
                                                       1.0f);
    const Grid::CardLookup cards = [this](std::int32_t id) { return CardRow(id); };
    Slots = std::make_unique<Grid::SlotManager>(
        *Context, *View, Indicators,
        [this](const std::function<void(const Logic::Coords&)>& each) {
            // Walks the mobs as they stand at each call; a handle that Manager no longer resolves
            // is skipped.
            for (auto handle : Mobs.Mobs) {
                if (const auto* unit = Manager.Get(handle)) each(unit->LogicCoords);
            }
        },
        cards);

    // The game's own simulation; this client hands it the room's messages itself.
    SimulationSetup setup;
    setup.Content = &_storage;
    setup.Clock = &Clock;
    setup.SelfId = selfId;
    setup.Skeleton = content.Skeleton;
    setup.RefusedBuffs = refusedBuffs;
    setup.RefusedTalents = refusedTalents;
    // The attack function is copied into the lambda, which is kept after the constructor returns
    // and so must not lean on the content parameter. The client's own view factory wins; without
    // one a counting view gets the card's clip, or the default clip when no function was given.
    setup.UnitViews = [this, attack = content.AttackAnimation](const ServerData::Cards& card) {
        return Views.UnitViews ? Views.UnitViews(card)
                               : std::make_unique<CountingUnitView>(
                                     attack ? attack(card) : std::string(Logic::DefaultAttackAnimation));
    };
    setup.LoopViews = Views.Loop.get();
    // The member OnFrame is looked up at each call, so it may be set after construction or left
    // empty.
    setup.OnFrame = [this](std::int32_t) {
        if (OnFrame) OnFrame();
    };
    setup.LoopEvents = &Events;
    setup.RaiseOnHub = IsMaster;
    // Stats does not exist yet at this point: SeatPlayers creates it later, and only on the master
    // when the options ask for it. The test at call time covers both cases.
    setup.OnUnitsReady = [this](const std::vector<UnitHandle>& units) {
        if (Stats) Stats->LogRoundPrepareFinished(Context->Round.Index, units);
    };
    Simulation = std::make_unique<BattleSimulation>(SimulationServices{*Context, Manager, Mobs, State, *Slots},
                                                    std::move(setup));
    // Bots and statistics listen on the hub of the client's context, where its work runs.
    Within([&] { SeatPlayers(input, options, cards); });

    RegisterBattlePayloads(Serializer, Relay);
    // The group follows from this client's own team and its order in the team, so SelfTeam must be
    // set by now.
    const std::uint8_t group = Modules::Network::NetworkUtils::GetInterestGroup(static_cast<int>(SelfTeam),
                                                                                SelfOrder(input));
    Relay.ChangeGroups({}, std::span<const std::uint8_t>(&group, 1));
    // Joined last, because OnEvent leads to Apply, which uses Simulation and Seating without a
    // null check.
    Relay.AddCallbackTarget(*this);
}

// Builds the chain that Teams depends on: shop rules and bot maker go into the player factory, bot
// data into its own factory, then Teams takes both. Played seats are added by hand before Init;
// seats with a bot id are not.
void HeadlessBattle::Client::SeatPlayers(const HeadlessInput& input, const HeadlessOptions& options,
                                         const Grid::CardLookup& cards) {
    const auto* game = _storage.GameSettings();
    // With no settings row the limit is 0 and the divider 1. A divider of 0 or below also becomes
    // 1, so the rules never carry a zero divisor.
    const Logic::ShopRules rules{game != nullptr ? game->SameUnitsLimit : 0,
                                 game != nullptr && game->RollWeightDivider > 0 ? game->RollWeightDivider : 1.0f};
    Logic::PlayerFactory::BotFactory bots;
    // On the other clients the bot maker stays empty, so no behaviour is created there. Brains
    // keeps bare pointers for passing on round events; ownership goes to the caller with the
    // returned pointer.
    if (IsMaster) {
        bots = [this]() -> std::unique_ptr<Logic::IBotBehaviour> {
            auto bot = std::make_unique<Logic::BotBehaviour>(BotServicesOf());
            Brains.push_back(bot.get());
            return bot;
        };
    }
    Factory = std::make_unique<Logic::PlayerFactory>(rules, cards, std::move(bots));
    Logic::BotDataServices data;
    data.Context = Context.get();
    data.BotRow = [this](std::int32_t id) { return BotRow(id); };
    data.DefaultBot = [this]() -> const ServerData::Bot* {
        const auto* settings = _storage.GameSettings();
        return settings != nullptr ? settings->DefaultBot() : nullptr;
    };
    // Captures a copy of the lookup, since the parameter is a reference and this function is kept
    // after the call returns.
    data.HasCard = [cards](std::int32_t id) { return cards(id) != nullptr; };
    data.Engine = &Engine;
    BotData = std::make_unique<Logic::BotDataFactory>(std::move(data));
    Seating = std::make_unique<Logic::Teams>(
        Manager, *Context, *Factory,
        [this](const Logic::RoomPlayerInfo& seat, std::int32_t rating, std::int32_t max) {
            return BotData->CreateByRoomPlayerInfo(seat, rating, max);
        },
        Logic::LeagueBotsOf(_storage), SelfId);
    for (const HeadlessSeat& seat : input.Seats) {
        if (seat.Bot != 0) continue;
        Payloads::PlayerReadyData ready;
        ready.PlayerId = seat.PlayerId;
        ready.Nick = "Player " + std::to_string(seat.PlayerId);
        ready.PhotonUserId = std::to_string(seat.PlayerId);
        ready.Rating = 1000;
        ready.RatingMax = 1000;
        ready.Team = static_cast<std::int32_t>(seat.Team);
        ready.CoopOrder = seat.Order;
        ready.CastleLevel = 1;
        Seating->AddPlayer(ready);
    }
    Seating->Init(IsMaster);
    if (options.Statistics && IsMaster) {
        // The statistics clock runs in seconds: a Clock.Now of 2500 ms reads as 2.5.
        Stats = std::make_unique<Logic::StatisticManager>(*Context, Manager.Arena, SelfId,
                                                          [this] { return static_cast<float>(Clock.Now) / 1000.0f; });
    }
}

// Hands a bot pointers and callbacks into this client, so a bot must not be used after the client
// is gone. The callbacks read the state at the time of the call, not at the bot's creation.
Logic::BotServices HeadlessBattle::Client::BotServicesOf() {
    Logic::BotServices s;
    s.Context = Context.get();
    s.Slots = Slots.get();
    s.Cards = [this](std::int32_t id) { return CardRow(id); };
    s.BotRow = [this](std::int32_t id) { return BotRow(id); };
    s.Settings = _storage.BotSettings();
    s.IsSelf = [this](std::int32_t id) { return id == SelfId; };
    s.RoundHistory = [this] { return State.RoundHistory; };
    // Gives the teammate's squad in place, not a copy, or null when there is no seating yet, no
    // teammate, or no state for that player.
    s.TeammateSquad = [this](const Logic::Player& bot) -> const std::vector<Payloads::SquadUnitInfo>* {
        const Logic::Player* mate = Seating != nullptr ? Seating->GetTeammate(bot) : nullptr;
        const auto* state = mate != nullptr ? State.GetState(mate->PlayerId) : nullptr;
        return state != nullptr ? &state->SquadInfo : nullptr;
    };
    // Searches the dead list by unique id. A dead unit whose handle no longer resolves is passed
    // over, so its id answers false.
    s.IsDeadUnit = [this](std::int32_t uniqId) {
        for (auto handle : Manager.DeadUnits) {
            const auto* unit = Manager.Get(handle);
            if (unit != nullptr && unit->UniqId == uniqId) return true;
        }
        return false;
    };
    s.LivingMobs = [this](const std::function<void(const Logic::Coords&)>& each) {
        for (auto handle : Mobs.Mobs) {
            if (const auto* unit = Manager.Get(handle)) each(unit->LogicCoords);
        }
    };
    s.Units = &Manager.Arena;
    s.Routines = &Routines;
    // The same generator that BotData draws from: a draw by either one shifts what the other gets
    // next, so the order of calls is part of the result.
    s.Engine = &Engine;
    // Without a settings row the four delay bounds keep the defaults of BotServices.
    if (const auto* game = _storage.GameSettings()) {
        s.FightUndoDelayMin = game->BotFightUndoDelay->Min();
        s.FightUndoDelayMax = game->BotFightUndoDelay->Max();
        s.ThinkingTimeMin = game->BotThinkingTime->Min();
        s.ThinkingTimeMax = game->BotThinkingTime->Max();
    }
    s.SmilesCount = static_cast<std::int32_t>(_settings.Smiles.size());
    return s;
}

// Leaves the relay first, so that no message reaches a client that is being taken apart.
HeadlessBattle::Client::~Client() {
    Relay.RemoveCallbackTarget(*this);
    // Bots and statistics listen on the client's hub: they go before what they read.
    Within([this] {
        if (Stats) Stats->Dispose();
        if (Seating) Seating->Dispose();
        // These are bare pointers, so they are dropped before the player list is emptied.
        Brains.clear();
        Manager.Players.clear();
        Routines.Clear();
    });
}

// Decodes the event under the context's limits and lets the payload's type choose the Apply
// overload. A false return is counted in Refused, which the tests expect to stay 0.
void HeadlessBattle::Client::OnEvent(const Platform::Relay::EventData& event) {
    Within([&] {
        if (!DispatchPayload(event, Context->Limits(), [this](const auto& payload) { Apply(payload); })) ++Refused;
    });
}

void HeadlessBattle::Client::Apply(const PlayerStartBattleData& data) { Simulation->OnBattleStarted(data); }

void HeadlessBattle::Client::Apply(const PlayerStartRoundData& data) {
    // The seat is brought up to date before the simulation and the bots hear of the round.
    // ShopData is replaced first, then its cards are booked.
    if (Logic::Player* seat = Manager.GetPlayer(data.PlayerId); seat != nullptr && !IsMaster) {
        // The master drew it; the others book its draws to go on from them after a take-over.
        seat->ShopData = data.ShopData;
        seat->BookShop(data.ShopData.Cards);
        seat->IsPicked = data.IsPicked;
    }
    Simulation->OnRoundStarted(data);
    // Bots hear of every seat's start, not just their own, and after the simulation has handled
    // it. On clients other than the master the list is empty.
    for (Logic::BotBehaviour* bot : Brains) bot->OnRoundStarted(data.PlayerId, data.RoundIndex);
    // Only the message for this client's own seat opens the round in the statistics; those of
    // other seats would log the same round again.
    if (data.PlayerId == SelfId && Stats) {
        Stats->SetRoundIndex(data.RoundIndex);
        Stats->LogRoundStarted();
    }
}

void HeadlessBattle::Client::Apply(const PlayerPickedData& data) {
    Simulation->OnPlayerPicked(data);
    if (Logic::Player* seat = Manager.GetPlayer(data.PlayerId); seat != nullptr && !IsMaster) {
        seat->IsPicked = data.IsPicked;
    }
    for (Logic::BotBehaviour* bot : Brains) bot->OnPlayerPicked(data.PlayerId, data.IsPicked);
}

void HeadlessBattle::Client::Apply(const SquadUpdateData& data) { Simulation->OnSquadUpdate(data); }

void HeadlessBattle::Client::Apply(const PlayerEndRoundData& data) {
    Simulation->OnRoundFinished(data);
    Ended = true;
    if (Stats && Seating->Self != nullptr) {
        const auto opponents = Seating->GetOpponents();
        // The log takes a single opponent: the first one, even when the other side has two, or id
        // 0 when that place is empty.
        const std::int32_t opponentId = opponents[0] != nullptr ? opponents[0]->PlayerId : 0;
        Stats->LogRoundFinished(*Seating->Self, Context->Round.Index, data, opponentId);
    }
}

// The statistics log the finish before OnFinish runs, so the callback sees them complete.
// HeadlessFinish holds references, so a callback must copy whatever it wants to keep.
void HeadlessBattle::Client::Apply(const PlayerBattleFinishData& data) {
    Simulation->OnBattleFinish();
    if (Stats) Stats->LogBattleFinish(data);
    if (OnFinish) OnFinish(HeadlessFinish{data, *Seating, Stats.get()});
}

// This does not arrive through OnEvent, so it enters the client's hub itself. The simulation is
// given a step to run: bots learn that preparation is over first, and in co-op the picked players
// are swapped after that.
void HeadlessBattle::Client::FinishPreparation() {
    Within([&] {
        Simulation->OnPreparationFinished([this] {
            for (Logic::BotBehaviour* bot : Brains) bot->OnRoundPreparationFinished();
            if (Context->IsCoop()) Seating->SwapPickedPlayers();
        });
    });
}

}  // namespace ORV::Battle::Testing
