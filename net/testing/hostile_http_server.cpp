/*
 * Serves one chosen kind of misbehaving answer from a real socket on 127.0.0.1. The constructor
 * registers the routes and binds a free port before it starts the listening thread, and one lambda
 * handles both GET and POST. Large bodies are produced piece by piece through content providers,
 * so the server never holds a whole one. The atomics _stopping and _sent are shared between the
 * owner's thread and the server's threads.
 */
#include "net/testing/hostile_http_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace Modules::ServerConnection::Testing {
namespace {

// Size of the filler block and the most one write may take: send() reads from the block's start,
// so a larger length would run past its end.
constexpr std::size_t ChunkSize = 64 * 1024;

}  // namespace

HostileHttpServer::HostileHttpServer(Answer answer, std::size_t size)
    : _answer(answer), _size(size), _server(std::make_unique<httplib::Server>()) {
    // In seconds. It limits how long an idle kept-alive connection can hold up the join in the
    // destructor.
    _server->set_keep_alive_timeout(1);
    Routes();
    // Binding here, not on the thread, means BaseUrl() has the real port as soon as the
    // constructor returns.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("hostile server: can't bind a port");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop before the accept loop runs would be missed, and the join would wait forever.
    for (int waited = 0; !_server->is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HostileHttpServer::~HostileHttpServer() {
    // Set before stop(), so that a provider in the middle of an endless body returns false on its
    // next call and its worker can finish.
    _stopping = true;
    _server->stop();
    _thread.join();
}

std::string HostileHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

void HostileHttpServer::Routes() {
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        const std::string chunk(ChunkSize, 'x');
        // Sends up to `length` bytes from `offset`; false once the client went away.
        auto send = [this, chunk](httplib::DataSink& sink, std::size_t length) {
            if (_stopping || !sink.is_writable()) return false;
            if (!sink.write(chunk.data(), length)) return false;
            _sent += length;
            return true;
        };
        if (request.path == "/landed") {
            response.set_content("landed", "text/plain");
            return;
        }
        switch (_answer) {
            case Answer::EndlessChunks:
                response.set_chunked_content_provider("application/octet-stream",
                                                      [send](std::size_t, httplib::DataSink& sink) { return send(sink, ChunkSize); });
                return;
            case Answer::Oversized:
                response.set_content_provider(_size, "application/octet-stream",
                                              [send, size = _size](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                  // With a size of 100000 the first call sends 65536
                                                  // bytes and the second, at offset 65536, the
                                                  // remaining 34464.
                                                  return send(sink, std::min(ChunkSize, size - offset));
                                              });
                return;
            case Answer::OversizedChunks:
                response.set_chunked_content_provider(
                    "application/octet-stream", [send, size = _size](std::size_t offset, httplib::DataSink& sink) {
                        // No length was announced, so the end has to be marked: done() writes the
                        // closing chunk.
                        if (offset >= size) {
                            sink.done();
                            return true;
                        }
                        return send(sink, std::min(ChunkSize, size - offset));
                    });
                return;
            case Answer::Redirect:
                response.status = 302;
                response.set_header("Location", BaseUrl() + "/landed");
                response.set_content("moved", "text/plain");
                return;
        }
    };
    _server->Get(".*", handle);
    _server->Post(".*", handle);
}

}  // namespace Modules::ServerConnection::Testing
