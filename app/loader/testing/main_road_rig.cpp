/*
 * Runs a whole client against a local game server and lets a test drive it frame by frame. The
 * constructor prepares the data folder, the preferences and the server; StartClient registers the
 * loaders, composes the project against that server and asks for the Loader scene. FramesUntil
 * then moves the client on until a condition holds. The query methods read what the run leaves
 * behind: the captured log and the server's own record of its peers.
 */
#include "app/loader/testing/main_road_rig.h"

#include <httplib.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "app/base/base_installer.h"
#include "app/loader/loader_installer.h"
#include "app/main/main_installer.h"
#include "core/sound/sound_assets.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/facts/fact_kinds.h"
#include "data/facts/designer_facts.h"
#include "data/tutorial/tutorial_facts.h"
#include "net/esrv/esrv_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/resources.h"
#include "platform/engine/text_asset.h"
#include "platform/ui/template_components.h"
#include "platform/ui/template_loader.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/ui_framework.h"

namespace ORV::Project::Testing {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

MainRoadRig::MainRoadRig(std::filesystem::path dataDir) : DataDir(dataDir.empty() ? Folder / "data" : std::move(dataDir)) {
    std::filesystem::create_directories(DataDir);
    Prefs = std::make_unique<::Platform::Engine::Preferences>(DataDir / "preferences.json");
    Modules::ServerConnection::Testing::GameServerOptions options;
    // The client's resource root is the same assets folder, so the content served and the screens
    // loaded come from one tree.
    options.ContentDir = (std::filesystem::path(CB_ASSETS_DIR) / "Storage").string();
    Server = std::make_unique<Modules::ServerConnection::Testing::GameServer>(options);
}

MainRoadRig::~MainRoadRig() {
    // Dropped first, so that screens opened while the client is taken down are no longer recorded.
    _subscriptions.clear();
    // Installer stays null until StartClient has run; a rig that was only constructed has nothing
    // to disconnect.
    if (Installer) Installer->Container().Resolve<Loader::EsrvManager>()->Disconnect();
    // The scenes' services go before the project context they were made under.
    if (Driver) Driver->Scenes().UnloadAll();
}

void MainRoadRig::StartClient(std::optional<bool> storeBuild) {
    ::Platform::Engine::Application::SetPersistentDataPath(DataDir);
    ORV::Data::RegisterDesignerFactKinds();
    ORV::Data::RegisterTutorialFactKinds();
    // The two screen lists below are loaded through these resources, so the root and the loaders
    // must be in place before them.
    auto& resources = ::Platform::Engine::Resources::Default();
    resources.SetRoot(CB_ASSETS_DIR);
    Modules::UI::InstallUiFramework(::Platform::UI::TemplateComponents::Default());
    ORV::Facts::FactKinds::InstallLoaders(resources);
    ::Platform::UI::RegisterTemplateLoader(resources);
    ::Platform::Engine::TextAsset::RegisterLoader(resources);
    ORV::Sound::RegisterSoundLoaders(resources);

    ProjectSetup setup;
    setup.MainInstaller = &MainInstaller::InstallBindings;
    setup.LoaderScene = Loader::LoaderInstaller(resources.Load<Modules::UI::ScreenInstaller>("ui/scenes/loader_screens")).AsInstaller();
    setup.BaseScene = BaseInstaller(resources.Load<Modules::UI::ScreenInstaller>("ui/scenes/base_screens")).AsInstaller();

    ProjectEnvironment environment;
    // Driver, clock and preferences are lent as raw pointers. The rig keeps owning them, so they
    // have to outlive the installer.
    environment.Driver = Driver.get();
    environment.Clock = &Clock;
    environment.Preferences = Prefs.get();
    environment.Relay = Relay;
    environment.DataDir = DataDir.string();
    environment.StoreBuild = storeBuild;
    environment.Arguments = {"--auth-host=" + Server->AuthHost()};
    environment.CertificateBundle = ReadText(Server->CaPath());
    Installer = std::make_unique<ProjectInstaller>(std::move(environment), std::move(setup));
    Installer->InstallBindings(*Project);
    Project->Initialize();
    Driver->AddTickable(*Project);
    // The handler holds its own reference to the list instead of `this`. The subscription is made
    // before the scene is asked for, so the first screens are recorded too.
    auto opened = _opened;
    _subscriptions.push_back(Modules::Streams::Core::Streams::Subscribe<Modules::UI::UIController::ScreenOpeningInfo>(
        UiEvent::ScreenOpened,
        [opened](const Modules::UI::UIController::ScreenOpeningInfo& info) { opened->push_back(Modules::UI::EnumText(info.Screen)); }));
    Driver->Scenes().LoadScene("Loader");
}

// The limit is real time, not the hand-driven clock. At least one frame runs before the condition
// is tested, and the condition is tested before the deadline, so a result that arrives in the last
// frame still counts.
bool MainRoadRig::FramesUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Frame();
        // Asked for on each pass, because the main container does not exist at first and a frame
        // may create it.
        if (auto* main = Installer ? Installer->MainContainer() : nullptr) main->Tick();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<std::string> MainRoadRig::Lines(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> lines;
    for (const auto& text : Log.Texts(::Platform::LogLevel::Info)) {
        for (const auto& prefix : prefixes) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (text.rfind(prefix, 0) == 0) {
                lines.push_back(text);
                // A line that fits two prefixes, such as "#app#" and "#app# On", is listed once.
                break;
            }
        }
    }
    return lines;
}

bool MainRoadRig::Logged(const std::string& line) const {
    for (const auto& text : Log.Texts())
        if (text == line) return true;
    return false;
}

// Reads the log and not the scene, so it stays true after another scene has replaced the base.
bool MainRoadRig::OnBase() const { return Logged("#app# OnSceneLoaded Base, LoadSceneMode Single"); }

std::size_t MainRoadRig::ContentRequests() const {
    std::size_t count = 0;
    for (const auto& entry : Server->Peers().Record.Entries())
        if (entry.Kind == "request" && entry.Text.find("/content/") != std::string::npos) ++count;
    return count;
}

int MainRoadRig::Push(const std::string& json) {
    httplib::Client client("127.0.0.1", Server->Peers().Http.Port());
    const auto answer = client.Post("/_peer/push", json, "application/json");
    // No answer at all gives 0, which no HTTP status equals.
    return answer ? answer->status : 0;
}

}  // namespace ORV::Project::Testing
