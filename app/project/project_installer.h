#pragma once
// The installer of the project context, the container that exists from process start to process
// end: it runs the one-time static set-up, binds every process-wide service in a fixed order,
// hands each new content store to the services that keep one and rebinds it (BindStorage), and
// replaces the post-login main context (BindUserInfoDependencies). The composition root makes
// one with the engine it runs and the setup the higher layers fill. Main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/project/project_setup.h"
#include "core/env/app_phase.h"
#include "net/esrv/waiting_screen.h"
#include "platform/di/di_container.h"
#include "platform/reactive/reactive_property.h"

namespace Platform {
class IClock;
}
namespace Platform::Engine {
class FrameDriver;
class Preferences;
}  // namespace Platform::Engine
namespace Platform::Relay {
class IRoomClient;
}
namespace ServerSide {
class CurlUtils;
}
namespace Network {
class MainThreadQueue;
}
namespace ORV::Data {
class Storage;
}
namespace ORV::Loader {
class Auth;
}
namespace ServerApi {
class Logger;
}

namespace ORV::Project {

// The engine and the process facts the project context runs on.
struct ProjectEnvironment {
    ::Platform::Engine::FrameDriver* Driver = nullptr;
    const ::Platform::IClock* Clock = nullptr;
    ::Platform::Engine::Preferences* Preferences = nullptr;
    // The relay room client the battle payload types register with; may be absent.
    ::Platform::Relay::IRoomClient* Relay = nullptr;
    // The command line, for the client-API address ("--auth-host=").
    std::vector<std::string> Arguments;
    std::string BuildSettingsAuthUrl;
    // The certificate bundle TLS peers are verified against, as text, and the folder its file
    // "cacert" goes to; an empty bundle leaves libcurl's default.
    std::string CertificateBundle;
    std::string DataDir;
    // Empty: as the build's flavour says.
    std::optional<bool> StoreBuild;
    bool EnableUiAutomation = false;
};

// Row 2's id: the project container itself.
struct ProjectContainer {
    ::Platform::DI::DiContainer* Container = nullptr;
};

class ProjectInstaller {
public:
    ProjectInstaller(ProjectEnvironment environment, ProjectSetup setup);
    ~ProjectInstaller();
    ProjectInstaller(const ProjectInstaller&) = delete;
    ProjectInstaller& operator=(const ProjectInstaller&) = delete;

    // Called once, by the composition root, on the project container before any scene exists.
    void InstallBindings(::Platform::DI::DiContainer& container);
    // The one-time static set-up; called first by InstallBindings.
    void StaticInit(::Platform::DI::DiContainer& container);

    // A new content store for every service that keeps one and for the container. A store that
    // lacks one of the single rows the container serves skips that row's rebind with an error.
    void BindStorage(std::shared_ptr<Data::Storage> storage);
    // Disposes the current main context, if any, and builds a new one: the battle session's
    // bindings (with a relay client), then the setup's main installer.
    void BindUserInfoDependencies();
    bool HasStorageBinding() const;
    ::Platform::Reactive::ReactiveProperty<Project::AppPhase>& AppPhase();

    ::Platform::DI::DiContainer& Container() const;
    // The post-login context, or nullptr before the first login.
    ::Platform::DI::DiContainer* MainContainer() const { return _mainContainer.get(); }
    ORV::Loader::WaitingScreen& Waiting() { return _waiting; }
    // What the loader's requests and content load run on.
    ORV::Loader::Auth& Auth() const { return *_auth; }
    ServerSide::CurlUtils& Curl() const { return *_curl; }
    const ServerApi::Logger& Logger() const { return *_logger; }
    const std::shared_ptr<Network::MainThreadQueue>& MainThread() const { return _mainThread; }
    ::Platform::Engine::FrameDriver& Driver() const { return *_environment.Driver; }
    ::Platform::Engine::Preferences& Preferences() const { return *_environment.Preferences; }
    const ::Platform::IClock& Clock() const { return *_environment.Clock; }
    bool StoreBuild() const;

private:
    void BindLowerLayerSeams(::Platform::DI::DiContainer& container);

    ProjectEnvironment _environment;
    ProjectSetup _setup;
    ::Platform::DI::DiContainer* _container = nullptr;
    std::unique_ptr<::Platform::DI::DiContainer> _mainContainer;
    std::unique_ptr<ORV::Loader::Auth> _auth;
    std::unique_ptr<ServerApi::Logger> _logger;
    std::unique_ptr<ServerSide::CurlUtils> _curl;
    std::shared_ptr<Network::MainThreadQueue> _mainThread;
    ORV::Loader::WaitingScreen _waiting;
};

}  // namespace ORV::Project
