/*
 * Binds everything one battle session needs into its scene's container, over the bindings of the
 * plain battle installer. The setup supplies the battle's manager, teams and generator together
 * with optional parts such as views, reveal, screens and tutorial phase, and these parts, the mode
 * and the services found in the container decide what is bound. Most factories copy the setup and
 * resolve their collaborators when they run. The order of the bindings matters: input and
 * placement follow the player controller, screens and the tutorial come before the client
 * controller, and that one is last because its announcement needs the others listening.
 */
#include "battle_client/install/session_battle_installer.h"

#include <stdexcept>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/controllers/teams.h"
#include "battle/loop/battle_simulation.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player.h"
#include "battle/players/player_factory.h"
#include "battle/views/fx_pool.h"
#include "battle/views/opponent_animation_manager.h"
#include "battle_client/controllers/battle_tutorial_controller.h"
#include "battle_client/controllers/client_controller.h"
#include "battle_client/controllers/connection_controller.h"
#include "battle_client/controllers/coop_bot_replace_controller.h"
#include "battle_client/controllers/coop_game_controller.h"
#include "battle_client/controllers/duel_bot_replace_controller.h"
#include "battle_client/controllers/duel_game_controller.h"
#include "battle_client/controllers/fight_finish_guard.h"
#include "battle_client/controllers/player_controller.h"
#include "battle_client/controllers/shared_state_controller.h"
#include "battle_client/controllers/mob_placement_controller.h"
#include "battle_client/controllers/opponent_squad_controller.h"
#include "battle_client/controllers/squad_placement_controller.h"
#include "battle_client/controllers/squad_teammate_controller.h"
#include "battle_client/seams/teammate_shop.h"
#include "battle_client/gate/message_gate.h"
#include "battle_client/seams/hud_player.h"
#include "battle_client/install/scene_bot_services.h"
#include "battle_client/views/deck_widgets.h"
#include "battle_client/views/placement_views.h"
#include "battle_client/views/unit_ghost_views.h"
#include "battle_client/views/teammate_deck_panel.h"
#include "battle_client/views/screens/battle_screens.h"
#include "battle_client/views/screens/hud_tutorial_hud.h"
#include "data/facts/battle_settings.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "platform/engine/frame_driver.h"
#include "platform/relay/room_client.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tween_ticker.h"

namespace ORV::Battle::Controllers {

namespace {

// The castles the scene's simulation computes, handed to the player controller once per frame
// (after the loop's tick, before the game controller's): the master judges by them.
class CastleFeed final : public Platform::Engine::ITickable {
public:
    CastleFeed(const BattleSimulation& simulation, const Logic::BattleManager& manager, PlayerController& player)
        : _simulation(simulation), _manager(manager), _player(player) {}
    // Reads the own side afresh each frame, so a change of team is followed. Until the manager
    // knows the own player, Blue counts as own. For a Red player, CastleHp gets Red's value and
    // OpponentCastleHp gets Blue's.
    void Tick() override {
        const Logic::Player* self = _manager.GetPlayer(_player.PlayerId());
        const Logic::Team own = self != nullptr ? self->Team : Logic::Team::Blue;
        const Logic::Team other = own == Logic::Team::Blue ? Logic::Team::Red : Logic::Team::Blue;
        Feed(_player.CastleHp, _simulation.Loop().CastleHp(own));
        Feed(_player.OpponentCastleHp, _simulation.Loop().CastleHp(other));
    }

private:
    // Writes only on a change, so observers are not given the same value every frame: with 30, 30
    // and then 27 coming in, and 30 already held, only the 27 is written.
    static void Feed(PlayerController::Observable<std::int32_t>& castle, std::int32_t hp) {
        if (castle.Value() != hp) castle.Value(hp);
    }
    const BattleSimulation& _simulation;
    const Logic::BattleManager& _manager;
    PlayerController& _player;
};

// The game and shared-state controllers count the reveal's length in the fight and clear it.
template <class Deps>
void UseReveal(Deps& deps, Managers::OpponentAnimationManager* reveal) {
    // Without a reveal both functions stay as the deps had them. With one, they hold the raw
    // pointer, so the reveal must outlive the controller that gets these deps.
    if (reveal == nullptr) return;
    deps.OpponentAnimationDuration = [reveal] { return reveal->GetTotalDuration(); };
    deps.ClearOpponentAnimations = [reveal] { reveal->Clear(); };
}

// Makes a card lookup over the storage, or an empty function when there is none, which a user can
// test for. The table is fetched on each call, so one that is replaced or loaded later is picked
// up. The storage must outlive the lookup.
Grid::CardLookup CardsOf(ORV::Data::Storage* storage) {
    if (storage == nullptr) return {};
    return [storage](std::int32_t id) -> const ServerData::Cards* {
        const auto* table = storage->Cards();
        return table != nullptr ? table->Find(id) : nullptr;
    };
}

// The opponents' ghosts, the mobs' long press and, in co-op, the teammate's mirror with its hand
// and panel, after the own placement (whose round start wakes the mirrored units too).
void BindSquadMirrors(Platform::DI::DiContainer& container, const SessionBattleSetup& setup,
                      ORV::Data::Storage* storage) {
    const ServerData::GameSettings* game = storage != nullptr ? storage->GameSettings() : nullptr;
    // One delay serves both the opponents' and the mobs' controllers; with no storage or no game
    // settings both are given -1.
    const float longTap = game != nullptr ? game->CardInfoLongTapDelay : -1.0f;
    if (setup.PlacementViews) {
        // The ghosts are drawn by unit views of the placement's templates and effect pool.
        container.BindSingle<Views::UnitGhostViews>(
            [setup](Platform::DI::DiContainer& c) {
                Views::UnitViewDeps viewDeps;
                viewDeps.Context = c.Resolve<Logic::BattleContext>().get();
                viewDeps.Settings = c.TryResolve<ORV::Data::BattleSettings>().get();
                viewDeps.Camera = setup.Camera.get();
                // The factory below holds this default template by shared pointer, so it stays
                // valid for as long as ghosts can be made.
                auto plain = std::make_shared<const Views::UnitViewTemplate>();
                return std::make_shared<Views::UnitGhostViews>(
                    [views = setup.PlacementViews, plain, viewDeps](const ServerData::Cards& card) {
                        return Views::MakeUnitView(*views, *plain, viewDeps, card);
                    });
            },
            Platform::DI::Laziness::NonLazy);
    }
    container.BindSingle<OpponentSquadController>(
        [setup, storage, longTap](Platform::DI::DiContainer& c) {
            OpponentSquadDeps deps{*c.Resolve<Logic::BattleContext>(), *c.Resolve<Logic::BattleManager>(),
                                   *c.Resolve<Grid::SlotManager>(), *c.Resolve<InputManager>()};
            deps.SelfId = setup.SelfId;
            auto teams = c.Resolve<Logic::Teams>();
            deps.IsTeammate = [teams](std::int32_t id) { return teams->IsTeammate(id); };
            deps.Cards = CardsOf(storage);
            deps.CardInfoLongTapDelay = longTap;
            // Bound above under the same condition, so this Resolve has a binding to find.
            if (setup.PlacementViews) deps.Views = c.Resolve<Views::UnitGhostViews>().get();
            return std::make_shared<OpponentSquadController>(std::move(deps));
        },
        Platform::DI::Laziness::NonLazy);
    container.BindSingle<MobPlacementController>(
        [longTap](Platform::DI::DiContainer& c) {
            // The mobs are handed over as a pointer that may be null, unlike the other services,
            // which must resolve.
            MobPlacementDeps deps{*c.Resolve<Logic::BattleContext>(), *c.Resolve<Logic::BattleManager>(),
                                  c.TryResolve<Logic::MobsManager>().get(), *c.Resolve<Grid::SlotManager>(),
                                  *c.Resolve<InputManager>()};
            deps.CardInfoLongTapDelay = longTap;
            return std::make_shared<MobPlacementController>(std::move(deps));
        },
        Platform::DI::Laziness::NonLazy);
    // A duel ends here: the shop and the mirror below belong to a teammate, whom only the co-op
    // has.
    if (setup.Battle.Context->IsDuel()) return;
    container.BindInstance(std::make_shared<TeammateShop>());
    container.BindSingle<SquadTeammateController>(
        [setup, storage, game](Platform::DI::DiContainer& c) {
            TeammateSquadDeps deps{*c.Resolve<Logic::BattleContext>(), *c.Resolve<Logic::BattleManager>(),
                                   *c.Resolve<Grid::SlotManager>(), *c.Resolve<TeammateShop>()};
            deps.SelfId = setup.SelfId;
            auto teams = c.Resolve<Logic::Teams>();
            deps.IsTeammate = [teams](std::int32_t id) { return teams->IsTeammate(id); };
            deps.Cards = CardsOf(storage);
            deps.Camera = setup.Camera.get();
            // The mirror's units show the placement's views.
            if (setup.PlacementViews) deps.Views = c.Resolve<Views::PlacementViews>().get();
            // With no game settings, the swipe duration and the field switch keep the defaults of
            // the deps.
            if (game != nullptr) {
                deps.SwipeDuration = game->SwipeDuration;
                deps.DisableTeammateField = game->DisableTeammateField;
            }
            // The teammate's panel is bound among the deck widgets only outside a duel, the same
            // case that leads here. If it is not found, the mirror runs with no deck.
            if (auto* deck = c.Resolve<Views::DeckWidgets>()->Get(Views::DeckWidgets::TeammateDeck)) {
                deps.Deck = std::make_shared<Views::TeammateDeckPanel>(*deck);
            }
            return std::make_shared<SquadTeammateController>(std::move(deps));
        },
        Platform::DI::Laziness::NonLazy);
}

}  // namespace

// Fills the setup's relay questions with functions that ask the room at the moment of the call, so
// a change of master or a player leaving is seen at once. Call it before Install, whose factories
// take copies of the setup and would miss functions set afterwards. The functions keep a raw
// pointer to the relay, which must outlive every such copy.
void AskRelayRoom(SessionBattleSetup& setup, Platform::Relay::IRoomClient& relay) {
    Platform::Relay::IRoomClient* room = &relay;
    setup.IsRelayMaster = [room] { return room->IsMasterClient(); };
    // Walks the current players for the one marked master: with actor 1 unmarked and actor 2
    // marked it gives 2. Outside a room, or with nobody marked, it gives 0.
    setup.MasterActor = [room] {
        if (const auto current = room->CurrentRoom()) {
            for (const auto& player : current->Players) {
                if (player.IsMasterClient) return player.ActorNumber;
            }
        }
        return 0;
    };
    // An actor who is not in the room, or having no room at all, gives an empty id instead of an
    // error.
    setup.UserIdOf = [room](int actor) {
        if (const auto current = room->CurrentRoom()) {
            if (const auto* player = current->Find(actor)) return player->UserId;
        }
        return std::string();
    };
    setup.RelayUserId = [room] { return room->LocalPlayer().UserId; };
    // Builds a new list on each call, in the room's own order; outside a room it is empty.
    setup.RelayPlayers = [room] {
        std::vector<Logic::RelayRoomPlayer> players;
        if (const auto current = room->CurrentRoom()) {
            for (const auto& player : current->Players) players.push_back({player.UserId, player.IsMasterClient});
        }
        return players;
    };
    // All three must hold. Offline mode answers false even while the client counts as being in a
    // room.
    setup.IsRelayOnlineInRoom = [room] { return !room->OfflineMode() && room->IsConnected() && room->InRoom(); };
    setup.RelayRoundTripMs = [room] { return room->RoundTripTime(); };
}

// Runs once for a scene's container. The setup is copied into the factories, because they may run
// after this call has returned and the caller's object is gone. What the setup holds by raw
// pointer, such as the generators and the reveal, is not kept alive by those copies and must
// outlive the scene. The battle context must be set, since its mode chooses between the duel and
// the co-op bindings.
void SessionBattleInstaller::Install(Platform::DI::DiContainer& container, const SessionBattleSetup& setup) {
    // Checked before the first binding, so a refused setup leaves the container as it was.
    if (!setup.Manager || !setup.Teams || setup.Engine == nullptr) {
        throw std::invalid_argument("SessionBattleInstaller: no battle manager, teams or generator");
    }
    // The battle's own bindings hold the manager and the mobs the controllers share.
    BattleSceneSetup battle = setup.Battle;
    battle.Manager = setup.Manager;
    // Mobs given by the caller take the place of those in the battle's own setup; with none given,
    // that setup stands unchanged.
    if (setup.Mobs) battle.MobUnits = setup.Mobs;
    BattleInstaller::Install(container, battle);
    container.BindInstance(setup.Teams);
    // One guard for the whole scene: the game controller and the shared-state controller resolve
    // this same instance and so see the same state.
    container.BindInstance(std::make_shared<FightFinishGuard>());
    // The HUD's and the card panels' tweens step with the scene's frames; the default player
    // has no one stepping it in a session.
    if (!container.TryResolve<Platform::Tween::TweenPlayer>()) {
        // Reached only when no tween player can be resolved. One that is already there is kept,
        // and no ticker is bound for it here.
        container.BindInstance(std::make_shared<Platform::Tween::TweenPlayer>());
        container.BindSingle<Platform::Tween::TweenTicker>(
            [](Platform::DI::DiContainer& c) {
                // The ticker goes with the scene's container, which holds the player as long.
                return std::make_shared<Platform::Tween::TweenTicker>(*c.Resolve<Platform::Tween::TweenPlayer>());
            },
            Platform::DI::Laziness::NonLazy);
    }
    if (setup.Placement != nullptr) {
        // The empty deleter leaves ownership with the caller: the container shares the generator
        // but does not destroy it, so it must outlive the scene.
        container.BindInstance(std::shared_ptr<Platform::Random::Generator>(setup.Placement, [](Platform::Random::Generator*) {}));
    } else {
        // Seeded with the own player's id, so the same player gets the same sequence in each
        // battle. The cast wraps a negative id: -1 becomes the seed 4294967295.
        container.BindInstance(std::make_shared<Platform::Random::Generator>(static_cast<std::uint32_t>(setup.SelfId)));
    }
    if (setup.Players != nullptr) {
        SceneBotParts parts;
        parts.Storage = battle.Simulation.Content;
        // The simulation's own content comes first, and the container's storage is the fallback;
        // the field and the tutorial below choose theirs in the same way.
        if (parts.Storage == nullptr) parts.Storage = container.TryResolve<ORV::Data::Storage>().get();
        auto* driver = Platform::Engine::FrameDriver::Current();
        // Null when no frame driver is running, in which case the bots get no routine runner.
        parts.Routines = driver != nullptr ? &driver->Routines() : nullptr;
        parts.SelfId = setup.SelfId;
        parts.Engine = setup.Engine;
        // Without battle settings the smiles count stays 0.
        if (auto settings = container.TryResolve<ORV::Data::BattleSettings>()) {
            parts.SmilesCount = static_cast<std::int32_t>(settings->Smiles.size());
        }
        // SceneBotServices dereferences the storage without a check, so with none no bot maker is
        // set.
        if (parts.Storage != nullptr) {
            // The scene's container outlives its players, whom the teams make within the scene.
            setup.Players->SetBots([&container, parts]() -> std::unique_ptr<Logic::IBotBehaviour> {
                // The services are gathered anew each time a bot is made, not during the install,
                // so they are resolved from the container as it stands then.
                return std::make_unique<Logic::BotBehaviour>(SceneBotServices(container, parts));
            });
        }
    }
    container.BindSingle<PlayerController>(
        [selfId = setup.SelfId](Platform::DI::DiContainer& c) {
            return std::make_shared<PlayerController>(*c.Resolve<Logic::BattleContext>(), selfId);
        },
        Platform::DI::Laziness::NonLazy);
    // The HUD's view of the own player, over the player controller's values.
    container.BindSingle<HudPlayer>([](Platform::DI::DiContainer& c) {
        // The id is copied once, while the other fields point into the player controller, so the
        // HUD sees each later change without being told of it.
        auto player = c.Resolve<PlayerController>();
        auto side = std::make_shared<HudPlayer>();
        side->PlayerId = player->PlayerId();
        side->Summons = &player->Summons;
        side->Money = &player->Money;
        side->CastleHp = &player->CastleHp;
        side->FullCastleHp = &player->FullCastleHp;
        side->OpponentCastleHp = &player->OpponentCastleHp;
        side->FullOpponentCastleHp = &player->FullOpponentCastleHp;
        side->Hand = &player->ShopData.Cards;
        // The player controller outlives the HUD's reads: both live in the scene's container.
        return std::shared_ptr<HudPlayer>(side);
    });

    // The pointer, read once per frame by the battlefield's controllers; the own squad's
    // placement right after the player controller, whose purchase handler it follows.
    container.BindSingle<InputManager>(
        [camera = setup.Camera](Platform::DI::DiContainer&) { return std::make_shared<InputManager>(camera.get()); },
        Platform::DI::Laziness::NonLazy);
    // A scene with no field has no slots, and everything in this block depends on them: the decks,
    // the views, the own placement and the controllers of the opponents, the mobs and the teammate
    // are then left out.
    if (container.TryResolve<Grid::SlotManager>()) {
        ORV::Data::Storage* storage = battle.Simulation.Content;
        if (storage == nullptr) storage = container.TryResolve<ORV::Data::Storage>().get();
        // The own card panel, shown by the HUD once it binds its view; until then every call of
        // the placement on it does nothing.
        container.BindSingle<Views::DeckWidgets>(
            [setup, storage](Platform::DI::DiContainer& c) {
                Views::DeckWidgetDeps deckDeps{*c.Resolve<Logic::BattleContext>()};
                // With no storage the lookup stays unset and the panels are made without card
                // data.
                if (storage != nullptr) {
                    deckDeps.Cards = [storage](std::int32_t id) -> const ServerData::Cards* {
                        const auto* table = storage->Cards();
                        return table != nullptr ? table->Find(id) : nullptr;
                    };
                }
                deckDeps.Slots = c.Resolve<Grid::SlotManager>().get();
                deckDeps.Camera = setup.Camera.get();
                deckDeps.Tweens = c.TryResolve<Platform::Tween::TweenPlayer>().get();
                auto decks = std::make_shared<Views::DeckWidgets>();
                // The co-op teammate's hand gets a panel of its own.
                if (!c.Resolve<Logic::BattleContext>()->IsDuel()) {
                    // Must come before the own deck: this panel takes a copy of the deps, while
                    // the next one moves them away. In the other order the teammate's panel would
                    // be built from moved-from deps.
                    decks->Bind(Views::DeckWidgets::TeammateDeck, std::make_shared<Views::DeckWidget>(deckDeps));
                }
                decks->Bind(Views::DeckWidgets::PlayerDeck, std::make_shared<Views::DeckWidget>(std::move(deckDeps)));
                return decks;
            },
            Platform::DI::Laziness::NonLazy);
        if (setup.PlacementViews) {
            // Before the placement: its effects warm up first, and it shows these views.
            container.BindSingle<Views::PlacementViews>(
                [setup, storage](Platform::DI::DiContainer& c) {
                    Views::PlacementViewsDeps viewDeps{*c.Resolve<Grid::SlotManager>()};
                    viewDeps.Context = c.Resolve<Logic::BattleContext>().get();
                    viewDeps.Settings = c.TryResolve<ORV::Data::BattleSettings>().get();
                    viewDeps.Manager = c.Resolve<Logic::BattleManager>().get();
                    if (storage != nullptr) {
                        viewDeps.Cards = [storage](std::int32_t id) -> const ServerData::Cards* {
                            const auto* table = storage->Cards();
                            return table != nullptr ? table->Find(id) : nullptr;
                        };
                    }
                    viewDeps.Camera = setup.Camera.get();
                    viewDeps.Views = *setup.PlacementViews;
                    return std::make_shared<Views::PlacementViews>(std::move(viewDeps));
                },
                Platform::DI::Laziness::NonLazy);
        }
        container.BindSingle<SquadPlacementController>(
            [setup, storage](Platform::DI::DiContainer& c) {
                // The six references are to the field's shared services and the battle's
                // generator. All but the generator are resolved from this container, so each needs
                // its binding in place before this factory runs.
                PlacementDeps deps{*c.Resolve<Logic::BattleContext>(), *c.Resolve<Logic::BattleManager>(),
                                   *c.Resolve<Grid::SlotManager>(),    *c.Resolve<InputManager>(),
                                   *c.Resolve<PlayerController>(),     *setup.Engine};
                deps.Deck = c.Resolve<Views::DeckWidgets>()->Get(Views::DeckWidgets::PlayerDeck);
                // Follows the same condition as the views' binding above. Without the placement's
                // views the controller still runs, with its Views left unset.
                if (setup.PlacementViews) deps.Views = c.Resolve<Views::PlacementViews>().get();
                auto teams = c.Resolve<Logic::Teams>();
                deps.IsTeammate = [teams](std::int32_t id) { return teams->IsTeammate(id); };
                if (storage != nullptr) {
                    deps.Cards = [storage](std::int32_t id) -> const ServerData::Cards* {
                        const auto* table = storage->Cards();
                        return table != nullptr ? table->Find(id) : nullptr;
                    };
                    // The three values from the game settings and the touch distance from the
                    // battle settings are filled separately; whichever source is missing leaves
                    // its own values at their defaults.
                    if (const auto* game = storage->GameSettings()) {
                        deps.Settings.DragOffset = game->DragOffset;
                        deps.Settings.CardInfoLongTapDelay = game->CardInfoLongTapDelay;
                        deps.Settings.SwipeDuration = game->SwipeDuration;
                    }
                }
                if (auto settings = c.TryResolve<ORV::Data::BattleSettings>()) {
                    deps.Settings.StartTouchDistance = settings->StartTouchDistance;
                }
                return std::make_shared<SquadPlacementController>(std::move(deps));
            },
            Platform::DI::Laziness::NonLazy);
        BindSquadMirrors(container, setup, storage);
    }

    // Only the content of the battle's setup counts here, not a storage found in the container:
    // without it, the player's castle values are not fed from the simulation.
    if (battle.Simulation.Content != nullptr) {
        container.BindSingle<CastleFeed>(
            [](Platform::DI::DiContainer& c) {
                return std::make_shared<CastleFeed>(*c.Resolve<BattleSimulation>(), *c.Resolve<Logic::BattleManager>(),
                                                    *c.Resolve<PlayerController>());
            },
            Platform::DI::Laziness::NonLazy);
    }

    // Shared by the duel and the co-op, whose controllers take the same deps. It runs inside their
    // factories, with the container passed in, and holds its own copy of the setup.
    auto make = [setup](Platform::DI::DiContainer& c) {
        GameControllerDeps deps{*c.Resolve<Logic::BattleContext>(), *c.Resolve<Logic::BattleManager>(),
                                *c.Resolve<Logic::Teams>(), *c.Resolve<PlayerController>(),
                                *c.Resolve<FightFinishGuard>(), *setup.Engine};
        // The scene's mobs: the caller's, or the simulation's own.
        deps.Mobs = c.TryResolve<Logic::MobsManager>().get();
        deps.Statistics = setup.Statistics.get();
        deps.Results = setup.Results.get();
        deps.DeckIndex = setup.DeckIndex;
        deps.WinRoundsCount = setup.WinRoundsCount;
        // The store build switches the option off whatever the setup says: with both flags true
        // the result is false, and it is true only for a non-store build that asks for it.
        deps.BreakOpponentStartRound = !setup.StoreBuild && setup.BreakOpponentStartRound;
        deps.IsRelayMaster = setup.IsRelayMaster;
        deps.RelayPlayers = setup.RelayPlayers;
        deps.GenerateMobs = setup.GenerateMobs;
        UseReveal(deps, setup.Reveal);
        return deps;
    };
    if (setup.Battle.Context->IsDuel()) {
        container.BindSingle<DuelGameController>(
            [make](Platform::DI::DiContainer& c) { return std::make_shared<DuelGameController>(make(c)); },
            Platform::DI::Laziness::NonLazy);
        // Both modes are reachable through the same two interfaces, so code that needs the game
        // controller, such as the bot take-over below, can resolve it without knowing the mode.
        container.BindInterface<IGameController, DuelGameController>();
        container.BindInterface<BaseGameController, DuelGameController>();
    } else {
        container.BindSingle<CoopGameController>(
            [make](Platform::DI::DiContainer& c) { return std::make_shared<CoopGameController>(make(c)); },
            Platform::DI::Laziness::NonLazy);
        container.BindInterface<IGameController, CoopGameController>();
        container.BindInterface<BaseGameController, CoopGameController>();
    }

    container.BindSingle<SharedStateController>(
        [setup](Platform::DI::DiContainer& c) {
            auto context = c.Resolve<Logic::BattleContext>();
            // The clock is taken from the battle context, so this controller counts by the
            // battle's time, while RealTime, set next, comes from the setup.
            SharedStateDeps deps{*context, *c.Resolve<Logic::Teams>(), *c.Resolve<Payloads::SharedState>(),
                                 *c.Resolve<FightFinishGuard>(), context->Clock()};
            deps.RealTime = setup.RealTime;
            deps.Statistics = setup.Statistics.get();
            deps.CollapseLimit = setup.BattleCollapseLimit;
            deps.IsOnlineInRoom = setup.IsRelayOnlineInRoom;
            deps.IsRelayMaster = setup.IsRelayMaster;
            deps.CollapseText = setup.CollapseText;
            UseReveal(deps, setup.Reveal);
            return std::make_shared<SharedStateController>(std::move(deps));
        },
        Platform::DI::Laziness::NonLazy);
    container.BindSingle<ConnectionController>(
        [setup](Platform::DI::DiContainer& c) {
            ConnectionDeps deps{*c.Resolve<Logic::BattleContext>(), *c.Resolve<Logic::Teams>()};
            deps.MasterPingInterval = setup.MasterPingInterval;
            deps.RealTime = setup.RealTime;
            // The same question is given to the game, shared-state and bot take-over controllers
            // and to the gate, so all of them agree on who is master.
            deps.IsRelayMaster = setup.IsRelayMaster;
            deps.RelayRoundTripMs = setup.RelayRoundTripMs;
            return std::make_shared<ConnectionController>(std::move(deps));
        },
        Platform::DI::Laziness::NonLazy);

    // The bot take-over of the fight mode: leavers become bots, a new master takes authority.
    auto botReplace = [setup](Platform::DI::DiContainer& c) {
        // Works for both modes because the game controller is resolved through its interface; each
        // mode's controller then adds its own take-over on equal deps.
        return BotReplaceDeps{*c.Resolve<Logic::BattleContext>(), *c.Resolve<Logic::Teams>(),
                              *c.Resolve<Logic::BattleManager>(), *c.Resolve<Payloads::SharedState>(),
                              *c.Resolve<IGameController>(), setup.IsRelayMaster};
    };
    if (setup.Battle.Context->IsDuel()) {
        container.BindSingle<DuelBotReplaceController>(
            [botReplace](Platform::DI::DiContainer& c) {
                return std::make_shared<DuelBotReplaceController>(botReplace(c));
            },
            Platform::DI::Laziness::NonLazy);
    } else {
        container.BindSingle<CoopBotReplaceController>(
            [botReplace](Platform::DI::DiContainer& c) {
                return std::make_shared<CoopBotReplaceController>(botReplace(c));
            },
            Platform::DI::Laziness::NonLazy);
    }

    // The gate that the scene's link hands to the room gate. The master and user id questions are
    // copied from the setup, so with the relay's functions they are answered afresh at each call.
    container.BindSingle<MessageGate>(
        [setup](Platform::DI::DiContainer& c) {
            GateServices services;
            services.Context = c.Resolve<Logic::BattleContext>().get();
            services.Teams = c.Resolve<Logic::Teams>().get();
            services.Manager = c.Resolve<Logic::BattleManager>().get();
            services.MasterActor = setup.MasterActor;
            services.IsMaster = setup.IsRelayMaster;
            services.UserIdOf = setup.UserIdOf;
            return std::make_shared<MessageGate>(std::move(services));
        },
        Platform::DI::Laziness::NonLazy);

    // The placement's effect pool, which the scene ticks: the HUD's pings take their effects
    // from it too.
    if (setup.PlacementViews && setup.PlacementViews->Fx != nullptr) {
        // Built on an empty owner, the shared pointer leads to the pool but owns nothing: it tests
        // true, yet its use count is 0 and letting it go destroys nothing. The pool must outlive
        // the scene.
        container.BindInstance(std::shared_ptr<Views::FxPool>(std::shared_ptr<void>(), setup.PlacementViews->Fx));
    }
    // The caller's reveal, for the HUD's fight clock.
    if (setup.Reveal != nullptr) {
        // Not owned either, in the same way as the pool above: the caller keeps the reveal alive.
        container.BindInstance(std::shared_ptr<Managers::OpponentAnimationManager>(std::shared_ptr<void>(), setup.Reveal));
    }
    // The screen manager comes before the client controller, which opens the HUD as it initializes.
    if (setup.Screens) Views::Screens::InstallBattleScreens(container, setup.Screens);

    // A tutorial fight's director, listening before the client controller ends the intro.
    if (setup.TutorialPhase) {
        ORV::Data::Storage* content = battle.Simulation.Content;
        if (content == nullptr) content = container.TryResolve<ORV::Data::Storage>().get();
        // A tutorial HUD that is already bound takes precedence; only without one is a new one
        // made and bound.
        auto hud = container.TryResolve<ITutorialHud>();
        if (!hud) {
            // The HUD, opened later by the client controller, attaches itself to it.
            auto own = std::make_shared<Views::Screens::HudTutorialHud>();
            // Bound under its concrete type, by which the battle's HUD can find it; the director
            // below takes it through the interface.
            container.BindInstance(own);
            hud = own;
        }
        container.BindSingle<BattleTutorialController>(
            [setup, content, hud](Platform::DI::DiContainer& c) {
                BattleTutorialDeps deps{*c.Resolve<Logic::BattleContext>(), setup.TutorialPhase, *c.Resolve<PlayerController>(),
                                        *c.Resolve<Logic::Teams>(), *c.Resolve<Logic::BattleManager>()};
                // Both the slots and the deck may be missing in a scene with no field. The
                // director then gets a null pointer or an unset deck instead of a failed resolve.
                deps.Slots = c.TryResolve<Grid::SlotManager>().get();
                deps.Camera = setup.Camera.get();
                if (auto decks = c.TryResolve<Views::DeckWidgets>()) deps.Deck = decks->Get(Views::DeckWidgets::PlayerDeck);
                // Passed as a raw pointer; this factory's captured copy shares ownership of the
                // HUD, and one made above is held by the container too.
                deps.Hud = hud.get();
                if (content != nullptr) {
                    deps.Cards = [content](std::int32_t id) -> const ServerData::Cards* {
                        const auto* table = content->Cards();
                        return table != nullptr ? table->Find(id) : nullptr;
                    };
                }
                return std::make_shared<BattleTutorialController>(std::move(deps));
            },
            Platform::DI::Laziness::NonLazy);
    }

    // Bound last: its announcement, raised as it initializes, finds the game controller and the
    // gate listening.
    if (container.TryResolve<ORV::Data::UserInfo>() && container.TryResolve<ORV::Data::Storage>()) {
        container.BindSingle<ClientController>(
            [setup](Platform::DI::DiContainer& c) {
                // The context is passed as a shared pointer, unlike the other services, which are
                // passed by reference.
                ClientControllerDeps deps{*c.Resolve<ORV::Data::Storage>(), *c.Resolve<ORV::Data::UserInfo>(),
                                          c.Resolve<Logic::BattleContext>(), *c.Resolve<Logic::Teams>(),
                                          *c.Resolve<Logic::BattleManager>()};
                deps.IsRelayMaster = setup.IsRelayMaster;
                deps.RelayUserId = setup.RelayUserId;
                deps.SkipIntro = setup.SkipIntro;
                deps.Phase = setup.TutorialPhase;
                return std::make_shared<ClientController>(std::move(deps));
            },
            Platform::DI::Laziness::NonLazy);
    }
}

}  // namespace ORV::Battle::Controllers
