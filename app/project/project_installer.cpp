#include "app/project/project_installer.h"

// First: these headers name ::Platform from inside ORV::Project, which BuildConfig's enumeration
// Platform would hide.
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_type_ext.h"

#include <stdexcept>
#include <utility>

#include "app/esrv/esrv_controller.h"
#include "app/profile/esrv_user_info_controller.h"
#include "app/project/battle_context_factory.h"
#include "app/seams/watch_list.h"
#include "app/project/project_controller.h"
#include "app/publisher/kvad_manager.h"
#include "app/publisher/support_manager.h"
#include "app/scenes/project_scenes.h"
#include "app/tutorial/tutorial_manager.h"
#include "app/tutorial/tutorial_phases_view.h"
#include "battle_client/install/core_gameplay_scene.h"
#include "battle_client/matching/install_session_main.h"
#include "battle/stats/metric_utils.h"
#include "battle/time/battle_time_manager.h"
#include "battle_client/network/custom_photon_types_provider.h"
#include "core/env/formula_manager.h"
#include "core/events/streams_controller.h"
#include "core/facts/db.h"
#include "core/seams/project_app_context.h"
#include "core/seams/session_view.h"
#include "core/seams/user_profile.h"
#include "core/sound/sound_settings.h"
#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "core/utils/platform_utils.h"
#include "data/profile/prefs_data_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/app_settings.h"
#include "data/tables/game_settings.h"
#include "data/tables/card_tables.h"
#include "net/api/auth.h"
#include "net/api/logger.h"
#include "net/api/session_manager.h"
#include "net/commands/account_commands.h"
#include "net/dispatch/do_on_main_thread.h"
#include "net/esrv/esrv_connection.h"
#include "net/esrv/esrv_manager.h"
#include "net/esrv/profile_requests_binder.h"
#include "net/http/curl_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log.h"
#include "platform/publisher/publisher_sdk.h"
#include "platform/relay/room_client.h"
// Last: its enumeration Platform hides the namespace of that name for what follows in ORV::Project.
#include "core/env/build_config.h"

namespace ORV::Project {
namespace {

using ::Platform::DI::DiContainer;
using ::Platform::DI::Laziness;

template <class T>
std::shared_ptr<T> Unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

// What the UI reads of the profile and of the session.
class UserProfileView final : public IUserProfile {
public:
    explicit UserProfileView(std::shared_ptr<Data::UserInfo> user) : _user(std::move(user)) {}
    ::Platform::Reactive::ReactiveProperty<std::int32_t>& Id() override { return _user->Id; }

private:
    std::shared_ptr<Data::UserInfo> _user;
};

class SessionView final : public ISessionView {
public:
    explicit SessionView(std::shared_ptr<ServerApi::SessionManager> sessions) : _sessions(std::move(sessions)) {}
    std::optional<std::string> EventServerHost() const override {
        const auto& session = _sessions->Session();
        if (!session || session->Esrv.Host.empty()) return std::nullopt;
        return session->Esrv.Host;
    }

private:
    std::shared_ptr<ServerApi::SessionManager> _sessions;
};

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

// The container binds mutable types only; what it hands out is still read-only content.
template <class Row>
void RebindRow(DiContainer& container, Data::Storage& storage, const char* name) {
    auto row = storage.ShareSingle<Row>();
    if (!row) {
        ::Platform::Log::Error(std::string("#app# BindStorage: the content has no ") + name + ": its binding is left as it was");
        return;
    }
    container.RebindInstance<Row>(std::const_pointer_cast<Row>(row));
}

}  // namespace

ProjectInstaller::ProjectInstaller(ProjectEnvironment environment, ProjectSetup setup)
    : _environment(std::move(environment)), _setup(std::move(setup)) {
    if (_environment.Driver == nullptr || _environment.Clock == nullptr || _environment.Preferences == nullptr)
        throw std::invalid_argument("ProjectInstaller needs the frame driver, the clock and the preferences");
}

ProjectInstaller::~ProjectInstaller() {
    if (_mainContainer) _mainContainer->Dispose();
    if (_container != nullptr && _environment.Relay != nullptr) _environment.Relay->SetSceneLoader(nullptr);
    auto& seams = Battle::Logic::MetricUtils::Seams();
    seams.SendTutorialStep = nullptr;
    seams.AddMetric = nullptr;
}

DiContainer& ProjectInstaller::Container() const {
    if (_container == nullptr) throw std::logic_error("the project container is not installed yet");
    return *_container;
}

void ProjectInstaller::StaticInit(DiContainer& container) {
    // 1. The facts database.
    Facts::DB::Init();
    // 2. The debug console's commands, in every build.
    if (_setup.RegisterConsoleCommands) _setup.RegisterConsoleCommands(container);
    // 3. The scripted UI test runner keeps the project container.
    if (_setup.GiveTestRunnerContainer) _setup.GiveTestRunnerContainer(container);
    // 4. The battle payload types with the relay client.
    if (_environment.Relay != nullptr) {
        Battle::Controllers::CustomPhotonTypesProvider::Register(*_environment.Relay);
    } else {
        ::Platform::Log::Warning("#app# no relay client: the battle payload types are not registered");
    }
    // 5., 6. The screen never sleeps; 60 frames per second.
    ::Platform::Engine::Application::SetNeverSleep(true);
    ::Platform::Engine::Application::SetTargetFrameRate(60);
    // 7. The main-thread dispatcher exists from here on.
    auto* dispatcher = Network::DoOnMainThread::Instance();
    if (dispatcher == nullptr) throw std::logic_error("the main-thread dispatcher can't be made: the application is quitting");
    dispatcher->Init();
    // 8. The HTTP client: libcurl's global set-up and the bundle its peers are checked against.
    ServerSide::CurlUtils::GlobalInit();
    ServerSide::TransferSettings transfer;
    if (!_environment.CertificateBundle.empty())
        transfer.CaInfo = ServerSide::CurlUtils::InstallCertificateBundle(_environment.CertificateBundle, _environment.DataDir);
    _curl = std::make_unique<ServerSide::CurlUtils>(dispatcher->Queue(), std::move(transfer));
    _mainThread = dispatcher->Queue();
    ::Platform::Log::Info("#app# static set-up done");
}

void ProjectInstaller::InstallBindings(DiContainer& container) {
    _container = &container;
    StaticInit(container);

    _auth = std::make_unique<Loader::Auth>();
    _auth->AuthUrl = Loader::Auth::ResolveAuthUrl(_environment.Arguments, _environment.BuildSettingsAuthUrl);
    _logger = std::make_unique<ServerApi::Logger>();
    _waiting.Open = [] { Modules::UI::ScreenTypeExt::Open(Modules::UI::ScreenType::Waiting); };
    _waiting.Close = [] { Modules::UI::ScreenTypeExt::Close(Modules::UI::ScreenType::Waiting); };

    auto& scenes = _environment.Driver->Scenes();
    const ::Platform::IClock& clock = *_environment.Clock;
    ::Platform::Engine::Preferences& preferences = *_environment.Preferences;

    // 1. The installer itself; 2. the project container.
    container.BindInstance<ProjectInstaller>(Unowned(this));
    container.BindInstance<ProjectContainer>(std::make_shared<ProjectContainer>(ProjectContainer{&container}));
    // 3. The profile, also as what the UI reads of it, and its server requests.
    container.BindInstance<Data::IProfileRequests>(std::make_shared<Loader::ProfileRequestsBinder>());
    container.BindSingle<Data::UserInfo>([&preferences](DiContainer& c) {
        auto user = std::make_shared<Data::UserInfo>();
        user->SetRequests(c.Resolve<Data::IProfileRequests>().get());
        // The local preferences stored by an earlier run, and where they are saved.
        auto prefs = std::make_shared<Data::PrefsDataStore>(preferences);
        user->Initialize(prefs.get(), Project::Utils::GetSystemLanguageCode());
        user->SetPrefsStore(std::move(prefs));
        return user;
    });
    container.BindSingle<IUserProfile>([](DiContainer& c) { return std::make_shared<UserProfileView>(c.Resolve<Data::UserInfo>()); });
    // 4. Formulas; 5. the tutorial; 6. the app context, reachable outside the containers too.
    container.BindSingle<FormulaManager>([](DiContainer&) { return std::make_shared<FormulaManager>(); });
    container.BindSingle<TutorialManager>(
        [](DiContainer& c) { return std::make_shared<TutorialManager>(c.Resolve<Data::TutorialSettings>()); });
    auto appContext = std::make_shared<AppContext>();
    container.BindInstance<AppContext>(appContext);
    ProjectAppContext::Install(appContext);
    // 7. The publisher's support widget, made at start-up; 8. its SDK glue, made when the loader
    // first asks for it.
    container.BindSingle<Tools::KVAD::SupportManager>([](DiContainer&) { return std::make_shared<Tools::KVAD::SupportManager>(); },
                                                      Laziness::NonLazy);
    container.BindSingle<Tools::KVAD::KvadManager>(
        [this](DiContainer&) { return Tools::KVAD::KvadManager::FromBuildSettings(StoreBuild()); });
    // 9. The session; 10. the event-server session, over the connection factory of row 22.
    container.BindSingle<ServerApi::SessionManager>([this](DiContainer&) { return std::make_shared<ServerApi::SessionManager>(*_auth); });
    container.BindSingle<ISessionView>(
        [](DiContainer& c) { return std::make_shared<SessionView>(c.Resolve<ServerApi::SessionManager>()); });
    container.BindSingle<Loader::EsrvManager>([this, &clock, &preferences](DiContainer& c) {
        return std::make_shared<Loader::EsrvManager>(*c.Resolve<Loader::EsrvConnection::Factory>(), clock, preferences, &_waiting);
    });
    // 11. The debug console host.
    if (_setup.Developer.ConsoleHost) _setup.Developer.ConsoleHost(container);
    // 12., 13. (the store bank and payments) come with payments.
    // 14. The event-server controller; 15. the hub's pump; 16. the profile push reader;
    // 17. the scene changes.
    container.BindSingle<EsrvController>(
        [](DiContainer& c) { return std::make_shared<EsrvController>(c.Resolve<Loader::EsrvManager>()); }, Laziness::NonLazy);
    container.BindSingle<Modules::Streams::Core::StreamsController>(
        [&clock](DiContainer&) { return std::make_shared<Modules::Streams::Core::StreamsController>(clock); }, Laziness::NonLazy);
    container.BindSingle<EsrvUserInfoController>(
        [](DiContainer& c) { return std::make_shared<EsrvUserInfoController>(c.Resolve<Data::UserInfo>()); }, Laziness::NonLazy);
    container.BindSingle<ProjectController>(
        [this, &scenes](DiContainer& c) {
            ProjectController::CoreGameplayLoad roomWide;
            if (auto* relay = _environment.Relay) {
                // The room's master asks the relay; the relay has every client of the room load it.
                roomWide = [relay] {
                    if (relay->IsMasterClient()) relay->LoadLevel(std::string(Battle::Controllers::CoreGameplaySceneName));
                };
            }
            return std::make_shared<ProjectController>(scenes, c.Resolve<AppContext>(), std::move(roomWide));
        },
        Laziness::NonLazy);
    // 18. The profiler's process timer.
    if (_setup.Developer.ProfilingController) _setup.Developer.ProfilingController(container);
    // 19. (gestures) come with the gesture controller.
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

    BindLowerLayerSeams(container);
    if (auto* relay = _environment.Relay) {
        relay->SetSceneLoader([&scenes](const std::string& scene) { scenes.LoadScene(scene); });
    }
    ProjectScenes projectScenes;
    projectScenes.App = appContext;
    projectScenes.Parent = [this]() -> DiContainer* { return _mainContainer ? _mainContainer.get() : _container; };
    projectScenes.ProjectParent = [this]() -> DiContainer* { return _container; };
    projectScenes.LoaderInstaller = _setup.LoaderScene;
    projectScenes.BaseInstaller = _setup.BaseScene;
    projectScenes.BattleSetup = _setup.BattleSetup;
    RegisterProjectScenes(scenes, std::move(projectScenes));
}

void ProjectInstaller::BindLowerLayerSeams(DiContainer& container) {
    // The process's relay client, for the battle session's main-context bindings.
    if (_environment.Relay != nullptr) container.BindInstance<::Platform::Relay::IRoomClient>(Unowned(_environment.Relay));
    // The battle's tutorial steps become the server's step command.
    Battle::Logic::MetricUtils::Seams().SendTutorialStep = [](const std::string& eventName) {
        std::make_shared<Modules::ServerConnection::Commands::TutorialStepCompleteCommand>(eventName)->Send();
    };
    // Metrics go to the publisher SDK's.
    Battle::Logic::MetricUtils::Seams().AddMetric = [](const std::string& code, std::int64_t value, std::int32_t level,
                                                       std::int32_t objectId) {
        ::Platform::Publisher::PublisherSdk::Instance().AddMetric(code, value, level, objectId);
    };
}

void ProjectInstaller::BindStorage(std::shared_ptr<Data::Storage> storage) {
    if (!storage) throw std::invalid_argument("BindStorage needs a store");
    DiContainer& container = Container();
    // 1. The rating-ordered league list is rebuilt from the new content.
    storage->PrepareSpecialContent();
    // 2. The push reader; 3. the profile.
    container.Resolve<EsrvUserInfoController>()->SetStorage(storage);
    container.Resolve<Data::UserInfo>()->SetStorage(storage.get());
    // 4., 5. (payments, gestures) come with their controllers.
    // 6. Formulas; 7. the tutorial.
    container.Resolve<FormulaManager>()->SetStorage(storage);
    container.Resolve<TutorialManager>()->SetStorage(storage);
    // 8. The store; 9. its single rows.
    container.RebindInstance<Data::Storage>(storage);
    container.RebindInstance<Data::IStorage>(storage);
    RebindRow<ServerData::Settings>(container, *storage, "Settings");
    RebindRow<ServerData::GameSettings>(container, *storage, "GameSettings");
    RebindRow<ServerData::CardUnitSettings>(container, *storage, "CardUnitSettings");
}

void ProjectInstaller::BindUserInfoDependencies() {
    DiContainer& container = Container();
    if (_mainContainer) {
        // Its services' subscriptions end here, before the new context subscribes.
        _mainContainer->Dispose();
        _mainContainer.reset();
    }
    auto main = std::make_unique<DiContainer>(&container);
    // The battle session's part of the main context: matchmaking and the relay rooms.
    if (_environment.Relay != nullptr) {
        Battle::Controllers::SessionSeams seams;
        seams.Tutorial = std::make_shared<TutorialPhasesView>(container.Resolve<TutorialManager>());
        Battle::Controllers::InstallSessionMain(*main, seams);
    }
    if (_setup.MainInstaller) _setup.MainInstaller(*main);
    main->Initialize();
    _mainContainer = std::move(main);
}

bool ProjectInstaller::StoreBuild() const { return _environment.StoreBuild.value_or(BuildConfig::IsStoreBuild()); }

bool ProjectInstaller::HasStorageBinding() const { return _container != nullptr && _container->HasBinding<Data::Storage>(); }

::Platform::Reactive::ReactiveProperty<Project::AppPhase>& ProjectInstaller::AppPhase() {
    return Container().Resolve<AppContext>()->AppPhase;
}

}  // namespace ORV::Project
