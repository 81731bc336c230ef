#include "battle_client/testing/esrv_link.h"

#include <unistd.h>

#include "net/commands/auth_command.h"
#include "net/dispatch/main_thread_queue.h"
#include "net/esrv/testing/hub_wiring.h"
#include "net/esrv/esrv_connection.h"
#include "net/esrv/esrv_manager.h"
#include "platform/engine/preferences.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Controllers::Testing {

namespace {
std::filesystem::path ScratchFolder(std::int32_t uid) {
    static int counter = 0;
    auto folder = std::filesystem::temp_directory_path() /
                  ("session_esrv_" + std::to_string(::getpid()) + "_" + std::to_string(uid) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
}  // namespace

struct EsrvLink::Parts {
    explicit Parts(const std::filesystem::path& prefs)
        : Prefs(prefs), Factory(Environment()), Manager(Factory, Clock, Prefs), Binder(Manager) {}
    Loader::EsrvEnvironment Environment() {
        Loader::EsrvEnvironment environment;
        environment.MainThread = MainThread;
        environment.Preferences = &Prefs;
        environment.Pause = std::chrono::milliseconds(5);
        return environment;
    }
    std::shared_ptr<Network::MainThreadQueue> MainThread = std::make_shared<Network::MainThreadQueue>();
    Platform::Engine::Preferences Prefs;
    Platform::SteadyClock Clock;
    Loader::EsrvConnection::Factory Factory;
    Loader::EsrvManager Manager;
    Loader::Testing::HubWiring Binder;
};

EsrvLink::EsrvLink(const std::string& host, int port, std::int32_t uid) : _folder(ScratchFolder(uid)) {
    _parts = std::make_unique<Parts>(_folder / "preferences.json");
    ServerApi::Session session;
    session.Uid = uid;
    session.Lang = "en";
    session.Esrv.Host = host;
    session.Esrv.Port = port;
    session.Esrv.Key = "KEY";
    session.Esrv.ConnectionSettings.TransportConnectionsLimit = 1;
    session.Esrv.ConnectionSettings.SocketTimeout = 2000;
    auto login = std::make_shared<Modules::ServerConnection::Commands::AuthCommand>(session, false, "open-id");
    login->OnSuccess.Add([done = _loggedIn](const Amf&) { *done = true; });
    login->OnError.Add([failed = _failed](const std::string&) { *failed = true; });
    _parts->Manager.Connect(session, [login] { login->Send(); }, [failed = _failed](std::exception_ptr) { *failed = true; });
}

EsrvLink::~EsrvLink() {
    _parts->Manager.Disconnect();
    _parts.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

void EsrvLink::Frame() {
    _parts->MainThread->Drain();
    _parts->Binder.Tick();
}

}  // namespace ORV::Battle::Controllers::Testing
