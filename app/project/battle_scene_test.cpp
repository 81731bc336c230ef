// A bot fight started through the shell plays in the battle scene the shell builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/project/project_installer.h"
#include "app/project/testing/project_rig.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/battle_enums.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/grid/squad_unit.h"
#include "battle_client/controllers/duel_game_controller.h"
#include "battle_client/controllers/opponent_squad_controller.h"
#include "battle_client/controllers/squad_teammate_controller.h"
#include "battle_client/seams/buy_card_unit_info.h"
#include "battle_client/controllers/game_controller.h"
#include "battle_client/gate/message_gate.h"
#include "battle_client/matching/session_battles.h"
#include "battle_client/matching/matching_controller.h"
#include "battle_client/testing/session_bench.h"
#include "core/env/app_context.h"
#include "core/events/net_global_event.h"
#include "core/events/net_player_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/user_info.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/cards.h"
#include "platform/engine/resources.h"
#include "data/facts/battle_settings.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log_capture.h"
#include "platform/relay/in_process_relay.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;

// Puts a newline after each captured text, so a phrase searched for in the result cannot match by
// running the end of one entry into the start of the next. An empty log gives an empty string.
std::string Joined(const ::Platform::LogCapture& log) {
    std::string text;
    for (const auto& line : log.Texts()) text += line + "\n";
    return text;
}

// The shell of one logged-in player on an in-process relay, with the battle scene of the
// session's battles.
struct BattleShell {
    // The body runs after all members are built, so it can use Battles although that is declared
    // last. The rig gets the relay client and the setup before Start, and the storage, the user's
    // values and the fight modes are in place before BindUserInfoDependencies is called.
    BattleShell() {
        Rig.Relay = Client.get();
        ProjectSetup setup;
        // Captures this and asks the installer for its main container when called, not here,
        // because this line runs before Rig.Start.
        setup.BattleSetup = [this] { return Battles.Make(Rig.Installer->MainContainer()); };
        Rig.Start(std::move(setup));
        Rig.Driver->AddTickable(*Client);
        auto store = std::make_shared<Data::Storage>();
        Battle::Controllers::Testing::FillSessionContent(*store);
        Rig.Installer->BindStorage(store);
        auto user = Rig.Installer->Container().Resolve<Data::UserInfo>();
        // The tests rely on this id: they announce the player as 5, and the co-op test finds its
        // own seat by it.
        user->Id.SetValue(5);
        user->CastleLevel.SetValue(1);
        Rig.Installer->Container().Resolve<Data::BattleSettings>()->FightModeInfos = {
            {Battle::Logic::FightMode::Coop, 10, 7, 1.0F}, {Battle::Logic::FightMode::Duel, 8, 6, 1.0F}};
        Rig.Installer->BindUserInfoDependencies();
        Rig.Driver->AddTickable(*Rig.Installer->MainContainer());
    }
    // Undoes the two AddTickable calls of the constructor. A destructor's body runs before the
    // members are destroyed, so the client and the main container leave the driver while both
    // still exist.
    ~BattleShell() {
        if (auto* main = Rig.Installer->MainContainer()) Rig.Driver->RemoveTickable(*main);
        Rig.Driver->RemoveTickable(*Client);
    }

    // The container of the loaded battle scene; null when there is none.
    ::Platform::DI::DiContainer* BattleScene() {
        // Matches the scene by name, then takes the first root object that carries a scene
        // context. The container still belongs to that context, so callers get a plain pointer
        // that they must not delete.
        for (auto* scene : Rig.Driver->Scenes().LoadedScenes()) {
            if (scene->Name() != "CoreGameplay") continue;
            for (auto* root : scene->GetRootGameObjects()) {
                if (auto* context = root->GetComponent<::Platform::DI::SceneContext>()) return context->Container();
            }
        }
        // Reached in two cases: no scene of that name is loaded, or one is loaded but none of its
        // roots has a scene context. The last test depends on the second case.
        return nullptr;
    }

    ::Platform::ManualClock RelayClock{1000.0};
    ::Platform::Relay::InProcessRelay Relay{RelayClock};
    // Member order matters here. The clock feeds the relay, the relay makes this client, and
    // Battles takes a reference to it, so each must be declared after what it uses. Destruction
    // goes in reverse, so Battles and Rig, which holds the raw pointer from Client.get(), are gone
    // before the client.
    std::unique_ptr<::Platform::Relay::RelayRoomClient> Client = Relay.NewClient();
    Testing::ProjectRig Rig;
    Battle::Controllers::SessionBattles Battles{*Client};
};

TEST(ShellBattleScene, AnOfflineBotFightLoadsTheSessionBattleAndItsMasterStartsIt) {
    BattleShell shell;
    bool started = false;
    // The handler writes to started by reference, so the flag is declared first and outlives the
    // subscription.
    auto subscription = Streams::Subscribe<std::shared_ptr<Battle::Payloads::PlayerStartBattleData>>(
        NetPlayerEvent::BattleStarted, [&](const std::shared_ptr<Battle::Payloads::PlayerStartBattleData>&) { started = true; });
    Streams::Raise(UiEvent::StartBotFight, Battle::Logic::FightMode::Duel);
    // Runs frames until the battle scene has a container. The limit of 30 turns a load that never
    // finishes into a failed assertion with the log, not an endless loop.
    for (int i = 0; i < 30 && shell.BattleScene() == nullptr; ++i) shell.Rig.Frame();
    auto* scene = shell.BattleScene();
    ASSERT_NE(scene, nullptr) << Joined(shell.Rig.Log);
    EXPECT_EQ(shell.Rig.Installer->AppPhase().Value(), AppPhase::Battle);
    // The scene's battle is the one matchmaking arranged, played by the duel's controllers.
    auto context = shell.Rig.Installer->MainContainer()->Resolve<Battle::Logic::BattleContext>();
    // Compares identity, not contents: the scene must resolve the very context object held by the
    // main container, not an equal copy.
    EXPECT_EQ(scene->Resolve<Battle::Logic::BattleContext>(), context);
    EXPECT_TRUE(context->IsBotFight);
    EXPECT_NE(scene->TryResolve<Battle::Controllers::DuelGameController>(), nullptr);
    EXPECT_NE(scene->TryResolve<Battle::Controllers::MessageGate>(), nullptr);

    // Once the player's seat announces itself, the offline room's master (this client) seats the
    // bot and starts the battle.
    auto ready = std::make_shared<Battle::Payloads::PlayerReadyData>();
    ready->PlayerId = 5;
    ready->Nick = "player 5";
    ready->PhotonUserId = "5";
    // Takes the first seat as the player's own. The co-op test has more seats to tell apart and
    // searches by user id.
    ready->Team = context->RoomInfo.Players[0].TeamId;
    ready->CastleLevel = 1;
    ready->Rating = 1000;
    ready->RatingMax = 1000;
    Streams::Raise(NetGlobalEvent::PlayerReady, ready);
    for (int i = 0; i < 120 && !started; ++i) shell.Rig.Frame();
    EXPECT_TRUE(started) << Joined(shell.Rig.Log);
}

// The shell's co-op battle scene draws the own placed units, the teammate's mirrored ones and
// the opponents' ghosts with the cards' unit views from the assets.
TEST(ShellBattleScene, ItsPlacementMirrorAndGhostsShowTheCardsUnitViews) {
    // The resource root belongs to the shared default instance, so a changed value would carry
    // over into later tests. Previous is read in the initializer list, before the body replaces
    // the root, and the destructor puts it back even when an assertion ends the test early.
    struct AssetsRoot {
        AssetsRoot() : Previous(::Platform::Engine::Resources::Default().Root()) {
            ::Platform::Engine::Resources::Default().SetRoot(CB_ASSETS_DIR);
        }
        ~AssetsRoot() { ::Platform::Engine::Resources::Default().SetRoot(Previous); }
        std::filesystem::path Previous;
    } assets;
    // Declared after assets, so the shell is torn down first, while the root still points to the
    // test assets.
    BattleShell shell;
    using namespace Data::Testing;
    auto store = shell.Rig.Installer->Container().Resolve<Data::Storage>();
    // Card 1 is the one card used throughout this test: the purchase looks it up, and both squad
    // updates name it in CardUnitId.
    store->AddFileBinary("cards", Encode(Rows({Obj({{"id", 1}, {"prefab", "Units/1"}})})));
    Streams::Raise(UiEvent::StartBotFight, Battle::Logic::FightMode::Coop);
    for (int i = 0; i < 30 && shell.BattleScene() == nullptr; ++i) shell.Rig.Frame();
    auto* scene = shell.BattleScene();
    ASSERT_NE(scene, nullptr) << Joined(shell.Rig.Log);
    auto context = scene->Resolve<Battle::Logic::BattleContext>();
    auto ready = std::make_shared<Battle::Payloads::PlayerReadyData>();
    ready->PlayerId = 5;
    ready->Nick = "player 5";
    ready->PhotonUserId = "5";
    for (const auto& seat : context->RoomInfo.Players) {
        // The comma makes both assignments part of the if. With no matching seat, Team and
        // CoopOrder would keep their defaults.
        if (seat.UserId == 5) ready->Team = seat.TeamId, ready->CoopOrder = seat.Order;
    }
    ready->CastleLevel = 1;
    ready->Rating = 1000;
    ready->RatingMax = 1000;
    Streams::Raise(NetGlobalEvent::PlayerReady, ready);
    auto teams = scene->Resolve<Battle::Logic::Teams>();
    // The teammate and the first opponent may appear in different frames, so the wait goes on
    // until both are set, for at most 120 frames.
    for (int i = 0; i < 120 && (teams->Teammate() == nullptr || teams->GetOpponents()[0] == nullptr); ++i) shell.Rig.Frame();
    ASSERT_NE(teams->Teammate(), nullptr) << Joined(shell.Rig.Log);
    ASSERT_NE(teams->GetOpponents()[0], nullptr);
    const ServerData::Cards* card = store->Cards()->Find(1);
    ASSERT_NE(card, nullptr);

    // An own purchase.
    Battle::Controllers::BuyCardUnitInfo buy;
    buy.Card = card;
    // The first value, 9901, comes back as the placed unit's UniqId, which is how the search below
    // finds it.
    buy.ShopCard = {9901, 1, 0};
    buy.Coords = Battle::Logic::Coords(0, 0);
    Streams::Raise(UiEvent::BuyCardUnit, buy);
    const auto& squad = scene->Resolve<Battle::Logic::BattleManager>()->Squad;
    // No frame runs between raising the purchase and this search, so the unit must join the squad
    // during the Raise call itself.
    const auto own = std::find_if(squad.begin(), squad.end(), [](const auto* unit) { return unit->UniqId == 9901; });
    ASSERT_NE(own, squad.end());
    EXPECT_NE((*own)->View, nullptr);

    // Builds an update with a single unit, using the same owner id for the update and for the
    // unit. The distinct ids 9901, 9902 and 9903 keep the own, mirrored and ghost units apart.
    const auto squadOf = [](std::int32_t owner, std::int32_t uniqId) {
        Battle::Payloads::SquadUnitInfo unit;
        unit.UniqId = uniqId;
        unit.CardUnitId = 1;
        unit.OwnerId = owner;
        unit.Coords = Battle::Logic::Coords(2, 2);
        return Battle::Payloads::SquadUpdateData::Create(owner, 0, {unit});
    };
    const std::int32_t mate = teams->Teammate()->PlayerId;
    const std::int32_t opponent = teams->GetOpponents()[0]->PlayerId;
    // Both updates use the same event. The owner id alone decides whether the unit is expected in
    // the teammate's mirror or among the opponents' ghosts.
    Streams::RaiseLocal(NetGlobalEvent::SquadUpdate, squadOf(mate, 9902));
    Streams::RaiseLocal(NetGlobalEvent::SquadUpdate, squadOf(opponent, 9903));
    shell.Rig.Frame();
    const auto& mirror = scene->Resolve<Battle::Controllers::SquadTeammateController>()->TeammateSquad();
    const auto mirrored = std::find_if(mirror.begin(), mirror.end(), [](const auto* unit) { return unit->UniqId == 9902; });
    ASSERT_NE(mirrored, mirror.end());
    EXPECT_NE((*mirrored)->View, nullptr);

    // The ghosts of the first fight's start show from the next preparation on.
    Streams::Raise(UiEvent::PlayOpponentFadeOut, 0.0F);
    Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Battle::Payloads::PlayerStartRoundData::Create(5, 1, false, {}));
    shell.Rig.Frame();
    const auto& ghosts = scene->Resolve<Battle::Controllers::OpponentSquadController>()->Snapshot();
    // The snapshot is optional, and the lines below dereference it, so the test must stop here
    // when it is empty.
    ASSERT_TRUE(ghosts.has_value());
    const auto ghost = std::find_if(ghosts->begin(), ghosts->end(), [](const auto& unit) { return unit->Info.UniqId == 9903; });
    ASSERT_NE(ghost, ghosts->end());
    EXPECT_NE((*ghost)->View, nullptr);
}

// Loads the scene directly and never raises StartBotFight, so matchmaking has arranged nothing for
// it to play.
TEST(ShellBattleScene, ALoadWithNoBattleArrangedLeavesTheSceneEmptyWithAnError) {
    BattleShell shell;
    ::Platform::Engine::SceneManager& scenes = shell.Rig.Driver->Scenes();
    scenes.LoadScene("CoreGameplay");
    shell.Rig.Frame();
    EXPECT_EQ(shell.Rig.Scene(), "CoreGameplay");
    // With the check above, this shows that the scene itself did load and that only its battle
    // container is absent.
    EXPECT_EQ(shell.BattleScene(), nullptr);
    // The two adjacent literals form one string, which must appear whole within a single log
    // entry, since Joined separates entries with newlines.
    EXPECT_NE(Joined(shell.Rig.Log).find("#app# CoreGameplay loaded with no battle to play: no battle to load: none was "
                                         "arranged: the scene stays empty"),
              std::string::npos);
}

}  // namespace
}  // namespace ORV::Project
