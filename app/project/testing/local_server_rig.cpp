#include "app/project/testing/local_server_rig.h"

#include <httplib.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "net/api/session.h"
#include "net/commands/auth_command.h"
#include "net/esrv/esrv_manager.h"

namespace ORV::Project::Testing {

LocalServerRig::LocalServerRig() {
    std::filesystem::create_directories(Folder / "content/en");
    std::ofstream(Folder / "content/en/cards.amf") << "cards";
    Modules::ServerConnection::Testing::GameServerOptions options;
    options.ContentDir = (Folder / "content").string();
    Server = std::make_unique<Modules::ServerConnection::Testing::GameServer>(options);
}

LocalServerRig::~LocalServerRig() {
    if (Installer) Installer->Container().Resolve<Loader::EsrvManager>()->Disconnect();
}

bool LocalServerRig::StartAndLogIn(ProjectSetup setup) {
    Start(std::move(setup));
    return LogIn();
}

bool LocalServerRig::LogIn() {
    LoggedIn = false;
    httplib::Client api("127.0.0.1", Server->Peers().Http.Port());
    const auto answer = api.Post("/api/client.php?format=json&action=Auth:auth",
                                 R"({"auth": {"mob": {"device_id": "OPEN", "unique_user_key": "OPEN"}}, "lang": "en"})",
                                 "application/json");
    if (!answer || answer->status != 200) return false;
    ServerApi::Session session = ServerApi::Session::FromJson(answer->body);
    session.Esrv.ConnectionSettings.TransportConnectionsLimit = 1;
    auto manager = Installer->Container().Resolve<Loader::EsrvManager>();
    auto login = std::make_shared<Modules::ServerConnection::Commands::AuthCommand>(session, false, "OPEN");
    login->OnSuccess.Add([this](const Amf&) { LoggedIn = true; });
    manager->Connect(session, [login] { login->Send(); }, nullptr);
    return FramesUntil([this] { return LoggedIn; });
}

bool LocalServerRig::FramesUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Frame();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

int LocalServerRig::Push(const std::string& json) {
    httplib::Client client("127.0.0.1", Server->Peers().Http.Port());
    const auto answer = client.Post("/_peer/push", json, "application/json");
    return answer ? answer->status : 0;
}

int LocalServerRig::StoreNotice(const std::string& sku, const std::string& payload) {
    httplib::Client client("127.0.0.1", Server->Peers().Http.Port());
    const auto answer = client.Post("/_peer/store", nlohmann::json{{"sku", sku}, {"payload", payload}}.dump(), "application/json");
    return answer ? answer->status : 0;
}

}  // namespace ORV::Project::Testing
