#pragma once
// The project context of one test logged in to the local game server over TCP: the server over
// a tiny content folder, a player made through its login, the project's event-server session
// connected and authorised, and helpers to push through the server's endpoint and to run
// frames until something holds (the server is real sockets; the ceilings are generous and
// nothing is timed).

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/project/testing/project_rig.h"
#include "net/testing/game_server.h"

namespace ORV::Project::Testing {

class LocalServerRig : public ProjectRig {
public:
    LocalServerRig();
    ~LocalServerRig();

    // Starts the project and logs in; false when the login did not complete.
    bool StartAndLogIn(ProjectSetup setup = {});
    // The login alone, once the project is started.
    bool LogIn();
    bool FramesUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20));
    // POST /_peer/push with the JSON text; the HTTP status.
    int Push(const std::string& json);
    // POST /_peer/store (a store's notice of a paid purchase) with the SKU and the developer
    // payload; the HTTP status.
    int StoreNotice(const std::string& sku, const std::string& payload);

    std::unique_ptr<Modules::ServerConnection::Testing::GameServer> Server;
    bool LoggedIn = false;
};

}  // namespace ORV::Project::Testing
