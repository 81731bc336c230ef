#include "tools/client/composition.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "app/base/base_installer.h"
#include "app/loader/loader_installer.h"
#include "app/main/main_installer.h"
#include "app/project/project_installer.h"
#include "battle_client/matching/session_battles.h"
#include "battle_client/views/screens/battle_screens.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/ui_framework.h"
#include "platform/ui/template_components.h"
#include "platform/ui/template_loader.h"
#include "core/sound/sound_assets.h"
#include "core/facts/fact_kinds.h"
#include "data/facts/designer_facts.h"
#include "data/tutorial/tutorial_facts.h"
#include "platform/di/di_container.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/text_asset.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tickable.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/relay/in_process_relay.h"
#include "platform/relay/relay_room_client.h"

namespace Tools::Client {
namespace {

// The authorities the desktop client ships: the system's bundle.
constexpr const char* ShippedBundle = "/etc/ssl/certs/ca-certificates.crt";

std::string ReadText(const std::filesystem::path& path, bool required) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (required) throw std::runtime_error(path.string() + ": cannot read");
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<Modules::UI::ScreenInstaller> ScreenList(Platform::Engine::Resources& resources, const std::string& path) {
    auto screens = resources.Load<Modules::UI::ScreenInstaller>(path);
    if (!screens) Platform::Log::Error("#app# no screen list " + path + ": the scene opens no screens");
    return screens;
}

}  // namespace

// Until a relay service is configured the client plays its rooms on a relay of its own.
struct Composition::Relay {
    explicit Relay(const Platform::IClock& clock) : Service(clock), Client(Service.NewClient()) {}
    Platform::Relay::InProcessRelay Service;
    std::unique_ptr<Platform::Relay::RelayRoomClient> Client;
};

// The post-login context ticks after the project's, for as long as it exists.
struct Composition::MainTicker final : Platform::Engine::ITickable {
    explicit MainTicker(ORV::Project::ProjectInstaller& installer) : Installer(installer) {}
    void Tick() override {
        if (auto* main = Installer.MainContainer()) main->Tick();
    }
    ORV::Project::ProjectInstaller& Installer;
};

Composition::Composition() = default;

Composition::~Composition() {
    if (_driver) {
        // The scenes go first: their contexts hang under the main and project contexts, and the
        // battle scene's players come from the session's battles.
        _driver->Scenes().UnloadAll();
        if (_mainTicker) _driver->RemoveTickable(*_mainTicker);
        if (_project) _driver->RemoveTickable(*_project);
        if (_relay) _driver->RemoveTickable(*_relay->Client);
    }
    _mainTicker.reset();
    _installer.reset();
    if (_project) _project->Dispose();
    _project.reset();
    _battles.reset();
    _relay.reset();
}

std::unique_ptr<Composition> Compose(const ClientOptions& options, const Platform::IClock& clock) {
    std::unique_ptr<Composition> composition(new Composition());

    std::error_code error;
    std::filesystem::create_directories(options.DataDir, error);
    if (error) throw std::runtime_error(options.DataDir.string() + ": cannot make the data folder: " + error.message());
    Platform::Engine::Application::SetPersistentDataPath(options.DataDir);

    // The designer data: the fact kinds first, then the resources that load them.
    ORV::Data::RegisterDesignerFactKinds();
    ORV::Data::RegisterTutorialFactKinds();
    auto& resources = Platform::Engine::Resources::Default();
    resources.SetRoot(options.AssetsDir);
    // The screens: the UI kinds and the window templates the scenes' screen lists name.
    Modules::UI::InstallUiFramework(Platform::UI::TemplateComponents::Default());
    ORV::Facts::FactKinds::InstallLoaders(resources);
    Platform::UI::RegisterTemplateLoader(resources);
    // The shipped content files and their manifest.
    Platform::Engine::TextAsset::RegisterLoader(resources);
    ORV::Sound::RegisterSoundLoaders(resources);

    composition->_driver = std::make_unique<Platform::Engine::FrameDriver>(clock);
    composition->_relay = std::make_unique<Composition::Relay>(clock);
    composition->_driver->AddTickable(*composition->_relay->Client);

    ORV::Project::ProjectEnvironment environment;
    environment.Driver = composition->_driver.get();
    environment.Clock = &clock;
    environment.Preferences = &Platform::Engine::Preferences::Default();
    environment.Relay = composition->_relay->Client.get();
    environment.Arguments = options.Arguments;
    environment.DataDir = options.DataDir.string();
    environment.CertificateBundle = ReadText(ShippedBundle, false);
    if (!options.ExtraCa.empty()) environment.CertificateBundle += "\n" + ReadText(options.ExtraCa, true);

    // The battle scene: the session's battle over what matchmaking arranged in the main context.
    // The developer tools fill the rest of the setup later.
    ORV::Project::ProjectSetup setup;
    composition->_battles = std::make_unique<ORV::Battle::Controllers::SessionBattles>(
        *composition->_relay->Client, &Platform::Random::Random::Global());
    composition->_battles->Screens = ORV::Battle::Views::Screens::LoadBattleScreens(resources);
    setup.BattleSetup = [battles = composition->_battles.get(), owner = composition.get()] {
        return battles->Make(owner->_installer->MainContainer());
    };
    setup.MainInstaller = &ORV::Project::MainInstaller::InstallBindings;
    setup.LoaderScene = ORV::Loader::LoaderInstaller(ScreenList(resources, "ui/scenes/loader_screens")).AsInstaller();
    setup.BaseScene = ORV::Project::BaseInstaller(ScreenList(resources, "ui/scenes/base_screens")).AsInstaller();
    composition->_project = std::make_unique<Platform::DI::DiContainer>();
    composition->_installer = std::make_unique<ORV::Project::ProjectInstaller>(std::move(environment), std::move(setup));
    composition->_installer->InstallBindings(*composition->_project);
    composition->_project->Initialize();
    composition->_driver->AddTickable(*composition->_project);
    composition->_mainTicker = std::make_unique<Composition::MainTicker>(*composition->_installer);
    composition->_driver->AddTickable(*composition->_mainTicker);

    composition->_driver->Scenes().LoadScene("Loader");
    return composition;
}

}  // namespace Tools::Client
