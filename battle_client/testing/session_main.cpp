/*
 * Builds a session client's main container from the given parts: a new profile at castle level 1,
 * the clocks over the relay client, the bindings, then InstallSessionMain and Initialize.
 */
#include "battle_client/testing/session_main.h"

#include "battle_client/matching/install_session_main.h"
#include "core/env/app_context.h"
#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "platform/di/di_container.h"
#include "platform/relay/relay_room_client.h"

namespace ORV::Battle::Controllers::Testing {

namespace {
class NoTutorial final : public ITutorialPhases {
public:
    // Null for each index, so no phase has a configuration.
    std::shared_ptr<const ORV::Data::TutorialPhaseConf> PhaseAt(int) const override { return nullptr; }
};
}  // namespace

SessionMain::SessionMain(const SessionMainParts& parts)
    : User(std::make_shared<ORV::Data::UserInfo>()), App(std::make_shared<ORV::Project::AppContext>()) {
    User->SetStorage(parts.Store.get());
    User->Id.SetValue(parts.UserId);
    User->CastleLevel.SetValue(1);
    // The battle clock is built over this object and `RealTime`, so it has to come first.
    ServerTime = std::make_unique<RelayServerTime>(*parts.Relay);
    Time = std::make_shared<Managers::BattleTimeManager>(*ServerTime, RealTime);
    Main = std::make_unique<Platform::DI::DiContainer>();
    auto& main = *Main;
    main.BindInstance(parts.Store);
    main.BindInstance(User);
    main.BindInstance(App);
    main.BindInstance(parts.Settings);
    main.BindInstance(parts.Tweaks);
    main.BindInstance<Platform::Relay::IRoomClient>(parts.Relay);
    main.BindInstance(Time);
    SessionSeams seams;
    seams.Tutorial = std::make_shared<NoTutorial>();
    // Points into this object, which therefore has to outlive the container's use of it.
    seams.LocalRandom = &Local;
    InstallSessionMain(main, seams);
    main.Initialize();
}

// The destructor does not call this; the owner has to, while the client's context is entered.
void SessionMain::Dispose() {
    if (Main) Main->Dispose();
}

SessionMain::~SessionMain() = default;

}  // namespace ORV::Battle::Controllers::Testing
