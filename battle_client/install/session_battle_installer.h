#pragma once
// The battle scene of a session: the battle's own bindings, then the player controller, the
// game controller of the fight mode (bound as IGameController), the battle's fight-finish guard,
// the shared state and connection controllers, the message gate and, where the container
// reaches a profile and a content store (the main context's, or the scene's own), the client
// controller, then the battle's pointer input and the squad placement, the opponents' ghosts,
// the mobs' long press and, in co-op, the teammate's mirror with its hand ("TeammateShop") and
// its card panel ("TeammateDeck"); a tween player the scene steps (unless one is bound) and the
// generator of tapped cards' cells. The shell registers the "CoreGameplay" scene with a builder
// that calls Install; tests and tools call it themselves.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/install/battle_installer.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/relay_room_player.h"
#include "platform/di/di_container.h"
#include "platform/random/generator.h"

namespace Platform::Relay {
class IRoomClient;
}  // namespace Platform::Relay
namespace Modules::UI {
class ScreenInstaller;
}  // namespace Modules::UI

namespace ORV::Data {
class TutorialPhaseConf;
}
namespace ORV::Battle::Views {
struct CameraState;
struct PlacementViewsSetup;
}
namespace ORV::Battle::Managers {
class OpponentAnimationManager;
}

namespace ORV::Battle::Logic {
class BattleManager;
class FightResultsManager;
class MobsManager;
class PlayerFactory;
class StatisticManager;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers {

struct SessionBattleSetup {
    BattleSceneSetup Battle{};
    // The battle's players and seating, built by the caller from its content.
    std::shared_ptr<Logic::BattleManager> Manager{};
    std::shared_ptr<Logic::Teams> Teams{};
    // The factory the teams make their players with, which outlives the scene: the installer gives
    // its bot seats behaviours over the scene (only the master activates them). None: bots idle.
    Logic::PlayerFactory* Players = nullptr;
    // The client's own generator (the shops the master draws); it outlives the scene.
    Platform::Random::Generator* Engine = nullptr;
    // The generator the HUD draws a tapped card's cell from, local to this client and outliving
    // the scene; none: the scene's own, seeded from the own player's id. Never the battle's: a
    // local draw must not move the room-seeded sequence every client shares.
    Platform::Random::Generator* Placement = nullptr;
    std::shared_ptr<Logic::MobsManager> Mobs{};
    std::shared_ptr<Logic::StatisticManager> Statistics{};
    std::shared_ptr<Logic::FightResultsManager> Results{};
    std::int32_t SelfId = 0;
    std::int32_t DeckIndex = 0;
    std::int32_t WinRoundsCount = 0;
    bool StoreBuild = true;
    // The developer switch; honoured only when StoreBuild is false.
    bool BreakOpponentStartRound = false;
    // The relay room: this client is its master, the master's actor, an actor's user id, the
    // room's players.
    std::function<bool()> IsRelayMaster{};
    std::function<int()> MasterActor{};
    std::function<std::string(int actor)> UserIdOf{};
    std::function<std::vector<Logic::RelayRoomPlayer>()> RelayPlayers{};
    std::function<std::vector<Payloads::MobData>()> GenerateMobs{};
    // The battle's screen list (Views::Screens::LoadBattleScreens): the scene gets a canvas and a
    // screen manager over it. Null: no screen manager (a caller that stands in for the screens).
    std::shared_ptr<Modules::UI::ScreenInstaller> Screens{};
    // The local relay player's user id, as the client announces itself.
    std::function<std::string()> RelayUserId{};
    // Scenes without screens (tests and tools): the intro ends at once, as a skipped one does.
    bool SkipIntro = false;
    // The tutorial phase of a tutorial fight, else none.
    std::shared_ptr<const ORV::Data::TutorialPhaseConf> TutorialPhase{};
    // The shared state's limits and the link's pings: GameSettings' collapse limit and master
    // ping interval, real time since start-up in seconds (absent: the engine's), the relay
    // being online in a room, its round trip in ms, and the focus-loss notification's text.
    std::int32_t BattleCollapseLimit = 0;
    float MasterPingInterval = 1.0f;
    std::function<double()> RealTime{};
    std::function<bool()> IsRelayOnlineInRoom{};
    std::function<int()> RelayRoundTripMs{};
    std::function<std::string(std::int32_t limit, std::int32_t left)> CollapseText{};
    // The battlefield's camera, through which touches reach the field; none: screen points are
    // world points. The squad placement is bound where the scene has a grid.
    std::shared_ptr<const Views::CameraState> Camera{};
    // The placement's unit views (their templates, lengths, effect pool and tween player); none:
    // the placement shows no views.
    std::shared_ptr<const Views::PlacementViewsSetup> PlacementViews{};
    // The opponents' reveal the scene's loop plays at each fight start (the loop views'), which
    // outlives the scene; none: no reveal. Its length counts in the fight and in the shared
    // state's fight timer, the HUD's clock shows the fight without it and holds while it plays,
    // and the game controllers clear it at each round's start and end.
    Managers::OpponentAnimationManager* Reveal = nullptr;
};

// Sets the setup's room queries to ask `relay`'s current room, every player in it being one of the
// battle's; the relay outlives the battle.
void AskRelayRoom(SessionBattleSetup& setup, Platform::Relay::IRoomClient& relay);

class SessionBattleInstaller {
public:
    // Throws as BattleInstaller::Install does, and std::invalid_argument without the manager,
    // the teams or the generator.
    static void Install(Platform::DI::DiContainer& container, const SessionBattleSetup& setup);
};

}  // namespace ORV::Battle::Controllers
