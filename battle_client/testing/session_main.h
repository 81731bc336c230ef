#pragma once
// A session client's main context as the shell builds it after the event-server login: the
// profile, the app context, the content store and designer facts given, the relay client, the
// battle clock over the relay's server time and the session's main bindings (InstallSessionMain,
// no tutorial). Made inside the client's context; the owner ticks the container and `Time`.

#include <cstdint>
#include <memory>

#include "battle/time/battle_time_manager.h"
#include "battle_client/matching/relay_server_time.h"
#include "platform/random/generator.h"

namespace Platform::DI {
class DiContainer;
}
namespace Platform::Relay {
class RelayRoomClient;
}
namespace ORV::Data {
class BattleSettings;
class Storage;
class Tweaks;
class UserInfo;
}  // namespace ORV::Data
namespace ORV::Project {
class AppContext;
}

namespace ORV::Battle::Controllers::Testing {

struct SessionMainParts {
    std::shared_ptr<ORV::Data::Storage> Store;
    std::shared_ptr<ORV::Data::BattleSettings> Settings;
    std::shared_ptr<ORV::Data::Tweaks> Tweaks;
    std::shared_ptr<Platform::Relay::RelayRoomClient> Relay;
    // The profile's event-server id (the relay user id is its decimal text).
    std::int32_t UserId = 0;
};

class SessionMain {
public:
    // Binds and initialises the main context.
    explicit SessionMain(const SessionMainParts& parts);
    ~SessionMain();
    SessionMain(const SessionMain&) = delete;
    SessionMain& operator=(const SessionMain&) = delete;

    // Disposes the main context (in the client's context, before the relay client goes).
    void Dispose();

    std::shared_ptr<ORV::Data::UserInfo> User;
    std::shared_ptr<ORV::Project::AppContext> App;
    std::unique_ptr<RelayServerTime> ServerTime;
    Managers::EngineRealTime RealTime;
    std::shared_ptr<Managers::BattleTimeManager> Time;
    // The client's own draws (offline room seeds, co-op bot nicks).
    Platform::Random::Generator Local{3};
    std::unique_ptr<Platform::DI::DiContainer> Main;
};

}  // namespace ORV::Battle::Controllers::Testing
