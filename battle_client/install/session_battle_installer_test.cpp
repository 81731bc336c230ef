/*
 * Checks which controllers and views the installer binds for a given battle, and that they react
 * together once messages flow. Most tests build a SessionScene, which fills a context, installs
 * and initialises a container over a recording relay, and is then read back through Resolve or
 * through the messages the relay recorded. The others register the scene with its builder, or
 * install a setup into a bare container. Streams and the relay hook are reached by static calls,
 * so the tests keep one scene alive at a time and work off the queue before they look at the
 * effects of queued messages.
 */
#include "battle_client/install/session_battle_installer.h"
#include "battle_client/install/core_gameplay_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/payloads/shared_state.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/players/player_factory.h"
#include "battle_client/controllers/battle_tutorial_controller.h"
#include "battle_client/controllers/client_controller.h"
#include "battle_client/controllers/connection_controller.h"
#include "battle_client/controllers/coop_game_controller.h"
#include "battle_client/controllers/duel_game_controller.h"
#include "battle_client/controllers/player_controller.h"
#include "battle_client/controllers/shared_state_controller.h"
#include "battle_client/views/screens/hud_tutorial_hud.h"
#include "battle_client/controllers/mob_placement_controller.h"
#include "battle_client/controllers/opponent_squad_controller.h"
#include "battle_client/controllers/squad_placement_controller.h"
#include "battle_client/controllers/squad_teammate_controller.h"
#include "battle_client/seams/teammate_shop.h"
#include "battle_client/controllers/testing/recording_relay_client.h"
#include "battle_client/gate/message_gate.h"
#include "battle_client/views/deck_widgets.h"
#include "battle_client/views/screens/battle_screens.h"
#include "battle_client/views/screens/round_window.h"
#include "battle_client/views/screens/round_window_context.h"
#include "core/env/app_context.h"
#include "core/facts/fact_kinds.h"
#include "platform/engine/resources.h"
#include "platform/ui/template_components.h"
#include "platform/ui/template_loader.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/ui_framework.h"
#include "core/battle_net/network_utils.h"
#include "core/events/streams.h"
#include "data/profile/user_info.h"
#include "battle_client/views/placement_views.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tutorial/tutorial_dialogs.h"
#include "data/tutorial/tutorial_settings.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/di/scene_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers {
namespace {

// The namespace-scope initialiser makes the call before the tests run; nothing reads the variable,
// hence maybe_unused.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Modules::Streams::Core::Streams;

// A duel or co-op battle scene of player 1, the relay's master, bound by the session installer.
struct SessionScene {
    // The flags are positional: (Duel, true, false, false, true) is a store build with the switch
    // off, no profile and a battlefield. Install and Initialize both run in here, so whatever they
    // send is already in relay.Sends when a test gets its scene.
    explicit SessionScene(Logic::FightMode mode, bool storeBuild = true, bool breakOpponent = false,
                          bool withProfile = false, bool withField = false,
                          std::shared_ptr<const Views::PlacementViewsSetup> placementViews = {}) {
        context = std::make_shared<Logic::BattleContext>(ORV::Battle::Testing::SampleRules(), clock);
        auto fill = ORV::Battle::Testing::SampleFill(mode, 1);
        const int seats = mode == Logic::FightMode::Duel ? 2 : 4;
        // Ids start at 1 while teams and orders start at 0. A duel puts player 1 in team 0 and
        // player 2 in team 1, both with order 0; in co-op players 1 and 2 share team 0 with orders
        // 0 and 1, and 3 and 4 share team 1 likewise. The announcements the tests send use the
        // same arithmetic and must stay in step with it.
        for (int id = 1; id <= seats; ++id) {
            Logic::RoomPlayerInfo info;
            info.UserId = id;
            info.TeamId = mode == Logic::FightMode::Duel ? id - 1 : (id - 1) / 2;
            info.Order = mode == Logic::FightMode::Duel ? 0 : (id - 1) % 2;
            fill.RoomInfo.Players.push_back(info);
        }
        EXPECT_EQ(context->Fill(fill), "");
        // The teams are made over the same manager and context that the setup carries; with a
        // second manager the players would be seated where the scene's controllers don't look.
        auto manager = std::make_shared<Logic::BattleManager>();
        SessionBattleSetup setup;
        setup.Battle.Context = context;
        setup.Manager = manager;
        setup.Teams = std::make_shared<Logic::Teams>(
            *manager, *context, factory,
            [](const Logic::RoomPlayerInfo&, std::int32_t, std::int32_t) { return Payloads::PlayerReadyData{}; },
            std::vector<Logic::LeagueBots>{}, 1);
        setup.Engine = &engine;
        // The squad placement is bound where the scene has a grid, so tests of the placement, the
        // ghosts or the mirror must ask for a field.
        if (withField) {
            setup.Battle.Battleground =
                std::make_shared<Grid::NumericBattleground>(context->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0F, 1.0F);
            setup.Battle.Indicators = std::make_shared<ORV::Battle::Testing::FakeIndicatorPool>();
        }
        setup.PlacementViews = std::move(placementViews);
        setup.SelfId = 1;
        setup.WinRoundsCount = 2;
        setup.StoreBuild = storeBuild;
        setup.BreakOpponentStartRound = breakOpponent;
        // These answers agree with SelfId and RelayUserId: actor 1 is the master, is this client,
        // and has the user id "1". An actor's user id is its number as text, which is also what
        // the tests put in PhotonUserId, so actor 2 is matched by "2".
        setup.IsRelayMaster = [] { return true; };
        setup.MasterActor = [] { return 1; };
        setup.UserIdOf = [](int actor) { return std::to_string(actor); };
        setup.RelayUserId = [] { return std::string("1"); };
        // Attached ahead of Install and Initialize, because the client controller announces the
        // client during scene set-up and the recording relay has to be there to catch it.
        Modules::Network::NetworkUtils::Attach(&relay);
        // Bound before Install, which adds the client controller only where the container already
        // reaches both a profile and a content store. The profile's id is the same 1 as SelfId.
        if (withProfile) {
            // As the main context gives them to the scene.
            auto user = std::make_shared<ORV::Data::UserInfo>();
            user->Id.SetValue(1);
            container.BindInstance(user);
            container.BindInstance(std::make_shared<ORV::Data::Storage>());
        }
        SessionBattleInstaller::Install(container, setup);
        container.Initialize();
    }
    // The container is disposed while the relay is still attached, so controllers shut down with
    // the relay they ran with. Detaching is needed because the hook is static and would otherwise
    // keep a pointer to a relay that dies with this object.
    ~SessionScene() {
        container.Dispose();
        Modules::Network::NetworkUtils::Attach(nullptr);
    }
    // Alternates the relay and the event queue until both are quiet: a handler may send, and what
    // it sent is only delivered by the next Flush, so one pass is not enough. It returns when a
    // Flush leaves the queue empty. The bound of 100 rounds ends the outer loop even if handlers
    // keep answering each other, in which case it returns without reporting anything.
    void Pump() {
        for (int i = 0; i < 100; ++i) {
            relay.Flush();
            if (Streams::IsQueueEmpty()) return;
            while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
        }
    }
    // Both duel players announce themselves through the gate; the intro ends.
    void StartDuel() {
        // The announcements enter through the gate with the player's own id as the sender, as
        // remote messages would. They are pumped before the intro ends, so both players are known
        // by then; the last Pump lets the messages that follow reach the relay's record.
        auto gate = container.Resolve<MessageGate>();
        for (std::int32_t id : {1, 2}) {
            auto ready = std::make_shared<Payloads::PlayerReadyData>();
            ready->PlayerId = id;
            ready->PhotonUserId = std::to_string(id);
            ready->Team = id - 1;
            gate->OnEvent({Payloads::PlayerReadyData::Code, ready, id});
        }
        Pump();
        Streams::Raise(UiEvent::FinishIntro);
        Pump();
    }
    // Counts from the building of the scene on, since Sends is not cleared in between.
    std::size_t RoundStarts() const {
        std::size_t count = 0;
        for (const auto& sent : relay.Sends) count += sent.Code == Payloads::PlayerStartRoundData::Code ? 1 : 0;
        return count;
    }

    // The order of the members matters, as they are destroyed in reverse. The driver is built from
    // realtime, and the context, the teams and the setup refer to clock, factory and engine; the
    // container that holds the controllers comes last and so goes first.
    Platform::LogCapture log;
    Platform::ManualClock realtime;
    Platform::Engine::FrameDriver driver{realtime};
    ORV::Battle::Testing::ManualBattleClock clock;
    std::shared_ptr<Logic::BattleContext> context;
    Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
    Platform::Random::Generator engine{1};
    Testing::RecordingRelayClient relay;
    Platform::DI::DiContainer container;
};

// A sample battle of `mode` with seat 1 as the client's, no player announced yet.
SessionBattleSetup SampleSceneSetup(Logic::FightMode mode, ORV::Battle::Testing::ManualBattleClock& clock,
                                    const Logic::PlayerFactory& factory, Platform::Random::Generator& engine) {
    // The setup refers to the caller's clock, factory and generator and does not own them. SelfId,
    // the room queries, the battlefield and the screens keep their defaults; a caller adds what
    // its test needs to the returned value before installing it.
    SessionBattleSetup setup;
    setup.Battle.Context = std::make_shared<Logic::BattleContext>(ORV::Battle::Testing::SampleRules(), clock);
    setup.Battle.Context->Fill(ORV::Battle::Testing::SampleFill(mode, 1));
    setup.Manager = std::make_shared<Logic::BattleManager>();
    setup.Teams = std::make_shared<Logic::Teams>(
        *setup.Manager, *setup.Battle.Context, factory,
        [](const Logic::RoomPlayerInfo&, std::int32_t, std::int32_t) { return Payloads::PlayerReadyData{}; },
        std::vector<Logic::LeagueBots>{}, 1);
    setup.Engine = &engine;
    return setup;
}

TEST(SessionBattleInstaller, BindsTheFightModesControllerThePlayerControllerAndTheGate) {
    {
        // The inner block tears the duel down before the co-op scene is built; otherwise two
        // scenes would share the static relay hook and the event streams.
        SessionScene duel(Logic::FightMode::Duel);
        EXPECT_NE(std::dynamic_pointer_cast<DuelGameController>(duel.container.Resolve<IGameController>()), nullptr);
        EXPECT_NE(duel.container.Resolve<PlayerController>(), nullptr);
        EXPECT_NE(duel.container.Resolve<MessageGate>(), nullptr);
    }
    SessionScene coop(Logic::FightMode::Coop);
    EXPECT_NE(std::dynamic_pointer_cast<CoopGameController>(coop.container.Resolve<IGameController>()), nullptr);
}

// With a battlefield the own squad is placed by the pointer, on the player's card panel.
TEST(SessionBattleInstaller, ABattlefieldGetsThePlacementAndThePlayersCardPanel) {
    SessionScene duel(Logic::FightMode::Duel, true, false, false, true);
    EXPECT_NE(duel.container.TryResolve<SquadPlacementController>(), nullptr);
    auto decks = duel.container.TryResolve<Views::DeckWidgets>();
    ASSERT_NE(decks, nullptr);
    EXPECT_NE(decks->Get(Views::DeckWidgets::PlayerDeck), nullptr);
    // The panel of a teammate is absent from a duel, not merely empty: Get gives null for it.
    EXPECT_EQ(decks->Get(Views::DeckWidgets::TeammateDeck), nullptr);
}

// Named in the setup, the placement's units show pooled views.
TEST(SessionBattleInstaller, ThePlacementShowsTheViewsTheSetupNames) {
    // Declared outside the loop because the purchase below carries a raw pointer to the card,
    // which has to stay valid through both scenes.
    const auto card = ORV::Battle::Testing::MakeSquadCard(7, {});
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named);
        SessionScene duel(Logic::FightMode::Duel, true, false, false, true,
                          named ? std::make_shared<Views::PlacementViewsSetup>() : nullptr);
        EXPECT_EQ(duel.container.TryResolve<Views::PlacementViews>() != nullptr, named);
        BuyCardUnitInfo buy;
        buy.Card = card.get();
        buy.ShopCard = {107, 7, 0};
        buy.Coords = Logic::Coords(0, 0);
        // The squad is read right after this without a Pump, so the unit must be placed within the
        // call itself.
        Streams::Raise(UiEvent::BuyCardUnit, buy);
        const auto& squad = duel.container.Resolve<Logic::BattleManager>()->Squad;
        ASSERT_EQ(squad.size(), 1U);
        EXPECT_EQ(squad[0]->View != nullptr, named);
    }
}

// Named in the setup, the teammate's mirrored units and the opponents' ghosts show unit views
// as the own placed units do.
TEST(SessionBattleInstaller, TheMirrorAndTheGhostsShowTheViewsTheSetupNames) {
    // The setup object is left at its defaults: its presence alone decides whether units get
    // views, and the null case shows that the squads still work without them.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named);
        SessionScene coop(Logic::FightMode::Coop, true, false, true, true,
                          named ? std::make_shared<Views::PlacementViewsSetup>() : nullptr);
        using namespace ORV::Data::Testing;
        // The profile flag is on so that the scene has a storage to fill. Its one card has id 1,
        // the CardUnitId of the units sent below, and is in place before the first squad update.
        coop.container.Resolve<ORV::Data::Storage>()->AddFileBinary("cards", Encode(Rows({Obj({{"id", 1}})})));
        auto gate = coop.container.Resolve<MessageGate>();
        for (std::int32_t id = 1; id <= 4; ++id) {
            auto ready = std::make_shared<Payloads::PlayerReadyData>();
            ready->PlayerId = id;
            ready->PhotonUserId = std::to_string(id);
            ready->Team = (id - 1) / 2;
            ready->CoopOrder = (id - 1) % 2;
            gate->OnEvent({Payloads::PlayerReadyData::Code, ready, id});
        }
        coop.Pump();
        const auto squadOf = [](std::int32_t owner, std::int32_t uniqId) {
            Payloads::SquadUnitInfo unit;
            unit.UniqId = uniqId;
            unit.CardUnitId = 1;
            unit.OwnerId = owner;
            unit.Coords = Logic::Coords(1, 1);
            return Payloads::SquadUpdateData::Create(owner, 0, {unit});
        };
        // Player 2 is the own player's teammate and player 3 an opponent, so unit 201 must end up
        // in the mirror and unit 301 among the ghosts. Player 4 sends no squad, which is why one
        // ghost is expected and not two.
        Streams::RaiseLocal(NetGlobalEvent::SquadUpdate, squadOf(2, 201));
        Streams::RaiseLocal(NetGlobalEvent::SquadUpdate, squadOf(3, 301));
        coop.Pump();
        const auto& mirror = coop.container.Resolve<SquadTeammateController>()->TeammateSquad();
        ASSERT_EQ(mirror.size(), 1U);
        EXPECT_EQ(mirror[0]->View != nullptr, named);

        // The ghosts of the first fight's start show from the next preparation on.
        Streams::Raise(UiEvent::PlayOpponentFadeOut, 0.0F);
        Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(1, 1, false, {}));
        coop.Pump();
        const auto& ghosts = coop.container.Resolve<OpponentSquadController>()->Snapshot();
        // The snapshot is optional; the assertion stops the test before an absent one is
        // dereferenced.
        ASSERT_TRUE(ghosts.has_value());
        ASSERT_EQ(ghosts->size(), 1U);
        EXPECT_EQ((*ghosts)[0]->View != nullptr, named);
    }
}

// Every battlefield shows the opponents' ghosts and the mobs' information; a co-op one mirrors
// the teammate on the teammate's own panel and hand.
TEST(SessionBattleInstaller, ABattlefieldGetsTheSquadMirrorsOfItsMode) {
    for (const auto mode : {Logic::FightMode::Duel, Logic::FightMode::Coop}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SessionScene scene(mode, true, false, false, true);
        const bool coop = mode == Logic::FightMode::Coop;
        EXPECT_NE(scene.container.TryResolve<OpponentSquadController>(), nullptr);
        EXPECT_NE(scene.container.TryResolve<MobPlacementController>(), nullptr);
        EXPECT_EQ(scene.container.TryResolve<SquadTeammateController>() != nullptr, coop);
        EXPECT_EQ(scene.container.TryResolve<TeammateShop>() != nullptr, coop);
        const auto decks = scene.container.TryResolve<Views::DeckWidgets>();
        ASSERT_NE(decks, nullptr);
        EXPECT_EQ(decks->Get(Views::DeckWidgets::TeammateDeck) != nullptr, coop);
        // In co-op this asks for two separate panels. In a duel the teammate's is null, so the
        // same line demands that the player's own panel exists.
        EXPECT_NE(decks->Get(Views::DeckWidgets::PlayerDeck), decks->Get(Views::DeckWidgets::TeammateDeck));
    }
}

TEST(SessionBattleInstaller, TheGatheredDuelStartsOnTheMasterAndTheSwitchHoldsOutsideStoreBuilds) {
    struct Case {
        bool store;
        bool breakOpponent;
        std::size_t roundStarts;
    };
    // The switch is ignored in a store build, so the first case still sends two round starts.
    // Outside one it holds a start back and leaves 1, and with the switch off both go out again.
    // The controller must be activated in all three cases, so a lower count does not mean that the
    // fight failed to begin.
    for (const Case& c : {Case{true, true, 2}, Case{false, true, 1}, Case{false, false, 2}}) {
        SCOPED_TRACE(std::to_string(c.store) + " " + std::to_string(c.breakOpponent));
        // Each case gets its own client context, since the loop runs inside a single test. It is
        // declared before the scene so that the scene is torn down while the context is still in
        // force.
        Platform::ClientContext client;
        Platform::ClientContext::Scope scope(client);
        SessionScene scene(Logic::FightMode::Duel, c.store, c.breakOpponent);
        scene.StartDuel();
        EXPECT_TRUE(scene.container.Resolve<IGameController>()->IsActivated());
        EXPECT_EQ(scene.RoundStarts(), c.roundStarts);
    }
}

TEST(SessionBattleInstaller, TheClientControllerAnnouncesTheClientWhereTheSceneReachesAProfile) {
    for (const bool withProfile : {false, true}) {
        SCOPED_TRACE(withProfile);
        Platform::ClientContext client;
        Platform::ClientContext::Scope scope(client);
        SessionScene scene(Logic::FightMode::Duel, true, false, withProfile);
        EXPECT_EQ(scene.container.TryResolve<ClientController>() != nullptr, withProfile);
        // No player is announced and nothing is pumped here: the one message expected comes from
        // installing and initialising the scene.
        std::size_t announcements = 0;
        for (const auto& sent : scene.relay.Sends) announcements += sent.Code == Payloads::PlayerReadyData::Code ? 1 : 0;
        EXPECT_EQ(announcements, withProfile ? 1u : 0u);
    }
}

TEST(SessionBattleInstaller, TheSharedStateAndLinkControllersKeepTheScenesStateOnceTheTeamsAreReady) {
    Platform::ClientContext client;
    Platform::ClientContext::Scope scope(client);
    SessionScene scene(Logic::FightMode::Duel);
    // Checked before anyone is announced, so that the later check proves the link controller was
    // activated by the teams getting ready and not by the installation.
    EXPECT_FALSE(scene.container.Resolve<ConnectionController>()->IsActive());
    scene.StartDuel();
    const auto state = scene.container.Resolve<Payloads::SharedState>();
    ASSERT_EQ(state->States.size(), 2u);
    EXPECT_EQ(state->States[0].PlayerId, 1);
    EXPECT_TRUE(state->IsPreparation);
    EXPECT_NE(scene.container.Resolve<SharedStateController>(), nullptr);
    EXPECT_TRUE(scene.container.Resolve<ConnectionController>()->IsActive());
}

TEST(SessionBattleInstaller, RefusesASceneWithoutItsPlayers) {
    Platform::DI::DiContainer container;
    ORV::Battle::Testing::ManualBattleClock clock;
    SessionBattleSetup setup;
    // The context is filled properly, so that the missing manager, teams and generator are what
    // the installer has left to refuse.
    setup.Battle.Context = std::make_shared<Logic::BattleContext>(ORV::Battle::Testing::SampleRules(), clock);
    EXPECT_EQ(setup.Battle.Context->Fill(ORV::Battle::Testing::SampleFill(Logic::FightMode::Duel, 1)), "");
    EXPECT_THROW(SessionBattleInstaller::Install(container, setup), std::invalid_argument);
}

TEST(SessionBattleInstaller, TheCoreGameplaySceneIsBuiltWithTheBattleOfEachLoad) {
    Platform::LogCapture log;
    Platform::ManualClock realtime;
    Platform::Engine::FrameDriver driver(realtime);
    ORV::Battle::Testing::ManualBattleClock clock;
    Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
    Platform::Random::Generator engine{1};
    // Counts the calls of the setup function. Registering the scene must not call it; the load
    // does so once, which gives each load a battle of its own.
    int loads = 0;
    driver.Scenes().Register(std::string(CoreGameplaySceneName), CoreGameplaySceneBuilder(nullptr, [&] {
                                 ++loads;
                                 SessionBattleSetup setup = SampleSceneSetup(Logic::FightMode::Coop, clock, factory, engine);
                                 return setup;
                             }));
    driver.Scenes().LoadScene(std::string(CoreGameplaySceneName));
    driver.RunFrame();
    auto* root = driver.Scenes().ActiveScene().GetRootGameObjects()[0];
    auto* context = root->GetComponent<Platform::DI::SceneContext>();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->Container(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CoopGameController>(context->Container()->Resolve<IGameController>()), nullptr);
    EXPECT_EQ(loads, 1);
}

// Given the battle's screen list, the scene shows its screens: a popup the controllers open is
// the battle's own window.
TEST(SessionBattleInstaller, ABattleWithItsScreenListOpensItsWindowsInTheScene) {
    Platform::LogCapture log;
    Platform::ManualClock realtime;
    Platform::Engine::FrameDriver driver(realtime);
    Platform::UI::TemplateComponents kinds;
    // The component kinds and the loaders have to be registered before LoadBattleScreens, which
    // reads the screen list through these resources.
    Modules::UI::InstallUiFramework(kinds);
    Platform::Engine::Resources resources;
    resources.SetRoot(CB_ASSETS_DIR);
    ORV::Facts::FactKinds::InstallLoaders(resources);
    Platform::UI::RegisterTemplateLoader(resources, kinds);
    auto screens = Views::Screens::LoadBattleScreens(resources, kinds);
    ASSERT_NE(screens, nullptr);
    Platform::DI::DiContainer main;
    main.BindInstance<ORV::Project::AppContext>(std::make_shared<ORV::Project::AppContext>());
    ORV::Battle::Testing::ManualBattleClock clock;
    Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
    Platform::Random::Generator engine{1};
    driver.Scenes().Register(std::string(CoreGameplaySceneName), CoreGameplaySceneBuilder(&main, [&] {
                                 SessionBattleSetup setup = SampleSceneSetup(Logic::FightMode::Duel, clock, factory, engine);
                                 setup.Screens = screens;
                                 return setup;
                             }));
    driver.Scenes().LoadScene(std::string(CoreGameplaySceneName));
    driver.RunFrame();
    ASSERT_NE(Modules::UI::UIController::Instance(), nullptr);
    EXPECT_EQ(Modules::UI::UIController::Instance()->Installer().Name, "CoreGameplayScreens");
    Modules::UI::UIController::OpenScreen(Modules::UI::ScreenType::RoundPopup,
                                          Views::Screens::RoundWindowContext::NewRound(1, 1.0F));
    // The cast checks that the popup is the battle's own window class, while the check after it
    // asks whether that screen counts as open; either could hold without the other.
    EXPECT_NE(dynamic_cast<Views::Screens::RoundWindow*>(Modules::UI::Window::GetWindow(Modules::UI::ScreenType::RoundPopup)),
              nullptr);
    EXPECT_TRUE(Modules::UI::ScreenTypeExt::IsOpened(Modules::UI::ScreenType::RoundPopup));
}


// Only a tutorial fight gets the director, which then opens the phase's dialogs in the scene.
TEST(SessionBattleInstaller, ATutorialFightGetsItsDirector) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        Platform::ClientContext client;
        Platform::ClientContext::Scope scope(client);
        Platform::LogCapture log;
        Platform::ManualClock realtime;
        Platform::Engine::FrameDriver driver(realtime);
        ORV::Battle::Testing::ManualBattleClock clock;
        Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
        Platform::Random::Generator engine{1};
        SessionBattleSetup setup = SampleSceneSetup(Logic::FightMode::Duel, clock, factory, engine);
        if (tutorial) {
            auto phase = std::make_shared<ORV::Data::TutorialPhaseConf>();
            phase->TechnicalName = "phase";
            ORV::Data::BattleDialogInfo dialog;
            dialog.TechnicalName = "hello";
            dialog.HideTrigger.Type = ORV::Data::BattleHideTriggerInfo::TriggerType::ScreenTap;
            phase->Dialogs.push_back(dialog);
            setup.TutorialPhase = phase;
        }
        int opened = 0;
        using Query = Modules::UI::UIController::ScreenQuery;
        // Subscribed before Install so that a dialog opened too early would be counted as well.
        // The setup has no screen list, so the request on the stream is what shows that the
        // director acted.
        auto sub = Streams::Subscribe<Query>(UiEvent::OpenScreen, [&](const Query& q) {
            opened += q.ScreenType == Modules::UI::ScreenType::TutorialDialog ? 1 : 0;
        });
        Platform::DI::DiContainer container;
        SessionBattleInstaller::Install(container, setup);
        container.Initialize();
        EXPECT_EQ(container.TryResolve<BattleTutorialController>() != nullptr, tutorial);
        // The HUD attaches to the tutorial's view of it when it opens after the director.
        EXPECT_EQ(container.TryResolve<Views::Screens::HudTutorialHud>() != nullptr, tutorial);
        // The battle's start is queued and must be worked off before the preparation is raised;
        // the dialog is then expected at once, without another pass over the queue.
        Streams::RaiseLocal(NetPlayerEvent::BattleStarted, std::make_shared<Payloads::PlayerStartBattleData>());
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
        Streams::Raise(UiEvent::TutorialRoundPreparationStarted);
        EXPECT_EQ(opened, tutorial ? 1 : 0);
        // The handler writes to a local of this iteration, so it is removed before that local goes
        // out of scope.
        sub.Dispose();
        container.Dispose();
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers
