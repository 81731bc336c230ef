#include "app/project/project_installer.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "app/input/gestures_controller.h"
#include "app/payments/payments_controller.h"
#include "app/profile/esrv_user_info_controller.h"
#include "app/scenes/project_scenes.h"
#include "app/social/facebook_utils.h"
#include "app/tutorial/tutorial_manager.h"
#include "app/tutorial/tutorial_phases_view.h"
#include "battle_client/matching/install_session_main.h"
#include "battle/stats/metric_utils.h"
#include "battle_client/network/custom_photon_types_provider.h"
#include "core/env/app_context.h"
#include "core/env/formula_manager.h"
#include "core/facts/db.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/app_settings.h"
#include "data/tables/game_settings.h"
#include "data/tables/card_tables.h"
#include "net/api/auth.h"
#include "net/api/logger.h"
#include "net/commands/account_commands.h"
#include "net/dispatch/do_on_main_thread.h"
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

template <class T>
std::shared_ptr<T> Unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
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

    auto appContext = BindProfileRows(container);
    BindServerRows(container);
    BindBattleRows(container);

    auto& scenes = _environment.Driver->Scenes();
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
    // Metric events go to the social network's analytics too.
    Battle::Logic::MetricUtils::Seams().LogAppEvent = [](const std::string& eventName) {
        Facebook::FacebookUtils::LogEvent(eventName, 0.0F, std::nullopt);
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
    // 4. Payments; 5. the gestures.
    container.Resolve<PaymentsController>()->SetStorage(storage);
    container.Resolve<GesturesController>()->SetStorage(storage.get());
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
