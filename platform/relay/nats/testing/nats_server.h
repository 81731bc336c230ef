#pragma once
// Test helper: a nats-server with JetStream of its own, on 127.0.0.1 on a free port, storing
// in a fresh temporary folder; stopped by its pid and its folder removed when destroyed.
// Start throws std::runtime_error naming the Debian package when the server is not installed.

#include <string>
#include <sys/types.h>

namespace Platform::Relay::Testing {

class NatsServer {
public:
    NatsServer() = default;
    ~NatsServer() { Stop(); }
    NatsServer(const NatsServer&) = delete;
    NatsServer& operator=(const NatsServer&) = delete;

    // Waits (up to 10 s) until the server accepts connections. A token makes the server refuse
    // every client that does not give it (Url(token) gives it).
    void Start(const std::string& token = {});
    void Stop();
    bool Running() const { return _pid > 0; }
    int Port() const { return _port; }
    std::string Url(const std::string& token = {}) const {
        return "nats://" + (token.empty() ? std::string() : token + "@") + "127.0.0.1:" + std::to_string(_port);
    }

    // Where the server is installed; empty when it is not.
    static std::string Executable();

private:
    pid_t _pid = 0;
    int _port = 0;
    std::string _folder;
};

// The server of the running test executable, started on first use and stopped at its end.
NatsServer& SharedNatsServer();

}  // namespace Platform::Relay::Testing
