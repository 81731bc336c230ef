#pragma once
// A logged-in event-server session of one session client for tests and tools: the real socket
// transport to HOST:PORT (a loopback server such as tools/net_peer), the session's manager and
// the binder that hands it the hub's commands, with its preferences in a scratch file. Made and
// framed inside the client's context; Frame runs what the transport's threads posted, then the
// session's step.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace ORV::Loader {
class EsrvManager;
}  // namespace ORV::Loader

namespace ORV::Battle::Controllers::Testing {

class EsrvLink {
public:
    EsrvLink(const std::string& host, int port, std::int32_t uid);
    ~EsrvLink();
    EsrvLink(const EsrvLink&) = delete;
    EsrvLink& operator=(const EsrvLink&) = delete;

    void Frame();
    bool LoggedIn() const { return *_loggedIn; }
    bool Failed() const { return *_failed; }

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
    std::shared_ptr<bool> _loggedIn = std::make_shared<bool>(false);
    std::shared_ptr<bool> _failed = std::make_shared<bool>(false);
    std::filesystem::path _folder;
};

}  // namespace ORV::Battle::Controllers::Testing
