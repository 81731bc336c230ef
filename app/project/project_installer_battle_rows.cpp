// The project installer's rows of the battle clock and the settings: the profiler, the battle
// clock and contexts on it, event-server connections, the developer switches, the first settings
// assets and the developer rows the flavour allows.
#include "app/project/project_installer.h"

#include <string>
#include <utility>

#include "app/input/gestures_controller.h"
#include "app/project/battle_context_factory.h"
#include "app/seams/watch_list.h"
#include "battle/time/battle_time_manager.h"
#include "core/facts/db.h"
#include "core/sound/sound_settings.h"
#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "data/tutorial/tutorial_settings.h"
#include "net/esrv/esrv_connection.h"
#include "platform/relay/room_client.h"
// Last: its enumeration Platform hides the namespace of that name for what follows in ORV::Project.
#include "core/env/build_config.h"

namespace ORV::Project {
namespace {

using ::Platform::DI::DiContainer;

// The relay room's server timestamp for the battle clock; 0 without a room client.
class RoomServerTime final : public Battle::Managers::IRelayServerTime {
public:
    explicit RoomServerTime(::Platform::Relay::IRoomClient* room) : _room(room) {}
    std::int32_t ServerTimestamp() const override { return _room != nullptr ? _room->ServerTimestamp() : 0; }

private:
    ::Platform::Relay::IRoomClient* _room;
};

template <class T>
std::shared_ptr<T> FirstFact() {
    auto fact = Facts::DB::GetFirst<T>();
    return fact ? fact : std::make_shared<T>();
}

}  // namespace

void ProjectInstaller::BindBattleRows(DiContainer& container) {
    ::Platform::Engine::Preferences& preferences = *_environment.Preferences;

    // 18. The profiler's process timer.
    if (_setup.Developer.ProfilingController) _setup.Developer.ProfilingController(container);
    // 19. The gestures.
    container.BindSingle<GesturesController>([](DiContainer&) { return std::make_shared<GesturesController>(); },
                                             ::Platform::DI::Laziness::NonLazy);
    // 20. The battle clock; 21. battle contexts on it; 22. event-server connections.
    container.BindSingle<Battle::Managers::IRelayServerTime>(
        [this](DiContainer&) { return std::make_shared<RoomServerTime>(_environment.Relay); });
    container.BindSingle<Battle::Managers::IRealTime>([](DiContainer&) { return std::make_shared<Battle::Managers::EngineRealTime>(); });
    container.BindSingle<Battle::Managers::BattleTimeManager>([](DiContainer& c) {
        return std::make_shared<Battle::Managers::BattleTimeManager>(*c.Resolve<Battle::Managers::IRelayServerTime>(),
                                                                     *c.Resolve<Battle::Managers::IRealTime>());
    });
    container.BindSingle<BattleContextFactory>(
        [](DiContainer& c) { return std::make_shared<BattleContextFactory>(c.Resolve<Battle::Managers::BattleTimeManager>()); });
    container.BindSingle<Loader::EsrvConnection::Factory>([this, &preferences](DiContainer&) {
        Loader::EsrvEnvironment esrv;
        esrv.MainThread = _mainThread;
        esrv.Preferences = &preferences;
        esrv.Curl = _curl.get();
        esrv.Logger = _logger.get();
        esrv.Watch = [](const std::string& name, const std::string& value) { IWatchList::Publish(name, value); };
        return std::make_shared<Loader::EsrvConnection::Factory>(std::move(esrv));
    });
    // 23. The developer switches; 24.-26. the first settings assets of their kinds.
    container.BindInstance<Data::Tweaks>(Data::Tweaks::Instance());
    container.BindInstance<Data::BattleSettings>(FirstFact<Data::BattleSettings>());
    container.BindInstance<Sound::SoundSettings>(FirstFact<Sound::SoundSettings>());
    container.BindInstance<Data::TutorialSettings>(FirstFact<Data::TutorialSettings>());
    // 27. Outside store builds only; 28. only when the flavour asks for UI automation.
    const bool storeBuild = _environment.StoreBuild.value_or(BuildConfig::IsStoreBuild());
    if (!storeBuild && _setup.Developer.DebugController) _setup.Developer.DebugController(container);
    if (_environment.EnableUiAutomation && _setup.Developer.UiAutomationAgent) _setup.Developer.UiAutomationAgent(container);
}

}  // namespace ORV::Project
