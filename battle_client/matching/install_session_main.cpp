/*
 * Registers the matching services as singles whose factories fetch what they need from the
 * container. MatchingController's factory resolves managers that are bound after it, so the
 * factories must not run until all the bindings are in place. The two room managers are built on
 * the same relay client, battle clock and gate. Most dependencies are handed over as plain
 * references, so the container has to outlive the services' use of them.
 */
#include "battle_client/matching/install_session_main.h"

#include <stdexcept>

#include "battle/time/battle_time_manager.h"
#include "battle_client/gate/room_event_gate.h"
#include "battle_client/matching/coop_photon_manager.h"
#include "battle_client/matching/duel_photon_manager.h"
#include "battle_client/matching/matching_controller.h"
#include "battle_client/matching/photon_regions_manager.h"
#include "core/env/app_context.h"
#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/game_settings.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/random/random.h"
#include "platform/relay/room_client.h"

namespace ORV::Battle::Controllers {

using Platform::DI::DiContainer;
using Platform::DI::Laziness;

void InstallSessionMain(DiContainer& container, const SessionSeams& seams) {
    // The controller's factory dereferences Tutorial, so a missing one is reported at installation
    // and not when the controller is built.
    if (!seams.Tutorial) throw std::invalid_argument("InstallSessionMain: no tutorial phases");
    // Shared by both room managers' factories. GameSettings is passed on as a pointer because it
    // may be null, which the managers check for; the rest are references.
    auto deps = [](DiContainer& c) {
        return RoomManagerDeps{*c.Resolve<Platform::Relay::IRoomClient>(), *c.Resolve<ORV::Data::UserInfo>(),
                               c.Resolve<ORV::Data::Storage>()->GameSettings(),
                               *c.Resolve<Managers::BattleTimeManager>(), *c.Resolve<RoomEventGate>()};
    };
    // The gate asks for the master's actor number through this callback, which reads the current
    // room on every call and so follows a change of master. It is not marked NonLazy, but building
    // either room manager resolves it.
    container.BindSingle<RoomEventGate>([](DiContainer& c) {
        auto relay = c.Resolve<Platform::Relay::IRoomClient>();
        return std::make_shared<RoomEventGate>([relay] {
            if (const auto room = relay->CurrentRoom()) {
                for (const auto& player : room->Players) {
                    if (player.IsMasterClient) return player.ActorNumber;
                }
            }
            // 0 stands for no room or no player marked as master. The lambda's return type is
            // deduced, so this literal must keep the same type as ActorNumber.
            return 0;
        });
    });
    // The seams are captured by value because the factory may run after the caller's object is
    // gone. What their pointers refer to must still be alive then.
    container.BindSingle<MatchingController>(
        [seams](DiContainer& c) {
            Platform::Random::Generator& local = seams.LocalRandom != nullptr ? *seams.LocalRandom : Platform::Random::Random::Global();
            auto relay = c.Resolve<Platform::Relay::IRoomClient>();
            // The fields are filled by position, so this order must follow the declaration of
            // MatchingDeps.
            MatchingDeps deps{*c.Resolve<ORV::Data::UserInfo>(),
                              *c.Resolve<DuelPhotonManager>(),
                              *c.Resolve<CoopPhotonManager>(),
                              *c.Resolve<PhotonRegionsManager>(),
                              c,
                              *seams.Tutorial,
                              *c.Resolve<ORV::Data::Storage>(),
                              *c.Resolve<ORV::Project::AppContext>(),
                              *c.Resolve<ORV::Data::BattleSettings>(),
                              *c.Resolve<ORV::Data::Tweaks>(),
                              *c.Resolve<Managers::BattleTimeManager>(),
                              *relay,
                              local,
                              [] {
                                  // The scene name is looked up at each call, and is empty while
                                  // no frame driver exists.
                                  auto* driver = Platform::Engine::FrameDriver::Current();
                                  return driver != nullptr ? driver->Scenes().ActiveScene().Name() : std::string();
                              }};
            return std::make_shared<MatchingController>(std::move(deps));
        },
        Laziness::NonLazy);
    // deps captures nothing, so the copy kept in each factory refers to no local of this function.
    container.BindSingle<DuelPhotonManager>([deps](DiContainer& c) { return std::make_shared<DuelPhotonManager>(deps(c)); },
                                            Laziness::NonLazy);
    container.BindSingle<CoopPhotonManager>([deps](DiContainer& c) { return std::make_shared<CoopPhotonManager>(deps(c)); },
                                            Laziness::NonLazy);
    container.BindSingle<PhotonRegionsManager>(
        [](DiContainer& c) {
            return std::make_shared<PhotonRegionsManager>(*c.Resolve<Platform::Relay::IRoomClient>(),
                                                          *c.Resolve<ORV::Data::UserInfo>(),
                                                          *c.Resolve<ORV::Project::AppContext>(),
                                                          *c.Resolve<ORV::Data::Tweaks>());
        },
        Laziness::NonLazy);
}

}  // namespace ORV::Battle::Controllers
