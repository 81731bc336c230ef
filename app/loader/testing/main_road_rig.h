#pragma once
// The whole main road in one process: the local game server over the shipped content pack on
// loopback, and a client composed as the real one is (the project context with the loader, main
// and base installers, the screen lists and window templates of assets/) on a frame driver over
// a hand-driven clock. Frames run until something holds, with real sleeps between them for the
// server's sockets; the ceilings are generous and nothing is timed.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/project/testing/project_rig.h"
#include "platform/context/client_context.h"
#include "net/testing/game_server.h"

namespace ORV::Project::Testing {

class MainRoadRig : public ProjectRig {
public:
    // `dataDir`: the client's data folder; empty: the rig's own.
    explicit MainRoadRig(std::filesystem::path dataDir = {});
    ~MainRoadRig();

    // Composes the client and loads "Loader", as the engine does at process start.
    void StartClient(std::optional<bool> storeBuild = std::nullopt);
    bool FramesUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(30));
    // The info lines that start with one of the prefixes, in order.
    std::vector<std::string> Lines(const std::vector<std::string>& prefixes) const;
    bool Logged(const std::string& line) const;
    // The screens opened so far, in order.
    const std::vector<std::string>& Opened() const { return *_opened; }
    bool OnBase() const;
    // The content requests the server has seen.
    std::size_t ContentRequests() const;
    int Push(const std::string& json);

    std::unique_ptr<Modules::ServerConnection::Testing::GameServer> Server;
    std::filesystem::path DataDir;

private:
    std::shared_ptr<std::vector<std::string>> _opened = std::make_shared<std::vector<std::string>>();
    std::vector<::Platform::Reactive::Disposable> _subscriptions;
};

// One test's client: a client context of its own, the rig made and dropped inside it.
struct MainRoadClient {
    MainRoadClient() : Rig(std::make_unique<MainRoadRig>()) {}
    ~MainRoadClient() { Rig.reset(); }
    ::Platform::ClientContext Context;
    ::Platform::ClientContext::Scope Scope{Context};
    std::unique_ptr<MainRoadRig> Rig;
};

}  // namespace ORV::Project::Testing
