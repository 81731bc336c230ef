#pragma once
// A loopback HTTP server that answers every request, whatever its method and path, the way a
// hostile or broken server would: a chunked body that never ends, a body longer than a given
// size (announced by its length or sent in chunks), or a redirect to plain http. The tests of
// the HTTP client point it here to check that each fails with its error and that the client's
// memory stays bounded. Runs on its own threads, stopped and joined by the destructor.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Modules::ServerConnection::Testing {

class HostileHttpServer {
public:
    enum class Answer {
        // 200, chunks of 64 KiB until the client goes away.
        EndlessChunks,
        // 200 with a Content-Length of Size bytes, then that many bytes.
        Oversized,
        // 200 and Size bytes in chunks, with no length announced.
        OversizedChunks,
        // 302 to "http://127.0.0.1:{port}/landed", which answers 200 "landed".
        Redirect,
    };

    explicit HostileHttpServer(Answer answer, std::size_t size = 0);
    ~HostileHttpServer();
    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;

    // "http://127.0.0.1:port"
    std::string BaseUrl() const;
    // Body bytes handed to the sockets so far, over every request.
    std::size_t BytesSent() const { return _sent.load(); }

private:
    void Routes();

    Answer _answer;
    std::size_t _size;
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    std::atomic<std::size_t> _sent{0};
};

}  // namespace Modules::ServerConnection::Testing
