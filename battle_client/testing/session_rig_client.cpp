// The rig's clients: how each one is built (their script: session_rig.cpp).
#include "battle_client/testing/internal/session_rig_client.h"

#include "battle/controllers/league_bots.h"
#include "core/env/app_context.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Network::NetworkUtils;
using Modules::Streams::Core::Streams;

namespace {

// The context as battle_sim fills it from a content pack.
std::shared_ptr<Logic::BattleContext> ContentBattle(const RigOptions& options, const Logic::IBattleClock& clock) {
    // Settings and Tweaks are dereferenced along with Storage, while the constructor tests Storage
    // alone before it calls here. A content that sets Storage must therefore set all three.
    const RigContent& content = options.Content;
    std::vector<ORV::Battle::Testing::ContentBattleSeat> seats;
    for (const auto& seat : options.Seats) seats.push_back({seat.Id, seat.Team, seat.Order, seat.Bot});
    return ORV::Battle::Testing::MakeContentBattle({*content.Storage, *content.Settings, *content.Tweaks}, options.Mode,
                                                   options.Seed, seats, clock);
}

}  // namespace

// Builds one client in dependency order: battle context, player factory, teams, scene setup,
// profile, container, then the script. `seat` indexes options.Seats while `index` counts clients,
// so the two drift apart once a bot seat is skipped: with Bot values 0, 7, 0 the third seat has
// seat 2 but index 1.
SessionRig::Client::Client(const RigOptions& options, std::size_t seat, std::size_t index, Room& room, std::int32_t autoBot)
    : _seat(options.Seats[seat]),
      _index(index),
      _autoBot(autoBot),
      _watch(options.Watch),
      _dumpRound(options.DumpRound),
      _dumpFrame(options.DumpFrame),
      _onFinish(index == 0 ? options.OnFinish : nullptr),
      _onSharedState(options.OnSharedState),
      _roomClient(room.Entries.at(index)->Relay.get()),
      _relay(*_roomClient),
      _context(room.Entries[index]->Context),
      _engine(static_cast<std::uint32_t>(options.Seed)),
      _simulate(options.Content.Storage != nullptr) {
    // Entered before anything is built and held until the constructor returns, so the setup below,
    // including the OnScene hook, runs in this client's own context.
    Platform::ClientContext::Scope scope(_context);
    _roomGate = room.Entries[index]->Session->Main->Resolve<RoomEventGate>();
    _driver = std::make_unique<Platform::Engine::FrameDriver>(_clock);
    std::vector<Logic::BattleSeat> seats;
    for (const auto& seat : options.Seats) {
        seats.push_back({seat.Id, seat.Team, seat.Order, 1, 1000});
        // Bot seats add no user id, which keeps this list aligned with client indexes. Seats 1, 2
        // and 3 with a bot on 2 give "1", "3", and client 1 finds its own id at _userIds[1].
        if (seat.Bot == 0) _userIds.push_back(SessionRig::UserIdOf(seat.Id));
    }
    // These values stand for the sample rules and for a content without game settings.
    Logic::ShopRules shop{2, 2.0f};
    Logic::PlayerFactory::CardLookup cards;
    if (_simulate) {
        _battle = ContentBattle(options, _battleClock);
        ORV::Data::Storage& storage = *options.Content.Storage;
        if (const auto* game = storage.GameSettings()) {
            // A zero or negative divider becomes 1, so the shop rules always carry a positive one;
            // the same-units limit is taken as it is.
            shop = {game->SameUnitsLimit, game->RollWeightDivider > 0 ? game->RollWeightDivider : 1.0f};
        }
        // Holds the storage by reference, so the content must outlive the client. A missing table
        // gives null, the same answer the code below reads as "no such card". Without a content
        // the lookup stays an empty function.
        cards = [&storage](std::int32_t id) -> const ServerData::Cards* {
            const auto* table = storage.Cards();
            return table != nullptr ? table->Find(id) : nullptr;
        };
    } else {
        _battle = std::make_shared<Logic::BattleContext>(ORV::Battle::Testing::SampleRules(), _battleClock);
        auto fill = ORV::Battle::Testing::SampleFill(options.Mode, options.Seed);
        for (const auto& seat : options.Seats) {
            Logic::RoomPlayerInfo info;
            info.UserId = seat.Id;
            info.TeamId = static_cast<std::int32_t>(seat.Team);
            info.Order = seat.Order;
            info.CastleLevel = 1;
            fill.RoomInfo.Players.push_back(info);
        }
        // Fill reports a refusal as text. Throwing here stops the construction before any teams or
        // scene exist on a battle that was not filled.
        if (const std::string reason = _battle->Fill(fill); !reason.empty()) throw std::invalid_argument(reason);
    }
    // Both branches meet here: whichever way the context was filled, it learns the seats and which
    // of them is this client's own before the teams are made.
    _battle->SetSeats(seats, _seat.Id);
    Logic::PlayerFactory::BotFactory bots;
    Logic::Teams::BotReadyFactory botReady = [](const Logic::RoomPlayerInfo&, std::int32_t, std::int32_t) {
        return Payloads::PlayerReadyData{};
    };
    std::vector<Logic::LeagueBots> leagues;
    if (_simulate) {
        ORV::Data::Storage& storage = *options.Content.Storage;
        // Bot seats are built from their rows alike on every client; only the master's play.
        if (index == 0) {
            // Reads `options` through a reference each time it is called, so the options must stay
            // alive and in place as long as the player factory may ask for a bot. On clients other
            // than 0 the factory stays empty.
            bots = [this, &options]() -> std::unique_ptr<Logic::IBotBehaviour> {
                return std::make_unique<Logic::BotBehaviour>(BotServicesOf(options));
            };
        }
        Logic::BotDataServices data;
        data.Context = _battle.get();
        data.BotRow = [&storage](std::int32_t id) -> const ServerData::Bot* {
            const auto* table = storage.Bots();
            return table != nullptr ? table->Find(id) : nullptr;
        };
        data.DefaultBot = [&storage]() -> const ServerData::Bot* {
            const auto* settings = storage.GameSettings();
            return settings != nullptr ? settings->DefaultBot() : nullptr;
        };
        // Copies the lookup, since the local `cards` ends with the constructor while the bot data
        // factory is kept as a member.
        data.HasCard = [cards](std::int32_t id) { return cards(id) != nullptr; };
        data.Engine = &_engine;
        _botData = std::make_unique<Logic::BotDataFactory>(std::move(data));
        botReady = [this](const Logic::RoomPlayerInfo& seat, std::int32_t rating, std::int32_t max) {
            return _botData->CreateByRoomPlayerInfo(seat, rating, max);
        };
        leagues = Logic::LeagueBotsOf(storage);
    }
    _factory = std::make_unique<Logic::PlayerFactory>(shop, cards, std::move(bots));
    auto manager = std::make_shared<Logic::BattleManager>();
    _manager = manager;
    // Takes the manager, the context and the player factory by dereference, so all three have to
    // exist by now. botReady and leagues are moved from and must not be used further down.
    auto teams = std::make_shared<Logic::Teams>(*manager, *_battle, *_factory, std::move(botReady),
                                                std::move(leagues), _seat.Id);
    _teams = teams;
    if (options.Views && _simulate) {
        _views = options.Views({index, _seat.Id, _seat.Team, _battle.get(), manager.get(), [] { return false; }});
    }
    if (options.Statistics && index == 0) {
        _stats = std::make_shared<Logic::StatisticManager>(*_battle, manager->Arena, _seat.Id,
                                                           [this] { return static_cast<float>(_clock.Now()); });
    }

    NetworkUtils::SetInterestGroups(static_cast<int>(_seat.Team), _seat.Order);

    SessionBattleSetup setup;
    setup.Battle.Context = _battle;
    setup.Manager = manager;
    setup.Teams = teams;
    setup.Engine = &_engine;
    setup.SelfId = _seat.Id;
    setup.WinRoundsCount = options.WinRounds;
    setup.Statistics = _stats;
    // The relay questions are passed as callbacks, not as values, so a change of master,
    // connection or room during the battle shows at the next call.
    setup.IsRelayMaster = [this] { return _relay.IsMasterClient(); };
    setup.MasterActor = [this] { return MasterActor(); };
    setup.UserIdOf = [this](int actor) { return RelayUserId(actor); };
    setup.RealTime = [this] { return _clock.Now(); };
    // All three must hold. An offline bot fight has a room too, yet it does not count as online
    // here.
    setup.IsRelayOnlineInRoom = [this] { return !_relay.OfflineMode() && _relay.IsConnected() && _relay.InRoom(); };
    setup.RelayRoundTripMs = [this] { return _relay.RoundTripTime(); };
    if (_simulate) {
        if (const auto* game = options.Content.Storage->GameSettings()) {
            setup.BattleCollapseLimit = game->BattleCollapseLimit;
            // An interval of zero or less keeps the setup's own default, whereas the collapse
            // limit above is copied whatever its value.
            if (game->MasterPingInterval > 0) setup.MasterPingInterval = game->MasterPingInterval;
        }
    }
    if (_simulate) {
        setup.Battle.Battleground = std::make_shared<Grid::NumericBattleground>(
            _battle->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0f, 1.0f);
        setup.Battle.Indicators = std::make_shared<ORV::Battle::Testing::FakeIndicatorPool>();
        SimulationSetup& simulation = setup.Battle.Simulation;
        simulation.Content = options.Content.Storage;
        simulation.Clock = &_battleClock;
        simulation.SelfId = _seat.Id;
        simulation.Skeleton = options.Content.Skeleton;
        // The attack lookup is copied into the callback, so it does not depend on the options.
        // Without one, every card gets the default attack clip.
        simulation.UnitViews = [attack = options.Content.AttackAnimation](
                                   const ServerData::Cards& card) -> std::unique_ptr<Logic::IUnitView> {
            return std::make_unique<ORV::Battle::Testing::CountingUnitView>(
                attack ? attack(card) : std::string(Logic::DefaultAttackAnimation));
        };
        // Has to follow the assignment above: a client with views of its own replaces the counting
        // ones, and a client without them keeps those.
        if (_views.UnitViews) simulation.UnitViews = _views.UnitViews;
        // A plain pointer, null when the client has no views; _views keeps the ownership and has
        // to outlive the simulation that uses it.
        simulation.LoopViews = _views.Loop.get();
        simulation.RefusedBuffs = room.RefusedBuffs;
        simulation.RefusedTalents = room.RefusedTalents;
        simulation.OnFrame = [this](std::int32_t frame) { OnSimulatedFrame(frame); };
        if (options.PlacementViews) {
            // The options' setup is shared by all clients and const, so each client changes a
            // copy. Writing the tween player into a shared one would put every client's tweens on
            // a single player.
            auto views = std::make_shared<Views::PlacementViewsSetup>(*options.PlacementViews);
            views->Tweens = &_tweens;
            setup.PlacementViews = std::move(views);
            _placementViews = true;
        }
    }
    setup.RelayPlayers = [this] {
        // Stays empty while the client is in no room. With seat ids 1 and 2, a room holding users
        // "1", "2" and "9" yields two players.
        std::vector<Logic::RelayRoomPlayer> players;
        // Only the seats' clients are the battle's players; anyone else in the room is not.
        if (const auto view = _roomClient->CurrentRoom())
            for (const auto& player : view->Players)
                if (std::find(_userIds.begin(), _userIds.end(), player.UserId) != _userIds.end())
                    players.push_back({player.UserId, player.IsMasterClient});
        return players;
    };
    setup.RelayUserId = [this] { return _userIds[_index]; };
    setup.Screens = options.Screens;
    // The main context's profile and content, which the shell's scene reaches through its parent.
    RigEntry& entry = *room.Entries[index];
    // Needs _botData, made above, for a bot's deck, and must run before the container is
    // initialized, because the client is announced from this profile.
    FillProfile(*entry.Session->User);
    _container.BindInstance(entry.Session->User);
    _container.BindInstance(entry.Session->Main->Resolve<ORV::Data::Storage>());
    // The screen manager reads the app's state.
    if (options.Screens) _container.BindInstance(std::make_shared<ORV::Project::AppContext>());
    SessionBattleInstaller::Install(_container, setup);
    if (options.RecordMessages) {
        // Before the scene starts: its first message is the announcement.
        _recorder = std::make_unique<RoomMessageRecorder>(_relay, [this] { return _battle->Round.Index; });
        _recorder->Install();
    }
    // Everything the scene resolves has to be bound by now; the controllers resolved below come
    // out of the initialized scene.
    _container.Initialize();
    // Without a content the touches are ignored, as there is no placement simulation to play them
    // on.
    if (_seat.Touches && _simulate) {
        auto* storage = options.Content.Storage;
        TouchScriptDeps touches{*_seat.Touches, *_container.Resolve<Grid::SlotManager>(),
                                *_container.Resolve<PlayerController>(), [this] { return _clock.Now(); }};
        touches.Cards = [storage](std::int32_t id) -> const ServerData::Cards* {
            const auto* table = storage->Cards();
            return table != nullptr ? table->Find(id) : nullptr;
        };
        if (const auto* game = storage->GameSettings()) touches.DragOffset = game->DragOffset;
        touches.StartTouchDistance = options.Content.Settings->StartTouchDistance;
        touches.OnRoundPlayed = [this] {
            if (!_readyWhenPlayed) return;
            // Cleared before Ready runs, so a played round makes the seat ready once, and further
            // calls do nothing until the flag is set again.
            _readyWhenPlayed = false;
            Ready();
        };
        _touches = std::make_unique<TouchScriptPlayer>(std::move(touches));
        _driver->AddTickable(*_touches);
    }
    _driver->AddTickable(_container);
    _gate = _container.Resolve<MessageGate>();
    // Whatever the room managers hear goes through the room's gate to this battle's.
    _roomGate->SetBattleGate(_gate);
    // Stays null without a content, so code that uses it has to check for that.
    if (_simulate) _simulation = _container.Resolve<BattleSimulation>();
    Script();
    // Comes last, so the hook sees a scene that is initialized, gated and already scripted.
    if (options.OnScene) options.OnScene(index, _container);
}

// Fills the profile in two passes: the seat's plain values with its touch deck, then, for a client
// that stands in for a bot, that bot's values over them. If both apply, the bot's nick and deck
// win.
void SessionRig::Client::FillProfile(ORV::Data::UserInfo& user) {
    user.Id.SetValue(_seat.Id);
    user.CastleLevel.SetValue(1);
    user.GetSkill(ORV::Data::UserInfo::LEAGUE_RATING).SetValue(1000);
    user.GetSkill(ORV::Data::UserInfo::LEAGUE_RATING_MAX).SetValue(1000);
    user.Nick.SetValue("player " + std::to_string(_seat.Id));
    if (!_seat.TouchDeck.empty()) {
        ORV::Data::DeckInfo deck;
        for (const std::int32_t id : _seat.TouchDeck) {
            auto owned = std::make_shared<ORV::Data::CardInfo>();
            owned->CardId = id;
            deck.Cards.push_back(std::move(owned));
        }
        user.Decks = {std::move(deck)};
        // The list holds exactly one deck, so 0 is the only index that fits.
        user.DeckIndex.SetValue(0);
    }
    // _botData exists only with a content; without it the plain profile stands even if a bot was
    // named.
    if (_autoBot == 0 || !_botData) return;
    // Its bot's deck and nick; the master's bot plays it once the teams are seated.
    Logic::RoomPlayerInfo info;
    info.UserId = _seat.Id;
    info.BotId = _autoBot;
    info.TeamId = static_cast<std::int32_t>(_seat.Team);
    info.Order = _seat.Order;
    info.CastleLevel = 1;
    // The rating and its maximum match the two league skills set on the profile above; change them
    // together.
    const Payloads::PlayerReadyData bot = _botData->CreateByRoomPlayerInfo(info, 1000, 1000);
    user.Nick.SetValue(bot.Nick);
    // The id comes from the created data and not from _autoBot, so the profile names whichever bot
    // the factory reported.
    user.BotId.SetValue(bot.ReplaceBotId);
    user.FightsCount.SetValue(bot.FightsCount);
    user.WinCount.SetValue(bot.WinCount);
    ORV::Data::DeckInfo deck;
    for (const auto& card : bot.CardInfos) {
        auto owned = std::make_shared<ORV::Data::CardInfo>();
        owned->CardId = card.Id;
        // Unlike the touch deck, whose cards keep the default level, the bot's cards bring their
        // own levels along.
        owned->LevelIndex = card.LevelIndex;
        deck.Cards.push_back(std::move(owned));
    }
    user.Decks = {std::move(deck)};
    user.DeckIndex.SetValue(0);
}

}  // namespace ORV::Battle::Controllers::Testing
